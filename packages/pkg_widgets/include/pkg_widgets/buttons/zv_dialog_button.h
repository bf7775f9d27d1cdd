#pragma once

#include <QPushButton>

// A dialog's own Cancel or OK. Enter and Return press it while it has the focus, as Space does; it never becomes the
// dialog's default, so Enter in the dialog's input stays the input's own.
class ZVDialogButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ZVDialogButton(const QString& text, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
