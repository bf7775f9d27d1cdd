/*
 * Caches the server's records by id, beside a table of ids per class and counts per class and
 * parent that must change together with it. A fetch asks the server, and its answer goes through a
 * store action to _doStore, which merges or inserts the record, counts it and queues a question
 * about its lock. Server pushes are followed while connected and are turned into the same actions.
 * Locks have a table of their own, so one can be known before its record; Cached::locked mirrors
 * it. Storing, removing, clearing and lock changes raise m_generation.
 */
#include "core/flux/record_store.h"

#include "core/flux/files_store.h"
#include "core/flux/future_helpers.h"
#include "core/io/local_event_bus.h"
#include "core/util/parallel_parts.h"
#include "pkg_core/mixins/zv_tracer_mixin.h"
#include "pkg_core_vantle/flux/zv_flux_store_trigger_extension.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/entity.h"
#include "pkg_melvane_api/api/entity_locks.h"
#include "pkg_melvane_api/api/generic_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/io/local_api_event_bus.h"
#include "pkg_melvane_api/io/vertx_event_bus_stomp.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"
#include "pkg_melvane_api/stubs/i_configuration.h"
#include "pkg_rate_limit/zv_throttler.h"

#include <QCoreApplication>
#include <QDebug>

#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

Q_LOGGING_CATEGORY(lcRecordStore, "RecordStore")

namespace {

const QString ridField = QStringLiteral("@rid");
const QString classField = QStringLiteral("@class");
const QString versionField = QStringLiteral("@version");
const QString kLocked = QStringLiteral("locked");

ZVApiUserModel* session()
{
    return ServiceRegistry::find<ZVApiUserModel>();
}

// Reads one text of the session through a member pointer. Without a registered user model the
// answer is an empty string, so the request builders need no null test; sendRelease takes an empty
// session id as "no session".
QString sessionValue(QString (ZVApiUserModel::*getter)() const)
{
    const ZVApiUserModel* user = session();
    return user ? (user->*getter)() : QString();
}

// A version that cannot be read as an integer counts as none.
qint64 versionOf(const DatabaseObject& record)
{
    // The 0 for an unreadable version matters in _doStore: such a record is refused over a cached
    // version 3, but merged over another unreadable one, because 0 < 0 is false.
    try {
        return record.getInteger(versionField);
    } catch (const std::exception&) {
        return 0;
    }
}

// One question about many records of a class; the answer maps each id to its flag and, when locked, its holder.
QFuture<EntityLocksAreLockedResult> requestLocks(const QString& klass, const QStringList& ids, bool withName)
{
    EntityLocksAreLockedParameters parameters;
    parameters.user(sessionValue(&ZVApiUserModel::userId));
    parameters.customer(sessionValue(&ZVApiUserModel::customerId));
    parameters.sessionId(sessionValue(&ZVApiUserModel::sessionId));
    parameters.klass(klass);
    parameters.ids(ids);
    parameters.withName(withName);
    return Melvane::_singleton().EntityLocks().AreLocked(parameters);
}

// Calls less than 10 ms apart give one event, 10 ms after the last call, with the last value. One schedule serves
// every record store, so the last reporting instance wins.
void fireUsedStorageDebounced(qint64 value)
{
    // The value is read when the timer fires, not when it is started: calls at 0, 4 and 9 ms give
    // one event at about 19 ms, with the third value.
    static qint64 s_value = 0;
    // The timer is a child of the application object and dies with it; the QPointer then turns
    // null instead of dangling.
    static QPointer<QTimer> s_timer;
    s_value = value;
    if (!s_timer) {
        s_timer = new QTimer(QCoreApplication::instance());
        s_timer->setSingleShot(true);
        s_timer->setInterval(10);
        QObject::connect(s_timer, &QTimer::timeout, [] {
            if (auto* bus = ServiceRegistry::find<LocalEventBus>())
                bus->UsedStorageEventHandling.FireUsedStorageUpdate(s_value);
        });
    }
    // Starting a timer that already runs sets it back to its full interval, which is what holds
    // the event off during a burst of calls.
    s_timer->start();
}

// Registers one push handler at its address, or unregisters it; a call's further arguments are their defaults.
template <typename Api, typename... Extra>
void followPush(bool follow, Api& api, VertxHandler (Api::*on)(VertxHandler, Extra...),
    void (Api::*off)(const VertxHandler&, Extra...), const VertxHandler& handler)
{
    // Extra is deduced from both member pointers, so on and off must take the same further
    // parameters. remove_cvref_t is needed because a parameter such as const QString& cannot be
    // value-initialised as a reference.
    if (follow)
        static_cast<void>((api.*on)(handler, std::remove_cvref_t<Extra>()...));
    else
        (api.*off)(handler, std::remove_cvref_t<Extra>()...);
}

// The handlers in their order: public created/changed/deleted, per-customer created/changed/deleted, locked,
// unlocked.
void followPushes(const std::vector<VertxHandler>& handlers, bool follow)
{
    // The handlers are taken by position, so the vector must hold eight entries in the order in
    // which the constructor fills m_pushHandlers.
    _Entity& entity = Melvane::_singleton().Entity();
    _EntityLocks& locks = Melvane::_singleton().EntityLocks();
    followPush(follow, entity, &_Entity::OnPublicCreated, &_Entity::UnregisterOnPublicCreated, handlers[0]);
    followPush(follow, entity, &_Entity::OnPublicChanged, &_Entity::UnregisterOnPublicChanged, handlers[1]);
    followPush(follow, entity, &_Entity::OnPublicDeleted, &_Entity::UnregisterOnPublicDeleted, handlers[2]);
    followPush(follow, entity, &_Entity::OnCreated, &_Entity::UnregisterOnCreated, handlers[3]);
    followPush(follow, entity, &_Entity::OnChanged, &_Entity::UnregisterOnChanged, handlers[4]);
    followPush(follow, entity, &_Entity::OnDeleted, &_Entity::UnregisterOnDeleted, handlers[5]);
    followPush(follow, locks, &_EntityLocks::OnEntityLocked, &_EntityLocks::UnregisterOnEntityLocked, handlers[6]);
    followPush(follow, locks, &_EntityLocks::OnEntityUnlocked, &_EntityLocks::UnregisterOnEntityUnlocked, handlers[7]);
}

// One id of a lock answer. Whether holder is a user's id or name depends on the withName given to
// requestLocks.
struct LockFlag
{
    QString id;
    bool locked = false;
    QString holder;
};

// The answer flags each id asked for and names the holders of the locked ones.
QList<LockFlag> lockFlags(const EntityLocksAreLockedResult& result)
{
    const JsonObjectV2 flags = result.object();
    const JsonObjectV2 users = result.users();
    QList<LockFlag> found;
    for (const QString& id : flags.keys()) {
        // A flag that is not a boolean counts as unlocked.
        const JsonValue flag = flags[id];
        found.append({ id, flag.isBool() && flag.toBool(), users.getString(id) });
    }
    return found;
}

} // namespace

