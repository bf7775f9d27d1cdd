#include "pkg_themes/hct/hct.h"

#include "cam16.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

double sanitizeDegrees(double degrees)
{
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0 ? degrees + 360.0 : degrees;
}

// True when b lies on the way from a to c, turning counter-clockwise.
bool inCyclicOrder(double a, double b, double c)
{
    return sanitizeDegrees(b - a) < sanitizeDegrees(c - a);
}

// The colour of this hue and chroma at luminance Y, when sRGB holds it. Y grows roughly with the square of J, which
// gives the Newton step; five steps (or a Y within 0.002) are close enough, and taking the fifth step's colour as it
// stands keeps the result equal to that of the reference colour utilities, which round the same point.
bool solveInGamut(double hue, double chroma, double y, Cam16::LinearRgb& result)
{
    double j = std::sqrt(y) * 11.0;
    for (int round = 0; round < 5; ++round) {
        const auto linear = Cam16::toLinear(j, chroma, hue);
        if (linear[0] < 0 || linear[1] < 0 || linear[2] < 0)
            return false;
        const double fnj = Cam16::yFromLinear(linear);
        if (fnj <= 0)
            return false;
        if (round == 4 || std::abs(fnj - y) < 0.002) {
            if (linear[0] > 100.01 || linear[1] > 100.01 || linear[2] > 100.01)
                return false;
            result = linear;
            return true;
        }
        j -= (fnj - y) * j / (2.0 * fnj);
    }
    return false;
}

// The most colourful colour of the hue at luminance Y: on the edge of the plane Y = const cut out of the RGB cube.
// Hue runs monotonically round that polygon, so the hue's place is found between two corners and then bisected.
Cam16::LinearRgb solveOnEdge(double hue, double y)
{
    constexpr double weights[3] = { 0.2126, 0.7152, 0.0722 };
    std::vector<std::pair<double, Cam16::LinearRgb>> corners;
    for (int axis = 0; axis < 3; ++axis) {
        const int a = (axis + 1) % 3;
        const int b = (axis + 2) % 3;
        for (const double va : { 0.0, 100.0 }) {
            for (const double vb : { 0.0, 100.0 }) {
                const double value = (y - weights[a] * va - weights[b] * vb) / weights[axis];
                if (value < 0.0 || value > 100.0)
                    continue;
                Cam16::LinearRgb point {};
                point[axis] = value;
                point[a] = va;
                point[b] = vb;
                corners.emplace_back(Cam16::fromLinear(point).hue, point);
            }
        }
    }
    std::sort(corners.begin(), corners.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    const size_t count = corners.size();
    size_t left = count - 1;
    for (size_t i = 0; i < count; ++i) {
        const size_t next = (i + 1) % count;
        if (sanitizeDegrees(hue - corners[i].first) <= sanitizeDegrees(corners[next].first - corners[i].first)) {
            left = i;
            break;
        }
    }
    auto from = corners[left].second;
    auto to = corners[(left + 1) % count].second;
    const double fromHue = corners[left].first;
    for (int round = 0; round < 60; ++round) {
        Cam16::LinearRgb mid {};
        for (int i = 0; i < 3; ++i)
            mid[i] = (from[i] + to[i]) / 2.0;
        if (inCyclicOrder(fromHue, hue, Cam16::fromLinear(mid).hue))
            to = mid;
        else
            from = mid;
    }
    Cam16::LinearRgb mid {};
    for (int i = 0; i < 3; ++i)
        mid[i] = (from[i] + to[i]) / 2.0;
    return mid;
}

} // namespace

Hct::Hct(QRgb rgb)
    : m_rgb(rgb | 0xFF000000)
{
    const auto appearance = Cam16::fromRgb(m_rgb);
    m_hue = appearance.hue;
    m_chroma = appearance.chroma;
    m_tone = Cam16::lstarFromRgb(m_rgb);
}

Hct Hct::fromRgb(QRgb rgb)
{
    return Hct(rgb);
}

Hct Hct::from(double hue, double chroma, double tone)
{
    return Hct(solve(hue, chroma, tone));
}

QRgb Hct::solve(double hue, double chroma, double tone)
{
    if (chroma < 0.0001 || tone < 0.0001 || tone > 99.9999)
        return Cam16::rgbFromLstar(tone);
    hue = sanitizeDegrees(hue);
    const double y = Cam16::yFromLstar(tone);
    Cam16::LinearRgb linear {};
    if (solveInGamut(hue, chroma, y, linear))
        return Cam16::rgbFromLinear(linear);
    return Cam16::rgbFromLinear(solveOnEdge(hue, y));
}
