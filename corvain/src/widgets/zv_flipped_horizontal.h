#pragma once

#include "widgets/zv_rotated.h"

// An icon button mirrored left to right about its centre.
class ZVFlippedHorizontal : public ZVTransformedButton
{
    Q_OBJECT

public:
    explicit ZVFlippedHorizontal(ZVIconButton* button, QWidget* parent = nullptr);
};
