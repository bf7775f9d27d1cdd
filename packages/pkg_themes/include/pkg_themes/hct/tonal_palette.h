#pragma once

#include <QRgb>

// The colours of one hue and chroma at every tone from 0 (black) to 100 (white).
class TonalPalette
{
public:
    TonalPalette(double hue, double chroma);

    [[nodiscard]] QRgb tone(double tone) const;
    [[nodiscard]] double hue() const { return m_hue; }
    [[nodiscard]] double chroma() const { return m_chroma; }

private:
    double m_hue;
    double m_chroma;
};

// The five key palettes and the error palette that a colour scheme is generated from, derived from one seed.
struct CorePalette
{
    [[nodiscard]] static CorePalette of(QRgb seed);

    TonalPalette a1;
    TonalPalette a2;
    TonalPalette a3;
    TonalPalette n1;
    TonalPalette n2;
    TonalPalette error;
};
