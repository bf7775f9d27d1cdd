#pragma once

#include "core/vo/database_object.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>

class MetadataDefinitionsStore;
class UserGroupsStore;

// The steps that turn cached File and Folder records into their portable form for the JSON export: system fields
// gone, values brought to their definitions' value types, links to user groups and definitions by name, links to
// files, folders and template images by the server's physical path fragments. Every step works on the copy it is
// given; the lookups write into it when their answers come.
namespace ZVFileSystemJsonExport {

// The working key under which a template's canvas waits, parsed, for its image paths.
inline const QString fabricWorkingKey = QStringLiteral("_fabricDefinition_");

// "<customer>_files_<time>.json" and "<customer>_folders_<time>.json", the time in path-suitable local form.
[[nodiscard]] QString filesFileName(const QString& customerName, const QDateTime& time);
[[nodiscard]] QString foldersFileName(const QString& customerName, const QDateTime& time);

// Every key starting with "@" but "@class", "customer", "folder", "_persistTime" and every key starting with "__".
void mapRemoveSystemFields(DatabaseObject& record);
// A missing or null value of a connected, cached definition takes the settings' "defaultValue" (null without one).
void mapResolveDefaultValues(DatabaseObject& record, const MetadataDefinitionsStore* definitions);
// The value of each connected, cached definition brought to its "valueType".
void mapRepairValues(DatabaseObject& record, const MetadataDefinitionsStore* definitions);
// One value brought to a value type ("Integer", "Float", "Long", "String", "Boolean"); other types keep it.
[[nodiscard]] JsonValue resolveDefaultValue(const JsonValue& value, bool present, const QString& valueType);
// "userGroups" as the sorted values of the cached groups it lists.
void mapResolveUserGroupLinks(DatabaseObject& record, const UserGroupsStore* groups);
// "metadataDefinitions" as the sorted names of the cached definitions it lists.
void mapResolveMetadataDefinitionLinks(DatabaseObject& record, const MetadataDefinitionsStore* definitions);

// For a "pdf-template": its canvas parsed under the working key, and one lookup per image object that names a file
// by record id. A failed lookup leaves the id. The futures never fail.
[[nodiscard]] QList<QFuture<void>> mapCollectPdfTemplateImages(DatabaseObject& record, QObject* context);
// The canvas back as the text of its object list ("[]" when it was no list); the working key removed.
void mapRestorePdfTemplate(DatabaseObject& record);
// One lookup per link definition whose name the record lists and whose value is a record id; a failed lookup
// makes the value null. The futures never fail.
[[nodiscard]] QList<QFuture<void>> mapResolveFileLinks(
    DatabaseObject& record, const QList<DatabaseObject>& fileLinks, QObject* context);
[[nodiscard]] QList<QFuture<void>> mapResolveFolderLinks(
    DatabaseObject& record, const QList<DatabaseObject>& folderLinks, QObject* context);

// Finishes once every one of the futures has finished, whatever their outcome.
[[nodiscard]] QFuture<void> whenAllSettled(const QList<QFuture<void>>& futures, QObject* context);

// "[" + each record as JSON indented by two + "]", the records separated by ", ".
[[nodiscard]] QString exportText(QList<DatabaseObject> records);

} // namespace ZVFileSystemJsonExport
