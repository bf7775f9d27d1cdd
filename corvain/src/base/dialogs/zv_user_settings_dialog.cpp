#include "base/dialogs/zv_user_settings_dialog.h"

#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_labelled_buttons.h"

#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_melvane_api/models/zv_api_user_model.h>
#include <pkg_widgets/dialog/zv_dialog.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ZVUserSettingsDialog::ZVUserSettingsDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("userSettingsDialog"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new ZVDialogHeader([this] {
        return MelvaneText::of(this).isDutch() ? QStringLiteral("Gebruiker instelling") : QStringLiteral("User setting");
    }));
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    auto* name = new QLabel(user ? user->userName() : QString());
    name->setObjectName(QStringLiteral("userName"));
    name->setTextFormat(Qt::PlainText);
    layout->addWidget(name, 1);
    auto* footer = new QHBoxLayout;
    footer->addStretch();
    footer->addWidget(new ZVCloseButton({ .onPressed = [this] { done(0); }, .showLabel = true }));
    layout->addLayout(footer);
    resize(480, 240);
}
