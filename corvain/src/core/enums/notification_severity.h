/*
 * Pairs each severity with its text by position, so the enumerators and the names array must keep
 * the same order.
 */
#pragma once

#include "core/enums/enum_names.h"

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

template <> struct EnumNames<NotificationSeverity>
{
    static constexpr const char* enumName = "NotificationSeverity";
    static constexpr std::array<const char*, 6> names { "ok", "info", "warning", "error", "fatal", "none" };
};