RecordStore::RecordStore(QObject* parent)
    : ZVStore(std::make_unique<ZVThrottler<ZVStore*>>(), parent)
{
    using ZVFluxStoreTriggerExtension::triggerOnActionV2;
    // The handlers of the fetching actions return futures, and callers build on that:
    // _KW_EntityChanged goes on to a folder's files once the update of the folder has settled.
    actions.fetch.listenAsync([this](const QString& id) { return _doFetch(id); });
    actions.fetchSilent.listenAsync([this](const SilentString& request) { return _doFetchSilent(request); });
    actions.fetchLockInfo.listenAsync([this](const DatabaseObject& record) { return _doFetchLockInfo(record); });
    actions.update.listenAsync([this](const QString& id) { return _doUpdate(id); });
    actions.lock.listen(this, &RecordStore::_doLock);
    actions.unlock.listen(this, &RecordStore::_doUnLock);
    // store and storeSilent share _doStore; the difference is that a silent store does not tell
    // the watchers. lock and unlock are listened to plainly as well, because _doLock and _doUnLock
    // call trigger themselves, and just when the lock table changed.
    triggerOnActionV2(this, actions.store, [this](const DatabaseObject& record) { _doStore(record); });
    actions.storeSilent.listen(this, &RecordStore::_doStore);
    triggerOnActionV2(this, actions.remove, [this](const DatabaseObject& record) { _doRemove(record); });
    triggerOnActionV2(this, actions.clear, [this] { _doClear(); });

    // Entity pushes name the scope of their address: public or the session's customer.
    auto on = [this](void (RecordStore::*handler)(const VertxPayload&), std::optional<bool> publicPush = {}) {
        // The handler holds the store by a QPointer, so a push that comes after the store's end
        // does nothing. Lock pushes leave publicPush empty and skip the test in reaches; entity
        // pushes must pass it.
        return makeVertxHandler(
            [self = QPointer<RecordStore>(this), handler, publicPush](const VertxPayload& payload, const VertxReply&) {
                if (self && (!publicPush || self->reaches(payload, *publicPush)))
                    (self->*handler)(payload);
            });
    };
    // The order must match the indexes used in followPushes. The vector is filled once, so that
    // registering and unregistering work with the same handler objects.
    m_pushHandlers = { on(&RecordStore::_KW_EntityCreated, true), on(&RecordStore::_KW_EntityChanged, true),
        on(&RecordStore::_KW_EntityDeleted, true), on(&RecordStore::_KW_EntityCreated, false),
        on(&RecordStore::_KW_EntityChanged, false), on(&RecordStore::_KW_EntityDeleted, false),
        on(&RecordStore::_KW_EntityLocked), on(&RecordStore::_KW_EntityUnlocked) };
}

RecordStore::~RecordStore()
{
    // Unregisters the push handlers and stops the poll timer; without a connection it does
    // nothing.
    _doDisconnect();
}

// ---- look-ups

void RecordStore::markLocked(DatabaseObject& record, bool locked)
{
    // The first look-up appends the key, so it is mostly the last one: found there without a search.
    const JsonMapPtr map = record.toMap();
    // toMap gives the record's own map, so what is written here lands in the record. Just the last
    // position is tested: a map without the key, or with other keys after it, goes on to the
    // insert below.
    if (!map->isEmpty() && map->keyAt(map->size() - 1) == kLocked) {
        // Written only when it changes: most look-ups then leave the record's memory untouched.
        JsonValue& value = map->valueAt(map->size() - 1);
        if (!value.isBool() || value.toBool() != locked)
            value = locked;
        return;
    }
    // The key as a key, not as a text: a text is looked up in the process's one table of keys, under its lock, which
    // passes over parts of the cache on several threads would queue for.
    static const JsonKey lockedKey(kLocked);
    map->insert(lockedKey, locked);
}

// Hands out the cached record itself, not a private copy: copies of a DatabaseObject share one
// map. A caller that puts a key into it changes the cache, without a new count and without raising
// m_generation; fetchImmutable is there for a copy of one's own.
std::optional<DatabaseObject> RecordStore::fetch(const QString& id)
{
    return fetchMutable(id);
}

std::optional<DatabaseObject> RecordStore::fetchMutable(const QString& id)
{
    Cached* const found = m_records.find(id);
    if (!found)
        return std::nullopt;
    // Lock changes set just Cached::locked; the "locked" key of the record is brought up to date
    // here, when somebody looks.
    markLocked(found->record, found->locked);
    return found->record;
}

std::optional<DatabaseObject> RecordStore::fetchImmutable(const QString& id)
{
    Cached* const found = m_records.find(id);
    if (!found)
        return std::nullopt;
    // Cloned before it is marked, so that neither the flag nor the caller's later changes reach
    // the cached map.
    DatabaseObject copy = found->record.clone();
    markLocked(copy, found->locked);
    return copy;
}

std::optional<QString> RecordStore::fetchKlass(const QString& id) const
{
    // Leaves the "locked" key as it is, which is why this look-up can be const while fetch cannot.
    const Cached* const found = m_records.find(id);
    if (!found)
        return std::nullopt;
    return found->record.klass();
}

std::optional<EntityLocksEntityLockedMessagePayload> RecordStore::fetchLockInfo(const QString& id) const
{
    // Asks the lock table and not the cache, so it also answers for a locked record that is not
    // cached.
    const auto found = m_locks.constFind(id);
    if (found == m_locks.constEnd())
        return std::nullopt;
    return *found;
}

bool RecordStore::matchesParent(const DatabaseObject& record, const std::optional<QString>& parent) const
{
    return matchesParent(record, record.klass(), parent);
}

bool RecordStore::matchesParent(
    const DatabaseObject& record, const QString& klass, const std::optional<QString>& parent) const
{
    // A class without a parent link is listed under any parent; one with it only under its own.
    const JsonKey* key = DatabaseObject::parentLinkKey(klass);
    if (!key)
        return true;
    QString scratch;
    // No parent and the parent "" differ: without a parent nothing matches here, while "" stands
    // for the top level and matches a record whose link is missing or null, since a null and an
    // empty QString compare equal.
    return parent && parentView(record, *key, scratch) == *parent;
}

