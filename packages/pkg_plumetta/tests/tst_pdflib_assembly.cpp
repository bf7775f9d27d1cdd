/*
 * Checks the token tree that CanvasModel assembles for a PDF job: its frame, fonts, colours,
 * layers and crop marks. Canvases are loaded from small JSON documents, turned into tokens by
 * toPdflib() or by the font and colour steps alone, and read back as JSON text or by name. The
 * helpers rely on the shape of the tree, a root with one document whose children are the sections,
 * definitions first and pages last. Each test builds its own canvas, so no state passes between
 * them.
 */
#include "pkg_colors/color/colors.h"
#include "pkg_core/vo/json_object_v2.h"
#include "pkg_pdflib_tokens/pdflib_json.h"
#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/models/element_model.h"

#include <QRegularExpression>
#include <QTest>

namespace {

QString textOf(const ITokenPtr& token)
{
    return PdflibJson::toJsonText(*token);
}

// The document's children of a job.
QList<ITokenPtr> sections(const ITokenPtr& root)
{
    // Index 1 holds the colours and the last entry is a page; the tests below address the sections
    // by these places, so a change in their order breaks them.
    return root->children().first()->children();
}

QStringList namesOf(const QList<ITokenPtr>& tokens, const QString& key = QStringLiteral("name"))
{
    QStringList names;
    for (const ITokenPtr& t : tokens)
        names << t->toJson()->value(key).toText();
    return names;
}

// Both arguments are JSON arrays as text and land in the usedFonts and usedColors of a single text
// element, the only place in this document that asks for a font.
std::unique_ptr<CanvasModel> canvasUsing(const QString& fonts, const QString& colors)
{
    auto canvas = std::make_unique<CanvasModel>();
    canvas->fromMap(nullptr,
        JsonObjectV2::fromJsonString(
            QStringLiteral("{\"type\":\"plumetta\",\"id\":\"plumetta\",\"fillColors\":[\"transparent\"],\"children\":["
                           "{\"type\":\"page\",\"id\":\"p\",\"fillColors\":[\"transparent\"],\"children\":["
                           "{\"type\":\"text\",\"id\":\"t\",\"fillColors\":[\"transparent\"],\"usedFonts\":%1,"
                           "\"usedColors\":%2,\"children\":[]}]}]}")
                .arg(fonts, colors))
            .heldMap());
    return canvas;
}

} // namespace

