#pragma once

#include "pkg_core/exceptions/message_exception.h"

#include <QFuture>
#include <QPromise>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

// Starts with "{" and ends with "}" (the shape only; see looksLikeJson).
[[nodiscard]] bool looksLikeJsonObject(const QString& text);
// Starts with "[" and ends with "]".
[[nodiscard]] bool looksLikeJsonArray(const QString& text);
// The text is one complete JSON value.
[[nodiscard]] bool isJsonParsable(const QString& text);
// An object or array shape that also parses; scalars such as 5 or "abc" never count.
[[nodiscard]] bool looksLikeJson(const QString& text);
// "#" and six or three hexadecimal digits.
[[nodiscard]] bool looksLikeHexColor(const QString& text);

// Width, "x" and height, each rounded to the nearest half (half away from zero) and written without decimals when
// whole, else with one: 210x297, 10.5x20. Page sizes in millimetres.
[[nodiscard]] QString formatDimensions(double width, double height);

namespace CoreFunctionsDetail {
// Runs work from the event loop of the application, after the current call has returned.
void postToEventLoop(std::function<void()> work);
[[nodiscard]] bool isEmptyVariant(const QVariant& value);

template <typename T> QFuture<T> settleLater(std::optional<T> value)
{
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    postToEventLoop([promise, value = std::move(value)] {
        if (value)
            promise->addResult(*value);
        else
            promise->setException(MessageException(QString()));
        promise->finish();
    });
    return future;
}

template <typename T> bool isEmptyValue(const T& value)
{
    if constexpr (std::is_same_v<T, QVariant>)
        return isEmptyVariant(value);
    else if constexpr (requires { value.isEmpty(); })
        return value.isEmpty();
    else
        return false;
}
} // namespace CoreFunctionsDetail

// A future that completes from the event loop with the value, or fails with MessageException("") when the
// value is null. Callers chain their work on it with then()/onFailed().
template <typename T> [[nodiscard]] QFuture<T> isNotNull(const std::optional<T>& value)
{
    return CoreFunctionsDetail::settleLater(value);
}

// A null QVariant (invalid, or holding a null pointer) fails.
[[nodiscard]] inline QFuture<QVariant> isNotNull(const QVariant& value)
{
    return CoreFunctionsDetail::settleLater(value.isNull() ? std::nullopt : std::optional<QVariant>(value));
}

// As isNotNull, failing also for an empty text, list, map or set; every other value (numbers included) passes.
template <typename T> [[nodiscard]] QFuture<T> isNotNullOrEmpty(const std::optional<T>& value)
{
    if (value && CoreFunctionsDetail::isEmptyValue(*value))
        return CoreFunctionsDetail::settleLater(std::optional<T>());
    return CoreFunctionsDetail::settleLater(value);
}

[[nodiscard]] inline QFuture<QVariant> isNotNullOrEmpty(const QVariant& value)
{
    const bool fails = value.isNull() || CoreFunctionsDetail::isEmptyVariant(value);
    return CoreFunctionsDetail::settleLater(fails ? std::nullopt : std::optional<QVariant>(value));
}
