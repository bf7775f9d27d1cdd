#pragma once

#include "pkg_core/vo/json_value.h"

#include <QByteArrayView>
#include <QList>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcJsonObjectV2)

// The dynamic JSON value that requests, replies, records and settings pass through. It holds one value: a map
// (normally), a list, or a scalar. Maps and lists are shared, never copied behind the caller's back: a copy of a
// JsonObjectV2 is a handle on the same held map or list, and a child read from it is the stored one; a shallow copy
// of another object's map is JsonObjectV2(JsonValue(other)). Values nested deeper than JsonValue::MaxDepth cannot
// be written; the parser rejects them too.
class JsonObjectV2
{
public:
    using Encoder = std::function<JsonValue(const JsonValue&)>;

    // An object over a new empty map.
    JsonObjectV2();
    // Null gives a new empty map; a JSON object a shallow copy of its map; a raw map is shared (its nested maps
    // not wrapped); a list or any other value is held as it is.
    explicit JsonObjectV2(const JsonValue& value);
    JsonObjectV2(const JsonObjectV2&) = default;
    JsonObjectV2(JsonObjectV2&&) noexcept = default;
    JsonObjectV2& operator=(const JsonObjectV2&) = default;
    JsonObjectV2& operator=(JsonObjectV2&&) noexcept = default;
    virtual ~JsonObjectV2();

    // Never fails: text that does not parse gives an empty object and two critical log lines. A leading byte order
    // mark is skipped; malformed UTF-8 and escaped surrogates without a partner read as U+FFFD; integers past 64 bits
    // read as the nearest real; reals past the range of a double read as null, with a warning.
    [[nodiscard]] static JsonObjectV2 fromJsonString(QStringView text);
    [[nodiscard]] static JsonObjectV2 fromJsonString(const QString& text) { return fromJsonString(QStringView(text)); }
    [[nodiscard]] static JsonObjectV2 fromJsonUtf8(QByteArrayView utf8);
    // A raw map is shared, a JSON object's map copied shallowly; with wrap the nested maps are then wrapped in
    // place. Any other value throws IncompatibleDataException.
    [[nodiscard]] static JsonObjectV2 fromMap(const JsonValue& value, bool wrap = true);

    // Process-wide converters tried in order for values that have no JSON form. Empty unless code adds to it.
    [[nodiscard]] static QList<Encoder>& stringEncoders();
    // The shortest text that reads back as the same real: "5.0", "0.25", "1e+21", "1e-7", "-0.0", "NaN".
    [[nodiscard]] static QString realToText(double value);
    // "2024-01-31T12:30:00.000", with "Z" for UTC; other zones are written as UTC.
    [[nodiscard]] static QString dateTimeToText(const QDateTime& dateTime);

    // The stored value without conversion; null when absent or when no map is held.
    [[nodiscard]] JsonValue operator[](const QString& key) const;
    // An element of a held list; null out of range or when no list is held.
    [[nodiscard]] JsonValue operator[](qsizetype index) const;
    // A raw map is first wrapped by fromMap. An object that holds no map gets a new map with this one entry.
    void put(const QString& key, const JsonValue& value);
    void putIfAbsent(const QString& key, const std::function<JsonValue()>& producer);
    [[nodiscard]] bool containsKey(const QString& key) const;
    [[nodiscard]] QStringList keys() const;
    [[nodiscard]] std::vector<JsonMap::Entry> entries() const;
    JsonValue remove(const QString& key);
    // The test sees every entry before anything is removed.
    void removeWhere(const std::function<bool(const QString&, const JsonValue&)>& test);
    void clear();
    // Map into map (other's order, existing keys overwritten in place, values not wrapped) or list onto list;
    // anything else throws IncompatibleDataException and changes nothing.
    void addAll(const JsonValue& other);
    void addAll(const JsonObjectV2& other);
    [[nodiscard]] bool isEmpty() const;
    [[nodiscard]] bool isNotEmpty() const { return !isEmpty(); }
    // Entries of a map, elements of a list, characters of a text; 0 for any other value.
    [[nodiscard]] qsizetype length() const;

