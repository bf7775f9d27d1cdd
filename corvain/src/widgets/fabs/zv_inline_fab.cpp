/*
 * Hands the icon and colours to ZVFabButton and forwards clicks to onPressed, unless that is
 * empty.
 */
#include "widgets/fabs/zv_inline_fab.h"

ZVInlineFab::ZVInlineFab(
    std::function<void()> onPressed, ZVIcons icon, QColor background, QColor foreground, QWidget* parent)
    : ZVFabButton(icon, background, foreground, 56, true, parent)
{
    connect(this, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] {
        if (onPressed)
            onPressed();
    });
}
