#pragma once

#include <QColor>

// Text colours that can be read on their background, measured as accessibility guidelines count contrast.
namespace ReadableColor {

// The contrast needed by body text.
inline constexpr double bodyText = 4.5;
// The contrast needed by large text, as a dialog's title.
inline constexpr double largeText = 3.0;

// From 1 (the same luminance) to 21 (black on white); alpha is ignored.
[[nodiscard]] double contrast(const QColor& a, const QColor& b);
// The colour itself where it reaches the contrast against the background; else the colour of the same hue and
// chroma at the nearest tone, away from the background, that does; black or white where no tone does.
[[nodiscard]] QColor on(const QColor& color, const QColor& background, double minimum = bodyText);

} // namespace ReadableColor
