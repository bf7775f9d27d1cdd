#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_user_link.h"

#include "core/flux/users_store.h"
#include "widgets/metadata/metadata_components.h"

#include "pkg_core_vantle/utils/service_registry.h"

namespace {

const bool registered = MetadataComponents::registerViewerOf<ZVMetadataViewerUserLink>(QStringLiteral("UserLink"));

} // namespace

ZVMetadataViewerUserLink::ZVMetadataViewerUserLink(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataViewer(key, parameters, parent)
{
    redraw();
}

ZVMetadataViewerUserLink* ZVMetadataViewerUserLink::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataViewerUserLink(key, parameters);
}

QString ZVMetadataViewerUserLink::_transformValue(const QString& value) const
{
    if (auto* users = ServiceRegistry::find<UsersStore>()) {
        if (const std::optional<DatabaseObject> user = users->fetch(value))
            return user->name();
    }
    const QString carried = viewerParameters().entity().getString(QStringLiteral("__username__"));
    return carried.isEmpty() ? value : carried;
}