QStringView RecordStore::parentView(const DatabaseObject& record, const JsonKey& key, QString& scratch) const
{
    // The view returned points into the record's text or into scratch, so both must outlive it.
    // The caller supplies scratch so that the usual case, a link that is a text, copies nothing.
    const JsonValue* link = record.map().find(key);
    if (link && link->isString())
        return link->textView();
    if (!link || link->isNull()) {
        scratch = QString();
        return scratch;
    }
    // A link of another kind lists the record only where the server listed it; as its text it matches no parent.
    const auto listed = m_listedUnder.constFind(record.recordId());
    scratch = listed != m_listedUnder.constEnd() ? *listed : link->textForm();
    return scratch;
}

QString RecordStore::listedParent(const DatabaseObject& record) const
{
    // An empty answer has two meanings: the class has no parent link, or the record lies at the
    // top level.
    const JsonKey* key = DatabaseObject::parentLinkKey(record.klass());
    if (!key)
        return QString();
    QString scratch;
    // Copied to a QString because the view may point into scratch, which ends with this method.
    return parentView(record, *key, scratch).toString();
}

template <typename Visit>
void RecordStore::forEachListed(const QString& klass, const std::optional<QString>& parent, Visit visit) const
{
    // Goes through the ids of the class and passes on the records that are cached and match the
    // parent. The "locked" key is not refreshed on the way; visitAll does that.
    const auto index = m_recordIdsByKlass.constFind(klass);
    if (index == m_recordIdsByKlass.constEnd())
        return;
    for (const QString& id : *index) {
        const Cached* const found = m_records.find(id);
        if (found && matchesParent(found->record, parent))
            visit(found->record);
    }
}

QStringList RecordStore::fetchAll(const QString& klass, const std::optional<QString>& parent) const
{
    QStringList ids;
    forEachListed(klass, parent, [&ids](const DatabaseObject& record) { ids.append(record.recordId()); });
    return ids;
}

qsizetype RecordStore::countAll(const QString& klass, const std::optional<QString>& parent) const
{
    // Answers from the kept counts without reading a record. A class without a parent link is
    // counted under 0, a number that listedUnderOf gives to no parent, as it numbers them from 1.
    const auto k = m_klassIndexes.constFind(klass);
    if (k == m_klassIndexes.constEnd())
        return 0;
    quint32 under = 0;
    if (DatabaseObject::parentKey(klass)) {
        // A class with a parent link counts 0 when no parent is given or the parent is unknown, in
        // step with fetchAll, which then lists nothing.
        const auto p = parent ? m_parentIndexes.constFind(*parent) : m_parentIndexes.constEnd();
        if (p == m_parentIndexes.constEnd())
            return 0;
        under = *p;
    }
    return m_listedCounts.value(countKey(*k, under));
}

bool RecordStore::lists(const DatabaseObject& record, const QString& klass, const std::optional<QString>& parent) const
{
    // Class and parent are read from the given record, not from the one cached under its id; the
    // cache is asked just whether it holds that id.
    return record.klass() == klass && m_records.contains(record.recordId()) && matchesParent(record, parent);
}

void RecordStore::visitAll(
    const QString& klass, const std::optional<QString>& parent, const std::function<void(const DatabaseObject&)>& visit)
{
    // Even one part can come back as several: ids of the usual form and other ids lie in two
    // tables, each with a range of its own. The visit must not store or remove records, because
    // the parts hold iterators into the tables.
    for (const Part& part : partsOf(klass, parent, 1))
        part(visit);
}

std::vector<RecordStore::Part> RecordStore::partsOf(
    const QString& klass, const std::optional<QString>& parent, qsizetype parts)
{
    std::vector<Part> found;
    const auto index = m_recordIdsByKlass.constFind(klass);
    if (index == m_recordIdsByKlass.constEnd())
        return found;
    // A class that fills most of the cache is read from it in storage order, not id by id: each look-up of an id
    // would fetch its text and its slot from far apart in memory. Record ids do not change their class.
    if (index->size() * 2 >= m_records.size()) {
        // With 1000 records cached, a class of 500 ids is read this way and one of 499 by the
        // look-ups further down. The class has a number already, since _doStore gives it one
        // before it enters an id under the class.
        const quint32 wanted = m_klassIndexes.value(klass);
        m_records.forEachRange(parts, [&](auto first, auto last) {
            found.push_back(
                [this, first, last, wanted, klass, parent](const std::function<void(const DatabaseObject&)>& visit) {
                    const auto recordOf = [](const Cached& cached) -> const DatabaseObject& { return cached.record; };
                    forEachPrefetched(first, last, recordOf, [&](Cached& cached) {
                        // Comparing the class by its number and handing klass on to matchesParent
                        // spares reading the class from each record.
                        if (cached.klass != wanted || !matchesParent(cached.record, klass, parent))
                            return;
                        markLocked(cached.record, cached.locked);
                        visit(cached.record);
                    });
                });
        });
        return found;
    }
    // The way for a smaller class: its ids are split into parts, and each part looks its own ids
    // up when it is run. The iterators point into the class's id set, so the parts must be run
    // before the cache changes.
    splitRange(index->cbegin(), index->cend(), index->size(), parts, [&](auto first, auto last) {
        found.push_back([this, first, last, parent](const std::function<void(const DatabaseObject&)>& visit) {
            for (auto id = first; id != last; ++id) {
                Cached* const cached = m_records.find(*id);
                if (!cached || !matchesParent(cached->record, parent))
                    continue;
                markLocked(cached->record, cached->locked);
                visit(cached->record);
            }
        });
    });
    return found;
}

// Gives the names of the cached MetadataDefinition records, not those of other classes.
QStringList RecordStore::fetchAllNames() const
{
    QStringList names;
    const auto index = m_recordIdsByKlass.constFind(QStringLiteral("MetadataDefinition"));
    if (index == m_recordIdsByKlass.constEnd())
        return names;
    for (const QString& id : *index) {
        const Cached* const found = m_records.find(id);
        if (found)
            names.append(found->record.name());
    }
    return names;
}

void RecordStore::dumpStatistics() const
{
    qDebug().noquote() << ". record_store";
    // A class whose records have all been removed still shows up, with 0: _doRemove empties its id
    // set but leaves the entry.
    for (auto it = m_recordIdsByKlass.constBegin(); it != m_recordIdsByKlass.constEnd(); ++it)
        qDebug().noquote() << it.key() + QStringLiteral(": ") + QString::number(it->size());
}

// ---- storing and removing

