/*
 * Sorts failures held in exception pointers into those to tell and those to pass over, and fires
 * the former as events on the local event bus. Each test rethrows the pointer and looks at the
 * type it catches, with ErrorResult standing for an answer to a server call. A full report waits
 * for the event loop, takes its message from reportedMessage, and lets afterSessionCheck decide
 * whether it is still told. Requests lost with the connection take a shorter way, straight to a
 * plain error event in the action's own words.
 */
#include "core/mixins/zv_error_handling_mixin.h"

#include "core/application/application.h"
#include "core/flux/future_helpers.h"
#include "core/mixins/zv_failure_report.h"
#include "core/providers/customer_rule_bases.h"

#include "pkg_core/exceptions/message_exception.h"
#include "pkg_core/mixins/zv_tracer_mixin.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_locale/model/zv_locale_model.h"
#include "pkg_melvane_api/api/result.h"
#include "pkg_melvane_api/io/local_api_event_bus.h"
#include "pkg_melvane_api/io/unreached_reply.h"
#include "pkg_vantle_flux/microtasks.h"

#include <QPromise>

#include <memory>

namespace {

QString displayForm(const JsonValue& value)
{
    return value.isNull() ? QStringLiteral("null") : value.textForm();
}

QString inLanguage(const ActionText& text)
{
    return ZVErrorHandlingMixin::userIsDutch() ? text.dutch : text.english;
}

// What a screen says of a call that could not reach the server, in the user's language.
QString unreachedText(const LossTexts& texts)
{
    // The English sentence alone decides whether the action has words of its own, so a Dutch one
    // without it is not used.
    if (texts.unreached && !texts.unreached->english.isEmpty())
        return inLanguage(*texts.unreached);
    return inLanguage({ QStringLiteral("The server cannot be reached: nothing was changed."),
        QStringLiteral("De server is niet bereikbaar: er is niets gewijzigd.") });
}

// A call whose answer the connection took with it: the server may have carried it out, so nothing is promised.
QString lostText(const LossTexts& texts)
{
    if (!texts.lost.english.isEmpty())
        return inLanguage(texts.lost);
    return inLanguage({ QStringLiteral("The connection to the server was lost before it answered: the request may or "
                                       "may not have been carried out."),
        QStringLiteral("De verbinding met de server is verbroken voordat die antwoordde: het verzoek is misschien wel, "
                       "misschien niet uitgevoerd.") });
}

// A refusal, which may be the server's answer to a session it no longer knows.
bool isDenied(const std::exception_ptr& error)
{
    // Rethrowing is the standard way to look inside an exception pointer, but a null one must not
    // be rethrown; whoever calls afterSessionCheck has to rule that out first.
    try {
        std::rethrow_exception(error);
    } catch (const ErrorResult& result) {
        return result.status() == QLatin1String("denied");
    } catch (...) {
        return false;
    }
}

// The details of a report: the server's own words first where the message says them otherwise.
QString withServerText(const std::exception_ptr& error, const QString& details)
{
    try {
        std::rethrow_exception(error);
    } catch (const ErrorResult& result) {
        if (const std::optional<ServerReason> reason
            = ZVFailureReport::answerReason(result, ZVErrorHandlingMixin::userIsDutch());
            reason && reason->serverText)
            return *reason->serverText + QStringLiteral("\n\n") + details;
    } catch (...) { }
    return details;
}

} // namespace

bool ZVErrorHandlingMixin::userIsDutch()
{
    const auto* locale = ServiceRegistry::find<ZVLocaleModel>();
    // Without a locale model the user counts as an English reader.
    return locale && locale->locale() == QLatin1String("nl_NL");
}

bool ZVErrorHandlingMixin::isUnreached(const std::exception_ptr& error)
{
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const ErrorResult& result) {
        return UnreachedReply::isUnreached(result.json());
    } catch (...) {
        return false;
    }
}

bool ZVErrorHandlingMixin::isLost(const std::exception_ptr& error)
{
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const ErrorResult& result) {
        return UnreachedReply::isLost(result.json());
    } catch (...) {
        return false;
    }
}

bool ZVErrorHandlingMixin::isCancelled(const std::exception_ptr& error)
{
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const ErrorResult& result) {
        return result.isCancelled();
    } catch (...) {
        return false;
    }
}

