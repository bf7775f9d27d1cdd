/*
 * Writes distance, index and hex on one line, with two blanks after the first comma.
 */
#include "pkg_colors/vo/color_distance.h"

#include "pkg_core/vo/json_object_v2.h"

QString ColorDistance::toString() const
{
    return JsonObjectV2::realToText(distance) + QLatin1String(",  ") + QString::number(index) + QLatin1String(", ")
        + hex;
}
