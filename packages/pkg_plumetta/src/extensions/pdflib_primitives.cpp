/*
 * Turns a tree of elements into nested drawing tokens. toPdflib() chooses the converter by kind,
 * and the converters call childTokens(), which calls toPdflib() again for each child. A converter
 * other than the page's wraps its result with frame() and saved(), so it can draw from (0, 0) at
 * its own lower-left corner. The helpers for stroke, fill and colour are shared with the image,
 * page and text converters.
 */
#include "pkg_plumetta/extensions/pdflib_primitives.h"

#include "pkg_colors/color/colors.h"
#include "pkg_core/extensions/double_extension.h"
#include "pkg_core_vantle/extensions/color_extension.h"
#include "pkg_pdflib_tokens/graphics_tokens.h"
#include "pkg_pdflib_tokens/shape_tokens.h"
#include "pkg_plumetta/models/element_model.h"
#include "extensions/pdflib_frame.h"

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

using namespace PdflibFrame;

namespace {

// Not a number when either side is one.
double minOf(double a, double b)
{
    // std::min alone would give 1 for (1, NaN) but NaN for (NaN, 1), because comparisons with NaN
    // are false.
    if (std::isnan(a) || std::isnan(b))
        return std::numeric_limits<double>::quiet_NaN();
    return std::min(a, b);
}

} // namespace

namespace PdflibFrame {

double P(double x)
{
    return DoubleExtension::toPrecision(x, 6);
}

QSizeF insetBox(const ElementProperties& p)
{
    // A stroke lies half on either side of its path. With size 100 and stroke 4 the path is 96
    // wide, and the painted edge is again 100 wide.
    return { p.size.width() - p.strokeWidth, p.size.height() - p.strokeWidth };
}

QList<ITokenPtr> frame(const ElementModel& model, const QSizeF& d, bool withStroke)
{
    const ElementModel* parent = model.parentModel();
    // The parent's height is needed to turn y over, so an element without a parent can't be
    // placed.
    if (!parent)
        throw std::logic_error("An element converted into the PDF job needs a parent: " + model.toString().toStdString());
    const ElementProperties& p = *model.properties();
    const double s = withStroke ? p.strokeWidth : 0.0;
    const double hp = parent->properties()->size.height();
    const double cx = p.offset.x() + s / 2 + d.width() / 2;
    // Offsets count down from the parent's top, PDF coordinates up from its bottom. With parent
    // height 100, offset 10, stroke 4 and inset height 26, this is 100 - 38 + 13 = 75: the element
    // is 30 high, so its centre is 25 below the top.
    const double cy = hp - (p.offset.y() + s / 2 + d.height()) + d.height() / 2;
    const double k = PdflibPrimitives::k;
    // The order matters: rotation and scaling have to happen around the centre, before the last
    // step moves the origin to the lower-left corner. The angle is negated because y points the
    // other way than in the model.
    return { token<Translate>(P(cx * k), P(cy * k)), token<Rotate>(-p.angle), token<Scale>(p.scale, p.scale),
        token<Translate>(-P(d.width() / 2 * k), -P(d.height() / 2 * k)) };
}

bool hasStroke(const ElementProperties& p)
{
    return p.strokeWidth > 0;
}

bool hasFill(const ElementProperties& p)
{
    // The first colour alone decides, so a fully transparent first colour means no fill even if
    // others follow. The check for an empty list must come first.
    return !p.fillColors.isEmpty() && p.fillColors.first().alpha() > 0;
}

LineCap lineCapOf(const ElementProperties& p)
{
    switch (p.strokeCap) {
    case StrokeCap::round:
        return LineCap::round;
    case StrokeCap::square:
        return LineCap::projecting;
    case StrokeCap::butt:
        break;
    }
    // Serves butt as well as any value outside the enum.
    return LineCap::butt;
}

ITokenPtr strokeOf(const ElementProperties& p, LineCap cap)
{
    if (!hasStroke(p))
        return nullptr;
    // Opacity comes from the colour's alpha, while the tint is a separate 0 to 255 value; 255
    // becomes 1.0.
    return token<Stroke>(PdflibPrimitives::_pdflibColorToName(p.strokeColor), P(p.strokeWidth * PdflibPrimitives::k),
        PdflibPrimitives::_pdflibColorToAlpha(p.strokeColor), cap, p.strokeTint / 255.0);
}

ITokenPtr fillOf(const ElementProperties& p)
{
    if (!hasFill(p))
        return nullptr;
    const QColor& color = p.fillColors.first();
    // Without a tint the fill is painted at full strength, 1.0.
    return token<Fill>(PdflibPrimitives::_pdflibColorToAlpha(color),
        p.fillTints.isEmpty() ? 1.0 : p.fillTints.first() / 255.0, PdflibPrimitives::_pdflibColorToName(color));
}

QList<ITokenPtr> childTokens(const ElementModel& model, QObject* context)
{
    QList<ITokenPtr> tokens;
    const QList<ElementModel*> children = model.children();
    for (const ElementModel* child : children) {
        // A null result drops the child together with everything below it, because toPdflib()
        // doesn't look at the children of a kind it can't convert.
        if (ITokenPtr t = PdflibPrimitives::toPdflib(*child, context))
            tokens.append(std::move(t));
    }
    return tokens;
}

ITokenPtr paintingContext(const ElementProperties& p, LineCap cap, QList<ITokenPtr> shapes)
{
    QList<ITokenPtr> children;
    // An absent stroke or fill adds nothing to the list, so no null token gets in from here.
    if (ITokenPtr stroke = strokeOf(p, cap))
        children.append(std::move(stroke));
    if (ITokenPtr fill = fillOf(p))
        children.append(std::move(fill));
    children.append(std::move(shapes));
    return token<Strokefillcontext>(std::move(children));
}

ITokenPtr saved(QList<ITokenPtr> frameTokens, const QList<ITokenPtr>& content)
{
    // The frame has to come first, as it sets the coordinates for the content. The Save ends its
    // effect, so a sibling starts from the parent's coordinates again.
    frameTokens.append(content);
    return token<Save>(std::move(frameTokens));
}

} // namespace PdflibFrame

