/*
 * Turns the record id of a linked file into a readable path. The constructor calls start, which
 * runs _update; that has the record's class checked, then asks for the file's stack, and the
 * answer passes through filePath to resolved, which redraws the label. Form views get the same
 * label in a row that may end in a download button.
 */
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_file_link.h"

#include "core/flux/session_ids.h"
#include "core/vo/database_object.h"
#include "widgets/buttons/zv_download_buttons.h"
#include "widgets/metadata/metadata_components.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/melvane.h"

namespace {

const bool zvMetadataViewerFileLinkRegistered
    = MetadataComponents::registerViewerOf<ZVMetadataViewerFileLink>(QStringLiteral("FileLink"));

} // namespace

ZVMetadataViewerFileLink::ZVMetadataViewerFileLink(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataViewerLink(key, parameters, parent)
{
    // start calls the pure virtual _update, so it must run here and not in the base constructor.
    start();
}

ZVMetadataViewerFileLink* ZVMetadataViewerFileLink::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataViewerFileLink(key, parameters);
}

QString ZVMetadataViewerFileLink::filePath(const FilePersisterGetFileStackResult& stack)
{
    // Folders "a" and "b" with the file "c.png" give "a/b/c.png"; without folders the name stands
    // alone, with no leading slash.
    QString text = joinedNames(stack.objects());
    if (!text.isEmpty())
        text += u'/';
    return text + stack.file().getString(QStringLiteral("name"));
}

void ZVMetadataViewerFileLink::_update()
{
    resolveRecordOf(QStringLiteral("File"), [this](quint64 request, const QString& id) {
        FilePersisterGetFileStackParameters parameters;
        parameters.customer(SessionIds::customerId());
        parameters.file(id);
        guarded(this, Melvane::_singleton().FilePersister().GetFileStack(parameters))
            .then([this, request, id](const FilePersisterGetFileStackResult& stack) {
                // The session may have listed none of the folders above the linked file.
                if (isCurrent(request))
                    notePathStack(id, stack.objects());
                // Called without a check of its own, since resolved drops the answer of an
                // outdated request.
                resolved(request, filePath(stack));
            })
            .onFailed([this, request] { unresolved(request, std::current_exception()); });
    });
}

QWidget* ZVMetadataViewerFileLink::_renderForViewtype()
{
    return viewtype() == ViewType::form ? _renderAsForm() : _renderGeneric();
}

QWidget* ZVMetadataViewerFileLink::makeDownloadButton(const QString& recordId, bool disabled)
{
    auto* button = new ZVFileDownloadButton({ .fileId = recordId, .disabled = disabled });
    // sizeHint looks for a child of this name to reserve the button's width.
    button->setObjectName(QStringLiteral("download"));
    return button;
}
