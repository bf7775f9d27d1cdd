#include "pkg_core/vo/json_object_v2.h"

#include "pkg_core/extensions/log_redaction.h"
#include "vo/json_text_repair.h"
#include "vo/json_value_access.h"

#include <QStringEncoder>
#include <QVarLengthArray>

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

Q_LOGGING_CATEGORY(lcJsonObjectV2, "JsonObjectV2")

namespace {

using Access = JsonValueAccess;
using Index = JsonValueAccess::Index;

// Shortest round-trip digits laid out as plain decimal for magnitudes in [1e-6, 1e21), else in exponent form.
// Returns the length written; buffer needs 32 characters.
int formatReal(double value, char* buffer)
{
    if (std::isnan(value)) {
        std::memcpy(buffer, "NaN", 3);
        return 3;
    }
    if (std::isinf(value)) {
        if (value < 0) {
            std::memcpy(buffer, "-Infinity", 9);
            return 9;
        }
        std::memcpy(buffer, "Infinity", 8);
        return 8;
    }
    char scientific[32];
    const auto result = std::to_chars(scientific, scientific + sizeof scientific, value, std::chars_format::scientific);
    const char* p = scientific;
    char* out = buffer;
    if (*p == '-')
        *out++ = *p++;
    char digits[20];
    int count = 0;
    while (p < result.ptr && *p != 'e') {
        if (*p != '.')
            digits[count++] = *p;
        ++p;
    }
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+'), result.ptr, exponent);
    const int n = exponent + 1; // value = 0.digits * 10^n
    if (count <= n && n <= 21) {
        std::memcpy(out, digits, size_t(count));
        out += count;
        for (int i = count; i < n; ++i)
            *out++ = '0';
        *out++ = '.';
        *out++ = '0';
    } else if (0 < n && n <= 21) {
        std::memcpy(out, digits, size_t(n));
        out += n;
        *out++ = '.';
        std::memcpy(out, digits + n, size_t(count - n));
        out += count - n;
    } else if (-6 < n && n <= 0) {
        *out++ = '0';
        *out++ = '.';
        for (int i = 0; i < -n; ++i)
            *out++ = '0';
        std::memcpy(out, digits, size_t(count));
        out += count;
    } else {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = '.';
            std::memcpy(out, digits + 1, size_t(count - 1));
            out += count - 1;
        }
        *out++ = 'e';
        *out++ = exponent < 0 ? '-' : '+';
        out = std::to_chars(out, buffer + 32, exponent < 0 ? -exponent : exponent).ptr;
    }
    return int(out - buffer);
}

