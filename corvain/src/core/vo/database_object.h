#pragma once

#include "pkg_core/vo/json_object_v2.h"
#include "pkg_core/vo/json_value.h"

#include <QFuture>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <type_traits>

// Source of suggestions while a text is typed; the list may come at once or later.
using SuggestionsCallback = std::function<QFuture<QStringList>(const QString&)>;
Q_DECLARE_METATYPE(SuggestionsCallback)

// A server record: an insertion-ordered map from text keys to JSON values with typed access to the keys the whole
// application shares. Copies share the one map (a record handed on is the same record); clone() gives an
// independent copy. Reads of a value of the wrong kind throw JsonTypeError and leave the record unchanged.
class DatabaseObject
{
public:
    // {"active": 1}
    DatabaseObject();
    [[nodiscard]] static DatabaseObject forKlass(const QString& klass);
    // {"active": 1} and then every entry of the map in its order, values as given; metadata definitions get their
    // object-valued fields written back as text.
    [[nodiscard]] static DatabaseObject fromMap(const JsonMapPtr& map);
    [[nodiscard]] static DatabaseObject fromMap(const JsonObjectV2& map);
    // {"active": 1} and then the entries of the parsed object; text that is not JSON adds nothing. Text that holds
    // anything but an object throws JsonTypeError.
    [[nodiscard]] static DatabaseObject fromJsonString(const QString& text);

    [[nodiscard]] static bool isRecordId(const std::optional<QString>& text);
    [[nodiscard]] static bool isNotRecordId(const std::optional<QString>& text) { return !isRecordId(text); }

    // Map operations. The stored value is returned and stored without conversion.
    [[nodiscard]] JsonValue operator[](const QString& key) const;
    void put(const QString& key, const JsonValue& value);
    JsonValue remove(const QString& key);
    void clear();
    [[nodiscard]] QStringList keys() const;
    [[nodiscard]] bool containsKey(const QString& key) const;
    [[nodiscard]] bool containsKey(const JsonKey& key) const;
    void addAll(const JsonMapPtr& map);
    [[nodiscard]] qsizetype length() const;
    // The record's own map.
    [[nodiscard]] JsonMapPtr toMap() const { return m_map; }
    // The record's own map, read without sharing it.
    [[nodiscard]] const JsonMap& map() const noexcept { return *m_map; }
    // Asks the processor for the map itself; see forEachPrefetched.
    void prefetchMap() const noexcept { __builtin_prefetch(m_map.get()); }

    [[nodiscard]] QString getString(const QString& key, const QString& defaultValue = {}) const;
    // getString as a view: a text is read in place, without a copy that would touch the text's own memory; any
    // other value is made in scratch. Valid while the record and scratch are unchanged.
    [[nodiscard]] QStringView getStringView(
        const QString& key, QString& scratch, const QString& defaultValue = {}) const;
    // getStringView by a key made once for a pass over many records, which finds its entry without reading texts.
    [[nodiscard]] QStringView getStringView(
        const JsonKey& key, QString& scratch, const QString& defaultValue = {}) const;
    // A text is parsed (sign, blanks, "0x"); one that does not parse gives 1. Reals are truncated.
    [[nodiscard]] qint64 getInteger(const QString& key) const;
    [[nodiscard]] double getDouble(const QString& key) const;
    [[nodiscard]] bool getBoolean(const QString& key, bool defaultValue = false) const;
    [[nodiscard]] QStringList getStrings(const QString& key) const;
    [[nodiscard]] bool isNullOrEmpty(const QString& key) const;
    [[nodiscard]] bool isNotNullOrEmpty(const QString& key) const { return !isNullOrEmpty(key); }

