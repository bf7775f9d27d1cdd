#pragma once

#include "core/flux/record_actions.h"
#include "core/flux/record_id_index.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "core/vo/database_object.h"
#include "pkg_melvane_api/io/local_api_events.h"
#include "pkg_melvane_api/io/vertx_event_bus.h"
#include "pkg_vantle_flux/zv_store.h"

#include <QFuture>
#include <QHash>
#include <QLoggingCategory>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(lcRecordStore)

class EntityLocksLockParameters;
class EntityLocksLockResult;
class FilesStore;
class GenericPersisterGetObjectByIdResult;

// The one cache of server records by "@rid": a class index, the locks the server reports and a count of the
// storage the records take. It changes only through its actions and follows the server's entity and lock pushes
// once doConnect() has run. Watchers hear of changes through a 100 ms throttle.
class RecordStore : public ZVStore, protected ZVErrorHandlingMixin
{
    Q_OBJECT

public:
    explicit RecordStore(QObject* parent = nullptr);
    ~RecordStore() override;

    RecordActions actions;

    // Look-ups; none of them asks the server. The mutable forms hand out the cached object itself with its "locked"
    // key brought up to date; fetchImmutable gives a deep copy.
    [[nodiscard]] std::optional<DatabaseObject> fetch(const QString& id);
    [[nodiscard]] std::optional<DatabaseObject> fetchMutable(const QString& id);
    [[nodiscard]] std::optional<DatabaseObject> fetchImmutable(const QString& id);
    [[nodiscard]] std::optional<QString> fetchKlass(const QString& id) const;
    [[nodiscard]] std::optional<EntityLocksEntityLockedMessagePayload> fetchLockInfo(const QString& id) const;
    // The ids of one class whose parent matches; no order.
    [[nodiscard]] QStringList fetchAll(const QString& klass, const std::optional<QString>& parent = std::nullopt) const;
    // What fetchAll lists: how many, and whether it lists a record; neither makes the list. The count is kept as the
    // actions change the cache, with each record counted by its class and parent as last stored.
    [[nodiscard]] qsizetype countAll(const QString& klass, const std::optional<QString>& parent = std::nullopt) const;
    [[nodiscard]] bool lists(
        const DatabaseObject& record, const QString& klass, const std::optional<QString>& parent) const;
    // The parent a record of a class with a parent link is listed under: its link, or, for a link that holds no
    // text (a number, say), the parent the server listed it under when that is known. "" for a root record.
    [[nodiscard]] QString listedParent(const DatabaseObject& record) const;
    // The same, read in place where the link is a text (key is the class's parent key); valid while the record and
    // scratch are unchanged. Safe during a pass over parts on several threads.
    [[nodiscard]] QStringView parentView(const DatabaseObject& record, const JsonKey& key, QString& scratch) const;
    // How many records of the class the cache holds, under any parent; at least as many as fetchAll lists.
    [[nodiscard]] qsizetype countOfKlass(const QString& klass) const { return m_recordIdsByKlass.value(klass).size(); }
    // Calls visit with each record that fetchAll lists, as fetch hands it out, in no order; no list of ids is made
    // on the way. visit must not change the cache.
    void visitAll(const QString& klass, const std::optional<QString>& parent,
        const std::function<void(const DatabaseObject&)>& visit);
    // One part of a pass over many records: calls visit with each record of the part, in order.
    using Part = std::function<void(const std::function<void(const DatabaseObject&)>& visit)>;
    // What visitAll visits, handed out in parts of nearly equal length (one more may come, of the records whose ids
    // have another form); the parts in order visit what visitAll visits, in its order. While the cache does not change,
    // the parts may run on several threads at once, each on one: a part brings the "locked" key of each of its records
    // up to date before visit sees the record, and visit may read its records but change nothing another part reads.
    [[nodiscard]] std::vector<Part> partsOf(
        const QString& klass, const std::optional<QString>& parent, qsizetype parts);
    [[nodiscard]] QStringList fetchAllNames() const;
    // Every cached id of the class, whatever its parent; no order.
    [[nodiscard]] QStringList fetchAllOfKlass(const QString& klass) const;
    void dumpStatistics() const;