// Builds our tree from a simdjson document. The document's nesting is bounded by the parser's depth limit, so
// the recursion here is too.
class TreeBuilder
{
public:
    // Writes the element's value into target, which holds null. Values are made where they are kept, not moved
    // there: a parsed tree has a million of them.
    void build(simdjson::dom::element element, bool nested, JsonValue& target)
    {
        using Type = simdjson::dom::element_type;
        switch (element.type()) {
        case Type::OBJECT: {
            const simdjson::dom::object object = element.get_object().value_unsafe();
            JsonMapPtr map = Access::newParsedMap(object.size());
            // One bit per shared key already in the map, by its text's address: a member whose bit is clear
            // cannot repeat one, so the map is searched only when the bit is set or the key is not shared.
            quint64 seen = 0;
            for (const simdjson::dom::key_value_pair field : object) {
                JsonKey key = pooledKey(field.key);
                const bool shared = Access::sharedKey(key);
                bool mayRepeat = true;
                if (shared) {
                    const quint64 bit = quint64(1) << ((quintptr(key.text().constData()) >> 4) & 63);
                    mayRepeat = (seen & bit) != 0;
                    seen |= bit;
                }
                build(field.value, true, Access::parsedSlot(*map, std::move(key), shared, mayRepeat));
            }
            if (nested)
                Access::emplace<Index::ObjectMapIndex>(target, std::move(map));
            else
                Access::emplace<Index::MapIndex>(target, std::move(map));
            return;
        }
        case Type::ARRAY: {
            const simdjson::dom::array array = element.get_array().value_unsafe();
            auto list = std::make_shared<JsonList>();
            list->reserve(qsizetype(array.size()));
            for (const simdjson::dom::element item : array)
                build(item, true, list->emplaceBack());
            Access::emplace<Index::ListIndex>(target, std::move(list));
            return;
        }
        case Type::STRING:
            Access::emplace<Index::StringIndex>(target, text(element.get_string().value_unsafe()));
            return;
        case Type::INT64:
            Access::emplace<Index::IntegerIndex>(target, element.get_int64().value_unsafe());
            return;
        case Type::UINT64:
            // Above the 64-bit signed range: kept as the nearest real.
            Access::emplace<Index::RealIndex>(target, static_cast<double>(element.get_uint64().value_unsafe()));
            return;
        case Type::DOUBLE:
            Access::emplace<Index::RealIndex>(target, element.get_double().value_unsafe());
            return;
        case Type::BOOL:
            Access::emplace<Index::BoolIndex>(target, element.get_bool().value_unsafe());
            return;
        case Type::NULL_VALUE:
            return;
        }
    }

private:
    struct Hash
    {
        using is_transparent = void;
        size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view> {}(key); }
    };
    using Pool = std::unordered_map<std::string, JsonKey, Hash, std::equal_to<>>;
    static constexpr size_t SlotCount = 4096;
    static constexpr size_t MaxCachedLength = 24;
    // The text's UTF-8 form is kept in the slot itself, so a look-up touches no other memory. A text takes the
    // slot on its second miss in a row there (pending holds the first's hash), so the one-off values of a reply
    // (ids, names) do not push out the texts that repeat, nor cost a copy each into the cache. A slot is one cache
    // line.
    struct alignas(64) Slot
    {
        QString text;
        quint64 hash = 0;
        quint32 pending = 0;
        quint8 length = 0;
        char utf8[MaxCachedLength];
    };
    static_assert(sizeof(Slot) == 64);
    struct RecentKey
    {
        quint64 hash = 0;
        const std::pair<const std::string, JsonKey>* entry = nullptr;
    };
    static constexpr size_t MaxPooledLength = 64;
    static constexpr size_t MaxPooledKeys = 8192;
    static constexpr size_t RecentSlots = 1024;

    // Many short values (class names, locale codes, user and customer ids, folder links) repeat within a reply and
    // from reply to reply: a direct-mapped cache hands out one shared QString for them. It keeps at most SlotCount
    // short texts alive.
    // Keys repeat across documents too: every record of a class has the same ones. A pool in front of the
    // process's key table finds the key of a text without building a QString for it. Long keys and keys past the
    // pool's bound (maps keyed by ids) go to JsonKey directly, so the pool stays small. The pool's keys last seen
    // are kept direct-mapped in front of it, which a record's few dozen keys mostly hit.
    struct Caches
    {
        std::vector<Slot> texts = std::vector<Slot>(SlotCount);
        Pool pool;
        // Pool entries are never removed, so pointers to them stay valid.
        std::array<RecentKey, RecentSlots> recentKeys {};
    };
    static Caches& threadCaches()
    {
        thread_local Caches caches;
        return caches;
    }

    // QString::fromUtf8 drops a leading byte order mark; inside a JSON text U+FEFF is content and stays.
    static QString decoded(std::string_view utf8)
    {
        if (!utf8.starts_with("\xEF\xBB\xBF"))
            return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
        qsizetype marks = 0;
        while (utf8.starts_with("\xEF\xBB\xBF")) {
            utf8.remove_prefix(3);
            ++marks;
        }
        return QString(marks, QChar(0xFEFF)) + QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    }

    // A hash for the direct-mapped caches, cheaper than std::hash for their short texts; a collision costs only a
    // miss.
    static quint64 quickHash(std::string_view utf8) noexcept
    {
        const char* p = utf8.data();
        size_t n = utf8.size();
        quint64 hash = quint64(n) * 0x9E3779B97F4A7C15ULL;
        const auto mix = [&hash](quint64 word) {
            hash = (hash ^ word) * 0xFF51AFD7ED558CCDULL;
            hash ^= hash >> 29;
        };
        for (; n >= 8; p += 8, n -= 8) {
            quint64 word;
            std::memcpy(&word, p, 8);
            mix(word);
        }
        if (n >= 4) {
            quint32 first;
            quint32 last;
            std::memcpy(&first, p, 4);
            std::memcpy(&last, p + n - 4, 4);
            mix(first | (quint64(last) << 32));
        } else if (n > 0) {
            mix(quint64(uchar(p[0])) | quint64(uchar(p[n / 2])) << 8 | quint64(uchar(p[n - 1])) << 16);
        }
        hash *= 0xC4CEB9FE1A85EC53ULL;
        return hash ^ (hash >> 32);
    }

    // Whether the first size bytes of a and b are the same, for the short texts of the caches: a call to memcmp
    // costs more than the compare.
    static bool sameBytes(const char* a, const char* b, size_t size) noexcept
    {
        const auto word = [](const char* p) {
            quint64 value;
            std::memcpy(&value, p, sizeof value);
            return value;
        };
        if (size >= 8) {
            for (size_t i = 0; i + 8 <= size; i += 8) {
                if (word(a + i) != word(b + i))
                    return false;
            }
            return word(a + size - 8) == word(b + size - 8);
        }
        for (size_t i = 0; i < size; ++i) {
            if (a[i] != b[i])
                return false;
        }
        return true;
    }

    QString text(std::string_view utf8)
    {
        if (utf8.size() > MaxCachedLength)
            return decoded(utf8);
        const quint64 hash = quickHash(utf8);
        Slot& slot = m_caches.texts[hash & (SlotCount - 1)];
        if (slot.hash == hash && slot.length == utf8.size() && !slot.text.isNull()
            && sameBytes(slot.utf8, utf8.data(), utf8.size()))
            return slot.text;
        if (slot.pending != quint32(hash)) {
            slot.pending = quint32(hash);
            return decoded(utf8);
        }
        slot.hash = hash;
        slot.length = quint8(utf8.size());
        std::memcpy(slot.utf8, utf8.data(), utf8.size());
        slot.text = decoded(utf8);
        return slot.text;
    }

    JsonKey pooledKey(std::string_view utf8)
    {
        if (utf8.size() > MaxPooledLength)
            return JsonKey(decoded(utf8));
        // Two ways, the last found first: two keys of one record that meet in a slot do not push each other out.
        const quint64 hash = quickHash(utf8);
        RecentKey* const ways = &m_caches.recentKeys[hash & (RecentSlots - 2)];
        const auto matches = [&](const RecentKey& way) {
            return way.entry && way.hash == hash && way.entry->first.size() == utf8.size()
                && sameBytes(way.entry->first.data(), utf8.data(), utf8.size());
        };
        if (matches(ways[0]))
            return ways[0].entry->second;
        if (matches(ways[1])) {
            std::swap(ways[0], ways[1]);
            return ways[0].entry->second;
        }
        auto found = m_caches.pool.find(utf8);
        if (found == m_caches.pool.end()) {
            JsonKey key(decoded(utf8));
            if (m_caches.pool.size() >= MaxPooledKeys)
                return key;
            found = m_caches.pool.emplace(std::string(utf8), std::move(key)).first;
        }
        ways[1] = ways[0];
        ways[0] = { hash, &*found };
        return found->second;
    }

    Caches& m_caches = threadCaches();
};

