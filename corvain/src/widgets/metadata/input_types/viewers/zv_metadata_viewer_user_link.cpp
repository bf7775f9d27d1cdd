/*
 * Turns a user's record id into a name through the local users store, by rewriting the inherited
 * _value in _update().
 */
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_user_link.h"

#include "core/flux/users_store.h"
#include "core/vo/database_object.h"
#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/metadata_field_rules.h"

#include "pkg_core_vantle/utils/service_registry.h"

namespace {

const bool zvMetadataViewerUserLinkRegistered
    = MetadataComponents::registerViewerOf<ZVMetadataViewerUserLink>(QStringLiteral("UserLink"));

} // namespace

ZVMetadataViewerUserLink::ZVMetadataViewerUserLink(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataViewerLink(key, parameters, parent)
{
    // Runs in this constructor's body because a virtual call from the base constructor would miss
    // this class's _update().
    start();
}

ZVMetadataViewerUserLink* ZVMetadataViewerUserLink::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataViewerUserLink(key, parameters);
}

void ZVMetadataViewerUserLink::_update()
{
    // Text that is no record id stays as it is, without a lookup.
    if (!DatabaseObject::isRecordId(_value))
        return;
    const auto* users = ServiceRegistry::find<UsersStore>();
    // A missing store counts as a missing user: both leave _value untouched here.
    if (const std::optional<DatabaseObject> user = users ? users->fetch(_value) : std::nullopt) {
        const JsonValue name = (*user)[QStringLiteral("name")];
        _value = MetadataFieldRules::formatEmpty(name.isNull() ? QString() : MetadataFieldRules::valueText(name));
    }
}
