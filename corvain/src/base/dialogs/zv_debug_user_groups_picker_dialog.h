#pragma once

#include "base/dialogs/zv_picklist_dialog.h"

// Chooses the user groups the session acts with for testing: the cached active groups not among the debug groups
// on the left, every cached group among them on the right. Each add or remove sets the session user model's debug
// groups to the chosen groups' values at once; values that name no cached group stay among them.
class ZVDebugUserGroupsPickerDialog : public ZVPicklistDialog
{
    Q_OBJECT

public:
    explicit ZVDebugUserGroupsPickerDialog(QWidget* parent = nullptr);

protected:
    void applyChoice(const QList<DatabaseObject>& chosen) override;

private:
    QStringList m_unknown;
};
