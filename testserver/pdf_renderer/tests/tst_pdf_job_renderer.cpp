/*
 * Renders small JSON jobs with PdfJobRenderer and reads the resulting PDFs back to check where the
 * text stands and what it says. Line positions come from Qt's PDF reader, and the embedded
 * character maps are taken apart through PoDoFo. Colour names and option lists are tested
 * directly, without a PDF. jobAround and flow build the jobs, linesOf and readBack turn a PDF into
 * values that can be compared. Tests that measure text are skipped when the font file is not
 * installed.
 */
#include "job_colors.h"
#include "option_list.h"
#include "pdf_renderer/pdf_job_renderer.h"

#include "pkg_colors/color/colors.h"

#include <podofo/podofo.h>

#include <QBuffer>
#include <QFile>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

namespace {

const QString arial = QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf");
const QString robotoBold = QStringLiteral("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf");

// A job of one A4 page around the given tokens, with black and one spot colour defined and Arial loaded.
QString jobAround(const QString& tokens)
{
    // The tokens are JSON objects separated by commas; an empty string gives a page without
    // content. With topdown=false the y coordinates of a job count up from the bottom of the page.
    return QStringLiteral(
        "{\"type\":\"Pdflib\",\"children\":[{\"type\":\"Document\",\"author\":\"Morvelt BV\",\"children\":["
        "{\"type\":\"Fonts\",\"children\":[{\"type\":\"Loadfont\",\"name\":\"Arial\",\"filename\":\"Arial.ttf\"}]},"
        "{\"type\":\"Colors\",\"children\":[{\"type\":\"Makespotcolor\",\"name\":\"black\",\"c\":\"0.0\",\"m\":\"0.0\","
        "\"y\":\"0.0\",\"k\":\"1.0\"},{\"type\":\"Makespotcolor\",\"name\":\"PANTONE 337 C\",\"c\":\"0.8582\","
        "\"m\":\"0.0\",\"y\":\"0.2985\",\"k\":\"0.4745\"}]},"
        "{\"type\":\"Page\",\"width\":595.0,\"height\":842.0,\"options\":\"topdown=false\",\"children\":[%1]}]}]}")
        .arg(tokens);
}

// One flow of Arial at 20 points in the box from (100, lly) to (300, ury) with these options.
QString flow(
    const QString& text, const QString& textoptions, const QString& options, double lly = 400, double ury = 500)
{
    // The text is put into the JSON as it is, so a caller writes a line break as an escaped "\\r".
    // The last three values are filled in by one call, so a percent sign in one of them is not
    // taken for a placeholder. The given text options come after fontsize=20 and can override it.
    return QStringLiteral("{\"type\":\"Textflow\",\"llx\":100.0,\"lly\":%1,\"urx\":300.0,\"ury\":%2,"
                          "\"textoptions\":\"begoptlistchar=0x3c fontname=Arial fontsize=20 %3\",\"options\":\"%4\","
                          "\"children\":[{\"type\":\"CDATA\",\"text\":\"%5\"}]}")
        .arg(lly)
        .arg(ury)
        .arg(textoptions, options, text);
}

// The lines of the first page's text with their extents in points, y up, top line first.
struct SetLine
{
    // Without blanks: "xx xx" is collected as "xxxx".
    QString text;
    // With y up, QRectF's names are turned round: top() is the lower edge on the page and bottom()
    // the upper one.
    QRectF box;
};

QList<SetLine> linesOf(const QByteArray& pdf)
{
    // Declared before the document, which reads from it, so that it is destroyed after the
    // document.
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    QList<SetLine> lines;
    const double height = document.pagePointSize(0).height();
    const QString all = document.getAllText(0).text();
    // The index into the whole text also serves as the index of the selection, so blanks are
    // skipped here and not removed beforehand.
    for (int i = 0; i < all.size(); ++i) {
        if (all.at(i).isSpace())
            continue;
        const QRectF r = document.getSelectionAtIndex(0, i, 1).boundingRectangle();
        // Qt measures down from the top of the page. A glyph from 342 to 352 on a page 842 high
        // becomes a box from 490 to 500.
        const QRectF box(r.left(), height - r.bottom(), r.width(), r.height());
        // Glyphs belong to one line when their lower edges differ by less than a point. That suits
        // letters standing on the baseline; a descender would start a line of its own.
        auto line = std::find_if(
            lines.begin(), lines.end(), [&box](const SetLine& l) { return std::abs(l.box.top() - box.top()) < 1; });
        if (line == lines.end()) {
            lines.append({ QString(all.at(i)), box });
        } else {
            line->text += all.at(i);
            line->box = line->box.united(box);
        }
    }
    // The box with the highest lower edge comes first, whatever order the PDF draws its text in.
    std::sort(lines.begin(), lines.end(), [](const SetLine& a, const SetLine& b) { return a.box.top() > b.box.top(); });
    return lines;
}

// The ToUnicode map of a CMap stream, glyph code to text; fails the test on blocks that readers may refuse.
void readToUnicode(const QByteArray& cmap, QHash<uint, QString>* map)
{
    // Keeps hex strings, brackets, numbers and words and drops everything between them. The check
    // macros used below return from the function they stand in, so it returns nothing itself and
    // fills a map given by the caller.
    static const QRegularExpression token(QStringLiteral("<[0-9A-Fa-f]*>|\\[|\\]|[0-9]+|[A-Za-z]+"));
    QStringList tokens;
    for (const QRegularExpressionMatch& m : token.globalMatch(QString::fromLatin1(cmap)))
        tokens << m.captured();
    const auto hex = [](const QString& t) { return QByteArray::fromHex(t.mid(1, t.size() - 2).toLatin1()); };
    // Joins two bytes into a glyph code: <0041> is 0x41. A string of another length gives 0x10000,
    // which lies outside the range and fails the checks on the code.
    const auto code = [&hex](const QString& t) {
        const QByteArray b = hex(t);
        return b.size() == 2 ? uint(quint8(b[0])) << 8 | quint8(b[1]) : 0x10000u;
    };
    // Reads the string as UTF-16 with the high byte first, so one glyph may map to several
    // characters.
    const auto text = [&hex](const QString& t) {
        const QByteArray b = hex(t);
        QString s;
        for (qsizetype i = 0; i + 1 < b.size(); i += 2)
            s += QChar(char16_t(quint8(b[i]) << 8 | quint8(b[i + 1])));
        return s;
    };
    // Starts at 1 because the number of entries stands in front of the operator that opens a
    // block.
    for (qsizetype i = 1; i < tokens.size(); ++i) {
        const bool chars = tokens.at(i) == QLatin1String("beginbfchar");
        if (!chars && tokens.at(i) != QLatin1String("beginbfrange"))
            continue;
        const int declared = tokens.at(i - 1).toInt();
        // A CMap block may hold at most 100 entries.
        QVERIFY2(declared <= 100, qPrintable(QStringLiteral("a block of %1 entries").arg(declared)));
        int entries = 0;
        const QString end = chars ? QStringLiteral("endbfchar") : QStringLiteral("endbfrange");
        // The body moves the index itself, by as many tokens as an entry has. The loop ends on the
        // closing operator, and the outer loop goes on from there.
        for (++i; i < tokens.size() && tokens.at(i) != end; ++entries) {
            const uint low = code(tokens.at(i++));
            QVERIFY2(low <= 0xFFFF, "a source code of other than two bytes");
            if (chars) {
                // value() gives an empty string past the end, so a map that is cut short does not
                // index out of bounds.
                map->insert(low, text(tokens.value(i++)));
                continue;
            }
            const uint high = code(tokens.value(i++));
            // A range may vary in its low byte only: 0041 to 0050 passes, 00F0 to 0110 does not.
            QVERIFY2(high <= 0xFFFF && high >= low && high >> 8 == low >> 8,
                qPrintable(QStringLiteral("range %1..%2").arg(low, 4, 16).arg(high, 4, 16)));
            if (tokens.value(i) == QLatin1String("[")) {
                ++i;
                // The bracketed form lists one text for each code of the range, and the closing
                // bracket has to follow right after the last of them.
                for (uint c = low; c <= high; ++c)
                    map->insert(c, text(tokens.value(i++)));
                QCOMPARE(tokens.value(i++), QStringLiteral("]"));
            } else {
                const QString first = text(tokens.value(i++));
                QVERIFY(!first.isEmpty());
                for (uint c = low; c <= high; ++c) {
                    QString s = first;
                    // One text is given for the first code and its last unit counts up: codes 10
                    // to 12 starting at "A" read as A, B and C.
                    s.back() = QChar(char16_t(s.back().unicode() + (c - low)));
                    map->insert(c, s);
                }
            }
        }
        // The number announced in front of the block must match the entries found in it.
        QCOMPARE(entries, declared);
    }
}

// The bytes of a stream, its filters undone.
QByteArray streamOf(PoDoFo::PdfObject* object)
{
    // The buffer is allocated by PoDoFo and must be released with its own function. The byte array
    // makes a copy first, so the result does not depend on it.
    char* bytes = nullptr;
    PoDoFo::pdf_long length = 0;
    object->GetStream()->GetFilteredCopy(&bytes, &length);
    const QByteArray data(bytes, qsizetype(length));
    PoDoFo::podofo_free(bytes);
    return data;
}

// The text of a PDF's forms as the ToUnicode map of its one Type0 font reads their glyph codes: the strings each
// Tj shows, joined by blanks.
void readBack(const QByteArray& pdf, QString* read)
{
    // The result comes back through a pointer because the check macros need a function that
    // returns nothing. It is not written when a check fails, so callers must ask currentTestFailed
    // before using it.
    PoDoFo::PdfMemDocument doc;
    doc.LoadFromBuffer(pdf.constData(), long(pdf.size()));
    QHash<uint, QString> map;
    QList<PoDoFo::PdfObject*> forms;
    int fonts = 0;
    // Goes through the objects in file order, where a form may come before the font. The forms are
    // therefore collected here and read after the loop, when the map is complete.
    for (PoDoFo::PdfObject* object : doc.GetObjects()) {
        if (!object->IsDictionary())
            continue;
        const PoDoFo::PdfDictionary& dict = object->GetDictionary();
        if (dict.GetKeyAsName("Subtype") == PoDoFo::PdfName("Form") && object->HasStream())
            forms << object;
        if (dict.GetKeyAsName("Type") != PoDoFo::PdfName("Font")
            || dict.GetKeyAsName("Subtype") != PoDoFo::PdfName("Type0"))
            continue;
        ++fonts;
        PoDoFo::PdfObject* cmap = object->GetIndirectKey("ToUnicode");
        QVERIFY2(cmap && cmap->HasStream(), "a font without a ToUnicode map");
        readToUnicode(streamOf(cmap), &map);
        // A failed check inside readToUnicode leaves only that function, so the failure has to be
        // passed on here.
        if (QTest::currentTestFailed())
            return;
    }
    // The map is keyed by glyph code alone. With a second font the same code could stand for two
    // characters, so exactly one font is required.
    QCOMPARE(fonts, 1);
    static const QRegularExpression tj(QStringLiteral("<([0-9A-Fa-f]*)>\\s*Tj"));
    QStringList shown;
    for (PoDoFo::PdfObject* form : std::as_const(forms)) {
        for (const QRegularExpressionMatch& m : tj.globalMatch(QString::fromLatin1(streamOf(form)))) {
            const QByteArray codes = QByteArray::fromHex(m.captured(1).toLatin1());
            QString line;
            // A code takes two bytes. One that the map does not know becomes the replacement
            // character, which makes the comparison fail visibly instead of dropping the glyph.
            for (qsizetype i = 0; i + 1 < codes.size(); i += 2)
                line += map.value(uint(quint8(codes[i])) << 8 | quint8(codes[i + 1]), QString(QChar(0xFFFD)));
            shown << line;
        }
    }
    *read = shown.join(u' ');
}

} // namespace