qint64 RecordStore::compactLength(DatabaseObject record)
{
    // The result counts characters of the text form, not bytes. Cached::size keeps it, so that an
    // update or a removal can later take off just what was added.
    try {
        // A definition's text form writes some of its object fields back as text; every other record is written
        // as it is held, and its length is counted without the text.
        if (record.klass() == QLatin1String("MetadataDefinition"))
            return record.toString().size();
        return JsonObjectV2(JsonValue(record.toMap())).textLength();
    } catch (const std::exception&) {
        // A value without a JSON form (a callback) is not counted.
        return 0;
    }
}

quint32 RecordStore::klassIndex(const QString& klass)
{
    const auto found = m_klassIndexes.constFind(klass);
    if (found != m_klassIndexes.constEnd())
        return *found;
    // The size is read before the insertion, so the first class gets 0 and the second 1. _doClear
    // keeps this table, and a class thus keeps its number.
    return m_klassIndexes.insert(klass, quint32(m_klassIndexes.size())).value();
}

quint32 RecordStore::listedUnderOf(const DatabaseObject& record)
{
    const JsonKey* key = DatabaseObject::parentLinkKey(record.klass());
    if (!key)
        return 0;
    QString scratch;
    const QString parent = parentView(record, *key, scratch).toString();
    const auto found = m_parentIndexes.constFind(parent);
    if (found != m_parentIndexes.constEnd())
        return *found;
    // One is added because 0 is taken by the classes without a parent link. The top level is an
    // ordinary parent here: its empty text gets a number like the others.
    return m_parentIndexes.insert(parent, quint32(m_parentIndexes.size() + 1)).value();
}

void RecordStore::uncount(const Cached& cached)
{
    // Works with the numbers kept in the entry, not with what the record says now, since those are
    // the ones it was counted under. A count that falls to 0 is erased, and countAll reads a
    // missing one as 0.
    const auto counted = m_listedCounts.find(countKey(cached.klass, cached.listedUnder));
    if (counted != m_listedCounts.end() && --*counted == 0)
        m_listedCounts.erase(counted);
}

void RecordStore::recount(Cached& cached)
{
    const quint32 klass = klassIndex(cached.record.klass());
    const quint32 under = listedUnderOf(cached.record);
    if (klass == cached.klass && under == cached.listedUnder)
        return;
    // A file moved from the parent numbered 4 to the one numbered 7 lowers the count of its class
    // under 4 and raises the one under 7. The old count must go down before the entry's numbers
    // are overwritten.
    uncount(cached);
    ++m_listedCounts[countKey(klass, under)];
    cached.klass = klass;
    cached.listedUnder = under;
}

std::optional<QString> RecordStore::refusal(const DatabaseObject& record, const Cached* cached)
{
    // No value returned means that the record may be stored; otherwise the text is the reason that
    // _doStore logs. Values from the record are cut to 40 characters to keep the log lines short.
    const JsonValue rid = record[ridField];
    if (!rid.isString() || !DatabaseObject::isRecordId(rid.toText()))
        return QStringLiteral("its \"@rid\" is no record id: ") + rid.textForm().left(40);
    const JsonValue klass = record[classField];
    if (!klass.isString() || klass.toText().isEmpty())
        return QStringLiteral("%1 has no \"@class\"").arg(rid.toText());
    // An id keeps its class for as long as it is cached. partsOf relies on this when it filters by
    // the class number kept in the entry.
    if (cached && cached->record.klass() != klass.toText()) {
        return QStringLiteral("%1 is a %2, not the %3 that is stored under its id")
            .arg(rid.toText(), klass.toText().left(40), cached->record.klass());
    }
    return std::nullopt;
}

void RecordStore::_doStore(const DatabaseObject& record)
{
    const QString id = record.recordId();
    // Looked up before the refusal, which compares the classes. The pointer stays valid through
    // the merge because m_records gets no insertion until the other branch, where nothing was
    // found.
    Cached* const found = m_records.find(id);
    // A record that cannot be told apart by its id and class is not stored, least of all over another one.
    if (const std::optional<QString> reason = refusal(record, found)) {
        qCWarning(lcRecordStore).noquote() << QStringLiteral("A record is refused: ") + *reason;
        return;
    }
    const QString recordKlass = record.klass();
    if (found) {
        // This copy shares its map with the cached record, so the puts below change the cache in
        // place, and records handed out earlier by fetch show the new values too.
        DatabaseObject cached = found->record;
        const qint64 cachedVersion = versionOf(cached);
        const qint64 incomingVersion = versionOf(record);
        // An equal version is merged: 5 over 5 goes on, 4 over 5 is reported and its contents are
        // left out. The steps after this branch run in both cases.
        if (incomingVersion < cachedVersion) {
            // Id and versions are enough to find the record; its contents stay out of the message.
            if (auto* bus = ServiceRegistry::find<LocalApiEventBus>()) {
                bus->ErrorEventHandling.FireError(
                    QStringLiteral("RecordStore :: cannot store older record over newer. ") + id
                    + QStringLiteral(" \"@version\" ") + QString::number(incomingVersion) + QStringLiteral(" < ")
                    + QString::number(cachedVersion));
            }
        } else {
            // Keys that only the cached object has stay: list answers carry partial records.
            if (cached.toMap() != record.toMap()) {
                // A caller may store the very record it got from fetch. Both then share one map,
                // and the loop would put into the map it is walking.
                for (const auto& [key, value] : *record.toMap())
                    cached.put(key, value);
            }
            const qint64 size = compactLength(cached);
            // Just the difference is added: a record that grows from 200 to 230 characters raises
            // the total by 30.
            m_storageUsed += size - found->size;
            found->size = size;
        }
        // The cached object may have been changed in place since it was counted, so it is counted again either way.
        recount(*found);
    } else {
        // Room for the "locked" key that the first look-up adds, so that it does not double the entries.
        const JsonMapPtr map = record.toMap();
        if (!map->contains(kLocked))
            map->reserve(map->size() + 1);
        const qint64 size = compactLength(record);
        m_storageUsed += size;
        const quint32 klass = klassIndex(recordKlass);
        const quint32 under = listedUnderOf(record);
        // The lock flag comes from m_locks because the lock may have been announced before the
        // record arrived. The entry shares its map with the given record; it is not a clone.
        m_records.insert(id, Cached { record, size, m_locks.contains(id), klass, under });
        ++m_listedCounts[countKey(klass, under)];
    }
    // Runs after an update as well, where the id is already in the set and the insertion changes
    // nothing.
    m_recordIdsByKlass[recordKlass].insert(id);
    ++m_generation;
    // Must come after the insertion: _doUpdateLock passes over an id that the cache does not hold.
    _doUpdateLock(record);
    _doUpdateStorageUsed();
}

