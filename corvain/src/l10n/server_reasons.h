#pragma once

#include <QString>

#include <optional>

// A refusal or failure as the server answered it, said in the user's language.
struct ServerReason
{
    // What the user reads.
    QString message;
    // The server's own text, where the message leaves out something it says.
    std::optional<QString> serverText;

    // The message with the server's text beneath it, for a screen that shows a failure in one text of its own.
    [[nodiscard]] QString withDetails() const;
};

// status: the answer's "status"; text: the server's description of it. The server writes its reasons in English:
// those it is known to give are told in Dutch with the names they carry, a refusal of rights in general words; any
// other Dutch message is a general sentence of the status with the server's text kept beside it. In English the
// server's own text is the message.
[[nodiscard]] ServerReason serverReason(const QString& status, const QString& text, bool dutch);
