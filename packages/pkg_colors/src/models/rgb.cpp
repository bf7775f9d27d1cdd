/*
 * Reads RGB colors from text, writes them, and derives greys, contrasting colors, an order and a
 * hash. fromString takes comma-separated channels, a color name or a hex code. Channels are stored
 * as given but read clamped to 0..255, and the methods here work on the clamped values.
 */
#include "pkg_colors/models/rgb.h"

#include "number_reading.h"
#include "pkg_colors/color/colors.h"
#include "pkg_colors/models/color_conversions.h"

#include <QHashFunctions>
#include <QStringList>

#include <cmath>

namespace {

int compareInts(int a, int b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// A percentage may have decimals, a plain number may not: "12.5%" gives 31.875, rounded to 32,
// while "12.5" gives 0.
int readChannel(const QString& part)
{
    const qsizetype percent = part.lastIndexOf(QLatin1Char('%'));
    if (percent < 0)
        return readDecimalInt(part);
    // 0.01 * 255 in reals, which is a hair above 2.55
    return int(std::round(readDecimalReal(QStringView(part).left(percent)) * 2.5500000000000003));
}

} // namespace

RGB RGB::fromString(const QString& text)
{
    if (!text.isNull() && text.toLower() == u"transparent")
        return RGB(0, 0, 0, 0);
    // A null text and an empty one both read as black.
    QString inner = text.isEmpty() ? QStringLiteral("rgb(0,0,0)") : text;
    const qsizetype open = inner.indexOf(QLatin1Char('('));
    if (open >= 0)
        inner = inner.mid(open + 1);
    const qsizetype close = inner.indexOf(QLatin1Char(')'));
    if (close >= 0)
        inner = inner.left(close);
    const QStringList parts = inner.split(QLatin1Char(','));
    if (parts.size() == 1) {
        QString single = parts.front();
        // The hash goes before the name lookup, so "#AliceBlue" is found like "AliceBlue".
        if (single.startsWith(QLatin1Char('#')))
            single.remove(0, 1);
        const QString named = name2hex(single);
        // Names come first; a text that is no known name is read as a hex code.
        return HEX2RGB(named.isEmpty() ? single : named);
    }
    // There are at least two parts here. A missing third one gives blue 0, and a fourth, such as
    // the alpha of "rgba(10, 20, 30, 0.5)", is ignored.
    return RGB(readChannel(parts[0]), readChannel(parts[1]), parts.size() > 2 ? readChannel(parts[2]) : 0);
}

QString RGB::toHex() const
{
    if (isTransparent())
        return QStringLiteral("transparent");
    return QStringLiteral("%1%2%3")
        .arg(red(), 2, 16, QLatin1Char('0'))
        .arg(green(), 2, 16, QLatin1Char('0'))
        .arg(blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

int RGB::luma() const
{
    // The cast cuts the fraction off: RGB(255, 255, 0) sums to 225.93 and gives 225.
    return int(0.299 * red() + 0.587 * green() + 0.114 * blue());
}

RGB RGB::monochrome() const
{
    const int y = luma();
    return RGB(y, y, y, m_alpha);
}

RGB RGB::mostContrastingBlackOrWhite() const
{
    // A grey of 160 gets white, one of 161 gets black.
    return luma() < 161 ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

RGB RGB::mostContrastingColor() const
{
    // Flips each channel by itself, so RGB(127, 128, 0) gives RGB(255, 0, 255).
    auto flip = [](int channel) { return channel < 128 ? 255 : 0; };
    return RGB(flip(red()), flip(green()), flip(blue()));
}

// The clamped channels are compared, so RGB(300, 0, 0) ties with RGB(255, 0, 0).
int RGB::compareTo(const RGB& other) const
{
    if (const int c = compareInts(red(), other.red()))
        return c;
    if (const int c = compareInts(green(), other.green()))
        return c;
    if (const int c = compareInts(blue(), other.blue()))
        return c;
    return compareInts(m_alpha, other.m_alpha);
}

QString RGB::toValues() const
{
    return QString::number(red()) + QLatin1String(", ") + QString::number(green()) + QLatin1String(", ")
        + QString::number(blue());
}

QString RGB::toString() const
{
    return QLatin1String("RGB(") + toValues() + QLatin1Char(')');
}

size_t qHash(const RGB& color, size_t seed) noexcept
{
    // Hashes the clamped channels too, as colors that compare equal must hash alike.
    return qHashMulti(seed, color.red(), color.green(), color.blue(), color.alpha());
}
