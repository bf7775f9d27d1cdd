/*
 * Converts sRGB colours to hue, chroma and lightness J and back, with L* and luminance Y computed
 * alongside. The forward path runs from linear RGB through XYZ to adapted, compressed channel
 * responses, and toLinear walks the same steps backwards. Both directions read one shared set of
 * viewing conditions, built on first use, so a change there moves both together. Values stay
 * unrounded until delinearized turns them into 8-bit channels, which is also where out-of-range
 * results are clamped.
 */
#include "cam16.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Cam16 {
namespace {

constexpr double kEpsilon = 216.0 / 24389.0;
constexpr double kKappa = 24389.0 / 27.0;
constexpr std::array<double, 3> kWhite = { 95.047, 100.0, 108.883 };

// The four matrices form two inverse pairs, so a change to one needs a matching change to its
// partner, or colours drift on the way there and back. Each row here sums to the matching entry of
// kWhite divided by 100, which makes RGB (100, 100, 100) land on the white point.
constexpr double kSrgbToXyz[3][3] = {
    { 0.41233895, 0.35762064, 0.18051042 },
    { 0.2126, 0.7152, 0.0722 },
    { 0.01932141, 0.11916382, 0.95034478 },
};
constexpr double kXyzToSrgb[3][3] = {
    { 3.2413774792388685, -1.5376652402851851, -0.49885366846268053 },
    { -0.9691452513005321, 1.8758853451067872, 0.04156585616912061 },
    { 0.05562093689691305, -0.20395524564742123, 1.0571799111220335 },
};
constexpr double kXyzToCam16Rgb[3][3] = {
    { 0.401288, 0.650173, -0.051461 },
    { -0.250268, 1.204414, 0.045854 },
    { -0.002079, 0.048952, 0.953127 },
};
constexpr double kCam16RgbToXyz[3][3] = {
    { 1.8620678, -1.0112547, 0.14918678 },
    { 0.38752654, 0.62144744, -0.00897398 },
    { -0.0158415, -0.03412294, 1.0499644 },
};

std::array<double, 3> multiply(const double (&m)[3][3], const std::array<double, 3>& v)
{
    return { m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
        m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2] };
}

double labF(double t)
{
    // Both branches give 6/29 at the threshold, so the curve has no jump. At t = 0 the straight
    // part yields 16/116, which lstarFromY turns into L* 0.
    return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16) / 116;
}

double labInvF(double ft)
{
    const double ft3 = ft * ft * ft;
    return ft3 > kEpsilon ? ft3 : (116 * ft - 16) / kKappa;
}

double signum(double x)
{
    return x < 0 ? -1 : (x > 0 ? 1 : 0);
}

struct ViewingConditions
{
    double n, aw, nbb, ncb, c, nc, fl, flRoot, z;
    std::array<double, 3> rgbD;
};

