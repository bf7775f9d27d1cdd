#pragma once

#include <QFuture>
#include <QString>

#include <exception>
#include <functional>
#include <optional>
#include <source_location>

// An action's own sentence in the user's two languages.
struct ActionText
{
    QString english;
    QString dutch;
};

// What an action the user waits on says of a request the connection took; a text left empty takes the common words.
struct LossTexts
{
    // The request went out but its answer did not come: the server may have carried it out.
    ActionText lost {};
    // The request could not go out. Told only by an action that asks for it: the banner tells of the outage.
    std::optional<ActionText> unreached {};

    // The same words either way: a read the user asked for did not come, whatever became of the request.
    [[nodiscard]] static LossTexts alike(const ActionText& text) { return { text, text }; }
};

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

    // The same for a screen whose request the user waits on, and the one way such a screen tells a failure: a
    // request the connection lost is told in a message of its own, in the action's words, since its outcome is not
    // known, and so is one that could not go out where texts.unreached asks for it. Neither is a fault of the client,
    // so neither makes a report to the server.
    static void doReportErrorResultOrLoss(const std::exception_ptr& error, const LossTexts& texts = {});
    // Calls then with whether the failure is to be told: not a refusal of a session the server no longer knows, which
    // the server is asked about first.
    static void afterSessionCheck(const std::exception_ptr& error, std::function<void(bool tell)> then);

    // A request this side gave up on purpose; such a failure means only that no answer comes.
    [[nodiscard]] static bool isCancelled(const std::exception_ptr& error);
    // A request that did not reach the server, or whose answer could not come back, because the connection was down.
    [[nodiscard]] static bool isUnreached(const std::exception_ptr& error);
    // Of those, a request that was sent: whether the server carried it out is not known.
    [[nodiscard]] static bool isLost(const std::exception_ptr& error);
    // The message a report of this error carries, or nothing when the error is not reported.
    [[nodiscard]] static std::optional<QString> reportedMessage(const std::exception_ptr& error);
    // The text of a failure as a log keeps it, an "unavailable" answer's description too, the server's own words
    // first; a request the connection took is told in the action's words where texts has them. A screen tells a
    // failure through ZVFailureReport, which says the server's reason in the user's language.
    [[nodiscard]] static QString failureMessage(const std::exception_ptr& error, const LossTexts& texts = {});
    // "#0      Class.method (file:line:column)"
    [[nodiscard]] static QString stackTextOf(const std::source_location& location);
    // Whether the user reads Dutch: the language the failures are told in.
    [[nodiscard]] static bool userIsDutch();
};
