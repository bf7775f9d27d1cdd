/*
 * Keeps records in memory by their "@rid", with versions, history and session locks, and signals
 * each creation, save, deletion and change of lock holder. Queries go through visitRecords(),
 * which walks ids in the order they were added, either of one class or of all; lookups hand out
 * clones, so callers cannot alter what is stored. Writes strip request-only fields through
 * storable(), and save() moves the replaced version into the history. The record map, the two
 * order lists and the next free positions must stay in step, which remember() and remove() see to.
 */
#include "testserver/record_database.h"

#include <QRegularExpression>

namespace {

const QString ridKey = QStringLiteral("@rid");
const QString classKey = QStringLiteral("@class");
const QString versionKey = QStringLiteral("@version");

// "#12:7" gives cluster 12 and position 7; text before or after that form gives nothing.
std::optional<std::pair<int, int>> parseRid(const QString& rid)
{
    static const QRegularExpression pattern(QStringLiteral("^#(\\d+):(\\d+)$"));
    const auto match = pattern.match(rid);
    if (!match.hasMatch())
        return std::nullopt;
    return std::pair { match.captured(1).toInt(), match.captured(2).toInt() };
}

// Fields of the record that begin with "_" and are stored: a file's kind and a template's documents.
bool keptUnderscoreField(const QString& key)
{
    return key == QLatin1String("_fileType") || key == QLatin1String("_plumettaDefinition")
        || key == QLatin1String("_fabricDefinition") || key == QLatin1String("_templateDefinition");
}

// What a save stores: no user stamp and no request switches. A template's documents are kept as JSON text, also
// when they came as objects or lists.
JsonObjectV2 storable(const JsonObjectV2& record)
{
    // Works on a clone, so the caller's record keeps its switches.
    JsonObjectV2 copy = record.clone();
    // "_fileType" stays while other keys with a leading underscore go. That takes "__history" with
    // it: a copy made through create() does not claim versions it lacks, and save() sets the mark
    // anew.
    copy.removeWhere([](const QString& key, const JsonValue&) {
        return key == QLatin1String("@payload") || (key.startsWith(QLatin1Char('_')) && !keptUnderscoreField(key));
    });
    for (const QString& key : { QStringLiteral("_plumettaDefinition"), QStringLiteral("_fabricDefinition") }) {
        // A document that is already text is left exactly as it came.
        const JsonValue value = copy[key];
        if (value.isMapLike() || value.isList())
            copy.put(key, JsonObjectV2(value).toString());
    }
    return copy;
}

} // namespace

// save() takes its time from m_clock alone, so replacing that function decides the times in the
// history.
RecordDatabase::RecordDatabase(QObject* parent)
    : QObject(parent)
    , m_clock([] { return QDateTime::currentDateTimeUtc(); })
{ }

// Checks the entire list into a local copy before anything is stored, so a bad entry leaves the
// database as it was. The error pointer is written without a test and must not be null.
bool RecordDatabase::load(const JsonValue& records, QString* error)
{
    if (!records.isList()) {
        *error = QStringLiteral("records must be a list");
        return false;
    }
    QList<JsonObjectV2> loaded;
    QSet<QString> seen;
    for (const JsonValue& entry : *records.toList()) {
        if (!entry.isMapLike()) {
            *error = QStringLiteral("a record must be an object");
            return false;
        }
        JsonObjectV2 record = entry.toObject().clone();
        const QString rid = record.getString(ridKey);
        if (!parseRid(rid) || record.getString(classKey).isEmpty()) {
            *error = QStringLiteral("a record needs an \"@rid\" of the form #cluster:position and an \"@class\"");
            return false;
        }
        // Looks both at what the database already holds and at the earlier entries of this list.
        if (m_records.contains(rid) || seen.contains(rid)) {
            *error = QStringLiteral("the record %1 is there twice").arg(rid);
            return false;
        }
        seen.insert(rid);
        // Later saves compare and count up from an integer version, so a record without one starts
        // at 1.
        if (!record[versionKey].isInteger())
            record.put(versionKey, 1);
        loaded.append(record);
    }
    for (JsonObjectV2& record : loaded)
        rememberVersions(record);
    for (const JsonObjectV2& record : std::as_const(loaded))
        remember(record);
    return true;
}

// Files a record under its id. The id must have the right form, as it is taken apart without a
// test; load() checks it first and create() builds it itself.
void RecordDatabase::remember(const JsonObjectV2& record)
{
    const QString rid = record.getString(ridKey);
    const auto [cluster, position] = *parseRid(rid);
    // A class keeps the cluster of its first record, even when a later one comes with another
    // cluster.
    m_clusters.insert(record.getString(classKey), m_clusters.value(record.getString(classKey), cluster));
    // After position 41 the next new record gets 42. The maximum matters because loaded records
    // may come in any order, and a lower one must not pull the counter back onto a used id.
    m_nextPosition[cluster] = std::max(m_nextPosition.value(cluster), position + 1);
    // A known id keeps its place in both lists and is not entered twice.
    if (!m_records.contains(rid)) {
        m_order.append(rid);
        m_classOrder[record.getString(classKey)].append(rid);
    }
    m_records.insert(rid, record);
}