    [[nodiscard]] QString recordId() const;
    void setRecordId(const QString& id);
    [[nodiscard]] QString klass() const;
    void setKlass(const QString& klass);
    [[nodiscard]] qint64 version() const;
    void setVersion(qint64 version);
    [[nodiscard]] bool isActive() const;
    [[nodiscard]] bool isNotActive() const { return !isActive(); }
    void setActive(int active);
    [[nodiscard]] bool isLocked() const { return getBoolean(QStringLiteral("locked")); }
    [[nodiscard]] QString name() const { return getString(QStringLiteral("name"), QStringLiteral("--")); }
    void setName(const QString& name);
    [[nodiscard]] QString sortKey() const { return getString(QStringLiteral("sortKey")); }
    void setSortKey(const QString& sortKey);
    // recordId(), klass(), name() and sortKey() as views, for passes over many records; see getStringView.
    [[nodiscard]] QStringView recordIdView(QString& scratch) const;
    [[nodiscard]] QStringView klassView(QString& scratch) const;
    [[nodiscard]] QStringView nameView(QString& scratch) const;
    [[nodiscard]] QStringView sortKeyView(QString& scratch) const;
    [[nodiscard]] QString customer() const { return getString(QStringLiteral("customer")); }
    void setCustomer(const QString& customer);
    void setUser(const QString& user);
    // New lists; changing them leaves the record as it is. A list of another kind reads as none and is told once in
    // the log: the record is shown without it. A check of rights reads RecordReads::userGroups, which tells an
    // unreadable list from an empty one.
    [[nodiscard]] QStringList userGroups() const;
    void setUserGroups(const QStringList& userGroups);
    [[nodiscard]] QStringList metadataDefinitions() const;
    void setMetadataDefinitions(const QStringList& metadataDefinitions);
    // The object held by the record (a map or JSON text is converted and stored back); a new unstored empty
    // object when the key is absent.
    [[nodiscard]] JsonObjectV2 settings() { return jsonObjectRepair(QStringLiteral("settings")); }
    void setSettings(const JsonObjectV2& settings);
    [[nodiscard]] JsonObjectV2 label() { return jsonObjectRepair(QStringLiteral("label")); }
    [[nodiscard]] JsonObjectV2 help() { return jsonObjectRepair(QStringLiteral("help")); }
    void setHelp(const JsonObjectV2& help);
    [[nodiscard]] QString inputType() const { return getString(QStringLiteral("inputType")); }
    void setInputType(const QString& inputType);
    [[nodiscard]] QString valueType() const { return getString(QStringLiteral("valueType")); }
    [[nodiscard]] JsonValue value() const { return (*this)[QStringLiteral("value")]; }
    void setValue(const QString& value);
    [[nodiscard]] QString text() const { return getString(QStringLiteral("text")); }
    [[nodiscard]] QString fileType() const { return getString(QStringLiteral("_fileType")); }
    [[nodiscard]] bool isFileType(const QString& fileType) const;
    [[nodiscard]] QString fabricDefinition() const { return getString(QStringLiteral("_fabricDefinition")); }
    void setFabricDefinition(const QString& definition);
    [[nodiscard]] QString plumettaDefinition() const { return getString(QStringLiteral("_plumettaDefinition")); }
    [[nodiscard]] bool hasHistory() const { return getBoolean(QStringLiteral("__history")); }
    void setSuggestionsCallback(const SuggestionsCallback& callback);

    // The parent link of the record's class; nothing for a class without one, "" when the link is absent.
    [[nodiscard]] std::optional<QString> parent() const;
    // An empty id is stored as null; a class without a parent link stores nothing.
    void setParent(const QString& id);
    [[nodiscard]] bool hasParent() const;
    [[nodiscard]] bool isRoot() const;
    [[nodiscard]] static std::optional<QString> parentKey(const QString& klass);
    // parentKey as a key made once, for passes over many records; null for a class without a parent link.
    [[nodiscard]] static const JsonKey* parentLinkKey(QStringView klass);

    // Empty while nothing but "@..." keys, "settings" and "active" is held.
    [[nodiscard]] bool isEmpty() const;
    [[nodiscard]] bool isNotEmpty() const { return !isEmpty(); }
    [[nodiscard]] bool isRecord() const;
    [[nodiscard]] bool isNotRecord() const { return !isRecord(); }
    [[nodiscard]] bool isKlass(const QString& klass) const { return this->klass() == klass; }
    [[nodiscard]] bool isNotKlass(const QString& klass) const { return !isKlass(klass); }

