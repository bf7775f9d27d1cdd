/*
 * Tells whether a window manager runs: a forced value wins, and an unknown answer counts as
 * running.
 */
#include "pkg_widgets/misc/zv_window_manager.h"

#include "zv_x11_selection.h"

std::optional<bool> ZVWindowManager::s_forced;

bool ZVWindowManager::isRunning()
{
    if (s_forced)
        return *s_forced;
    return zvX11ScreenSelectionOwned("WM_S").value_or(true);
}

void ZVWindowManager::setForced(std::optional<bool> running)
{
    s_forced = running;
}
