/*
 * Converts a text element into an outline, its children and a text flow whose pieces carry inline
 * option lists. The layout isn't computed here: the text height comes from the offsets stored in
 * the model, so the canvas must have laid out the text before. The first piece also supplies the
 * option list character and the default formatting.
 */
#include "pkg_plumetta/extensions/pdflib_primitives.h"

#include "pkg_pdflib_tokens/content_tokens.h"
#include "pkg_pdflib_tokens/graphics_tokens.h"
#include "pkg_pdflib_tokens/resource_tokens.h"
#include "pkg_pdflib_tokens/shape_tokens.h"
#include "pkg_plumetta/models/element_model.h"
#include "extensions/pdflib_frame.h"

using namespace PdflibFrame;

namespace PdflibPrimitives {

QString _parseAlignment(const ElementModel& model)
{
    // The enum's name is used directly as the option value, as in alignment=center.
    return QStringLiteral("alignment=") + PlumettaEnums::name(model.properties()->textAlign);
}

QString _parseDefaultTextFormatting(const ElementModel& model, QChar optionListChar)
{
    const QStringList& pieces = model.properties()->textPdflib;
    if (pieces.isEmpty())
        return {};
    QString piece = pieces.first();
    // Looks through the option lists of the first piece for one that starts with "save" and
    // returns the rest of it. With "<a=1>Hi<save b=2>" the first list is removed and the second
    // gives "b=2". Each pass removes a list, so the loop ends; an unclosed list stops it.
    while (piece.contains(optionListChar)) {
        const qsizetype open = piece.indexOf(optionListChar);
        const qsizetype close = piece.indexOf(QLatin1Char('>'), open + 1);
        if (close < 0)
            break;
        const QString content = piece.mid(open + 1, close - open - 1);
        if (content.startsWith(QLatin1String("save")))
            return content.mid(4).trimmed();
        piece.remove(open, close - open + 1);
    }
    return {};
}

// The text as the canvas last laid it out: a flow box as high as the text, hung from the top of the text area and
// shifted down by the free space for bottom and middle alignment.
ITokenPtr pdflibText(const ElementModel& model, QObject* context)
{
    const ElementProperties& p = *model.properties();
    const double s = p.strokeWidth;
    const QSizeF d = insetBox(p);
    const double areaWidth = P((p.size.width() - 2 * s - 2 * p.spacing) * k);
    const double areaHeight = P((p.size.height() - 2 * s - 2 * p.spacing) * k);
    // The first character of the text is taken as the one that opens option lists, so a piece has
    // to begin with it. For '<' the option below reads 0x3c.
    const QChar q = !p.textPdflib.isEmpty() && !p.textPdflib.first().isEmpty() ? p.textPdflib.first().at(0)
                                                                               : QLatin1Char('<');
    // The last offset is the height of the whole text; without a layout it is 0 and the flow box
    // has no height.
    const double c = p.textOffsetsY.isEmpty() ? 0.0 : P(p.textOffsetsY.last() * k);
    double shift = 0.0;
    // With an area 100 high and text 30 high, the flow box spans 70 to 100. Bottom alignment
    // shifts it by -70 to 0 to 30, middle by -35 to 35 to 65.
    if (p.verticalAlignment == VerticalAlignment::bottom)
        shift = -(areaHeight - c);
    else if (p.verticalAlignment == VerticalAlignment::middle)
        shift = -(areaHeight - c) / 2;

    QList<ITokenPtr> content;
    QList<ITokenPtr> children = childTokens(model, context);
    if (hasStroke(p) || hasFill(p)) {
        content.append(paintingContext(p, LineCap::butt,
            { token<Rectangle>(0.0, 0.0, P(d.width() * k), P(d.height() * k), std::move(children), false,
                std::nullopt, P(p.radius * k)) }));
    } else {
        content.append(std::move(children));
    }
    const double inset = (s / 2 + p.spacing) * k;
    // Placed after the outline and the children, so that the shift moves the text alone.
    content.append(token<Translate>(P(inset), P(inset + shift)));

    const QString textoptions = QStringList { QStringLiteral("begoptlistchar=0x") + QString::number(q.unicode(), 16),
        QStringLiteral("maxspacing=5000"), QStringLiteral("fixedleading=true"), _parseAlignment(model),
        _parseDefaultTextFormatting(model, q) }
                                    .join(QLatin1Char(' '));
    const QString options = QStringLiteral(
        "showborder=false firstlinedist=xheight lastlinedist=0.0 verticalalign=bottom");
    QList<ITokenPtr> pieces;
    for (const QString& piece : p.textPdflib)
        pieces.append(token<Cdata>(piece));
    // The box reaches from areaHeight - c up to areaHeight, which makes it exactly c high.
    content.append(
        token<Textflow>(areaHeight - c, P(areaWidth - 8.503937007874017), P(areaHeight), textoptions, options, pieces));
    return saved(frame(model, d, true), content);
}

} // namespace PdflibPrimitives