    // Throw JsonWriteError for a value without a JSON form (a callback); object-valued fields of a metadata
    // definition have been written back as text by then.
    [[nodiscard]] QString toString(int indent = 0);
    [[nodiscard]] JsonObjectV2 toJson();
    [[nodiscard]] DatabaseObject clone();
    // What clone() gives, made without writing and parsing the whole record, and leaving this record as it is
    // (clone() first writes a metadata definition's object fields back as text here too).
    [[nodiscard]] DatabaseObject detachedCopy() const;

    // Records are the same record in the same version; nothing else counts, and the hash follows suit.
    [[nodiscard]] bool operator==(const DatabaseObject& other) const;
    [[nodiscard]] size_t hashCode() const;
    // Changes with the record, its version, its active state and its lock, so a form keyed with it is rebuilt.
    [[nodiscard]] QString getRecordKey(int componentType) const;
    [[nodiscard]] QString sortString() const;
    [[nodiscard]] int compareTo(const DatabaseObject& other) const;

private:
    explicit DatabaseObject(JsonMapPtr map);
    [[nodiscard]] const JsonValue* find(const QString& key) const;
    [[nodiscard]] const JsonValue* find(const JsonKey& key) const;
    // getInteger of the value found under key.
    [[nodiscard]] static qint64 integerOf(const QString& key, const JsonValue* value);
    JsonObjectV2 jsonObjectRepair(const QString& key);
    void unrepair();
    [[nodiscard]] qint64 identityVersion() const;

    JsonMapPtr m_map;
};

// Calls visit(*it) for each element from first to last in order, recordOf(*it) being the element's record. A pass
// over thousands of records otherwise waits on memory for each of them in turn: this asks for the map of the record
// two strides on, for the first entries of the one a stride on and for their texts half a stride on, so that those
// waits overlap. Each element is reached once, by the iterator two strides ahead, and waits in a ring for its turn:
// the iterators of hash tables are not cheap to step.
template <typename Iterator, typename RecordOf, typename Visit>
void forEachPrefetched(Iterator first, Iterator last, RecordOf recordOf, Visit visit)
{
    constexpr int Stride = 8;
    constexpr int Ahead = 2 * Stride;
    // Where the entries asked for a stride before have come in, and the texts they point to are asked for.
    constexpr int Near = Stride / 2;
    using Element = std::remove_reference_t<decltype(*first)>;
    const auto record = [&recordOf](Element* element) -> const DatabaseObject& {
        return static_cast<const DatabaseObject&>(recordOf(*element));
    };
    Element* ring[Ahead];
    int waiting = 0;
    for (; waiting < Ahead && first != last; ++first, ++waiting) {
        ring[waiting] = &*first;
        record(ring[waiting]).prefetchMap();
        if (waiting < Stride)
            record(ring[waiting]).map().prefetch();
    }
    for (int at = 0; waiting > 0; at = (at + 1) % Ahead) {
        Element* const current = ring[at];
        if (waiting > Stride)
            record(ring[(at + Stride) % Ahead]).map().prefetch();
        if (waiting > Near)
            record(ring[(at + Near) % Ahead]).map().prefetchTexts();
        if (first != last) {
            ring[at] = &*first;
            record(ring[at]).prefetchMap();
            ++first;
        } else {
            --waiting;
        }
        visit(*current);
    }
}

template <typename Visit> void forEachPrefetched(const QList<DatabaseObject>& records, Visit visit)
{
    forEachPrefetched(
        records.cbegin(), records.cend(), [](const DatabaseObject& record) -> const auto& { return record; }, visit);
}

inline size_t qHash(const DatabaseObject& record, size_t seed = 0)
{
    return record.hashCode() ^ seed;
}

Q_DECLARE_METATYPE(DatabaseObject)
