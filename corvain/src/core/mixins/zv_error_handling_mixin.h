#pragma once

#include <QFuture>
#include <QString>

#include <exception>
#include <optional>
#include <source_location>

// The common end of every failed server call: an error result whose status is "unavailable" (the object is not
// there), that this side cancelled (a logout, a customer switch) or that never reached the server because the
// connection was down (the connection banner says so) is ignored; a refusal ("denied") is reported only while the
// server still knows the session, since the end of an unknown session has one message of its own. Every other
// failure becomes a fatal-error event on the local event bus. The report is made from the event loop after the caller
// has returned; it never rethrows.
class ZVErrorHandlingMixin
{
public:
    // error: the failure as it left a future or a catch block; a null pointer reports nothing and fails the
    // returned future with the empty text. stackTrace: the trace that came with the error; without one the caller's
    // own position stands in.
    static QFuture<void> doReportErrorResult(std::exception_ptr error, const std::optional<QString>& stackTrace = {},
        const std::source_location& caller = std::source_location::current());

    // The same for a screen whose request the user waits on: one the connection lost is told as well, since its
    // outcome is not known; the banner tells only of the outage.
    static void doReportErrorResultOrLoss(const std::exception_ptr& error);
    // Tells the user the failure's text (failureMessage) in a message of its own, sending no report.
    static void tellFailure(const std::exception_ptr& error);

    // A request this side gave up on purpose; such a failure means only that no answer comes.
    [[nodiscard]] static bool isCancelled(const std::exception_ptr& error);
    // A request that did not reach the server, or whose answer could not come back, because the connection was down.
    [[nodiscard]] static bool isUnreached(const std::exception_ptr& error);
    // Of those, a request that was sent: whether the server carried it out is not known.
    [[nodiscard]] static bool isLost(const std::exception_ptr& error);
    // The message a report of this error carries, or nothing when the error is not reported.
    [[nodiscard]] static std::optional<QString> reportedMessage(const std::exception_ptr& error);
    // The text a screen shows for a failure it handles itself, an "unavailable" answer's description too.
    [[nodiscard]] static QString failureMessage(const std::exception_ptr& error);
    // "#0      Class.method (file:line:column)"
    [[nodiscard]] static QString stackTextOf(const std::source_location& location);
};
