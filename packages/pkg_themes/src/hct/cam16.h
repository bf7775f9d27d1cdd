#pragma once

#include <QRgb>

#include <array>

// Colour appearance under the standard viewing conditions (D65 white, background L* 50, average surround, adapting
// luminance of a mid grey at 200 lux). Linear RGB is on a 0..100 scale.
namespace Cam16 {

using LinearRgb = std::array<double, 3>;

struct Appearance
{
    double hue = 0;
    double chroma = 0;
    double j = 0;
};

[[nodiscard]] double linearized(int channel);
[[nodiscard]] int delinearized(double linear);
[[nodiscard]] double yFromLstar(double lstar);
[[nodiscard]] double lstarFromY(double y);
[[nodiscard]] double lstarFromRgb(QRgb rgb);
[[nodiscard]] QRgb rgbFromLstar(double lstar);
[[nodiscard]] QRgb rgbFromLinear(const LinearRgb& linear);
[[nodiscard]] double yFromLinear(const LinearRgb& linear);

[[nodiscard]] Appearance fromLinear(const LinearRgb& linear);
[[nodiscard]] Appearance fromRgb(QRgb rgb);
// Unclipped linear RGB of the appearance (j, chroma, hue in degrees).
[[nodiscard]] LinearRgb toLinear(double j, double chroma, double hue);

} // namespace Cam16
