/*
 * Turns the record id of a linked folder into its path with a closing slash. _update first has the
 * record's class checked, then asks for the folder stack, and the names joined from the answer go
 * to resolved, which replaces the text shown so far. An answer older than the latest request
 * changes neither the watched path nor the text.
 */
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_folder_link.h"

#include "core/flux/session_ids.h"
#include "core/vo/database_object.h"
#include "widgets/buttons/zv_download_buttons.h"
#include "widgets/metadata/metadata_components.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_melvane_api/api/folder_persister.h"
#include "pkg_melvane_api/api/melvane.h"

namespace {

const bool zvMetadataViewerFolderLinkRegistered
    = MetadataComponents::registerViewerOf<ZVMetadataViewerFolderLink>(QStringLiteral("FolderLink"));

} // namespace

ZVMetadataViewerFolderLink::ZVMetadataViewerFolderLink(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataViewerLink(key, parameters, parent)
{
    // Needs this class's _update, so it can't move to the base constructor.
    start();
}

ZVMetadataViewerFolderLink* ZVMetadataViewerFolderLink::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataViewerFolderLink(key, parameters);
}

void ZVMetadataViewerFolderLink::_update()
{
    // The lambda runs only once the record has proved to be a Folder, so no stack is asked for on
    // a file's id.
    resolveRecordOf(QStringLiteral("Folder"), [this](quint64 request, const QString& id) {
        FolderPersisterGetFolderStackParameters parameters;
        parameters.customer(SessionIds::customerId());
        parameters.folder(id);
        guarded(this, Melvane::_singleton().FolderPersister().GetFolderStack(parameters))
            .then([this, request, id](const FolderPersisterGetFolderStackResult& stack) {
                // The session may have listed none of the folders down to the linked one.
                if (isCurrent(request))
                    notePathStack(id, stack.objects());
                // The stack ends with the linked folder itself.
                QString text = joinedNames(stack.objects());
                // Names "a" and "b" give "a/b/"; an empty stack gives an empty text rather than a
                // lone "/".
                if (!text.isEmpty())
                    text += u'/';
                resolved(request, text);
            })
            .onFailed([this, request] { unresolved(request, std::current_exception()); });
    });
}

QWidget* ZVMetadataViewerFolderLink::_renderForViewtype()
{
    return viewtype() == ViewType::form ? _renderAsForm() : _renderGeneric();
}

QWidget* ZVMetadataViewerFolderLink::makeDownloadButton(const QString& recordId, bool disabled)
{
    auto* button = new ZVFolderDownloadButton(recordId, disabled);
    // Without this name sizeHint would not count the button's width.
    button->setObjectName(QStringLiteral("download"));
    return button;
}
