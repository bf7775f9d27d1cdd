#pragma once

#include "widgets/input/zv_bounded_number_input.h"

// A whole number, typed or stepped.
class ZVIntegerInput : public ZVBoundedNumberInput
{
    Q_OBJECT

public:
    explicit ZVIntegerInput(Options options, QWidget* parent = nullptr);
};
