#pragma once

#include <QString>

// The toolkit's outlined material icon font, registered with the font database on first use.
namespace ZVMaterialIconsFont {

// The family name to draw the glyphs with; empty when the font could not be registered.
[[nodiscard]] QString family();
[[nodiscard]] QString licence();

} // namespace ZVMaterialIconsFont
