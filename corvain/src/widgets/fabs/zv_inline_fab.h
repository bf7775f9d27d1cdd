#pragma once

#include <pkg_widgets/fabs/zv_fab_button.h>

#include <functional>

// A floating button that adds a row inside a list, such as a filter condition; it has no hero tag of its own.
class ZVInlineFab : public ZVFabButton
{
    Q_OBJECT

public:
    ZVInlineFab(std::function<void()> onPressed, ZVIcons icon = ZVIcons::plus,
        QColor background = QColor::fromRgba(0xFF198754), QColor foreground = QColor(255, 255, 255, 179),
        QWidget* parent = nullptr);
};
