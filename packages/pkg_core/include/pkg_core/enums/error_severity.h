#pragma once

#include <QString>

// How serious a message is: log-viewer lines, the footer's error display and order processing grade with it.
enum class ErrorSeverity {
    ok,
    info,
    warning,
    error,
};

[[nodiscard]] QString errorSeverityName(ErrorSeverity severity);
// "ErrorSeverity." followed by the name, as the value prints itself.
[[nodiscard]] QString toString(ErrorSeverity severity);
