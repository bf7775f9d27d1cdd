#pragma once

#include "pkg_core/vo/json_object_v2.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// One lock: who holds which record, from which session.
struct RecordLock
{
    QString id;
    QString klass;
    QString customer;
    QString user;
    QString sessionId;
};

// A stored earlier state of a record, made by each save and by the delete.
struct RecordHistoryEntry
{
    QString id; // "<record id>/<n>", n counting from 1
    QString recordId;
    QString timestamp; // "yyyy-MM-dd - HH:mm:ss", UTC
    QDateTime at;
    JsonObjectV2 record;
};

// The test server's records, in the server's record format: every record is a JSON object with "@rid" ("#" cluster
// ":" position), "@class" and "@version" (an integer that every save raises), and its parent under the parent key
// of its class. One cluster per class; new records take the next position of their class's cluster. Every read
// gives a deep copy, so no caller can change a stored record behind the database's back.
//
// The signals fire after the change is stored; the test server turns them into entity and lock pushes.
class RecordDatabase : public QObject
{
    Q_OBJECT

public:
    using Where = std::function<bool(const JsonObjectV2&)>;

    enum class SaveOutcome
    {
        Saved,
        Unavailable, // no record with that id
        Stale, // the record's "@version" is older than the stored one
        Invalid, // no "@rid" or a different "@class"
    };

    struct LockOutcome
    {
        bool taken = false; // false: another session holds it, see holder
        RecordLock holder;
    };

    explicit RecordDatabase(QObject* parent = nullptr);

    // A list of records, each with "@rid" and "@class"; "@version" defaults to 1. Nothing is stored on bad input.
    bool load(const JsonValue& records, QString* error);
    // A fixture record's "__versions" (its older states, oldest first, each with an optional "savedAt" ISO time)
    // become its history; the record then says it has one.
    void rememberVersions(JsonObjectV2& record);
    void clear();

    [[nodiscard]] bool contains(const QString& rid) const { return m_records.contains(rid); }
    [[nodiscard]] std::optional<JsonObjectV2> record(const QString& rid) const;
    // The records of a class (every class when klass is empty) in the order they were stored.
    [[nodiscard]] QList<JsonObjectV2> records(const QString& klass, const Where& where = {}) const;
    // The ids of those records, in the same order, without copying them.
    [[nodiscard]] QStringList ids(const QString& klass, const Where& where = {}) const;
    [[nodiscard]] std::optional<JsonObjectV2> first(const QString& klass, const Where& where) const;
    // The records of a class whose parent is parentId; an empty parentId gives the top-level ones.
    [[nodiscard]] QList<JsonObjectV2> children(
        const QString& klass, const QString& parentId, const QString& customer = {}) const;
    [[nodiscard]] QStringList childIds(
        const QString& klass, const QString& parentId, const QString& customer = {}) const;
    // The parent chain of a record, from the top down, without the record itself.
    [[nodiscard]] QList<JsonObjectV2> ancestors(const QString& rid) const;
    // The record and everything below it of the same class, depth first (the record first).
    [[nodiscard]] QList<JsonObjectV2> subtree(const QString& rid) const;
    // The top-level folder names and the record's own name joined by "/".
    [[nodiscard]] QString physicalPath(const QString& rid) const;

    // "folder" for files and folders, "card" for cards, "shopCart" for cart items; empty for the others.
    [[nodiscard]] static QString parentKey(const QString& klass);
    [[nodiscard]] static QString parentOf(const JsonObjectV2& record);

    // Stores a new record of the class (its own "@rid", "@version" and "@class" are replaced); gives the stored
    // copy.
    JsonObjectV2 create(const QString& klass, const JsonObjectV2& record);
    // Replaces the stored record by its "@rid", keeps its "@class", raises "@version" and keeps the old state in
    // the history. The keys "@payload" and those that begin with "_" are not stored.
    SaveOutcome save(const JsonObjectV2& record, JsonObjectV2* saved = nullptr);
    // Changes some keys of a stored record, as a save would.
    SaveOutcome update(const QString& rid, const JsonObjectV2& changes, JsonObjectV2* saved = nullptr);
    // The id that the next record of the class will get.
    [[nodiscard]] QString nextRecordId(const QString& klass);
    // Facts the server itself keeps on a record (a file's size and hash): stored as they are, without a new version,
    // a history entry or a push.
    void amend(const QString& rid, const JsonObjectV2& facts);
    // False when there is no such record. Its locks go with it.
    bool remove(const QString& rid);

    [[nodiscard]] QStringList historyIds(const QString& rid) const;
    [[nodiscard]] std::optional<RecordHistoryEntry> history(const QString& historyId) const;

    // A session may lock a record again; another session's lock refuses it.
    LockOutcome lock(const RecordLock& lock);
    // Only the holding session unlocks; false otherwise.
    bool unlock(const QString& rid, const QString& sessionId);
    [[nodiscard]] std::optional<RecordLock> lockOf(const QString& rid) const;
    // Releases every lock of a session that ended.
    void releaseSession(const QString& sessionId);

    // The current time of history entries; tests may fix it.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

Q_SIGNALS:
    void recordCreated(const JsonObjectV2& record);
    void recordChanged(const JsonObjectV2& record);
    void recordDeleted(const JsonObjectV2& record);
    void recordLocked(const RecordLock& lock);
    void recordUnlocked(const RecordLock& lock);

private:
    [[nodiscard]] int clusterOf(const QString& klass);
    void remember(const JsonObjectV2& record);
    // Calls visit with each stored record of the class (every class when klass is empty) in the order stored.
    template <typename Visit> void visitRecords(const QString& klass, Visit visit) const;
    [[nodiscard]] static Where childOf(const QString& parentId, const QString& customer);

    QHash<QString, JsonObjectV2> m_records;
    QStringList m_order;
    QHash<QString, QStringList> m_classOrder; // class -> its part of m_order
    QHash<QString, int> m_clusters; // class -> cluster
    QHash<int, int> m_nextPosition; // cluster -> next free position
    QHash<QString, QList<RecordHistoryEntry>> m_history; // record id -> entries, oldest first
    QHash<QString, RecordLock> m_locks;
    std::function<QDateTime()> m_clock;
};