// Documents up to this size reuse one parser per thread, which keeps its buffers between parses; larger ones get
// a parser of their own. After a large document the next much smaller one shrinks the buffers again, so one big
// reply does not hold its parse memory for the rest of the run.
constexpr size_t ReusedParserCapacity = size_t(64) << 20;
constexpr size_t KeptParserCapacity = size_t(1) << 20;

std::optional<JsonValue> parseOnce(const char* data, size_t size, QString& error)
{
    thread_local simdjson::dom::parser reusedParser;
    std::optional<simdjson::dom::parser> ownParser;
    simdjson::dom::parser* parser = &reusedParser;
    if (size > ReusedParserCapacity)
        parser = &ownParser.emplace();
    else if (reusedParser.capacity() > KeptParserCapacity && size * 8 < reusedParser.capacity()) {
        // On failure the parse below allocates what it needs by itself.
        const simdjson::error_code shrunk = reusedParser.allocate(std::max(size, KeptParserCapacity));
        Q_UNUSED(shrunk)
    }
    simdjson::dom::element root;
    const simdjson::error_code code = parser->parse(data, size, false).get(root);
    if (code != simdjson::SUCCESS) {
        error = QString::fromUtf8(simdjson::error_message(code));
        return std::nullopt;
    }
    JsonValue value;
    TreeBuilder().build(root, false, value);
    return value;
}

// data is followed by the parser's padding. Text the parser refuses is tried once more after the repairs of
// JsonTextRepair, so that one bad byte or number does not cost the whole text.
std::optional<JsonValue> parseDocument(const char* data, size_t size, QString& error)
{
    const auto bom = size_t(JsonTextRepair::byteOrderMarkLength(QByteArrayView(data, qsizetype(size))));
    std::optional<JsonValue> value = parseOnce(data + bom, size - bom, error);
    if (value)
        return value;
    const std::optional<QByteArray> repaired = JsonTextRepair::repaired(QByteArrayView(data, qsizetype(size)));
    if (!repaired)
        return value;
    QByteArray padded(repaired->size() + qsizetype(simdjson::SIMDJSON_PADDING), '\0');
    std::memcpy(padded.data(), repaired->constData(), size_t(repaired->size()));
    QString repairedError;
    value = parseOnce(padded.constData(), size_t(repaired->size()), repairedError);
    if (value)
        error.clear();
    return value;
}

// At least the length of text in UTF-8 and mostly exactly it: one byte for a unit below U+0080, two below U+0800,
// three for any other (a surrogate pair takes four for its two units, a lone one the three of U+FFFD). Runs of
// ASCII are passed over eight units at a time.
qsizetype utf8LengthBound(QStringView text)
{
    const char16_t* const units = text.utf16();
    const qsizetype size = text.size();
    qsizetype extra = 0;
    const auto count = [&extra](char16_t unit) { extra += qsizetype(unit >= 0x80) + qsizetype(unit >= 0x800); };
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 first;
        quint64 second;
        std::memcpy(&first, units + i, sizeof first);
        std::memcpy(&second, units + i + 4, sizeof second);
        if (((first | second) & 0xFF80FF80FF80FF80ULL) != 0) {
            for (qsizetype k = i; k < i + 8; ++k)
                count(units[k]);
        }
    }
    for (; i < size; ++i)
        count(units[i]);
    return size + extra;
}

// Room for a text of length bytes plus the padding the parser reads past its end. Texts of the reused parser's
// size share one buffer per thread, so large replies do not map and fault in fresh pages on every parse; larger
// ones get own.
char* parseBuffer(qsizetype length, QByteArray& own)
{
    thread_local QByteArray reused;
    const qsizetype needed = length + qsizetype(simdjson::SIMDJSON_PADDING);
    QByteArray& buffer = size_t(needed) > ReusedParserCapacity ? own : reused;
    if (buffer.size() < needed)
        buffer.resize(needed);
    else if (buffer.size() > qsizetype(KeptParserCapacity) && size_t(needed) * 8 < size_t(buffer.size()))
        buffer = QByteArray(qMax(needed, qsizetype(KeptParserCapacity)), Qt::Uninitialized);
    return buffer.data();
}

