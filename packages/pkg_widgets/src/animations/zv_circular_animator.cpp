#include "pkg_widgets/animations/zv_circular_animator.h"

#include <pkg_themes/qt/zv_active_theme.h>

#include <QGridLayout>
#include <QPainter>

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
    connect(&m_turn, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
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

QSize ZVCircularAnimator::sizeHint() const
{
    const QSize content = m_content ? m_content->sizeHint() : QSize();
    const int side = int(outerDiameter) + 4;
    return content.expandedTo(QSize(side, side));
}

void ZVCircularAnimator::paintEvent(QPaintEvent*)
{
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