// Qt Test runs the private slots; one with a partner ending in _data runs once for each row of
// that table. The renderer member gets its files through two callbacks: the first knows a single
// font name, the second finds nothing.
class TstPdfJobRenderer : public QObject
{
    Q_OBJECT

    PdfJobRenderer m_renderer { [](const QString& name) -> std::optional<QByteArray> {
                                   QFile file(arial);
                                   // A name other than the one the jobs declare is answered with
                                   // nothing, and so is a font that is not installed.
                                   if (name != QLatin1String("Arial.ttf") || !file.open(QIODevice::ReadOnly))
                                       return std::nullopt;
                                   return file.readAll();
                               },
        [](const QString&) -> std::optional<QByteArray> { return std::nullopt; } };

private Q_SLOTS:
    void colourNames_data()
    {
        // A column has to be fetched under the same name and with the same type in the test below.
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("tint");
        QTest::addColumn<QString>("expected");
        QTest::newRow("process cmyk") << "cmyk(0,1,0,0)" << 1.0 << "cmyk 0 1 0 0";
        QTest::newRow("defined spot with its tint") << "PANTONE 337 C" << 0.5 << "spot PANTONE 337 C 0.5";
        // The short name must lead to the full name of the defined spot, which is what the result
        // carries.
        QTest::newRow("the table's name of a spot") << "337 C" << 1.0 << "spot PANTONE 337 C 1";
        QTest::newRow("six hex digits the job defines") << "12AB34" << 0.5 << "spot 12AB34 0.5";
        // The job's own definitions are the only colours: a name that lost its definition is refused.
        QTest::newRow("six hex digits the job does not define") << "FF0000" << 1.0 << "unknown";
        QTest::newRow("a table name the job does not define") << hex2name(QStringLiteral("FF0000")) << 1.0 << "unknown";
        // A process colour has no tint of its own, so the tint is multiplied into the inks: 1 at a
        // tint of 0.5 becomes 0.5. A spot keeps its tint beside the name.
        QTest::newRow("a tint lightens a process colour") << "cmyk(0,1,1,0)" << 0.5 << "cmyk 0 0.5 0.5 0";
        // Transparent and unknown both give no colour; the flag set by resolve is what separates
        // these two rows.
        QTest::newRow("transparent") << "transparent" << 1.0 << "none";
        QTest::newRow("unknown") << "no such colour" << 1.0 << "unknown";
    }

