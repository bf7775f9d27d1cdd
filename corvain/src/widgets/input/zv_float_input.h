#pragma once

#include "widgets/input/zv_bounded_number_input.h"

// A decimal number, typed or stepped; always enabled, and Enter submits.
class ZVFloatInput : public ZVBoundedNumberInput
{
    Q_OBJECT

public:
    explicit ZVFloatInput(Options options, QWidget* parent = nullptr);
};
