/*
 * Tells whether a compositing manager runs: a forced answer wins, and an X11 lookup without result
 * counts as yes.
 */
#include "pkg_widgets/misc/zv_compositing.h"

#include "zv_x11_selection.h"

std::optional<bool> ZVCompositing::s_forced;

bool ZVCompositing::isActive()
{
    if (s_forced)
        return *s_forced;
    return zvX11ScreenSelectionOwned("_NET_WM_CM_S").value_or(true);
}

void ZVCompositing::setForced(std::optional<bool> active)
{
    s_forced = active;
}