    void colourNames()
    {
        QFETCH(QString, name);
        QFETCH(double, tint);
        QFETCH(QString, expected);
        // Starts without definitions, so the two below are the ones a name can be found in.
        JobColors colors;
        colors.define(QStringLiteral("PANTONE 337 C"), { 0.8582, 0, 0.2985, 0.4745 });
        colors.define(QStringLiteral("12AB34"), { 0.8, 0, 0.6, 0.3 });
        bool transparent = false;
        const std::optional<JobColor> color = colors.resolve(name, tint, &transparent);
        // The result is written out as text so that one column can hold a spot, a process colour
        // or the lack of either.
        QString got;
        if (!color)
            got = transparent ? QStringLiteral("none") : QStringLiteral("unknown");
        else if (!color->spotName.isEmpty())
            got = QStringLiteral("spot %1 %2").arg(color->spotName).arg(color->tint);
        else
            got = QStringLiteral("cmyk %1 %2 %3 %4")
                      .arg(color->cmyk[0])
                      .arg(color->cmyk[1])
                      .arg(color->cmyk[2])
                      .arg(color->cmyk[3]);
        QCOMPARE(got, expected);
    }

    void optionListsKeepBracedValues()
    {
        // A nested value loses its outer braces and keeps the inner ones, so it can be parsed once
        // more, as is needed for the fill colour inside a match box. The options without a value,
        // save and fakebold, come out with an empty one.
        const auto pairs = OptionList::parse(
            QStringLiteral("save fontname={Roboto-Regular} fillcolor={spotname {PANTONE 337 C} 0.5} "
                           "matchbox={fillcolor={cmyk 0 0 0 1} boxheight={ascender descender}} fakebold"));
        QStringList written;
        for (const auto& [key, value] : pairs)
            written << key + QLatin1Char('=') + value;
        QCOMPARE(written,
            (QStringList { "save=", "fontname=Roboto-Regular", "fillcolor=spotname {PANTONE 337 C} 0.5",
                "matchbox=fillcolor={cmyk 0 0 0 1} boxheight={ascender descender}", "fakebold=" }));
        // Splits at blanks outside braces, so a spot name that contains blanks stays one item.
        QCOMPARE(OptionList::items(QStringLiteral("spotname {PANTONE 337 C} 0.5")),
            (QStringList { "spotname", "PANTONE 337 C", "0.5" }));
    }

