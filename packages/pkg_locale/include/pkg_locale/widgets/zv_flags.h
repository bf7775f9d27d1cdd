#pragma once

#include <QPixmap>
#include <QString>

class QPainter;
class QRectF;

// The two country flags of the locale picker, drawn in code.
namespace ZVFlags {

// isoCode "NL" or "US"; anything else paints nothing.
void paint(QPainter& painter, const QRectF& rect, const QString& isoCode);
[[nodiscard]] QPixmap pixmap(const QString& isoCode, const QSize& size, qreal devicePixelRatio = 1.0);

} // namespace ZVFlags
