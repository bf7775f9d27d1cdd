/*
 * Implements the JSON value together with its list, map and map key. A value holds one of several
 * storages, picked by index; lists and maps sit behind shared pointers, so copying a value shares
 * its container, and equality and hash go by the container's identity. A map keeps its entries in
 * insertion order in one array, found by a scan while it is small and through a lazily built hash
 * index once it is large. Key texts are interned in a process-wide table, which lets lookups
 * compare nodes instead of characters. The destructors of lists and maps both go through
 * freeValues, which shares per-thread state to bound the recursion.
 */
#include "pkg_core/vo/json_value.h"

#include "pkg_core/vo/json_object_v2.h"
#include "vo/json_value_access.h"

#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <typeinfo>

namespace {

// Lists and maps free their values by plain recursion up to this nesting; deeper containers are handed to a
// list that the outermost destructor works off one at a time, so that a deeply nested value built in code does
// not take one stack frame per level. Both thread-locals are trivially destructible, so values that die after the
// thread's other thread-locals (static objects at exit) are freed safely too.
constexpr int FreeRecursionLimit = 64;
// Counts the freeValues calls now running on this thread; the call that raises it to 1 is the
// outermost and has to empty t_deferred.
thread_local int t_freeDepth = 0;
thread_local std::vector<JsonValue>* t_deferred = nullptr;

// Empties the container as well as freeing its values, so it serves both a destructor and clear.
// The first 64 nested calls free directly; the 65th sees a depth of 64 and moves its inner
// containers to t_deferred instead.
template <typename Values> void freeValues(Values& values)
{
    if (t_freeDepth >= FreeRecursionLimit) {
        if (!t_deferred)
            t_deferred = new std::vector<JsonValue>;
        for (auto& value : values) {
            // A container with other owners would not be freed by letting go of it here, so it
            // cannot deepen the recursion and needs no deferring.
            if (JsonValueAccess::isUniqueContainer(JsonValueAccess::valueOf(value)))
                t_deferred->push_back(std::move(JsonValueAccess::valueOf(value)));
        }
    }
    ++t_freeDepth;
    Values().swap(values);
    if (t_freeDepth == 1 && t_deferred) {
        // Each dying value may append more containers to the list while it is freed, so it is
        // taken off before it dies and the list is tested anew each round. The depth stays at 1
        // until the loop ends, which keeps nested calls from starting a loop of their own.
        while (!t_deferred->empty()) {
            JsonValue dying = std::move(t_deferred->back());
            t_deferred->pop_back();
        }
        delete t_deferred;
        t_deferred = nullptr;
    }
    --t_freeDepth;
}

// Compares without rounding in either direction. The range test has to precede the cast, which is
// undefined for a real outside qint64; NaN fails it too.
bool integerEqualsReal(qint64 integer, double real)
{
    // 2^63 itself is not a qint64.
    if (!(real >= -9223372036854775808.0 && real < 9223372036854775808.0))
        return false;
    // Both halves are needed: 9007199254740993 turns into the real 9007199254740992.0 and is told
    // apart only by the first, while 1 against 1.5 is told apart only by the second.
    return static_cast<qint64>(real) == integer && static_cast<double>(integer) == real;
}

// Relies on the text starting with a ten-character date (yyyy-MM-dd), so that index 10 is the
// separator before the time.
QString dateTimeTextForm(const QDateTime& dateTime)
{
    QString text = JsonObjectV2::dateTimeToText(dateTime);
    text[10] = QLatin1Char(' ');
    return text;
}

} // namespace