    // Starts following the server: pushes, and the lock poll in REST mode.
    void doConnect();

    // Gives back a lock this session took, and forgets it here at once: the server tells only the other sessions of
    // an unlock. A release that cannot reach the server while the connection is away goes out when it is back; a
    // logout drops what is left, for the server ends the session's locks with it.
    void releaseLock(const QString& klass, const QString& id);
    // Asks the server for a lock. One that is granted is noted with the customer it was asked for: the server keeps
    // locks per customer, and the release must name that one, also when the session has switched to another
    // customer meanwhile.
    [[nodiscard]] static QFuture<EntityLocksLockResult> takeLock(const EntityLocksLockParameters& parameters);

    // The sum of the compact JSON lengths of the cached records, as last counted.
    [[nodiscard]] qint64 storageUsed() const { return m_storageUsed; }
    [[nodiscard]] bool isConnected() const { return m_connected; }
    [[nodiscard]] qsizetype count() const { return m_records.size(); }
    // Goes up with every change of the cached records or locks, so that a view derived from them can tell it is
    // still current.
    [[nodiscard]] quint64 generation() const { return m_generation; }

signals:
    // A new session of the bus follows a lost one, after the pushes are followed again: what the lost session's
    // pushes would have told is missing from the cache.
    void sessionResumed();

private:
    struct Cached
    {
        DatabaseObject record;
        qint64 size = 0; // what storageUsed counts for this record
        bool locked = false; // whether m_locks holds the id, so that a look-up needs no second search
        quint32 klass = 0; // the record's class as stored, its number in m_klassIndexes
        quint32 listedUnder = 0; // the parent it was counted under, its number in m_parentIndexes
    };

    [[nodiscard]] bool contains(const QString& id) const { return m_records.contains(id); }
    static void markLocked(DatabaseObject& record, bool locked);
    [[nodiscard]] bool matchesParent(const DatabaseObject& record, const std::optional<QString>& parent) const;
    // The same for a record of the class given.
    [[nodiscard]] bool matchesParent(
        const DatabaseObject& record, const QString& klass, const std::optional<QString>& parent) const;

    // Calls visit with each cached record of the class under the parent, as fetchAll lists them.
    template <typename Visit>
    void forEachListed(const QString& klass, const std::optional<QString>& parent, Visit visit) const;
    [[nodiscard]] static qint64 compactLength(DatabaseObject record);
    [[nodiscard]] quint32 klassIndex(const QString& klass);
    // The number of the parent the record is listed under by its own class; 0 for a class without a parent link.
    [[nodiscard]] quint32 listedUnderOf(const DatabaseObject& record);
    // Moves the record from the count it was listed in to the one its class and parent now give.
    void recount(Cached& cached);
    void uncount(const Cached& cached);
    [[nodiscard]] static quint64 countKey(quint32 klass, quint32 listedUnder)
    {
        return (quint64(klass) << 32) | listedUnder;
    }
    [[nodiscard]] EntityLocksEntityLockedMessagePayload lockPayload(
        const QString& id, const QString& klass, const QString& user) const;

    QFuture<void> _doFetch(const QString& id);
    QFuture<void> _doFetchSilent(const SilentString& request);
    QFuture<void> _doFetchLockInfo(const DatabaseObject& record);
    QFuture<void> _doUpdate(const QString& id);
    void _doLock(const EntityLocksEntityLockedMessagePayload& payload);
    void _doUnLock(const EntityLocksEntityUnlockedMessagePayload& payload);
    void _doStore(const DatabaseObject& record);
    void _doRemove(const DatabaseObject& record);
    void _doClear();
    void _doUpdateLock(const DatabaseObject& record);
    // Asks the server about the records queued by _doUpdateLock, one request per class.
    void _doCheckQueuedLocks();
    void _doUpdateStorageUsed();
    void _doUpdateResourceLocks();