    void jobsThatCannotBeRenderedSayWhy_data()
    {
        QTest::addColumn<QString>("job");
        QTest::addColumn<QString>("reason");
        // Valid JSON, but an array where an object is expected.
        QTest::newRow("not json") << "[1,2]"
                                  << "The job is not a JSON object";
        QTest::newRow("no root") << "{\"type\":\"Document\"}"
                                 << "The job is no Pdflib token";
        QTest::newRow("unknown stroke colour") << jobAround(
            "{\"type\":\"Strokefillcontext\",\"children\":[{\"type\":\"Stroke\",\"weight\":1.0,\"color\":\"nope\"}]}")
                                               << "Unknown colour: nope";
        // The error arises in an inline option list while the text is read, and must still reach
        // the result as the reason.
        QTest::newRow("unknown text colour")
            << jobAround("{\"type\":\"Textflow\",\"llx\":0.0,\"lly\":10.0,\"urx\":100.0,\"ury\":40.0,"
                         "\"textoptions\":\"begoptlistchar=0x3c alignment=left fontname=Arial\",\"children\":["
                         "{\"type\":\"CDATA\",\"text\":\"<fillcolor={spotname {nope} 1}>x\"}]}")
            << "Unknown colour: nope";
        // The second callback of the renderer finds no file, so any image is missing here.
        QTest::newRow("missing image") << jobAround(
            "{\"type\":\"Image\",\"filename\":\"gone.png\",\"x\":0.0,\"y\":0.0,\"width\":10.0,\"height\":10.0}")
                                       << "Image not found: gone.png";
        // The quotes are part of the search, so the file name is replaced and the font's name
        // stays as it is.
        QTest::newRow("font from a folder") << QString(jobAround("")).replace("\"Arial.ttf\"", "\"../Arial.ttf\"")
                                            << "Refused font file name: ../Arial.ttf";
        QTest::newRow("undeclared layer")
            << jobAround("{\"type\":\"Layer\",\"name\":\"Pagina\",\"children\":[]}") << "Layer Pagina is not declared";
    }

