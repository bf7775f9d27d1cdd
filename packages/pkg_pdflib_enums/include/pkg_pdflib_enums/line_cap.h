#pragma once

#include <QString>

// How the renderer ends an open stroke.
enum class LineCap
{
    butt,
    round,
    projecting
};

namespace PdflibEnums {

[[nodiscard]] QString name(LineCap value);

} // namespace PdflibEnums