// Writes lists and maps recursively, with active as the stack of containers being written. A
// container met again inside itself is cut short: a list holding 1 and itself gives "[1, [...]]".
// One that merely occurs twice side by side is written out both times, since it leaves the stack
// when done. Nesting of MaxDepth levels is cut in the same way.
void JsonValueAccess::appendTextForm(const JsonValue& value, QString& out, std::vector<const void*>& active)
{
    const auto nested = [&](const void* identity, QLatin1StringView cut, auto&& body) {
        if (qsizetype(active.size()) >= JsonValue::MaxDepth
            || std::find(active.begin(), active.end(), identity) != active.end()) {
            out += cut;
            return;
        }
        active.push_back(identity);
        body();
        active.pop_back();
    };
    switch (value.m_data.index()) {
    case JsonValue::ListIndex: {
        const JsonList* list = value.m_data.get<JsonValue::ListIndex>().get();
        nested(list, QLatin1StringView("[...]"), [&] {
            out += QLatin1Char('[');
            for (qsizetype i = 0; i < list->size(); ++i) {
                if (i > 0)
                    out += QLatin1StringView(", ");
                appendTextForm(list->at(i), out, active);
            }
            out += QLatin1Char(']');
        });
        break;
    }
    case JsonValue::MapIndex: {
        const JsonMap* map = value.m_data.get<JsonValue::MapIndex>().get();
        nested(map, QLatin1StringView("{...}"), [&] {
            out += QLatin1Char('{');
            bool first = true;
            for (const auto& [key, item] : *map) {
                if (!first)
                    out += QLatin1StringView(", ");
                first = false;
                out += key + QLatin1StringView(": ");
                appendTextForm(item, out, active);
            }
            out += QLatin1Char('}');
        });
        break;
    }
    // textForm comes back here only for lists and maps, so the two methods do not call each other
    // without end. Strings are written bare, without quotes.
    default:
        out += value.textForm();
    }
}

// Gives the slot for a key that may have occurred before, reset to null. For a repeated key the
// first position is kept and the later value wins: with "a" given as 1 and then 2, the second call
// returns slot 0 again. The reference holds only until the entries move or are erased.
JsonValue& JsonValueAccess::repeatedSlot(JsonMap& map, JsonKey&& key, bool shared)
{
    if (map.m_index || map.size() >= JsonMap::IndexThreshold) {
        const qsizetype index = map.indexOf(key.text());
        if (index < 0) {
            // Through append, so that an index that exists learns of the new entry; the direct
            // emplace at the end of this method is reached only without an index.
            map.append(std::move(key), JsonValue());
            return map.m_entries.back().value;
        }
        JsonValue& slot = map.m_entries[size_t(index)].value;
        slot = JsonValue();
        return slot;
    }
    for (JsonMap::Slot& slot : map.m_entries) {
        // The caller may pass shared only when comparing nodes is enough to tell the keys apart;
        // otherwise the texts are compared.
        if (shared ? slot.key.isSameKey(key) : slot.key.text() == key.text()) {
            slot.value = JsonValue();
            return slot.value;
        }
    }
    return map.m_entries.emplace_back(std::move(key), JsonValue()).value;
}

IncompatibleDataException::IncompatibleDataException()
    : std::runtime_error("Incompatible data")
{ }

JsonValue::JsonValue(JsonListPtr list)
{
    // An empty pointer leaves a default value, so a list value built here always has a list behind
    // it; appendTextForm dereferences it without a test.
    if (list)
        m_data.emplace<ListIndex>(std::move(list));
}

JsonValue::JsonValue(JsonMapPtr map)
{
    if (map)
        m_data.emplace<MapIndex>(std::move(map));
}

JsonValue::JsonValue(const JsonObjectV2& object)
{
    // An object of exactly this type that holds a map is stored as the map pointer alone, which
    // saves an allocation; the value and the object then share that map. The rest are stored as a
    // separate JsonObjectV2.
    if (typeid(object) == typeid(JsonObjectV2) && object.m_value.isMap())
        m_data.emplace<ObjectMapIndex>(object.m_value.m_data.get<MapIndex>());
    else
        m_data.emplace<ObjectIndex>(std::make_shared<JsonObjectV2>(object));
}

JsonValue::JsonValue(JsonObjectPtr object)
{
    if (object)
        m_data.emplace<ObjectIndex>(std::move(object));
}

JsonValue JsonValue::custom(const QVariant& value)
{
    JsonValue result;
    // The variant is const and shared, so copies of the value point to the same one.
    result.m_data.emplace<CustomIndex>(std::make_shared<const QVariant>(value));
    return result;
}

JsonValue JsonValue::list(std::initializer_list<JsonValue> items)
{
    return JsonValue(std::make_shared<JsonList>(items));
}

JsonValue JsonValue::map(std::initializer_list<std::pair<QString, JsonValue>> entries)
{
    return JsonValue(std::make_shared<JsonMap>(entries));
}

