/*
 * A round icon button drawn by hand on top of QAbstractButton, which supplies the pressed state
 * and the clicked signal. The constructor fixes the size and joins the signal to the callback;
 * painting derives the circle and the icon from the diameter and the button's state. The add,
 * remove and transform buttons only choose an icon and a colour and leave the rest to the base.
 */
#include "widgets/circular_buttons/zv_circular_button.h"

#include <pkg_icons/widgets/zv_icon.h>
#include <pkg_widgets/buttons/enter_press.h>
#include <pkg_widgets/display/zv_tooltip.h>

#include <QKeyEvent>
#include <QPainter>

#include <cmath>

namespace {

// The least width of the button and its fixed height.
constexpr int kBoxWidth = 32;
// The standard palette's green, red and blue.
const QColor kGreen = QColor::fromRgba(0xFF4CAF50);
const QColor kRed = QColor::fromRgba(0xFFF44336);
const QColor kBlue = QColor::fromRgba(0xFF2196F3);

} // namespace

ZVCircularButton::ZVCircularButton(
    ZVIcons icon, QColor fill, std::function<void()> onPressed, TextFn tooltip, double size, QWidget* parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_fill(fill)
    , m_size(size)
{
    setCursor(Qt::PointingHandCursor);
    // Needs m_size, which the initialiser list has already set.
    setFixedSize(sizeHint());
    if (tooltip)
        ZVTooltip::install(this, std::move(tooltip));
    // The callback moves into the connection and lives as long as the button. An empty one is
    // allowed: the click then does nothing.
    connect(this, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] {
        if (onPressed)
            onPressed();
    });
}

QSize ZVCircularButton::sizeHint() const
{
    // Rounded up, so that a fractional diameter above 32 keeps its full width: 33.5 gives 34.
    return QSize(std::max(kBoxWidth, int(std::ceil(m_size))), kBoxWidth);
}

void ZVCircularButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Taken from a QRectF because the centre of a QRect is rounded to whole pixels: a box 32 wide
    // has its centre at 16 here, not 15. A circle of 22 then starts at 5.
    const QPointF centre = QRectF(rect()).center();
    const QRectF circle(centre - QPointF(m_size / 2, m_size / 2), QSizeF(m_size, m_size));
    painter.setPen(Qt::NoPen);
    // Pressed goes before hovered, as the mouse is normally over the button in both cases.
    painter.setBrush(isDown() ? m_fill.darker(115) : (underMouse() ? m_fill.lighter(108) : m_fill));
    painter.drawEllipse(circle);
    const double icon = m_size * 0.8;
    // Rendered for the screen's pixel ratio and drawn into a rectangle in logical units, so the
    // icon stays sharp on dense screens. A circle of 22 has an icon of 17.6.
    const QImage image = ZVIcon::render(m_icon, Qt::white, icon, devicePixelRatioF());
    painter.drawImage(QRectF(centre - QPointF(icon / 2, icon / 2), QSizeF(icon, icon)), image);
}

ZVCircularAddButton::ZVCircularAddButton(std::function<void()> onPressed, TextFn tooltip, double size, QWidget* parent)
    : ZVCircularButton(ZVIcons::add, kGreen, std::move(onPressed), std::move(tooltip), size, parent)
{ }

ZVCircularRemoveButton::ZVCircularRemoveButton(
    std::function<void()> onPressed, TextFn tooltip, double size, QWidget* parent)
    : ZVCircularButton(ZVIcons::close, kRed, std::move(onPressed), std::move(tooltip), size, parent)
{ }

ZVCircularTransformButton::ZVCircularTransformButton(
    std::function<void()> onPressed, TextFn tooltip, double size, QWidget* parent)
    : ZVCircularButton(ZVIcons::transform, kBlue, std::move(onPressed), std::move(tooltip), size, parent)
{ }

void ZVCircularButton::keyPressEvent(QKeyEvent* event)
{
    // Keys that pressOnEnter does not take go to the base class, which handles the space bar.
    if (!pressOnEnter(this, event))
        QAbstractButton::keyPressEvent(event);
}