class TstPdflibAssembly : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void anEmptyCanvasGetsTheFrameAndADefaultPage()
    {
        CanvasModel canvas;
        const ITokenPtr root = canvas.toPdflib(nullptr, {});
        const QString text = textOf(root);
        // Comparing the start of the text pins the order of the keys as well as their values. The
        // grid size is 10 mm in points, 10 * 72 / 25.4.
        QVERIFY(text.startsWith(QLatin1String("{\"type\":\"Pdflib\",\"logging\":true,\"basepath\":\"\",\"searchpath\":\"\","
                                              "\"showgrid\":false,\"gridsize\":28.34645669291339,\"verbose\":false,"
                                              "\"children\":[{\"type\":\"Document\"")));
        const QList<ITokenPtr> parts = sections(root);
        QStringList types;
        for (const ITokenPtr& t : parts)
            types << PdflibEnums::name(t->type());
        // Fonts, colours, graphics states, layers and styles all come before the page that refers
        // to them by name.
        QCOMPARE(types, (QStringList { "Fonts", "Colors", "Graphicsstates", "Layers", "Stylesheet", "Page" }));
        QCOMPARE(textOf(parts.at(0)),
            QStringLiteral("{\"type\":\"Fonts\",\"children\":[{\"type\":\"Loadfont\",\"name\":\"Arial\",\"filename\":"
                           "\"Arial.ttf\",\"encoding\":\"unicode\",\"options\":\"embedding=true\",\"children\":[]}]}"));
        // The default grey that the empty document lists, by its table name.
        QCOMPARE(namesOf(parts.at(1)->children()), (QStringList { "black", hex2name("9E9E9E"), "white" }));
        // "Snij-file" is the one layer with options: it is visible on screen but left out when
        // printing.
        QCOMPARE(textOf(parts.at(3)),
            QStringLiteral("{\"type\":\"Layers\",\"children\":[{\"type\":\"Makelayer\",\"name\":\"Pagina\",\"children\":[]},"
                           "{\"type\":\"Makelayer\",\"name\":\"Register\",\"children\":[]},{\"type\":\"Makelayer\",\"name\":"
                           "\"Snij-file\",\"options\":\"initialprintstate=false initialviewstate=true\",\"children\":[]},"
                           "{\"type\":\"Makelayer\",\"name\":\"Info\",\"children\":[]},{\"type\":\"Makelayer\",\"name\":"
                           "\"Cut-marks\",\"children\":[]}]}"));
        // The basic paragraph style names Arial, the font loaded above even when no element asks
        // for one.
        QVERIFY(textOf(parts.at(4)).contains(
            QLatin1String("p {fontname=Arial fontsize=16 leading=16 encoding=unicode charref=true}")));
        // The canvas has no page of its own, yet the job gets one.
        QVERIFY(textOf(parts.at(5)).startsWith(
            QLatin1String("{\"type\":\"Page\",\"width\":595.0,\"height\":842.0,")));
    }

    void fontsAreFoundOrSubstituted_data()
    {
        QTest::addColumn<QString>("families");
        QTest::addColumn<QStringList>("available");
        QTest::addColumn<QStringList>("loaded");
        QTest::addColumn<QStringList>("warnings");
        // A face with its own file is listed first, then the missing ones, each pointing at the
        // file that stands in. Arial closes every list.
        QTest::newRow("one bold face for everything")
            << "[\"Roboto\"]" << QStringList { "Roboto-Bold.otf" }
            << QStringList { "Roboto-Bold: Roboto-Bold.otf", "Roboto-Regular: Roboto-Bold.otf",
                   "Roboto-Italic: Roboto-Bold.otf", "Roboto-BoldItalic: Roboto-Bold.otf", "Arial: Arial.ttf" }
            << QStringList {};
        // A face that nothing of its family stands in for is set in the font every job loads, and the family's
        // other faces follow it: no text is lost.
        QTest::newRow("no file at all") << "[\"Nope\"]" << QStringList { "Roboto-Bold.otf" }
                                        << QStringList { "Nope-Regular: Arial.ttf", "Nope-Bold: Arial.ttf",
                                               "Nope-Italic: Arial.ttf", "Nope-BoldItalic: Arial.ttf",
                                               "Arial: Arial.ttf" }
                                        << QStringList { "Nope-Regular" };
        // "Open" has no file of its own, but its four faces take the file of "Open-Sans" without a
        // warning, rather than falling back to Arial.
        QTest::newRow("a family substituted by a longer one")
            << "[\"Open-Sans\",\"Open\"]" << QStringList { "Open-Sans-Bold.ttf" }
            << QStringList { "Open-Sans-Bold: Open-Sans-Bold.ttf", "Open-Sans-Regular: Open-Sans-Bold.ttf",
                   "Open-Sans-Italic: Open-Sans-Bold.ttf", "Open-Sans-BoldItalic: Open-Sans-Bold.ttf",
                   "Open-Regular: Open-Sans-Bold.ttf", "Open-Bold: Open-Sans-Bold.ttf", "Open-Italic: Open-Sans-Bold.ttf",
                   "Open-BoldItalic: Open-Sans-Bold.ttf", "Arial: Arial.ttf" }
            << QStringList {};
        // The ttf is listed before the otf although it is offered later, and both are loaded under
        // one name. The missing italic faces take the regular ttf, even though a bold file exists.
        QTest::newRow("both formats, ttf first, regular substitutes")
            << "[\"Huis\"]" << QStringList { "Huis-Regular.otf", "Huis-Regular.ttf", "Huis-Bold.ttf" }
            << QStringList { "Huis-Regular: Huis-Regular.ttf", "Huis-Regular: Huis-Regular.otf", "Huis-Bold: Huis-Bold.ttf",
                   "Huis-Italic: Huis-Regular.ttf", "Huis-BoldItalic: Huis-Regular.ttf", "Arial: Arial.ttf" }
            << QStringList {};
        // Names are compared with their case, so "roboto" does not match the file
        // "Roboto-Regular.ttf" and falls back to Arial. There is one warning for the family, on
        // its regular face, and not one per face.
        QTest::newRow("exact names only")
            << "[\"roboto\"]" << QStringList { "Roboto-Regular.ttf" }
            << QStringList { "roboto-Regular: Arial.ttf", "roboto-Bold: Arial.ttf", "roboto-Italic: Arial.ttf",
                   "roboto-BoldItalic: Arial.ttf", "Arial: Arial.ttf" }
            << QStringList { "roboto-Regular" };
    }

    void fontsAreFoundOrSubstituted()
    {
        QFETCH(QString, families);
        QFETCH(QStringList, available);
        QFETCH(QStringList, loaded);
        QFETCH(QStringList, warnings);
        // Must be announced before the call that logs them. QTest fails the test when an announced
        // message does not arrive, so this also checks that the warning is given.
        for (const QString& name : std::as_const(warnings))
            QTest::ignoreMessage(QtWarningMsg,
                qPrintable(QStringLiteral("CanvasModel._pdflibFonts(Cannot find a substitute font for %1)").arg(name)));
        const auto canvas = canvasUsing(families, QStringLiteral("[]"));
        QStringList written;
        // Each font is reduced to "name: filename", which makes the order of the list part of the
        // comparison.
        for (const ITokenPtr& font : canvas->_pdflibFonts(available)) {
            const JsonMapPtr json = font->toJson();
            written << json->value(QStringLiteral("name")).toText() + QStringLiteral(": ")
                    + json->value(QStringLiteral("filename")).toText();
        }
        QCOMPARE(written, loaded);
    }

    // The document leaves a colour at its default out of its map, but the job still paints with it: every colour a
    // stroke or fill of the job names has its definition.
    void everyPaintedColourIsDefined()
    {
        // The rectangle has no fillColors and so paints with the default grey; the ellipse sits
        // inside a container, which makes the search for colours go down more than one level.
        CanvasModel canvas;
        canvas.fromMap(nullptr,
            JsonObjectV2::fromJsonString(
                QStringLiteral(
                    "{\"type\":\"plumetta\",\"id\":\"plumetta\",\"fillColors\":[\"transparent\"],\"children\":["
                    "{\"type\":\"page\",\"id\":\"p\",\"fillColors\":[\"transparent\"],\"children\":["
                    "{\"type\":\"rectangle\",\"id\":\"grey\",\"children\":[]},"
                    "{\"type\":\"container\",\"id\":\"c\",\"fillColors\":[\"transparent\"],\"children\":["
                    "{\"type\":\"ellipse\",\"id\":\"e\",\"fillColors\":[\"transparent\"],\"strokeWidth\":1.0,"
                    "\"strokeColor\":\"FF12AB34\",\"children\":[]}]},"
                    "{\"type\":\"grid\",\"id\":\"g\",\"children\":[]}]}]}"))
                .heldMap());
        const ITokenPtr root = canvas.toPdflib(nullptr, {});
        const QString job = textOf(root);
        const QStringList defined = namesOf(sections(root).at(1)->children());
        // Stopping at the first closing brace keeps the match within one token, so a stroke
        // without a colour does not pick up that of a later one.
        static const QRegularExpression named(
            QStringLiteral("\"type\":\"(?:Stroke|Fill)\"[^}]*\"color\":\"([^\"]*)\""));
        QStringList painted;
        for (const QRegularExpressionMatch& match : named.globalMatch(job))
            painted << match.captured(1);
        // These two make sure that the pattern found something; with an empty list the loop below
        // would pass without checking anything.
        QVERIFY(painted.contains(hex2name(QStringLiteral("9E9E9E"))));
        QVERIFY(painted.contains(QStringLiteral("12AB34")));
        // A colour written out as cmyk(...) needs no definition. A guide colour may be painted by
        // its bare name while its definition carries the PANTONE prefix, so both forms count as
        // defined.
        for (const QString& name : std::as_const(painted))
            QVERIFY2(name.startsWith(QLatin1String("cmyk(")) || defined.contains(name)
                    || defined.contains(QStringLiteral("PANTONE ") + name),
                qPrintable(name + QStringLiteral(" among ") + defined.join(u',')));
    }

    // The faces the text flows name and that print in another file are reported; faces no text uses are not.
    void substitutesTheTextUsesAreReported()
    {
        // The text names one font in braces and one without, and both forms must be recognised. Of
        // the eight faces of the two families only these two are used, so the other substitutes,
        // Nope-Regular among them, stay out of the list although that one still logs its warning.
        CanvasModel canvas;
        canvas.fromMap(nullptr,
            JsonObjectV2::fromJsonString(
                QStringLiteral(
                    "{\"type\":\"plumetta\",\"id\":\"plumetta\",\"fillColors\":[\"transparent\"],\"children\":["
                    "{\"type\":\"page\",\"id\":\"p\",\"fillColors\":[\"transparent\"],\"children\":["
                    "{\"type\":\"text\",\"id\":\"t\",\"fillColors\":[\"transparent\"],\"usedFonts\":[\"Roboto\","
                    "\"Nope\"],"
                    "\"textPdflib\":[\"<save fontname={Roboto-Regular} encoding=unicode>a<save "
                    "fontname=Nope-Bold>b<restore><restore>\"],"
                    "\"children\":[]}]}]}"))
                .heldMap());
        QTest::ignoreMessage(QtWarningMsg, "CanvasModel._pdflibFonts(Cannot find a substitute font for Nope-Regular)");
        QList<FontSubstitute> substitutes;
        (void)canvas.toPdflib(nullptr, { QStringLiteral("Roboto-Bold.otf") }, &substitutes);
        QCOMPARE(substitutes,
            (QList<FontSubstitute> { { QStringLiteral("Roboto-Regular"), QStringLiteral("Roboto-Bold.otf") },
                { QStringLiteral("Nope-Bold"), QStringLiteral("Arial.ttf") } }));
    }

    void spotColoursAreDefinedOncePerHex_data()
    {
        QTest::addColumn<QString>("colors");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("fragment");
        // The two reds differ only in their first two digits, the alpha, so they share one
        // definition. "transparent" gets none.
        QTest::newRow("alpha digits do not count") << "[\"#FFFF0000\",\"#80FF0000\",\"transparent\"]"
                                                   << QStringList { "black", hex2name("FF0000"), "white" }
                                                   << "\"c\":\"0.0\",\"m\":\"1.0\",\"y\":\"1.0\",\"k\":\"0.0\"";
        // The empty fragment is contained in any text, so this row checks the names and the white
        // definition only.
        QTest::newRow("white and black are there already") << "[\"#FFFFFFFF\",\"#FF000000\"]"
                                                           << QStringList { "black", "white" } << "";
        // The hex is put in upper case to serve as the name. For 12AB34 the channels are 18, 171
        // and 52: k is 1 - 171/255 = 0.3294, c is (171 - 18)/171 = 0.8947, m is 0 and y is (171 -
        // 52)/171 = 0.6959.
        QTest::newRow("a colour no table holds") << "[\"#FF12ab34\"]" << QStringList { "12AB34", "black", "white" }
                                                 << "{\"type\":\"Makespotcolor\",\"name\":\"12AB34\",\"c\":\"0.8947\","
                                                    "\"m\":\"0.0\",\"y\":\"0.6959\",\"k\":\"0.3294\",\"spot\":\"\","
                                                    "\"alpha\":1.0,\"children\":[]}";
    }

    void spotColoursAreDefinedOncePerHex()
    {
        QFETCH(QString, colors);
        QFETCH(QStringList, names);
        QFETCH(QString, fragment);
        const auto canvas = canvasUsing(QStringLiteral("[]"), colors);
        const QList<ITokenPtr> spots = canvas->_pdflibColors();
        QCOMPARE(namesOf(spots), names);
        QString all;
        for (const ITokenPtr& spot : spots)
            all += textOf(spot);
        QVERIFY2(all.contains(fragment), qPrintable(all));
        // Must be present in every row, whether or not white was asked for. Its alpha is 0.0,
        // where the colour 12AB34 above has 1.0.
        QVERIFY(all.contains(QLatin1String("{\"type\":\"Makespotcolor\",\"name\":\"white\",\"c\":\"0.0\",\"m\":\"0.0\","
                                           "\"y\":\"0.0\",\"k\":\"0.0\",\"spot\":\"\",\"alpha\":0.0,\"children\":[]}")));
    }

    void pantoneColoursAreDefinedWithTheirPrefix()
    {
        // The first guide colour that the registry names from a flagged row.
        QString hex;
        // The flag is read from the registry's entry for the hex and not from the guide's own
        // entry, because the name used below also comes from the registry.
        for (const auto& entry : p_guide_coated().colors()) {
            if (hex2entry(entry->hex)->flag) {
                hex = entry->hex;
                break;
            }
        }
        // Guards against a guide without any flagged colour, for which the lookup below would have
        // no hex to work with.
        QVERIFY(!hex.isEmpty());
        const QString name = hex2entry(hex)->name;
        const auto canvas = canvasUsing(QStringLiteral("[]"), QStringLiteral("[\"FF%1\"]").arg(hex));
        QVERIFY(namesOf(canvas->_pdflibColors()).contains(QStringLiteral("PANTONE ") + name));
    }

    // Coordinates are in points with y running upwards from the bottom of the sheet. The sheet is
    // 230 by 317 mm, the trim starts at 10 mm and the bleed at 7 mm. Mark 1 lies at y = 307 mm =
    // 870.23622 and runs from x = 0 to 7 mm = 19.84252, so a mark stays 3 mm clear of the trimmed
    // page.
    void cropMarksRunFromTheSheetEdgeToTheBleed_data()
    {
        QTest::addColumn<int>("mark");
        QTest::addColumn<QString>("line");
        QTest::newRow("1 left at the top") << 1 << "0.0 870.23622 19.84252 870.23622";
        QTest::newRow("2 top at the left") << 2 << "28.346457 898.582677 28.346457 878.740157";
        QTest::newRow("3 right at the top") << 3 << "632.125984 870.23622 651.968504 870.23622";
        QTest::newRow("4 top at the right") << 4 << "623.622047 898.582677 623.622047 878.740157";
        QTest::newRow("5 left at the bottom") << 5 << "0.0 28.346457 19.84252 28.346457";
        QTest::newRow("6 bottom at the left") << 6 << "28.346457 0.0 28.346457 19.84252";
        QTest::newRow("7 right at the bottom") << 7 << "632.125984 28.346457 651.968504 28.346457";
        QTest::newRow("8 bottom at the right") << 8 << "623.622047 0.0 623.622047 19.84252";
    }

    void cropMarksRunFromTheSheetEdgeToTheBleed()
    {
        QFETCH(int, mark);
        QFETCH(QString, line);
        CanvasModel canvas;
        canvas.fromMap(nullptr,
            JsonObjectV2::fromJsonString(QStringLiteral("{\"type\":\"plumetta\",\"id\":\"plumetta\",\"children\":[{\"type\":"
                                                        "\"page\",\"id\":\"p\",\"size\":{\"width\":210.0,\"height\":297.0},"
                                                        "\"children\":[]}]}"))
                .heldMap());
        // The page is the last section, as this canvas has just one.
        const ITokenPtr page = sections(canvas.toPdflib(nullptr, {})).last();
        // The marks sit at a fixed place in the page's tree, so a change in how the page is nested
        // has to be followed here.
        const ITokenPtr context = page->children().at(1)->children().first()->children().first();
        // One child comes before the eight marks, so a mark's number is also its index.
        QCOMPARE(context->children().size(), 9);
        const JsonMapPtr json = context->children().at(mark)->toJson();
        QStringList numbers;
        for (const char* key : { "llx", "lly", "urx", "ury" })
            numbers << PdflibJson::number(json->value(QString::fromLatin1(key)).toDouble());
        QCOMPARE(numbers.join(u' '), line);
    }
};

QTEST_GUILESS_MAIN(TstPdflibAssembly)
#include "tst_pdflib_assembly.moc"
