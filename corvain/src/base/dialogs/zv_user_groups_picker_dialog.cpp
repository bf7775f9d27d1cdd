#include "base/dialogs/zv_user_groups_picker_dialog.h"

#include "core/flux/user_groups_store.h"
#include "l10n/melvane_text.h"

#include <pkg_core_vantle/utils/service_registry.h>

Q_LOGGING_CATEGORY(lcZVUserGroupsPickerDialog, "ZVUserGroupsPickerDialog")


ZVUserGroupsPickerDialog::ZVUserGroupsPickerDialog(DatabaseObject record, QWidget* parent)
    : ZVPicklistDialog(lcZVUserGroupsPickerDialog(),
        [this] {
            return MelvaneText::of(this).isDutch() ? QStringLiteral("Gebruikersgroepen")
                                                   : QStringLiteral("User-groups");
        },
        parent)
    , m_record(std::move(record))
{
    setObjectName(QStringLiteral("userGroupsPickerDialog"));
    const UserGroupsStore* store = ServiceRegistry::find<UserGroupsStore>();
    const auto [available, chosen] = splitByIds(store ? store->fetchAll() : QList<DatabaseObject>(), m_record.userGroups());
    setLists(available, chosen);
}

void ZVUserGroupsPickerDialog::applyChoice(const QList<DatabaseObject>& chosen)
{
    m_record.setUserGroups(distinctIds(chosen));
}
