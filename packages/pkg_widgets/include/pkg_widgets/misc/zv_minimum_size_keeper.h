#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Keeps a window at least its minimum size where no window manager does: the size is only a hint to one, and
// without it (kiosk sessions, some remote desktops) the display makes the window as small as it is asked to, below
// the size its screens are laid out for. Where a window manager runs, the size it gives is kept, also one below the
// minimum on a small screen.
class ZVMinimumSizeKeeper : public QObject
{
public:
    // Watches window for as long as it lives.
    explicit ZVMinimumSizeKeeper(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
};
