#include "pkg_core/extensions/int_extension.h"

#include "pkg_core/extensions/double_extension.h"

#include <algorithm>
#include <cmath>

namespace IntExtension {

QString formatBytes(qint64 bytes)
{
    if (bytes <= 999)
        return QString::number(bytes) + QStringLiteral(" B");
    // The small addend keeps exact powers of 1000 in the higher step despite the logarithms' rounding.
    const double n = static_cast<double>(bytes);
    const int step = std::min(6, static_cast<int>(std::floor(std::log(n) / std::log(1000.0) + 1e-10)));
    const double scaled = n / std::pow(1000.0, step);
    return DoubleExtension::toFixedText(scaled, 1) + QLatin1Char(' ') + QLatin1Char("KMGTPE"[step - 1])
        + QLatin1Char('B');
}

} // namespace IntExtension