void RecordStore::_doRemove(const DatabaseObject& record)
{
    const QString id = record.recordId();
    // A record that is not cached changes nothing here. The lock table is left alone as well, so a
    // record stored again under this id starts out locked if its lock is still known.
    Cached* const found = m_records.find(id);
    if (!found)
        return;
    // Lowered by what was counted for the cached record, whatever the given copy holds by now.
    m_storageUsed -= found->size;
    // The class is copied and the count lowered before the removal, because found points into the
    // entry that is about to go.
    const QString cachedKlass = found->record.klass();
    uncount(*found);
    m_records.remove(id);
    m_listedUnder.remove(id);
    // The given record may name another class than the cached one; taking the id out of both sets
    // leaves no stale id behind. When the two are the same, the second round finds nothing.
    for (const QString& klass : { record.klass(), cachedKlass }) {
        const auto index = m_recordIdsByKlass.find(klass);
        if (index != m_recordIdsByKlass.end())
            index->remove(id);
    }
    ++m_generation;
    _doUpdateStorageUsed();
}

void RecordStore::_doClear()
{
    // Locks and releases still waiting to be sent are dropped together with the records.
    m_locks.clear();
    m_pendingReleases.clear();
    m_releasedAt.clear();
    m_records.clear();
    m_listedUnder.clear();
    m_recordIdsByKlass.clear();
    // Parent numbers and counts go together with the entries that refer to them, and the numbering
    // starts again from 1.
    m_parentIndexes.clear();
    m_listedCounts.clear();
    // A lock check that is already scheduled still runs, finds the queue empty and asks nothing.
    m_queuedLockChecks.clear();
    m_storageUsed = 0;
    ++m_generation;
}

void RecordStore::_doUpdateStorageUsed()
{
    fireUsedStorageDebounced(m_storageUsed);
}

// ---- locks

EntityLocksEntityLockedMessagePayload RecordStore::lockPayload(
    const QString& id, const QString& klass, const QString& user) const
{
    // Gives locks learned from an answer the same form as pushed ones, so that both pass through
    // _doLock. The session id stays empty, as the callers know just the user.
    JsonObjectV2 json;
    json.put(QStringLiteral("customer"), sessionValue(&ZVApiUserModel::customerId));
    json.put(QStringLiteral("id"), id);
    json.put(QStringLiteral("klass"), klass);
    json.put(QStringLiteral("sessionId"), QString());
    json.put(QStringLiteral("user"), user);
    return EntityLocksEntityLockedMessagePayload(json);
}

void RecordStore::_doLock(const EntityLocksEntityLockedMessagePayload& payload)
{
    const QString id = payload.id();
    // The first payload stays. A repeated lock, such as the poll reports while a record remains
    // locked, neither replaces it nor wakes the watchers.
    if (m_locks.contains(id))
        return;
    m_locks.insert(id, payload);
    // Without a cached record there is no flag to set; _doStore reads m_locks when the record
    // arrives.
    if (Cached* const cached = m_records.find(id))
        cached->locked = true;
    ++m_generation;
    trigger();
}

void RecordStore::_doUnLock(const EntityLocksEntityUnlockedMessagePayload& payload)
{
    const QString id = payload.id();
    // remove returns how many entries it took out; 0 means that no lock was known, and the
    // watchers are not told.
    if (m_locks.remove(id) == 0)
        return;
    if (Cached* const cached = m_records.find(id))
        cached->locked = false;
    ++m_generation;
    trigger();
}

void RecordStore::releaseLock(const QString& klass, const QString& id)
{
    // The release gets a new epoch before anything else happens. Lock questions carry the epoch at
    // which they were asked: one asked at 7 before a release stamped 8 may still answer "locked",
    // and answersFor is consulted before such an answer sets the lock again.
    m_releasedAt.insert(id, ++m_lockEpoch);
    JsonObjectV2 json;
    json.put(QStringLiteral("id"), id);
    json.put(QStringLiteral("klass"), klass);
    // The lock is taken off here at once, without waiting for the server's answer to the release.
    actions.unlock.call(EntityLocksEntityUnlockedMessagePayload(json));
    // The release names the customer the lock was taken for, which may differ from the session's.
    // take also drops the note, and a lock without one falls back on the session's customer.
    const QString customer = m_lockCustomers.take(id);
    sendRelease(id, { klass, customer.isEmpty() ? sessionValue(&ZVApiUserModel::customerId) : customer });
}

QFuture<EntityLocksLockResult> RecordStore::takeLock(const EntityLocksLockParameters& parameters)
{
    // The values needed later are copied into the continuation, as the answer comes after this
    // call has returned. A failed request skips the continuation and passes its error on, so no
    // lock is noted for it.
    const JsonObjectV2 json = parameters.json();
    return Melvane::_singleton()
        .EntityLocks()
        .Lock(parameters)
        .then(QtFuture::Launch::Sync,
            [id = json.getString(QStringLiteral("id")), customer = json.getString(QStringLiteral("customer")),
                klass = json.getString(QStringLiteral("klass")),
                user = json.getString(QStringLiteral("user"))](const EntityLocksLockResult& result) {
                // The store is looked up again and not captured, since it may be gone when the
                // answer comes.
                if (auto* records = ServiceRegistry::find<RecordStore>()) {
                    records->m_lockCustomers.insert(id, customer);
                    // The server tells only the other sessions of a lock: this one knows its own from the answer, so
                    // that its rows show the lock as theirs do.
                    (void)records->actions.lock.call(records->lockPayload(id, klass, user));
                }
                return result;
            });
}

void RecordStore::sendRelease(const QString& id, const PendingRelease& release)
{
    const VertxEventBus* bus = Melvane::eventBus();
    // Without a session nothing is sent, and the release is not noted for later either.
    if (sessionValue(&ZVApiUserModel::sessionId).isEmpty())
        return;
    // Noted before the sending, so that the early returns below leave it in the table, from which
    // _EB_WebSocketConnected sends it again.
    m_pendingReleases.insert(id, release);
    // While the socket is down the bus may still count as open: a release sent then would be lost.
    if (!VertxEventBusSTOMP::canSend(bus))
        return;
    EntityLocksUnlockParameters parameters;
    parameters.sessionId(sessionValue(&ZVApiUserModel::sessionId));
    parameters.customer(release.customer);
    parameters.user(sessionValue(&ZVApiUserModel::userId));
    parameters.klass(release.klass);
    parameters.id(id);
    QFuture<EntityLocksUnlockResult> answer;
    try {
        answer = Melvane::_singleton().EntityLocks().Unlock(parameters);
    } catch (...) {
        // Sent again once the connection is back.
        return;
    }
    onSettled(answer, this, [this, id](QFuture<EntityLocksUnlockResult> settled) {
        try {
            (void)settled.result();
        } catch (...) {
            // A release the connection lost is sent again; one the server refused (no lock, another session's) is
            // done with.
            if (!VertxEventBusSTOMP::canSend(Melvane::eventBus()))
                return;
        }
        m_pendingReleases.remove(id);
    });
}

