/*
 * Sets up the record reference field for user groups by passing it functions for the label, the
 * names and the picker dialog. The pencil work of showing and picking is left to the base class,
 * which calls them when it needs them.
 */
#include "widgets/zv_user_groups_field.h"

#include "base/dialogs/zv_user_groups_picker_dialog.h"
#include "core/flux/user_groups_store.h"
#include "l10n/melvane_text.h"

#include <pkg_core_vantle/utils/service_registry.h>

ZVUserGroupsField::ZVUserGroupsField(DatabaseObject record, Options options, QWidget* parent)
    : ZVRecordReferenceField(record,
        { .label =
                [this] {
                    return MelvaneText::of(this).isDutch() ? QStringLiteral("Gebruikersgroepen")
                                                           : QStringLiteral("User-groups");
                },
            .names = [this] { return _prettyUserGroups(); },
            .disabled = options.disabled,
            .showButton = options.editable && bool(options.onChanged),
            .dialog = [](DatabaseObject r, QWidget* p) -> QDialog* { return new ZVUserGroupsPickerDialog(r, p); },
            .returnedText = QStringLiteral("USERGROUPSPICKER DIALOG RETURNED "),
            .onChanged = options.onChanged },
        parent)
{
    refresh();
}

QStringList ZVUserGroupsField::_prettyUserGroups() const
{
    // Without a store the list of known groups is empty, and prettyNames gets only the groups the
    // record holds.
    const UserGroupsStore* store = ServiceRegistry::find<UserGroupsStore>();
    return prettyNames(store ? store->fetchAll() : QList<DatabaseObject>(), record().userGroups());
}
