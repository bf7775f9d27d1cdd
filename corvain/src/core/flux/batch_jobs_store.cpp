/*
 * Loads the executions of one batch job in steps: count them, list their ids, then ask for the
 * information of each id through the fetchSilent action. Each answer is turned into a record by
 * makeRecord and appended to the list the base class holds. The steps run asynchronously and share
 * m_fetchGeneration, which a new fetch raises so that late answers of an older one are dropped.
 * The list is emptied when a fetch starts and put back if that fetch fails.
 */
#include "core/flux/batch_jobs_store.h"

#include "core/flux/customers_store.h"
#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core_vantle/flux/zv_flux_store_trigger_extension.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/batch_info.h"
#include "pkg_melvane_api/api/melvane.h"

#include <QDateTime>
#include <QScopeGuard>

#include <algorithm>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcBatchJobsStore, "BatchJobsStore")

BatchJobsStore::BatchJobsStore(QObject* parent)
    : RecordListStore(parent)
{
    using ZVFluxStoreTriggerExtension::triggerOnActionV2;
    actions.fetch.listenAsync([this](const BatchJobsFetchOptions& options) { return _doFetch(options); });
    actions.fetchSilent.listenAsync([this](const SilentInt& request) { return _doFetchSilent(request); });
    actions.store.listen([this](const DatabaseObject& record) { _doStore(record); });
    triggerOnActionV2(this, actions.remove, [this](const DatabaseObject& record) { removeFirstEqual(record); });
    triggerOnActionV2(this, actions.clear, [this] { m_records.clear(); });
}

QFuture<void> BatchJobsStore::_doFetch(const BatchJobsFetchOptions& options)
{
    // Kept for the failure branch at the end, because the list is emptied before the server has
    // answered.
    const QList<DatabaseObject> before = m_records;
    m_records.clear();
    // Fetches overlap (the start's two, quick choices of another job): only the newest one fills the list.
    const quint64 generation = ++m_fetchGeneration;
    // The generation has been raised by now, so choosing no job also discards the answers still
    // under way for the previous one.
    if (options.jobName.isEmpty()) {
        trigger();
        return QtFuture::makeReadyFuture();
    }
    BatchInfoGetJobInstanceCountParameters countParameters;
    countParameters.jobName(options.jobName);
    // Copied out of the options, since the continuations run after this call has returned and its
    // reference may be gone.
    const qint64 wanted = options.count;
    const QString jobName = options.jobName;
    QFuture<void> listed = guarded(this, Melvane::_singleton().BatchInfo().GetJobInstanceCount(countParameters))
                               .then([wanted, jobName](const BatchInfoGetJobInstanceCountResult& count) {
                                   // The smaller of the two: with 120 executions available and 50
                                   // wanted it asks for 50, with 20 available for 20.
                                   const qint64 n = std::min(count.instanceCount(), wanted);
                                   qDebug().noquote()
                                       << QStringLiteral("batch_jobs_store %1 jobs available, fetching %2 jobs")
                                              .arg(count.instanceCount())
                                              .arg(n);
                                   BatchInfoGetJobInstancesParameters parameters;
                                   // The job name as the count answer gives it is preferred; the
                                   // requested name serves when the answer has none.
                                   parameters.jobName(count.json().getString(QStringLiteral("jobName"), jobName));
                                   parameters.start(0);
                                   parameters.count(n);
                                   return Melvane::_singleton().BatchInfo().GetJobInstances(parameters);
                               })
                               .unwrap()
                               .then([this, generation](const BatchInfoGetJobInstancesResult& instances) {
                                   QList<QFuture<void>> requests;
                                   // A replaced fetch sends no further requests and settles with
                                   // an empty list of them.
                                   if (generation != m_fetchGeneration)
                                       return whenAllSettled(requests, lcBatchJobsStore(), QStringLiteral("BatchJob"));
                                   for (const qint64 id : instances.instanceIds())
                                       requests << actions.fetchSilent.call(SilentInt(id));
                                   return whenAllSettled(requests, lcBatchJobsStore(), QStringLiteral("BatchJob"));
                               })
                               .unwrap();
    // Takes the future itself rather than its value, so that this step also runs after a failure.
    // The old list returns only while this fetch is the newest; otherwise it would overwrite what
    // the newer one loaded.
    return reportFailure(guarded(this, listed).then([this, generation, before](QFuture<void> done) {
        try {
            done.waitForFinished();
        } catch (...) {
            // The executions could not be listed (the connection is away): the list keeps those it showed, which
            // its rows and their information buttons still stand for.
            if (generation == m_fetchGeneration)
                m_records = before;
            // Thrown on so that reportFailure still gets the failure after the list is restored.
            throw;
        }
    }));
}

