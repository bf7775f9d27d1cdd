/*
 * Converts an import definition between its stored form, a JSON text in the record's "value", and
 * the spread form that is edited. unfold() parses the text, copies its keys to the record's top
 * level and returns the repaired field entries as a separate list; fold() moves the keys back and
 * writes the text again. Both work on clones, so the record passed in keeps its content.
 * isRecordKey() guards both directions, so that a document key never replaces the record's own.
 * The remaining methods build or normalise single entries and transformations.
 */
#include "base/slideouts/widgets/zv_import_definition_document.h"

#include "core/flux/metadata_definitions_store.h"

#include "pkg_core_vantle/utils/service_registry.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QLoggingCategory>
#include <QUuid>

#include <cmath>

Q_LOGGING_CATEGORY(lcZVImportDefinitionDocument, "ZVImportDefinitionDocument")

namespace {

const QString fieldsKey = QStringLiteral("fields");
const QString valueKey = QStringLiteral("value");
const QString typeKey = QStringLiteral("type");
const QString definitionsKey = QStringLiteral("metadataDefinitions");

} // namespace

const QStringList& ZVImportDefinitionDocument::transformationKinds()
{
    static const QStringList kinds { QStringLiteral("isempty"), QStringLiteral("isnotempty"),
        QStringLiteral("lowercase"), QStringLiteral("padding"), QStringLiteral("prefix"), QStringLiteral("replace"),
        QStringLiteral("suffix"), QStringLiteral("uppercase") };
    return kinds;
}

const QStringList& ZVImportDefinitionDocument::settingNames()
{
    static const QStringList names { QStringLiteral("targetclass"), QStringLiteral("existing"),
        QStringLiteral("sheetindex"), QStringLiteral("headerrow"), QStringLiteral("startrow"),
        QStringLiteral("hasheader"), QStringLiteral("needsparentid"), QStringLiteral("update"),
        QStringLiteral("newonly"), QStringLiteral("existingonly"), QStringLiteral("transactions"),
        QStringLiteral("recursive") };
    return names;
}

const QStringList& ZVImportDefinitionDocument::baseDefinitions()
{
    static const QStringList names { QStringLiteral("active"), QStringLiteral("name"), QStringLiteral("value") };
    return names;
}

// A "name" or "@rid" inside the document is therefore neither copied out by unfold() nor
// overwritten by fold(), while "startrow" travels both ways.
bool ZVImportDefinitionDocument::isRecordKey(const QString& key)
{
    static const QStringList own { QStringLiteral("customer"), QStringLiteral("name"), QStringLiteral("active"),
        definitionsKey, valueKey };
    return key.startsWith(u'@') || own.contains(key);
}

std::optional<JsonObjectV2> ZVImportDefinitionDocument::parse(const JsonValue& value)
{
    // A value that is already a map, as unfold() leaves it in the record, needs no parsing; this
    // is how fold() can read it back.
    if (value.isMapLike())
        return JsonObjectV2(value);
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toText();
    // The reader gives an empty object for bad text; that must not pass for a document.
    QJsonParseError error;
    const QJsonDocument checked = QJsonDocument::fromJson(text.toUtf8(), &error);
    // Text such as "[1]" is valid JSON but no object, and is refused like broken or empty text.
    if (error.error != QJsonParseError::NoError || !checked.isObject()) {
        qCCritical(lcZVImportDefinitionDocument).noquote() << "not a document:" << text;
        return std::nullopt;
    }
    return JsonObjectV2::fromJsonString(text);
}

// Names the store does not know and ids already listed are skipped, so a second call adds nothing.
// Without a store the record stays as it is.
void ZVImportDefinitionDocument::attachDefinitions(DatabaseObject& record, const QStringList& names)
{
    const auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
    if (!definitions)
        return;
    QStringList ids = record.metadataDefinitions();
    bool changed = false;
    for (const QString& name : names) {
        const std::optional<DatabaseObject> definition = definitions->fetchByName(name);
        if (definition && !definition->recordId().isEmpty() && !ids.contains(definition->recordId())) {
            ids << definition->recordId();
            changed = true;
        }
    }
    // Written even without a new id when the key is missing, so that the record has a list
    // afterwards, if only an empty one.
    if (changed || !record.containsKey(definitionsKey))
        record.put(definitionsKey, textListValue(ids));
}

