#pragma once

#include <QString>

#include <optional>

// Puts a short text into the footer's status line and takes it away again, through status-message events of the
// local event bus; the footer's status panel shows the texts of the active application. Fires at once; a host that
// forwards a stream of pushes rate-limits its own calls.
class ZVStatusMessageMixin
{
public:
    // Without a channel the id serves as the channel. An empty message clears the channel.
    static void statusMessageUpdate(
        const QString& id, const QString& message, const std::optional<QString>& channel = {});
    static void statusMessageClear(const QString& id, const QString& channel);
};
