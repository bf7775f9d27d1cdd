/*
 * Turns an icon value into pixels, for a widget, a plain image or a QIcon, through one static
 * render function. That function looks in the drawing table first and in the glyph table second,
 * and passes the work to the SVG painter or to the icon font. The widget stores just its icon,
 * colour and size; what it was not given is resolved at each paint, so a theme change needs no
 * more than a repaint.
 */
#include "pkg_icons/widgets/zv_icon.h"

#include "pkg_icons/assets/zv_icon_tables.h"
#include "pkg_icons/assets/zv_imposition_icons.h"
#include "pkg_icons/assets/zv_lucide_icons_svg.h"
#include "pkg_icons/assets/zv_material_icons_font.h"
#include "pkg_icons/widgets/zv_svg_icon.h"

#include <pkg_themes/qt/zv_active_theme.h>

#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace {

constexpr double kDefaultSize = 24;

// Imposition glyphs are tinted SVG documents; the others are written as text, the ligature name,
// which the icon font shapes into its symbol.
QImage renderGlyph(const ZVIconGlyph& glyph, const QColor& color, double size, qreal devicePixelRatio)
{
    if (glyph.font == ZVIconGlyph::Font::Imposition)
        return ZVSvgIcon::renderTinted(ZVImpositionIcons::svg(glyph.codePoint), color, size, devicePixelRatio);
    // Side in device pixels, rounded up: 24 at a ratio of 1.1 is 26.4 and becomes 27. The minimum
    // of 1 avoids a null image, on which a painter could not start.
    const int side = std::max(1, int(std::ceil(size * devicePixelRatio)));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QFont font(ZVMaterialIconsFont::family());
    font.setPixelSize(side);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QRect(0, 0, side, side), Qt::AlignCenter, glyph.ligature);
    painter.end();
    // Set after painting, because a painter on an image with a ratio scales its coordinates, and
    // the side above already includes it.
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

} // namespace

ZVIcon::ZVIcon(ZVIcons icon, std::optional<QColor> color, std::optional<double> size, QWidget* parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_color(std::move(color))
    , m_size(size)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // update() has several overloads; qOverload<> picks the one without arguments.
    connect(&ZVActiveTheme::instance(), &ZVActiveTheme::changed, this, qOverload<>(&QWidget::update));
}

void ZVIcon::setIcon(ZVIcons icon)
{
    m_icon = icon;
    // The size hint does not depend on the icon, so a repaint is enough and the layout is left
    // alone.
    update();
}

void ZVIcon::setColor(std::optional<QColor> color)
{
    m_color = std::move(color);
    update();
}

double ZVIcon::iconSize() const
{
    return m_size.value_or(kDefaultSize);
}

QSize ZVIcon::sizeHint() const
{
    const int side = int(std::ceil(iconSize()));
    return QSize(side, side);
}

QColor ZVIcon::defaultColor()
{
    return ZVActiveTheme::theme().iconColor;
}

QColor ZVIcon::defaultColorFor(const QWidget* widget)
{
    // parentWidget() also leads out of a window to its owner, so a dialog takes the colour of the
    // widget it belongs to.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant color = w->property(colorProperty);
        if (color.isValid())
            return color.value<QColor>();
    }
    return defaultColor();
}

QImage ZVIcon::render(ZVIcons icon, std::optional<QColor> color, std::optional<double> size, qreal devicePixelRatio)
{
    const double side = size.value_or(kDefaultSize);
    // No widget is known here, so the fallback is the theme's colour; a colour set through
    // colorProperty has to be resolved by the caller, as paintEvent does.
    const QColor tint = color.value_or(defaultColor());
    const auto drawing = ZVIconTables::svgTable().constFind(icon);
    if (drawing != ZVIconTables::svgTable().constEnd()) {
        // A table entry whose name has no drawing falls through to the glyph.
        if (const ZVLucideIconsSvg* svg = ZVLucideIconsSvg::byName(*drawing))
            return ZVSvgIcon::render(*svg, tint, side, devicePixelRatio);
    }
    const auto glyph = ZVIconTables::glyphTable().constFind(icon);
    if (glyph != ZVIconTables::glyphTable().constEnd())
        return renderGlyph(*glyph, tint, side, devicePixelRatio);
    // An icon in neither table gives a null image.
    return {};
}

QIcon ZVIcon::toQIcon(ZVIcons icon, std::optional<QColor> color, double size)
{
    QIcon result;
    // Two renderings, 24 and 48 pixels wide for size 24, let QIcon choose the sharp one on a dense
    // screen. The colour is fixed here and does not follow later theme changes.
    result.addPixmap(QPixmap::fromImage(render(icon, color, size, 1.0)));
    result.addPixmap(QPixmap::fromImage(render(icon, color, size, 2.0)));
    return result;
}

void ZVIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QImage image = render(m_icon, m_color.value_or(defaultColorFor(this)), iconSize(), devicePixelRatioF());
    // Centres the icon when the widget is larger than it: 40 wide with a 24 icon starts at 8.
    painter.drawImage(QPointF((width() - iconSize()) / 2, (height() - iconSize()) / 2), image);
}
