/*
 * Fills both lists from the cached groups and the session user's debug groups, and writes each
 * choice back to the user model. Without a store or a user model the lists it would supply stay
 * empty.
 */
#include "base/dialogs/zv_debug_user_groups_picker_dialog.h"

#include "core/flux/user_groups_store.h"
#include "l10n/melvane_text.h"

#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_melvane_api/models/zv_api_user_model.h>

Q_LOGGING_CATEGORY(lcZVDebugUserGroupsPickerDialog, "ZVDebugUserGroupsPickerDialog")

namespace {

QString valueOf(const DatabaseObject& group)
{
    return group.getString(QStringLiteral("value"));
}

} // namespace

ZVDebugUserGroupsPickerDialog::ZVDebugUserGroupsPickerDialog(QWidget* parent)
    : ZVPicklistDialog(lcZVDebugUserGroupsPickerDialog(),
        [this] {
            return MelvaneText::of(this).isDutch() ? QStringLiteral("Gebruikersgroepen")
                                                   : QStringLiteral("User-groups");
        },
        parent)
{
    setObjectName(QStringLiteral("debugUserGroupsPickerDialog"));
    const UserGroupsStore* store = ServiceRegistry::find<UserGroupsStore>();
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    const QStringList debugGroups = user ? user->debugUserGroups().values() : QStringList();
    const QList<DatabaseObject> all = store ? store->fetchAll() : QList<DatabaseObject>();
    // Debug groups with no cached group appear in neither list, so they are set aside here for
    // applyChoice to put back.
    m_unknown = unknownKeys(all, debugGroups, &valueOf);
    const auto [available, chosen] = splitByIds(all, debugGroups, &valueOf);
    setLists(available, chosen);
}

void ZVDebugUserGroupsPickerDialog::applyChoice(const QList<DatabaseObject>& chosen)
{
    // Starting from the unknown values keeps them: with debug groups a, b and x, where x is not
    // cached, removing b writes a and x.
    QSet<QString> values(m_unknown.cbegin(), m_unknown.cend());
    for (const DatabaseObject& group : chosen)
        values.insert(valueOf(group));
    if (ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>())
        user->setDebugUserGroups(values);
}
