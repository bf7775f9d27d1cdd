#pragma once

#include "base/dialogs/zv_not_available_dialog.h"

// The my-account dialog of the logged-in user. This version does not have its screen yet: it says so and closes
// with the result false.
class ZVUserSettingsDialog : public ZVNotAvailableDialog
{
    Q_OBJECT

public:
    explicit ZVUserSettingsDialog(QWidget* parent = nullptr);
};
