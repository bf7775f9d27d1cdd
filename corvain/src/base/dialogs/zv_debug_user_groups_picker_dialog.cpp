#include "base/dialogs/zv_debug_user_groups_picker_dialog.h"

#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_labelled_buttons.h"

#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_melvane_api/models/zv_api_user_model.h>
#include <pkg_widgets/dialog/zv_dialog.h>

#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

ZVDebugUserGroupsPickerDialog::ZVDebugUserGroupsPickerDialog(QWidget* parent)
    : QDialog(parent)
    , m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("debugUserGroupsPickerDialog"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new ZVDialogHeader([this] {
        return MelvaneText::of(this).isDutch() ? QStringLiteral("Gebruikersgroepen") : QStringLiteral("User-groups");
    }));
    m_list->setObjectName(QStringLiteral("userGroups"));
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    QStringList groups = user ? user->customerUserGroups().values() : QStringList();
    std::sort(groups.begin(), groups.end());
    const QSet<QString> chosen = user ? user->debugUserGroups() : QSet<QString>();
    for (const QString& group : groups) {
        auto* item = new QListWidgetItem(group, m_list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(chosen.contains(group) ? Qt::Checked : Qt::Unchecked);
    }
    connect(m_list, &QListWidget::itemChanged, this, &ZVDebugUserGroupsPickerDialog::applyChoice);
    layout->addWidget(m_list, 1);
    auto* footer = new QHBoxLayout;
    footer->addStretch();
    footer->addWidget(new ZVCloseButton({ .onPressed = [this] { done(0); }, .showLabel = true }));
    layout->addLayout(footer);
    resize(360, 420);
}

void ZVDebugUserGroupsPickerDialog::applyChoice()
{
    QSet<QString> chosen;
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->checkState() == Qt::Checked)
            chosen.insert(m_list->item(i)->text());
    }
    if (ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>())
        user->setDebugUserGroups(chosen);
}
