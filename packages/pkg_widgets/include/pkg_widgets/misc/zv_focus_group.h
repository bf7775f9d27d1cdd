#pragma once

#include <QWidget>

// Makes its child one focus-traversal group: the keyboard focus moves in the order the widgets stand in the tree.
class ZVFocusGroup : public QWidget
{
    Q_OBJECT

public:
    explicit ZVFocusGroup(QWidget* child, QWidget* parent = nullptr);

    // Sets the tab order again, for widgets added after the group was shown.
    void orderFocus();

protected:
    void showEvent(QShowEvent* event) override;
};
