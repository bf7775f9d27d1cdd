/*
 * Paints a progress bar of fixed size from a value and a maximum. A new pair from setProgress() or
 * a change of theme asks for a repaint, and the filled share is worked out afresh at each paint.
 */
#include "widgets/zv_linear_progress_indicator.h"

#include "core/mixins/zv_value_mapping_mixin.h"

#include <pkg_themes/qt/zv_active_theme.h>

#include <QPainter>

#include <algorithm>

Q_LOGGING_CATEGORY(lcZVLinearProgressIndicator, "ZVLinearProgressIndicator")

ZVLinearProgressIndicator::ZVLinearProgressIndicator(double value, double max, int width, QWidget* parent)
    : QWidget(parent)
    , m_value(value)
    , m_max(max)
{
    if (width < 0)
        qCWarning(lcZVLinearProgressIndicator) << "negative width" << width << "drawn as 0";
    // A negative width is logged and becomes 0.
    setFixedSize(std::max(width, 0), barHeight);
    connect(&ZVActiveTheme::instance(), &ZVActiveTheme::changed, this, qOverload<>(&QWidget::update));
}

void ZVLinearProgressIndicator::setProgress(double value, double max)
{
    if (value == m_value && max == m_max)
        return;
    m_value = value;
    m_max = max;
    update();
}

double ZVLinearProgressIndicator::fraction() const
{
    return ZVValueMappingMixin::mapValue(m_value, m_max);
}

void ZVLinearProgressIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(trackColor));
    // A fraction of 0.25 on a bar 200 wide fills 50 pixels; at 0 only the track shows.
    const double done = fraction() * width();
    if (done > 0)
        painter.fillRect(QRectF(0, 0, done, height()), ZVActiveTheme::theme().highlightColor);
}