JsonValue JsonValue::object(std::initializer_list<std::pair<QString, JsonValue>> entries)
{
    // The tag makes the value an object although only a map is stored; no JsonObjectV2 is built
    // until toObject or toObjectPtr needs one.
    return JsonValue(ObjectOverMap {}, std::make_shared<JsonMap>(entries));
}

JsonValue::Kind JsonValue::kind() const noexcept
{
    switch (m_data.index()) {
    case NullIndex:
        return Kind::Null;
    case BoolIndex:
        return Kind::Bool;
    case IntegerIndex:
        return Kind::Integer;
    case RealIndex:
        return Kind::Real;
    case StringIndex:
        return Kind::String;
    case ListIndex:
        return Kind::List;
    case MapIndex:
        return Kind::Map;
    // Two storages, one kind: callers cannot tell from it whether the object is stored as a bare
    // map.
    case ObjectMapIndex:
    case ObjectIndex:
        return Kind::Object;
    case DateTimeIndex:
        return Kind::DateTime;
    default:
        return Kind::Custom;
    }
}

QString JsonValue::kindName(Kind kind)
{
    switch (kind) {
    case Kind::Null:
        return QStringLiteral("null");
    case Kind::Bool:
        return QStringLiteral("bool");
    case Kind::Integer:
        return QStringLiteral("integer");
    case Kind::Real:
        return QStringLiteral("real");
    case Kind::String:
        return QStringLiteral("text");
    case Kind::List:
        return QStringLiteral("list");
    case Kind::Map:
        return QStringLiteral("map");
    case Kind::Object:
        return QStringLiteral("JsonObjectV2");
    case Kind::DateTime:
        return QStringLiteral("date-time");
    // With no default label, a compiler can warn when a new kind is missing here.
    case Kind::Custom:
        break;
    }
    return QStringLiteral("custom");
}

bool JsonValue::toBool(bool fallback) const noexcept
{
    return isBool() ? m_data.get<BoolIndex>() : fallback;
}

qint64 JsonValue::toInteger(qint64 fallback) const noexcept
{
    return isInteger() ? m_data.get<IntegerIndex>() : fallback;
}

double JsonValue::toDouble(double fallback) const noexcept
{
    if (isReal())
        return m_data.get<RealIndex>();
    if (isInteger())
        return static_cast<double>(m_data.get<IntegerIndex>());
    return fallback;
}

// Gives the fallback for everything but a string; textForm is the one that renders other kinds.
QString JsonValue::toText(const QString& fallback) const
{
    return isString() ? m_data.get<StringIndex>() : fallback;
}

JsonListPtr JsonValue::toList() const
{
    return isList() ? m_data.get<ListIndex>() : nullptr;
}

// Accepts objects as well as maps. For both map storages the result is the stored map itself and
// not a copy, so a change made through it shows in this value.
JsonMapPtr JsonValue::toMap() const
{
    switch (m_data.index()) {
    case MapIndex:
        return m_data.get<MapIndex>();
    case ObjectMapIndex:
        return m_data.get<ObjectMapIndex>();
    case ObjectIndex:
        return m_data.get<ObjectIndex>()->heldMap();
    default:
        return nullptr;
    }
}

JsonObjectV2 JsonValue::toObject() const
{
    if (m_data.index() == ObjectMapIndex)
        return JsonObjectV2(JsonObjectV2::Held {}, JsonValue(m_data.get<ObjectMapIndex>()));
    if (m_data.index() == ObjectIndex)
        return *m_data.get<ObjectIndex>();
    return JsonObjectV2();
}

// For an object stored as a map, each call makes a new JsonObjectV2 over the same map, so the
// returned pointers differ from call to call and cannot serve as an identity.
JsonObjectPtr JsonValue::toObjectPtr() const
{
    if (m_data.index() == ObjectMapIndex)
        return std::make_shared<JsonObjectV2>(toObject());
    if (m_data.index() == ObjectIndex)
        return m_data.get<ObjectIndex>();
    return nullptr;
}

QDateTime JsonValue::toDateTime() const
{
    return isDateTime() ? m_data.get<DateTimeIndex>() : QDateTime();
}

QVariant JsonValue::toCustom() const
{
    return isCustom() ? *m_data.get<CustomIndex>() : QVariant();
}

