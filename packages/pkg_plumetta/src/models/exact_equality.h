#pragma once

#include <QPointF>
#include <QSizeF>

// Exact comparisons: QPointF and QSizeF compare fuzzily, the models store every real change.
inline bool samePoint(const QPointF& a, const QPointF& b)
{
    return a.x() == b.x() && a.y() == b.y();
}

inline bool sameSize(const QSizeF& a, const QSizeF& b)
{
    return a.width() == b.width() && a.height() == b.height();
}
