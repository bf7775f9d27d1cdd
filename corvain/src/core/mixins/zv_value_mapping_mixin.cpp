/*
 * Turns a value and its maximum into a share: 30 of 120 gives 0.25, 150 of 120 gives 1.
 */
#include "core/mixins/zv_value_mapping_mixin.h"

#include <algorithm>
#include <cmath>

double ZVValueMappingMixin::mapValue(double value, double max)
{
    if (max == 0 || !std::isfinite(value) || !std::isfinite(max))
        return 0;
    return std::clamp(value / max, 0.0, 1.0);
}
