#pragma once

#include <QString>

#include <optional>

// Severity of alerts and pop-up notifications.
enum class NotificationSeverity
{
    ok,
    info,
    warning,
    error,
    fatal,
    none,
};

[[nodiscard]] QString notificationSeverityName(NotificationSeverity value);
// "NotificationSeverity." followed by the name.
[[nodiscard]] QString toString(NotificationSeverity value);
[[nodiscard]] std::optional<NotificationSeverity> notificationSeverityFromName(
    const QString& name, Qt::CaseSensitivity cs = Qt::CaseSensitive);
