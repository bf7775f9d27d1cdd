#pragma once

#include "l10n/server_reasons.h"

#include "pkg_melvane_api/io/local_api_events.h"

#include <exception>

class ErrorResult;

// An error told under a title that says what failed; the footer's error handler shows that title in place of its own.
struct TitledErrorEvent : SimpleErrorEvent
{
    TitledErrorEvent(QString title, QString message, std::optional<QString> details)
        : SimpleErrorEvent(std::move(message), std::move(details))
        , title(std::move(title))
    { }
    QString title;
};

// A failure said to the user in Dutch or English, the server's own words kept beside it where they add something.
class ZVFailureReport
{
public:
    // A failed answer of the server by its status and its text; nothing for an answer the client made itself (a
    // cancelled or unreached request) or one whose description is not a text.
    [[nodiscard]] static std::optional<ServerReason> answerReason(const ErrorResult& result, bool dutch);
    // Any failure: a server's answer as above, everything else by the common message of failures.
    [[nodiscard]] static ServerReason reasonOf(const std::exception_ptr& error, bool dutch);
    // An error event with the title, the reason's message and, as its details, the server's text.
    static void tell(const QString& title, const ServerReason& reason);
    // The same for a failure; a request this side cancelled tells nothing.
    static void report(const std::exception_ptr& error, const QString& title, bool dutch);
    // An error event of the reason alone, the server's text as its details, for a screen with no words of its own.
    static void tellReason(const std::exception_ptr& error, bool dutch);

    // A failure said in a screen's own sentence: what failed ("The order could not be placed"), then why, in the
    // user's language; the server's own words, where the message leaves them out, as its details. A sentence in
    // then follows the reason, for what the failure left as it is ("Deleted: a.pdf; not deleted: b.pdf").
    [[nodiscard]] static ServerReason within(
        const QString& what, const std::exception_ptr& error, bool dutch, const QString& then = {});
    // Its error event; a request this side cancelled tells nothing, a refusal only while the server knows the session.
    static void tellWithin(const QString& what, const std::exception_ptr& error, bool dutch, const QString& then = {});

    // The title of a PDF job the server could not make.
    [[nodiscard]] static QString pdfNotMade(bool dutch);
};
