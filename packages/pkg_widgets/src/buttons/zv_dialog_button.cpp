/*
 * A push button that Return or Enter clicks while it has the focus; other keys go to QPushButton.
 */
#include "pkg_widgets/buttons/zv_dialog_button.h"

#include "pkg_widgets/buttons/enter_press.h"

#include <QKeyEvent>

ZVDialogButton::ZVDialogButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
    // Keeps a QDialog from making this its default button merely because it has the focus.
    setAutoDefault(false);
}

void ZVDialogButton::keyPressEvent(QKeyEvent* event)
{
    if (!pressOnEnter(this, event))
        QPushButton::keyPressEvent(event);
}
