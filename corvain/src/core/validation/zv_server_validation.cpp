#include "core/validation/zv_server_validation.h"

#include "core/mixins/zv_error_handling_mixin.h"
#include "core/mixins/zv_failure_report.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_locale/model/zv_locale_model.h"
#include "pkg_melvane_api/api/call_classes.h"
#include "pkg_melvane_api/api/result.h"
#include "pkg_melvane_api/api/validation_report.h"
#include "pkg_melvane_api/io/local_api_event_bus.h"

QFuture<bool> ZVServerValidation::checkAnswer(
    QObject* context, QFuture<void> validation, std::function<bool()> dutch, ShowReport showReport, bool announceValid)
{
    return guarded(context, std::move(validation))
        .then([dutch = std::move(dutch), showReport = std::move(showReport), announceValid](QFuture<void> done) {
            const bool inDutch = dutch && dutch();
            try {
                done.waitForFinished();
            } catch (...) {
                (void)_KT_Validation(std::current_exception(), inDutch, showReport, !announceValid);
                return false;
            }
            if (showReport)
                showReport(JsonObjectV2());
            if (auto* bus = ServiceRegistry::find<LocalApiEventBus>(); bus && announceValid)
                bus->ErrorEventHandling.FireOk(message(0, inDutch));
            return true;
        })
        .future();
}

bool ZVServerValidation::_KT_Validation(
    const std::exception_ptr& error, bool dutch, const ShowReport& showReport, bool forSave)
{
    if (ZVErrorHandlingMixin::isCancelled(error))
        return false;
    if (forSave && ZVErrorHandlingMixin::isUnreached(error)) {
        reportFailedSave(error);
        return false;
    }
    auto* bus = ServiceRegistry::find<LocalApiEventBus>();
    JsonObjectV2 report;
    try {
        std::rethrow_exception(error);
    } catch (const ErrorResult& result) {
        report = ValidationReport::fromError(result).json();
    } catch (...) { }
    if (!report.containsKey(QStringLiteral("objects"))) {
        ZVFailureReport::tellReason(error, dutch);
        return false;
    }
    if (findingCount(report) == 0) {
        // A report that names nothing tells the user nothing either.
        if (bus)
            bus->ErrorEventHandling.FireError(dutch
                    ? QStringLiteral("De server weigert het record zonder een veld te noemen")
                    : QStringLiteral("The server refused the record without naming a field"));
        return false;
    }
    if (bus)
        bus->ErrorEventHandling.FireError(reportMessage(report, dutch));
    if (showReport)
        showReport(report);
    return true;
}

void ZVServerValidation::reportFailedSave(const std::exception_ptr& error, ServerReasons reasons)
{
    if (ZVErrorHandlingMixin::isCancelled(error))
        return;
    const bool dutch = ZVErrorHandlingMixin::userIsDutch();
    bool answered = ZVErrorHandlingMixin::isUnreached(error);
    try {
        if (error && !answered && reasons == ServerReasons::NotSaved)
            std::rethrow_exception(error);
    } catch (const ErrorResult& result) {
        // An object that is not there is told too: the common report passes over it.
        answered = ZVFailureReport::answerReason(result, dutch).has_value() || result.isUnavailable();
    } catch (...) { }
    if (!answered) {
        (void)ZVErrorHandlingMixin::doReportErrorResult(error);
        return;
    }
    ZVFailureReport::report(error, dutch ? QStringLiteral("Niet opgeslagen") : QStringLiteral("Not saved"), dutch);
}

JsonObjectV2 ZVServerValidation::parametersFor(const JsonObjectV2& record)
{
    const auto* locale = ServiceRegistry::find<ZVLocaleModel>();
    ValidationParameters parameters;
    parameters.object(record);
    parameters.locale(locale ? locale->locale() : QStringLiteral("nl_NL"));
    parameters.withSource(false);
    return parameters.json();
}

qsizetype ZVServerValidation::invalidFieldCount(const JsonObjectV2& report)
{
    return ValidationReport(report).invalidFieldCount();
}

qsizetype ZVServerValidation::findingCount(const JsonObjectV2& report)
{
    const ValidationReport read(report);
    return read.invalidFieldCount() + read.recordFindingCount();
}

QString ZVServerValidation::message(qsizetype invalidFields, bool dutch, qsizetype recordFindings)
{
    if (invalidFields == 0 && recordFindings == 0)
        return dutch ? QStringLiteral("Alle velden zijn OK") : QStringLiteral("All fields are valid");
    QStringList parts;
    if (invalidFields == 1)
        parts << QStringLiteral("1") + (dutch ? QStringLiteral(" foutief veld") : QStringLiteral(" invalid field"));
    else if (invalidFields > 1)
        parts << QString::number(invalidFields)
                + (dutch ? QStringLiteral(" foutieve velden") : QStringLiteral(" invalid fields"));
    // A finding about the whole record is no field: it is counted apart, as the form's box names it.
    if (recordFindings == 1)
        parts << QStringLiteral("1")
                + (dutch ? QStringLiteral(" melding over het hele record")
                         : QStringLiteral(" finding for the whole record"));
    else if (recordFindings > 1)
        parts << QString::number(recordFindings)
                + (dutch ? QStringLiteral(" meldingen over het hele record")
                         : QStringLiteral(" findings for the whole record"));
    return parts.join(dutch ? QStringLiteral(" en ") : QStringLiteral(" and "));
}

QString ZVServerValidation::reportMessage(const JsonObjectV2& report, bool dutch)
{
    const ValidationReport read(report);
    return message(read.invalidFieldCount(), dutch, read.recordFindingCount());
}
