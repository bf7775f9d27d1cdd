#include "pkg_core/vo/json_object_v2.h"

#include "pkg_core/extensions/log_redaction.h"
#include "vo/json_value_access.h"

#include <simdjson.h>

#include <charconv>
#include <cmath>
#include <cstring>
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
    JsonValue build(simdjson::dom::element element, bool nested)
    {
        using Type = simdjson::dom::element_type;
        switch (element.type()) {
        case Type::OBJECT: {
            const simdjson::dom::object object = element.get_object().value_unsafe();
            auto map = std::make_shared<JsonMap>();
            map->reserve(qsizetype(object.size()));
            for (const simdjson::dom::key_value_pair field : object)
                map->insert(key(field.key), build(field.value, true));
            return nested ? Access::objectOverMap(std::move(map)) : JsonValue(std::move(map));
        }
        case Type::ARRAY: {
            const simdjson::dom::array array = element.get_array().value_unsafe();
            auto list = std::make_shared<JsonList>();
            list->reserve(qsizetype(array.size()));
            for (const simdjson::dom::element item : array)
                list->append(build(item, true));
            return JsonValue(std::move(list));
        }
        case Type::STRING: {
            const std::string_view text = element.get_string().value_unsafe();
            return QString::fromUtf8(text.data(), qsizetype(text.size()));
        }
        case Type::INT64:
            return element.get_int64().value_unsafe();
        case Type::UINT64:
            // Above the 64-bit signed range: kept as the nearest real.
            return static_cast<double>(element.get_uint64().value_unsafe());
        case Type::DOUBLE:
            return element.get_double().value_unsafe();
        case Type::BOOL:
            return element.get_bool().value_unsafe();
        case Type::NULL_VALUE:
            break;
        }
        return {};
    }

private:
    // Records repeat their keys; one QString per distinct key saves most of the allocations. The views point
    // into the parser's string buffer, which outlives the builder.
    const QString& key(std::string_view utf8)
    {
        auto it = m_keys.find(utf8);
        if (it == m_keys.end())
            it = m_keys.emplace(utf8, QString::fromUtf8(utf8.data(), qsizetype(utf8.size()))).first;
        return it->second;
    }

    std::unordered_map<std::string_view, QString> m_keys;
};

// Documents up to this size reuse one parser per thread; larger ones get a parser of their own so that its
// buffers are freed again.
constexpr size_t ReusedParserCapacity = 1 << 20;

std::optional<JsonValue> parseDocument(const char* data, size_t size, QString& error)
{
    thread_local simdjson::dom::parser reusedParser;
    std::optional<simdjson::dom::parser> ownParser;
    simdjson::dom::parser* parser = &reusedParser;
    if (size > ReusedParserCapacity)
        parser = &ownParser.emplace();
    simdjson::dom::element root;
    const simdjson::error_code code = parser->parse(data, size, false).get(root);
    if (code != simdjson::SUCCESS) {
        error = QString::fromUtf8(simdjson::error_message(code));
        return std::nullopt;
    }
    TreeBuilder builder;
    return builder.build(root, false);
}

void logParseFailure(const QString& error, QStringView text)
{
    qCCritical(lcJsonObjectV2).noquote() << "Cannot parse JSON text:" << error;
    qCCritical(lcJsonObjectV2).noquote() << QString(QStringLiteral("JSON: ") + redactForLog(text));
}

class Writer
{
public:
    Writer(QString& out, int indent)
        : m_out(out)
        , m_pretty(indent != 0)
        , m_indent(qMax(indent, 0))
    { }