void logParseFailure(const QString& error, QStringView text)
{
    qCCritical(lcJsonObjectV2).noquote() << "Cannot parse JSON text:" << error;
    qCCritical(lcJsonObjectV2).noquote() << QString(QStringLiteral("JSON: ") + redactForLog(text));
}

// Writer output written in place into a string that grows by doubling and is cut to its length at the end:
// appending each short piece to a QString or QByteArray would check, detach and grow it piece by piece.
template <typename Out, typename Unit> class BufferSink
{
public:
    explicit BufferSink(Out& out)
        : m_out(out)
    { }
    void finish() { m_out.resize(m_used); }
    void ascii(QLatin1StringView text)
    {
        Unit* to = room(text.size());
        for (const char c : text)
            *to++ = Unit(uchar(c));
        m_used += text.size();
    }
    void ascii(char c)
    {
        *room(1) = Unit(uchar(c));
        ++m_used;
    }
    void blanks(qsizetype count)
    {
        std::fill_n(room(count), count, Unit(' '));
        m_used += count;
    }

protected:
    Unit* room(qsizetype count)
    {
        if (m_used + count > m_out.size()) {
            m_out.resize(qMax(2 * m_out.size(), m_used + count + 64));
            m_data = reinterpret_cast<Unit*>(m_out.data());
        }
        return m_data + m_used;
    }

    Out& m_out;
    Unit* m_data = nullptr;
    qsizetype m_used = 0;
};

// Writer output as UTF-16 text.
class TextSink : public BufferSink<QString, char16_t>
{
public:
    using BufferSink::BufferSink;
    void text(const QChar* text, qsizetype length)
    {
        std::memcpy(room(length), text, size_t(length) * sizeof(QChar));
        m_used += length;
    }
};

// Writer output as UTF-8, without a UTF-16 copy of the whole text on the way.
class Utf8Sink : public BufferSink<QByteArray, char>
{
public:
    using BufferSink::BufferSink;
    void text(const QChar* text, qsizetype length)
    {
        char* to = room(m_encoder.requiredSpace(length));
        if (!m_pendingSurrogate) {
            // ASCII is copied; the first unit beyond it hands the rest to the encoder.
            qsizetype i = 0;
            for (; i < length && text[i].unicode() < 0x80; ++i)
                to[i] = char(text[i].unicode());
            m_used += i;
            if (i == length)
                return;
            text += i;
            length -= i;
            to += i;
        }
        const char* end = m_encoder.appendToBuffer(to, QStringView(text, length));
        m_used = end - m_data;
        // A high surrogate at the end of a run waits in the encoder for the next run.
        m_pendingSurrogate = text[length - 1].isHighSurrogate();
    }

private:
    QStringEncoder m_encoder { QStringEncoder::Utf8 };
    bool m_pendingSurrogate = false;
};

// Writer output counted in UTF-16 units and thrown away.
class CountSink
{
public:
    explicit CountSink(qsizetype& out)
        : m_out(out)
    { }
    void finish() { m_out = m_used; }
    void ascii(QLatin1StringView text) { m_used += text.size(); }
    void ascii(char) { ++m_used; }
    void blanks(qsizetype count) { m_used += count; }
    void text(const QChar*, qsizetype length) { m_used += length; }

private:
    qsizetype& m_out;
    qsizetype m_used = 0;
};

template <typename Sink> class Writer
{
public:
    template <typename Output>
    Writer(Output& out, int indent)
        : m_out(out)
        , m_pretty(indent != 0)
        , m_indent(qMax(indent, 0))
    { }

    // Writes value and ends the output.
    void writeAll(const JsonValue& value)
    {
        write(value);
        m_out.finish();
    }

    void write(const JsonValue& value)
    {
        switch (Access::index(value)) {
        case Index::NullIndex:
            m_out.ascii(QLatin1StringView("null"));
            break;
        case Index::BoolIndex:
            m_out.ascii(Access::get<Index::BoolIndex>(value) ? QLatin1StringView("true") : QLatin1StringView("false"));
            break;
        case Index::IntegerIndex: {
            char buffer[24];
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, Access::get<Index::IntegerIndex>(value));
            m_out.ascii(QLatin1StringView(buffer, end.ptr));
            break;
        }
        case Index::RealIndex: {
            const double real = Access::get<Index::RealIndex>(value);
            if (!std::isfinite(real)) {
                writeEncoded(value);
                break;
            }
            char buffer[32];
            m_out.ascii(QLatin1StringView(buffer, formatReal(real, buffer)));
            break;
        }
        case Index::StringIndex:
            writeString(Access::get<Index::StringIndex>(value));
            break;
        case Index::ListIndex:
            writeList(*Access::get<Index::ListIndex>(value));
            break;
        case Index::MapIndex:
            writeMap(*Access::get<Index::MapIndex>(value));
            break;
        case Index::ObjectMapIndex:
            writeMap(*Access::get<Index::ObjectMapIndex>(value));
            break;
        case Index::ObjectIndex:
            write(Access::get<Index::ObjectIndex>(value)->heldValue());
            break;
        default:
            writeEncoded(value);
        }
    }

