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
    auto ofClass = [this](void (EntityStore::*handler)(const DatabaseObject&)) {
        return [this, handler](const DatabaseObject& record) {
            if (record.klass() == m_klass)
                (this->*handler)(record);
        };
    };
    m_recordStoreSubscriptions.push_back(actions.storeSilent.listen(ofClass(&EntityStore::_ON_StoreSilent)));
    m_recordStoreSubscriptions.push_back(actions.store.listen(ofClass(&EntityStore::_ON_Store)));
    m_recordStoreSubscriptions.push_back(actions.remove.listen(ofClass(&EntityStore::_ON_Remove)));
    m_recordStoreSubscriptions.push_back(
        actions.lock.listen([this](const EntityLocksEntityLockedMessagePayload& payload) {
            if (const std::optional<DatabaseObject> record = cachedOfClass(payload.id()))
                _ON_Lock(*record);
        }));
    m_recordStoreSubscriptions.push_back(
        actions.unlock.listen([this](const EntityLocksEntityUnlockedMessagePayload& payload) {
            if (const std::optional<DatabaseObject> record = cachedOfClass(payload.id()))
                _ON_UnLock(*record);
        }));
}

void EntityStore::stopFollowingRecordStore()
{
    for (ZVActionSubscription& subscription : m_recordStoreSubscriptions)
        subscription.cancel();
    m_recordStoreSubscriptions.clear();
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
    return m_recordStore->fetchAll(m_klass, ridOf(parent));
}

void EntityStore::sortRecords(QList<DatabaseObject>& records)
{
    // Each record's sort text is made once, not twice per comparison.
    std::vector<std::pair<QString, DatabaseObject>> keyed;
    keyed.reserve(records.size());
    for (const DatabaseObject& record : std::as_const(records))
        keyed.emplace_back(record.sortString(), record);
    std::stable_sort(keyed.begin(), keyed.end(),
        [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    for (qsizetype i = 0; i < records.size(); ++i)
        records[i] = std::move(keyed[size_t(i)].second);
}

QList<DatabaseObject> EntityStore::fetchAll(const std::optional<DatabaseObject>& parent) const
{
    QList<DatabaseObject> records;
    for (const QString& id : fetchAllIds(parent)) {
        if (std::optional<DatabaseObject> record = fetch(id))
            records.append(*record);
    }
    sortRecords(records);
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

QFuture<void> EntityStore::fetchIds(
    QFuture<QStringList> ids, std::function<void()> whenReady, std::function<QFuture<void>(const QString& id)> fetchOne)
{
    Completer done = makeCompleter();
    onSettled(ids, this, [this, done, whenReady, fetchOne](QFuture<QStringList> answer) {
        QStringList list;
        try {
            list = answer.result();
        } catch (...) {
            const std::exception_ptr error = std::current_exception();
            doReportErrorResult(error);
            done->setException(error);
            done->finish();
            return;
        }
        auto remaining = std::make_shared<qsizetype>(list.size() + 1);
        const qsizetype count = list.size();
        auto oneDone = [this, done, whenReady, remaining, count] {
            if (--*remaining > 0)
                return;
            qCInfo(logger()).noquote() << QString::number(count) + QLatin1Char(' ') + m_persisterName
                    + QStringLiteral(" CALLS READY");
            done->finish();
            if (whenReady)
                whenReady();
            else
                trigger();
        };
        for (const QString& id : list) {
            if (fetchOne) {
                onSettled(fetchOne(id), this, [oneDone](QFuture<void>) { oneDone(); });
                continue;
            }
            SilentString request(id);
            if (!m_recordStore->fetch(id))
                m_recordStore->actions.fetchSilent.call(request);
            else
                request.complete();
            onSettled(request.future(), this, [oneDone](QFuture<QString>) { oneDone(); });
        }
        oneDone();
    });
    return done->future();
}

void EntityStore::doClear()
{
    for (const QString& id : m_recordStore->fetchAll(m_klass)) {
        if (const std::optional<DatabaseObject> record = m_recordStore->fetch(id))
            m_recordStore->actions.remove.call(*record);
    }
}
