/*
 * Shows an icon that turns endlessly. The icon is rendered to an image at the first show, and from
 * then on each tick only repaints that image at a new angle; parameters set later are stored but
 * do not change the image or the running turn. The second class is a preset of the first, a gear
 * that turns once in 3.6 s.
 */
#include "pkg_widgets/animations/zv_spinner.h"

#include <pkg_icons/widgets/zv_icon.h>
#include <pkg_themes/qt/zv_active_theme.h>

#include <QPainter>

#include <cmath>

ZVSpinner::ZVSpinner(
    ZVIcons icon, int durationMs, std::optional<double> size, std::optional<QColor> color, QWidget* parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_duration(durationMs)
    , m_size(size)
    , m_color(color)
    , m_shownIcon(icon)
{
    m_controller.setStartValue(0.0);
    m_controller.setEndValue(1.0);
    m_controller.setLoopCount(-1);
    connect(&m_controller, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void ZVSpinner::setParameters(ZVIcons icon, int durationMs, std::optional<double> size, std::optional<QColor> color)
{
    m_icon = icon;
    m_duration = durationMs;
    m_size = size;
    m_color = color;
    // Once started, the size hint no longer depends on m_size, so the layout needs telling only
    // before that.
    if (!m_started)
        updateGeometry();
}

double ZVSpinner::effectiveSize() const
{
    if (m_started)
        return m_shownSize;
    return m_size.value_or(ZVActiveTheme::theme().iconSize > 0 ? ZVActiveTheme::theme().iconSize : 24);
}

double ZVSpinner::turns() const
{
    return m_controller.currentValue().toDouble();
}

QSize ZVSpinner::sizeHint() const
{
    const int side = int(std::ceil(effectiveSize()));
    return QSize(side, side);
}

void ZVSpinner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    m_shownIcon = m_icon;
    m_shownSize = effectiveSize();
    m_shownColor = m_color.value_or(ZVIcon::defaultColorFor(this));
    m_child = ZVIcon::render(m_shownIcon, m_shownColor, m_shownSize, devicePixelRatioF());
    // A duration of zero or less becomes 1 ms, as Qt refuses a negative one.
    m_controller.setDuration(std::max(1, m_duration));
    m_controller.start();
    updateGeometry();
}

void ZVSpinner::paintEvent(QPaintEvent*)
{
    if (m_child.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF centre = QRectF(rect()).center();
    // The origin moves to the widget's centre, turns there and steps back by half the icon, so the
    // image spins about its own middle; a quarter of the cycle is 90 degrees.
    painter.translate(centre);
    painter.rotate(turns() * 360);
    painter.translate(-m_shownSize / 2, -m_shownSize / 2);
    painter.drawImage(QRectF(0, 0, m_shownSize, m_shownSize), m_child);
}

// The colour is read from the theme once, at construction.
ZVProcessingAnimation::ZVProcessingAnimation(double scale, QWidget* parent)
    : ZVSpinner(ZVIcons::gear, 3600, scale * 141, ZVActiveTheme::theme().colorScheme.primary, parent)
    , m_scale(scale)
{ }
