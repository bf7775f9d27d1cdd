/*
 * Rewrites records step by step for a JSON export, replacing ids by names, values and path
 * fragments, and joins the results into one text. The steps depend on the state the earlier ones
 * leave: default filling and value repair find definitions by id, so they must run before the ids
 * give way to names, while the file and folder link steps match on those names and must run after.
 * Link and image steps return futures; whenAllSettled() joins them, and only then may the canvas
 * be restored and the record written by exportText().
 */
#include "base/applications/zv_file_system_json_export.h"

#include "core/flux/future_helpers.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/user_groups_store.h"

#include "pkg_core/extensions/date_time_extension.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/folder_persister.h"
#include "pkg_melvane_api/api/melvane.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>
#include <memory>

namespace ZVFileSystemJsonExport {

namespace {

const QString kDefinitions = QStringLiteral("metadataDefinitions");
const QString kUserGroups = QStringLiteral("userGroups");
// Differs from fabricWorkingKey only by the closing underscore: this key holds the canvas as text,
// the working key holds it parsed.
const QString kFabric = QStringLiteral("_fabricDefinition");
const QString kObjects = QStringLiteral("objects");

// Takes the list by value, so sorting leaves the caller's order alone. The sort is case-sensitive:
// "Zebra" comes before "apple".
JsonValue sortedTexts(QStringList texts)
{
    texts.sort();
    auto list = std::make_shared<JsonList>();
    for (const QString& text : texts)
        list->append(text);
    return JsonValue(list);
}

// The ids of the record's definitions that the store holds, with their definitions.
QList<DatabaseObject> connectedDefinitions(const DatabaseObject& record, const MetadataDefinitionsStore* definitions)
{
    QList<DatabaseObject> found;
    if (!definitions)
        return found;
    for (const QString& id : record.metadataDefinitions()) {
        if (const std::optional<DatabaseObject> definition = definitions->fetchMutable(id))
            found << *definition;
    }
    return found;
}

// The settings of a definition, stored as an object or as its JSON text.
JsonObjectV2 settingsOf(const DatabaseObject& definition)
{
    const JsonValue settings = definition[QStringLiteral("settings")];
    if (settings.isMapLike())
        return settings.toObject();
    // The first parse only tells whether the text is valid JSON; broken text ends as empty
    // settings, like a value of any other kind.
    if (settings.isString()) {
        QJsonParseError error {};
        const QByteArray utf8 = settings.toText().toUtf8();
        (void)QJsonDocument::fromJson(utf8, &error);
        if (error.error == QJsonParseError::NoError)
            return JsonObjectV2::fromJsonUtf8(utf8);
    }
    return JsonObjectV2();
}

// Blanks are not trimmed here, so " " is no empty mark: it goes on to the number parser, fails
// there and stays as it was.
bool isEmptyMark(const JsonValue& value, bool present)
{
    return !present || value.isNull() || (value.isString() && (value.toText().isEmpty() || value.toText() == QLatin1String("n_v_t")));
}

// A handle on the map the value holds, so that writes reach the canvas.
JsonObjectV2 handleOf(const JsonValue& value)
{
    return value.isObject() ? value.toObject() : JsonObjectV2(value);
}

// Goes depth first, because an object may hold an "objects" list of its own and images inside it
// count too. It gathers handles, so a later put() on one of them changes the canvas itself.
void collectImages(const JsonObjectV2& object, QList<JsonObjectV2>& images)
{
    if (object.getString(QStringLiteral("type")) == QLatin1String("image")
        && object[QStringLiteral("file")].isString()
        && DatabaseObject::isRecordId(object.getString(QStringLiteral("file"))))
        images << object;
    const JsonValue children = object[kObjects];
    if (!children.isList())
        return;
    for (const JsonValue& child : *children.toList()) {
        if (child.isMapLike())
            collectImages(handleOf(child), images);
    }
}

// The future of a lookup that writes its answer, or its failure's stand-in, into the record when it comes.
template <typename Result>
QFuture<void> lookUp(QFuture<Result> call, QObject* context, std::function<void(const QString& fragment)> found,
    std::function<void()> failed)
{
    const Completer done = makeCompleter();
    // result() rethrows a failed lookup, which the catch turns into a call of failed(); an
    // exception from found() ends there as well. done finishes after either, so callers can wait
    // without handling errors.
    onSettled(call, context, [done, found, failed](QFuture<Result> answer) {
        try {
            found(answer.result().pathFragment());
        } catch (...) {
            failed();
        }
        done->finish();
    });
    return done->future();
}

QList<QFuture<void>> resolveLinks(DatabaseObject& record, const QList<DatabaseObject>& links, QObject* context,
    const std::function<QFuture<void>(const QString& id, std::function<void(const QString&)>, std::function<void()>)>& call)
{
    QList<QFuture<void>> lookups;
    // Compared with definition names below, so mapResolveMetadataDefinitionLinks() must already
    // have replaced the ids in this list.
    const QStringList names = record.metadataDefinitions();
    for (const DatabaseObject& definition : links) {
        const QString field = definition.getString(QStringLiteral("name"));
        if (field.isEmpty() || !names.contains(field))
            continue;
        const JsonValue value = record[field];
        if (!value.isString() || !DatabaseObject::isRecordId(value.toText()))
            continue;
        // Captured by value, because the answer may come after this function has returned and the
        // caller's reference is gone.
        DatabaseObject target = record;
        lookups << call(
            value.toText(), [target, field](const QString& fragment) mutable { target.put(field, fragment); },
            [target, field]() mutable { target.put(field, JsonValue()); });
    }
    (void)context;
    return lookups;
}

} // namespace

QString filesFileName(const QString& customerName, const QDateTime& time)
{
    return customerName + QStringLiteral("_files_") + DateTimeExtension::toPathSuitableString(time) + QStringLiteral(".json");
}

QString foldersFileName(const QString& customerName, const QDateTime& time)
{
    return customerName + QStringLiteral("_folders_") + DateTimeExtension::toPathSuitableString(time)
        + QStringLiteral(".json");
}

void mapRemoveSystemFields(DatabaseObject& record)
{
    for (const QString& key : record.keys()) {
        // The working key starts with a single underscore, so a canvas that is already parsed
        // survives this step.
        const bool system = (key.startsWith(u'@') && key != QLatin1String("@class")) || key == QLatin1String("customer")
            || key == QLatin1String("folder") || key == QLatin1String("_persistTime") || key.startsWith(QLatin1String("__"));
        if (system)
            (void)record.remove(key);
    }
}

// Has to run before mapRepairValues(): repair turns a missing Integer into 0, and a field with a
// value no longer takes its default. In this order a default stored as the text "12" is put here
// and becomes the number 12 in the repair.
void mapResolveDefaultValues(DatabaseObject& record, const MetadataDefinitionsStore* definitions)
{
    for (const DatabaseObject& definition : connectedDefinitions(record, definitions)) {
        const QString field = definition.getString(QStringLiteral("name"));
        if (field.isEmpty() || (record.containsKey(field) && !record[field].isNull()))
            continue;
        record.put(field, settingsOf(definition)[QStringLiteral("defaultValue")]);
    }
}

// Text that does not parse as the wanted number is returned unchanged, so a conversion never loses
// what the record held.
JsonValue resolveDefaultValue(const JsonValue& value, bool present, const QString& valueType)
{
    const bool empty = isEmptyMark(value, present);
    const bool text = present && value.isString();
    bool ok = false;
    if (valueType == QLatin1String("Integer")) {
        if (empty)
            return qint64(0);
        if (!text)
            return value;
        // The fraction is cut, not rounded, at the first dot or, without a dot, at the first
        // comma: "3.9" and "3,9" both give 3. "1,234.5" is cut to "1,234", which does not parse,
        // so the original text stays.
        QString whole = value.toText();
        const qsizetype dot = whole.indexOf(u'.');
        const qsizetype cut = dot >= 0 ? dot : whole.indexOf(u',');
        if (cut >= 0)
            whole = whole.left(cut);
        const qint64 number = whole.trimmed().toLongLong(&ok);
        return ok ? JsonValue(number) : value;
    }
    if (valueType == QLatin1String("Float")) {
        if (empty)
            return 0.0;
        if (!text)
            return value;
        const double number = value.toText().trimmed().toDouble(&ok);
        return ok ? JsonValue(number) : value;
    }
    if (valueType == QLatin1String("Long")) {
        if (empty)
            return qint64(0);
        if (!text)
            return value;
        const qint64 number = value.toText().trimmed().toLongLong(&ok);
        return ok ? JsonValue(number) : value;
    }
    // Only absence and null give the empty text; "n_v_t" is ordinary text for this type.
    if (valueType == QLatin1String("String")) {
        if (!present || value.isNull())
            return QString();
        return value.isString() ? value : JsonValue(value.textForm());
    }
    if (valueType != QLatin1String("Boolean"))
        qDebug().noquote() << QStringLiteral("Unhandled data type");
    // Null for an absent value is what tells mapRepairValues() to add no key.
    return present ? value : JsonValue();
}

void mapRepairValues(DatabaseObject& record, const MetadataDefinitionsStore* definitions)
{
    for (const DatabaseObject& definition : connectedDefinitions(record, definitions)) {
        const QString field = definition.getString(QStringLiteral("name"));
        if (field.isEmpty())
            continue;
        const bool present = record.containsKey(field);
        const JsonValue repaired = resolveDefaultValue(record[field], present, definition.valueType());
        // A type that changes nothing adds no key either.
        if (present || !repaired.isNull())
            record.put(field, repaired);
    }
}

void mapResolveUserGroupLinks(DatabaseObject& record, const UserGroupsStore* groups)
{
    QStringList values;
    for (const QString& id : record.userGroups()) {
        if (const std::optional<DatabaseObject> group = groups ? groups->fetchMutable(id) : std::nullopt)
            values << group->getString(QStringLiteral("value"));
    }
    // Written even when no group was found, so the ids of uncached groups, or all ids when there
    // is no store, disappear from the record.
    record.put(kUserGroups, sortedTexts(values));
}

void mapResolveMetadataDefinitionLinks(DatabaseObject& record, const MetadataDefinitionsStore* definitions)
{
    QStringList names;
    // A definition without a name is listed as "--". The ids are gone after this step, so whatever
    // needs connectedDefinitions() has to come first.
    for (const DatabaseObject& definition : connectedDefinitions(record, definitions))
        names << definition.getString(QStringLiteral("name"), QStringLiteral("--"));
    record.put(kDefinitions, sortedTexts(names));
}

QList<QFuture<void>> mapCollectPdfTemplateImages(DatabaseObject& record, QObject* context)
{
    QList<QFuture<void>> lookups;
    if (record.fileType() != QLatin1String("pdf-template"))
        return lookups;
    // Wrapping the object list makes a root that collectImages() can walk like any nested object.
    // An empty text becomes {"objects":}, which does not parse and ends as an empty canvas.
    const QByteArray text = QStringLiteral("{\"objects\":%1}").arg(record.fabricDefinition()).toUtf8();
    QJsonParseError error {};
    (void)QJsonDocument::fromJson(text, &error);
    // A canvas that does not parse is kept as no objects at all.
    const JsonObjectV2 canvas = error.error == QJsonParseError::NoError ? JsonObjectV2::fromJsonUtf8(text) : JsonObjectV2();
    record.put(fabricWorkingKey, JsonValue(canvas));
    QList<JsonObjectV2> images;
    collectImages(canvas, images);
    for (JsonObjectV2 image : images) {
        FilePersisterGetPhysicalPathFragmentByIdParameters parameters;
        parameters.file(image.getString(QStringLiteral("file")));
        lookups << lookUp(Melvane::_singleton().FilePersister().GetPhysicalPathFragmentById(parameters), context,
            [image](const QString& fragment) mutable { image.put(QStringLiteral("file"), fragment); }, [] { });
    }
    return lookups;
}

void mapRestorePdfTemplate(DatabaseObject& record)
{
    // Records that are no templates have no working key and stay as they are. For a template, call
    // this only after the image lookups have settled: a fragment that comes later would miss the
    // text made here.
    if (!record.containsKey(fabricWorkingKey))
        return;
    const JsonObjectV2 canvas = handleOf(record[fabricWorkingKey]);
    const JsonValue objects = canvas[kObjects];
    record.put(kFabric, objects.isList() ? JsonObjectV2(objects).toString() : QStringLiteral("[]"));
    (void)record.remove(fabricWorkingKey);
}

QList<QFuture<void>> mapResolveFileLinks(
    DatabaseObject& record, const QList<DatabaseObject>& fileLinks, QObject* context)
{
    return resolveLinks(record, fileLinks, context, [context](const QString& id, auto found, auto failed) {
        FilePersisterGetPhysicalPathFragmentByIdParameters parameters;
        parameters.file(id);
        return lookUp(Melvane::_singleton().FilePersister().GetPhysicalPathFragmentById(parameters), context,
            std::move(found), std::move(failed));
    });
}

QList<QFuture<void>> mapResolveFolderLinks(
    DatabaseObject& record, const QList<DatabaseObject>& folderLinks, QObject* context)
{
    return resolveLinks(record, folderLinks, context, [context](const QString& id, auto found, auto failed) {
        FolderPersisterGetPhysicalPathFragmentByIdParameters parameters;
        parameters.folder(id);
        return lookUp(Melvane::_singleton().FolderPersister().GetPhysicalPathFragmentById(parameters), context,
            std::move(found), std::move(failed));
    });
}

QFuture<void> whenAllSettled(const QList<QFuture<void>>& futures, QObject* context)
{
    const Completer done = makeCompleter();
    // With no futures no callback would ever run, so the result is finished here; otherwise a
    // record without links would wait forever.
    if (futures.isEmpty()) {
        done->finish();
        return done->future();
    }
    // Shared by the callbacks, which outlive this call. Three futures start it at 3, and the third
    // callback brings it to 0 and finishes the result. Outcomes are not read, so a failed future
    // counts like any other.
    auto pending = std::make_shared<qsizetype>(futures.size());
    for (const QFuture<void>& future : futures) {
        onSettled(future, context, [done, pending](QFuture<void>) {
            if (--*pending == 0)
                done->finish();
        });
    }
    return done->future();
}

QString exportText(QList<DatabaseObject> records)
{
    QStringList texts;
    for (DatabaseObject& record : records)
        texts << record.toString(2);
    return u'[' + texts.join(QStringLiteral(", ")) + u']';
}

} // namespace ZVFileSystemJsonExport
