/*
 * Turns an imposition definition, a JSON object of sizes and grid settings, into an SVG preview, a
 * one-page PDF and validation findings. layoutOf does the arithmetic in millimetres for all three,
 * so the picture, the PDF's page size and the findings work from the same sheet and grid. The PDF
 * is that same SVG rendered onto a page as large as the sheet. A definition may arrive as an
 * object or as JSON text, and definitionOf brings both to one form. The functions share no state
 * besides a constant key; what a preview shows comes in through its options.
 */
#include "imposition_rules.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>

#include <algorithm>

namespace TestServerHandlers {

namespace {

// Serves as the field on the file record, as the argument of the SVG request and as the first part
// of the pointers in findings, so a change here changes all three.
const QString impositionRulesDefinitionKey = QStringLiteral("_templateDefinition");

// A missing value or one of another type quietly gives the fallback, so drawing goes on with a
// usable number.
double numberOr(const JsonObjectV2& definition, const QString& key, double fallback)
{
    const JsonValue value = definition[key];
    return value.isNumber() ? value.toDouble() : fallback;
}

// The gutters are stored as texts.
double lengthOr(const JsonObjectV2& definition, const QString& key, double fallback)
{
    const JsonValue value = definition[key];
    if (value.isNumber())
        return value.toDouble();
    bool ok = false;
    const double parsed = value.toText().toDouble(&ok);
    return ok ? parsed : fallback;
}

// Writes up to ten significant digits without trailing zeros and with a decimal point in any
// locale, as SVG needs: 210.0 becomes "210" and 0.1 + 0.2 becomes "0.3".
QString n(double value)
{
    return QString::number(value, 'g', 10);
}

// The ampersand must go first; done later, it would turn the "&lt;" made from "<" into "&amp;lt;".
// Quotes stay as they are, so the result suits text between tags, not an attribute.
QString escaped(QString text)
{
    return text.replace(QLatin1Char('&'), QLatin1String("&amp;"))
        .replace(QLatin1Char('<'), QLatin1String("&lt;"))
        .replace(QLatin1Char('>'), QLatin1String("&gt;"));
}

// Gives nothing for text that does not parse or whose top level is not an object: "[1]" is valid
// JSON and still refused, and so is an empty text.
std::optional<JsonObjectV2> definitionOf(const JsonValue& stored)
{
    if (stored.isMapLike())
        return stored.toObject();
    QJsonParseError parsed;
    const QJsonDocument document = QJsonDocument::fromJson(stored.toText().toUtf8(), &parsed);
    if (parsed.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    // The Qt document above serves just to decide whether the text is an object; the object itself
    // is read anew from the text.
    return JsonObjectV2::fromJsonString(stored.toText());
}

// The sheet, the page and the grid of pages, in mm, as the definition lays them out.
struct Layout
{
    // An A4 sheet with A6 pages, both portrait. layoutOf repeats these numbers as its fallbacks,
    // so change them in both places.
    double sheetW = 210;
    double sheetH = 297;
    double pageW = 105;
    double pageH = 148;
    int columns = 1;
    int rows = 1;
    // gutterH lies between columns and gutterV between rows; neither is added at the outer edges
    // of the grid.
    double gutterH = 0;
    double gutterV = 0;
    // The whole grid with its inner gutters. It can exceed the sheet; the layout does not limit
    // it, impositionFindings reports it.
    double gridW = 0;
    double gridH = 0;
};

// Never fails: what is missing or unusable falls back to a default, so it can also run on a
// definition that has findings.
Layout layoutOf(const JsonObjectV2& definition)
{
    Layout l;
    l.sheetW = numberOr(definition, QStringLiteral("sheet-width"), 210);
    l.sheetH = numberOr(definition, QStringLiteral("sheet-height"), 297);
    const bool sheetLandscape = definition.getString(QStringLiteral("sheet-position")) == QLatin1String("landscape");
    // The orientation decides, not the order in which the sizes are stored. 210 x 297 marked
    // "landscape" is swapped to 297 x 210, and 297 x 210 marked "landscape" stays. Any other text,
    // or none, counts as portrait.
    if (sheetLandscape != (l.sheetW > l.sheetH))
        std::swap(l.sheetW, l.sheetH);
    l.pageW = numberOr(definition, QStringLiteral("page-width"), 105);
    l.pageH = numberOr(definition, QStringLiteral("page-height"), 148);
    const bool pageLandscape = definition.getString(QStringLiteral("page-position")) == QLatin1String("landscape");
    // The page turns by the same rule, independently of the sheet.
    if (pageLandscape != (l.pageW > l.pageH))
        std::swap(l.pageW, l.pageH);
    // The cast drops the fraction, so 2.9 gives 2 columns; zero and negative numbers become 1,
    // which keeps the gutter count below from going negative.
    l.columns = std::max(1, int(numberOr(definition, QStringLiteral("columns"), 1)));
    l.rows = std::max(1, int(numberOr(definition, QStringLiteral("rows"), 1)));
    l.gutterH = lengthOr(definition, QStringLiteral("horizontal-interspace"), 0);
    l.gutterV = lengthOr(definition, QStringLiteral("vertical-interspace"), 0);
    // One gutter fewer than there are columns: 2 columns of 105 with a gutter of 5 need 2 * 105 +
    // 1 * 5 = 215.
    l.gridW = l.columns * l.pageW + (l.columns - 1) * l.gutterH;
    l.gridH = l.rows * l.pageH + (l.rows - 1) * l.gutterV;
    return l;
}

} // namespace

// Builds the SVG as one string. Later elements cover earlier ones, so the sheet comes first, then
// each page with its box and marks, and the texts last.
QString impositionSvg(const JsonObjectV2& definition, const ImpositionSvgOptions& options)
{
    const Layout layout = layoutOf(definition);
    const double sheetW = layout.sheetW;
    const double sheetH = layout.sheetH;
    const double pageW = layout.pageW;
    const double pageH = layout.pageH;
    const int columns = layout.columns;
    const int rows = layout.rows;
    const double gutterH = layout.gutterH;
    const double gutterV = layout.gutterV;
    const double bleed = numberOr(definition, QStringLiteral("bleed"), 3);
    const double gridW = layout.gridW;
    const double gridH = layout.gridH;
    const QString horizontal
        = definition.getString(QStringLiteral("horizontal-anchor"), QStringLiteral("center")).toLower();
    const QString vertical
        = definition.getString(QStringLiteral("vertical-anchor"), QStringLiteral("center")).toLower();
    // Any word but "left" and "right" centres the grid: 215 mm on a sheet of 297 starts at (297 -
    // 215) / 2 = 41. A grid wider than the sheet gets a negative start when centred or set right,
    // and so sticks out.
    const double x0 = horizontal == QLatin1String("left") ? 0
        : horizontal == QLatin1String("right")            ? sheetW - gridW
                                                          : (sheetW - gridW) / 2;
    const double y0 = vertical == QLatin1String("top") ? 0
        : vertical == QLatin1String("bottom")          ? sheetH - gridH
                                                       : (sheetH - gridH) / 2;
    // The class is written either way; the css goes along just with inline styles. Without them
    // the look comes from the style block below, whose selectors must match these class names.
    const auto style = [&options](const QString& klass, const QString& css) -> QString {
        if (options.inlineStyles)
            return QStringLiteral(" class=\"") + klass + QStringLiteral("\" style=\"") + css + u'"';
        return QStringLiteral(" class=\"") + klass + u'"';
    };
    // %1 and %2 fill both the size in mm and the viewBox, which makes one user unit one
    // millimetre; all coordinates below rely on that.
    QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1mm\" height=\"%2mm\" "
                                 "viewBox=\"0 0 %1 %2\">")
                      .arg(n(sheetW), n(sheetH));
    if (!options.inlineStyles)
        svg += QStringLiteral("<style>.sheet{fill:#fff;stroke:#000;stroke-width:0.5}.page{fill:#e3f2fd;stroke:#1565c0;"
                              "stroke-width:0.3}.page-box{fill:none;stroke:#d81b60;stroke-width:0.2}"
                              ".cropmark{stroke:#000}</style>");
    svg += QStringLiteral("<rect x=\"0\" y=\"0\" width=\"%1\" height=\"%2\"").arg(n(sheetW), n(sheetH))
        + style(QStringLiteral("sheet"), QStringLiteral("fill:#fff;stroke:#000;stroke-width:0.5")) + QStringLiteral("/>");
    const bool cropmarks = definition.getBoolean(QStringLiteral("cropmarks-add"), true);
    const double markLength = numberOr(definition, QStringLiteral("cropmarks-length"), 3);
    const double markWidth = numberOr(definition, QStringLiteral("cropmarks-width"), 0.2);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // A step is a page plus a gutter: from 41, with pages of 105 and a gutter of 5, column
            // 1 starts at 41 + 110 = 151.
            const double x = x0 + column * (pageW + gutterH);
            const double y = y0 + row * (pageH + gutterV);
            svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"")
                       .arg(n(x), n(y), n(pageW), n(pageH))
                + style(QStringLiteral("page"), QStringLiteral("fill:#e3f2fd;stroke:#1565c0;stroke-width:0.3"))
                + QStringLiteral("/>");
            // The box reaches one bleed beyond the page on each side, hence twice the bleed in its
            // size: 105 with a bleed of 3 becomes 111 wide.
            if (options.showPageBoxes)
                svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"")
                           .arg(n(x - bleed), n(y - bleed), n(pageW + 2 * bleed), n(pageH + 2 * bleed))
                    + style(QStringLiteral("page-box"), QStringLiteral("fill:none;stroke:#d81b60;stroke-width:0.2"))
                    + QStringLiteral("/>");
            if (!cropmarks)
                continue;
            // Two marks at each corner, pointing away from the page.
            for (const double cx : { x, x + pageW }) {
                for (const double cy : { y, y + pageH }) {
                    // cx is a copy of x or of x + pageW, so comparing doubles exactly is enough to
                    // tell the left edge from the right one.
                    const double dx = cx == x ? -1 : 1;
                    const double dy = cy == y ? -1 : 1;
                    const QString css = QStringLiteral("stroke:#000;stroke-width:") + n(markWidth);
                    // The mark starts where the bleed ends, so it stays clear of the printed area.
                    // With bleed 3 and length 3, a left edge at 41 gets a line from 38 to 35. %2
                    // is used twice, which keeps the line level.
                    svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\"")
                               .arg(n(cx + dx * bleed), n(cy), n(cx + dx * (bleed + markLength)))
                        + style(QStringLiteral("cropmark"), css) + QStringLiteral("/>");
                    // The upright partner of the line above, with %1 as the fixed x and dy
                    // pointing up or down from the page.
                    svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%1\" y2=\"%3\"")
                               .arg(n(cx), n(cy + dy * bleed), n(cy + dy * (bleed + markLength)))
                        + style(QStringLiteral("cropmark"), css) + QStringLiteral("/>");
                }
            }
        }
    }
    if (options.showDimensions)
        svg += QStringLiteral("<text class=\"dimensions\" x=\"4\" y=\"%1\" font-size=\"6\">%2 x %3 mm</text>")
                   .arg(n(sheetH - 4), n(sheetW), n(sheetH));
    // The debug text carries names from the file and the definition, so it is escaped; a "<" in a
    // name would otherwise break the SVG.
    if (options.showDebugInfo)
        svg += QStringLiteral("<text class=\"debug\" x=\"4\" y=\"8\" font-size=\"6\">")
            + escaped(options.debugText + QStringLiteral(" grid ") + QString::number(columns) + u'x'
                + QString::number(rows))
            + QStringLiteral("</text>");
    svg += QStringLiteral("</svg>");
    return svg;
}

