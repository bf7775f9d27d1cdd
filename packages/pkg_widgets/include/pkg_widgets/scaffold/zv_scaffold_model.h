#pragma once

#include <pkg_state_management/zv_change_notifier.h>

// The window-wide open state of an application frame's drawer and side panel. A setter that changes its flag
// tells the listeners in a microtask after the current task; setting the current value tells nobody.
class ZVScaffoldModel : public ZVChangeNotifier
{
    Q_OBJECT

public:
    explicit ZVScaffoldModel(QObject* parent = nullptr);

    [[nodiscard]] bool isDrawerOpen() const { return m_drawerOpen; }
    void setDrawerOpen(bool open);
    [[nodiscard]] bool isSlideoutOpen() const { return m_slideoutOpen; }
    void setSlideoutOpen(bool open);

    // A fresh model, both flags false.
    [[nodiscard]] ZVScaffoldModel* copyWith(QObject* parent = nullptr) const;

private:
    void notifyLater();

    bool m_drawerOpen = false;
    bool m_slideoutOpen = false;
};
