#include "base/dialogs/zv_user_settings_dialog.h"

#include "l10n/melvane_text.h"

ZVUserSettingsDialog::ZVUserSettingsDialog(QWidget* parent)
    : ZVNotAvailableDialog(
        [this] {
            return MelvaneText::of(this).isDutch() ? QStringLiteral("Gebruiker instelling")
                                                   : QStringLiteral("User setting");
        },
        parent)
{
    setObjectName(QStringLiteral("userSettingsDialog"));
}
