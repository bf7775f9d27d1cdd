#include "core/flux/entity_store.h"

#include "core/flux/future_helpers.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"
#include "pkg_rate_limit/zv_throttler.h"

#include <algorithm>
#include <memory>

EntityStore::EntityStore(
    RecordStore* recordStore, QString klass, QString persisterName, LoggerFunction logger, QObject* parent)
    : ZVStore(std::make_unique<ZVThrottler<ZVStore*>>(), parent)
    , m_recordStore(recordStore)
    , m_klass(std::move(klass))
    , m_persisterName(std::move(persisterName))
    , m_logger(logger)
{ }

void EntityStore::followRecordStore()
{
    RecordActions& actions = m_recordStore->actions;
    // Tied to the store, so that a call in flight when it goes runs none of them.
    auto ofClass = [this](void (EntityStore::*handler)(const DatabaseObject&)) {
        return [this, handler](const DatabaseObject& record) {
            if (record.klass() == m_klass)
                (this->*handler)(record);
        };
    };
    if (hearsSilentStores())
        m_recordStoreSubscriptions.push_back(actions.storeSilent.listen(this, ofClass(&EntityStore::_ON_StoreSilent)));
    m_recordStoreSubscriptions.push_back(actions.store.listen(this, ofClass(&EntityStore::_ON_Store)));
    m_recordStoreSubscriptions.push_back(actions.remove.listen(this, ofClass(&EntityStore::_ON_Remove)));
    m_recordStoreSubscriptions.push_back(
        actions.lock.listen(this, [this](const EntityLocksEntityLockedMessagePayload& payload) {
            if (const std::optional<DatabaseObject> record = cachedOfClass(payload.id()))
                _ON_Lock(*record);
        }));
    m_recordStoreSubscriptions.push_back(
        actions.unlock.listen(this, [this](const EntityLocksEntityUnlockedMessagePayload& payload) {
            if (const std::optional<DatabaseObject> record = cachedOfClass(payload.id()))
                _ON_UnLock(*record);
        }));
    m_resumedConnection = connect(m_recordStore, &RecordStore::sessionResumed, this, [this] { _ON_SessionResumed(); });
}

void EntityStore::stopFollowingRecordStore()
{
    for (ZVActionSubscription& subscription : m_recordStoreSubscriptions)
        subscription.cancel();
    m_recordStoreSubscriptions.clear();
    disconnect(m_resumedConnection);
}

std::optional<DatabaseObject> EntityStore::cachedOfClass(const QString& id) const
{
    std::optional<DatabaseObject> record = m_recordStore ? m_recordStore->fetch(id) : std::nullopt;
    if (record && record->klass() == m_klass)
        return record;
    return std::nullopt;
}

void EntityStore::_ON_Store(const DatabaseObject&)
{
    trigger();
}

void EntityStore::_ON_StoreSilent(const DatabaseObject&)
{ }

void EntityStore::_ON_Remove(const DatabaseObject&)
{
    trigger();
}

void EntityStore::_ON_Lock(const DatabaseObject&)
{
    trigger();
}

void EntityStore::_ON_UnLock(const DatabaseObject&)
{
    trigger();
}

QString EntityStore::sessionCustomerId()
{
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    return user ? user->customerId() : QString();
}

std::optional<QString> EntityStore::ridOf(const std::optional<DatabaseObject>& record)
{
    if (!record)
        return std::nullopt;
    return record->recordId();
}

std::optional<DatabaseObject> EntityStore::fetch(const QString& id) const
{
    return m_recordStore->fetch(id);
}

QStringList EntityStore::fetchAllIds(const std::optional<DatabaseObject>& parent) const
{
    return m_recordStore->fetchAll(m_klass, listedParentId(parent));
}

qsizetype EntityStore::countAll(const std::optional<DatabaseObject>& parent) const
{
    return m_recordStore->countAll(m_klass, listedParentId(parent));
}

bool EntityStore::lists(const DatabaseObject& record, const std::optional<DatabaseObject>& parent) const
{
    return m_recordStore->lists(record, m_klass, listedParentId(parent));
}

void EntityStore::forEachListed(
    const std::optional<DatabaseObject>& parent, const std::function<void(const DatabaseObject&)>& visit) const
{
    m_recordStore->visitAll(m_klass, listedParentId(parent), visit);
}

