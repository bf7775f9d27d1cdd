#pragma once

#include <optional>

// Whether the screen the program shows on composites, so that what a window leaves see-through shows what lies
// beneath it; without a compositor it shows black. On X11 a compositor owns the screen's "_NET_WM_CM_S<n>"
// selection; elsewhere windows are taken to composite.
class ZVCompositing
{
public:
    [[nodiscard]] static bool isActive();
    // Answers isActive with active in place of the window system until reset with nullopt.
    static void setForced(std::optional<bool> active);

private:
    static std::optional<bool> s_forced;
};