    // Fetches the record and hands it to storeAction; the future finishes, and ended runs, once that call has
    // completed or the failure was reported. An answer of another id, or of another class than a given one, is
    // refused.
    QFuture<void> fetchInto(const QString& id, const QString& klass, ZVAction<DatabaseObject>& storeAction,
        const std::function<void()>& ended = {}, const std::optional<QString>& parent = std::nullopt);
    // Why a record may not be stored: an "@rid" that is no record id, no "@class", or another class than the record
    // cached under its id; nothing when it may.
    [[nodiscard]] static std::optional<QString> refusal(const DatabaseObject& record, const Cached* cached);
    // The server's answer for the record with the id.
    static QFuture<GenericPersisterGetObjectByIdResult> requestRecord(const QString& id);
    // Keeps where a record whose parent link holds no text was listed by the server.
    void noteListedParent(const DatabaseObject& record, const std::optional<QString>& parent);
    // Asks the server whether the record is locked; lockedBy gets the first holder when it is.
    QFuture<std::optional<QString>> requestLockHolder(const QString& id, const QString& klass);

    void _doConnect();
    void _doDisconnect();
    void _EB_WebSocketConnected(const WebSocketConnectedEvent& event);
    void _EB_WebSocketDisconnected(const WebSocketDisconnectedEvent& event);
    void _EB_UserChange(const UserChangedEvent& event);
    // Whether an entity push may act: it names only records of the session's customer (or, for the maker's users,
    // of any customer), and on a public address only records of no customer.
    [[nodiscard]] bool reaches(const VertxPayload& payload, bool publicPush) const;
    void _KW_EntityCreated(const VertxPayload& payload);
    void _KW_EntityChanged(const VertxPayload& payload);
    void _KW_EntityDeleted(const VertxPayload& payload);
    void _KW_EntityLocked(const VertxPayload& payload);
    void _KW_EntityUnlocked(const VertxPayload& payload);

    struct PendingRelease
    {
        QString klass;
        QString customer;
    };
    void sendRelease(const QString& id, const PendingRelease& release);
    // Whether an answer to a lock check sent at epoch still speaks for the id: not when the id was released after it.
    [[nodiscard]] bool answersFor(const QString& id, quint64 epoch) const { return m_releasedAt.value(id) <= epoch; }

    QHash<QString, EntityLocksEntityLockedMessagePayload> m_locks;
    // Releases counted, and the count at each id's latest release.
    quint64 m_lockEpoch = 0;
    QHash<QString, quint64> m_releasedAt;
    // Id -> the releases that wait for the connection.
    QHash<QString, PendingRelease> m_pendingReleases;
    // Id -> customer of the locks granted to this session and not released yet. Kept through a clear: a customer
    // switch empties the stores before the old desktop's editors give their locks back.
    QHash<QString, QString> m_lockCustomers;
    // Class -> ids stored since the last lock check went out; a folder's records arrive by the hundred a turn.
    QHash<QString, QStringList> m_queuedLockChecks;
    bool m_lockCheckScheduled = false;
    quint64 m_generation = 0;
    RecordIdIndex<Cached> m_records;
    QHash<QString, QSet<QString>> m_recordIdsByKlass;
    // A number for each class name seen, so that a walk of the whole cache compares a number per record instead of
    // a text.
    QHash<QString, quint32> m_klassIndexes;
    // A number for each parent id a record was listed under, from 1, and how many records each class has under each:
    // a list that follows the cache asks after every change whether its count still matches.
    QHash<QString, quint32> m_parentIndexes;
    QHash<quint64, qsizetype> m_listedCounts;
    // The parent the server listed a record under, for the records whose parent link holds no text.
    QHash<QString, QString> m_listedUnder;
    QPointer<QTimer> m_lockPollTimer;
    qint64 m_storageUsed = 0;
    bool m_connected = false;
    bool m_followsConnection = false;
    // The push handlers: public created/changed/deleted, per-customer created/changed/deleted, locked, unlocked.
    std::vector<VertxHandler> m_pushHandlers;
};