private:
    // The fallback for values without a JSON form.
    void writeEncoded(const JsonValue& value)
    {
        if (value.isDateTime()) {
            writeString(JsonObjectV2::dateTimeToText(value.toDateTime()));
            return;
        }
        for (const JsonObjectV2::Encoder& encoder : JsonObjectV2::stringEncoders()) {
            const JsonValue encoded = encoder(value);
            if (encoded == value)
                continue;
            if (encoded.isCustom() || encoded.isDateTime() || (encoded.isReal() && !std::isfinite(encoded.toDouble())))
                break;
            write(encoded);
            return;
        }
        throw JsonWriteError("Converting a value of kind " + JsonValue::kindName(value.kind()).toStdString()
            + " to an encodable value failed");
    }

    void enter(const void* container)
    {
        if (qsizetype(m_active.size()) >= JsonValue::MaxDepth)
            throw JsonWriteError("The value is nested too deeply to be written");
        if (std::find(m_active.begin(), m_active.end(), container) != m_active.end())
            throw JsonWriteError("The value holds itself and cannot be written");
        m_active.push_back(container);
    }

    void newLine(qsizetype depth)
    {
        m_out.ascii('\n');
        if (m_indent > 0)
            m_out.blanks(depth * m_indent);
    }

    template <typename Container, typename WriteMember>
    void writeContainer(const Container& container, char open, char close, WriteMember&& writeMember)
    {
        m_out.ascii(open);
        if (container.isEmpty()) {
            m_out.ascii(close);
            return;
        }
        enter(&container);
        const qsizetype depth = qsizetype(m_active.size());
        bool first = true;
        for (const auto& member : container) {
            if (!first)
                m_out.ascii(',');
            first = false;
            if (m_pretty)
                newLine(depth);
            writeMember(member);
        }
        if (m_pretty)
            newLine(depth - 1);
        m_out.ascii(close);
        m_active.pop_back();
    }

    void writeList(const JsonList& list)
    {
        writeContainer(list, '[', ']', [this](const JsonValue& item) { write(item); });
    }

    void writeMap(const JsonMap& map)
    {
        writeContainer(map, '{', '}', [this](const JsonMap::Member& entry) {
            writeString(entry.first);
            m_out.ascii(m_pretty ? QLatin1StringView(": ") : QLatin1StringView(":"));
            write(entry.second);
        });
    }

    void writeString(const QString& text)
    {
        m_out.ascii('"');
        const QChar* begin = text.constData();
        const QChar* end = begin + text.size();
        const QChar* run = begin;
        for (const QChar* p = begin; p != end; ++p) {
            const char16_t c = p->unicode();
            if (c >= 0x20 && c != u'"' && c != u'\\')
                continue;
            m_out.text(run, p - run);
            run = p + 1;
            static constexpr char hex[] = "0123456789abcdef";
            static constexpr std::pair<char16_t, char> named[] = { { u'"', '"' }, { u'\\', '\\' }, { u'\b', 'b' },
                { u'\t', 't' }, { u'\n', 'n' }, { u'\f', 'f' }, { u'\r', 'r' } };
            char escaped[] = { '\\', 'u', '0', '0', hex[(c >> 4) & 0xf], hex[c & 0xf] };
            qsizetype length = 6;
            for (const auto& [code, letter] : named) {
                if (code == c) {
                    escaped[1] = letter;
                    length = 2;
                    break;
                }
            }
            m_out.ascii(QLatin1StringView(escaped, length));
        }
        m_out.text(run, end - run);
        m_out.ascii('"');
    }

    Sink m_out;
    bool m_pretty;
    int m_indent;
    QVarLengthArray<const void*, 32> m_active;
};

QString writeValue(const JsonValue& value, int indent)
{
    QString out;
    Writer<TextSink>(out, indent).writeAll(value);
    return out;
}

QByteArray writeUtf8(const JsonValue& value, int indent)
{
    QByteArray out;
    Writer<Utf8Sink>(out, indent).writeAll(value);
    return out;
}

// The elements of a stored list that convert gives a value for, in order; empty when no list is stored.
template <typename T, typename Convert> QList<T> collectElements(const JsonValue* value, Convert&& convert)
{
    QList<T> result;
    if (!value || !value->isList())
        return result;
    const JsonList& list = *Access::get<Index::ListIndex>(*value);
    result.reserve(list.size());
    for (const JsonValue& item : list) {
        if (std::optional<T> converted = convert(item))
            result.append(std::move(*converted));
    }
    return result;
}

} // namespace

JsonObjectV2::JsonObjectV2()
    : m_value(std::make_shared<JsonMap>())
{ }

JsonObjectV2::JsonObjectV2(const JsonValue& value)
{
    if (value.isNull()) {
        m_value = JsonValue(std::make_shared<JsonMap>());
    } else if (value.isObject()) {
        const JsonMapPtr map = value.toMap();
        m_value = JsonValue(map ? std::make_shared<JsonMap>(*map) : std::make_shared<JsonMap>());
    } else {
        m_value = value;
    }
}

JsonObjectV2::~JsonObjectV2() = default;

