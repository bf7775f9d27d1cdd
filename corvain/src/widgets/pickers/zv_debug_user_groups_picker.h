#pragma once

#include <pkg_widgets/buttons/zv_icon_button.h>

// The app-bar button of root users that opens the debug user-groups dialog, in which the user groups the session
// acts with can be chosen for testing.
class ZVDebugUserGroupsPicker : public ZVIconButton
{
    Q_OBJECT

public:
    explicit ZVDebugUserGroupsPicker(QWidget* parent = nullptr);

    void _ON_PickUserGroups();
};