    void write(const JsonValue& value)
    {
        switch (Access::index(value)) {
        case Index::NullIndex:
            m_out += QLatin1StringView("null");
            break;
        case Index::BoolIndex:
            m_out += Access::get<Index::BoolIndex>(value) ? QLatin1StringView("true") : QLatin1StringView("false");
            break;
        case Index::IntegerIndex: {
            char buffer[24];
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, Access::get<Index::IntegerIndex>(value));
            m_out += QLatin1StringView(buffer, end.ptr);
            break;
        }
        case Index::RealIndex: {
            const double real = Access::get<Index::RealIndex>(value);
            if (!std::isfinite(real)) {
                writeEncoded(value);
                break;
            }
            char buffer[32];
            m_out += QLatin1StringView(buffer, formatReal(real, buffer));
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
        m_out += QLatin1Char('\n');
        if (m_indent > 0)
            m_out += QString(depth * m_indent, QLatin1Char(' '));
    }

    void writeList(const JsonList& list)
    {
        if (list.isEmpty()) {
            m_out += QLatin1StringView("[]");
            return;
        }
        enter(&list);
        const qsizetype depth = qsizetype(m_active.size());
        m_out += QLatin1Char('[');
        bool first = true;
        for (const JsonValue& item : list) {
            if (!first)
                m_out += QLatin1Char(',');
            first = false;
            if (m_pretty)
                newLine(depth);
            write(item);
        }
        if (m_pretty)
            newLine(depth - 1);
        m_out += QLatin1Char(']');
        m_active.pop_back();
    }

    void writeMap(const JsonMap& map)
    {
        if (map.isEmpty()) {
            m_out += QLatin1StringView("{}");
            return;
        }
        enter(&map);
        const qsizetype depth = qsizetype(m_active.size());
        m_out += QLatin1Char('{');
        bool first = true;
        for (const auto& [key, item] : map) {
            if (!first)
                m_out += QLatin1Char(',');
            first = false;
            if (m_pretty)
                newLine(depth);
            writeString(key);
            m_out += m_pretty ? QLatin1StringView(": ") : QLatin1StringView(":");
            write(item);
        }
        if (m_pretty)
            newLine(depth - 1);
        m_out += QLatin1Char('}');
        m_active.pop_back();
    }

    void writeString(const QString& text)
    {
        m_out += QLatin1Char('"');
        const QChar* begin = text.constData();
        const QChar* end = begin + text.size();
        const QChar* run = begin;
        for (const QChar* p = begin; p != end; ++p) {
            const char16_t c = p->unicode();
            if (c >= 0x20 && c != u'"' && c != u'\\')
                continue;
            m_out.append(run, p - run);
            run = p + 1;
            switch (c) {
            case u'"':
                m_out += QLatin1StringView("\\\"");
                break;
            case u'\\':
                m_out += QLatin1StringView("\\\\");
                break;
            case u'\b':
                m_out += QLatin1StringView("\\b");
                break;
            case u'\t':
                m_out += QLatin1StringView("\\t");
                break;
            case u'\n':
                m_out += QLatin1StringView("\\n");
                break;
            case u'\f':
                m_out += QLatin1StringView("\\f");
                break;
            case u'\r':
                m_out += QLatin1StringView("\\r");
                break;
            default: {
                static constexpr char hex[] = "0123456789abcdef";
                const char escaped[] = { '\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xf] };
                m_out += QLatin1StringView(escaped, 6);
            }
            }
        }
        m_out.append(run, end - run);
        m_out += QLatin1Char('"');
    }

    QString& m_out;
    bool m_pretty;
    int m_indent;
    std::vector<const void*> m_active;
};

QString writeValue(const JsonValue& value, int indent)
{
    QString out;
    Writer(out, indent).write(value);
    return out;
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
    QByteArray utf8 = text.toUtf8();
    const qsizetype size = utf8.size();
    utf8.resize(size + qsizetype(simdjson::SIMDJSON_PADDING));
    QString error;
    std::optional<JsonValue> value = parseDocument(utf8.constData(), size_t(size), error);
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
    const simdjson::padded_string padded(utf8.data(), size_t(utf8.size()));
    QString error;
    std::optional<JsonValue> value = parseDocument(padded.data(), padded.size(), error);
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
        const std::vector<JsonMap::Entry> copied = source->entries();
        JsonMap& map = *Access::get<Index::MapIndex>(m_value);
        for (const auto& [key, value] : copied)
            map.insert(key, value);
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
    return toString(indent).toUtf8();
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
    QList<JsonObjectV2> result;
    const JsonValue* value = find(key);
    if (!value || !value->isList())
        return result;
    const JsonList& list = *Access::get<Index::ListIndex>(*value);
    result.reserve(list.size());
    for (const JsonValue& item : list) {
        if (item.isObject())
            result.append(item.toObject());
        else if (item.isMap())
            result.append(fromMap(item));
    }
    return result;
}

QStringList JsonObjectV2::getStrings(const QString& key) const
{
    QStringList result;
    const JsonValue* value = find(key);
    if (!value || !value->isList())
        return result;
    const JsonList& list = *Access::get<Index::ListIndex>(*value);
    result.reserve(list.size());
    for (const JsonValue& item : list) {
        if (item.isString())
            result.append(Access::get<Index::StringIndex>(item));
    }
    return result;
}

QList<double> JsonObjectV2::getDoubles(const QString& key, const QList<double>& defaultValue) const
{
    const JsonValue* value = find(key);
    if (!value || value->isNull())
        return defaultValue;
    QList<double> result;
    if (!value->isList())
        return result;
    const JsonList& list = *Access::get<Index::ListIndex>(*value);
    result.reserve(list.size());
    for (const JsonValue& item : list) {
        if (item.isNumber())
            result.append(item.toDouble());
    }
    return result;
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
    const QStringList keys = mergeQuotedKeys(path.split(QLatin1Char('/'), Qt::SkipEmptyParts));
    if (keys.isEmpty())
        return std::nullopt;
    const QString first = QString(keys.first()).remove(QLatin1Char('"'));
    const JsonValue* value = find(first);
    if (!value)
        return std::nullopt;
    if (keys.size() > 1) {
        const std::optional<JsonObjectV2> child = asChild(*value);
        if (!child)
            return std::nullopt;
        return child->queryValue(keys.mid(1).join(QLatin1Char('/')), wantObject);
    }
    if (value->isNull())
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
