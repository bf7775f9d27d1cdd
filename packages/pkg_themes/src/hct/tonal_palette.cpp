/*
 * Produces the colours of one hue and chroma at any tone, solving afresh on each call, and builds
 * a set of six palettes from a seed colour.
 */
#include "pkg_themes/hct/tonal_palette.h"

#include "pkg_themes/hct/hct.h"

#include <algorithm>
#include <cmath>

TonalPalette::TonalPalette(double hue, double chroma)
    : m_hue(hue)
    , m_chroma(chroma)
{ }

QRgb TonalPalette::tone(double tone) const
{
    // For yellows at tone 99 the Material colour system takes the mean of tones 98 and 100.
    if (tone == 99.0 && m_hue >= 105 && m_hue < 125) {
        const QRgb a = Hct::solve(m_hue, m_chroma, 98);
        const QRgb b = Hct::solve(m_hue, m_chroma, 100);
        // Halves round up: 200 and 255 give 228.
        const auto mean = [](int x, int y) { return int(std::floor((x + y) / 2.0 + 0.5)); };
        return qRgb(mean(qRed(a), qRed(b)), mean(qGreen(a), qGreen(b)), mean(qBlue(a), qBlue(b)));
    }
    return Hct::solve(m_hue, m_chroma, tone);
}

CorePalette CorePalette::of(QRgb seed)
{
    const Hct hct = Hct::fromRgb(seed);
    const double hue = hct.hue();
    // The sum may pass 360, since Hct::solve wraps it: 330 + 60 is solved as hue 30.
    return { TonalPalette(hue, std::max(48.0, hct.chroma())), TonalPalette(hue, 16.0), TonalPalette(hue + 60.0, 24.0),
        TonalPalette(hue, 4.0), TonalPalette(hue, 8.0), TonalPalette(25.0, 84.0) };
}