// Fills either the error or the PDF with its boxes, never both.
PdfJobRenderer::Result impositionPdf(const JsonObjectV2& file)
{
    PdfJobRenderer::Result result;
    const JsonValue stored = file[impositionRulesDefinitionKey];
    // A null definition means an empty one, drawn with the defaults; one that is there but
    // unreadable is an error.
    const std::optional<JsonObjectV2> definition = stored.isNull() ? JsonObjectV2() : definitionOf(stored);
    if (!definition) {
        result.error = QStringLiteral("_templateDefinition is not a JSON object");
        return result;
    }
    const Layout layout = layoutOf(*definition);
    // The empty options keep the struct's defaults: inline styles, no page boxes and no texts.
    QSvgRenderer picture(impositionSvg(*definition, {}).toUtf8());
    // The buffer writes straight into result.pdf, so no copy is needed afterwards.
    QBuffer buffer(&result.pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        // The block makes the painter end before the writer and both before the result is
        // returned; the PDF is complete only once painting has ended.
        QPdfWriter writer(&buffer);
        // At 72 dpi one device unit is one PDF point.
        writer.setResolution(72);
        // The layout has already turned the sheet, so the page is passed as portrait; Landscape
        // would swap the sides again. Without margins the writer's width and height cover the
        // whole sheet.
        writer.setPageLayout(QPageLayout(QPageSize(QSizeF(layout.sheetW, layout.sheetH), QPageSize::Millimeter),
            QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        picture.render(&painter, QRectF(0, 0, writer.width(), writer.height()));
    }
    // Millimetres to points, at 25.4 mm and 72 points to the inch: 210 mm gives 595.28.
    const QRectF sheet(0, 0, layout.sheetW * 72 / 25.4, layout.sheetH * 72 / 25.4);
    result.pageCount = 1;
    result.mediaboxes = { sheet };
    result.trimboxes = { sheet };
    return result;
}

QList<JsonObjectV2> impositionFindings(const Call& call, const JsonObjectV2& record)
{
    // Other file types, and impositions without the key, have nothing to check here.
    if (record.getString(QStringLiteral("_fileType")) != QLatin1String("imposition")
        || !record.containsKey(impositionRulesDefinitionKey))
        return {};
    // Every locale but en_US gets Dutch, also when the request names none.
    const bool dutch = call.text(QStringLiteral("locale")) != QLatin1String("en_US");
    const std::optional<JsonObjectV2> definition = definitionOf(record[impositionRulesDefinitionKey]);
    // Without an object there is nothing to measure, so this finding stands alone.
    if (!definition)
        return { finding(u'/' + impositionRulesDefinitionKey,
            dutch ? QStringLiteral("Geen impositie definitie") : QStringLiteral("Not an imposition definition")) };
    QList<JsonObjectV2> found;
    struct Range
    {
        const char* key;
        double minimum;
        double maximum;
    };
    QList<Range> ranges { { "sheet-width", 1, 5000 }, { "sheet-height", 1, 5000 }, { "page-width", 1, 5000 },
        { "page-height", 1, 5000 }, { "columns", 1, 255 }, { "rows", 1, 255 } };
    // Crop mark sizes matter just when marks are drawn; a missing flag counts as true, as it does
    // in impositionSvg.
    if (definition->getBoolean(QStringLiteral("cropmarks-add"), true))
        ranges << Range { "cropmarks-length", 1, 50 } << Range { "cropmarks-width", 0.1, 5.0 };
    for (const Range& range : std::as_const(ranges)) {
        const QString key = QString::fromLatin1(range.key);
        // Both limits are allowed values. A column count of 0 is reported here although layoutOf
        // draws it as 1; a missing key passes, since drawing has a default for it.
        const JsonValue value = (*definition)[key];
        // A value of another type is the client's to keep; only numbers out of range are refused.
        if (!value.isNumber() || (value.toDouble() >= range.minimum && value.toDouble() <= range.maximum))
            continue;
        found << finding(u'/' + impositionRulesDefinitionKey + u'/' + key,
            (dutch ? QStringLiteral("Moet liggen tussen ") : QStringLiteral("Must lie between ")) + n(range.minimum)
                + (dutch ? QStringLiteral(" en ") : QStringLiteral(" and ")) + n(range.maximum));
    }
    // The grid of pages with its gutters must lie on the sheet, or the pages run off it.
    const Layout layout = layoutOf(*definition);
    // The small slack absorbs rounding in the sums, so a grid exactly as wide as the sheet passes:
    // 2 * 105 on 210 fits, a gutter of 5 makes it 215 and is reported. The first arg fills %1, the
    // second call the three places left.
    if (layout.gridW > layout.sheetW + 1e-9)
        found << finding(u'/' + impositionRulesDefinitionKey + QStringLiteral("/columns"),
            dutch ? QStringLiteral("%1 pagina's van %2 mm naast elkaar vragen %3 mm; het drukvel is %4 mm breed")
                        .arg(layout.columns)
                        .arg(n(layout.pageW), n(layout.gridW), n(layout.sheetW))
                  : QStringLiteral("%1 pages of %2 mm side by side need %3 mm; the sheet is %4 mm wide")
                        .arg(layout.columns)
                        .arg(n(layout.pageW), n(layout.gridW), n(layout.sheetW)));
    // The same test for the height: two rows of 148 take 296 and fit on 297, three take 444 and do
    // not.
    if (layout.gridH > layout.sheetH + 1e-9)
        found << finding(u'/' + impositionRulesDefinitionKey + QStringLiteral("/rows"),
            dutch ? QStringLiteral("%1 pagina's van %2 mm onder elkaar vragen %3 mm; het drukvel is %4 mm hoog")
                        .arg(layout.rows)
                        .arg(n(layout.pageH), n(layout.gridH), n(layout.sheetH))
                  : QStringLiteral("%1 pages of %2 mm one below the other need %3 mm; the sheet is %4 mm high")
                        .arg(layout.rows)
                        .arg(n(layout.pageH), n(layout.gridH), n(layout.sheetH)));
    return found;
}

void installImpositionHandlers(TestServer& server)
{
    // Answers with the SVG as text under "_templateSvg". The definition drawn is the one in the
    // request, not the one stored with the file.
    on(server, "zv.imposition.generator.create.svg", [](const Call& call) {
        const auto [file, refused] = required(call, QStringLiteral("File"), QStringLiteral("file"));
        if (!file)
            return refused;
        const QString text = call.text(impositionRulesDefinitionKey).trimmed();
        // Text that does not start with "{" is refused without parsing, so a request without a
        // definition gets an error here, where impositionPdf would draw the defaults.
        const std::optional<JsonObjectV2> definition
            = text.startsWith(u'{') ? definitionOf(JsonValue(text)) : std::nullopt;
        if (!definition)
            return error(QStringLiteral("_templateDefinition is not a JSON object"));
        ImpositionSvgOptions options;
        options.showPageBoxes = call.body.getBoolean(QStringLiteral("showPageBoxes"));
        options.showDimensions = call.body.getBoolean(QStringLiteral("showDimensions"));
        options.showDebugInfo = call.body.getBoolean(QStringLiteral("showDebugInfo"));
        // The request's value replaces the struct's default of true.
        options.inlineStyles = call.body.getBoolean(QStringLiteral("inlineStyles"));
        options.debugText = file->getString(QStringLiteral("name")) + QStringLiteral(" / ")
            + definition->getString(QStringLiteral("name"));
        JsonObjectV2 result;
        result.put(QStringLiteral("_templateSvg"), impositionSvg(*definition, options));
        return ok(result);
    });
}

} // namespace TestServerHandlers
