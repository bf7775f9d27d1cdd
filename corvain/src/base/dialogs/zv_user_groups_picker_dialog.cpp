/*
 * Sorts the cached groups into the two lists once, at construction, and from then on writes each
 * applied choice straight into the record's ids, carrying along the ids it could not match.
 */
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
    const QList<DatabaseObject> all = store ? store->fetchAll() : QList<DatabaseObject>();
    // Taken before any choice rewrites the record's ids, as applyChoice needs the original ones.
    m_unknown = unknownKeys(all, m_record.userGroups());
    const auto [available, chosen] = splitByIds(all, m_record.userGroups());
    setLists(available, chosen);
}

void ZVUserGroupsPickerDialog::applyChoice(const QList<DatabaseObject>& chosen)
{
    QStringList ids = distinctIds(chosen);
    // Without this step, applying a choice would drop these ids from the record. Chosen a and b
    // with unknown x give a, b, x.
    for (const QString& id : std::as_const(m_unknown)) {
        if (!ids.contains(id))
            ids.append(id);
    }
    m_record.setUserGroups(ids);
}