QFuture<void> BatchJobsStore::_doFetchSilent(const SilentInt& request)
{
    BatchInfoGetJobInfoParameters parameters;
    parameters.executionId(request.id());
    // Remembered as the request goes out and compared when the answer comes, which may be after
    // another fetch has begun.
    const quint64 generation = m_fetchGeneration;
    return guarded(this, Melvane::_singleton().BatchInfo().GetJobInfo(parameters))
        .then([this, request, generation](QFuture<BatchInfoGetJobInfoResult> answer) {
            // The request completes either way; a failure fails this action call, and the load reports the first.
            const auto completeRequest = qScopeGuard([&request] { request.complete(); });
            // Reading the result of a failed answer throws here, and the guard above still
            // completes the request.
            const JsonObjectV2 info = answer.result().json();
            if (!info.getJsonObject(QStringLiteral("jobInfo")).containsKey(QStringLiteral("jobParameters")))
                throw std::runtime_error("The job information has no job parameters");
            // An answer of a fetch that a newer one replaced, or one of an execution held already, adds nothing.
            const DatabaseObject record = makeRecord(info, QDateTime::currentMSecsSinceEpoch());
            // Records are appended in the order the answers arrive, which need not be the order of
            // the ids.
            if (generation == m_fetchGeneration && !fetch(record.recordId()))
                m_records.append(record);
        });
}

DatabaseObject BatchJobsStore::makeRecord(const JsonObjectV2& jobInfo, qint64 nowMilliseconds)
{
    DatabaseObject record = DatabaseObject::fromMap(JsonObjectV2(JsonValue(jobInfo)));
    const QString executionId = QString::number(jobInfo.getInteger(QStringLiteral("executionId")));
    // The execution number serves as both name and record id: execution 4711 gets "4711" for each.
    // The duplicate check in _doFetchSilent depends on that id.
    record.put(QStringLiteral("active"), 1);
    record.put(QStringLiteral("name"), executionId);
    record.put(QStringLiteral("@rid"), executionId);

    // Without a usable jobInfo the work goes on with an empty object instead of failing.
    const JsonObjectV2 info = record[QStringLiteral("jobInfo")].isMapLike()
        ? JsonObjectV2(record[QStringLiteral("jobInfo")])
        : JsonObjectV2();
    JsonObjectV2 jobParameters = info.getJsonObject(QStringLiteral("jobParameters"));
    jobParameters.put(QStringLiteral("config"), QString());
    // The parameters come as JSON text inside the JSON. They are parsed once and stored back as an
    // object, so readers of the record can reach the keys directly.
    const JsonObjectV2 parsed = JsonObjectV2::fromJsonString(jobParameters.getString(QStringLiteral("parameters")));
    jobParameters.put(QStringLiteral("parameters"), JsonValue(parsed));
    // The changed objects are written back from the inside out: jobParameters into jobInfo, then
    // jobInfo into the record.
    JsonObjectV2 newInfo = info;
    newInfo.put(QStringLiteral("jobParameters"), JsonValue(jobParameters));
    record.put(QStringLiteral("jobInfo"), JsonValue(newInfo));

    const QString customer = parsed.getString(QStringLiteral("customer"), QStringLiteral("--"));
    record.put(QStringLiteral("customer"), customer);
    // customerName is set only if the customers store exists and finds the customer; otherwise
    // this step leaves the key alone.
    if (auto* customers = ServiceRegistry::find<CustomersStore>()) {
        if (const std::optional<DatabaseObject> found = customers->fetch(customer)) {
            const QString name = found->name();
            record.put(QStringLiteral("customerName"), name.isEmpty() ? QStringLiteral("--") : name);
        }
    }
    // Lifts the times to the top level of the record. This must come before the duration is
    // calculated, which reads them there.
    for (const char* key : { "createTime", "startTime", "lastUpdatedTime", "endTime" }) {
        const QString name = QString::fromLatin1(key);
        if (info.containsKey(name))
            record.put(name, info[name]);
    }
    record.put(QStringLiteral("durationTime"), _calculateDuration(record, nowMilliseconds));
    return record;
}

qint64 BatchJobsStore::_calculateDuration(const DatabaseObject& record, qint64 nowMilliseconds)
{
    const QString start = QStringLiteral("startTime");
    const auto present = [&](const QString& key) { return record.containsKey(key) && !record[key].isNull(); };
    // A job that never started has run for no time, not since the epoch.
    if (!present(start))
        return 0;
    // The first one present wins: endTime, lastUpdatedTime, now. Started at 1000 and last updated
    // at 3000 without an end, a job gives 2000, whatever the time is now.
    qint64 end = nowMilliseconds;
    if (present(QStringLiteral("endTime")))
        end = record.getInteger(QStringLiteral("endTime"));
    else if (present(QStringLiteral("lastUpdatedTime")))
        end = record.getInteger(QStringLiteral("lastUpdatedTime"));
    return end - record.getInteger(start);
}

void BatchJobsStore::_doStore(const DatabaseObject& record)
{
    // Both actions are handed over, so the base class can remove and store through them and not by
    // changing the list here.
    storeOrMove(record, actions.remove, actions.store);
}