ViewingConditions makeDefault()
{
    // yFromLstar(50) is about 18.42, so this comes to about 11.73.
    const double adaptingLuminance = (200.0 / std::numbers::pi) * yFromLstar(50.0) / 100.0;
    const double backgroundLstar = 50.0;
    const double surround = 2.0;
    const auto rgbW = multiply(kXyzToCam16Rgb, kWhite);
    const double f = 0.8 + surround / 10.0;
    // With surround 2.0, f is 1.0 and the first branch gives c = 0.69.
    const double c = f >= 0.9 ? 0.59 + (0.69 - 0.59) * ((f - 0.9) * 10.0) : 0.525 + (0.59 - 0.525) * ((f - 0.8) * 10.0);
    double d = f * (1.0 - (1.0 / 3.6) * std::exp((-adaptingLuminance - 42.0) / 92.0));
    d = std::clamp(d, 0.0, 1.0);
    // Each factor mixes full adaptation, which scales that channel of white to 100, with none,
    // which leaves it at 1, in the proportion d.
    const std::array<double, 3> rgbD
        = { d * (100.0 / rgbW[0]) + 1.0 - d, d * (100.0 / rgbW[1]) + 1.0 - d, d * (100.0 / rgbW[2]) + 1.0 - d };
    const double k = 1.0 / (5.0 * adaptingLuminance + 1.0);
    const double k4 = k * k * k * k;
    const double k4F = 1.0 - k4;
    const double fl = k4 * adaptingLuminance + 0.1 * k4F * k4F * std::cbrt(5.0 * adaptingLuminance);
    const double n = yFromLstar(backgroundLstar) / kWhite[1];
    const double z = 1.48 + std::sqrt(n);
    const double nbb = 0.725 / std::pow(n, 0.2);
    std::array<double, 3> rgbA {};
    for (int i = 0; i < 3; ++i) {
        const double factor = std::pow(fl * rgbD[i] * rgbW[i] / 100.0, 0.42);
        rgbA[i] = 400.0 * factor / (factor + 27.13);
    }
    // The response of white is weighted just as p2 and ac are in fromLinear, so white comes out
    // with J = 100.
    const double aw = (2.0 * rgbA[0] + rgbA[1] + 0.05 * rgbA[2]) * nbb;
    // The values are matched to the fields by position: nbb also fills ncb, and f fills nc.
    // Reordering the struct without this line would mix them up silently.
    return { n, aw, nbb, nbb, c, f, fl, std::pow(fl, 0.25), z, rgbD };
}

const ViewingConditions& vc()
{
    // A function-local static is initialised once, on the first call, even when several threads
    // arrive together.
    static const ViewingConditions conditions = makeDefault();
    return conditions;
}

} // namespace

double linearized(int channel)
{
    const double normalized = channel / 255.0;
    // Channel 10 (0.0392) takes the straight part and channel 11 (0.0431) the power curve. Channel
    // 255 gives 100.
    return normalized <= 0.040449936 ? normalized / 12.92 * 100.0 : std::pow((normalized + 0.055) / 1.055, 2.4) * 100.0;
}

int delinearized(double linear)
{
    const double normalized = linear / 100.0;
    const double value = normalized <= 0.0031308 ? normalized * 12.92 : 1.055 * std::pow(normalized, 1.0 / 2.4) - 0.055;
    // Linear values outside 0 to 100 are cut off here: 120 works out at 276 and becomes 255.
    // Negative input takes the straight branch above, so pow never gets a negative base.
    return std::clamp(int(std::round(value * 255.0)), 0, 255);
}

double yFromLstar(double lstar)
{
    return 100.0 * labInvF((lstar + 16.0) / 116.0);
}

double lstarFromY(double y)
{
    return labF(y / 100.0) * 116.0 - 16.0;
}

double yFromLinear(const LinearRgb& linear)
{
    // The weights add up to 1, so a grey with all three channels at y has luminance y. That lets
    // rgbFromLstar use Y directly as the value of each channel.
    return kSrgbToXyz[1][0] * linear[0] + kSrgbToXyz[1][1] * linear[1] + kSrgbToXyz[1][2] * linear[2];
}

double lstarFromRgb(QRgb rgb)
{
    return lstarFromY(yFromLinear({ linearized(qRed(rgb)), linearized(qGreen(rgb)), linearized(qBlue(rgb)) }));
}

QRgb rgbFromLinear(const LinearRgb& linear)
{
    return qRgb(delinearized(linear[0]), delinearized(linear[1]), delinearized(linear[2]));
}

QRgb rgbFromLstar(double lstar)
{
    const int component = delinearized(yFromLstar(lstar));
    return qRgb(component, component, component);
}

