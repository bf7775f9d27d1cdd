#pragma once

#include "core/vo/database_object.h"

#include <pkg_widgets/buttons/zv_icon_button.h>

// The "Information" button of a record row: grey for an inactive record, else in the theme's icon colour; it
// always takes taps.
class ZVItemInfoIcon : public ZVIconButton
{
    Q_OBJECT

public:
    ZVItemInfoIcon(const DatabaseObject& record, std::function<void()> onPressed, QWidget* parent = nullptr);

    static const QColor inactiveColor;
};
