#pragma once

#include <QByteArray>

#include <optional>

// Whether somebody owns the manager selection named prefix and the number of the X screen the program shows on
// ("WM_S0", "_NET_WM_CM_S0"); nothing where the program does not talk to an X server.
[[nodiscard]] std::optional<bool> zvX11ScreenSelectionOwned(const QByteArray& prefix);
