/*
 * Draws a progress ring: a fixed arc when there is a value, otherwise an arc that grows and
 * shrinks as it turns. The constructor starts the endless cycle only when no value is given, and
 * each tick asks for a repaint that works the arc out from the cycle's position.
 */
#include "pkg_widgets/animations/zv_circular_progress_indicator.h"

#include "pkg_widgets/animations/zv_curves.h"

#include <QPainter>

#include <cmath>

namespace {

// One cycle of the indeterminate ring: the head runs ahead in the first half, the tail catches up in the second,
// while the whole ring turns.
constexpr int kCycleMs = 1333 * 2;

} // namespace

ZVCircularProgressIndicator::ZVCircularProgressIndicator(
    QColor color, std::optional<double> value, double size, double strokeWidth, QWidget* parent)
    : QWidget(parent)
    , m_color(color)
    , m_value(value)
    , m_size(size)
    , m_strokeWidth(strokeWidth)
{
    setFixedSize(sizeHint());
    if (!m_value) {
        m_cycle.setStartValue(0.0);
        m_cycle.setEndValue(1.0);
        m_cycle.setDuration(kCycleMs);
        m_cycle.setLoopCount(-1);
        connect(&m_cycle, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
        m_cycle.start();
    }
}

QSize ZVCircularProgressIndicator::sizeHint() const
{
    const int side = int(std::ceil(m_size));
    return QSize(side, side);
}

void ZVCircularProgressIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(m_color, m_strokeWidth);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    // A pen straddles its path, so the ring lies half a stroke inwards and its outer edge stays
    // within m_size.
    const double inset = m_strokeWidth / 2;
    const QRectF ring(inset, inset, m_size - 2 * inset, m_size - 2 * inset);
    if (m_value) {
        const double sweep = std::clamp(*m_value, 0.0, 1.0) * 360;
        // drawArc counts sixteenths of a degree, anticlockwise from three o'clock: 90 * 16 is the
        // top and a negative sweep runs clockwise. A value of 0.25 sweeps -1440.
        painter.drawArc(ring, 90 * 16, int(-sweep * 16));
        return;
    }
    const double t = m_cycle.currentValue().toDouble();
    const QEasingCurve curve = ZVCurves::standard();
    const double head = curve.valueForProgress(std::min(1.0, t * 2));
    const double tail = curve.valueForProgress(std::max(0.0, t * 2 - 1));
    const double rotation = t * 360 * 2;
    const double start = 90 - rotation - tail * 290;
    // The arc never vanishes: the floor of 0.02 leaves 15.8 degrees, and at t = 0.5, with the head
    // at 1 and the tail at 0, it reaches 300.
    const double sweep = std::max(0.02, head - tail) * 290 + 10;
    painter.drawArc(ring, int(start * 16), int(-sweep * 16));
}