JsonObjectV2 JsonObjectV2::fromJsonString(QStringView text)
{
    if (text.isEmpty())
        return JsonObjectV2();
    QByteArray ownBuffer;
    QStringEncoder encoder(QStringEncoder::Utf8);
    qsizetype space = encoder.requiredSpace(text.size());
    // Three bytes a character would put a large, mostly ASCII text past the reused buffer into a fresh one, whose
    // pages then fault in on every parse; the text's own bound mostly keeps it in the reused one.
    if (size_t(space) + simdjson::SIMDJSON_PADDING > ReusedParserCapacity)
        space = utf8LengthBound(text);
    char* const begin = parseBuffer(space, ownBuffer);
    char* const end = encoder.appendToBuffer(begin, text);
    const qsizetype size = end - begin;
    std::memset(end, 0, size_t(simdjson::SIMDJSON_PADDING));
    QString error;
    std::optional<JsonValue> value = parseDocument(begin, size_t(size), error);
    if (!value) {
        logParseFailure(error, text);
        return JsonObjectV2();
    }
    if (value->isNull())
        return JsonObjectV2();
    return JsonObjectV2(Held {}, std::move(*value));
}

JsonObjectV2 JsonObjectV2::fromJsonUtf8(QByteArrayView utf8)
{
    if (utf8.isEmpty())
        return JsonObjectV2();
    QByteArray ownBuffer;
    char* const begin = parseBuffer(utf8.size(), ownBuffer);
    std::memcpy(begin, utf8.data(), size_t(utf8.size()));
    std::memset(begin + utf8.size(), 0, size_t(simdjson::SIMDJSON_PADDING));
    QString error;
    std::optional<JsonValue> value = parseDocument(begin, size_t(utf8.size()), error);
    if (!value) {
        // Enough of the text for the cut-short log line.
        logParseFailure(error, QString::fromUtf8(utf8.first(qMin(utf8.size(), qsizetype(4096)))));
        return JsonObjectV2();
    }
    if (value->isNull())
        return JsonObjectV2();
    return JsonObjectV2(Held {}, std::move(*value));
}

JsonObjectV2 JsonObjectV2::fromMap(const JsonValue& value, bool wrap)
{
    JsonObjectV2 result;
    if (value.isMap())
        result.m_value = value;
    else if (value.isObject())
        result = JsonObjectV2(value);
    else
        throw IncompatibleDataException();
    if (wrap)
        extractElements(result.m_value);
    return result;
}

QList<JsonObjectV2::Encoder>& JsonObjectV2::stringEncoders()
{
    static QList<Encoder> encoders;
    return encoders;
}

QString JsonObjectV2::realToText(double value)
{
    char buffer[32];
    return QString::fromLatin1(buffer, formatReal(value, buffer));
}

QString JsonObjectV2::dateTimeToText(const QDateTime& dateTime)
{
    // Local times come without a suffix and UTC with "Z"; a fixed offset or zone is written as UTC.
    const QString text = dateTime.toString(Qt::ISODateWithMs);
    if (text.size() <= 23 || text.endsWith(QLatin1Char('Z')))
        return text;
    return dateTime.toUTC().toString(Qt::ISODateWithMs);
}

const JsonValue* JsonObjectV2::find(const QString& key) const
{
    if (!m_value.isMap())
        return nullptr;
    return Access::get<Index::MapIndex>(m_value)->find(key);
}

JsonValue JsonObjectV2::operator[](const QString& key) const
{
    const JsonValue* value = find(key);
    return value ? *value : JsonValue();
}

JsonValue JsonObjectV2::operator[](qsizetype index) const
{
    if (!m_value.isList())
        return {};
    const JsonList& list = *Access::get<Index::ListIndex>(m_value);
    return index >= 0 && index < list.size() ? list.at(index) : JsonValue();
}

void JsonObjectV2::put(const QString& key, const JsonValue& value)
{
    const JsonValue stored = value.isMap() ? JsonValue(fromMap(value)) : value;
    if (m_value.isMap())
        Access::get<Index::MapIndex>(m_value)->insert(key, stored);
    else
        m_value = JsonValue(std::make_shared<JsonMap>(std::initializer_list<JsonMap::Entry> { { key, stored } }));
}

void JsonObjectV2::putIfAbsent(const QString& key, const std::function<JsonValue()>& producer)
{
    if (!containsKey(key))
        put(key, producer());
}

bool JsonObjectV2::containsKey(const QString& key) const
{
    return find(key) != nullptr;
}

QStringList JsonObjectV2::keys() const
{
    return m_value.isMap() ? Access::get<Index::MapIndex>(m_value)->keys() : QStringList();
}

std::vector<JsonMap::Entry> JsonObjectV2::entries() const
{
    return m_value.isMap() ? Access::get<Index::MapIndex>(m_value)->entries() : std::vector<JsonMap::Entry>();
}

JsonValue JsonObjectV2::remove(const QString& key)
{
    return m_value.isMap() ? Access::get<Index::MapIndex>(m_value)->take(key) : JsonValue();
}

void JsonObjectV2::removeWhere(const std::function<bool(const QString&, const JsonValue&)>& test)
{
    if (!m_value.isMap())
        return;
    JsonMap& map = *Access::get<Index::MapIndex>(m_value);
    QStringList doomed;
    for (const auto& [key, value] : map) {
        if (test(key, value))
            doomed.append(key);
    }
    for (const QString& key : std::as_const(doomed))
        map.take(key);
}