    void jobsThatCannotBeRenderedSayWhy()
    {
        QFETCH(QString, job);
        QFETCH(QString, reason);
        // Must come before the render call. The test also fails when this warning is not issued,
        // so the log message is checked along with the result.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("job refused: ") + reason));
        const PdfJobRenderer::Result result = m_renderer.render(job);
        QCOMPARE(result.error, reason);
        // A refused job must not hand out a half-finished document.
        QVERIFY(result.pdf.isEmpty());
    }

    void fittingOptionsPlaceTheLines_data()
    {
        // The box reaches from 400 to 500 and the text is 20 points high, so the default leading
        // is 20 as well.
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("edge");
        QTest::addColumn<double>("at");
        // An x reaches from the baseline to the font's x-height.
        QTest::newRow("first line an x-height below the top") << "firstlinedist=xheight verticalalign=top"
                                                              << "top" << 500.0;
        // Without firstlinedist the first baseline lies one leading below the top: 500 - 20 = 480.
        QTest::newRow("first line a leading below the top") << "verticalalign=top"
                                                            << "bottom" << 480.0;
        QTest::newRow("first line at a given distance") << "firstlinedist=30 verticalalign=top"
                                                        << "bottom" << 470.0;
        // The baseline comes to rest on the lower edge of the box; with a last distance of 12, as
        // in the next row, it stops at 412.
        QTest::newRow("last line on the bottom") << "firstlinedist=xheight lastlinedist=0.0 verticalalign=bottom"
                                                 << "bottom" << 400.0;
        QTest::newRow("last line a given distance above the bottom")
            << "firstlinedist=xheight lastlinedist=12 verticalalign=bottom"
            << "bottom" << 412.0;
        // With an x-height h the first baseline is 500 - h and the free space 100 - h. Half of
        // that moves the baseline to 450 - h / 2, so the middle of the letters is at 450 for any
        // h.
        QTest::newRow("centred") << "firstlinedist=xheight lastlinedist=0.0 verticalalign=center"
                                 << "middle" << 450.0;
    }