Appearance fromLinear(const LinearRgb& linear)
{
    const auto& v = vc();
    const auto xyz = multiply(kSrgbToXyz, linear);
    const auto rgbC = multiply(kXyzToCam16Rgb, xyz);
    std::array<double, 3> rgbA {};
    for (int i = 0; i < 3; ++i) {
        const double d = v.rgbD[i] * rgbC[i];
        // The exponent is fractional, so pow gets the magnitude and the sign is put back
        // afterwards; a negative base would give NaN.
        const double af = std::pow(v.fl * std::abs(d) / 100.0, 0.42);
        rgbA[i] = signum(d) * 400.0 * af / (af + 27.13);
    }
    const double a = (11.0 * rgbA[0] - 12.0 * rgbA[1] + rgbA[2]) / 11.0;
    const double b = (rgbA[0] + rgbA[1] - 2.0 * rgbA[2]) / 9.0;
    const double u = (20.0 * rgbA[0] + 20.0 * rgbA[1] + 21.0 * rgbA[2]) / 20.0;
    const double p2 = (40.0 * rgbA[0] + 20.0 * rgbA[1] + rgbA[2]) / 20.0;
    double hue = std::atan2(b, a) * 180.0 / std::numbers::pi;
    // atan2 covers -180 to 180 degrees, so -30 becomes 330.
    if (hue < 0)
        hue += 360.0;
    else if (hue >= 360.0)
        hue -= 360.0;
    const double ac = p2 * v.nbb;
    const double j = 100.0 * std::pow(ac / v.aw, v.c * v.z);
    // Adding a full turn leaves the cosine unchanged, so toLinear can use the hue without this
    // shift.
    const double huePrime = hue < 20.14 ? hue + 360.0 : hue;
    const double eHue = 0.25 * (std::cos(huePrime * std::numbers::pi / 180.0 + 2.0) + 3.8);
    const double p1 = 50000.0 / 13.0 * eHue * v.nc * v.ncb;
    const double t = p1 * std::hypot(a, b) / (u + 0.305);
    const double alpha = std::pow(t, 0.9) * std::pow(1.64 - std::pow(0.29, v.n), 0.73);
    return { hue, alpha * std::sqrt(j / 100.0), j };
}

Appearance fromRgb(QRgb rgb)
{
    return fromLinear({ linearized(qRed(rgb)), linearized(qGreen(rgb)), linearized(qBlue(rgb)) });
}

LinearRgb toLinear(double j, double chroma, double hue)
{
    const auto& v = vc();
    // Undoes the chroma formula of fromLinear: chroma 30 at J 25 gives 30 / 0.5 = 60. The test for
    // zero J avoids a division by zero and makes black come out as black.
    const double alpha = (chroma == 0.0 || j == 0.0) ? 0.0 : chroma / std::sqrt(j / 100.0);
    const double t = std::pow(alpha / std::pow(1.64 - std::pow(0.29, v.n), 0.73), 1.0 / 0.9);
    const double hRad = hue * std::numbers::pi / 180.0;
    const double eHue = 0.25 * (std::cos(hRad + 2.0) + 3.8);
    const double ac = v.aw * std::pow(j / 100.0, 1.0 / v.c / v.z);
    const double p1 = eHue * (50000.0 / 13.0) * v.nc * v.ncb;
    const double p2 = ac / v.nbb;
    const double hSin = std::sin(hRad);
    const double hCos = std::cos(hRad);
    // gamma is the length of the (a, b) vector along the hue, found by solving the forward
    // equation for t.
    const double gamma = 23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11.0 * t * hCos + 108.0 * t * hSin);
    const double a = gamma * hCos;
    const double b = gamma * hSin;
    const std::array<double, 3> rgbA = { (460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0,
        (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0, (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0 };
    std::array<double, 3> rgbF {};
    for (int i = 0; i < 3; ++i) {
        // Inverts the compression, which levels off at 400. A response beyond that would make the
        // base negative, so it is raised to 0 before pow.
        const double base = std::max(0.0, 27.13 * std::abs(rgbA[i]) / (400.0 - std::abs(rgbA[i])));
        rgbF[i] = signum(rgbA[i]) * (100.0 / v.fl) * std::pow(base, 1.0 / 0.42) / v.rgbD[i];
    }
    return multiply(kXyzToSrgb, multiply(kCam16RgbToXyz, rgbF));
}

} // namespace Cam16
