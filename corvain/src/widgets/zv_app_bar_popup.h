#pragma once

class QWidget;

// A control of the app bar with a popup of its own. The bar is made anew when the connection or the user changes;
// the control made in this one's place opens the popup again, so that what the user had open stays open.
class ZVAppBarPopup
{
public:
    virtual ~ZVAppBarPopup() = default;

    // The popup while it is open or about to open; null while it is closed.
    [[nodiscard]] virtual QWidget* openPopup() const = 0;
    // The button that opens it, which has the keys back when it closes.
    [[nodiscard]] virtual QWidget* popupOpener() const = 0;
    virtual void reopenPopup() = 0;
};
