/*
 * Converts colors between hex text, RGB, HSL and CMYK, and holds the ordering of reals that the
 * HSL and CMYK comparisons share. A hex text is first cut down by shortHex and then read pair by
 * pair. Lightening and darkening go from RGB to HSL, move the lightness and come back. The alpha
 * of the input is not carried through the conversions.
 */
#include "pkg_colors/models/color_conversions.h"

#include "colors_logging.h"
#include "hex_reading.h"
#include "number_reading.h"

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcColors, "Colors")

QString shortHex(const QString& text)
{
    // Answered before the cut below, which would leave "PARENT" of the word.
    if (text.toLower() == u"transparent")
        return QStringLiteral("transparent");
    QString upper = text.toUpper();
    const qsizetype hash = upper.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        upper = upper.mid(hash + 1);
    // The last six characters stay, so leading alpha digits fall away: "80FF00AA" gives "FF00AA".
    // A shorter text is not padded.
    return upper.size() > 6 ? upper.right(6) : upper;
}

RGB HEX2RGB(const QString& text)
{
    return readHex(text, true);
}

RGB readHex(const QString& text, bool logInvalid)
{
    // The exact word "null" reads as black and is not logged.
    if (text == u"null")
        return RGB(0, 0, 0);
    const QString hex = shortHex(text);
    if (hex.size() != 6 && logInvalid)
        qCInfo(lcColors).noquote() << "colors Invalid hex color" << text;
    // A short text gives short or empty pairs: "ABC" is read as "AB", "C" and "", which makes 171,
    // 12 and 0.
    auto pair = [&hex](qsizetype at) { return readHexPair(QStringView(hex).mid(std::min(at, hex.size()), 2)); };
    return RGB(pair(0), pair(2), pair(4));
}

HSL RGB2HSL(const RGB& color)
{
    const double r = color.red() / 255.0;
    const double g = color.green() / 255.0;
    const double b = color.blue() / 255.0;
    const double max = std::max(r, std::max(g, b));
    const double min = std::min(r, std::min(g, b));
    const double l = (max + min) / 2;
    double h = 0.0;
    double s = 0.0;
    // A grey has no spread between its channels; it keeps hue and saturation 0, and the divisions
    // by d are skipped.
    if (max != min) {
        const double d = max - min;
        // For RGB(128, 64, 200) the lightness is 0.518 and d is 0.533, so s = 0.533 / (2 - 1.035)
        // = 0.553.
        s = l > 0.5 ? d / (2 - max - min) : d / (max + min);
        // The hue is counted in sixths of the circle from the strongest channel. Adding 6 keeps it
        // from going negative: RGB(255, 0, 128) gives -0.502 + 6 = 5.498, which is 329.88 degrees.
        if (max == r)
            h = (g - b) / d + (g < b ? 6 : 0);
        else if (max == g)
            h = (b - r) / d + 2;
        else
            h = (r - g) / d + 4;
        h /= 6;
    }
    return HSL { h * 360, s, l, 255 };
}

namespace {

// Scales n to 0..1. A max of 360 marks a hue, which wraps round; other values are clamped.
double bound01(double n, double max)
{
    if (max != 360.0)
        n = std::min(max, std::max(0.0, n));
    // Without this the remainder of a full value would be 0, and a saturation of 100 would turn
    // into none.
    if (std::abs(n - max) < 0.000001)
        return 1.0;
    // fmod keeps the sign of n: a hue of -90 leaves -90, becomes 270 and gives 0.75.
    double rest = std::fmod(n, max);
    if (rest < 0)
        rest += max;
    return rest / max;
}

// Gives one channel from its place t on the hue circle: it rises from p to q, holds q, falls back
// and then holds p. The callers shift t by a third at most, so one wrap is enough.
double hueChannel(double p, double q, double t)
{
    if (t < 0)
        t += 1;
    if (t > 1)
        t -= 1;
    if (t < 1.0 / 6)
        return p + (q - p) * 6 * t;
    if (t < 1.0 / 2)
        return q;
    if (t < 2.0 / 3)
        return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

int roundChannel(double value)
{
    return int(std::round(value * 255));
}

RGB withLightness(const RGB& color, double delta)
{
    HSL hsl = RGB2HSL(color);
    hsl.lightness = std::min(1.0, std::max(0.0, hsl.lightness + delta));
    return HSL2RGB(hsl);
}

} // namespace

RGB HSL2RGB(const HSL& color)
{
    const double h = bound01(color.hue, 360);
    const double s = bound01(color.saturation * 100, 100);
    const double l = bound01(color.lightness * 100, 100);
    // Without saturation the three channels stay at the lightness, which is a grey.
    double r = l;
    double g = l;
    double b = l;
    if (s != 0) {
        const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
        const double p = 2 * l - q;
        r = hueChannel(p, q, h + 1.0 / 3);
        g = hueChannel(p, q, h);
        b = hueChannel(p, q, h - 1.0 / 3);
    }
    return RGB(roundChannel(r), roundChannel(g), roundChannel(b));
}

RGB lighten(const RGB& color, int amount)
{
    return withLightness(color, amount / 255.0);
}

RGB darken(const RGB& color, int amount)
{
    return withLightness(color, -amount / 255.0);
}

double toFixed(double value)
{
    // Rounds to four decimals, halves away from zero: 0.00005 gives 0.0001 and -0.00005 gives
    // -0.0001.
    return double(std::llround(value * 10000)) / 10000;
}

CMYK RGB2CMYKv2(const RGB& color)
{
    // Black would make k 1 and the divisor 1 - k zero. Its components are integers, so it is
    // written "0, 0, 0, 1".
    if (color.red() == 0 && color.green() == 0 && color.blue() == 0) {
        return CMYK { CmykComponent::integer(0), CmykComponent::integer(0), CmykComponent::integer(0),
            CmykComponent::integer(1), 255 };
    }
    const double r = color.red() / 255.0;
    const double g = color.green() / 255.0;
    const double b = color.blue() / 255.0;
    // Black is the share that the three inks have in common: RGB(102, 51, 0) gives 0.6, which
    // leaves magenta (0.8 - 0.6) / 0.4 = 0.5.
    const double k = std::min(1 - r, std::min(1 - g, 1 - b));
    return CMYK { CmykComponent::real(toFixed((1 - r - k) / (1 - k))),
        CmykComponent::real(toFixed((1 - g - k) / (1 - k))), CmykComponent::real(toFixed((1 - b - k) / (1 - k))),
        CmykComponent::real(toFixed(k)), 255 };
}

int compareReals(double a, double b)
{
    const bool aNan = std::isnan(a);
    const bool bNan = std::isnan(b);
    // NaN sorts after the numbers and ties with another NaN, which keeps the order usable for
    // sorting.
    if (aNan || bNan)
        return aNan == bNan ? 0 : (aNan ? 1 : -1);
    if (a < b)
        return -1;
    if (a > b)
        return 1;
    // equal by value: only the zeros may still differ
    return std::signbit(b) - std::signbit(a);
}
