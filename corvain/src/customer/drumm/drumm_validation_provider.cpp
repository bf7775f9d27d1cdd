/*
 * Sends a record to the server's rule check and gives back a changed copy, or an empty optional
 * when the report and the flags came back the same. Both are noted before the call; the
 * continuation compares the reply with those notes and puts only the differences into its own copy
 * of the record. Failures travel through the future, as a ValidationFailure or, for a call that
 * was cancelled, unreached or denied, as the original error.
 */
#include "customer/drumm/drumm_validation_provider.h"
#include "pkg_core/extensions/guarded_future.h"

#include "core/models/zv_user_model.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_locale/model/zv_locale_model.h"
#include "pkg_melvane_api/api/drumm_validators.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/io/unreached_reply.h"

#include <QCoreApplication>

Q_LOGGING_CATEGORY(lcDrummValidationProvider, "DrummValidationProvider")

namespace {

const QString kReportField = QStringLiteral("validationReport");
// The order matters: the values noted before the call are matched to the reply by their index in
// this list.
const QStringList& flags()
{
    static const QStringList names { QStringLiteral("fileMatched"), QStringLiteral("fileValidated"),
        QStringLiteral("validated") };
    return names;
}

// The report as the text of a JSON object; a report kept as JSON text is read, anything else is the empty object.
QString reportText(const JsonValue& value)
{
    if (value.isMapLike())
        return JsonObjectV2(value).toString();
    if (value.isString()) {
        try {
            // Parsed and written out again rather than returned as it stands, so it passes through
            // the same toString as the report in the reply.
            const JsonObjectV2 parsed = JsonObjectV2::fromJsonString(value.toText());
            if (parsed.heldValue().isMapLike())
                return parsed.toString();
        } catch (const std::exception&) { }
    }
    return JsonObjectV2().toString();
}

// For failures before the call is sent: the future already holds the ValidationFailure, so the
// caller handles it like one that arrives later.
QFuture<std::optional<DatabaseObject>> validationFailed(const QString& message)
{
    qCWarning(lcDrummValidationProvider).noquote() << QStringLiteral("validation failed: ") + message;
    return QtFuture::makeExceptionalFuture<std::optional<DatabaseObject>>(
        std::make_exception_ptr(ValidationFailure(DatabaseObject(), message)));
}

} // namespace

QFuture<std::optional<DatabaseObject>> DrummValidationProvider::doValidate(DatabaseObject record)
{
    qCInfo(lcDrummValidationProvider) << "doValidate";
    // An empty optional also stands for an unchanged record, so the caller cannot tell a skipped
    // check from one that found no differences.
    if (record.getString(QStringLiteral("fileGroup")).compare(QLatin1String("DNA"), Qt::CaseInsensitive) == 0)
        return QtFuture::makeReadyFuture(std::optional<DatabaseObject>());

    QList<bool> before;
    for (const QString& flag : flags())
        before << record[flag].toBool();
    const QString reportBefore = reportText(record[kReportField]);

    DrummValidatorsValidateBeanRulesParameters parameters;
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    const ZVLocaleModel* locale = ServiceRegistry::find<ZVLocaleModel>();
    parameters.customer(user ? user->customerId() : QString());
    parameters.locale(locale ? locale->locale() : QStringLiteral("nl_NL"));
    parameters.verbose();
    try {
        // An exception from toJson is caught here so that it reaches the caller through the future
        // and does not leave doValidate directly.
        parameters.object(record.toJson());
    } catch (const std::exception& error) {
        return validationFailed(QString::fromUtf8(error.what()));
    }

    return guarded(QCoreApplication::instance(), Melvane::_singleton().DrummValidators().ValidateBeanRules(parameters))
        .then(
            [record, before, reportBefore](const DrummValidatorsValidateBeanRulesResult& result) mutable {
                const JsonObjectV2 validated = result.object();
                bool changed = false;
                const JsonValue report = validated[kReportField];
                const JsonObjectV2 reportObject = report.isMapLike() ? JsonObjectV2(report) : JsonObjectV2();
                // A record without a report and a reply without one both give the text of the
                // empty object, so nothing is put.
                if (reportObject.toString() != reportBefore) {
                    record.put(kReportField, reportObject);
                    changed = true;
                }
                for (qsizetype i = 0; i < flags().size(); ++i) {
                    const bool now = validated[flags().at(i)].toBool();
                    // With false, false, true before and true, false, true in the reply, only
                    // fileMatched is put.
                    if (now != before.at(i)) {
                        record.put(flags().at(i), now);
                        changed = true;
                    }
                }
                return changed ? std::optional<DatabaseObject>(record) : std::nullopt;
            })
        .onFailed([](const ErrorResult& error) -> std::optional<DatabaseObject> {
            // A check that this side gave up, that the connection lost, or that the server refused (as it refuses a
            // session it no longer knows) found nothing wrong with the record: it fails as the call did, which is not
            // reported as a failed validation.
            if (error.isCancelled() || UnreachedReply::isUnreached(error.json())
                || error.status() == QLatin1String("denied"))
                throw error;
            // The remaining server errors become a ValidationFailure. The handler's parameter type
            // limits it to ErrorResult, so exceptions of unrelated types pass it by and stay in
            // the future.
            qCWarning(lcDrummValidationProvider).noquote() << QStringLiteral("validation failed: ") + error.toString();
            throw ValidationFailure(DatabaseObject(), error.toString());
        });
}
