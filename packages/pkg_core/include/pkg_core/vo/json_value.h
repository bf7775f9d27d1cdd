#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringBuilder>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <concepts>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

class JsonObjectV2;
class JsonList;
class JsonMap;

using JsonListPtr = std::shared_ptr<JsonList>;
using JsonMapPtr = std::shared_ptr<JsonMap>;
using JsonObjectPtr = std::shared_ptr<JsonObjectV2>;

// Thrown when a stored value is read as a type it does not have.
class JsonTypeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Thrown by JsonObjectV2::fromMap and addAll for a value or pair they cannot take; what() is "Incompatible data".
class IncompatibleDataException : public std::runtime_error
{
public:
    IncompatibleDataException();
};

// Thrown when a value cannot be written as JSON text: no JSON form and no encoder for it, a cycle, or nesting
// deeper than JsonValue::MaxDepth.
class JsonWriteError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Thrown when wrapping the nested maps of a value built in code would go deeper than JsonValue::MaxDepth (a map
// that holds itself does).
class JsonNestingError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One value of a JSON tree: null, boolean, 64-bit integer, real, text, list, map, JSON object, date-time, or an
// opaque custom value for the writer's encoders. Lists, maps and JSON objects are held by shared pointer, so
// copies of a JsonValue share them.
class JsonValue
{
public:
    enum class Kind : quint8
    {
        Null,
        Bool,
        Integer,
        Real,
        String,
        List,
        Map,
        Object,
        DateTime,
        Custom
    };

    // Walks over values (writing, text forms, wrapping) stop at this nesting; the parser has the same limit.
    static constexpr int MaxDepth = 1024;

    JsonValue() noexcept = default;
    JsonValue(std::nullptr_t) noexcept { }
    // Only a real bool: a pointer or a text literal must not turn into true.
    template <std::same_as<bool> T>
    JsonValue(T value) noexcept
        : m_data(std::in_place_index<BoolIndex>, value)
    { }
    template <std::integral T>
    requires(!std::same_as<T, bool>) JsonValue(T value)
    noexcept
        : m_data(std::in_place_index<IntegerIndex>, static_cast<qint64>(value))
    { }
    template <std::floating_point T>
    JsonValue(T value) noexcept
        : m_data(std::in_place_index<RealIndex>, static_cast<double>(value))
    { }
    JsonValue(const QString& value)
        : m_data(std::in_place_index<StringIndex>, value)
    { }
    JsonValue(QString&& value) noexcept
        : m_data(std::in_place_index<StringIndex>, std::move(value))
    { }
    JsonValue(const char* utf8)
        : m_data(std::in_place_index<StringIndex>, QString::fromUtf8(utf8))
    { }
    JsonValue(const char16_t* text)
        : m_data(std::in_place_index<StringIndex>, QStringView(text).toString())
    { }
    JsonValue(QStringView text)
        : m_data(std::in_place_index<StringIndex>, text.toString())
    { }
    JsonValue(QLatin1StringView text)
        : m_data(std::in_place_index<StringIndex>, QString(text))
    { }
    template <typename A, typename B>
    JsonValue(const QStringBuilder<A, B>& text)
        : m_data(std::in_place_index<StringIndex>, QString(text))
    { }
    JsonValue(JsonListPtr list);
    JsonValue(JsonMapPtr map);
    // A plain JsonObjectV2 is kept as a handle on its map; a derived one or one that holds no map is copied into
    // a shared object of its own.
    JsonValue(const JsonObjectV2& object);
    // Keeps this very object (and its class).
    JsonValue(JsonObjectPtr object);
    JsonValue(const QDateTime& dateTime)
        : m_data(std::in_place_index<DateTimeIndex>, dateTime)
    { }

    // A value without a JSON form; the writer hands it to JsonObjectV2::stringEncoders().
    [[nodiscard]] static JsonValue custom(const QVariant& value);
    [[nodiscard]] static JsonValue list(std::initializer_list<JsonValue> items = {});
    [[nodiscard]] static JsonValue map(std::initializer_list<std::pair<QString, JsonValue>> entries = {});
    // A JsonObjectV2 over a new map with these entries, nested maps not wrapped.
    [[nodiscard]] static JsonValue object(std::initializer_list<std::pair<QString, JsonValue>> entries = {});

    [[nodiscard]] Kind kind() const noexcept;
    [[nodiscard]] bool isNull() const noexcept { return m_data.index() == NullIndex; }
    [[nodiscard]] bool isBool() const noexcept { return m_data.index() == BoolIndex; }
    [[nodiscard]] bool isInteger() const noexcept { return m_data.index() == IntegerIndex; }
    [[nodiscard]] bool isReal() const noexcept { return m_data.index() == RealIndex; }
    [[nodiscard]] bool isNumber() const noexcept { return isInteger() || isReal(); }
    [[nodiscard]] bool isString() const noexcept { return m_data.index() == StringIndex; }
    [[nodiscard]] bool isList() const noexcept { return m_data.index() == ListIndex; }
    // A raw map, not a JsonObjectV2.
    [[nodiscard]] bool isMap() const noexcept { return m_data.index() == MapIndex; }
    [[nodiscard]] bool isObject() const noexcept
    {
        return m_data.index() == ObjectMapIndex || m_data.index() == ObjectIndex;
    }
    // What the system treats as a map: a raw map or a JsonObjectV2.
    [[nodiscard]] bool isMapLike() const noexcept { return isMap() || isObject(); }
    [[nodiscard]] bool isDateTime() const noexcept { return m_data.index() == DateTimeIndex; }
    [[nodiscard]] bool isCustom() const noexcept { return m_data.index() == CustomIndex; }

    // Lenient reads: the value when it has that kind, else the fallback.
    [[nodiscard]] bool toBool(bool fallback = false) const noexcept;
    [[nodiscard]] qint64 toInteger(qint64 fallback = 0) const noexcept;
    // A real, or an integer converted to a real.
    [[nodiscard]] double toDouble(double fallback = 0.0) const noexcept;
    [[nodiscard]] QString toText(const QString& fallback = {}) const;
    // The text of a text value, without a copy (which would touch the text's own memory); empty for every other
    // kind. Valid while the value is unchanged.
    [[nodiscard]] QStringView textView() const noexcept
    {
        return isString() ? QStringView(m_data.get<StringIndex>()) : QStringView();
    }
    [[nodiscard]] JsonListPtr toList() const;
    // The map of a raw map or of a map-backed JsonObjectV2; null otherwise.
    [[nodiscard]] JsonMapPtr toMap() const;
    // A JsonObjectV2 held here (a handle on the same map); an empty object for every other kind.
    [[nodiscard]] JsonObjectV2 toObject() const;
    // The JsonObjectV2 held here as a shared object (made for a plain one kept as its map), or null.
    [[nodiscard]] JsonObjectPtr toObjectPtr() const;
    [[nodiscard]] QDateTime toDateTime() const;
    [[nodiscard]] QVariant toCustom() const;

    // Strict reads: a value of another kind is a JsonTypeError. JsonValue itself takes anything.
    template <typename T> [[nodiscard]] T as() const;

    // The text form used by getString: texts as they are, reals as JsonObjectV2::realToText, JSON objects as
    // compact JSON, lists as "[a, b]", raw maps as "{k: v}", date-times as "2024-01-31 12:30:00.000".
    [[nodiscard]] QString textForm() const;

    // Containers compare by identity, scalars by value (an integer equals the real of the same number).
    [[nodiscard]] bool operator==(const JsonValue& other) const noexcept;
    [[nodiscard]] size_t hash(size_t seed = 0) const noexcept;

    [[nodiscard]] static QString kindName(Kind kind);

private:
    friend class JsonObjectV2;
    friend class JsonMap;
    friend class JsonList;
    friend struct JsonValueAccess;

    enum Index : size_t
    {
        NullIndex,
        BoolIndex,
        IntegerIndex,
        RealIndex,
        StringIndex,
        ListIndex,
        MapIndex,
        ObjectMapIndex, // a plain JsonObjectV2, kept as its map
        ObjectIndex, // any other JsonObjectV2
        DateTimeIndex,
        CustomIndex
    };

    struct ObjectOverMap
    { };
    JsonValue(ObjectOverMap, JsonMapPtr map) noexcept
        : m_data(std::in_place_index<ObjectMapIndex>, std::move(map))
    { }

    // A container held only here, which its owner's destructor may take over to free it without recursion.
    [[nodiscard]] bool isUniqueContainer() const noexcept;

    // A tagged union of 24 bytes where a std::variant takes 32: a text is a QString in place, whose first word (its
    // data pointer) is null or a heap address; every other kind stores index + 1 there, which no address can be,
    // and its payload after it. Payloads are moved by their own move constructors and always destroyed; a moved-from
    // storage holds null.
    class Storage
    {
    public:
        using Types = std::tuple<std::monostate, bool, qint64, double, QString, JsonListPtr, JsonMapPtr, JsonMapPtr,
            JsonObjectPtr, QDateTime, std::shared_ptr<const QVariant>>;
        template <size_t I> using Type = std::tuple_element_t<I, Types>;
        static constexpr size_t Count = std::tuple_size_v<Types>;

        Storage() noexcept { setTag(NullIndex); }
        template <size_t I, typename... Args> explicit Storage(std::in_place_index_t<I>, Args&&... args)
        {
            setTag(NullIndex);
            construct<I>(std::forward<Args>(args)...);
        }
        Storage(const Storage& other)
        {
            setTag(NullIndex);
            dispatch(other.index(), [&]<size_t I>() { construct<I>(other.get<I>()); });
        }
        Storage(Storage&& other) noexcept
        {
            setTag(NullIndex);
            takeFrom(other);
        }
        Storage& operator=(const Storage& other)
        {
            if (this != &other) {
                // Copied before the old payload goes: other may live inside it.
                Storage copy(other);
                reset();
                takeFrom(copy);
            }
            return *this;
        }
        Storage& operator=(Storage&& other) noexcept
        {
            if (this != &other) {
                // Taken out before the old payload goes: other may live inside it.
                Storage taken(std::move(other));
                reset();
                takeFrom(taken);
            }
            return *this;
        }
        ~Storage() { destroy(); }

        [[nodiscard]] size_t index() const noexcept
        {
            quintptr word;
            std::memcpy(&word, m_bytes, sizeof word);
            return word == 0 || word > quintptr(Count) ? size_t(StringIndex) : size_t(word - 1);
        }
        template <size_t I> [[nodiscard]] Type<I>& get() noexcept { return *slot<I>(); }
        template <size_t I> [[nodiscard]] const Type<I>& get() const noexcept
        {
            return *const_cast<Storage*>(this)->slot<I>();
        }
        template <size_t I, typename... Args> Type<I>& emplace(Args&&... args)
        {
            reset();
            construct<I>(std::forward<Args>(args)...);
            return get<I>();
        }

    private:
        void setTag(size_t index) noexcept
        {
            const quintptr word = quintptr(index) + 1;
            std::memcpy(m_bytes, &word, sizeof word);
        }
        template <size_t I> Type<I>* slot() noexcept
        {
            if constexpr (I == StringIndex)
                return std::launder(reinterpret_cast<QString*>(m_bytes));
            else
                return std::launder(reinterpret_cast<Type<I>*>(m_bytes + sizeof(quintptr)));
        }
        // Only into a storage that holds null; the tag is written once the payload exists.
        template <size_t I, typename... Args> void construct(Args&&... args)
        {
            static_assert(sizeof(Type<I>) <= sizeof m_bytes - (I == StringIndex ? 0 : sizeof(quintptr)));
            static_assert(alignof(Type<I>) <= alignof(quintptr));
            if constexpr (I == StringIndex) {
                new (m_bytes) QString(std::forward<Args>(args)...);
            } else {
                new (m_bytes + sizeof(quintptr)) Type<I>(std::forward<Args>(args)...);
                setTag(I);
            }
        }
        // Calls f.operator()<I>() for the index I that holds.
        template <typename F, size_t... I> static void dispatchOver(size_t index, F& f, std::index_sequence<I...>)
        {
            static_cast<void>(((index == I ? (f.template operator()<I>(), true) : false) || ...));
        }
        template <typename F> static void dispatch(size_t index, F&& f)
        {
            dispatchOver(index, f, std::make_index_sequence<Count>());
        }
        void destroy() noexcept
        {
            dispatch(index(), [this]<size_t I>() { std::destroy_at(slot<I>()); });
        }
        void reset() noexcept
        {
            destroy();
            setTag(NullIndex);
        }
        // Moves other's payload into this null storage and leaves other null.
        void takeFrom(Storage& other) noexcept
        {
            dispatch(other.index(), [&]<size_t I>() {
                static_assert(std::is_nothrow_move_constructible_v<Type<I>>);
                construct<I>(std::move(other.get<I>()));
            });
            other.reset();
        }

        alignas(quintptr) unsigned char m_bytes[sizeof(QString)];
    };
    static_assert(sizeof(QString) == 3 * sizeof(quintptr));

    Storage m_data;
};

inline size_t qHash(const JsonValue& value, size_t seed = 0) noexcept
{
    return value.hash(seed);
}

// An ordered list of values; nested containers are freed without recursion.
class JsonList : public QList<JsonValue>
{
public:
    using QList<JsonValue>::QList;
    JsonList() = default;
    JsonList(const JsonList&) = default;
    JsonList(JsonList&&) noexcept = default;
    JsonList& operator=(const JsonList&) = default;
    JsonList& operator=(JsonList&&) noexcept = default;
    ~JsonList();
};

// A JSON list of the texts, in their order.
[[nodiscard]] JsonValue textListValue(const QStringList& texts);

// A key of a JsonMap: one pointer to a shared immutable text. Keys are taken from a process-wide table while it
// has room for them (short keys, a bounded count), so the many records of a class hold each of their keys once and a
// map entry takes 32 bytes; any other key has a text of its own.
class JsonKey
{
public:
    explicit JsonKey(const QString& text);
    JsonKey(const JsonKey& other) noexcept
        : m_node(other.m_node)
    {
        if (m_node && !m_node->shared)
            m_node->ref.fetch_add(1, std::memory_order_relaxed);
    }
    JsonKey(JsonKey&& other) noexcept
        : m_node(std::exchange(other.m_node, nullptr))
    { }
    JsonKey& operator=(const JsonKey& other) noexcept
    {
        JsonKey copy(other);
        std::swap(m_node, copy.m_node);
        return *this;
    }
    JsonKey& operator=(JsonKey&& other) noexcept
    {
        JsonKey taken(std::move(other));
        std::swap(m_node, taken.m_node);
        return *this;
    }
    ~JsonKey()
    {
        if (m_node && !m_node->shared && m_node->ref.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete m_node;
    }

    [[nodiscard]] const QString& text() const noexcept { return m_node->text; }
    [[nodiscard]] bool isSameKey(const JsonKey& other) const noexcept { return m_node == other.m_node; }
    // One of the process-wide table's keys, the only node of its text.
    [[nodiscard]] bool isShared() const noexcept { return m_node->shared; }

private:
    // The table's nodes live for good, so their keys are copied and dropped without counting: a parsed tree
    // holds a million of them.
    struct Node
    {
        QString text;
        std::atomic<qint32> ref;
        bool shared;
    };
    static Node* intern(const QString& text);

    Node* m_node;
};

// A map from text keys to values that keeps insertion order. Maps are searched in order, comparing key lengths
// first, which for records of a few dozen keys is faster than a hash index and costs no memory; a hash index is
// built once a map grows past IndexThreshold entries.
class JsonMap
{
    struct Slot
    {
        JsonKey key;
        JsonValue value;
    };

public:
    using Entry = std::pair<QString, JsonValue>;
    // What iterating a map gives: its key and its value, both still owned by the map.
    using Member = std::pair<const QString&, const JsonValue&>;
    static constexpr qsizetype IndexThreshold = 64;

    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Member;
        using difference_type = std::ptrdiff_t;
        using reference = Member;
        using pointer = void;

        const_iterator() = default;
        [[nodiscard]] Member operator*() const noexcept { return { m_slot->key.text(), m_slot->value }; }
        const_iterator& operator++() noexcept
        {
            ++m_slot;
            return *this;
        }
        const_iterator operator++(int) noexcept
        {
            const_iterator before = *this;
            ++m_slot;
            return before;
        }
        [[nodiscard]] bool operator==(const const_iterator&) const noexcept = default;

    private:
        friend class JsonMap;
        explicit const_iterator(const Slot* slot) noexcept
            : m_slot(slot)
        { }
        const Slot* m_slot = nullptr;
    };

    JsonMap() = default;
    JsonMap(std::initializer_list<Entry> entries);
    // A map whose first entries go into room made with it (see JsonValueAccess::newParsedMap).
    struct Room;
    explicit JsonMap(const Room& room) noexcept;
    JsonMap(const JsonMap& other);
    JsonMap& operator=(const JsonMap& other);
    ~JsonMap();

    [[nodiscard]] qsizetype size() const noexcept { return qsizetype(m_entries.size()); }
    [[nodiscard]] bool isEmpty() const noexcept { return m_entries.empty(); }
    [[nodiscard]] qsizetype capacity() const noexcept { return qsizetype(m_entries.capacity()); }
    [[nodiscard]] bool contains(const QString& key) const { return indexOf(key) >= 0; }
    [[nodiscard]] const JsonValue* find(const QString& key) const;
    [[nodiscard]] JsonValue* find(const QString& key);
    // find, looking at the entry hint first and leaving in hint where the key was found: maps of one kind mostly
    // hold their keys in the same order, so a pass over many of them finds each key at once.
    [[nodiscard]] const JsonValue* find(const QString& key, qsizetype& hint) const;
    // find by a key made once for many look-ups: a key of the shared table finds its entry by its node alone,
    // without reading a text.
    [[nodiscard]] const JsonValue* find(const JsonKey& key) const;
    [[nodiscard]] bool contains(const JsonKey& key) const { return indexOf(key) >= 0; }
    // Asks the processor for the first entries before they are read: a pass over thousands of maps otherwise
    // waits on memory for each of them in turn.
    void prefetch() const noexcept
    {
        const char* const first = reinterpret_cast<const char*>(m_entries.data());
        for (size_t offset = 0; offset < std::min(m_entries.size(), PrefetchedEntries) * sizeof(Slot); offset += 64)
            __builtin_prefetch(first + offset);
        // And the last entry, where a pass over the cache finds the key it adds to every record.
        if (m_entries.size() > PrefetchedEntries)
            __builtin_prefetch(first + (m_entries.size() - 1) * sizeof(Slot));
    }
    // Asks for the texts of the first entries, once prefetch() has brought the entries themselves: each text is a
    // block of its own elsewhere on the heap.
    void prefetchTexts() const noexcept
    {
        const size_t count = std::min(m_entries.size(), PrefetchedEntries);
        for (size_t i = 0; i < count; ++i) {
            if (const QStringView text = m_entries[i].value.textView(); !text.isEmpty())
                __builtin_prefetch(text.data());
        }
    }
    // The value under the key, or null.
    [[nodiscard]] JsonValue value(const QString& key) const;
    // Overwrites the value of an existing key in place, else appends the entry.
    void insert(const QString& key, JsonValue value);
    void insert(const JsonKey& key, JsonValue value);
    // insert for every entry of other in its order; other may be this map.
    void insertAll(const JsonMap& other);
    // Removes the key and returns its value (null when absent).
    JsonValue take(const QString& key);
    void clear();
    void reserve(qsizetype size) { m_entries.reserve(size_t(size)); }
    [[nodiscard]] QStringList keys() const;

    // A copy of the entries in their order.
    [[nodiscard]] std::vector<Entry> entries() const;
    [[nodiscard]] const_iterator begin() const noexcept { return const_iterator(m_entries.data()); }
    [[nodiscard]] const_iterator end() const noexcept { return const_iterator(m_entries.data() + m_entries.size()); }
    [[nodiscard]] const QString& keyAt(qsizetype index) const { return m_entries[size_t(index)].key.text(); }
    // Values may be changed in place; keys may not.
    [[nodiscard]] JsonValue& valueAt(qsizetype index) { return m_entries[size_t(index)].value; }
    [[nodiscard]] const JsonValue& valueAt(qsizetype index) const { return m_entries[size_t(index)].value; }

private:
    friend struct JsonValueAccess;

    // A record's own keys, before the fields a list reads: a few cache lines.
    static constexpr size_t PrefetchedEntries = 8;

    [[nodiscard]] qsizetype indexOf(const QString& key) const;
    [[nodiscard]] qsizetype indexOf(const JsonKey& key) const;
    [[nodiscard]] bool hasKeyAt(qsizetype index, const QString& key) const noexcept;
    void buildIndex() const;
    void append(JsonKey key, JsonValue value);

    // The entries in order: on the heap, or in room that came with the map's own block, which is not freed apart
    // from it.
    class Slots
    {
    public:
        Slots() noexcept = default;
        Slots(const Slots& other);
        Slots(Slots&& other) noexcept
            : m_data(std::exchange(other.m_data, nullptr))
            , m_size(std::exchange(other.m_size, 0u))
            , m_capacity(std::exchange(other.m_capacity, 0u))
            , m_owned(std::exchange(other.m_owned, false))
        { }
        Slots& operator=(Slots other) noexcept
        {
            swap(other);
            return *this;
        }
        ~Slots();
        void swap(Slots& other) noexcept
        {
            std::swap(m_data, other.m_data);
            std::swap(m_size, other.m_size);
            std::swap(m_capacity, other.m_capacity);
            std::swap(m_owned, other.m_owned);
        }
        // Only while empty and holding no storage.
        void adopt(Slot* room, size_t capacity) noexcept
        {
            m_data = room;
            m_capacity = quint32(capacity);
        }

        [[nodiscard]] size_t size() const noexcept { return m_size; }
        [[nodiscard]] bool empty() const noexcept { return m_size == 0; }
        [[nodiscard]] size_t capacity() const noexcept { return m_capacity; }
        [[nodiscard]] Slot* data() noexcept { return m_data; }
        [[nodiscard]] const Slot* data() const noexcept { return m_data; }
        [[nodiscard]] Slot& operator[](size_t index) noexcept { return m_data[index]; }
        [[nodiscard]] const Slot& operator[](size_t index) const noexcept { return m_data[index]; }
        [[nodiscard]] Slot* begin() noexcept { return m_data; }
        [[nodiscard]] Slot* end() noexcept { return m_data + m_size; }
        [[nodiscard]] const Slot* begin() const noexcept { return m_data; }
        [[nodiscard]] const Slot* end() const noexcept { return m_data + m_size; }
        [[nodiscard]] Slot& back() noexcept { return m_data[m_size - 1]; }
        void reserve(size_t capacity);
        template <typename... Args> Slot& emplace_back(Args&&... args)
        {
            if (m_size == m_capacity)
                reserve(std::max<size_t>(4, size_t(m_capacity) * 2));
            Slot* const slot = new (m_data + m_size) Slot { std::forward<Args>(args)... };
            ++m_size;
            return *slot;
        }
        void push_back(Slot&& slot) { emplace_back(std::move(slot)); }
        void erase(Slot* position) noexcept;

    private:
        Slot* m_data = nullptr;
        quint32 m_size = 0;
        quint32 m_capacity = 0;
        bool m_owned = false;
    };

    Slots m_entries;
    mutable std::unique_ptr<QHash<QString, qsizetype>> m_index;
};

struct JsonMap::Room
{
    static constexpr size_t alignment = alignof(Slot);
    [[nodiscard]] size_t bytes() const noexcept { return capacity * sizeof(Slot); }
    // Called by the allocation of the map's block, before the map is made in it.
    void placeAt(void* at) noexcept { first = static_cast<Slot*>(at); }

    size_t capacity = 0;
    Slot* first = nullptr;
};

namespace JsonValueDetail {
// The value itself, seen as depending on T: a call on it waits for T, by when JsonObjectV2 is complete.
template <typename T, typename V> const V& dependent(const V& value)
{
    return value;
}
} // namespace JsonValueDetail

template <typename T> T JsonValue::as() const
{
    auto fail = [this]() -> T {
        throw JsonTypeError("A value of kind " + kindName(kind()).toStdString() + " is not of the requested type");
    };
    if constexpr (std::same_as<T, JsonValue>) {
        return *this;
    } else if constexpr (std::same_as<T, bool>) {
        return isBool() ? m_data.get<BoolIndex>() : fail();
    } else if constexpr (std::integral<T>) {
        return isInteger() ? static_cast<T>(m_data.get<IntegerIndex>()) : fail();
    } else if constexpr (std::floating_point<T>) {
        return isReal() ? static_cast<T>(m_data.get<RealIndex>()) : fail();
    } else if constexpr (std::same_as<T, QString>) {
        return isString() ? m_data.get<StringIndex>() : fail();
    } else if constexpr (std::same_as<T, JsonListPtr>) {
        return isList() ? m_data.get<ListIndex>() : fail();
    } else if constexpr (std::same_as<T, JsonMapPtr>) {
        return isMapLike() ? toMap() : fail();
    } else if constexpr (std::same_as<T, JsonObjectV2>) {
        return isObject() ? JsonValueDetail::dependent<T>(*this).toObject() : fail();
    } else if constexpr (std::same_as<T, QDateTime>) {
        return isDateTime() ? m_data.get<DateTimeIndex>() : fail();
    } else {
        static_assert(std::same_as<T, QVariant>, "no JSON value has this type");
        return isCustom() ? toCustom() : fail();
    }
}
