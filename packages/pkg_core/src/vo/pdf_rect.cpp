/*
 * Holds a rectangle as two corner points and converts it to and from JSON, text and a hash. Width
 * and height are worked out from the corners on each call, and the millimetre text is built from
 * those two.
 */
#include "pkg_core/vo/pdf_rect.h"

#include "pkg_core/extensions/core_functions.h"

#include <cmath>

PdfRect::PdfRect(double llx, double lly, double urx, double ury)
    : m_llx(llx)
    , m_lly(lly)
    , m_urx(urx)
    , m_ury(ury)
{ }

PdfRect PdfRect::fromJson(const JsonObjectV2& json)
{
    // A key that is absent reads as 0, so {"urx":100,"ury":50.5} gives a rectangle from the
    // origin.
    return PdfRect(json.getDouble(QStringLiteral("llx")), json.getDouble(QStringLiteral("lly")),
        json.getDouble(QStringLiteral("urx")), json.getDouble(QStringLiteral("ury")));
}

double PdfRect::width() const
{
    // The absolute value makes the corner order irrelevant: llx 595.276 with urx 0 still gives
    // 595.276.
    return std::fabs(m_urx - m_llx);
}

double PdfRect::height() const
{
    return std::fabs(m_ury - m_lly);
}

bool PdfRect::isEmpty() const
{
    // Four zero corners are required, not a zero area: (0, 0, 0, 1) has no width but is not empty.
    return m_llx == 0 && m_lly == 0 && m_urx == 0 && m_ury == 0;
}

JsonMapPtr PdfRect::toJson() const
{
    return std::make_shared<JsonMap>(JsonMap {
        { QStringLiteral("llx"), m_llx },
        { QStringLiteral("lly"), m_lly },
        { QStringLiteral("urx"), m_urx },
        { QStringLiteral("ury"), m_ury },
    });
}

QString PdfRect::toDimensionsInMm() const
{
    return formatDimensions(width() / PointsPerMillimetre, height() / PointsPerMillimetre);
}

QString PdfRect::toString() const
{
    return QStringLiteral("PdfRect(llx=") + JsonObjectV2::realToText(m_llx) + QStringLiteral(", lly=")
        + JsonObjectV2::realToText(m_lly) + QStringLiteral(", urx=") + JsonObjectV2::realToText(m_urx)
        + QStringLiteral(", ury=") + JsonObjectV2::realToText(m_ury) + QStringLiteral(", size: ") + toDimensionsInMm()
        + QLatin1Char(')');
}

size_t qHash(const PdfRect& rect, size_t seed) noexcept
{
    // + 0.0 folds -0.0 into 0.0, which compare equal
    return qHashMulti(seed, rect.llx() + 0.0, rect.lly() + 0.0, rect.urx() + 0.0, rect.ury() + 0.0);
}
