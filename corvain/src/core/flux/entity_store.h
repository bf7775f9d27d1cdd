#pragma once

#include "core/flux/record_store.h"
#include "core/flux/silent_request.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "core/vo/database_object.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_vantle_flux/zv_action.h"
#include "pkg_vantle_flux/zv_store.h"

#include <QFuture>
#include <QList>
#include <QLoggingCategory>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The two actions of an entity store: load the records under a parent (none: the whole class), and clear.
struct EntityActions
{
    ZVAction<std::optional<DatabaseObject>> fetch;
    ZVAction<> clear;
};

// The typed view of one record class on a RecordStore. It holds no records: the look-ups read the cache, a fetch
// loads ids and then every uncached record silently and triggers once for the batch, and the store triggers when a
// record of its class changes in the cache. Subclasses bind their own actions, then call followRecordStore().
class EntityStore : public ZVStore, protected ZVErrorHandlingMixin
{
    Q_OBJECT

public:
    using LoggerFunction = const QLoggingCategory& (*)();

    [[nodiscard]] RecordStore* recordStore() const { return m_recordStore; }
    [[nodiscard]] const QString& klass() const { return m_klass; }

    // Look-ups; none of them asks the server. Lists are sorted by the record sort string.
    [[nodiscard]] std::optional<DatabaseObject> fetch(const QString& id) const;
    [[nodiscard]] QStringList fetchAllIds(const std::optional<DatabaseObject>& parent = std::nullopt) const;
    [[nodiscard]] QList<DatabaseObject> fetchAll(const std::optional<DatabaseObject>& parent = std::nullopt) const;
    // How many ids fetchAllIds lists, and whether it lists a cached record, without making the list.
    [[nodiscard]] qsizetype countAll(const std::optional<DatabaseObject>& parent = std::nullopt) const;
    [[nodiscard]] bool lists(const DatabaseObject& record, const std::optional<DatabaseObject>& parent) const;
    // How many records of the class the cache holds, under any parent.
    [[nodiscard]] qsizetype cachedCount() const { return m_recordStore->countOfKlass(m_klass); }
    // Calls visit with each record that fetchAll lists, unsorted, without making a list; visit must not change the
    // cache.
    void forEachListed(
        const std::optional<DatabaseObject>& parent, const std::function<void(const DatabaseObject&)>& visit) const;
    // What forEachListed visits, in parts for several threads; see RecordStore::partsOf.
    [[nodiscard]] std::vector<RecordStore::Part> listedParts(
        const std::optional<DatabaseObject>& parent, qsizetype parts) const;
    [[nodiscard]] std::optional<DatabaseObject> fetchImmutable(const QString& id) const;
    [[nodiscard]] QList<DatabaseObject> fetchAllImmutable(
        const std::optional<DatabaseObject>& parent = std::nullopt) const;

    // Ascending by DatabaseObject::compareTo.
    static void sortRecords(QList<DatabaseObject>& records);

    // The read again of the list without parent that the last new session after a lost one started; none when the
    // store read no such list then. The user's basic data, loaded again in that session, waits for it instead of
    // asking the same once more.
    [[nodiscard]] std::optional<QFuture<void>> resumedRead() const { return m_resumedRead; }

protected:
    EntityStore(RecordStore* recordStore, QString klass, QString persisterName, LoggerFunction logger,
        QObject* parent = nullptr);

    // Subscribes to the record store's storeSilent (for a store that hears silent stores), store, remove, lock and
    // unlock, in this order.
    void followRecordStore();
    // Cancels those subscriptions (for stores that can be disposed).
    void stopFollowingRecordStore();