// A record without "value" comes back readable with no fields; an unreadable one comes back as a
// plain clone with readable false. Otherwise "value" changes from text to the parsed object, and a
// document {"startrow":1,"name":"x"} gives the record "startrow" 1 but leaves its "name" alone.
ZVImportDefinitionDocument::Unfolded ZVImportDefinitionDocument::unfold(const DatabaseObject& source, Repair repair)
{
    Unfolded result;
    result.record = DatabaseObject(source).clone();
    DatabaseObject& record = result.record;
    if (!record.containsKey(valueKey))
        return result;
    const std::optional<JsonObjectV2> document = parse(record.value());
    if (!document) {
        result.readable = false;
        return result;
    }
    JsonObjectV2 parsed = document->clone();
    record.put(valueKey, JsonValue(parsed));
    for (const QString& key : parsed.keys()) {
        // The record's own keys stay the record's; the document keeps such keys to itself.
        if (!isRecordKey(key))
            record.put(key, parsed[key]);
    }
    const JsonValue list = parsed[fieldsKey];
    if (list.isList()) {
        for (const JsonValue& element : *list.toList()) {
            // Elements that are no objects are left out of the list of entries.
            if (!element.isMapLike())
                continue;
            // The entry is cloned, so the repairs and the new id go into result.fields and not
            // into the document's own entry.
            JsonObjectV2 entry = JsonObjectV2(element).clone();
            if (repair == Repair::full)
                _repairType(entry);
            else
                _repairTypeName(entry);
            _addUuid(entry);
            result.fields << entry;
        }
    }
    return result;
}

// Reverses unfold(): each key moved into the document is removed from the record's top level. With
// "startrow" 1 in the document and 3 on the record, the saved text holds 3 and the record no
// longer has the key. The three loops must keep their order, since a key in both lists has to be
// moved before the last loop could drop it.
DatabaseObject ZVImportDefinitionDocument::fold(
    const DatabaseObject& record, const QStringList& intoDocument, const QStringList& dropped)
{
    DatabaseObject copy = DatabaseObject(record).clone();
    if (const auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>()) {
        QStringList ids = copy.metadataDefinitions();
        bool changed = false;
        for (const QString& name : ZVImportDefinitionDocument::baseDefinitions()) {
            const std::optional<DatabaseObject> definition = definitions->fetchByName(name);
            // A base definition stays attached when it belongs to the record's own customer; only
            // one of another customer is detached.
            if (definition && ids.contains(definition->recordId()) && definition->customer() != copy.customer()) {
                ids.removeAll(definition->recordId());
                changed = true;
            }
        }
        if (changed)
            copy.put(definitionsKey, textListValue(ids));
    }
    // A missing or unreadable value counts as an empty document here, so the caller has to look at
    // Unfolded::readable before it saves.
    JsonObjectV2 document = copy.containsKey(valueKey) ? parse(copy.value()).value_or(JsonObjectV2()) : JsonObjectV2();
    for (const QString& key : document.keys()) {
        if (!isRecordKey(key) && copy.containsKey(key))
            document.put(key, copy.remove(key));
    }
    for (const QString& key : intoDocument) {
        if (!isRecordKey(key) && !document.containsKey(key) && copy.containsKey(key))
            document.put(key, copy.remove(key));
    }
    for (const QString& key : dropped) {
        if (!isRecordKey(key) && !document.containsKey(key))
            copy.remove(key);
    }
    copy.put(valueKey, document.toString());
    return copy;
}

