/*
 * Turns numbers into text and counts the decimals they need.
 */
#include "pkg_widgets/input/zv_number_kind.h"

#include <pkg_core/vo/json_object_v2.h>

#include <cmath>

QString ZVNumberText::plain(double value, ZVNumberKind kind)
{
    // Infinity has no integer form, so it skips the cast.
    if (kind == ZVNumberKind::whole && std::isfinite(value))
        return QString::number(qint64(value));
    return JsonObjectV2::realToText(value);
}

int ZVNumberText::decimalsOf(double value)
{
    if (!std::isfinite(value))
        return 0;
    const QString text = JsonObjectV2::realToText(value);
    const qsizetype exponent = text.indexOf(u'e');
    const qsizetype point = text.indexOf(u'.');
    int decimals = 0;
    if (point >= 0)
        decimals = int((exponent >= 0 ? exponent : text.size()) - point - 1);
    // The exponent shifts the point: 1.5e-7 has one decimal, and 1 + 7 gives 8. A large positive
    // exponent ends below zero and is clamped to 0.
    if (exponent >= 0)
        decimals -= text.mid(exponent + 1).toInt();
    return std::clamp(decimals, 0, 15);
}