// Emits no signals, for records or for locks. Positions start over too, so ids used before can be
// given out again.
void RecordDatabase::clear()
{
    m_records.clear();
    m_order.clear();
    m_classOrder.clear();
    m_clusters.clear();
    m_nextPosition.clear();
    m_history.clear();
    m_locks.clear();
}

std::optional<JsonObjectV2> RecordDatabase::record(const QString& rid) const
{
    const auto it = m_records.constFind(rid);
    if (it == m_records.cend())
        return std::nullopt;
    return it->clone();
}

// Hands the stored records to visit, without cloning, until it returns false. An empty class name
// means every record. The visitor must not add or remove records while the walk goes on.
template <typename Visit> void RecordDatabase::visitRecords(const QString& klass, Visit visit) const
{
    // A class's own list keeps a query of one class from walking every record.
    const auto own = m_classOrder.constFind(klass);
    if (!klass.isEmpty() && own == m_classOrder.cend())
        return;
    // For an empty class name "own" may be the end iterator, so it is dereferenced only in the
    // other branch.
    for (const QString& rid : klass.isEmpty() ? m_order : *own) {
        const auto it = m_records.constFind(rid);
        if (it != m_records.cend() && !visit(*it))
            return;
    }
}

QList<JsonObjectV2> RecordDatabase::records(const QString& klass, const Where& where) const
{
    QList<JsonObjectV2> found;
    visitRecords(klass, [&](const JsonObjectV2& record) {
        // The condition sees the stored record, and only a match is cloned; a missing condition
        // accepts everything.
        if (!where || where(record))
            found.append(record.clone());
        return true;
    });
    return found;
}

QStringList RecordDatabase::ids(const QString& klass, const Where& where) const
{
    QStringList found;
    // Reads just the id of each match, which spares the clones that records() makes.
    visitRecords(klass, [&](const JsonObjectV2& record) {
        if (!where || where(record))
            found.append(record.getString(ridKey));
        return true;
    });
    return found;
}

std::optional<JsonObjectV2> RecordDatabase::first(const QString& klass, const Where& where) const
{
    std::optional<JsonObjectV2> found;
    visitRecords(klass, [&](const JsonObjectV2& record) {
        if (where && !where(record))
            return true;
        found = record.clone();
        // Ends the walk at the first match.
        return false;
    });
    return found;
}

// An empty customer places no limit on whose children match.
RecordDatabase::Where RecordDatabase::childOf(const QString& parentId, const QString& customer)
{
    return [parentId, customer](const JsonObjectV2& record) {
        return parentOf(record) == parentId
            && (customer.isEmpty() || record.getString(QStringLiteral("customer")) == customer);
    };
}

QList<JsonObjectV2> RecordDatabase::children(
    const QString& klass, const QString& parentId, const QString& customer) const
{
    return records(klass, childOf(parentId, customer));
}

QStringList RecordDatabase::childIds(const QString& klass, const QString& parentId, const QString& customer) const
{
    return ids(klass, childOf(parentId, customer));
}

// Lists the outermost ancestor first and the direct parent last, without the record itself: for a
// folder C in B in A the result is A, B. A parent id that is not stored ends the chain.
QList<JsonObjectV2> RecordDatabase::ancestors(const QString& rid) const
{
    QList<JsonObjectV2> chain;
    QSet<QString> visited { rid };
    const auto start = m_records.constFind(rid);
    QString parent = start == m_records.cend() ? QString() : parentOf(*start);
    // A parent chain that loops (a broken fixture) ends at the first repeat.
    while (!parent.isEmpty() && !visited.contains(parent) && m_records.contains(parent)) {
        visited.insert(parent);
        const JsonObjectV2& record = m_records[parent];
        chain.prepend(record.clone());
        parent = parentOf(record);
    }
    return chain;
}

// The record itself comes first, then its descendants depth first. Children are sought in the
// node's own class, so a folder yields its subfolders but not the files in them. The visited set
// ends a loop of parents that would otherwise recurse without end.
QList<JsonObjectV2> RecordDatabase::subtree(const QString& rid) const
{
    QList<JsonObjectV2> found;
    const auto root = record(rid);
    if (!root)
        return found;
    QSet<QString> visited;
    std::function<void(const JsonObjectV2&)> walk = [&](const JsonObjectV2& node) {
        const QString id = node.getString(ridKey);
        if (visited.contains(id))
            return;
        visited.insert(id);
        found.append(node);
        for (const JsonObjectV2& child : children(node.getString(classKey), id))
            walk(child);
    };
    walk(*root);
    return found;
}