// Makes the value fit the type name, which has to be filled in first because the choice below
// depends on it. Text is converted to the named type; in the other direction, only type "string"
// turns a boolean, number or null into text. Type names are compared exactly, so other spellings
// leave the value as it is.
void ZVImportDefinitionDocument::_repairType(JsonObjectV2& entry)
{
    entry.remove(QStringLiteral("fieldtype"));
    _repairTypeName(entry);
    const QString type = entry.getString(typeKey);
    const JsonValue value = entry[valueKey];
    if (value.isString()) {
        const QString text = value.toText();
        if (type == QLatin1String("boolean")) {
            // Any case of "true" counts, so "TRUE" gives true, while "yes" and "1" give false.
            entry.put(valueKey, text.toLower() == QLatin1String("true"));
        } else if (type == QLatin1String("integer")) {
            bool ok = false;
            // " 12 " gives 12; "1.5", an empty text or a number beyond 64 bits gives 0.
            const qint64 number = text.trimmed().toLongLong(&ok, 10);
            entry.put(valueKey, ok ? number : qint64(0));
        } else if (type == QLatin1String("float")) {
            bool ok = false;
            const double number = text.trimmed().toDouble(&ok);
            // JSON has no infinities or NaN.
            entry.put(valueKey, ok && std::isfinite(number) ? number : 0.0);
        }
        return;
    }
    if (type == QLatin1String("string")) {
        if (value.isBool())
            entry.put(valueKey, value.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
        else if (value.isInteger())
            entry.put(valueKey, QString::number(value.toInteger()));
        else if (value.isReal())
            entry.put(valueKey, JsonObjectV2::realToText(value.toDouble()));
        else if (value.isNull())
            entry.put(valueKey, QString());
    }
}

// A type that is present is kept even if it is unknown; mapping unknown names is left to
// _transformFieldType().
void ZVImportDefinitionDocument::_repairTypeName(JsonObjectV2& entry)
{
    const JsonValue type = entry[typeKey];
    if (type.isNull() || (type.isString() && type.toText().isEmpty()))
        entry.put(typeKey, QStringLiteral("string"));
}

// Replaces an "id" the entry already has, so ids do not last from one unfolding to the next.
void ZVImportDefinitionDocument::_addUuid(JsonObjectV2& entry)
{
    entry.put(QStringLiteral("id"), newId());
}

// Case is ignored: "Bool" gives "boolean" and "Integer" gives "integer". Null and unknown names
// such as "date" give "string", so the result is one of four names.
QString ZVImportDefinitionDocument::_transformFieldType(const JsonValue& type)
{
    const QString text = type.isNull() ? QString() : type.textForm().toLower();
    if (text == QLatin1String("bool"))
        return QStringLiteral("boolean");
    if (text == QLatin1String("int"))
        return QStringLiteral("integer");
    static const QStringList known { QStringLiteral("string"), QStringLiteral("boolean"), QStringLiteral("integer"),
        QStringLiteral("float") };
    return known.contains(text) ? text : QStringLiteral("string");
}

// "active" is set to 1 whatever it was. A flag that is missing or no real boolean, even 0 or
// "false", becomes true; a real false is kept. The value is not converted to the type, only null
// becomes an empty text.
void ZVImportDefinitionDocument::normalise(JsonObjectV2& entry)
{
    entry.put(QStringLiteral("active"), 1);
    entry.put(typeKey, _transformFieldType(entry[typeKey]));
    for (const QString& flag : { QStringLiteral("use"), QStringLiteral("mandatory") }) {
        if (!entry[flag].isBool())
            entry.put(flag, true);
    }
    if (entry[valueKey].isNull())
        entry.put(valueKey, QString());
}

QString ZVImportDefinitionDocument::newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

JsonObjectV2 ZVImportDefinitionDocument::newReplacePair()
{
    JsonObjectV2 pair;
    pair.put(QStringLiteral("search"), QString());
    pair.put(QStringLiteral("replace"), QString());
    pair.put(QStringLiteral("id"), newId());
    return pair;
}

// "padding", "prefix" and "suffix" get a "params" list with one start value, "replace" one empty
// pair. The other kinds take no parameter and get no "params" key at all.
JsonObjectV2 ZVImportDefinitionDocument::newTransformation(const QString& kind)
{
    JsonObjectV2 entry;
    entry.put(QStringLiteral("id"), newId());
    entry.put(QStringLiteral("function"), kind);
    const auto withParameter = [&entry](const QString& key, const QString& text) {
        JsonObjectV2 parameter;
        parameter.put(key, text);
        parameter.put(QStringLiteral("id"), newId());
        entry.put(QStringLiteral("params"), objectList({ parameter }));
    };
    if (kind == QLatin1String("padding"))
        withParameter(QStringLiteral("template"), QStringLiteral("00000000"));
    else if (kind == QLatin1String("prefix"))
        withParameter(QStringLiteral("text"), QStringLiteral("Prefix_"));
    else if (kind == QLatin1String("suffix"))
        withParameter(QStringLiteral("text"), QStringLiteral(".txt"));
    else if (kind == QLatin1String("replace"))
        entry.put(QStringLiteral("params"), objectList({ newReplacePair() }));
    return entry;
}

// With "prefix" and "lowercase" in use this gives isempty, isnotempty, padding, replace, suffix
// and uppercase. Once each kind is used the list is empty, and the field card leaves out its
// transform button.
QStringList ZVImportDefinitionDocument::unusedKinds(const QList<JsonObjectV2>& transformations)
{
    QStringList used;
    for (const JsonObjectV2& step : transformations)
        used << step.getString(QStringLiteral("function"));
    QStringList unused;
    for (const QString& kind : transformationKinds()) {
        if (!used.contains(kind))
            unused << kind;
    }
    return unused;
}

// The field types are capitalised here; normalise() makes "Integer" into "integer" when a card
// takes the entry. The entries carry no "id", which unfold() adds.
QString ZVImportDefinitionDocument::defaultDocument()
{
    return QStringLiteral(
        R"({"transactions":true,"headerrow":0,"startrow":1,"hasheader":true,"targetclass":"--classname--",)"
        R"("needsparentid":true,"sheetindex":0,"update":true,"newonly":false,"existingonly":false,"recursive":false,)"
        R"("fields":[{"fieldname":"approved","use":true,"type":"Boolean","value":false,"mandatory":false},)"
        R"({"fieldname":"active","use":true,"type":"Integer","value":1,"mandatory":false},)"
        R"({"column":"A","fieldname":"field_a","use":true,"type":"String","value":"value a","mandatory":true}]})");
}

JsonValue ZVImportDefinitionDocument::objectList(const QList<JsonObjectV2>& objects)
{
    auto list = std::make_shared<JsonList>();
    for (const JsonObjectV2& object : objects)
        list->append(JsonValue(object));
    return JsonValue(list);
}
