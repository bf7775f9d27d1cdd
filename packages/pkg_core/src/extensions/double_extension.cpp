/*
 * Rounds and formats doubles by their exact decimal value, and maps numbers to byte values and
 * right angles. toPrecision() goes through the text of toFixedText() and back, so both round
 * alike. toFixedText() uses the quick fixedDigits() and turns to roundedHalfUp() only where a tie
 * is possible.
 */
#include "pkg_core/extensions/double_extension.h"

#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace DoubleExtension {

namespace {

std::string fixedDigits(double magnitude, int decimals)
{
    // 1074 decimals hold every double exactly; below 1e21 the integer part has at most 21 digits.
    std::array<char, 1100> buffer {};
    const auto result
        = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, std::chars_format::fixed, decimals);
    return std::string(buffer.data(), result.ptr);
}

// The exact decimal text of magnitude, rounded half up (it is non-negative) to decimals places.
std::string roundedHalfUp(double magnitude, int decimals)
{
    std::string exact = fixedDigits(magnitude, 1074);
    const std::size_t point = exact.find('.');
    const std::size_t cut = point + 1 + static_cast<std::size_t>(decimals);
    const bool up = exact[cut] >= '5';
    // With no decimals the point is dropped as well.
    std::string kept = exact.substr(0, decimals == 0 ? point : cut);
    if (!up)
        return kept;
    // Carries from the right: each 9 turns to 0 and passes the step on, and the first other digit
    // takes it.
    for (std::size_t at = kept.size(); at-- > 0;) {
        if (kept[at] == '.')
            continue;
        if (kept[at] != '9') {
            ++kept[at];
            return kept;
        }
        kept[at] = '0';
    }
    // Only nines were kept, so the number grows by a digit: 9.5 without decimals goes from "9" to
    // "0" to "10".
    return '1' + kept;
}

} // namespace

int toInt8(double x)
{
    const double scaled = std::round(x * 255.0);
    if (!std::isfinite(scaled))
        return 0;
    // Wraps instead of clamping: 2.0 gives 510 and then 254, while -1.0 gives -255 and then 1.
    double low = std::fmod(scaled, 256.0);
    if (low < 0)
        low += 256.0;
    return static_cast<int>(low);
}

QString toFixedText(double x, int decimals)
{
    if (decimals < 0 || decimals > 20)
        throw std::out_of_range("toFixedText: decimals must lie in 0..20");
    if (std::isnan(x))
        return QStringLiteral("NaN");
    if (std::isinf(x))
        return x < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    const double magnitude = std::fabs(x);
    // The sign is judged before rounding, so -0.04 with one decimal gives "-0.0", whereas a
    // negative zero gets no sign.
    const QString sign = x < 0 ? QStringLiteral("-") : QString();
    // From here up decimals is ignored and the shortest exact-round-trip form is written. It takes
    // x itself, so the sign is already included.
    if (magnitude >= 1e21) {
        std::array<char, 32> buffer {};
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x);
        return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
    }
    // to_chars rounds ties to even; only a text ending in exactly half a step can be such a tie.
    const std::string finer = fixedDigits(magnitude, decimals + 1);
    // For 0.125 and two decimals the finer text ends in 5, and the exact digits give 0.13 where
    // to_chars would give 0.12.
    const std::string digits
        = finer.back() == '5' ? roundedHalfUp(magnitude, decimals) : fixedDigits(magnitude, decimals);
    return sign + QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size()));
}

double toPrecision(double x, int decimals)
{
    // Returned before decimals is checked, so a bad count throws only for finite numbers.
    if (!std::isfinite(x))
        return x;
    const QByteArray text = toFixedText(x, decimals).toLatin1();
    double value = 0;
    std::from_chars(text.constData(), text.constData() + text.size(), value);
    return value;
}

bool isInteger(double x)
{
    return std::fmod(x, 1.0) == 0.0;
}

double straighten(double angle)
{
    if (!std::isfinite(angle))
        throw std::domain_error("straighten: the angle is not a number");
    if (angle < 0)
        angle += 360;
    double m = std::fmod(angle, 360.0);
    if (m < 0)
        m += 360;
    if (m == 0)
        return 0;
    // Taking off 1 shifts the halfway point: 45 goes to 0, 46 to 90, and 316 to 360, which is
    // returned as 0.
    const double snapped = 90 * std::round((m - 1) / 90);
    // An m below 1 rounds to negative zero, which the addition makes plain.
    return snapped == 360 ? 0.0 : snapped + 0.0;
}

} // namespace DoubleExtension
