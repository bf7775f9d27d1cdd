/*
 * Builds small layout icons as SVG text at run time. A code point is looked up as a name in one
 * table, the name's prefix picks one of two drawing functions, and the words after the prefix are
 * turned into coordinates in a 24 x 24 frame. The finished document is kept per code point, so the
 * text is put together once and later calls return the stored bytes.
 */
#include "pkg_icons/assets/zv_imposition_icons.h"

#include <QHash>

#include <utility>

namespace ZVImpositionIcons {
namespace {

// The names are input to the drawing code as well as labels: svg() parses them, so renaming an
// entry changes its picture or leaves it empty.
const QList<std::pair<char32_t, QString>>& glyphs()
{
    // The 29 codes run without a gap from 0xF101 to 0xF11D, inside Unicode's private use area. The
    // icon tables refer to these numbers, so an entry must keep its code.
    static const QList<std::pair<char32_t, QString>> table = {
        { 0xF101, QStringLiteral("anchorCenterBottom") },
        { 0xF102, QStringLiteral("anchorCenterCenter") },
        { 0xF103, QStringLiteral("anchorCenterTop") },
        { 0xF104, QStringLiteral("anchorHCenter") },
        { 0xF105, QStringLiteral("anchorHLeft") },
        { 0xF106, QStringLiteral("anchorHRight") },
        { 0xF107, QStringLiteral("anchorLeftBottom") },
        { 0xF108, QStringLiteral("anchorLeftCenter") },
        { 0xF109, QStringLiteral("anchorLeftTop") },
        { 0xF10A, QStringLiteral("anchorRightBottom") },
        { 0xF10B, QStringLiteral("anchorRightCenter") },
        { 0xF10C, QStringLiteral("anchorRightTop") },
        { 0xF10D, QStringLiteral("anchorVBottom") },
        { 0xF10E, QStringLiteral("anchorVCenter") },
        { 0xF10F, QStringLiteral("anchorVTop") },
        { 0xF110, QStringLiteral("impositionBottom") },
        { 0xF111, QStringLiteral("impositionCenter") },
        { 0xF112, QStringLiteral("impositionCenterBottom") },
        { 0xF113, QStringLiteral("impositionCenterCenter") },
        { 0xF114, QStringLiteral("impositionCenterTop") },
        { 0xF115, QStringLiteral("impositionLeft") },
        { 0xF116, QStringLiteral("impositionLeftBottom") },
        { 0xF117, QStringLiteral("impositionLeftCenter") },
        { 0xF118, QStringLiteral("impositionLeftTop") },
        { 0xF119, QStringLiteral("impositionRight") },
        { 0xF11A, QStringLiteral("impositionRightBottom") },
        { 0xF11B, QStringLiteral("impositionRightCenter") },
        { 0xF11C, QStringLiteral("impositionRightTop") },
        { 0xF11D, QStringLiteral("impositionTop") },
    };
    return table;
}

// Position along one axis of the 24 x 24 frame: the start, the middle or the end.
int place(const QString& word, int start, int middle, int end)
{
    // Both axes share this function, which works because no word belongs to both of them.
    if (word == QLatin1String("Left") || word == QLatin1String("Top"))
        return start;
    if (word == QLatin1String("Right") || word == QLatin1String("Bottom"))
        return end;
    // "Center" ends here, and so does an empty or unknown word.
    return middle;
}

QString document(const QString& body)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" viewBox=\"0 0 24 24\" "
                          "fill=\"none\" stroke=\"#000000\" stroke-width=\"1.5\" stroke-linecap=\"round\" "
                          "stroke-linejoin=\"round\">")
        + body + QStringLiteral("</svg>");
}

