/*
 * Ties the shared record editor panel to the Folder API of the server. The constructor runs the
 * base class's start step, and from then on the base reaches folders through the overrides below.
 * Each server call copies the record, turns the copy into JSON parameters and returns a future,
 * while the lookup in the local FoldersStore answers at once.
 */
#include "base/slideouts/zv_folder_record_editor_slideout.h"

#include "base/slideouts/zv_record_panel_support.h"
#include "core/flux/folders_store.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/folder_persister.h"
#include "pkg_melvane_api/api/melvane.h"

ZVFolderRecordEditorSlideout::ZVFolderRecordEditorSlideout(const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVRecordEditorSlideout({ QStringLiteral("Folder"), QStringLiteral("ZVFolderRecordEditorSlideout") }, parameters, parent)
{
    // Called here and not in the base constructor, because virtual calls made while the base is
    // being constructed would not reach the overrides of this class.
    start({});
}

ZVFolderRecordEditorSlideout* ZVFolderRecordEditorSlideout::create(const QString&, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVFolderRecordEditorSlideout(parameters);
}

QFuture<void> ZVFolderRecordEditorSlideout::validateCall(const DatabaseObject& object)
{
    FolderPersisterValidateParameters parameters;
    parameters.object(DatabaseObject(object).toJson());
    parameters.locale(RecordPanels::localeName());
    parameters.withSource(false);
    // The result's content is dropped: the caller learns only that the call finished or failed.
    return Melvane::_singleton().FolderPersister().Validate(parameters).then([](const FolderPersisterValidateResult&) { });
}

QFuture<QString> ZVFolderRecordEditorSlideout::saveCall(const DatabaseObject& object)
{
    return Melvane::_singleton()
        .FolderPersister()
        .Save(FolderPersisterSaveParameters::fromJson(DatabaseObject(object).toJson()))
        .then([rid = object.recordId()](const FolderPersisterSaveResult& saved) {
            // An answer without a folder id falls back to the id of the record that was sent, so
            // the caller still gets that one.
            const QString answered = saved.json().getString(QStringLiteral("folder"));
            return answered.isEmpty() ? rid : answered;
        });
}

QFuture<QString> ZVFolderRecordEditorSlideout::createCall(const DatabaseObject& object)
{
    return Melvane::_singleton()
        .FolderPersister()
        .Create(FolderPersisterCreateParameters::fromJson(DatabaseObject(object).toJson()))
        .then([](const FolderPersisterCreateResult& created) { return created.folder(); });
}

QFuture<DatabaseObject> ZVFolderRecordEditorSlideout::fetchCall(const QString& rid)
{
    FolderPersisterGetFolderByIdParameters parameters;
    parameters.folder(rid);
    return Melvane::_singleton().FolderPersister().GetFolderById(parameters).then(
        [](const FolderPersisterGetFolderByIdResult& folder) { return DatabaseObject::fromMap(folder.json()); });
}

std::optional<DatabaseObject> ZVFolderRecordEditorSlideout::cached(const QString& rid) const
{
    // Without a registered store or with an empty id there is no cached folder, and the store is
    // not asked.
    auto* folders = ServiceRegistry::find<FoldersStore>();
    return folders && !rid.isEmpty() ? folders->fetch(rid) : std::nullopt;
}