QFuture<std::optional<QString>> RecordStore::requestLockHolder(const QString& id, const QString& klass)
{
    EntityLocksIsLockedParameters parameters;
    parameters.sessionId(sessionValue(&ZVApiUserModel::sessionId));
    parameters.customer(sessionValue(&ZVApiUserModel::customerId));
    parameters.user(sessionValue(&ZVApiUserModel::userId));
    parameters.klass(klass);
    parameters.id(id);
    return Melvane::_singleton()
        .EntityLocks()
        .IsLocked(parameters)
        .then(QtFuture::Launch::Sync, [](const EntityLocksIsLockedResult& result) -> std::optional<QString> {
            // There are three answers: no value for a record that is not locked, an empty text for
            // a lock without a named user, and otherwise the first user named.
            if (!result.isLocked())
                return std::nullopt;
            const QStringList users = result.users();
            return users.isEmpty() ? QString() : users.first();
        });
}

void RecordStore::_doUpdateLock(const DatabaseObject& record)
{
    const QString id = record.recordId();
    if (!contains(id) || m_locks.contains(id))
        return;
    // Ids are gathered per class, so that storing 200 files in one go leads to one question and
    // not to 200.
    m_queuedLockChecks[record.klass()].append(id);
    if (m_lockCheckScheduled)
        return;
    m_lockCheckScheduled = true;
    // A timer of 0 ms fires when control is back in the event loop, after the stores of the
    // current run. The flag keeps further stores from starting a second timer.
    QTimer::singleShot(0, this, &RecordStore::_doCheckQueuedLocks);
}

void RecordStore::_doCheckQueuedLocks()
{
    // The flag is reset and the queue emptied before anything is asked, so that a store made from
    // here on opens a new round.
    m_lockCheckScheduled = false;
    const QHash<QString, QStringList> queued = std::exchange(m_queuedLockChecks, {});
    for (auto it = queued.constBegin(); it != queued.constEnd(); ++it) {
        const QString klass = it.key();
        QStringList ids;
        ids.reserve(it->size());
        for (const QString& id : *it) {
            // Since it was queued, a record may have been removed or its lock pushed; neither
            // needs a question any more.
            if (contains(id) && !m_locks.contains(id))
                ids.append(id);
        }
        if (ids.isEmpty())
            continue;
        // The holders' ids, as a pushed lock names them, not their names.
        onSettled(requestLocks(klass, ids, false), this,
            [this, klass, asked = m_lockEpoch](QFuture<EntityLocksAreLockedResult> answer) {
                try {
                    for (const LockFlag& flag : lockFlags(answer.result())) {
                        // An unlocked flag needs no action, because just ids without a known lock
                        // were asked about.
                        if (flag.locked && answersFor(flag.id, asked))
                            actions.lock.call(lockPayload(flag.id, klass, flag.holder));
                    }
                } catch (...) {
                    doReportErrorResult(std::current_exception());
                }
            });
    }
}

QFuture<void> RecordStore::_doFetchLockInfo(const DatabaseObject& record)
{
    const QString id = record.recordId();
    if (m_locks.contains(id))
        return QtFuture::makeReadyFuture();
    const QString klass = record.klass();
    // The future returned ends when the lock or unlock action has run, not already when the server
    // has answered, so a waiting caller finds the lock table up to date.
    auto done = makeCompleter();
    onSettled(requestLockHolder(id, klass), this,
        [this, id, klass, done, asked = m_lockEpoch](QFuture<std::optional<QString>> answer) {
            try {
                const std::optional<QString> holder = answer.result();
                // The lock table is read again because a push may have brought the lock while the
                // question was under way.
                if (holder && !m_locks.contains(id) && answersFor(id, asked)) {
                    finishWhen(actions.lock.call(lockPayload(id, klass, *holder)), done);
                    return;
                }
                if (!holder && m_locks.contains(id)) {
                    JsonObjectV2 json;
                    json.put(QStringLiteral("id"), id);
                    json.put(QStringLiteral("klass"), klass);
                    finishWhen(actions.unlock.call(EntityLocksEntityUnlockedMessagePayload(json)), done);
                    return;
                }
            } catch (...) {
                doReportErrorResult(std::current_exception());
            }
            // Reached when there is nothing to change, and after a reported failure too: the
            // caller's future finishes in both cases and carries no error.
            done->finish();
        });
    return done->future();
}

// ---- fetching

QFuture<GenericPersisterGetObjectByIdResult> RecordStore::requestRecord(const QString& id)
{
    GenericPersisterGetObjectByIdParameters parameters;
    parameters.id(id);
    parameters.withFingerprint(false);
    return Melvane::_singleton().GenericPersister().GetObjectById(parameters);
}

QFuture<void> RecordStore::_doFetch(const QString& id)
{
    // A cached record is not asked for again; _doUpdate goes to the server without this test.
    if (contains(id))
        return QtFuture::makeReadyFuture();
    return _doUpdate(id);
}

QFuture<void> RecordStore::_doUpdate(const QString& id)
{
    // The empty class switches off the class test in fetchInto, since nothing but the id is known
    // here.
    return fetchInto(id, {}, actions.store);
}

QFuture<void> RecordStore::_doFetchSilent(const SilentString& request)
{
    // Unlike _doFetch this asks the server even if the record is cached. The request is copied
    // into the callback and completed when the fetch ends, whether or not a record was stored.
    return fetchInto(
        request.id(), request.klass(), actions.storeSilent, [request] { request.complete(); }, request.parent());
}

