#pragma once

#include <QLoggingCategory>
#include <QString>

#include <optional>
#include <source_location>

// Logs lines that name the method that called, "Sample.refresh" or "Sample.refresh(message)", on the logger the
// class passes in. Each operation tests the logger's level first and does nothing more when it is off.
//
// The calling method is the call site of the operation (a defaulted std::source_location). A helper that logs on
// behalf of its own caller takes a defaulted std::source_location itself and passes it on as caller.
class ZVTracerMixin
{
public:
    // INFO.
    static void trace(const QLoggingCategory& logger, const std::optional<QString>& message = std::nullopt,
        const std::source_location& caller = std::source_location::current());
    // FINEST.
    static void finest(const QLoggingCategory& logger, const QString& message,
        const std::source_location& caller = std::source_location::current());
    // CONFIG.
    static void config(const QLoggingCategory& logger, const std::optional<QString>& message = std::nullopt,
        const std::source_location& caller = std::source_location::current());
    // WARNING.
    static void warning(const QLoggingCategory& logger, const QString& message,
        const std::source_location& caller = std::source_location::current());

    // "Class.method" of a compiler-written function signature ("void ns::Sample::refresh(int) const" gives
    // "Sample.refresh"); namespaces, return type, parameters and template arguments are dropped, and a lambda
    // counts as the method it is written in. "<unknown>" when no name is found.
    [[nodiscard]] static QString contextName(QStringView signature);
    // The context name of line skip (0 = the tracing operation itself) of a stack trace text whose frame lines
    // read "#1      Sample.refresh (file:line:column)".
    [[nodiscard]] static QString contextOfApp(const QString& stackTrace, int skip = 1);
};
