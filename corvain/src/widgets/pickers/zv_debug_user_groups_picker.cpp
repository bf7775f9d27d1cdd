/*
 * A click runs _ON_PickUserGroups, which opens the dialog over the button's window and returns at
 * once; the result code is logged and not used further.
 */
#include "widgets/pickers/zv_debug_user_groups_picker.h"

#include "base/dialogs/zv_debug_user_groups_picker_dialog.h"
#include "l10n/melvane_text.h"

#include <QDebug>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcZVDebugUserGroupsPicker, "ZVDebugUserGroupsPicker")

ZVDebugUserGroupsPicker::ZVDebugUserGroupsPicker(QWidget* parent)
    : ZVIconButton(ZVIcons::userGroup, [this] { _ON_PickUserGroups(); },
        { .tooltip =
                [this] {
                    return MelvaneText::of(this).isDutch() ? QStringLiteral("Gebruikersgroepen")
                                                           : QStringLiteral("User-groups");
                } },
        parent)
{
    setObjectName(QStringLiteral("debugUserGroupsPicker"));
}

void ZVDebugUserGroupsPicker::_ON_PickUserGroups()
{
    qCInfo(lcZVDebugUserGroupsPicker) << "ZVDebugUserGroupsPicker._ON_PickUserGroups";
    auto* dialog = new ZVDebugUserGroupsPickerDialog(window());
    // open() does not wait, so no code here is left to delete the dialog: it has to delete itself
    // on closing. The log handler has the dialog as its context and captures nothing of the
    // button.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::finished, dialog, [](int result) {
        qDebug().noquote() << QStringLiteral("USERGROUPSPICKER DIALOG RETURNED ") + QString::number(result);
    });
    dialog->open();
}
