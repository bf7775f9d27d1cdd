#pragma once

#include <QString>

// How the renderer fits a placed image into its box.
enum class ImageFit
{
    fill,
    contain,
    cover,
    fitWidth,
    fitHeight,
    none,
    scaleDown
};

namespace PdflibEnums {

[[nodiscard]] QString name(ImageFit value);

} // namespace PdflibEnums