// Lists and maps start with an empty stack of active containers; an object's text is left to its
// own toString.
QString JsonValue::textForm() const
{
    switch (m_data.index()) {
    case NullIndex:
        return QStringLiteral("null");
    case BoolIndex:
        return m_data.get<BoolIndex>() ? QStringLiteral("true") : QStringLiteral("false");
    case IntegerIndex:
        return QString::number(m_data.get<IntegerIndex>());
    case RealIndex:
        return JsonObjectV2::realToText(m_data.get<RealIndex>());
    case StringIndex:
        return m_data.get<StringIndex>();
    case ListIndex:
    case MapIndex: {
        QString out;
        std::vector<const void*> active;
        JsonValueAccess::appendTextForm(*this, out, active);
        return out;
    }
    case ObjectMapIndex:
    case ObjectIndex:
        return toObject().toString();
    case DateTimeIndex:
        return dateTimeTextForm(m_data.get<DateTimeIndex>());
    default:
        return toCustom().toString();
    }
}

// An integer equals a real of exactly the same number, and the two object storages can equal each
// other; otherwise the storages must match, so true never equals 1. Lists and maps are equal only
// when they are the same container: two separate lists with the same items differ.
bool JsonValue::operator==(const JsonValue& other) const noexcept
{
    const size_t left = m_data.index();
    const size_t right = other.m_data.index();
    if (left == IntegerIndex && right == RealIndex)
        return integerEqualsReal(m_data.get<IntegerIndex>(), other.m_data.get<RealIndex>());
    if (left == RealIndex && right == IntegerIndex)
        return integerEqualsReal(other.m_data.get<IntegerIndex>(), m_data.get<RealIndex>());
    if (isObject() && other.isObject()) {
        if (left == ObjectMapIndex && right == ObjectMapIndex)
            return m_data.get<ObjectMapIndex>() == other.m_data.get<ObjectMapIndex>();
        // At least one side is a stored JsonObjectV2, so both are brought to that form and its own
        // comparison decides.
        return *toObjectPtr() == *other.toObjectPtr();
    }
    if (left != right)
        return false;
    switch (left) {
    case NullIndex:
        return true;
    case BoolIndex:
        return m_data.get<BoolIndex>() == other.m_data.get<BoolIndex>();
    case IntegerIndex:
        return m_data.get<IntegerIndex>() == other.m_data.get<IntegerIndex>();
    case RealIndex:
        return m_data.get<RealIndex>() == other.m_data.get<RealIndex>();
    case StringIndex:
        return m_data.get<StringIndex>() == other.m_data.get<StringIndex>();
    case ListIndex:
        return m_data.get<ListIndex>() == other.m_data.get<ListIndex>();
    case MapIndex:
        return m_data.get<MapIndex>() == other.m_data.get<MapIndex>();
    case DateTimeIndex:
        return m_data.get<DateTimeIndex>() == other.m_data.get<DateTimeIndex>();
    default:
        return *m_data.get<CustomIndex>() == *other.m_data.get<CustomIndex>();
    }
}

// Has to agree with operator==: equal values need equal hashes. Lists and maps therefore hash by
// address, which also means that changing their contents does not change the hash.
size_t JsonValue::hash(size_t seed) const noexcept
{
    switch (m_data.index()) {
    case NullIndex:
        return ::qHash(quintptr(0), seed);
    case BoolIndex:
        return ::qHash(m_data.get<BoolIndex>(), seed);
    case IntegerIndex:
        return ::qHash(m_data.get<IntegerIndex>(), seed);
    case RealIndex: {
        // Equal to the integer of the same number, so it hashes alike.
        const double real = m_data.get<RealIndex>();
        // The range test guards the cast, as in integerEqualsReal; 2.0 hashes as the integer 2,
        // and 2.5 as a real.
        if (real >= -9223372036854775808.0 && real < 9223372036854775808.0 && std::trunc(real) == real)
            return ::qHash(static_cast<qint64>(real), seed);
        return ::qHash(real, seed);
    }
    case StringIndex:
        return ::qHash(m_data.get<StringIndex>(), seed);
    case ListIndex:
        return ::qHash(quintptr(m_data.get<ListIndex>().get()), seed);
    case MapIndex:
        return ::qHash(quintptr(m_data.get<MapIndex>().get()), seed);
    case ObjectMapIndex:
    case ObjectIndex:
        // Through the object form, so that both storages of an object use the same hash code.
        return toObjectPtr()->hashCode() ^ seed;
    case DateTimeIndex:
        return ::qHash(m_data.get<DateTimeIndex>(), seed);
    default:
        // Custom values all share one hash, which keeps equal ones alike; telling them apart is
        // left to operator==.
        return seed;
    }
}

