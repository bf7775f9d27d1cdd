#pragma once

#include <QString>

// How the renderer joins the segments of a stroke.
enum class LineJoin
{
    miter,
    round,
    bevel
};

namespace PdflibEnums {

[[nodiscard]] QString name(LineJoin value);

} // namespace PdflibEnums
