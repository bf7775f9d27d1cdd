/*
 * Builds a complete PDF page from a page element, with the artwork, the crop marks and the cut
 * outlines on three layers. Coordinates start at the sheet's lower-left corner and y runs upwards.
 * The artwork is moved in two steps, first to the bleed corner and then to the trim corner, while
 * the marks and outlines use sheet coordinates directly. No frame() is used, so a page needs no
 * parent.
 */
#include "pkg_plumetta/extensions/pdflib_primitives.h"

#include "pkg_core/extensions/rect_extension.h"
#include "pkg_pdflib_tokens/document_tokens.h"
#include "pkg_pdflib_tokens/graphics_tokens.h"
#include "pkg_pdflib_tokens/shape_tokens.h"
#include "pkg_plumetta/models/element_model.h"
#include "extensions/pdflib_frame.h"

using namespace PdflibFrame;

namespace PdflibPrimitives {

// The page on a sheet with a 10 mm margin: bleed 3 mm around the trim box, crop marks in the margin, and the trim
// and bleed outlines on the cut layer.
ITokenPtr pdflibPage(const ElementModel& model, QObject* context)
{
    const ElementProperties& p = *model.properties();
    const double w = p.size.width();
    const double h = p.size.height();
    const auto pt = [](double mm) { return P(mm * k); };
    // For a page of 210 by 297 mm, the sheet is 230 by 317, the trim box starts at (10, 10), and
    // the bleed box starts at (7, 7) and measures 216 by 303.
    const QRectF media = RectExtension::mm2pt(QRectF(0, 0, w + 20, h + 20));
    const QRectF trim = RectExtension::mm2pt(QRectF(10, 10, w, h));
    const QRectF bleed = RectExtension::mm2pt(QRectF(7, 7, w + 6, h + 6));

    // Moves the origin 7 mm in, the 10 mm margin less the 3 mm bleed, so the fill and the clip
    // below can start at (0, 0).
    QList<ITokenPtr> content { token<Translate>(P(19.84251968503937), P(19.84251968503937)) };
    if (ITokenPtr fill = fillOf(p)) {
        content.append(token<Strokefillcontext>(QList<ITokenPtr> {
            std::move(fill), token<Rectangle>(0.0, 0.0, P(bleed.width()), P(bleed.height())) }));
    }
    // The clip follows the fill and precedes the children, which are thus cut off at the bleed
    // edge.
    content.append(token<Rectangle>(0.0, 0.0, P(bleed.width()), P(bleed.height()), QList<ITokenPtr> {}, true));
    // The remaining 3 mm to the trim corner. The children's frames count from their parent's
    // lower-left corner, which has to be the trim corner here.
    content.append(token<Translate>(P(8.503937007874017), P(8.503937007874017)));
    content.append(childTokens(model, context));

    const double hair = P(0.2834645669291339);
    QList<ITokenPtr> marks { token<Stroke>(QStringLiteral("black"), hair) };
    // Millimetres from the sheet's corner, two marks at each trim corner. Each is 7 mm long and
    // stops at the bleed box: the first runs from x = 0 to 7 at the height of the upper trim edge,
    // h + 10.
    const double lines[8][4] = { { 0, h + 10, 7, h + 10 }, { 10, h + 20, 10, h + 13 }, { w + 13, h + 10, w + 20, h + 10 },
        { w + 10, h + 20, w + 10, h + 13 }, { 0, 10, 7, 10 }, { 10, 0, 10, 7 }, { w + 13, 10, w + 20, 10 },
        { w + 10, 0, w + 10, 7 } };
    for (const auto& l : lines)
        marks.append(token<Line>(pt(l[0]), pt(l[1]), pt(l[2]), pt(l[3])));

    // The four numbers give opposite corners, upper left and lower right, so the trim outline goes
    // from (10, h + 10) to (w + 10, 10).
    const ITokenPtr cut = token<Strokefillcontext>(QList<ITokenPtr> { token<Graphicsstate>(),
        token<Stroke>(QStringLiteral("cmyk(0,1,0,0)"), hair),
        token<Rectangle>(pt(10), pt(h + 10), pt(w + 10), pt(10), QList<ITokenPtr> {}, false, QStringLiteral("trimbox")),
        token<Rectangle>(
            pt(7), pt(h + 13), pt(w + 13), pt(7), QList<ITokenPtr> {}, false, QStringLiteral("bleedbox")) });

    Page::Fields fields;
    fields.width = P(media.width());
    fields.height = P(media.height());
    fields.options = QStringLiteral("topdown=false");
    fields.mediabox = RectExtension::toPdflib(media);
    fields.trimbox = RectExtension::toPdflib(trim);
    fields.bleedbox = RectExtension::toPdflib(bleed);
    // The artwork's translations and clip stay inside its Save; otherwise they would shift and cut
    // the two layers after it.
    fields.children = { token<Layer>(QStringLiteral("Pagina"), QList<ITokenPtr> { token<Save>(std::move(content)) }),
        token<Layer>(QStringLiteral("Register"),
            QList<ITokenPtr> { token<Save>(QList<ITokenPtr> { token<Strokefillcontext>(std::move(marks)) }) }),
        token<Layer>(QStringLiteral("Snij-file"), QList<ITokenPtr> { cut }) };
    return token<Page>(std::move(fields));
}

} // namespace PdflibPrimitives
