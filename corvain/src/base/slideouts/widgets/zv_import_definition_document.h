#pragma once

#include "core/vo/database_object.h"

#include "pkg_core/vo/json_object_v2.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The recipe of a spreadsheet import, kept as JSON text under an ImportDefinition record's "value": how it is
// spread over the record while it is edited or shown (settings on the record's top level, field entries in a list
// of their own), folded back for saving, and the repairs every editor applies to field entries.
class ZVImportDefinitionDocument
{
public:
    // How much of the type repair unfolding applies: all of it (editor) or only the missing type (viewer).
    enum class Repair
    {
        full,
        typeOnly,
    };

    struct Unfolded
    {
        DatabaseObject record;
        QList<JsonObjectV2> fields;
        // False when "value" is no JSON object: the record is left as it came and must not be saved over.
        bool readable = true;
    };

    // The transformation kinds in the order the menu offers them.
    [[nodiscard]] static const QStringList& transformationKinds();
    // The twelve top-level settings of the settings form, in form order.
    [[nodiscard]] static const QStringList& settingNames();
    // Keys that belong to the record: a document key of that name stays inside the document.
    [[nodiscard]] static bool isRecordKey(const QString& key);
    // The folded definitions the editor and viewer attach and the editor detaches again.
    [[nodiscard]] static const QStringList& baseDefinitions();

    // The document of a "value": JSON text, a map or an object; nothing when it is no JSON object.
    [[nodiscard]] static std::optional<JsonObjectV2> parse(const JsonValue& value);

    // Appends the ids of the named definitions the definitions store holds to "metadataDefinitions".
    static void attachDefinitions(DatabaseObject& record, const QStringList& names);
    // The record with its document spread over it and the field entries repaired, each with a fresh "id".
    [[nodiscard]] static Unfolded unfold(const DatabaseObject& record, Repair repair);
    // A new record whose "value" holds the document again. intoDocument: keys moved into the document although
    // it lacks them (settings the user set, "fields"); dropped: keys removed from the record when the document
    // lacks them (form defaults the user left alone).
    [[nodiscard]] static DatabaseObject fold(
        const DatabaseObject& record, const QStringList& intoDocument = {}, const QStringList& dropped = {});

    static void _repairType(JsonObjectV2& entry);
    // Only the missing type becomes "string".
    static void _repairTypeName(JsonObjectV2& entry);
    static void _addUuid(JsonObjectV2& entry);
    [[nodiscard]] static QString _transformFieldType(const JsonValue& type);
    // What a field card makes of an entry before showing it.
    static void normalise(JsonObjectV2& entry);

    [[nodiscard]] static QString newId();
    [[nodiscard]] static JsonObjectV2 newTransformation(const QString& kind);
    [[nodiscard]] static JsonObjectV2 newReplacePair();
    // The kinds no transformation of the list names yet ("function", exact comparison), in menu order.
    [[nodiscard]] static QStringList unusedKinds(const QList<JsonObjectV2>& transformations);

    // The document of a new definition, as compact JSON.
    [[nodiscard]] static QString defaultDocument();
    [[nodiscard]] static JsonValue objectList(const QList<JsonObjectV2>& objects);
};
