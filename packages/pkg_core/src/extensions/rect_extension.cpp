/*
 * Scales rectangles from millimetres to points and writes them as four numbers parted by blanks.
 */
#include "pkg_core/extensions/rect_extension.h"

#include "pkg_core/extensions/double_extension.h"
#include "pkg_core/vo/json_object_v2.h"

namespace RectExtension {

QRectF mm2pt(const QRectF& rect)
{
    return { rect.left() * pointsPerMillimetre, rect.top() * pointsPerMillimetre, rect.width() * pointsPerMillimetre,
        rect.height() * pointsPerMillimetre };
}

QString toPdflib(const QRectF& rect)
{
    // Rounding comes before the conversion to text, so that binary noise in the sums is not
    // written out.
    const auto text = [](double value) { return JsonObjectV2::realToText(DoubleExtension::toPrecision(value)); };
    // Corners, not sizes: left 10, top 20, width 30 and height 40 give 10, 20, 40 and 60.
    return text(rect.left()) + QLatin1Char(' ') + text(rect.top()) + QLatin1Char(' ') + text(rect.right())
        + QLatin1Char(' ') + text(rect.bottom());
}

} // namespace RectExtension
