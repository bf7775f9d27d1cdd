/*
 * Draws one colour swatch and reports a click on it. The constructor parses the hex once and fixes
 * the widget's size; the paint event passes the stored values to the static paintSwatch, which
 * keeps no state and so serves other painters too. The tooltip text is looked up from the hex by a
 * static method of its own.
 */
#include "widgets/color/zv_color.h"

#include <pkg_colors/color/colors.h>
#include <pkg_colors/models/rgb.h>
#include <pkg_core_vantle/extensions/color_extension.h>
#include <pkg_icons/widgets/zv_icon.h>
#include <pkg_themes/qt/zv_active_theme.h>
#include <pkg_widgets/display/zv_tooltip.h>

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
// Empty strip to the left of a framed swatch. It is added to the widget's width but is not part of
// the size given to paintSwatch.
constexpr double frameSpace = 8;
constexpr double checkSize = 24;
} // namespace

ZVColor::ZVColor(const QString& hex, double width, double height, bool framed, bool selected,
    std::function<void()> onTap, QWidget* parent)
    : QWidget(parent)
    , m_hex(hex)
    , m_color(RgbExtension::toColor(RGB::fromString(hex)))
    , m_size(width, height)
    , m_framed(framed)
    , m_selected(selected)
    , m_onTap(std::move(onTap))
{
    // A framed swatch of 40 x 30 makes a widget of 48 x 30, a plain one stays at 40 x 30.
    setFixedSize(int(std::ceil(width + (framed ? frameSpace : 0))), int(std::ceil(height)));
    setCursor(Qt::PointingHandCursor);
    ZVTooltip::install(this, [hex] { return tooltipText(hex); });
}

QString ZVColor::tooltipText(const QString& hex)
{
    const ColorTable* table = hex2table(hex);
    const QString tableName = table ? table->name() : QStringLiteral("?");
    // Taking out the table's name avoids saying it twice: "Foo Red" in table "Foo" reads "Foo:
    // Red". A colour named just "Foo" is left with nothing and shows its hex.
    const QString name = hex2name(hex).remove(tableName).trimmed();
    return QString(tableName + QStringLiteral(": ") + (name.isEmpty() ? hex : name)).trimmed();
}

void ZVColor::paintSwatch(QPainter& painter, const QColor& color, const QSizeF& size, bool framed, bool selected)
{
    painter.save();
    // Without smoothing, a plain swatch at a fractional position keeps hard edges.
    painter.setRenderHint(QPainter::Antialiasing, framed);
    QRectF box;
    if (framed) {
        const QRectF frame(frameSpace, 0, size.width(), size.height());
        const QColor border = selected ? ZVActiveTheme::theme().highlightColor
                                       : ZVActiveTheme::theme().colorScheme.onSurface;
        painter.setPen(QPen(border, 2));
        painter.setBrush(Qt::NoBrush);
        // A pen 2 wide is centred on its path, so the inset of 1 keeps the whole border inside the
        // frame.
        painter.drawRoundedRect(frame.adjusted(1, 1, -1, -1), 2.5, 2.5);
        // Of these 4 pixels the border takes 2; the other 2 stay empty between border and colour.
        box = frame.adjusted(4, 4, -4, -4);
    } else {
        box = QRectF(0, 0, size.width() - 2, size.height() - 2);
    }
    painter.fillRect(box, color);
    if (selected) {
        // In a frame the mark sits at the right edge: a width of 40 puts it at 8 + 40 - 24 = 24.
        // In a plain swatch it is centred.
        const double left = framed ? frameSpace + size.width() - checkSize : (size.width() - checkSize) / 2;
        const double top = (size.height() - checkSize) / 2;
        const QColor mark = RgbExtension::toColor(ColorExtension::toRGB(color).mostContrastingBlackOrWhite());
        painter.drawImage(QPointF(left, top), ZVIcon::render(ZVIcons::check, mark, checkSize));
    }
    painter.restore();
}

void ZVColor::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintSwatch(painter, m_color, m_size, m_framed, m_selected);
}

void ZVColor::mouseReleaseEvent(QMouseEvent* event)
{
    // Letting go outside the widget does nothing, so a press can still be taken back by dragging
    // away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}
