/*
 * Keeps a record as one shared JSON map and converts its values on the way in and out. Reads find
 * an entry and hand the pointer to a converter, which gives a default for an absent or null value;
 * a kind the converter cannot take ends in JsonTypeError. The factories start from {"active": 1}
 * and merge entries over it. jsonObjectRepair() replaces text or a map by an object in the record
 * itself, and unrepair() undoes that for metadata definitions before a record is written. Copies
 * of a record share its map, so they see both changes.
 */
#include "core/vo/database_object.h"

#include "core/vo/record_reads.h"

#include "pkg_core/extensions/string_extension.h"

#include <QVariant>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// These texts must stay equal to those in RecordKeys: setRecordId(), for one, writes under kRid
// while recordId() reads under RecordKeys::rid.
const QString kActive = QStringLiteral("active");
const QString kClass = QStringLiteral("@class");
const QString kRid = QStringLiteral("@rid");
const QString kVersion = QStringLiteral("@version");

// The keys every record has, made once: a look-up by one of them compares no texts.
struct RecordKeys
{
    JsonKey active { QStringLiteral("active") };
    JsonKey klass { QStringLiteral("@class") };
    JsonKey rid { QStringLiteral("@rid") };
    JsonKey version { QStringLiteral("@version") };
    JsonKey name { QStringLiteral("name") };
    JsonKey sortKey { QStringLiteral("sortKey") };
};

const RecordKeys& recordKeys()
{
    // Built at the first call, guarded by the language when threads race for it, so it does not
    // depend on the order in which globals are set up.
    static const RecordKeys keys;
    return keys;
}

// The noreturn mark lets integerOf() and its like end on this call without a return value.
[[noreturn]] void typeError(const QString& key, const JsonValue& value, const char* wanted)
{
    // The three arguments go into one arg() call, so a key that itself contains "%2" is not
    // substituted a second time.
    throw JsonTypeError(QStringLiteral("\"%1\" holds a %2, not %3")
                            .arg(key, JsonValue::kindName(value.kind()), QLatin1String(wanted))
                            .toStdString());
}

QString stringOf(const JsonValue* value, const QString& defaultValue)
{
    if (!value || value->isNull())
        return defaultValue;
    return value->textForm();
}

// The view points into the value's own text or into scratch, and scratch is left untouched in the
// first case.
QStringView stringViewOf(const JsonValue* value, QString& scratch, const QString& defaultValue)
{
    if (value && value->isString())
        return value->textView();
    // The default is copied into scratch because callers such as nameView() pass a temporary that
    // is gone by the time the view is read.
    scratch = !value || value->isNull() ? defaultValue : value->textForm();
    return scratch;
}

