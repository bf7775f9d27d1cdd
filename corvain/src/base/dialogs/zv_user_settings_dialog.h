#pragma once

#include <QDialog>

// The my-account dialog in which the logged-in user looks at the own user record. It closes with a boolean
// result: true when something was changed.
class ZVUserSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ZVUserSettingsDialog(QWidget* parent = nullptr);
};
