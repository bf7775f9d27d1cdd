#pragma once

#include "base/dialogs/zv_picklist_dialog.h"

// Chooses the user groups of one record: the cached active groups it lacks on the left, every cached group it
// holds on the right. Each add or remove writes the chosen groups' ids, once each, into the record's "userGroups";
// ids that name no cached group stay after them.
class ZVUserGroupsPickerDialog : public ZVPicklistDialog
{
    Q_OBJECT

public:
    // The record is shared with the caller and changed in place.
    explicit ZVUserGroupsPickerDialog(DatabaseObject record, QWidget* parent = nullptr);

protected:
    void applyChoice(const QList<DatabaseObject>& chosen) override;

private:
    DatabaseObject m_record;
    QStringList m_unknown;
};
