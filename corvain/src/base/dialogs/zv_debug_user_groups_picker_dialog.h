#pragma once

#include <QDialog>

class QListWidget;

// Chooses the user groups the session acts with for testing: every group of the current customer, the debug
// groups in force checked. Each change is written to the session user model at once.
class ZVDebugUserGroupsPickerDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ZVDebugUserGroupsPickerDialog(QWidget* parent = nullptr);

    [[nodiscard]] QListWidget* list() const { return m_list; }

private:
    void applyChoice();

    QListWidget* m_list;
};