// A count of one means that dropping this value frees the container and what it alone holds. Other
// kinds, custom ones included, give false.
bool JsonValue::isUniqueContainer() const noexcept
{
    switch (m_data.index()) {
    case ListIndex:
        return m_data.get<ListIndex>().use_count() == 1;
    case MapIndex:
        return m_data.get<MapIndex>().use_count() == 1;
    case ObjectMapIndex:
        return m_data.get<ObjectMapIndex>().use_count() == 1;
    case ObjectIndex:
        return m_data.get<ObjectIndex>().use_count() == 1;
    default:
        return false;
    }
}

JsonList::~JsonList()
{
    // Elements still shared with another QList are not ours to take.
    if (isDetached())
        freeValues<QList<JsonValue>>(*this);
}

JsonKey::JsonKey(const QString& text)
    : m_node(intern(text))
{ }

// Returns the one shared node for a text in the table, or a private node when the text is longer
// than 64 characters or the table is full. Nothing is ever removed, so a text that was turned away
// cannot get in later.
JsonKey::Node* JsonKey::intern(const QString& text)
{
    static constexpr qsizetype MaxSharedLength = 64;
    static constexpr qsizetype MaxSharedKeys = 8192;
    struct Table
    {
        std::mutex mutex;
        QHash<QString, Node*> nodes;
    };
    // Never destroyed: keys in static objects may be made or dropped at exit, and shared nodes live for good.
    static Table* const table = new Table;
    if (text.size() <= MaxSharedLength) {
        // One lock covers both the lookup and the insertion; otherwise two threads could each make
        // a node for the same text, and comparing nodes would miss equal keys.
        const std::lock_guard lock(table->mutex);
        if (Node* const found = table->nodes.value(text))
            return found;
        if (table->nodes.size() < MaxSharedKeys) {
            // A text without heap data of its own (a literal, raw data) is copied: the table outlives it.
            const QString owned = text.data_ptr().isMutable() ? text : QString(text.constData(), text.size());
            Node* const node = new Node { owned, 1, true };
            table->nodes.insert(owned, node);
            return node;
        }
    }
    // Made anew by each call, so two private nodes can carry the same text; such keys have to be
    // compared by text.
    return new Node { text, 1, false };
}

// Entries go through insert, so a repeated key keeps its first place and takes its last value.
JsonMap::JsonMap(std::initializer_list<Entry> entries)
{
    m_entries.reserve(entries.size());
    for (const Entry& entry : entries)
        insert(entry.first, entry.second);
}

// The room lies in the same block as the map, set up by newParsedMap; the entries use it but must
// not free it.
JsonMap::JsonMap(const Room& room) noexcept
{
    m_entries.adopt(room.first, room.capacity);
}

JsonMap::Slots::Slots(const Slots& other)
{
    // The copy gets memory of its own, even when the other's entries lie in the room of a parsed
    // map.
    reserve(other.size());
    for (const Slot& slot : other)
        emplace_back(slot);
}

JsonMap::Slots::~Slots()
{
    // The entries are destroyed in either case, but memory that is not owned goes with the block
    // of its map.
    std::destroy(begin(), end());
    if (m_owned)
        ::operator delete(m_data);
}

// Grows to exactly the asked capacity and moves the entries, so pointers to slots are void
// afterwards. The new memory is obtained before the old is touched: if that fails, the map is
// unchanged.
void JsonMap::Slots::reserve(size_t capacity)
{
    if (capacity <= m_capacity)
        return;
    // The capacity is kept in 32 bits and would be cut off by the cast below.
    if (capacity > std::numeric_limits<quint32>::max())
        throw std::length_error("A map cannot hold that many entries");
    Slot* const grown = static_cast<Slot*>(::operator new(capacity * sizeof(Slot)));
    // Moving a slot cannot throw.
    std::uninitialized_move(begin(), end(), grown);
    std::destroy(begin(), end());
    if (m_owned)
        ::operator delete(m_data);
    m_data = grown;
    m_capacity = quint32(capacity);
    m_owned = true;
}