namespace PdflibPrimitives {

ITokenPtr toPdflib(const ElementModel& model, QObject* context)
{
    // A container shares the group's converter, which tells the two apart for clipping. The kinds
    // without a conversion are listed by name and give null, which childTokens() tests for.
    switch (model.type()) {
    case ElementType::circle:
        return pdflibCircle(model, context);
    case ElementType::ellipse:
        return pdflibEllipse(model, context);
    case ElementType::container:
    case ElementType::group:
        return pdflibGroup(model, context);
    case ElementType::image:
        return pdflibImage(model, context);
    case ElementType::line:
        return pdflibLine(model, context);
    case ElementType::page:
        return pdflibPage(model, context);
    case ElementType::placeholder:
        return pdflibPlaceholder(model, context);
    case ElementType::rectangle:
        return pdflibRectangle(model, context);
    case ElementType::text:
        return pdflibText(model, context);
    case ElementType::triangle:
        return pdflibTriangle(model, context);
    case ElementType::grid:
    case ElementType::none:
    case ElementType::plumetta:
        break;
    }
    return nullptr;
}

// One shape in one context, or, painting nothing, the children after the frame.
static ITokenPtr outlined(const ElementModel& model, QObject* context, LineCap cap,
    const std::function<ITokenPtr(const QSizeF& d, QList<ITokenPtr> children)>& shape)
{
    const ElementProperties& p = *model.properties();
    const QSizeF d = insetBox(p);
    // Converted before the test, as both outcomes need them: directly after the frame, or handed
    // to the shape.
    QList<ITokenPtr> children = childTokens(model, context);
    if (!hasStroke(p) && !hasFill(p))
        return saved(frame(model, d, true), children);
    return saved(frame(model, d, true), { paintingContext(p, cap, { shape(d, std::move(children)) }) });
}

ITokenPtr pdflibRectangle(const ElementModel& model, QObject* context)
{
    const double radius = model.properties()->radius;
    // The corner radius is in millimetres like the sides, so it gets the same factor k.
    return outlined(model, context, LineCap::butt, [radius](const QSizeF& d, QList<ITokenPtr> children) {
        return token<Rectangle>(0.0, 0.0, P(d.width() * k), P(d.height() * k), std::move(children), false,
            std::nullopt, P(radius * k));
    });
}

ITokenPtr pdflibEllipse(const ElementModel& model, QObject* context)
{
    return outlined(model, context, lineCapOf(*model.properties()), [](const QSizeF& d, QList<ITokenPtr> children) {
        // Centre and radii are equal in number because the ellipse touches the box's left and
        // bottom edges: a box of 40 by 20 gives centre (20, 10) and radii 20 and 10, before k.
        return token<Ellipse>(P(d.width() / 2 * k), P(d.height() / 2 * k), P(d.width() / 2 * k),
            P(d.height() / 2 * k), false, std::move(children));
    });
}

ITokenPtr pdflibTriangle(const ElementModel& model, QObject* context)
{
    return outlined(model, context, LineCap::butt, [](const QSizeF& d, QList<ITokenPtr> children) {
        // The numbers are the apex's x, the height and the base width; the base starts at the
        // origin.
        return token<Triangle>(P(d.width() / 2 * k), P(d.height() * k), P(d.width() * k), std::move(children));
    });
}

ITokenPtr pdflibCircle(const ElementModel& model, QObject* context)
{
    const ElementProperties& p = *model.properties();
    const double s = p.strokeWidth;
    const QSizeF d = insetBox(p);
    QList<ITokenPtr> children = childTokens(model, context);
    const bool stroke = hasStroke(p);
    const bool fill = hasFill(p);
    if (!stroke && !fill)
        return saved(frame(model, d, true), children);
    const double x = P(d.width() / 2 * k);
    const double y = P(d.height() / 2 * k);
    // The outline follows the middle of the stroke and the fill ends at its inner edge. For size
    // 100 and stroke 4 the radii are 48 and 46, before k, with the stroke covering 46 to 50. The
    // shorter side decides, so the circle fits into its box.
    const double r1 = P(minOf(d.width(), d.height()) / 2 * k);
    const double r2 = P(minOf(p.size.width() - 2 * s, p.size.height() - 2 * s) / 2 * k);
    // The children are drawn once, over the last arc.
    QList<ITokenPtr> contexts;
    // Stroke and fill need a context each because their radii differ. The angles are negated for
    // the same reason as the rotation in frame(). The children are copied, not moved, since the
    // fill below may still need them.
    if (stroke)
        contexts.append(token<Strokefillcontext>(QList<ITokenPtr> { strokeOf(p, lineCapOf(p)),
            token<Arc>(x, y, r1, -p.startAngle, -p.endAngle, false, fill ? QList<ITokenPtr>() : children) }));
    if (fill)
        contexts.append(token<Strokefillcontext>(
            QList<ITokenPtr> { fillOf(p), token<Arc>(x, y, r2, -p.startAngle, -p.endAngle, true, children) }));
    return saved(frame(model, d, true), contexts);
}

ITokenPtr pdflibLine(const ElementModel& model, QObject* context)
{
    const ElementProperties& p = *model.properties();
    // A line has no outline to inset, so it uses the full size, and frame() is told to leave the
    // stroke width out to match.
    const QSizeF d = p.size;
    const double w = p.size.width();
    const double h = p.size.height();
    QList<ITokenPtr> children = childTokens(model, context);
    if (!hasStroke(p))
        return saved(frame(model, d, false), children);
    ITokenPtr line;
    // y runs upwards here: north_east goes from the lower left to the upper right, south_east from
    // the upper left to the lower right.
    switch (p.lineMode) {
    case LineMode::north:
        line = token<Line>(P(w / 2 * k), 0.0, P(w / 2 * k), P(h * k));
        break;
    case LineMode::north_east:
        line = token<Line>(0.0, 0.0, P(w * k), P(h * k));
        break;
    case LineMode::east:
        line = token<Line>(0.0, P(h / 2 * k), P(w * k), P(h / 2 * k));
        break;
    case LineMode::south_east:
        line = token<Line>(0.0, P(h * k), P(w * k), 0.0);
        break;
    }
    QList<ITokenPtr> content { token<Strokefillcontext>(QList<ITokenPtr> { strokeOf(p, lineCapOf(p)), line }) };
    // The children follow the line as siblings, so they are drawn over it.
    content.append(children);
    return saved(frame(model, d, false), content);
}

ITokenPtr pdflibPlaceholder(const ElementModel& model, QObject* context)
{
    const ElementProperties& p = *model.properties();
    const QSizeF d = insetBox(p);
    const double w = p.size.width();
    const double h = p.size.height();
    // This stroke is fixed and doesn't depend on the element's own stroke width, so a placeholder
    // is visible even with no stroke or fill.
    QList<ITokenPtr> shapes { token<Stroke>(_pdflibHexToName(), P(0.5669291338582678), 1.0, LineCap::butt, 1.0) };
    if (ITokenPtr fill = fillOf(p))
        shapes.append(std::move(fill));
    // The children go in with the rectangle, before the two diagonals, which are thus drawn across
    // them.
    shapes.append(token<Rectangle>(0.0, 0.0, P(d.width() * k), P(d.height() * k), childTokens(model, context)));
    shapes.append(token<Line>(0.0, 0.0, P(w * k), P(h * k)));
    shapes.append(token<Line>(P(w * k), 0.0, 0.0, P(h * k)));
    return saved(frame(model, d, true), { token<Strokefillcontext>(std::move(shapes)) });
}

ITokenPtr pdflibGroup(const ElementModel& model, QObject* context)
{
    // The box's fill without its tint and the children, as the canvas shows them; a group clips at its box.
    const ElementProperties& p = *model.properties();
    const double w = P(p.size.width() * k);
    const double h = P(p.size.height() * k);
    QList<ITokenPtr> content;
    if (hasFill(p)) {
        const QColor& color = p.fillColors.first();
        content.append(token<Strokefillcontext>(
            QList<ITokenPtr> { token<Fill>(_pdflibColorToAlpha(color), 1.0, _pdflibColorToName(color)),
                token<Rectangle>(0.0, 0.0, w, h) }));
    }
    // The clip comes after the fill and before the children so that it cuts the children. A
    // container adds none, and its children may reach outside its box.
    if (model.type() == ElementType::group)
        content.append(token<Rectangle>(0.0, 0.0, w, h, QList<ITokenPtr>(), true));
    content.append(childTokens(model, context));
    // The full size and no stroke, so that the children's offsets count from the edge of the box.
    return saved(frame(model, p.size, false), content);
}

QString _pdflibColorToName(const QColor& color)
{
    const QString hex = ColorExtension::toHtmlHex(color);
    const QString name = hex2name(hex);
    // A colour without a known name is passed on as its hex text.
    return name.isEmpty() ? hex : name;
}

double _pdflibColorToAlpha(const QColor& color)
{
    // An alpha of 128 gives 0.501961.
    return P(color.alpha() / 255.0);
}

QString _pdflibHexToName()
{
    return hex2name(QStringLiteral("000000"));
}

} // namespace PdflibPrimitives
