#pragma once

#include <QColor>

// The colour operations the themes are built with, as the toolkit colour extension gives them; amounts are on the
// 0..255 scale.
namespace ThemeColors {

// Black or white, whichever contrasts more: white when the grey value is below 161.
[[nodiscard]] QColor contrast(const QColor& color);
// The grey of the same luma, alpha kept.
[[nodiscard]] QColor mono(const QColor& color);
// The HSL lightness moved down or up by round(amount * 100 / 255) / 255, clamped; alpha kept.
[[nodiscard]] QColor darken(const QColor& color, int amount);
[[nodiscard]] QColor lighten(const QColor& color, int amount);
// The colour with the alpha (0..255) given.
[[nodiscard]] QColor withAlpha(const QColor& color, int alpha);

} // namespace ThemeColors