// Joins the ancestors' names and the record's own, as in "Root/Sub/logo.png"; an unknown id gives
// an empty path.
QString RecordDatabase::physicalPath(const QString& rid) const
{
    const auto own = record(rid);
    if (!own)
        return {};
    QStringList names;
    for (const JsonObjectV2& folder : ancestors(rid))
        names.append(folder.getString(QStringLiteral("name")));
    names.append(own->getString(QStringLiteral("name")));
    return names.join(QLatin1Char('/'));
}

// The field that holds the parent's id, for the classes that have one. For others the key is
// empty, and parentOf() then reports no parent.
QString RecordDatabase::parentKey(const QString& klass)
{
    if (klass == QLatin1String("File") || klass == QLatin1String("Folder"))
        return QStringLiteral("folder");
    if (klass == QLatin1String("Card"))
        return QStringLiteral("card");
    if (klass == QLatin1String("ShopCartItem"))
        return QStringLiteral("shopCart");
    return {};
}

QString RecordDatabase::parentOf(const JsonObjectV2& record)
{
    const QString key = parentKey(record.getString(classKey));
    return key.isEmpty() ? QString() : record.getString(key);
}

int RecordDatabase::clusterOf(const QString& klass)
{
    if (const auto it = m_clusters.constFind(klass); it != m_clusters.cend())
        return *it;
    // A new class gets one more than the highest cluster in use, and at least 10: with 10, 11 and
    // 14 taken it is 15, with only 5 taken it is 10. Storing the choice keeps it for the class's
    // later records.
    int cluster = 10;
    for (const int used : std::as_const(m_clusters))
        cluster = std::max(cluster, used + 1);
    m_clusters.insert(klass, cluster);
    return cluster;
}

JsonObjectV2 RecordDatabase::create(const QString& klass, const JsonObjectV2& record)
{
    const int cluster = clusterOf(klass);
    // Only read here; remember() below moves the counter on, so it has to run before another id is
    // made.
    const int position = m_nextPosition.value(cluster);
    JsonObjectV2 stored;
    stored.put(ridKey, QStringLiteral("#%1:%2").arg(cluster).arg(position));
    stored.put(classKey, klass);
    stored.put(versionKey, 1);
    const JsonObjectV2 fields = storable(record);
    for (const auto& [key, value] : fields.entries()) {
        // Id, class and version are set above, and values for them in the given record are
        // ignored.
        if (key != ridKey && key != classKey && key != versionKey)
            stored.put(key, value);
    }
    remember(stored);
    // Sent once the record is filed, so a slot can already look it up.
    Q_EMIT recordCreated(stored.clone());
    return stored.clone();
}

// Replaces the stored record as a whole: a field missing from the new one is dropped. For changing
// a few fields there is update().
RecordDatabase::SaveOutcome RecordDatabase::save(const JsonObjectV2& record, JsonObjectV2* saved)
{
    const QString rid = record.getString(ridKey);
    if (rid.isEmpty())
        return SaveOutcome::Invalid;
    const auto it = m_records.constFind(rid);
    if (it == m_records.cend())
        return SaveOutcome::Unavailable;
    const JsonObjectV2 old = *it;
    const QString klass = old.getString(classKey);
    // The class may be left out but not changed.
    if (record.containsKey(classKey) && record.getString(classKey) != klass)
        return SaveOutcome::Invalid;
    const qint64 version = old.getInteger(versionKey);
    // With version 3 stored, an incoming 2 is stale, while 3, or no version at all, is accepted
    // and stored as 4.
    if (record[versionKey].isInteger() && record.getInteger(versionKey) < version)
        return SaveOutcome::Stale;

    // Built as a new object, so that the old one can go into the history unchanged.
    JsonObjectV2 stored;
    stored.put(ridKey, rid);
    stored.put(classKey, klass);
    stored.put(versionKey, version + 1);
    const JsonObjectV2 fields = storable(record);
    for (const auto& [key, value] : fields.entries()) {
        if (key != ridKey && key != classKey && key != versionKey)
            stored.put(key, value);
    }
    auto& entries = m_history[rid];
    const QDateTime now = m_clock().toUTC();
    // History ids count from 1 for each record, so the first replaced version of "#12:7" is
    // "#12:7/1". The time is that of the replacement, not of when the old version was written.
    entries.append({ QStringLiteral("%1/%2").arg(rid).arg(entries.size() + 1), rid,
        now.toString(QStringLiteral("yyyy-MM-dd - HH:mm:ss")), now, old });
    // A record with stored versions says so, as the real server marks it.
    stored.put(QStringLiteral("__history"), true);
    // Id and class are the same as before, so the order lists need no change.
    m_records.insert(rid, stored);
    if (saved)
        *saved = stored.clone();
    Q_EMIT recordChanged(stored.clone());
    return SaveOutcome::Saved;
}

