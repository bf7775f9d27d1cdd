/*
 * Converts QColor to and from hex text, a packed 32-bit number, RGB and CMYK text, and derives
 * lighter, darker, monochrome and contrasting colours. Most conversions first reduce the colour to
 * whole-number channels through channels8, and the colour arithmetic itself is left to the RGB and
 * CMYK helpers.
 */
#include "pkg_core_vantle/extensions/color_extension.h"

#include "pkg_colors/models/color_conversions.h"
#include "pkg_core/extensions/double_extension.h"

#include <cmath>
#include <stdexcept>

namespace {

struct Channels8
{
    int alpha;
    int red;
    int green;
    int blue;
};

Channels8 channels8(const QColor& color)
{
    return { DoubleExtension::toInt8(color.alphaF()), DoubleExtension::toInt8(color.redF()),
        DoubleExtension::toInt8(color.greenF()), DoubleExtension::toInt8(color.blueF()) };
}

bool isTransparent(const QColor& color)
{
    // All four channels must be zero: white with zero alpha doesn't count and is written as
    // digits.
    return color.alphaF() == 0 && color.redF() == 0 && color.greenF() == 0 && color.blueF() == 0;
}

QString hexDigits(std::initializer_list<int> values)
{
    QString text;
    // Pads to two digits, so 10 becomes "0A" and each channel keeps its place.
    for (const int value : values)
        text += QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0'));
    return text.toUpper();
}

QColor withLightness(const QColor& color, int amount, RGB (*move)(const RGB&, int))
{
    const Channels8 c = channels8(color);
    // Turns an amount on the 0 to 255 scale into a percentage: 51 gives 20, 128 gives 50. Alpha
    // bypasses the move and is put back unchanged.
    const int scaled = int(std::round(amount / 255.0 * 100));
    const RGB moved = move(RGB(c.red, c.green, c.blue), scaled);
    return QColor(moved.red(), moved.green(), moved.blue(), c.alpha);
}

} // namespace

QString ColorExtension::toHtmlHex(const QColor& color)
{
    if (isTransparent(color))
        return QStringLiteral("transparent");
    const Channels8 c = channels8(color);
    return hexDigits({ c.red, c.green, c.blue });
}

QString ColorExtension::toHex(const QColor& color)
{
    if (isTransparent(color))
        return QStringLiteral("transparent");
    const Channels8 c = channels8(color);
    return hexDigits({ c.alpha, c.red, c.green, c.blue });
}

QColor ColorExtension::fromHex(const QString& text)
{
    if (text == u"transparent" || text == u"#0" || text == u"0")
        return QColor(0, 0, 0, 0);
    QString digits = text;
    const qsizetype hash = digits.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        digits.remove(hash, 1);
    // Measures the text as given, hash included: "a1b2c3" and "#a1b2c3" both become "ffa1b2c3", an
    // opaque colour.
    if (text.size() == 6 || text.size() == 7)
        digits.prepend(QLatin1String("ff"));
    bool ok = false;
    const quint64 value = digits.toLower().toULongLong(&ok, 16);
    // toULongLong accepts a "0x" prefix in base 16, so that form is refused separately.
    if (!ok || digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        throw std::invalid_argument("Invalid radix-16 number: " + text.toStdString());
    auto byte = [value](int shift) { return int((value >> shift) & 0xff); };
    // The digits run alpha, red, green, blue, but QColor takes alpha last: "80ff0000" gives red
    // 255 with alpha 128.
    return QColor(byte(16), byte(8), byte(0), byte(24));
}

quint32 ColorExtension::valueInt8(const QColor& color)
{
    const Channels8 c = channels8(color);
    // Widened to unsigned before shifting, as an alpha of 255 moved by 24 bits doesn't fit an int.
    return quint32(c.alpha) << 24 | quint32(c.red) << 16 | quint32(c.green) << 8 | quint32(c.blue);
}

RGB ColorExtension::toRGB(const QColor& color)
{
    const Channels8 c = channels8(color);
    return RGB(c.red, c.green, c.blue, c.alpha);
}

QColor ColorExtension::lighten(const QColor& color, int amount)
{
    // The leading :: picks the free function; the plain name would find this member.
    return withLightness(color, amount, &::lighten);
}

QColor ColorExtension::darken(const QColor& color, int amount)
{
    return withLightness(color, amount, &::darken);
}

QColor ColorExtension::monochrome(const QColor& color)
{
    return RgbExtension::toColor(toRGB(color).monochrome());
}

QColor ColorExtension::mostContrastingBlackOrWhite(const QColor& color)
{
    return RgbExtension::toColor(toRGB(color).mostContrastingBlackOrWhite());
}

QString ColorExtension::toCmyk(const QColor& color)
{
    // Answered early because toHtmlHex would give the word "transparent" here, not digits. Any
    // other alpha is dropped.
    if (isTransparent(color))
        return QStringLiteral("cmyk(0,0,0,0)");
    const CMYK cmyk = RGB2CMYKv2(HEX2RGB(toHtmlHex(color)));
    return QLatin1String("cmyk(") + cmyk.cyan.toString() + QLatin1Char(',') + cmyk.magenta.toString() + QLatin1Char(',')
        + cmyk.yellow.toString() + QLatin1Char(',') + cmyk.black.toString() + QLatin1Char(')');
}

QColor RgbExtension::toColor(const RGB& color)
{
    // Keeps the low eight bits of alpha, within the 0 to 255 QColor accepts.
    return QColor(color.red(), color.green(), color.blue(), color.alpha() & 0xff);
}