// Anchors: a frame with the anchor point, or the anchor line, drawn heavy.
QString anchor(const QString& rest)
{
    // The dashed frame runs from 4 to 20, so the positions 4, 12 and 20 used below are its edges
    // and its middle.
    QString body = QStringLiteral("<rect x=\"4\" y=\"4\" width=\"16\" height=\"16\" stroke-dasharray=\"2 2\"/>");
    if (rest.startsWith(u'H')) {
        // "HRight" leaves "Right", so x is 20: a vertical line on the right edge, reaching 2 units
        // past the frame at both ends.
        const int x = place(rest.mid(1), 4, 12, 20);
        body += QStringLiteral("<line x1=\"%1\" y1=\"2\" x2=\"%1\" y2=\"22\" stroke-width=\"2.5\"/>").arg(x);
    } else if (rest.startsWith(u'V')) {
        const int y = place(rest.mid(1), 4, 12, 20);
        body += QStringLiteral("<line x1=\"2\" y1=\"%1\" x2=\"22\" y2=\"%1\" stroke-width=\"2.5\"/>").arg(y);
    } else {
        // The horizontal word comes first in these names and the remainder is the vertical one:
        // "LeftBottom" gives x 4 and, from "Bottom", y 20.
        static const QStringList horizontal
            = { QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right") };
        for (const QString& h : horizontal) {
            if (rest.startsWith(h)) {
                const int x = place(h, 4, 12, 20);
                const int y = place(rest.mid(h.size()), 4, 12, 20);
                body += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"3\" fill=\"#000000\"/>").arg(x).arg(y);
                // No horizontal word is the start of another, so the first match settles it.
                break;
            }
        }
    }
    return document(body);
}

// Placement of a page on the sheet: the sheet outline and the page filled at its place.
QString imposition(const QString& rest)
{
    // Both axes start centred, so a name with a single word moves the page along one axis.
    QString horizontal = QStringLiteral("Center");
    QString vertical = QStringLiteral("Center");
    for (const QString& h : { QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right") }) {
        if (rest.startsWith(h)) {
            horizontal = h;
            // "Left" alone has nothing after it, and the vertical place stays "Center".
            if (rest.size() > h.size())
                vertical = rest.mid(h.size());
        }
    }
    // These two match no horizontal word in the loop, so the whole remainder is the vertical
    // place.
    if (rest == QLatin1String("Top") || rest == QLatin1String("Bottom"))
        vertical = rest;
    // The page is 8 x 10 and the sheet spans 2.5 to 21.5. "LeftBottom" gives x 5 and y 9, so the
    // page covers 5 to 13 across and 9 to 19 down, 2.5 units from the sheet's left and bottom
    // edges.
    const int x = place(horizontal, 5, 8, 11);
    const int y = place(vertical, 5, 7, 9);
    QString body = QStringLiteral("<rect x=\"2.5\" y=\"2.5\" width=\"19\" height=\"19\" rx=\"1\"/>");
    body += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"8\" height=\"10\" fill=\"#000000\"/>").arg(x).arg(y);
    // Placed against one side only: that side is marked.
    if (rest == QLatin1String("Left"))
        body += QStringLiteral("<path d=\"M2.5 2.5v19\" stroke-width=\"3\"/>");
    else if (rest == QLatin1String("Right"))
        body += QStringLiteral("<path d=\"M21.5 2.5v19\" stroke-width=\"3\"/>");
    else if (rest == QLatin1String("Top"))
        body += QStringLiteral("<path d=\"M2.5 2.5h19\" stroke-width=\"3\"/>");
    else if (rest == QLatin1String("Bottom"))
        body += QStringLiteral("<path d=\"M2.5 21.5h19\" stroke-width=\"3\"/>");
    // "Center" and "CenterCenter" place the page alike; these four ticks keep the two pictures
    // apart, as the side marks do for "Left" and "LeftCenter".
    if (rest == QLatin1String("Center"))
        body += QStringLiteral("<path d=\"M12 2.5v3M12 18.5v3M2.5 12h3M18.5 12h3\"/>");
    return document(body);
}

} // namespace

// An unknown code point gives an empty name, which svg() turns into an empty document.
QString glyphName(char32_t codePoint)
{
    for (const auto& [point, name] : glyphs()) {
        if (point == codePoint)
            return name;
    }
    return {};
}

QList<char32_t> codePoints()
{
    QList<char32_t> result;
    for (const auto& entry : glyphs())
        result << entry.first;
    return result;
}

// The result for an unknown code point is cached too, as empty bytes; the look-up therefore tests
// for presence, not for content.
QByteArray svg(char32_t codePoint)
{
    static QHash<char32_t, QByteArray> cache;
    if (const auto found = cache.constFind(codePoint); found != cache.constEnd())
        return *found;
    const QString name = glyphName(codePoint);
    QString text;
    // The numbers 6 and 10 below are the lengths of the two prefixes and must change with them.
    if (name.startsWith(QLatin1String("anchor")))
        text = anchor(name.mid(6));
    else if (name.startsWith(QLatin1String("imposition")))
        text = imposition(name.mid(10));
    const QByteArray result = text.toUtf8();
    cache.insert(codePoint, result);
    return result;
}

} // namespace ZVImpositionIcons