void JsonObjectV2::clear()
{
    if (m_value.isMap()) {
        Access::get<Index::MapIndex>(m_value)->clear();
    } else if (m_value.isList()) {
        // Emptied in place for every holder; the old elements die in a JsonList, which frees them flat.
        JsonList& list = *Access::get<Index::ListIndex>(m_value);
        JsonList dying;
        dying.swap(list);
    } else {
        m_value = JsonValue();
    }
}

void JsonObjectV2::addAll(const JsonValue& other)
{
    if (m_value.isMap() && other.isMapLike()) {
        const JsonMapPtr source = other.toMap();
        if (!source)
            return;
        Access::get<Index::MapIndex>(m_value)->insertAll(*source);
    } else if (m_value.isList() && other.isList()) {
        const JsonList copied = *other.toList();
        Access::get<Index::ListIndex>(m_value)->append(copied);
    } else {
        throw IncompatibleDataException();
    }
}

void JsonObjectV2::addAll(const JsonObjectV2& other)
{
    addAll(JsonValue(other));
}

bool JsonObjectV2::isEmpty() const
{
    if (m_value.isMap())
        return Access::get<Index::MapIndex>(m_value)->isEmpty();
    if (m_value.isList())
        return Access::get<Index::ListIndex>(m_value)->isEmpty();
    return m_value.isNull();
}

qsizetype JsonObjectV2::length() const
{
    if (m_value.isMap())
        return Access::get<Index::MapIndex>(m_value)->size();
    if (m_value.isList())
        return Access::get<Index::ListIndex>(m_value)->size();
    if (m_value.isString())
        return Access::get<Index::StringIndex>(m_value).size();
    return 0;
}

JsonMapPtr JsonObjectV2::heldMap() const
{
    return m_value.isMap() ? Access::get<Index::MapIndex>(m_value) : nullptr;
}

JsonMapPtr JsonObjectV2::toMap() const
{
    return m_value.isMap() ? std::make_shared<JsonMap>(*Access::get<Index::MapIndex>(m_value))
                           : std::make_shared<JsonMap>();
}

JsonListPtr JsonObjectV2::toList() const
{
    return m_value.isList() ? Access::get<Index::ListIndex>(m_value) : std::make_shared<JsonList>();
}

QString JsonObjectV2::toString(int indent) const
{
    return writeValue(m_value, indent);
}

QByteArray JsonObjectV2::toUtf8(int indent) const
{
    return writeUtf8(m_value, indent);
}

qsizetype JsonObjectV2::textLength() const
{
    qsizetype length = 0;
    Writer<CountSink>(length, 0).writeAll(m_value);
    return length;
}

JsonObjectV2 JsonObjectV2::clone() const
{
    return fromJsonString(toString());
}

bool JsonObjectV2::operator==(const JsonObjectV2& other) const noexcept
{
    return typeid(*this) == typeid(other) && m_value == other.m_value;
}

size_t JsonObjectV2::hashCode() const noexcept
{
    if (m_value.isMap() || m_value.isList())
        return JsonValue().hash();
    return m_value.hash();
}

QString JsonObjectV2::getString(const QString& key, const QString& defaultValue) const
{
    const JsonValue* value = find(key);
    if (!value || value->isNull())
        return defaultValue;
    if (value->isString())
        return Access::get<Index::StringIndex>(*value);
    return value->textForm();
}

bool JsonObjectV2::getBoolean(const QString& key, bool defaultValue) const
{
    const JsonValue* value = find(key);
    return value ? value->toBool(defaultValue) : defaultValue;
}

JsonValue JsonObjectV2::getNumber(const QString& key, const JsonValue& defaultValue) const
{
    const JsonValue* value = find(key);
    return value && value->isNumber() ? *value : defaultValue;
}

qint64 JsonObjectV2::getInteger(const QString& key) const
{
    const JsonValue* value = find(key);
    return value ? value->toInteger() : 0;
}

double JsonObjectV2::getDouble(const QString& key) const
{
    const JsonValue* value = find(key);
    return value ? value->toDouble() : 0.0;
}

JsonObjectV2 JsonObjectV2::getObject(const QString& key, const std::optional<JsonObjectV2>& defaultValue) const
{
    const JsonValue* value = find(key);
    if (!value || value->isNull())
        return defaultValue ? *defaultValue : JsonObjectV2();
    if (value->isObject())
        return value->toObject();
    return JsonObjectV2(*value);
}

JsonObjectV2 JsonObjectV2::getJsonObject(const QString& key) const
{
    const JsonValue* value = find(key);
    if (!value || value->isNull())
        return JsonObjectV2();
    if (value->isString())
        return fromJsonString(Access::get<Index::StringIndex>(*value));
    if (value->isObject())
        return value->toObject();
    if (value->isMap())
        return fromMap(*value);
    return fromJsonString(writeValue(*value, 0));
}

QList<JsonObjectV2> JsonObjectV2::getObjects(const QString& key) const
{
    return collectElements<JsonObjectV2>(find(key), [](const JsonValue& item) -> std::optional<JsonObjectV2> {
        if (item.isObject())
            return item.toObject();
        if (item.isMap())
            return fromMap(item);
        return std::nullopt;
    });
}