// Sign, blanks around, "0x" for hexadecimal; nothing when the text is not an integer that fits 64 bits.
std::optional<qint64> parseInteger(const QString& raw)
{
    // Sign and base are taken off first, then the rest is read as an unsigned magnitude: "-0x10"
    // gives negative, base 16 and magnitude 16, so -16.
    QStringView text = QStringView(raw).trimmed();
    bool negative = false;
    if (text.startsWith(u'+') || text.startsWith(u'-')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    int base = 10;
    if (text.startsWith(u"0x", Qt::CaseInsensitive)) {
        base = 16;
        text = text.mid(2);
    }
    // A bare sign or a bare "0x" ends here.
    if (text.isEmpty())
        return std::nullopt;
    // Rejects blanks or a second sign after the first, so "+ 5" and "++5" give nothing, whatever
    // toULongLong() would tolerate.
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const bool digit = (u >= '0' && u <= '9') || (base == 16 && ((u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')));
        if (!digit)
            return std::nullopt;
    }
    bool ok = false;
    const quint64 magnitude = text.toULongLong(&ok, base);
    if (!ok)
        return std::nullopt;
    constexpr quint64 maxPositive = quint64(std::numeric_limits<qint64>::max());
    if (negative) {
        if (magnitude > maxPositive + 1)
            return std::nullopt;
        // The negative range reaches one further than the positive. "-9223372036854775808" has a
        // magnitude that does not fit qint64, so the minimum is returned directly instead of being
        // negated.
        return magnitude == maxPositive + 1 ? std::numeric_limits<qint64>::min() : -qint64(magnitude);
    }
    if (magnitude > maxPositive)
        return std::nullopt;
    return qint64(magnitude);
}

// Converting a double outside the range of qint64 is undefined in C++, so such values are clamped
// first. Inside the range the fraction is dropped towards zero: -2.7 gives -2.
qint64 truncateReal(double value)
{
    // NaN fails both comparisons below and would reach the conversion.
    if (std::isnan(value))
        return 0;
    // As a double this literal rounds up to 2^63, the first value that no longer fits, hence >=
    // and not >.
    if (value >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (value <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return qint64(std::trunc(value));
}

} // namespace

DatabaseObject::DatabaseObject()
    : m_map(std::make_shared<JsonMap>())
{
    // Goes through the map directly; entries merged later replace this default when they bring
    // their own "active".
    m_map->insert(kActive, 1);
}

DatabaseObject::DatabaseObject(JsonMapPtr map)
    : m_map(std::move(map))
{ }

DatabaseObject DatabaseObject::forKlass(const QString& klass)
{
    DatabaseObject record;
    record.setKlass(klass);
    return record;
}

// The record gets a map of its own, so later puts do not reach the given one. A null map leaves
// {"active": 1}.
DatabaseObject DatabaseObject::fromMap(const JsonMapPtr& map)
{
    DatabaseObject record;
    if (map)
        record.addAll(map);
    // Has to follow the merge: unrepair() decides by "@class", which arrives with the map.
    record.unrepair();
    return record;
}

DatabaseObject DatabaseObject::fromMap(const JsonObjectV2& map)
{
    return fromMap(map.heldMap());
}

DatabaseObject DatabaseObject::fromJsonString(const QString& text)
{
    DatabaseObject record;
    const JsonObjectV2 parsed = JsonObjectV2::fromJsonString(text);
    const JsonValue& held = parsed.heldValue();
    if (!held.isMapLike())
        typeError(QStringLiteral("(record)"), held, "an object");
    // No unrepair() here, unlike in fromMap(): object-valued fields of a metadata definition stay
    // objects as parsed.
    record.addAll(held.toMap());
    return record;
}

bool DatabaseObject::isRecordId(const std::optional<QString>& text)
{
    if (!text || StringExtension::isBlank(*text))
        return false;
    // The test of reOrientDbRecordId() without the expression engine: it runs for records as they arrive.
    const QStringView id(*text);
    // An empty part fails, so "#:7" and "#12:" are no ids. The range test admits ASCII digits
    // alone, which also rules out signs and a second colon.
    const auto digits = [](QStringView part) {
        return !part.isEmpty() && std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    const qsizetype colon = id.indexOf(u':');
    // For "#12:7" the colon is at 3 and the parts are "12" and "7". The first two tests must come
    // before the slices: they ensure a leading "#" and a length of at least 0 for the first part.
    return id.startsWith(u'#') && colon > 0 && digits(id.sliced(1, colon - 1)) && digits(id.sliced(colon + 1));
}

// Null when the key is absent. The pointer refers to the map's own entry, so finish with it before
// changing the map.
const JsonValue* DatabaseObject::find(const QString& key) const
{
    return m_map->find(key);
}

const JsonValue* DatabaseObject::find(const JsonKey& key) const
{
    return m_map->find(key);
}

JsonValue DatabaseObject::operator[](const QString& key) const
{
    return m_map->value(key);
}

void DatabaseObject::put(const QString& key, const JsonValue& value)
{
    m_map->insert(key, value);
}

JsonValue DatabaseObject::remove(const QString& key)
{
    return m_map->take(key);
}

void DatabaseObject::clear()
{
    m_map->clear();
}

QStringList DatabaseObject::keys() const
{
    return m_map->keys();
}

bool DatabaseObject::containsKey(const QString& key) const
{
    return m_map->contains(key);
}

bool DatabaseObject::containsKey(const JsonKey& key) const
{
    return m_map->contains(key);
}

void DatabaseObject::addAll(const JsonMapPtr& map)
{
    // Copies of a record share one map, so a record can be handed its own map here; inserting a
    // map into itself would change it while it is being read.
    if (!map || map == m_map)
        return;
    // Records are filled by this from whole server answers: the room given at once keeps their entries from
    // growing by doubling with up to half of them unused. Later additions still grow geometrically.
    const qsizetype needed = m_map->size() + map->size();
    // needed counts keys present in both maps twice, so it is an upper bound. With capacity 8, 6
    // entries held and 4 to come, needed is 10 and room for 16 is reserved; with 40 to come,
    // needed is 46 and wins over 16.
    const qsizetype capacity = m_map->capacity();
    if (capacity < needed)
        m_map->reserve(std::max(needed, 2 * capacity));
    m_map->insertAll(*map);
}

qsizetype DatabaseObject::length() const
{
    return m_map->size();
}

QString DatabaseObject::getString(const QString& key, const QString& defaultValue) const
{
    return stringOf(find(key), defaultValue);
}

QStringView DatabaseObject::getStringView(const QString& key, QString& scratch, const QString& defaultValue) const
{
    return stringViewOf(find(key), scratch, defaultValue);
}

QStringView DatabaseObject::getStringView(const JsonKey& key, QString& scratch, const QString& defaultValue) const
{
    return stringViewOf(find(key), scratch, defaultValue);
}

QString DatabaseObject::recordId() const
{
    return stringOf(find(recordKeys().rid), QString());
}

QStringView DatabaseObject::recordIdView(QString& scratch) const
{
    return getStringView(recordKeys().rid, scratch);
}

QStringView DatabaseObject::klassView(QString& scratch) const
{
    return getStringView(recordKeys().klass, scratch);
}

QStringView DatabaseObject::nameView(QString& scratch) const
{
    // The default must match the one in name(), or the two would show a nameless record
    // differently.
    return getStringView(recordKeys().name, scratch, QStringLiteral("--"));
}

QStringView DatabaseObject::sortKeyView(QString& scratch) const
{
    return getStringView(recordKeys().sortKey, scratch);
}

QString DatabaseObject::klass() const
{
    return stringOf(find(recordKeys().klass), QString());
}

qint64 DatabaseObject::version() const
{
    // kVersion serves the error text here; the look-up itself goes by the prepared key.
    return integerOf(kVersion, find(recordKeys().version));
}

qint64 DatabaseObject::getInteger(const QString& key) const
{
    return integerOf(key, find(key));
}

// The key is used for the error message alone, so a value found by either kind of key can be
// passed. Absent and null give 0, "0x1F" gives 31, "abc" gives 1, and a boolean, list or object
// throws.
qint64 DatabaseObject::integerOf(const QString& key, const JsonValue* value)
{
    if (!value || value->isNull())
        return 0;
    if (value->isString())
        return parseInteger(value->toText()).value_or(1);
    if (value->isInteger())
        return value->toInteger();
    if (value->isReal())
        return truncateReal(value->toDouble());
    typeError(key, *value, "an integer");
}

double DatabaseObject::getDouble(const QString& key) const
{
    const JsonValue* value = find(key);
    if (!value || value->isNull())
        return 0.0;
    // Text is not parsed here, unlike in getInteger(): "2.5" as a text throws.
    if (value->isNumber())
        return value->toDouble();
    typeError(key, *value, "a number");
}

bool DatabaseObject::getBoolean(const QString& key, bool defaultValue) const
{
    const JsonValue* value = find(key);
    if (!value || value->isNull())
        return defaultValue;
    // Numbers are not taken as booleans: a stored 1 throws, and the default stands in for absent
    // or null values alone.
    if (value->isBool())
        return value->toBool();
    typeError(key, *value, "a boolean");
}

QStringList DatabaseObject::getStrings(const QString& key) const
{
    const JsonValue* value = find(key);
    if (!value || value->isNull())
        return {};
    if (!value->isList())
        typeError(key, *value, "a list");
    QStringList result;
    const JsonListPtr list = value->toList();
    result.reserve(list->size());
    for (const JsonValue& element : *list) {
        // One element of another kind, null included, fails the whole read; no partial list is
        // returned.
        if (!element.isString())
            typeError(key, element, "a text");
        result.append(element.toText());
    }
    return result;
}

bool DatabaseObject::isNullOrEmpty(const QString& key) const
{
    const JsonValue* value = find(key);
    if (!value || value->isNull())
        return true;
    const QString text = value->textForm();
    // The text "null" counts as empty too, in exactly this case. A number 0 has the text "0" and
    // is not empty.
    return text.isEmpty() || text == QLatin1String("null");
}

void DatabaseObject::setRecordId(const QString& id)
{
    put(kRid, id);
}

void DatabaseObject::setKlass(const QString& klass)
{
    put(kClass, klass);
}

void DatabaseObject::setVersion(qint64 version)
{
    put(kVersion, version);
}

bool DatabaseObject::isActive() const
{
    const JsonValue* value = find(recordKeys().active);
    // Booleans are answered first because integerOf() throws for them. Otherwise a positive number
    // means active: an absent value reads as 0 and is inactive, an unparsable text reads as 1 and
    // is active.
    if (value && value->isBool())
        return value->toBool();
    return integerOf(kActive, value) > 0;
}

void DatabaseObject::setActive(int active)
{
    put(kActive, active);
}

void DatabaseObject::setName(const QString& name)
{
    put(QStringLiteral("name"), name);
}

void DatabaseObject::setSortKey(const QString& sortKey)
{
    put(QStringLiteral("sortKey"), sortKey);
}

void DatabaseObject::setCustomer(const QString& customer)
{
    put(QStringLiteral("customer"), customer);
}

void DatabaseObject::setUser(const QString& user)
{
    put(QStringLiteral("user"), user);
}

QStringList DatabaseObject::userGroups() const
{
    return RecordReads::userGroups(*this).value_or(QStringList());
}

QStringList DatabaseObject::metadataDefinitions() const
{
    return RecordReads::metadataDefinitions(*this);
}

void DatabaseObject::setUserGroups(const QStringList& userGroups)
{
    put(QStringLiteral("userGroups"), textListValue(userGroups));
}

void DatabaseObject::setMetadataDefinitions(const QStringList& metadataDefinitions)
{
    put(QStringLiteral("metadataDefinitions"), textListValue(metadataDefinitions));
}

void DatabaseObject::setSettings(const JsonObjectV2& settings)
{
    put(QStringLiteral("settings"), settings);
}

void DatabaseObject::setHelp(const JsonObjectV2& help)
{
    put(QStringLiteral("help"), help);
}

void DatabaseObject::setInputType(const QString& inputType)
{
    put(QStringLiteral("inputType"), inputType);
}

void DatabaseObject::setValue(const QString& value)
{
    put(QStringLiteral("value"), value);
}

bool DatabaseObject::isFileType(const QString& fileType) const
{
    return this->fileType() == fileType;
}

void DatabaseObject::setFabricDefinition(const QString& definition)
{
    put(QStringLiteral("_fabricDefinition"), definition);
}

void DatabaseObject::setSuggestionsCallback(const SuggestionsCallback& callback)
{
    // The callback travels as a custom value inside a QVariant, which relies on the metatype
    // declared in the header. While it is held, toJson() and clone() fail as toString() does.
    put(QStringLiteral("suggestionsCallback"), JsonValue::custom(QVariant::fromValue(callback)));
}

std::optional<QString> DatabaseObject::parentKey(const QString& klass)
{
    const JsonKey* key = parentLinkKey(klass);
    return key ? std::optional<QString>(key->text()) : std::nullopt;
}

const JsonKey* DatabaseObject::parentLinkKey(QStringView klass)
{
    // Static, so the returned pointers stay valid after the call and can be kept for a whole pass.
    static const JsonKey folder(QStringLiteral("folder"));
    static const JsonKey card(QStringLiteral("card"));
    static const JsonKey shopCart(QStringLiteral("shopCart"));
    static const JsonKey user(QStringLiteral("user"));
    // Class names are compared with case. Files and folders share one link: both name their
    // container under "folder".
    if (klass == QLatin1String("File") || klass == QLatin1String("Folder"))
        return &folder;
    if (klass == QLatin1String("Card"))
        return &card;
    if (klass == QLatin1String("ShopCartItem"))
        return &shopCart;
    if (klass == QLatin1String("UserSetting"))
        return &user;
    return nullptr;
}

std::optional<QString> DatabaseObject::parent() const
{
    const std::optional<QString> key = parentKey(klass());
    if (!key)
        return std::nullopt;
    // A "Card" holding "card": "#12:7" gives "#12:7"; without that entry, or with null there, it
    // gives an empty text, which isRoot() relies on.
    return getString(*key);
}

void DatabaseObject::setParent(const QString& id)
{
    const std::optional<QString> key = parentKey(klass());
    if (!key)
        return;
    // getString() reads the stored null back as an empty text, so the record counts as a root
    // afterwards.
    put(*key, id.isEmpty() ? JsonValue() : JsonValue(id));
}

bool DatabaseObject::hasParent() const
{
    return parentKey(klass()).has_value();
}

bool DatabaseObject::isRoot() const
{
    const std::optional<QString> id = parent();
    // A class without a parent link gives no id at all and is therefore not a root.
    return id && id->isEmpty();
}

bool DatabaseObject::isEmpty() const
{
    for (const auto& [key, value] : *m_map) {
        // The presence of a key decides, not its value: a fresh forKlass() record is empty, but
        // one with "name" set to null is not.
        if (!key.startsWith(u'@') && key != QLatin1String("settings") && key != kActive)
            return false;
    }
    return true;
}

bool DatabaseObject::isRecord() const
{
    const JsonValue* rid = find(recordKeys().rid);
    // An id alone is not enough: {"@rid": "#12:7", "active": 1} is still empty and so no record.
    // The form of the id is not checked here; isRecordId() does that.
    return isNotEmpty() && rid && rid->isString() && !rid->toText().isEmpty();
}

// Null under the key counts as a wrong kind and throws, unlike in the typed reads above, where it
// gives the default.
JsonObjectV2 DatabaseObject::jsonObjectRepair(const QString& key)
{
    const JsonValue* value = find(key);
    if (!value)
        return JsonObjectV2();
    if (value->isObject())
        return value->toObject();
    JsonObjectV2 repaired;
    // Writing and parsing the map gives an object that shares nothing with the map it came from.
    if (value->isMap())
        repaired = JsonObjectV2::fromJsonString(JsonObjectV2(*value).toString());
    else if (value->isString())
        repaired = JsonObjectV2::fromJsonString(value->toText());
    else
        typeError(key, *value, "an object");
    // Storing the object lets the next call return early. For classes other than metadata
    // definitions it stays an object when the record is written.
    put(key, repaired);
    return repaired;
}

namespace {

// A metadata definition's fields that are written as JSON text; repaired, they are read as objects.
constexpr std::array<QLatin1StringView, 4> definitionTextFields { QLatin1StringView("inputValidation"),
    QLatin1StringView("settings"), QLatin1StringView("label"), QLatin1StringView("help") };

bool isDefinitionTextField(const QString& key)
{
    return std::find(definitionTextFields.cbegin(), definitionTextFields.cend(), key) != definitionTextFields.cend();
}

} // namespace

void DatabaseObject::unrepair()
{
    if (klass() != QLatin1String("MetadataDefinition"))
        return;
    // Walks the fixed names and not the map, since the loop body changes the map.
    for (const QLatin1StringView name : definitionTextFields) {
        const QString key = name;
        const JsonValue* value = find(key);
        if (!value || !value->isObject())
            continue;
        // The text must be made before take(), because value points into the entry that take()
        // removes.
        const QString text = value->toObject().toString();
        // Taking the key out first moves it to the end: a definition with "label" as an object
        // followed by "name" ends up with "name" before "label". detachedCopy() reproduces this
        // order.
        m_map->take(key);
        m_map->insert(key, text);
    }
}

QString DatabaseObject::toString(int indent)
{
    // This is why the method is not const: the fields stay text after the call, also for copies
    // that share the map.
    unrepair();
    return JsonObjectV2(JsonValue(m_map)).toString(indent);
}

JsonObjectV2 DatabaseObject::toJson()
{
    return JsonObjectV2::fromJsonString(toString());
}

DatabaseObject DatabaseObject::clone()
{
    // fromJsonString() starts from {"active": 1}, so a record whose "active" was removed has it
    // again in the clone.
    return fromJsonString(toString());
}

namespace {

// The value as a JSON copy reads it back (a nested object is a plain object over its map). Only leaves without an
// exact structural copy go through text: reals (a whole one may come back an integer), dates and custom values
// (text or a write error), and anything nested deeper than records are, where the writer finds cycles.
JsonValue asParsedAgain(const JsonValue& value, int depth)
{
    // The record's direct values have depth 0. A list at depth 31 is still copied item by item; a
    // list inside it, at depth 32, takes the way through text.
    constexpr int StructuralDepth = 32;
    switch (value.kind()) {
    case JsonValue::Kind::Null:
    case JsonValue::Kind::Bool:
    case JsonValue::Kind::Integer:
    case JsonValue::Kind::String:
        return value;
    case JsonValue::Kind::List:
        if (depth < StructuralDepth) {
            const JsonListPtr source = value.toList();
            auto list = std::make_shared<JsonList>();
            list->reserve(source->size());
            for (const JsonValue& item : *source)
                list->append(asParsedAgain(item, depth + 1));
            return JsonValue(list);
        }
        break;
    case JsonValue::Kind::Map:
    case JsonValue::Kind::Object:
        // A missing map also leaves the switch and goes through text.
        if (const JsonMapPtr source = value.toMap(); source && depth < StructuralDepth) {
            JsonObjectV2 object;
            for (const auto& [key, member] : *source)
                object.put(key, asParsedAgain(member, depth + 1));
            // Wrapped as an object even when the source was a plain map, since parsing would give
            // an object as well.
            return JsonValue(object);
        }
        break;
    default:
        break;
    }
    // The value is put under a key of a small map because the writer and parser are used on whole
    // objects here. A real 2.5 is written as the member "v", parsed, and picked out again under
    // the same key.
    const JsonValue wrapped(
        std::make_shared<JsonMap>(std::initializer_list<JsonMap::Entry> { { QStringLiteral("v"), value } }));
    return JsonObjectV2::fromJsonString(JsonObjectV2(wrapped).toString())
        .heldValue()
        .toMap()
        ->value(QStringLiteral("v"));
}

} // namespace

DatabaseObject DatabaseObject::detachedCopy() const
{
    const bool definition = klass() == QLatin1String("MetadataDefinition");
    // Starts with "active" at 1 just as clone() does, so both treat a record without that key
    // alike.
    DatabaseObject copy;
    for (const auto& [key, value] : *m_map) {
        // Object-valued text fields are held back for the loop below; those already stored as text
        // are copied in their place.
        if (!(definition && value.isObject() && isDefinitionTextField(key)))
            copy.m_map->insert(key, asParsedAgain(value, 0));
    }
    // As unrepair() leaves them for the text: last, in its order.
    if (definition) {
        for (const QLatin1StringView name : definitionTextFields) {
            const QString key = name;
            if (const JsonValue* value = find(key); value && value->isObject())
                copy.m_map->insert(key, value->toObject().toString());
        }
    }
    return copy;
}

qint64 DatabaseObject::identityVersion() const
{
    // Identity must not throw: a version of another kind counts as none.
    try {
        // A boolean or a list under "@version" throws in getInteger() and ends as 0, the same as
        // no version.
        return getInteger(kVersion);
    } catch (const JsonTypeError&) {
        return 0;
    }
}

bool DatabaseObject::operator==(const DatabaseObject& other) const
{
    // Two records without "@rid" and "@version" compare equal, whatever else they hold.
    return identityVersion() == other.identityVersion() && getString(kRid) == other.getString(kRid);
}

size_t DatabaseObject::hashCode() const
{
    // Must use the same two values as operator==, or equal records could land in different
    // buckets. A new id or version changes the hash, so do not set them on a record that is a key
    // in a hash table.
    return qHashMulti(0, identityVersion(), getString(kRid));
}

QString DatabaseObject::getRecordKey(int componentType) const
{
    const auto flag = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    // Component type 3 with an active, unlocked record "#12:7" in version 4 gives
    // "3_#12:7_4_true_false". A missing version leaves its place empty, and a "locked" that is not
    // a boolean throws.
    return QString::number(componentType) % u'_' % getString(kRid) % u'_' % getString(kVersion) % u'_'
        % flag(isActive()) % u'_' % flag(getBoolean(QStringLiteral("locked")));
}

QString DatabaseObject::sortString() const
{
    // Sort key "B2" and name "Door" give "b2.door"; without a sort key the text is ".door",
    // without a name it ends in "--".
    return (sortKey() % u'.' % name()).toLower();
}

int DatabaseObject::compareTo(const DatabaseObject& other) const
{
    // Plain text order, not numeric: "10.x" comes before "2.x". Zero means equal sort texts, not
    // the same record, so it cannot stand in for operator==.
    return sortString().compare(other.sortString());
}