    // One fetch: waits for the ids answer, hands every uncached id to fetchOne (the record store's silent fetch
    // unless given, telling it the parent the ids are listed under), then logs the count and finishes; whenReady
    // runs after that (the default triggers). A failed ids request is reported and fails the returned future; nothing
    // triggers then.
    QFuture<void> fetchIds(QFuture<QStringList> ids, std::function<void()> whenReady = {},
        std::function<QFuture<void>(const QString& id)> fetchOne = {}, std::optional<QString> parent = std::nullopt);
    // The same for a parent read again: every id listed is fetched anew (through fetchOne when given, else
    // silently), and the cached records of the class under the parent that the answer no longer lists are removed
    // first.
    QFuture<void> refetchIds(QFuture<QStringList> ids, std::function<void()> whenReady,
        std::function<QFuture<void>(const QString& id)> fetchOne, std::optional<QString> parent);
    // refetchIds with every listed record fetched silently, for a read nobody needs to wait for: a failure is
    // reported by the fetch, and the cache keeps what it had.
    QFuture<void> readAgain(QFuture<QStringList> ids, std::function<void()> whenReady, std::optional<QString> parent);
    // The ids request of a fetch, made anew at each call.
    using IdsRequest = std::function<QFuture<QStringList>()>;
    // fetchIds of what the request lists under the parent, kept: the server tells no session what changed while its
    // connection was away, so when a new session follows a lost one every parent fetched so is read again with its
    // request. Clearing the store forgets them.
    QFuture<void> fetchKept(
        IdsRequest request, std::function<void()> whenReady = {}, std::optional<QString> parent = std::nullopt);
    // Removes the cached records of the class that have no parent (for classes with one, none).
    void doClear();
    // What resumedRead() gives until the next new session or clear.
    void keepResumedRead(std::optional<QFuture<void>> read) { m_resumedRead = std::move(read); }
    // A new session follows a lost one (RecordStore::sessionResumed); a store whose screens show records reads them
    // again here. By default, what fetchKept loaded.
    virtual void _ON_SessionResumed();

    // The record-store handlers, called only for records of the store's class. _ON_StoreSilent is called only when
    // hearsSilentStores() says so: a folder's load stores its records silently, thousands at a time, and every
    // listener of the action runs for each of them.
    virtual void _ON_Store(const DatabaseObject& record);
    [[nodiscard]] virtual bool hearsSilentStores() const { return false; }
    virtual void _ON_StoreSilent(const DatabaseObject& record);
    virtual void _ON_Remove(const DatabaseObject& record);
    // The locked or unlocked record, looked up in the cache (its "locked" key is current).
    virtual void _ON_Lock(const DatabaseObject& record);
    virtual void _ON_UnLock(const DatabaseObject& record);

    [[nodiscard]] const QLoggingCategory& logger() const { return m_logger(); }
    [[nodiscard]] static QString sessionCustomerId();
    [[nodiscard]] static std::optional<QString> ridOf(const std::optional<DatabaseObject>& record);
    // The parent id the record cache lists the children of.
    [[nodiscard]] virtual std::optional<QString> listedParentId(const std::optional<DatabaseObject>& parent) const
    {
        return ridOf(parent);
    }

private:
    struct IdBatch;
    struct KeptFetch
    {
        std::optional<QString> parent;
        IdsRequest request;
        std::function<void()> whenReady;
    };
    // The last sorted list handed out, for the parent it was made for, while the cache has not changed since.
    struct SortedList
    {
        std::optional<QString> parentId;
        quint64 generation = 0;
        QList<DatabaseObject> records;
    };

    [[nodiscard]] std::optional<DatabaseObject> cachedOfClass(const QString& id) const;
    // Starts the batch's next fetches while fewer than its window are pending.
    void pumpBatch(const std::shared_ptr<IdBatch>& batch);
    // One id of the batch is done; the last one finishes the fetch.
    void finishBatchItem(const std::shared_ptr<IdBatch>& batch);

    QPointer<RecordStore> m_recordStore;
    QString m_klass;
    QString m_persisterName;
    LoggerFunction m_logger;
    std::vector<ZVActionSubscription> m_recordStoreSubscriptions;
    QMetaObject::Connection m_resumedConnection;
    std::vector<KeptFetch> m_keptFetches;
    std::optional<QFuture<void>> m_resumedRead;
    mutable std::optional<SortedList> m_sorted;
};

// The registered store of that class, looked up on each call; null while none is registered.
template <typename Store> std::function<EntityStore*()> storeOf()
{
    return [] { return static_cast<EntityStore*>(ServiceRegistry::find<Store>()); };
}

// A step that loads the records of the registered store of that class; done at once while none is registered.
template <typename Store> std::function<QFuture<void>()> fetchOf()
{
    return [] {
        if (Store* store = ServiceRegistry::find<Store>())
            return store->actions.fetch.call();
        return QtFuture::makeReadyFuture();
    };
}
