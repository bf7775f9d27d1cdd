#pragma once

#include "core/enums/notification_severity.h"

#include "pkg_core/vo/json_value.h"

#include <QString>
#include <QtGlobal>

// The events of the application's groups on the local event bus. Listeners receive them as const references, so
// they do not change once fired.

struct AlertEvent
{
    QString message;
    QString clipboardText;
    NotificationSeverity severity = NotificationSeverity::ok;
};

struct BasicDataReadyEvent
{ };

struct CustomerChangingEvent
{ };

struct FontsToLoadEvent
{ };

struct FontLoadedEvent
{ };

struct MailQueueEvent
{
    // Mails waiting on the server.
    qint64 count = 0;
};

struct PopupNotificationEvent
{
    QString message;
    // A detail line, or a "file:/" link to a saved file.
    QString detail;
    NotificationSeverity severity = NotificationSeverity::info;
};

struct ServerTimeEvent
{
    // As the server sends it.
    QString time;
};

struct ShopCartRefreshEvent
{ };

struct ShopCartFinalizingEvent
{
    JsonValue data;
};

struct StatusMessageEvent
{
    // The application whose status line it is, which of its lines, and the text; an empty text removes the line.
    QString id;
    QString channel;
    QString message;

    // "StatusMessageEvent(<id>, <channel>, <message>)"
    [[nodiscard]] QString toString() const
    {
        return QStringLiteral("StatusMessageEvent(") + id + QStringLiteral(", ") + channel + QStringLiteral(", ")
            + message + QLatin1Char(')');
    }
};

struct UsedStorageUpdateEvent
{
    // Storage in use.
    qint64 value = 0;
};
