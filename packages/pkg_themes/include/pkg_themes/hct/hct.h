#pragma once

#include <QRgb>

// A colour in hue, chroma and tone: the CAM16 hue and chroma under the standard viewing conditions, with the
// CIE L* as tone. Colours made from hue, chroma and tone keep hue and tone and lower the chroma to what sRGB can
// show.
class Hct
{
public:
    [[nodiscard]] static Hct fromRgb(QRgb rgb);
    [[nodiscard]] static Hct from(double hue, double chroma, double tone);

    [[nodiscard]] double hue() const { return m_hue; }
    [[nodiscard]] double chroma() const { return m_chroma; }
    [[nodiscard]] double tone() const { return m_tone; }
    // Opaque.
    [[nodiscard]] QRgb toRgb() const { return m_rgb; }

    // The sRGB colour nearest to hue and tone with at most the chroma asked; opaque.
    [[nodiscard]] static QRgb solve(double hue, double chroma, double tone);

private:
    explicit Hct(QRgb rgb);

    double m_hue = 0;
    double m_chroma = 0;
    double m_tone = 0;
    QRgb m_rgb = 0xFF000000;
};