// Lays the changes over a clone and saves that. The clone carries the current version, so the save
// cannot come out as stale.
RecordDatabase::SaveOutcome RecordDatabase::update(const QString& rid, const JsonObjectV2& changes, JsonObjectV2* saved)
{
    auto current = record(rid);
    if (!current)
        return SaveOutcome::Unavailable;
    for (const auto& [key, value] : changes.entries()) {
        if (key != ridKey && key != classKey && key != versionKey)
            current->put(key, value);
    }
    return save(*current, saved);
}

// Tells the id without reserving it: asked twice with no create() between, it gives the same
// answer. It can still assign a cluster to a class that had none.
QString RecordDatabase::nextRecordId(const QString& klass)
{
    const int cluster = clusterOf(klass);
    return QStringLiteral("#%1:%2").arg(cluster).arg(m_nextPosition.value(cluster));
}

// Writes straight into the stored record, with no new version, history entry or signal; an unknown
// id is passed over silently.
void RecordDatabase::amend(const QString& rid, const JsonObjectV2& facts)
{
    const auto it = m_records.find(rid);
    if (it == m_records.end())
        return;
    for (const auto& [key, value] : facts.entries())
        it->put(key, value);
}

bool RecordDatabase::remove(const QString& rid)
{
    const auto it = m_records.constFind(rid);
    if (it == m_records.cend())
        return false;
    // Copied first, because removing the entry invalidates the iterator and the signal below still
    // needs the record. The position counter is left alone, so the id is not given out again.
    const JsonObjectV2 old = *it;
    m_records.remove(rid);
    m_order.removeAll(rid);
    m_classOrder[old.getString(classKey)].removeAll(rid);
    m_history.remove(rid);
    // take() gives a default lock with an empty id when there was none. A lock that did exist is
    // reported as released before the deletion is.
    if (const auto lock = m_locks.take(rid); !lock.id.isEmpty())
        Q_EMIT recordUnlocked(lock);
    Q_EMIT recordDeleted(old.clone());
    return true;
}

// Oldest version first; an unknown record or one never saved again gives an empty list.
QStringList RecordDatabase::historyIds(const QString& rid) const
{
    QStringList ids;
    for (const RecordHistoryEntry& entry : m_history.value(rid))
        ids.append(entry.id);
    return ids;
}

std::optional<RecordHistoryEntry> RecordDatabase::history(const QString& historyId) const
{
    // The record's id is the part before the slash: "#12:7/2" leads to the history of "#12:7".
    const QString rid = historyId.section(QLatin1Char('/'), 0, 0);
    for (const RecordHistoryEntry& entry : m_history.value(rid)) {
        if (entry.id == historyId) {
            RecordHistoryEntry copy = entry;
            copy.record = entry.record.clone();
            return copy;
        }
    }
    return std::nullopt;
}

RecordDatabase::LockOutcome RecordDatabase::lock(const RecordLock& lock)
{
    // Held by another session, the lock is refused and the holder's lock is returned, so the
    // caller can tell who has it.
    if (const auto it = m_locks.constFind(lock.id); it != m_locks.cend() && it->sessionId != lock.sessionId)
        return { false, *it };
    // A session that locks again replaces its own lock, but without a second signal.
    const bool fresh = !m_locks.contains(lock.id);
    m_locks.insert(lock.id, lock);
    if (fresh)
        Q_EMIT recordLocked(lock);
    return { true, lock };
}

bool RecordDatabase::unlock(const QString& rid, const QString& sessionId)
{
    const auto it = m_locks.constFind(rid);
    // Only the session that holds the lock can release it.
    if (it == m_locks.cend() || it->sessionId != sessionId)
        return false;
    // Kept for the signal, as the iterator is no longer valid after the removal.
    const RecordLock lock = *it;
    m_locks.remove(rid);
    Q_EMIT recordUnlocked(lock);
    return true;
}

std::optional<RecordLock> RecordDatabase::lockOf(const QString& rid) const
{
    const auto it = m_locks.constFind(rid);
    if (it == m_locks.cend())
        return std::nullopt;
    return *it;
}

void RecordDatabase::releaseSession(const QString& sessionId)
{
    QList<RecordLock> released;
    for (auto it = m_locks.begin(); it != m_locks.end();) {
        if (it->sessionId == sessionId) {
            released.append(*it);
            it = m_locks.erase(it);
        } else {
            ++it;
        }
    }
    // Signals wait until the walk is over, because a slot that takes or releases a lock would
    // change the map under the iterator.
    for (const RecordLock& lock : std::as_const(released))
        Q_EMIT recordUnlocked(lock);
}