QFuture<void> RecordStore::fetchInto(const QString& id, const QString& klass, ZVAction<DatabaseObject>& storeAction,
    const std::function<void()>& ended, const std::optional<QString>& parent)
{
    // The one way for a record from the server into the cache: ask, test the answer, note its
    // parent, run the store action, then finish. storeAction is held by reference until the answer
    // comes, so it must be an action that lives as long as the store.
    auto done = makeCompleter();
    // Every path below has to call finish or hand it on; one that did neither would leave the
    // caller waiting. The caller's callback runs before the future finishes.
    auto finish = [done, ended](QFuture<void>) {
        if (ended)
            ended();
        done->finish();
    };
    // The steps hand finish on instead of copying it: it holds the caller's completion.
    onSettled(requestRecord(id), this,
        [this, id, klass, parent, &storeAction, finish = std::move(finish)](
            QFuture<GenericPersisterGetObjectByIdResult> answer) mutable {
            try {
                const DatabaseObject record = DatabaseObject::fromMap(answer.result().json());
                // An answer about another record, or of another class than asked for, would be stored over the wrong
                // one or listed nowhere.
                const QString answered = record[ridField].textForm();
                if (answered != id || (!klass.isEmpty() && record.klass() != klass)) {
                    qCWarning(lcRecordStore).noquote()
                        << QStringLiteral("A record is refused: %1 %2 was asked for, the answer is %3 %4")
                               .arg(klass.isEmpty() ? QStringLiteral("record") : klass, id, record.klass().left(40),
                                   answered.left(40));
                    finish(QFuture<void>());
                    return;
                }
                // Must come before the store action: _doStore counts the record under its parent,
                // and parentView reads m_listedUnder for a link that is not a text.
                noteListedParent(record, parent);
                QFuture<void> stored = storeAction.call(record);
                // finish is moved away here, so the return has to follow; the call at the end
                // belongs to the path through the catch.
                onSettled(std::move(stored), this, std::move(finish));
                return;
            } catch (...) {
                // The error is reported and goes no further: the future finishes normally, and a
                // caller learns from the cache whether the record came.
                doReportErrorResult(std::current_exception());
            }
            finish(QFuture<void>());
        });
    return done->future();
}

void RecordStore::noteListedParent(const DatabaseObject& record, const std::optional<QString>& parent)
{
    const std::optional<QString> key = DatabaseObject::parentKey(record.klass());
    // A class without a parent link gets an empty value and leaves through the next branch. Beyond
    // it key holds a name, which the messages below need.
    const JsonValue link = key ? record[*key] : JsonValue();
    const QString id = record.recordId();
    if (link.isNull() || link.isString()) {
        // The record's own link can place it again, so an older note must not remain.
        m_listedUnder.remove(id);
        return;
    }
    // Its own link cannot place it; the listing it came from can, and its link is kept as the server sent it.
    if (parent) {
        // A plain update later on gives no parent and leaves this note in place, so the record
        // stays listed where it was.
        m_listedUnder.insert(id, *parent);
        qCWarning(lcRecordStore).noquote()
            << QStringLiteral("The %1 of %2 is no record id (%3); it is listed under %4, "
                              "where the server listed it")
                   .arg(*key, id, link.textForm().left(40),
                       parent->isEmpty() ? QStringLiteral("the top level") : *parent);
    } else if (!m_listedUnder.contains(id)) {
        qCWarning(lcRecordStore).noquote() << QStringLiteral("The %1 of %2 is no record id (%3); it is listed nowhere")
                                                  .arg(*key, id, link.textForm().left(40));
    }
}

// ---- following the server

void RecordStore::doConnect()
{
    if (m_connected)
        return;
    // The connection events are subscribed once and survive _doDisconnect, since they are what
    // brings the store back after a lost connection. If no bus is registered yet, the flag stays
    // false and a later connect can try again.
    if (!m_followsConnection) {
        if (auto* bus = ServiceRegistry::find<LocalApiEventBus>()) {
            m_followsConnection = true;
            bus->WebSocketEventHandling.OnWebSocketConnected(this, &RecordStore::_EB_WebSocketConnected);
            bus->WebSocketEventHandling.OnWebSocketDisconnected(this, &RecordStore::_EB_WebSocketDisconnected);
        }
    }
    _doConnect();
}

void RecordStore::_doConnect()
{
    // Callers have to disconnect first, so that the push handlers are not registered a second
    // time.
    if (m_connected)
        throw std::logic_error("RecordStore already connected");
    m_connected = true;
    followPushes(m_pushHandlers, true);
    if (auto* bus = ServiceRegistry::find<LocalApiEventBus>())
        bus->UserEventHandling.OnUserChanged(this, &RecordStore::_EB_UserChange);

    const IConfiguration* configuration = ServiceRegistry::find<IConfiguration>();
    const VertxEventBus* eventBus = Melvane::eventBus();
    if (configuration && configuration->useRestForSocket() && eventBus && eventBus->isOpen()) {
        // With this configuration the locks are also asked for once a second, for as long as the
        // store stays connected.
        m_lockPollTimer = new QTimer(this);
        m_lockPollTimer->setInterval(1000);
        connect(m_lockPollTimer, &QTimer::timeout, this, &RecordStore::_doUpdateResourceLocks);
        m_lockPollTimer->start();
    }
}

void RecordStore::_doDisconnect()
{
    // The destructor and the connection events call this without knowing the state, so a second
    // call has to do nothing.
    if (!m_connected)
        return;
    m_connected = false;
    followPushes(m_pushHandlers, false);
    // Just the user event is taken off; the subscriptions to the connection events stay.
    if (auto* bus = ServiceRegistry::find<LocalApiEventBus>())
        bus->_disconnect(this, &RecordStore::_EB_UserChange);
    if (m_lockPollTimer) {
        m_lockPollTimer->stop();
        delete m_lockPollTimer;
    }
}

void RecordStore::_EB_WebSocketConnected(const WebSocketConnectedEvent&)
{
    ZVTracerMixin::trace(lcRecordStore());
    // doConnect may have connected the store before this event came, and _doConnect throws in that
    // case. Disconnecting first also registers the handlers anew for the new connection.
    _doDisconnect();
    if (Melvane::isKeptDisconnected())
        return;
    _doConnect();
    // What was released while away goes out now, and the locks the pushes missed meanwhile are asked again.
    const QHash<QString, PendingRelease> pending = m_pendingReleases;
    // Walks a copy, because sendRelease inserts into m_pendingReleases and its answers remove from
    // it.
    for (auto it = pending.cbegin(); it != pending.cend(); ++it)
        sendRelease(it.key(), it.value());
    _doUpdateResourceLocks();
    if (Melvane::isResumedSession())
        emit sessionResumed();
}

void RecordStore::_EB_WebSocketDisconnected(const WebSocketDisconnectedEvent&)
{
    ZVTracerMixin::trace(lcRecordStore());
    // Records, locks and pending releases are kept; just the following of the server stops.
    _doDisconnect();
}

void RecordStore::_EB_UserChange(const UserChangedEvent&)
{
    ZVTracerMixin::trace(lcRecordStore());
}