// Closes the gap by moving the later entries down, which keeps their order; the moved-from last
// one is then destroyed. The position must be that of an existing entry, not end.
void JsonMap::Slots::erase(Slot* position) noexcept
{
    std::move(position + 1, end(), position);
    std::destroy_at(end() - 1);
    --m_size;
}

namespace {

// Allocates the block of a parsed map with room for its entries after the shared pointer's own part, and says
// where that room is; the block is freed whole.
template <typename T> struct MapWithRoomAllocator
{
    using value_type = T;

    explicit MapWithRoomAllocator(JsonMap::Room* room) noexcept
        : room(room)
    { }
    // std::allocate_shared rebinds the allocator to its own block type, and the room pointer has
    // to come along.
    template <typename U>
    MapWithRoomAllocator(const MapWithRoomAllocator<U>& other) noexcept
        : room(other.room)
    { }

    T* allocate(size_t count)
    {
        // The room starts right behind the T objects, so their alignment and size must both suit
        // the entries.
        static_assert(alignof(T) >= JsonMap::Room::alignment && sizeof(T) % JsonMap::Room::alignment == 0);
        char* const block = static_cast<char*>(::operator new(count * sizeof(T) + room->bytes()));
        room->placeAt(block + count * sizeof(T));
        return reinterpret_cast<T*>(block);
    }
    void deallocate(T* block, size_t) noexcept { ::operator delete(block); }

    // All instances free with the plain operator delete, so any of them can free another's block.
    template <typename U> bool operator==(const MapWithRoomAllocator<U>&) const noexcept { return true; }

    // Only read while the map is made; a copy kept in the block for its freeing never reads it.
    JsonMap::Room* room;
};

} // namespace

// Puts the shared pointer's own part, the map and its entries into a single allocation. If more
// room is reserved later, the entries move to memory of their own.
JsonMapPtr JsonValueAccess::newParsedMap(size_t capacity)
{
    if (capacity == 0)
        return std::make_shared<JsonMap>();
    JsonMap::Room room;
    room.capacity = capacity;
    // The block is allocated before the map is constructed in it, so the constructor finds the
    // room's address already filled in.
    return std::allocate_shared<JsonMap>(MapWithRoomAllocator<JsonMap>(&room), std::cref(room));
}

// The index is not copied; the new map builds its own when a lookup needs it. Nested containers
// are shared with the other map.
JsonMap::JsonMap(const JsonMap& other)
    : m_entries(other.m_entries)
{ }

JsonMap& JsonMap::operator=(const JsonMap& other)
{
    if (this != &other) {
        m_entries = other.m_entries;
        // The old index holds positions in the entries just replaced.
        m_index.reset();
    }
    return *this;
}

JsonMap::~JsonMap()
{
    freeValues(m_entries);
}

// Relies on each key being present once: for a repeated key the index would give the last position
// and a scan the first. It runs from const lookups, so finding a key can allocate.
void JsonMap::buildIndex() const
{
    m_index = std::make_unique<QHash<QString, qsizetype>>();
    m_index->reserve(size() * 2);
    for (qsizetype i = 0; i < size(); ++i)
        m_index->insert(keyAt(i), i);
}

inline bool JsonMap::hasKeyAt(qsizetype index, const QString& key) const noexcept
{
    const QString& candidate = keyAt(index);
    // Keys of parsed records share their text, so the same text is mostly the same pointer.
    return candidate.size() == key.size()
        && (candidate.constData() == key.constData() || QStringView(candidate) == QStringView(key));
}

// Maps of up to IndexThreshold entries are scanned; the first lookup in a larger one builds the
// index, which then serves until take, clear or an assignment drops it. A missing key gives -1.
qsizetype JsonMap::indexOf(const QString& key) const
{
    if (m_index)
        return m_index->value(key, -1);
    if (size() > IndexThreshold) {
        buildIndex();
        return m_index->value(key, -1);
    }
    for (qsizetype i = 0; i < size(); ++i) {
        if (hasKeyAt(i, key))
            return i;
    }
    return -1;
}

