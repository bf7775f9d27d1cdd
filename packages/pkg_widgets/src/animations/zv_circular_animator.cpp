#include "pkg_widgets/animations/zv_circular_animator.h"

#include <pkg_themes/qt/zv_active_theme.h>

#include <QGridLayout>
#include <QPainter>

#include <cmath>

ZVCircularAnimator::ZVCircularAnimator(QWidget* content, QWidget* parent)
    : QWidget(parent)
    , m_content(content)
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (content)
        layout->addWidget(content, 0, 0, Qt::AlignCenter);
    m_turn.setStartValue(0.0);
    m_turn.setEndValue(360.0);
    m_turn.setDuration(turnMs);
    m_turn.setLoopCount(-1);
    // A turn takes 30 s, so the rims move a fraction of a pixel a frame: the rings' square is repainted once the outer
    // rim has moved half a pixel, not the whole widget every frame.
    connect(&m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        double moved = std::fabs(value.toDouble() - m_paintedAngle);
        moved = std::min(moved, 360.0 - moved);
        if (moved >= repaintStepDegrees)
            update(ringsRect());
    });
    m_turn.start();
    setMinimumSize(int(outerDiameter) + 4, int(outerDiameter) + 4);
}

double ZVCircularAnimator::innerAngle() const
{
    return m_turn.currentValue().toDouble();
}

double ZVCircularAnimator::outerAngle() const
{
    return -m_turn.currentValue().toDouble();
}

QRect ZVCircularAnimator::ringsRect() const
{
    // The outer ring with its stroke and the edge its smoothing draws, rounded out.
    const double side = outerDiameter + 8;
    QRectF square(0, 0, side, side);
    square.moveCenter(QRectF(rect()).center());
    return square.toAlignedRect();
}

QSize ZVCircularAnimator::sizeHint() const
{
    const QSize content = m_content ? m_content->sizeHint() : QSize();
    const int side = int(outerDiameter) + 4;
    return content.expandedTo(QSize(side, side));
}

void ZVCircularAnimator::paintEvent(QPaintEvent*)
{
    m_paintedAngle = innerAngle();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ZVColorScheme& scheme = ZVActiveTheme::theme().colorScheme;
    const QPointF centre = QRectF(rect()).center();
    const auto ring = [&](double diameter, double angle, const QColor& color) {
        QPen pen(color, 3);
        pen.setStyle(Qt::DotLine);
        pen.setCapStyle(Qt::RoundCap);
        painter.save();
        painter.translate(centre);
        painter.rotate(angle);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(0, 0), diameter / 2, diameter / 2);
        painter.restore();
    };
    ring(innerDiameter, innerAngle(), scheme.error);
    ring(outerDiameter, outerAngle(), scheme.primary);
}
