/*
 * Turns a stored record id into a text of the file's path and branch name. _update() checks the
 * id, takes a request number and defers the work to resolve(), which fetches the file stack and
 * ends in resolved() or unresolved(). The request number goes along through all these steps, so
 * that an outdated answer can be told from the current one.
 */
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_dna_link.h"

#include "core/flux/session_ids.h"
#include "core/metadata/dna_fields.h"
#include "core/vo/database_object.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_file_link.h"
#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/metadata_field_rules.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/melvane.h"

#include <QTimer>

namespace {

const bool zvMetadataViewerDnaLinkRegistered
    = MetadataComponents::registerViewerOf<ZVMetadataViewerDnaLink>(QStringLiteral("DnaLink"));

} // namespace

ZVMetadataViewerDnaLink::ZVMetadataViewerDnaLink(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataViewerLink(key, parameters, parent)
{
    // Called at this level so that virtual calls made by start() reach this class's _update().
    start();
}

ZVMetadataViewerDnaLink* ZVMetadataViewerDnaLink::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataViewerDnaLink(key, parameters);
}

void ZVMetadataViewerDnaLink::_update()
{
    if (!DatabaseObject::isRecordId(_value))
        return;
    const quint64 request = nextRequest();
    // A zero delay runs resolve() from the event loop, after the current call has finished. With
    // this as context the call is dropped if the viewer is destroyed first, and the copied id
    // stays fixed if _value changes meanwhile.
    QTimer::singleShot(0, this, [this, request, id = _value] { resolve(request, id); });
}

void ZVMetadataViewerDnaLink::resolve(quint64 request, const QString& id)
{
    // A newer request may have been made while the timer was pending; an outdated one ends here,
    // before any fetch.
    if (!isCurrent(request))
        return;
    try {
        FilePersisterGetFileStackParameters parameters;
        parameters.customer(SessionIds::customerId());
        parameters.file(id);
        guarded(this, Melvane::_singleton().FilePersister().GetFileStack(parameters))
            .then([this, request, id](const FilePersisterGetFileStackResult& stack) {
                // The shop's file may lie in a sub-folder of the DNA folder that the session has not opened.
                if (isCurrent(request))
                    notePathStack(id, stack.objects());
                const JsonValue branch = stack.file()[DnaFields::branchNameField()];
                const QString name = branch.isNull() ? QString() : MetadataFieldRules::valueText(branch);
                // A missing branch name still leaves its place: a path P then gives "P, --".
                resolved(request,
                    ZVMetadataViewerFileLink::filePath(stack) + QStringLiteral(", ")
                        + MetadataFieldRules::formatEmpty(name));
            })
            .onFailed([this, request] { unresolved(request, std::current_exception()); });
    } catch (const std::exception&) {
        // Reached when preparing or starting the request throws; a failure of the running fetch
        // arrives in onFailed above.
        unresolved(request);
    }
}
