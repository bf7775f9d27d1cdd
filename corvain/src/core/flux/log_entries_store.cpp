/*
 * Loads the session customer's log entries as a chain of requests: first the count, then that many
 * ids, then one record request per id, whose answer is stored as it comes in. The constructor ties
 * the public actions to the private handlers, and the chain itself goes back through
 * actions.fetchSilent for the single entries. m_loadFailed links the end of a load with the
 * resumption of a session, so that a failed load is repeated then.
 */
#include "core/flux/log_entries_store.h"

#include "core/flux/record_store.h"
#include "core/flux/session_ids.h"
#include "core/flux/users_store.h"
#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core_vantle/flux/zv_flux_store_trigger_extension.h"
#include "pkg_melvane_api/api/logging_persister.h"
#include "pkg_melvane_api/api/melvane.h"

#include <QScopeGuard>

#include <algorithm>

Q_LOGGING_CATEGORY(lcLogEntriesStore, "LogEntriesStore")

LogEntriesStore::LogEntriesStore(QObject* parent)
    : RecordListStore(parent)
{
    using ZVFluxStoreTriggerExtension::triggerOnActionV2;
    actions.fetch.listenAsync([this](const LogEntriesFetchOptions&) { return _doFetch(); });
    actions.fetchSilent.listenAsync([this](const SilentString& request) { return _doFetchSilent(request); });
    actions.store.listen([this](const DatabaseObject& record) { _doStore(record); });
    triggerOnActionV2(this, actions.remove, [this](const DatabaseObject& record) { removeFirstEqual(record); });
    triggerOnActionV2(this, actions.clear, [this] { m_records.clear(); });
    // With no RecordStore in the registry there is no resume signal, and a failed load then waits
    // for the next explicit fetch.
    if (auto* records = ServiceRegistry::find<RecordStore>())
        connect(records, &RecordStore::sessionResumed, this, &LogEntriesStore::_ON_SessionResumed);
}

void LogEntriesStore::_ON_SessionResumed()
{
    // Entries loaded once stay as they are while the screen is open; only a load that came to nothing is made again.
    if (m_loadFailed)
        static_cast<void>(actions.fetch.call(LogEntriesFetchOptions {}));
}

QFuture<void> LogEntriesStore::_doFetch()
{
    // The old entries go before the first answer is in, so a load that fails at the count leaves
    // the list empty.
    m_records.clear();
    // Reset at the start, so that the flag speaks of the latest load and a resumed session does
    // not repeat one that has since succeeded.
    m_loadFailed = false;
    LoggingPersisterGetLogEntryCountParameters countParameters;
    countParameters.customer(SessionIds::customerId());
    QFuture<void> listed = guarded(this, Melvane::_singleton().LoggingPersister().GetLogEntryCount(countParameters))
                               .then([](const LoggingPersisterGetLogEntryCountResult& count) {
                                   // With 1200 entries on the server n is 500; with 80 it is 80.
                                   const qint64 n = std::min(count.count(), maximumEntries);
                                   qDebug().noquote() << QStringLiteral(
                                       "log_entries_store %1 log entries available, fetching %2 log entries")
                                                             .arg(count.count())
                                                             .arg(n);
                                   LoggingPersisterGetLogEntryIdsParameters parameters;
                                   parameters.customer(SessionIds::customerId());
                                   parameters.start(0);
                                   parameters.count(n);
                                   return Melvane::_singleton().LoggingPersister().GetLogEntryIds(parameters);
                               })
                               .unwrap()
                               .then([this](const LoggingPersisterGetLogEntryIdsResult& ids) {
                                   // All requests are started before any is waited for, so an
                                   // answer for a later id can be stored ahead of one for an
                                   // earlier id.
                                   QList<QFuture<void>> requests;
                                   for (const QString& id : ids.ids())
                                       requests << actions.fetchSilent.call(SilentString(id));
                                   return whenAllSettled(requests, lcLogEntriesStore(), QStringLiteral("LogEntry"));
                               })
                               .unwrap();
    // The continuation takes the future instead of a value, so it also runs when the load failed;
    // waitForFinished then throws the stored exception.
    return reportFailure(guarded(this, listed).then([this](QFuture<void> done) {
        try {
            done.waitForFinished();
        } catch (...) {
            // Noted before the exception travels on; rethrowing it keeps the returned future
            // failed, for reportFailure and the caller.
            m_loadFailed = true;
            throw;
        }
    }));
}

QFuture<void> LogEntriesStore::_doFetchSilent(const SilentString& request)
{
    LoggingPersisterGetLogEntryByIdParameters parameters;
    parameters.logentry(request.id());
    return guarded(this, Melvane::_singleton().LoggingPersister().GetLogEntryById(parameters))
        .then([this, request](QFuture<LoggingPersisterGetLogEntryByIdResult> answer) {
            // The request completes either way; a failure fails this action call, and the load reports the first.
            const auto completeRequest = qScopeGuard([&request] { request.complete(); });
            // For a failed request result() throws, so nothing is stored, while the guard above
            // still completes the request.
            _doStore(DatabaseObject::fromMap(JsonObjectV2(JsonValue(answer.result().json()))));
        });
}

// Works on its own parameter, since it may add "__username__". An entry without "user", or whose
// user is not held by the users store, is stored without that key.
void LogEntriesStore::_doStore(DatabaseObject record)
{
    if (record.containsKey(QStringLiteral("user"))) {
        if (auto* users = ServiceRegistry::find<UsersStore>()) {
            if (const std::optional<DatabaseObject> user = users->fetch(record.getString(QStringLiteral("user"))))
                record.put(QStringLiteral("__username__"), user->name());
        }
    }
    storeOrMove(record, actions.remove, actions.store);
}
