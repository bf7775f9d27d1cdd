/*
 * Forwards the conversions between NotificationSeverity and text to one constant table, in which
 * "none" is a name like the others and not the mark of a failed lookup.
 */
#include "core/enums/notification_severity.h"

#include "core/enums/enum_names.h"

namespace {
constexpr EnumNames<NotificationSeverity, 6> s_names { "NotificationSeverity",
    { "ok", "info", "warning", "error", "fatal", "none" } };
}

QString notificationSeverityName(NotificationSeverity value)
{
    return s_names.name(value);
}

QString toString(NotificationSeverity value)
{
    return s_names.toString(value);
}

std::optional<NotificationSeverity> notificationSeverityFromName(const QString& name, Qt::CaseSensitivity cs)
{
    return s_names.fromName(name, cs);
}
