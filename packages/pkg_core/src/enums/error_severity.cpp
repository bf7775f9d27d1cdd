/*
 * Turns a severity into text, either the bare name or that name behind a fixed prefix, as in
 * ErrorSeverity.warning.
 */
#include "pkg_core/enums/error_severity.h"

QString errorSeverityName(ErrorSeverity severity)
{
    switch (severity) {
    case ErrorSeverity::ok:
        return QStringLiteral("ok");
    case ErrorSeverity::info:
        return QStringLiteral("info");
    case ErrorSeverity::warning:
        return QStringLiteral("warning");
    case ErrorSeverity::error:
        return QStringLiteral("error");
    }
    // Reached by a value that no case names; toString() then yields the prefix alone.
    return {};
}

QString toString(ErrorSeverity severity)
{
    return QStringLiteral("ErrorSeverity.") + errorSeverityName(severity);
}
