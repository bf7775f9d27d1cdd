/*
 * Scripts that adjust elements of a canvas found through its id map. One lays a line diagonally
 * across a price made of two text elements; the other derives the opacity of placeholders from
 * their height on the parent. Elements that are missing or lack the needed data are left
 * untouched.
 */
#include "pkg_plumetta/providers/plumetta_scripting_provider.h"

#include "pkg_core/extensions/double_extension.h"
#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/models/element_model.h"

#include <algorithm>
#include <cstdint>

namespace {

// Type and name must both match, and the first hit in list order wins. Null entries are skipped.
ElementModel* firstNamed(const QList<ElementModel*>& models, ElementType type, const QString& name)
{
    const auto found = std::find_if(models.cbegin(), models.cend(), [&](const ElementModel* model) {
        return model && model->type() == type && model->properties()->name == name;
    });
    return found == models.cend() ? nullptr : *found;
}

} // namespace

void PlumettaScriptingProvider::doPrijsDoorhaling(QObject* context, CanvasModel& canvasModel,
    const QString& prijsEurosId, const QString& prijsCentenId, const QString& prijsLijnId)
{
    const QList<ElementModel*> models = canvasModel.idMapModels();
    ElementModel* euros = firstNamed(models, ElementType::text, prijsEurosId);
    ElementModel* cents = firstNamed(models, ElementType::text, prijsCentenId);
    ElementModel* line = firstNamed(models, ElementType::line, prijsLijnId);
    if (!euros || !cents || !line)
        return;
    const ElementProperties& e = *euros->properties();
    const ElementProperties& c = *cents->properties();
    // These lists are read with last() below, which requires at least one entry.
    if (e.textOffsetsX.isEmpty() || c.textOffsetsX.isEmpty() || c.textWidths.isEmpty() || c.textAscents.isEmpty()
        || c.textDescents.isEmpty())
        return;
    // The diagonal spans two points: the start of the last euro text at the bottom of its box, and
    // the end of the last cent text, raised from the bottom of its box by ascent minus descent.
    // All of this is read before the first setter runs, because e and c refer to the live
    // properties.
    const double x1 = e.offset.x() + e.textOffsetsX.last();
    const double y1 = e.offset.y() + e.size.height();
    const double x2 = c.offset.x() + c.textOffsetsX.last() + c.textWidths.last();
    const double y2 = c.offset.y() + c.size.height() - (c.textAscents.last() - c.textDescents.last());
    const double left = std::min(x1, x2);
    const double right = std::max(x1, x2);
    const double top = std::min(y1, y2);
    const double bottom = std::max(y1, y2);
    const double h = line->properties()->strokeWidth / 2;
    const double sE = e.spacing;
    const double sC = c.spacing;
    const double ox = left + h - sE - 1;
    const double oy = top + h - sC - 1;
    // Subtracting ox turns the right edge into a width. With left 10, right 50, h 1 and both
    // spacings 2, ox is 8 and the width 46, so the box ends at 54.
    const double width = right + h + sC + 1 - ox;
    const double height = bottom + h - sE + 1 - oy;

    euros->setTextAlign(context, TextAlign::right);
    euros->setVerticalAlignment(context, VerticalAlignment::bottom);
    cents->setTextAlign(context, TextAlign::left);
    cents->setVerticalAlignment(context, VerticalAlignment::bottom);
    line->setWithSize(context);
    line->setWithMove(context, false);
    // In this mode LinePainter draws from the bottom left to the top right corner of the box set
    // below.
    line->setLineMode(context, LineMode::north_east);
    line->setOffset(context, QPointF(DoubleExtension::toPrecision(ox), DoubleExtension::toPrecision(oy)));
    line->setSize(context, QSizeF(DoubleExtension::toPrecision(width), DoubleExtension::toPrecision(height)));
}

void PlumettaScriptingProvider::doDemoTransparentPlaceholder(CanvasModel& canvasModel)
{
    for (ElementModel* model : canvasModel.idMapModels()) {
        if (!model || model->type() != ElementType::placeholder)
            continue;
        const ElementModel* parent = model->parentModel();
        // A reference to the model's own properties, so the colour below is written straight into
        // the element without a setter.
        ElementProperties& p = *model->properties();
        if (!parent || parent->properties()->size.height() <= 0 || p.fillColors.isEmpty())
            continue;
        // An offset of 50 in a parent 200 high gives 63.75 and alpha 63. At 300 the ratio is
        // 382.5, which wraps to 126; at -10 it is -12.75, which wraps to 244.
        const double ratio = p.offset.y() / parent->properties()->size.height() * 255;
        // Cut toward zero, then the low 8 bits: values beyond the parent wrap around.
        const auto alpha = static_cast<int>(static_cast<std::int64_t>(ratio) & 0xFF);
        QColor colour = p.fillColors.first();
        colour.setAlpha(alpha);
        // Writes only on a real change; the other fill colours are not touched.
        if (colour.rgba() != p.fillColors.first().rgba())
            p.fillColors[0] = colour;
    }
}
