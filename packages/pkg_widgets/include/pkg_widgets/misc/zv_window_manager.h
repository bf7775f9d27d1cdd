#pragma once

#include <optional>

// Whether a window manager looks after the program's windows: it keeps them to their minimum size and hands out the
// activation. On X11 a window manager owns the screen's "WM_S<n>" selection; elsewhere the window system does that
// work itself.
class ZVWindowManager
{
public:
    [[nodiscard]] static bool isRunning();
    // Answers isRunning with running in place of the window system until reset with nullopt.
    static void setForced(std::optional<bool> running);

private:
    static std::optional<bool> s_forced;
};