std::optional<QString> ZVErrorHandlingMixin::reportedMessage(const std::exception_ptr& error)
{
    if (!error)
        return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const ErrorResult& result) {
        // No message means no report, and both doReportErrorResult and failureMessage rely on that
        // to tell these cases from the rest.
        if (result.isUnavailable() || result.isCancelled() || UnreachedReply::isUnreached(result.json()))
            return std::nullopt;
        if (const std::optional<ServerReason> reason = ZVFailureReport::answerReason(result, userIsDutch()))
            return reason->message;
        // Reached when the result is no string: a number 5 reads "5", a missing value "null".
        return displayForm(result.json()[QStringLiteral("result")]);
    } catch (const ValidationFailure& failure) {
        return failure.message();
    } catch (const MessageException& exception) {
        return exception.message();
    } catch (const std::exception& exception) {
        return QString::fromUtf8(exception.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

QString ZVErrorHandlingMixin::failureMessage(const std::exception_ptr& error, const LossTexts& texts)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const ErrorResult& result) {
        // A screen's own sentence leaves no room for details: the server's text stays where the user's language has
        // no words that say all of it.
        if (const std::optional<ServerReason> reason = ZVFailureReport::answerReason(result, userIsDutch())) {
            // The server's own text wins over the translated message; when the chosen text is
            // empty, the status stands in, so the line is not blank.
            const QString text = reason->serverText.value_or(reason->message);
            return text.isEmpty() ? result.status() : text;
        }
    } catch (...) { }
    // From here on only what reportedMessage passes over is left: a null pointer, or an answer
    // that was cancelled, unavailable or taken by the connection.
    if (const std::optional<QString> message = reportedMessage(error))
        return *message;
    // The lost test must come first, because isUnreached also holds for a lost request, and its
    // common words would promise that nothing was changed.
    if (isLost(error))
        return lostText(texts);
    if (isUnreached(error))
        return unreachedText(texts);
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const ErrorResult& result) {
        const QString text = displayForm(result.json()[QStringLiteral("result")]);
        return text.isEmpty() ? result.status() : text;
    } catch (...) { }
    return QStringLiteral("Unknown error");
}

QString ZVErrorHandlingMixin::stackTextOf(const std::source_location& location)
{
    return QStringLiteral("#0      ") + ZVTracerMixin::contextName(QString::fromUtf8(location.function_name()))
        + QStringLiteral(" (") + QString::fromUtf8(location.file_name()) + QLatin1Char(':')
        + QString::number(location.line()) + QLatin1Char(':') + QString::number(location.column()) + QLatin1Char(')');
}

QFuture<void> ZVErrorHandlingMixin::doReportErrorResult(
    std::exception_ptr error, const std::optional<QString>& stackTrace, const std::source_location& caller)
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> future = promise->future();
    // The text is made now, since caller is a reference that may not outlive this call, while the
    // scheduled part runs later.
    const QString details = stackTrace && !stackTrace->isEmpty() ? *stackTrace : stackTextOf(caller);
    Microtasks::schedule([promise, error, details] {
        if (!error) {
            promise->setException(std::make_exception_ptr(MessageException(QString())));
            promise->finish();
            return;
        }
        const std::optional<QString> message = reportedMessage(error);
        // An ignored failure still finishes the future normally, so whoever waits on it goes on.
        if (!message) {
            promise->finish();
            return;
        }
        // The message and details are ready before the session check starts. The promise finishes
        // after it whether or not anything was told, so the future does not hang on a silent
        // outcome.
        afterSessionCheck(error, [message, promise, details = withServerText(error, details)](bool tell) {
            if (auto* bus = ServiceRegistry::find<LocalApiEventBus>(); bus && tell)
                bus->ErrorEventHandling.FireFatalError(*message, details);
            promise->finish();
        });
    });
    return future;
}

void ZVErrorHandlingMixin::afterSessionCheck(const std::exception_ptr& error, std::function<void(bool tell)> then)
{
    Application* application = ServiceRegistry::find<Application>();
    if (!application || !isDenied(error)) {
        // No session question is needed here, so then runs at once, before this method returns.
        then(true);
        return;
    }
    onSettled(application->checkSession(), application,
        [then = std::move(then)](QFuture<bool> known) { then(known.resultCount() > 0 && known.result()); });
}

void ZVErrorHandlingMixin::doReportErrorResultOrLoss(const std::exception_ptr& error, const LossTexts& texts)
{
    // With default texts, a request that could not go out goes to doReportErrorResult, which
    // ignores it; with texts from LossTexts::alike it is told below. A lost request is told below
    // in both cases.
    if (!isLost(error) && !(texts.unreached && isUnreached(error))) {
        static_cast<void>(doReportErrorResult(error));
        return;
    }
    if (auto* bus = ServiceRegistry::find<LocalApiEventBus>())
        bus->ErrorEventHandling.FireError(failureMessage(error, texts));
}