bool RecordStore::reaches(const VertxPayload& payload, bool publicPush) const
{
    // The customers the push concerns: the one its body names, and the one of the cached record it names.
    QStringList customers;
    // If the body names no customer and the record is not cached, the list stays empty and the
    // push is let through.
    if (payload.body.containsKey(QStringLiteral("customer")))
        customers << payload.body.getString(QStringLiteral("customer"));
    if (const Cached* cached = m_records.find(payload.body.getString(QStringLiteral("id")))) {
        const DatabaseObject& record = cached->record;
        customers << (record.isKlass(QStringLiteral("Customer")) ? record.recordId() : record.customer());
    }
    const ZVApiUserModel* user = session();
    for (const QString& customer : std::as_const(customers)) {
        // The public addresses carry the records of no customer; the session's own address those of its customer,
        // and the maker's users act for every customer.
        const bool ours
            = publicPush ? customer.isEmpty() : !user || user->isRootUser() || customer == user->customerId();
        // One customer that does not fit is enough to refuse the push. In a session of customer
        // #12:3, a push on the customer's address that names #12:4 is ignored, unless the user is
        // a root user or no user model is registered.
        if (!ours) {
            qCWarning(lcRecordStore).noquote()
                << QStringLiteral("A push about %1 of the customer %2 is ignored on a %3 address")
                       .arg(payload.body.getString(QStringLiteral("id")).left(40), customer.left(40),
                           publicPush ? QStringLiteral("public") : QStringLiteral("customer's"));
            return false;
        }
    }
    return true;
}

void RecordStore::_KW_EntityCreated(const VertxPayload& payload)
{
    ZVTracerMixin::trace(lcRecordStore());
    const QString id = payload.body.getString(QStringLiteral("id"));
    // The record may have reached the cache before the push that announces it; it is then fetched
    // anew, like a changed one.
    if (contains(id)) {
        actions.update.call(id);
        return;
    }
    // The body is read just for the class and the parent; what gets stored is the server's full
    // answer to the update.
    const DatabaseObject created = DatabaseObject::fromMap(payload.body);
    if (!created.hasParent()) {
        actions.update.call(id);
        return;
    }
    // A record below a part of the tree that nobody has loaded is not fetched. The top level is loaded at every
    // login, so a new root folder is, though its parent "" is never cached.
    const std::optional<QString> parent = created.parent();
    const bool rootFolder = created.isKlass(QStringLiteral("Folder")) && parent && parent->isEmpty();
    // A record whose parent #14:7 is cached gets fetched, and one whose parent is not cached is
    // passed over. With the parent "" it depends on the class: a Folder is fetched.
    if (parent && (contains(*parent) || rootFolder))
        actions.update.call(id);
}

void RecordStore::_KW_EntityChanged(const VertxPayload& payload)
{
    ZVTracerMixin::trace(lcRecordStore());
    const QString id = payload.body.getString(QStringLiteral("id"));
    // A record that is not cached has nothing to bring up to date.
    if (!contains(id))
        return;
    const QString klass = payload.body.getString(QStringLiteral("klass"));
    onSettled(actions.update.call(id), this, [this, id, klass](QFuture<void>) {
        if (klass != QLatin1String("Folder"))
            return;
        // A changed folder takes its files along: those in the cache are updated one by one, and
        // if there are none, FilesStore is asked to fetch them for the folder.
        const QStringList files = fetchAll(QStringLiteral("File"), id);
        if (!files.isEmpty()) {
            for (const QString& fileId : files)
                actions.update.call(fileId);
            return;
        }
        FilesStore* filesStore = ServiceRegistry::find<FilesStore>();
        // A FilesStore that works on another record store would not fill this one.
        if (!filesStore || filesStore->recordStore() != this)
            return;
        // The folder is looked up again, as it may have been removed while the update ran.
        if (const std::optional<DatabaseObject> folder = fetch(id))
            filesStore->actions.fetch.call(*folder);
    });
}

void RecordStore::_KW_EntityDeleted(const VertxPayload& payload)
{
    ZVTracerMixin::trace(lcRecordStore());
    // The push serves for its id; the record that the remove action takes comes from the cache.
    const Cached* const found = m_records.find(payload.body.getString(QStringLiteral("id")));
    if (found)
        actions.remove.call(found->record);
}

void RecordStore::_KW_EntityLocked(const VertxPayload& payload)
{
    ZVTracerMixin::trace(lcRecordStore());
    // The lock is noted even if the record is not cached, and _doStore picks it up when the record
    // arrives.
    actions.lock.call(EntityLocksEntityLockedMessagePayload(payload.body));
}

void RecordStore::_KW_EntityUnlocked(const VertxPayload& payload)
{
    ZVTracerMixin::trace(lcRecordStore());
    actions.unlock.call(EntityLocksEntityUnlockedMessagePayload(payload.body));
}

void RecordStore::_doUpdateResourceLocks()
{
    // Asks one question per class about its cached ids. The poll timer runs this, and so does a
    // new connection, after which pushes may have been missed.
    for (auto it = m_recordIdsByKlass.constBegin(); it != m_recordIdsByKlass.constEnd(); ++it) {
        const QString klass = it.key();
        onSettled(requestLocks(klass, QStringList(it->cbegin(), it->cend()), true), this,
            [this, klass, asked = m_lockEpoch](QFuture<EntityLocksAreLockedResult> answer) {
                EntityLocksAreLockedResult result;
                try {
                    result = answer.result();
                } catch (...) {
                    // The next tick asks again.
                    return;
                }
                for (const LockFlag& flag : lockFlags(result)) {
                    const QString& id = flag.id;
                    // Not locked there and not known as locked here: nothing has changed.
                    if (!flag.locked && !m_locks.contains(id))
                        continue;
                    if (flag.locked && !answersFor(id, asked))
                        continue;
                    const EntityLocksEntityLockedMessagePayload payload = lockPayload(id, klass, flag.holder);
                    if (flag.locked) {
                        actions.lock.call(payload);
                    } else {
                        // Once the lock is off, the record is fetched again, since whoever held
                        // the lock may have changed it.
                        onSettled(actions.unlock.call(EntityLocksEntityUnlockedMessagePayload(payload.json())), this,
                            [this, id](QFuture<void>) { actions.update.call(id); });
                    }
                }
            });
    }
}

QStringList RecordStore::fetchAllOfKlass(const QString& klass) const
{
    // Gives the ids of the class as they are indexed, without testing a parent, so records that
    // fetchAll would list under different parents come together here.
    const auto found = m_recordIdsByKlass.constFind(klass);
    return found == m_recordIdsByKlass.constEnd() ? QStringList() : QStringList(found->begin(), found->end());
}