    void fittingOptionsPlaceTheLines()
    {
        QFETCH(QString, options);
        QFETCH(QString, edge);
        QFETCH(double, at);
        if (!QFile::exists(arial))
            QSKIP("fonts-liberation2 is not installed");
        const PdfJobRenderer::Result result
            = m_renderer.render(jobAround(flow(QStringLiteral("xx xx"), QString(), options)));
        QVERIFY2(result.ok(), qPrintable(result.error));
        const QList<SetLine> lines = linesOf(result.pdf);
        QCOMPARE(lines.size(), 1);
        const QRectF& box = lines.first().box;
        // The upper edge is bottom() here, because the boxes from linesOf have y pointing up.
        const double measured = edge == QLatin1String("top") ? box.bottom()
            : edge == QLatin1String("bottom")                ? box.top()
                                                             : box.center().y();
        // Half a point leaves room for the rounding of glyph outlines while telling the rows'
        // positions apart.
        QVERIFY2(std::abs(measured - at) < 0.5, qPrintable(QStringLiteral("%1 at %2").arg(edge).arg(measured)));
    }

    void linesBelowTheBoxAreNotSet()
    {
        if (!QFile::exists(arial))
            QSKIP("fonts-liberation2 is not installed");
        // The box is 30 points high. An x-height of a little over 10 puts the baselines near 489
        // and 469, and the second is already below 470, so one of the three lines is set.
        const PdfJobRenderer::Result result = m_renderer.render(jobAround(
            flow(QStringLiteral("ab\\rcd\\ref"), QString(), QStringLiteral("firstlinedist=xheight"), 470, 500)));
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.log, QStringList { "text does not fit its box: 1 of 3 lines set" });
        const QList<SetLine> lines = linesOf(result.pdf);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first().text, QStringLiteral("ab"));
    }

    void alignment_data()
    {
        QTest::addColumn<QString>("alignment");
        QTest::addColumn<double>("firstLeft");
        QTest::addColumn<double>("firstRight");
        QTest::addColumn<double>("lastLeft");
        QTest::addColumn<double>("lastRight");
        // Four words of 40 points and their blanks fill 176.7 of 200 points; the fifth and sixth make the last line.
        QTest::newRow("left") << "left" << 100.0 << 276.7 << 100.0 << 185.6;
        // The line widths are taken off the right edge: 300 - 176.7 = 123.3 and 300 - 85.6 =
        // 214.4.
        QTest::newRow("right") << "right" << 123.3 << 300.0 << 214.4 << 300.0;
        // The missing 23.3 points go into the three blanks of the first line, so it reaches both
        // edges.
        QTest::newRow("justified, the last line flush left") << "justify" << 100.0 << 300.0 << 100.0 << 185.6;
    }

    void alignment()
    {
        QFETCH(QString, alignment);
        QFETCH(double, firstLeft);
        QFETCH(double, firstRight);
        QFETCH(double, lastLeft);
        QFETCH(double, lastRight);
        if (!QFile::exists(arial))
            QSKIP("fonts-liberation2 is not installed");
        const PdfJobRenderer::Result result
            = m_renderer.render(jobAround(flow(QStringLiteral("xxxx xxxx xxxx xxxx xxxx xxxx"),
                QStringLiteral("maxspacing=5000 alignment=") + alignment, QStringLiteral("firstlinedist=xheight"))));
        QVERIFY2(result.ok(), qPrintable(result.error));
        const QList<SetLine> lines = linesOf(result.pdf);
        QCOMPARE(lines.size(), 2);
        // The four words appear as sixteen letters in a row because linesOf leaves the blanks out;
        // this also shows that the fifth word moved to the second line.
        QCOMPARE(lines.first().text, QStringLiteral("xxxxxxxxxxxxxxxx"));
        // A glyph's box lies a little inside its advance.
        const auto near = [](double a, double b) { return std::abs(a - b) < 0.8; };
        QVERIFY2(near(lines.first().box.left(), firstLeft) && near(lines.first().box.right(), firstRight),
            qPrintable(QStringLiteral("%1 %2").arg(lines.first().box.left()).arg(lines.first().box.right())));
        QVERIFY2(near(lines.last().box.left(), lastLeft) && near(lines.last().box.right(), lastRight),
            qPrintable(QStringLiteral("%1 %2").arg(lines.last().box.left()).arg(lines.last().box.right())));
    }

    // The client splits a text into its lines: each piece is a line, and a line that ends no paragraph is justified.
    void piecesAreTheLinesOfTheText()
    {
        if (!QFile::exists(arial))
            QSKIP("fonts-liberation2 is not installed");
        // Adds a second text child by replacing the end of the first. Two letters of 10 points and
        // a blank of about 5.6 fill some 26 of 200 points, so the single blank grows to over 3000
        // percent. Without the raised maxspacing the line would stay flush left.
        const QString twoPieces
            = flow(QStringLiteral("x x"), QStringLiteral("maxspacing=5000 alignment=justify"), QString())
                  .replace(QLatin1String("\"}]}"), QLatin1String("\"},{\"type\":\"CDATA\",\"text\":\"x x\"}]}"));
        const PdfJobRenderer::Result result = m_renderer.render(jobAround(twoPieces));
        QVERIFY2(result.ok(), qPrintable(result.error));
        const QList<SetLine> lines = linesOf(result.pdf);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(
            std::abs(lines.first().box.right() - 300) < 0.8, qPrintable(QString::number(lines.first().box.right())));
        // The last line is not stretched: it starts at 100 and ends near 126, well short of 150.
        QVERIFY2(lines.last().box.right() < 150, qPrintable(QString::number(lines.last().box.right())));

        // A piece that ends with a break of the text itself is followed by no empty line.
        const QString broken
            = flow(QStringLiteral("x\\n"), QString(), QStringLiteral("firstlinedist=xheight"), 450, 500)
                  .replace(QLatin1String("\"}]}"), QLatin1String("\"},{\"type\":\"CDATA\",\"text\":\"y\"}]}"));
        const PdfJobRenderer::Result two = m_renderer.render(jobAround(broken));
        QVERIFY2(two.ok(), qPrintable(two.error));
        QVERIFY2(two.log.isEmpty(), qPrintable(two.log.join(u'|')));
        QCOMPARE(linesOf(two.pdf).size(), 2);
    }

    void textReadsBackThroughTheEmbeddedFont_data()
    {
        QTest::addColumn<QString>("fontFile");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("read");
        // The sample mixes letters from Latin-1 with characters beyond it, such as the euro sign,
        // the dash and the ij ligature.
        const QString dutch = QStringLiteral("Nu één prijs: € 9,95 – ijskoud, ölie & crème brûlée, ĳs, übergrün, Ëvi");
        QTest::newRow("glyphs out of character order") << robotoBold << dutch << dutch;
        QTest::newRow("glyphs in Latin-1 order") << arial << dutch << dutch;
        // Roboto draws omega and the ohm sign with one glyph.
        QTest::newRow("a glyph two characters share reads as the lower")
            << robotoBold << QStringLiteral("\u03A9 \u2126") << QStringLiteral("\u03A9 \u03A9");
    }

    // Readers take the text of a PDF from each font's ToUnicode map: every glyph drawn must map back to its character.
    void textReadsBackThroughTheEmbeddedFont()
    {
        QFETCH(QString, fontFile);
        QFETCH(QString, text);
        QFETCH(QString, read);
        if (!QFile::exists(fontFile))
            QSKIP(qPrintable(fontFile + QStringLiteral(" is not installed")));
        // The job's Arial is the row's font file.
        const PdfJobRenderer renderer(
            [&fontFile](const QString& name) -> std::optional<QByteArray> {
                // The job still asks for the same name and gets the row's file, so one job text
                // serves both fonts. The member renderer cannot be used for this, as its callback
                // is tied to one file.
                QFile file(fontFile);
                if (name != QLatin1String("Arial.ttf") || !file.open(QIODevice::ReadOnly))
                    return std::nullopt;
                return file.readAll();
            },
            [](const QString&) -> std::optional<QByteArray> { return std::nullopt; });
        // The later fontsize=8 replaces the 20 that flow sets. If the text wraps, the blank at the
        // break is dropped, and readBack puts it back by joining the shown strings with blanks.
        const PdfJobRenderer::Result result
            = renderer.render(jobAround(flow(text, QStringLiteral("fontsize=8"), QString(), 300, 500)));
        QVERIFY2(result.ok(), qPrintable(result.error));
        QString shown;
        readBack(result.pdf, &shown);
        // readBack may have returned early with its output still unset, so the comparison must not
        // run then.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(shown, read);

        // And as a reader extracts it.
        QBuffer buffer;
        buffer.setData(result.pdf);
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument document;
        document.load(&buffer);
        // simplified() turns line breaks into single blanks, so the place where the text wraps
        // does not affect the comparison.
        QCOMPARE(document.getAllText(0).text().simplified(), read);
    }

    void unknownTokensAndOptionsAreSkipped()
    {
        if (!QFile::exists(arial))
            QSKIP("fonts-liberation2 is not installed");
        // Combines an unknown token, an unknown text option, bare switches, character references
        // and a save and restore pair. The box is 30 points high and has room for two lines of 12
        // points.
        const PdfJobRenderer::Result result = m_renderer.render(jobAround(
            "{\"type\":\"Svg\",\"children\":[]},{\"type\":\"Textflow\",\"llx\":0.0,\"lly\":10.0,\"urx\":100.0,"
            "\"ury\":40.0,\"textoptions\":\"begoptlistchar=0x3c alignment=center fontname=Arial\",\"children\":["
            "{\"type\":\"CDATA\",\"text\":\"<save wordspacing=3 fakebold underline>a &lt;b&gt;\\rc<restore>\"}]}"));
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.pageCount, 1);
        // The exact list also proves that nothing else was logged: the known options and the
        // references leave no entry, and neither line overflows the box.
        QCOMPARE(result.log, (QStringList { "token Svg", "text option wordspacing" }));
        // Fonts are reported by the file name the job gives, not by the name used in the text
        // options.
        QCOMPARE(result.embeddedFonts, QStringList { "Arial.ttf" });
    }
};

// Creates the application object without a GUI, so no display is needed. The include after it
// brings in the meta-object code, which a class with Q_OBJECT defined in a source file requires.
QTEST_GUILESS_MAIN(TstPdfJobRenderer)
#include "tst_pdf_job_renderer.moc"