    [[nodiscard]] bool isValue() const { return !m_value.isMapLike() && !m_value.isList(); }
    [[nodiscard]] JsonValue value() const { return isValue() ? m_value : JsonValue(); }
    [[nodiscard]] const JsonValue& heldValue() const noexcept { return m_value; }
    // The held map itself (shared), or null when no map is held.
    [[nodiscard]] JsonMapPtr heldMap() const;
    // A new map with the held map's entries; empty when no map is held.
    [[nodiscard]] JsonMapPtr toMap() const;
    [[nodiscard]] JsonMapPtr toJson() const { return toMap(); }
    // The held list itself (shared), or a new empty list.
    [[nodiscard]] JsonListPtr toList() const;
    // Compact for indent 0, else one member per line indented by indent blanks per level. Throws JsonWriteError
    // for a value that cannot be written.
    [[nodiscard]] QString toString(int indent = 0) const;
    [[nodiscard]] QByteArray toUtf8(int indent = 0) const;
    // toString().size() for the compact form, counted without making the text. Throws as toString does.
    [[nodiscard]] qsizetype textLength() const;
    // A deep copy through JSON text; always a plain JsonObjectV2.
    [[nodiscard]] JsonObjectV2 clone() const;

    // Same class and the identical map or list, or equal scalars.
    [[nodiscard]] bool operator==(const JsonObjectV2& other) const noexcept;
    // The same for every map- or list-backed object.
    [[nodiscard]] size_t hashCode() const noexcept;

    [[nodiscard]] QString getString(const QString& key, const QString& defaultValue = {}) const;
    [[nodiscard]] bool getBoolean(const QString& key, bool defaultValue = false) const;
    // An integer or a real of the same kind, else the default.
    [[nodiscard]] JsonValue getNumber(const QString& key, const JsonValue& defaultValue = 0.0) const;
    [[nodiscard]] qint64 getInteger(const QString& key) const;
    [[nodiscard]] double getDouble(const QString& key) const;
    // Throws JsonTypeError when the stored value is not a T.
    template <typename T> [[nodiscard]] T getValue(const QString& key, const T& defaultValue) const;
    [[nodiscard]] JsonObjectV2 getObject(
        const QString& key, const std::optional<JsonObjectV2>& defaultValue = {}) const;
    [[nodiscard]] JsonObjectV2 getJsonObject(const QString& key) const;
    [[nodiscard]] QList<JsonObjectV2> getObjects(const QString& key) const;
    [[nodiscard]] QStringList getStrings(const QString& key) const;
    [[nodiscard]] QList<double> getDoubles(const QString& key, const QList<double>& defaultValue = {}) const;

    // Slash-separated path with double-quoted keys that may hold slashes; throws JsonTypeError when the value
    // found is not a T.
    template <typename T = JsonValue> [[nodiscard]] std::optional<T> doQuery(const QString& path) const;

protected:
    // The value found under a path; for JsonObjectV2 results a raw map is wrapped.
    [[nodiscard]] std::optional<JsonValue> queryValue(const QString& path, bool wantObject) const;

private:
    friend class JsonValue;
    struct Held
    { };
    JsonObjectV2(Held, JsonValue value) noexcept
        : m_value(std::move(value))
    { }

    [[nodiscard]] const JsonValue* find(const QString& key) const;
    [[nodiscard]] static QStringList mergeQuotedKeys(const QStringList& segments);
    [[nodiscard]] static std::optional<JsonObjectV2> asChild(const JsonValue& value);
    static void extractElements(JsonValue& value);

    JsonValue m_value;
};

inline size_t qHash(const JsonObjectV2& object, size_t seed = 0) noexcept
{
    return object.hashCode() ^ seed;
}

template <typename T> T JsonObjectV2::getValue(const QString& key, const T& defaultValue) const
{
    const JsonValue* value = find(key);
    if (!value || value->isNull())
        return defaultValue;
    return value->as<T>();
}

template <typename T> std::optional<T> JsonObjectV2::doQuery(const QString& path) const
{
    std::optional<JsonValue> value = queryValue(path, std::same_as<T, JsonObjectV2>);
    if (!value)
        return std::nullopt;
    return value->as<T>();
}