QStringList JsonObjectV2::getStrings(const QString& key) const
{
    return collectElements<QString>(find(key), [](const JsonValue& item) -> std::optional<QString> {
        if (item.isString())
            return Access::get<Index::StringIndex>(item);
        return std::nullopt;
    });
}

QList<double> JsonObjectV2::getDoubles(const QString& key, const QList<double>& defaultValue) const
{
    const JsonValue* value = find(key);
    if (!value || value->isNull())
        return defaultValue;
    return collectElements<double>(value, [](const JsonValue& item) -> std::optional<double> {
        if (item.isNumber())
            return item.toDouble();
        return std::nullopt;
    });
}

QStringList JsonObjectV2::mergeQuotedKeys(const QStringList& segments)
{
    const QChar quote = QLatin1Char('"');
    QStringList keys;
    for (const QString& segment : segments) {
        const bool starts = segment.startsWith(quote);
        const bool ends = segment.endsWith(quote);
        if (starts) {
            keys.append(segment);
        } else if (ends) {
            if (keys.isEmpty())
                keys.append(segment);
            else
                keys.last() += QLatin1Char('/') + segment;
        } else if (!keys.isEmpty() && keys.last().startsWith(quote) && !keys.last().endsWith(quote)) {
            keys.last() += QLatin1Char('/') + segment;
        } else {
            keys.append(segment);
        }
    }
    return keys;
}

std::optional<JsonObjectV2> JsonObjectV2::asChild(const JsonValue& value)
{
    if (value.isObject())
        return value.toObject();
    if (value.isMap())
        return fromMap(value, false);
    return std::nullopt;
}

std::optional<JsonValue> JsonObjectV2::queryValue(const QString& path, bool wantObject) const
{
    // Callers query the same few paths over many records: the keys of the last paths are kept per thread.
    struct Parsed
    {
        QString path;
        QStringList keys; // quotes removed
    };
    static constexpr size_t Kept = 8;
    thread_local std::array<Parsed, Kept> parsed;
    thread_local size_t next = 0;
    const auto found
        = std::find_if(parsed.begin(), parsed.end(), [&](const Parsed& entry) { return entry.path == path; });
    const Parsed* entry = found != parsed.end() && !found->path.isNull() ? &*found : nullptr;
    if (!entry) {
        Parsed& slot = parsed[next];
        next = (next + 1) % Kept;
        slot.path = path;
        slot.keys = mergeQuotedKeys(path.split(QLatin1Char('/'), Qt::SkipEmptyParts));
        for (QString& key : slot.keys)
            key.remove(QLatin1Char('"'));
        entry = &slot;
    }
    const QStringList& keys = entry->keys;
    if (keys.isEmpty())
        return std::nullopt;
    const JsonValue* value = find(keys.first());
    for (qsizetype i = 1; value && i < keys.size(); ++i) {
        // Only a JSON object or a map leads on; the walk reads the stored maps without copying handles.
        switch (Access::index(*value)) {
        case Index::MapIndex:
            value = Access::get<Index::MapIndex>(*value)->find(keys.at(i));
            break;
        case Index::ObjectMapIndex:
            value = Access::get<Index::ObjectMapIndex>(*value)->find(keys.at(i));
            break;
        case Index::ObjectIndex:
            value = Access::get<Index::ObjectIndex>(*value)->find(keys.at(i));
            break;
        default:
            value = nullptr;
        }
    }
    if (!value || value->isNull())
        return std::nullopt;
    if (wantObject && value->isMap())
        return JsonValue(fromMap(*value));
    return *value;
}

void JsonObjectV2::extractElements(JsonValue& value)
{
    struct Pending
    {
        JsonValue container;
        int depth;
    };
    std::vector<Pending> work;
    work.push_back({ value, 0 });

    // Replaces a map in a slot by a JSON object over it (a JSON object by one over a copy of its map) and queues
    // its members; queues a list's elements.
    const auto visit = [&work](JsonValue& slot, int depth) {
        if (slot.isMap()) {
            slot = Access::objectOverMap(Access::get<Index::MapIndex>(slot));
        } else if (slot.isObject()) {
            const JsonMapPtr source = slot.toMap();
            slot = Access::objectOverMap(source ? std::make_shared<JsonMap>(*source) : std::make_shared<JsonMap>());
        } else if (!slot.isList()) {
            return;
        }
        if (depth >= JsonValue::MaxDepth)
            throw JsonNestingError("The value is nested too deeply to wrap its maps");
        work.push_back({ slot, depth + 1 });
    };

    while (!work.empty()) {
        const Pending next = std::move(work.back());
        work.pop_back();
        const size_t index = Access::index(next.container);
        if (index == Index::MapIndex || index == Index::ObjectMapIndex) {
            JsonMap& map = *next.container.toMap();
            for (qsizetype i = 0; i < map.size(); ++i)
                visit(map.valueAt(i), next.depth);
        } else if (index == Index::ListIndex) {
            JsonList& list = *Access::get<Index::ListIndex>(next.container);
            for (JsonValue& item : list)
                visit(item, next.depth);
        }
    }
}
