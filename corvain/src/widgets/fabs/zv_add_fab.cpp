/*
 * Sets up a ZVFabButton with the add icon and fixed colours, reduces the elevation to a yes or no
 * for it, and forwards clicks to onPressed unless that is empty.
 */
#include "widgets/fabs/zv_add_fab.h"

const QColor ZVAddFab::background = QColor::fromRgba(0xFF198754);
// White at 70 %.
const QColor ZVAddFab::foreground = QColor(255, 255, 255, 179);

ZVAddFab::ZVAddFab(std::function<void()> onPressed, int elevation, QWidget* parent)
    : ZVFabButton(ZVIcons::add, background, foreground, 56, elevation > 0, parent)
    , m_elevation(elevation)
{
    setObjectName(heroTag());
    connect(this, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] {
        if (onPressed)
            onPressed();
    });
}