qsizetype JsonMap::indexOf(const JsonKey& key) const
{
    // The index is keyed by text, and a private node says nothing about equal texts, so these
    // cases go by text.
    if (m_index || !key.isShared() || size() > IndexThreshold)
        return indexOf(key.text());
    // A text in the shared table has no node but its own: a key outside the table is one that never got in, as the
    // table was full or the text too long.
    for (qsizetype i = 0; i < size(); ++i) {
        if (m_entries[size_t(i)].key.isSameKey(key))
            return i;
    }
    return -1;
}

const JsonValue* JsonMap::find(const JsonKey& key) const
{
    const qsizetype index = indexOf(key);
    return index < 0 ? nullptr : &m_entries[size_t(index)].value;
}

// The hint carries the position found last time, which pays off when maps of the same layout are
// read in turn. It is checked against the key, so a stale one costs only a search; after a miss it
// is -1 and the next call searches again.
const JsonValue* JsonMap::find(const QString& key, qsizetype& hint) const
{
    if (hint < 0 || hint >= size() || !hasKeyAt(hint, key))
        hint = indexOf(key);
    return hint < 0 ? nullptr : &m_entries[size_t(hint)].value;
}

const JsonValue* JsonMap::find(const QString& key) const
{
    const qsizetype index = indexOf(key);
    return index < 0 ? nullptr : &m_entries[size_t(index)].value;
}

// The pointer leads into the entries and is void once they are moved or erased.
JsonValue* JsonMap::find(const QString& key)
{
    const qsizetype index = indexOf(key);
    return index < 0 ? nullptr : &m_entries[size_t(index)].value;
}

// A missing key and a key holding null look the same here; find tells them apart.
JsonValue JsonMap::value(const QString& key) const
{
    const JsonValue* found = find(key);
    return found ? *found : JsonValue();
}

// Does not look for the key: the caller must know that it is not there yet, or the map holds it
// twice.
void JsonMap::append(JsonKey key, JsonValue value)
{
    m_entries.push_back(Slot { std::move(key), std::move(value) });
    if (m_index)
        m_index->insert(keyAt(size() - 1), size() - 1);
}

void JsonMap::insert(const QString& key, JsonValue value)
{
    const qsizetype index = indexOf(key);
    if (index >= 0)
        m_entries[size_t(index)].value = std::move(value);
    else
        append(JsonKey(key), std::move(value));
}

void JsonMap::insert(const JsonKey& key, JsonValue value)
{
    const qsizetype index = indexOf(key.text());
    if (index >= 0)
        m_entries[size_t(index)].value = std::move(value);
    else
        append(key, std::move(value));
}

void JsonMap::insertAll(const JsonMap& other)
{
    if (&other == this) {
        // Every key is there already: each value is stored over itself.
        return;
    }
    // Into an empty map the entries go as they are: other holds each key once, so none is searched for.
    const bool empty = m_entries.empty();
    m_entries.reserve(m_entries.size() + other.m_entries.size());
    for (const Slot& slot : other.m_entries) {
        if (empty)
            append(slot.key, slot.value);
        else
            insert(slot.key, slot.value);
    }
}

JsonValue JsonMap::take(const QString& key)
{
    const qsizetype index = indexOf(key);
    if (index < 0)
        return {};
    // Moved out first, because erase overwrites the slot.
    JsonValue removed = std::move(m_entries[size_t(index)].value);
    m_entries.erase(m_entries.begin() + index);
    // Later entries have moved down by one, so the positions in the index no longer hold.
    m_index.reset();
    return removed;
}

void JsonMap::clear()
{
    // Leaves the entries empty, and bounds the recursion for deeply nested values just as the
    // destructor does.
    freeValues(m_entries);
    m_index.reset();
}

// An empty input gives an empty list, not null.
JsonValue textListValue(const QStringList& texts)
{
    auto list = std::make_shared<JsonList>();
    list->reserve(texts.size());
    for (const QString& text : texts)
        list->append(text);
    return JsonValue(list);
}

QStringList JsonMap::keys() const
{
    QStringList result;
    result.reserve(size());
    for (const Slot& slot : m_entries)
        result.append(slot.key.text());
    return result;
}

// A snapshot in entry order: later inserts do not show in it, but nested lists and maps are shared
// with this map.
std::vector<JsonMap::Entry> JsonMap::entries() const
{
    std::vector<Entry> result;
    result.reserve(m_entries.size());
    for (const Slot& slot : m_entries)
        result.emplace_back(slot.key.text(), slot.value);
    return result;
}