std::vector<RecordStore::Part> EntityStore::listedParts(
    const std::optional<DatabaseObject>& parent, qsizetype parts) const
{
    return m_recordStore->partsOf(m_klass, listedParentId(parent), parts);
}

void EntityStore::sortRecords(QList<DatabaseObject>& records)
{
    // Each record's sort text is made once, not twice per comparison.
    std::vector<std::pair<QString, DatabaseObject>> keyed;
    keyed.reserve(records.size());
    for (const DatabaseObject& record : std::as_const(records))
        keyed.emplace_back(record.sortString(), record);
    std::stable_sort(
        keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    for (qsizetype i = 0; i < records.size(); ++i)
        records[i] = std::move(keyed[size_t(i)].second);
}

QList<DatabaseObject> EntityStore::fetchAll(const std::optional<DatabaseObject>& parent) const
{
    // Lists ask for their folder's records once per row they build: a folder of thousands is gathered and sorted
    // once per change of the cache, not once per row.
    const std::optional<QString> parentId = listedParentId(parent);
    const quint64 generation = m_recordStore ? m_recordStore->generation() : 0;
    if (m_sorted && m_sorted->generation == generation && m_sorted->parentId == parentId)
        return m_sorted->records;
    QList<DatabaseObject> records;
    forEachListed(parent, [&records](const DatabaseObject& record) { records.append(record); });
    sortRecords(records);
    m_sorted = SortedList { parentId, generation, records };
    return records;
}

std::optional<DatabaseObject> EntityStore::fetchImmutable(const QString& id) const
{
    return m_recordStore->fetchImmutable(id);
}

QList<DatabaseObject> EntityStore::fetchAllImmutable(const std::optional<DatabaseObject>& parent) const
{
    QList<DatabaseObject> records;
    for (const QString& id : fetchAllIds(parent)) {
        if (std::optional<DatabaseObject> record = fetchImmutable(id))
            records.append(*record);
    }
    sortRecords(records);
    return records;
}

// The ids of one fetch and how far it has come. Only so many records are asked for at a time: a folder of
// twenty thousand files asked for at once holds every pending request, its message and its reply at the same time,
// and the heap keeps that peak long after the records are stored.
struct EntityStore::IdBatch
{
    static constexpr qsizetype window = 256;

    QStringList ids;
    qsizetype next = 0;
    qsizetype inFlight = 0;
    // Ids not yet accounted for, and one more until the first round has started.
    qsizetype remaining = 1;
    bool pumping = false;
    Completer done;
    std::function<void()> whenReady;
    std::function<QFuture<void>(const QString& id)> fetchOne;
    std::optional<QString> parent;
};

QFuture<void> EntityStore::fetchIds(QFuture<QStringList> ids, std::function<void()> whenReady,
    std::function<QFuture<void>(const QString& id)> fetchOne, std::optional<QString> parent)
{
    Completer done = makeCompleter();
    onSettled(ids, this, [this, done, whenReady, fetchOne, parent](QFuture<QStringList> answer) {
        auto batch = std::make_shared<IdBatch>();
        try {
            batch->ids = answer.result();
        } catch (...) {
            const std::exception_ptr error = std::current_exception();
            doReportErrorResult(error);
            done->setException(error);
            done->finish();
            return;
        }
        batch->remaining += batch->ids.size();
        batch->done = done;
        batch->whenReady = whenReady;
        batch->fetchOne = fetchOne;
        batch->parent = parent;
        pumpBatch(batch);
        finishBatchItem(batch);
    });
    return done->future();
}

void EntityStore::pumpBatch(const std::shared_ptr<IdBatch>& batch)
{
    // A fetch that settles at once comes back here from inside the loop; the loop goes on with it.
    if (batch->pumping)
        return;
    batch->pumping = true;
    while (batch->next < batch->ids.size() && batch->inFlight < IdBatch::window) {
        const QString id = batch->ids.at(batch->next++);
        const auto settled = [this, batch](auto) {
            --batch->inFlight;
            finishBatchItem(batch);
            pumpBatch(batch);
        };
        if (batch->fetchOne) {
            ++batch->inFlight;
            onSettled(batch->fetchOne(id), this, settled);
            continue;
        }
        // A record cached by now, also by another fetch meanwhile, is not asked for again; nor is any once the cache
        // is gone.
        if (!m_recordStore || m_recordStore->fetch(id)) {
            finishBatchItem(batch);
            continue;
        }
        SilentString request(id, m_klass, batch->parent);
        ++batch->inFlight;
        m_recordStore->actions.fetchSilent.call(request);
        onSettled(request.future(), this, settled);
    }
    batch->pumping = false;
}

void EntityStore::finishBatchItem(const std::shared_ptr<IdBatch>& batch)
{
    if (--batch->remaining > 0)
        return;
    qCInfo(logger()).noquote() << QString::number(batch->ids.size()) + QLatin1Char(' ') + m_persisterName
            + QStringLiteral(" CALLS READY");
    batch->done->finish();
    if (batch->whenReady)
        batch->whenReady();
    else
        trigger();
}

QFuture<void> EntityStore::refetchIds(QFuture<QStringList> ids, std::function<void()> whenReady,
    std::function<QFuture<void>(const QString& id)> fetchOne, std::optional<QString> parent)
{
    auto listed = std::make_shared<QPromise<QStringList>>();
    listed->start();
    onSettled(ids, this, [this, listed, parent](QFuture<QStringList> answer) {
        try {
            const QStringList answered = answer.result();
            // Gone while the pushes could not tell, or moved elsewhere: the server lists them here no more. Only what
            // the cache lists here now, so that a record a push brings in after the answer stays.
            if (m_recordStore) {
                const QSet<QString> kept(answered.cbegin(), answered.cend());
                for (const QString& id : m_recordStore->fetchAll(m_klass, parent)) {
                    if (kept.contains(id))
                        continue;
                    if (const std::optional<DatabaseObject> record = m_recordStore->fetch(id))
                        m_recordStore->actions.remove.call(*record);
                }
            }
            listed->addResult(answered);
        } catch (...) {
            listed->setException(std::current_exception());
        }
        listed->finish();
    });
    if (!fetchOne) {
        // Cached records too: what changed meanwhile is stored over them.
        fetchOne = [this, parent](const QString& id) {
            if (!m_recordStore)
                return QtFuture::makeReadyFuture();
            SilentString request(id, m_klass, parent);
            m_recordStore->actions.fetchSilent.call(request);
            return QFuture<void>(request.future());
        };
    }
    return fetchIds(listed->future(), std::move(whenReady), std::move(fetchOne), std::move(parent));
}

QFuture<void> EntityStore::readAgain(
    QFuture<QStringList> ids, std::function<void()> whenReady, std::optional<QString> parent)
{
    QFuture<void> again = refetchIds(std::move(ids), std::move(whenReady), {}, std::move(parent));
    onSettled(again, this, [](QFuture<void> read) {
        try {
            read.waitForFinished();
        } catch (...) {
            // Reported by the fetch; the list stays as it was.
        }
    });
    return again;
}

QFuture<void> EntityStore::fetchKept(IdsRequest request, std::function<void()> whenReady, std::optional<QString> parent)
{
    const auto same = std::find_if(
        m_keptFetches.begin(), m_keptFetches.end(), [&parent](const KeptFetch& kept) { return kept.parent == parent; });
    if (same != m_keptFetches.end())
        *same = KeptFetch { parent, request, whenReady };
    else
        m_keptFetches.push_back(KeptFetch { parent, request, whenReady });
    return fetchIds(request(), std::move(whenReady), {}, std::move(parent));
}

void EntityStore::_ON_SessionResumed()
{
    // A copy: a clear while the answers come forgets the list.
    const std::vector<KeptFetch> kept = m_keptFetches;
    m_resumedRead.reset();
    for (const KeptFetch& fetch : kept) {
        QFuture<void> read = readAgain(fetch.request(), fetch.whenReady, fetch.parent);
        if (!fetch.parent)
            m_resumedRead = read;
    }
}

void EntityStore::doClear()
{
    m_keptFetches.clear();
    m_resumedRead.reset();
    for (const QString& id : m_recordStore->fetchAll(m_klass)) {
        if (const std::optional<DatabaseObject> record = m_recordStore->fetch(id))
            m_recordStore->actions.remove.call(*record);
    }
}
