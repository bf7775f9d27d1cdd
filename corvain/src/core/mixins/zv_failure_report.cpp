/*
 * Turns a failure into a sentence for the user, with the server's own text beside it where there
 * is one, and fires it on the local event bus. reasonOf does the shared work: it asks answerReason
 * first and falls back on the general failure message. The reporting methods differ in the event
 * they fire, in the words they put around the reason, and in which failures they leave untold.
 */
#include "core/mixins/zv_failure_report.h"

#include "core/mixins/zv_error_handling_mixin.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/result.h"
#include "pkg_melvane_api/io/local_api_event_bus.h"
#include "pkg_melvane_api/io/unreached_reply.h"

std::optional<ServerReason> ZVFailureReport::answerReason(const ErrorResult& result, bool dutch)
{
    // Such a result holds no reason from the server, so having no value sends reasonOf to its
    // fallback.
    if (result.isCancelled() || UnreachedReply::isUnreached(result.json()))
        return std::nullopt;
    const JsonValue described = result.json()[QStringLiteral("result")];
    if (!described.isString())
        return std::nullopt;
    return serverReason(result.status(), described.toText(), dutch);
}

ServerReason ZVFailureReport::reasonOf(const std::exception_ptr& error, bool dutch)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const ErrorResult& result) {
        if (std::optional<ServerReason> reason = answerReason(result, dutch))
            return *reason;
    } catch (...) { }
    return { ZVErrorHandlingMixin::failureMessage(error), std::nullopt };
}

void ZVFailureReport::tell(const QString& title, const ServerReason& reason)
{
    if (auto* bus = ServiceRegistry::find<LocalApiEventBus>())
        bus->fire(TitledErrorEvent(title, reason.message, reason.serverText));
}

void ZVFailureReport::report(const std::exception_ptr& error, const QString& title, bool dutch)
{
    // Only a cancelled request is silent here; a null error is still told, as "Unknown error".
    if (ZVErrorHandlingMixin::isCancelled(error))
        return;
    tell(title, reasonOf(error, dutch));
}

void ZVFailureReport::tellReason(const std::exception_ptr& error, bool dutch)
{
    if (auto* bus = ServiceRegistry::find<LocalApiEventBus>()) {
        const ServerReason reason = reasonOf(error, dutch);
        bus->ErrorEventHandling.FireError(reason.message, reason.serverText);
    }
}

ServerReason ZVFailureReport::within(
    const QString& what, const std::exception_ptr& error, bool dutch, const QString& then)
{
    const ServerReason reason = reasonOf(error, dutch);
    QString message = what + QStringLiteral(": ") + reason.message;
    if (!then.isEmpty())
        message += (message.endsWith(u'.') ? QStringLiteral(" ") : QStringLiteral(". ")) + then;
    return { message, reason.serverText };
}

void ZVFailureReport::tellWithin(const QString& what, const std::exception_ptr& error, bool dutch, const QString& then)
{
    // The null test also protects afterSessionCheck, which may rethrow the error.
    if (!error || ZVErrorHandlingMixin::isCancelled(error))
        return;
    // The sentence is composed before the session check, so the later callback needs neither the
    // error nor the arguments.
    ZVErrorHandlingMixin::afterSessionCheck(error, [reason = within(what, error, dutch, then)](bool tell) {
        if (auto* bus = ServiceRegistry::find<LocalApiEventBus>(); bus && tell)
            bus->ErrorEventHandling.FireError(reason.message, reason.serverText);
    });
}

QString ZVFailureReport::pdfNotMade(bool dutch)
{
    return dutch ? QStringLiteral("De PDF kon niet worden gemaakt") : QStringLiteral("The PDF could not be made");
}
