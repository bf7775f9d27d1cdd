/*
 * Builds small canvases from JSON, turns their pages and elements into pdflib token trees, and
 * checks those trees by child types and by exact fragments of their JSON text. canvasOf parses the
 * model, firstElement picks the element under test, toPdflib converts it, and childTypes or
 * jobText makes the result comparable. Models measure in millimetres from the top of the page; the
 * expected tokens are in points from the bottom, with 1 mm = 72/25.4 = 2.834646 points. The tests
 * share one host object, renewed by init, through which images find their provider. fitOptions
 * skips the tree and calls the options helper directly.
 */
#include "fake_plumetta_image_provider.h"
#include "pkg_colors/color/colors.h"
#include "pkg_core/vo/json_object_v2.h"
#include "pkg_pdflib_tokens/pdflib_json.h"
#include "pkg_plumetta/extensions/pdflib_primitives.h"
#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/models/element_model.h"
#include "pkg_state_management/zv_provider.h"

#include <QTest>

namespace {

// A canvas of one page of 210 x 297 mm (or the given page object) holding the given elements.
std::unique_ptr<CanvasModel> canvasOf(const QString& elements, const QString& page = {})
{
    auto canvas = std::make_unique<CanvasModel>();
    // A given page object replaces the default page whole, so the elements argument is then
    // ignored. The elements go in as raw JSON text: several need commas between them, and an empty
    // string gives a page without children.
    const QString pageObject = page.isEmpty()
        ? QString::fromUtf8("{\"type\":\"page\",\"id\":\"p1\",\"size\":{\"width\":210.0,\"height\":297.0},\"children\":[%1]}")
              .arg(elements)
        : page;
    // Parsing the assembled text exercises the model's own reading of defaults: a field left out
    // of a test's JSON takes the model's default, and several expectations below depend on that.
    canvas->fromMap(nullptr,
        JsonObjectV2::fromJsonString(QString::fromUtf8("{\"type\":\"plumetta\",\"id\":\"plumetta\",\"children\":[%1]}")
                                         .arg(pageObject))
            .heldMap());
    return canvas;
}

// Needs a canvas with at least one page that holds at least one element, because QList::first()
// must not be called on an empty list. The callers keep the canvas in a local variable for as long
// as they use the pointer.
ElementModel* firstElement(const CanvasModel& canvas)
{
    return canvas.root()->children().first()->children().first();
}

QString jobText(const ITokenPtr& token)
{
    // A null token becomes an empty text, so a missing conversion shows up as a failed text check
    // instead of a null dereference.
    return token ? PdflibJson::toJsonText(*token) : QString();
}

bool holds(const QString& text, const QString& fragment)
{
    if (text.contains(fragment))
        return true;
    // QVERIFY on its own would report just the failed expression. This prints the fragment and the
    // whole text searched, then leaves the failing to the caller, which must wrap the result in
    // QVERIFY.
    qWarning().noquote() << fragment << "\nnot in\n" << text;
    return false;
}

// Lists the direct children in order, without descending into them, so a comparison pins both
// which tokens a level has and their sequence. The token must not be null: it is dereferenced
// unchecked.
QStringList childTypes(const ITokenPtr& token)
{
    QStringList types;
    for (const ITokenPtr& child : token->children())
        types << PdflibEnums::name(child->type());
    return types;
}

} // namespace

// Qt Test pairs a method ending in _data with the test of the same name and runs that test once
// per row. Rename the two together, and keep the column names and types equal to what the test
// reads with QFETCH.
class TstPdflibConversions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Qt Test calls init before each test function and again before each data row, so no row
        // sees a host used by an earlier one. Assigning the new host destroys the previous one.
        m_host = std::make_unique<QObject>();
        new ZVProvider<PlumettaImageProvider>(m_host.get(), [](QObject*) { return new FakePlumettaImageProvider; });
    }

    void shapesWriteTheirTokens_data()
    {
        // The fragments must all occur somewhere in the element's text and the absent strings must
        // not. Neither their order nor their nesting is checked here.
        QTest::addColumn<QString>("element");
        QTest::addColumn<QStringList>("fragments");
        QTest::addColumn<QStringList>("absent");
        // The first Translate goes to the centre of the box: 10 + 50/2 = 35 mm is 99.212598
        // points, and from the bottom 297 - 20 - 30/2 = 262 mm is 742.677165. The outline is inset
        // by the stroke width, leaving 49 x 29 mm, and the second Translate goes back by half of
        // that, 24.5 and 14.5 mm. The angle 0 is negated, hence the text -0.0. A rectangle gets a
        // butt cap although the model asks for a round one.
        QTest::newRow("stroked rectangle on a page 297 mm high")
            << "{\"type\":\"rectangle\",\"id\":\"r\",\"offset\":{\"dx\":10.0,\"dy\":20.0},\"size\":{\"width\":50.0,\"height\":30.0}, \"strokeWidth\":1.0,\"strokeCap\":\"round\",\"children\":[]}"
            << QStringList { "{\"type\":\"Translate\",\"tx\":99.212598,\"ty\":742.677165,\"children\":[]}",
                   "{\"type\":\"Rotate\",\"angle\":-0.0,\"children\":[]},{\"type\":\"Scale\",\"sx\":1.0,\"sy\":1.0,\"children\":[]}",
                   "{\"type\":\"Translate\",\"tx\":-69.448819,\"ty\":-41.102362,\"children\":[]}",
                   "\"type\":\"Rectangle\",\"llx\":0.0,\"lly\":0.0,\"urx\":138.897638,\"ury\":82.204724,\"radius\":0.0,\"clip\":false",
                   "\"weight\":2.834646,\"linecap\":\"butt\"" }
            << QStringList {};
        // The tint is 128/255 written at full double precision, unlike the coordinates, which are
        // rounded to six decimals. With no stroke width given, no Stroke token may appear.
        QTest::newRow("fill tint is not rounded, no stroke")
            << "{\"type\":\"rectangle\",\"id\":\"r\",\"fillColors\":[\"FF12AB34\"],\"fillTints\":[128],\"children\":[]}"
            << QStringList { "{\"type\":\"Fill\",\"alpha\":1.0,\"tint\":0.5019607843137255,\"color\":\"12AB34\",\"children\":[]}" }
            << QStringList { "\"Stroke\"" };
        // An empty tint list must not leave the colour without a tint. The triangle of 20 x 10 mm
        // has its apex at (10, 10) mm and its base from (0, 0) to (20, 0) mm, with y pointing up.
        QTest::newRow("empty fill tints give 1.0, a table colour its name")
            << "{\"type\":\"triangle\",\"id\":\"t\",\"fillColors\":[\"FFFF0000\"],\"fillTints\":[],\"size\":{\"width\":20.0,\"height\":10.0}, \"children\":[]}"
            << QStringList { "{\"type\":\"Fill\",\"alpha\":1.0,\"tint\":1.0,\"color\":\"red1\",\"children\":[]}",
                   "{\"type\":\"Triangle\",\"x\":28.346457,\"y\":28.346457,\"x2\":0.0,\"y2\":0.0,\"x3\":56.692913,\"y3\":0.0" }
            << QStringList {};
        // The two transparent colours are treated differently: the stroke is still written, with
        // alpha 0.0, while the fill is left out altogether.
        QTest::newRow("transparent stroke colour")
            << "{\"type\":\"rectangle\",\"id\":\"r\",\"strokeWidth\":1.0,\"strokeColor\":\"transparent\",\"fillColors\":[\"transparent\"], \"children\":[]}"
            << QStringList { "\"alpha\":0.0,\"tint\":1.0,\"color\":\"transparent\"" } << QStringList { "\"Fill\"" };
        // The stroke of 2 mm leaves 38 x 18 mm, so the centre is at (19, 9) mm and the outline
        // radius is half the shorter side, 9 mm or 25.511811 points. The filled arc is smaller by
        // half the stroke, 8 mm or 22.677165 points, and is the closed one of the two.
        QTest::newRow("stroked and filled circle")
            << "{\"type\":\"circle\",\"id\":\"c\",\"size\":{\"width\":40.0,\"height\":20.0},\"strokeWidth\":2.0,\"fillColors\":[\"FF12AB34\"], \"children\":[]}"
            << QStringList { "{\"type\":\"Arc\",\"x\":53.858268,\"y\":25.511811,\"radius\":25.511811,\"startAngle\":-0.0,"
                             "\"endAngle\":-360.0,\"closed\":false,\"children\":[]}",
                   "{\"type\":\"Arc\",\"x\":53.858268,\"y\":25.511811,\"radius\":22.677165,\"startAngle\":-0.0,\"endAngle\":-360.0,"
                   "\"closed\":true,\"children\":[]}" }
            << QStringList {};
        // No size is given, and the expected 69.448819 points is 24.5 mm, half of a default 50 mm
        // less the 1 mm stroke. Rotation changes sign because the y axis is flipped between canvas
        // and PDF.
        QTest::newRow("ellipse keeps its cap, rotation negated")
            << "{\"type\":\"ellipse\",\"id\":\"e\",\"angle\":30.0,\"strokeWidth\":1.0,\"strokeCap\":\"round\",\"children\":[]}"
            << QStringList { "\"linecap\":\"round\"", "{\"type\":\"Rotate\",\"angle\":-30.0,\"children\":[]}",
                   "{\"type\":\"Ellipse\",\"x\":69.448819,\"y\":69.448819,\"radiusx\":69.448819,\"radiusy\":69.448819,\"clip\":false" }
            << QStringList {};
        // A height of 0 is valid and must still give a line. Its 100 mm are not shortened by the
        // stroke width, unlike a rectangle's outline, a square cap is called projecting in pdflib,
        // and a fill colour on a line is ignored.
        QTest::newRow("east line of height 0")
            << "{\"type\":\"line\",\"id\":\"l\",\"size\":{\"width\":100.0,\"height\":0.0},\"strokeWidth\":0.5,\"strokeCap\":\"square\", \"fillColors\":[\"FFFF0000\"],\"children\":[]}"
            << QStringList { "{\"type\":\"Line\",\"llx\":0.0,\"lly\":0.0,\"urx\":283.464567,\"ury\":0.0,\"children\":[]}",
                   "\"linecap\":\"projecting\"" }
            << QStringList { "\"Fill\"" };
        // Running south-east means starting at the top, which is y = 20 mm or 56.692913 points in
        // PDF coordinates, and ending at y = 0.
        QTest::newRow("south-east line")
            << "{\"type\":\"line\",\"id\":\"l\",\"lineMode\":\"south_east\",\"size\":{\"width\":10.0,\"height\":20.0},\"strokeWidth\":0.5, \"children\":[]}"
            << QStringList { "{\"type\":\"Line\",\"llx\":0.0,\"lly\":56.692913,\"urx\":28.346457,\"ury\":0.0,\"children\":[]}" }
            << QStringList {};
        // The cross ignores the element's stroke width of 2 mm and is drawn 0.2 mm thick, 0.566929
        // points. The filled box is still reduced by that stroke, to 38 x 18 mm, while both
        // diagonals span the full 40 x 20 mm.
        QTest::newRow("placeholder draws a thin black cross over the full size")
            << "{\"type\":\"placeholder\",\"id\":\"x\",\"size\":{\"width\":40.0,\"height\":20.0},\"strokeWidth\":2.0,\"children\":[]}"
            << QStringList { "{\"type\":\"Stroke\",\"weight\":0.566929,\"linecap\":\"butt\",\"linejoin\":\"miter\",\"miterLimit\":4.0,"
                             "\"alpha\":1.0,\"tint\":1.0,\"color\":\"black\",\"dashArray\":\"\",\"children\":[]}",
                   "{\"type\":\"Rectangle\",\"llx\":0.0,\"lly\":0.0,\"urx\":107.716535,\"ury\":51.023622,\"clip\":false,\"children\":[]}",
                   "{\"type\":\"Line\",\"llx\":0.0,\"lly\":0.0,\"urx\":113.385827,\"ury\":56.692913,\"children\":[]}",
                   "{\"type\":\"Line\",\"llx\":113.385827,\"lly\":0.0,\"urx\":0.0,\"ury\":56.692913,\"children\":[]}",
                   "\"type\":\"Fill\"" }
            << QStringList {};
    }

    void shapesWriteTheirTokens()
    {
        QFETCH(QString, element);
        QFETCH(QStringList, fragments);
        QFETCH(QStringList, absent);
        const auto canvas = canvasOf(element);
        // The token is asked of the element itself, so the page's sheet, bleed and marks are not
        // in the text and cannot match a fragment by accident.
        const QString text = jobText(firstElement(*canvas)->toPdflib(m_host.get()));
        for (const QString& fragment : fragments)
            QVERIFY2(text.contains(fragment), qPrintable(fragment + QStringLiteral("\nnot in\n") + text));
        for (const QString& fragment : absent)
            QVERIFY2(!text.contains(fragment), qPrintable(fragment + QStringLiteral("\nin\n") + text));
    }

    // An element that paints nothing still shows its children, as the canvas does.
    void anElementThatPaintsNothingKeepsItsChildren_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("rectangle") << "rectangle";
        QTest::newRow("ellipse") << "ellipse";
        QTest::newRow("circle") << "circle";
        QTest::newRow("triangle") << "triangle";
        QTest::newRow("line") << "line";
        QTest::newRow("text") << "text";
    }

    void anElementThatPaintsNothingKeepsItsChildren()
    {
        QFETCH(QString, kind);
        // The parent's colour 00FF0000 has alpha 0 and it has no stroke, so nothing of its own is
        // painted; the child's opaque colour is what the last check looks for.
        const auto canvas = canvasOf(
            QString::fromUtf8("{\"type\":\"%1\",\"id\":\"a\",\"fillColors\":[\"00FF0000\"],\"children\":[ {\"type\":\"rectangle\",\"id\":\"b\",\"fillColors\":[\"FF12AB34\"],\"children\":[]}]}")
                .arg(kind));
        const ITokenPtr save = firstElement(*canvas)->toPdflib(m_host.get());
        // The first four tokens set up the frame: move to the centre, rotate, scale, move back to
        // the lower-left corner. The child then follows in a Save of its own at index 4, so its
        // transformations do not carry over to later tokens.
        QStringList expected { "Translate", "Rotate", "Scale", "Translate", "Save" };
        // Text adds its flow even when it has no pieces, and after the children, so the child's
        // Save stays at index 4 for this kind too.
        if (kind == QLatin1String("text"))
            expected << "Translate" << "Textflow";
        QCOMPARE(childTypes(save), expected);
        QVERIFY(jobText(save.get()->children().at(4)).contains(QLatin1String("\"color\":\"12AB34\"")));
    }

    // A circle with both stroke and fill is written as two arcs. The children must be attached
    // once, not with each arc, and after the closed, filled arc, since paint that comes later in a
    // PDF covers what came before.
    void aStrokedAndFilledCircleDrawsItsChildrenOnce()
    {
        const auto canvas = canvasOf(QString::fromUtf8("{\"type\":\"circle\",\"id\":\"c\",\"strokeWidth\":1.0, \"fillColors\":[\"FF12AB34\"],\"children\":[{\"type\":\"rectangle\",\"id\":\"in\",\"fillColors\":[\"FF123456\"],\"children\":[]}]}"));
        const QString text = jobText(firstElement(*canvas)->toPdflib(m_host.get()));
        QCOMPARE(text.count(QLatin1String("\"color\":\"123456\"")), 1);
        QVERIFY(text.indexOf(QLatin1String("\"closed\":true")) < text.indexOf(QLatin1String("\"color\":\"123456\"")));
    }

    // Compares three kinds of element that hold others or guide layout. The container and the
    // group are given transparent fills, so no paint tokens of their own come between the frame
    // and the children.
    void containersPrintGroupsClipAndGridsLeaveNoTrace()
    {
        const auto canvas = canvasOf(
            QString::fromUtf8("{\"type\":\"container\",\"id\":\"k\",\"fillColors\":[\"transparent\"],\"children\":[ "
                              "{\"type\":\"rectangle\",\"id\":\"inside\",\"fillColors\":[\"FF654321\"],\"children\":[]}"
                              "]}, {\"type\":\"grid\",\"id\":\"g\",\"strokeWidth\":1.0,\"children\":[]}, "
                              "{\"type\":\"group\",\"id\":\"gr\",\"offset\":{\"dx\":10.0,\"dy\":10.0},\"size\":{"
                              "\"width\":20.0,\"height\":10.0},\"fillColors\":[\"transparent\"],\"children\":[ "
                              "{\"type\":\"rectangle\",\"id\":\"r\",\"fillColors\":[\"FF123456\"],\"size\":{\"width\":"
                              "20.0,\"height\":10.0},\"children\":[]}]}"));
        const QList<ElementModel*> elements = canvas->root()->children().first()->children();
        // A stored container prints its elements as the canvas shows them, without clipping them.
        const ITokenPtr container = elements.at(0)->toPdflib(m_host.get());
        QVERIFY(container);
        QCOMPARE(childTypes(container), (QStringList { "Translate", "Rotate", "Scale", "Translate", "Save" }));
        QVERIFY(jobText(container).contains(QLatin1String("\"color\":\"654321\"")));
        // A grid converts to a null token even with a stroke width set, so code that collects
        // children's tokens has to cope with null.
        QVERIFY(!elements.at(1)->toPdflib(m_host.get()));
        // A group clips its elements at its box, as the canvas does.
        const ITokenPtr group = elements.at(2)->toPdflib(m_host.get());
        // The clipping Rectangle has to come before the child's Save, because a clip affects just
        // what is drawn after it. The container above has no such token.
        QCOMPARE(childTypes(group), (QStringList { "Translate", "Rotate", "Scale", "Translate", "Rectangle", "Save" }));
        QVERIFY(jobText(group->children().at(4)).contains(QLatin1String("\"clip\":true")));
        // The group's frame is its own lower-left corner: a child filling it is centred on it.
        {
            // The child fills the 20 x 10 mm group, so its centre is at (10, 5) mm, 28.346457 and
            // 14.173228 points. The group's own height, not the page's 297 mm, is what y is
            // flipped against, and the group's offset of 10 mm must not show up here again.
            const bool ok = jobText(group->children().at(5))
                                .startsWith(QLatin1String("{\"type\":\"Save\",\"children\":[{\"type\":\"Translate\","
                                                          "\"tx\":28.346457,\"ty\":14.173228"));
            QVERIFY(ok);
        }
        // Converting the whole page checks that the container's contents also get through the
        // page's collecting of its children.
        QVERIFY(jobText(canvas->root()->children().first()->toPdflib(m_host.get())).contains(QLatin1String("654321")));
    }

    // A group or container left at the default fill shows a grey box on the canvas, and in the PDF, untinted.
    void aGroupPaintsItsFillUntinted()
    {
        // No fill colour is given, so the default applies. The tint of 128 would give about 0.502
        // on a rectangle, but must be ignored here.
        const auto canvas = canvasOf(QString::fromUtf8("{\"type\":\"group\",\"id\":\"gr\",\"fillTints\":[128],\"size\":"
                                                       "{\"width\":20.0,\"height\":10.0},\"children\":[]}"));
        const ITokenPtr group = firstElement(*canvas)->toPdflib(m_host.get());
        QCOMPARE(childTypes(group),
            (QStringList { "Translate", "Rotate", "Scale", "Translate", "Strokefillcontext", "Rectangle" }));
        const QString fill = jobText(group->children().at(4));
        // The expected name is computed with the same helper the conversion offers, so the test
        // pins which grey is used and not how that grey is spelled.
        QVERIFY2(fill.contains(QLatin1String("\"tint\":1.0,\"color\":\"")
                     + PdflibPrimitives::_pdflibColorToName(QColor(0x9E, 0x9E, 0x9E)) + u'"'),
            qPrintable(fill));
    }

    void pagesSitOnASheetWithBleedAndMarks_data()
    {
        QTest::addColumn<QString>("fill");
        QTest::addColumn<QStringList>("paginaTypes");
        // The two fills differ in alpha alone. Without paint, the page content starts with a
        // Translate, its clipping Rectangle and the shift to the trim corner; a painted page puts
        // its background between the first Translate and the clip.
        QTest::newRow("no fill") << "[\"00FFFFFF\"]"
                                 << QStringList { "Translate", "Rectangle", "Translate" };
        QTest::newRow("white fill") << "[\"FFFFFFFF\"]"
                                    << QStringList { "Translate", "Strokefillcontext", "Rectangle", "Translate" };
    }

    // Follows one page of 210 x 297 mm from the sheet size down to its layers. All the numbers
    // derive from two margins: 10 mm around the trimmed page and, inside that, 3 mm of bleed.
    void pagesSitOnASheetWithBleedAndMarks()
    {
        QFETCH(QString, fill);
        QFETCH(QStringList, paginaTypes);
        const auto canvas = canvasOf({}, QString::fromUtf8("{\"type\":\"page\",\"id\":\"p\",\"fillColors\":%1, \"size\":{\"width\":210.0,\"height\":297.0},\"children\":[]}")
                                             .arg(fill));
        const ITokenPtr page = canvas->root()->children().first()->toPdflib(m_host.get());
        const QString text = jobText(page);
        {
            // The sheet is 230 x 317 mm, the page plus 10 mm on each side. The trim box runs from
            // 10 mm to 220 and 307 mm, and the bleed box lies 3 mm outside it, from 7 mm to 223
            // and 310 mm. topdown=false keeps the origin at the bottom left, which the flipped y
            // values elsewhere rely on.
            const bool ok = text.startsWith(QLatin1String("{\"type\":\"Page\",\"width\":651.968504,\"height\":898.582677,\"master\":\"\","
                                              "\"masterpage\":1,\"masterpages\":\"\",\"template\":\"\",\"templatepage\":1,"
                                              "\"options\":\"topdown=false\",\"mediabox\":\"0.0 0.0 651.968504 898.582677\","
                                              "\"cropbox\":\"\",\"trimbox\":\"28.346457 28.346457 623.622047 870.23622\","
                                              "\"bleedbox\":\"19.84252 19.84252 632.125984 878.740157\",\"artbox\":\"\","));
            QVERIFY(ok);
        }
        QCOMPARE(childTypes(page), (QStringList { "Layer", "Layer", "Layer" }));
        const ITokenPtr pagina = page->children().at(0)->children().at(0);
        QCOMPARE(childTypes(pagina), paginaTypes);
        {
            // The clip covers the page plus its bleed, 216 x 303 mm, so elements that stick out
            // past the trim edge are still printed up to the bleed edge.
            const bool ok = holds(text, QLatin1String(
            "{\"type\":\"Rectangle\",\"llx\":0.0,\"lly\":0.0,\"urx\":612.283465,\"ury\":858.897638,\"clip\":true,\"children\":[]}"));
            QVERIFY(ok);
        }
        {
            // Moves by 3 mm from the bleed corner to the trim corner. Elements count from the
            // trimmed page, so without this step everything would be printed 3 mm too low and too
            // far left.
            const bool ok = holds(text, QLatin1String("{\"type\":\"Translate\",\"tx\":8.503937,\"ty\":8.503937,\"children\":[]}"));
            QVERIFY(ok);
        }
        {
            // A crop mark at the height of the upper trim edge, 307 mm. It stops at 7 mm, where
            // the bleed begins, so it does not run into the printed area.
            const bool ok = holds(text, 
            QLatin1String("{\"type\":\"Line\",\"llx\":0.0,\"lly\":870.23622,\"urx\":19.84252,\"ury\":870.23622,\"children\":[]}"));
            QVERIFY(ok);
        }
        {
            // The mark at the right trim edge, x = 220 mm, running up from the bottom of the
            // sheet. The closing brackets in the fragment show that it is the last child of its
            // parent.
            const bool ok = holds(text, 
            QLatin1String("{\"type\":\"Line\",\"llx\":623.622047,\"lly\":0.0,\"urx\":623.622047,\"ury\":19.84252,\"children\":[]}]}"));
            QVERIFY(ok);
        }
        {
            // The trim outline sits in its own layer and is set to overprint, so it does not knock
            // out the artwork below it. The line is 0.1 mm thick, 0.283465 points, and the
            // rectangle names its upper edge first: lly is 307 mm and ury is 10 mm.
            const bool ok = holds(text, QString::fromUtf8("{\"type\":\"Layer\",\"name\":\"Snij-file\",\"children\":[{\"type\":\"Strokefillcontext\","
                                            "\"children\":[{\"type\":\"Graphicsstate\",\"name\":\"Overprint\",\"children\":[]},"
                                            "{\"type\":\"Stroke\",\"weight\":0.283465,\"linecap\":\"butt\",\"linejoin\":\"miter\","
                                            "\"miterLimit\":4.0,\"alpha\":1.0,\"tint\":1.0,\"color\":\"cmyk(0,1,0,0)\","
                                            "\"dashArray\":\"\",\"children\":[]},{\"type\":\"Rectangle\",\"llx\":28.346457,"
                                            "\"lly\":870.23622,\"urx\":623.622047,\"ury\":28.346457,\"clip\":false,"
                                            "\"comment\":\"trimbox\",\"children\":[]}"));
            QVERIFY(ok);
        }
    }

    // The element must come out relative to the trimmed page, without sheet margin or bleed in its
    // own numbers. Its centre is (105, 148.5) mm, and moving back by the same amounts lands
    // exactly on (0, 0).
    void anElementFillingThePageFillsTheTrimBox()
    {
        const auto canvas = canvasOf(QString::fromUtf8("{\"type\":\"rectangle\",\"id\":\"r\",\"size\":{\"width\":210.0,\"height\":297.0},\"fillColors\":[\"FF123456\"],\"children\":[]}"));
        const QString text = jobText(firstElement(*canvas)->toPdflib(m_host.get()));
        QVERIFY(holds(text, QLatin1String("{\"type\":\"Translate\",\"tx\":297.637795,\"ty\":420.944882,\"children\":[]}")));
        QVERIFY(holds(text, QLatin1String("{\"type\":\"Translate\",\"tx\":-297.637795,\"ty\":-420.944882,\"children\":[]}")));
    }

    void textsBecomeFlowsHungFromTheTop_data()
    {
        QTest::addColumn<QString>("alignment");
        QTest::addColumn<QString>("shift");
        // The padding is 2 mm, 5.669291 points. The text is 12 mm high, so 24 mm of the 36 mm
        // inner height stay free. Top keeps y at 2 mm, bottom moves down by all of the free
        // height, 2 - 24 = -22 mm, and middle by half of it, 2 - 12 = -10 mm.
        QTest::newRow("top") << "top" << "{\"type\":\"Translate\",\"tx\":5.669291,\"ty\":5.669291,\"children\":[]}";
        QTest::newRow("bottom") << "bottom" << "{\"type\":\"Translate\",\"tx\":5.669291,\"ty\":-62.362205,\"children\":[]}";
        QTest::newRow("middle") << "middle" << "{\"type\":\"Translate\",\"tx\":5.669291,\"ty\":-28.346457,\"children\":[]}";
    }

    // The flow's box stays the same for the three alignments; what differs is the extra Translate
    // at index 4, placed between the frame and the Textflow.
    void textsBecomeFlowsHungFromTheTop()
    {
        QFETCH(QString, alignment);
        QFETCH(QString, shift);
        const auto canvas = canvasOf(QString::fromUtf8("{\"type\":\"text\",\"id\":\"t\",\"size\":{\"width\":100.0,\"height\":40.0}, \"spacing\":2.0,\"verticalAlignment\":\"%1\",\"textOffsetsY\":[6.0,12.0],\"fillColors\":[\"transparent\"], \"textPdflib\":[\"<fillcolor={spotname {black} 1}><save fontname={Roboto-Regular} encoding=unicode>Hallo\", \"\\rwereld<restore>\"],\"children\":[]}")
                                         .arg(alignment));
        const ITokenPtr save = firstElement(*canvas)->toPdflib(m_host.get());
        QCOMPARE(childTypes(save), (QStringList { "Translate", "Rotate", "Scale", "Translate", "Translate", "Textflow" }));
        QCOMPARE(jobText(save->children().at(4)), shift);
        const QString flow = jobText(save->children().at(5));
        // The box hangs from the top of the inner area: ury is 40 - 2 * 2 = 36 mm, 102.047244
        // points, and lly is 36 - 12 = 24 mm, 68.031496 points, 12 being the last text offset. The
        // default font comes from the save list, although a fillcolor list precedes it.
        const QString expected = QString::fromUtf8("{\"type\":\"Textflow\",\"name\":\"\",\"llx\":0.0,\"lly\":68.031496,"
                                               "\"urx\":263.622047,\"ury\":102.047244,\"rotate\":0.0,\"flowtype\":\"text\","
                                               "\"textoptions\":\"begoptlistchar=0x3c maxspacing=5000 fixedleading=true "
                                               "alignment=left fontname={Roboto-Regular} encoding=unicode\","
                                               "\"options\":\"showborder=false firstlinedist=xheight lastlinedist=0.0 "
                                               "verticalalign=bottom\",\"children\":[{\"type\":\"CDATA\",\"text\":\"<fillcolor=");
        QVERIFY2(flow.startsWith(expected), qPrintable(flow));
        // Each of the two text pieces stays a child of its own; they are not joined into one.
        QCOMPARE(save->children().at(5)->children().size(), 2);
    }

    void defaultFormattingComesFromTheFirstSaveList_data()
    {
        QTest::addColumn<QString>("piece");
        QTest::addColumn<QString>("align");
        QTest::addColumn<QString>("textoptions");
        // The options inside the save list are copied behind the fixed ones, without the word save
        // and without the brackets.
        QTest::newRow("save list")
            << "<save fontname=Arial fontsize=12>x<restore>" << "left"
            << "begoptlistchar=0x3c maxspacing=5000 fixedleading=true alignment=left fontname=Arial fontsize=12";
        // The list before the save list is passed over, and the surplus spaces around fontsize=9
        // are dropped.
        QTest::newRow("metrics list skipped")
            << "<?metrics pos=1><save  fontsize=9 >x<restore>" << "justify"
            << "begoptlistchar=0x3c maxspacing=5000 fixedleading=true alignment=justify fontsize=9";
        // The piece opens its lists with a semicolon, character code 0x3b, which is announced in
        // begoptlistchar in place of 0x3c for "<". The "<" in the middle of the text is then
        // ordinary text and must not be taken for a list.
        QTest::newRow("other option-list character")
            << ";save fontname=A>a<b;restore>" << "center"
            << "begoptlistchar=0x3b maxspacing=5000 fixedleading=true alignment=center fontname=A";
        // With nothing to copy, the options end in a space after the alignment. The comparison is
        // exact, so that space belongs to the expected result.
        QTest::newRow("no save list") << "<fillcolor=red>x" << "right"
                                      << "begoptlistchar=0x3c maxspacing=5000 fixedleading=true alignment=right ";
        QTest::newRow("empty text") << "" << "end" << "begoptlistchar=0x3c maxspacing=5000 fixedleading=true alignment=end ";
    }

    void defaultFormattingComesFromTheFirstSaveList()
    {
        QFETCH(QString, piece);
        QFETCH(QString, align);
        QFETCH(QString, textoptions);
        JsonList pieces;
        // An empty piece stands for a text without pieces, so the list stays empty and the flow
        // must have no children, yet still have its options.
        if (!piece.isEmpty())
            pieces.append(piece);
        JsonObjectV2 element = JsonObjectV2::fromJsonString(
            QString::fromUtf8("{\"type\":\"text\",\"id\":\"t\",\"textAlign\":\"%1\",\"children\":[]}").arg(align));
        // The piece is put in as a JSON value and not pasted into the text above, so serialising
        // takes care of any character that JSON needs escaped.
        element.put(QStringLiteral("textPdflib"), JsonValue(std::make_shared<JsonList>(pieces)));
        const auto canvas = canvasOf(element.toString());
        const ITokenPtr save = firstElement(*canvas)->toPdflib(m_host.get());
        // The flow is the last child of the Save, behind the frame and the alignment shift.
        // Reading one field from its JSON keeps the comparison free of the box coordinates.
        const JsonMapPtr flow = save->children().last()->toJson();
        QCOMPARE(flow->value(QStringLiteral("textoptions")).toText(), textoptions);
        QCOMPARE(save->children().last()->children().size(), pieces.size());
    }

    void imagesArePlacedInTheirFrame_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QStringList>("fragments");
        QTest::addColumn<QStringList>("types");
        // The same four frame tokens open each image; the rows append what follows them.
        const QStringList frame { "Translate", "Rotate", "Scale", "Translate" };
        // An imageAlpha of 0 is a real value and must come out as alpha 0.0, not be replaced by a
        // default of opaque. Without stroke, the 60 x 40 mm image fills its frame from (0, 0).
        QTest::newRow("square without outline")
            << "{\"type\":\"image\",\"id\":\"i\",\"imageId\":\"logo.png\",\"size\":{\"width\":60.0,\"height\":40.0},\"imageAlpha\":0, \"fillColors\":[\"transparent\"],\"children\":[]}"
            << QStringList { "{\"type\":\"Image\",\"name\":\"\",\"filename\":\"logo.png\",\"x\":0.0,\"y\":0.0,\"width\":170.07874,"
                             "\"height\":113.385827,\"alpha\":0.0,\"scale\":1.0,\"options\":\"\",\"imageFit\":\"contain\"," }
            << (frame + QStringList { "Image" });
        // The clipping ellipse and the image share a nested Save, so the clip ends with it. The
        // centre is (30, 20) mm and the radii are equal to it, which makes the ellipse touch all
        // four sides.
        QTest::newRow("round clip is centred on the image")
            << "{\"type\":\"image\",\"id\":\"i\",\"imageId\":\"logo.png\",\"imageClipMode\":\"round\",\"size\":{\"width\":60.0,\"height\":40.0}, \"fillColors\":[\"transparent\"],\"children\":[]}"
            << QStringList { "{\"type\":\"Save\",\"children\":[{\"type\":\"Ellipse\",\"x\":85.03937,\"y\":56.692914,"
                             "\"radiusx\":85.03937,\"radiusy\":56.692914,\"clip\":true,\"children\":[]},{\"type\":\"Image\"," }
            << (frame + QStringList { "Save" });
        // The outline ellipse has radii (60 - 2)/2 = 29 and (40 - 2)/2 = 19 mm. The clip is
        // smaller by half the stroke and the spacing, 1 + 3 = 4 mm, giving 25 and 15 mm around the
        // same centre. The image starts at 4 mm and measures 50 x 30 mm. The outline comes first,
        // outside the Save that clips.
        QTest::newRow("round clip with stroke and spacing")
            << "{\"type\":\"image\",\"id\":\"i\",\"imageId\":\"logo.png\",\"imageClipMode\":\"round\",\"strokeWidth\":2.0,\"spacing\":3.0, \"strokeCap\":\"round\",\"size\":{\"width\":60.0,\"height\":40.0},\"fillColors\":[\"transparent\"],\"children\":[]}"
            << QStringList { "{\"type\":\"Ellipse\",\"x\":82.204724,\"y\":53.858268,\"radiusx\":82.204724,\"radiusy\":53.858268,"
                             "\"clip\":false,\"children\":[]}",
                   "{\"type\":\"Ellipse\",\"x\":82.204724,\"y\":53.858268,\"radiusx\":70.866141,\"radiusy\":42.519685,\"clip\":true",
                   "\"linecap\":\"round\"", "\"x\":11.338583,\"y\":11.338583,\"width\":141.73228298425198,\"height\":85.03936998425198" }
            << (frame + QStringList { "Strokefillcontext", "Save" });
        // The model counts pages from 0 and pdflib from 1, so index 0 becomes page 1. useTrimbox
        // is not given, and the trim box is used by default.
        QTest::newRow("pdf page with the trim box")
            << "{\"type\":\"image\",\"id\":\"i\",\"imageId\":\"folder.pdf\",\"imageIsPdf\":true,\"pageIndex\":0, \"fillColors\":[\"FFFFFFFF\"],\"children\":[]}"
            << QStringList { "\"page\":1,", "\"pdiusebox\":\"trim\",\"rotate\":0.0,\"alpha\":1.0,\"scale\":1.0," }
            << (frame + QStringList { "Strokefillcontext", "Pdf" });
        // Switching the trim box off leaves pdiusebox empty instead of naming another box. No fill
        // is given here, but the default fill still produces the Strokefillcontext in front.
        QTest::newRow("pdf page without the trim box")
            << "{\"type\":\"image\",\"id\":\"i\",\"imageId\":\"folder.pdf\",\"imageIsPdf\":true,\"pageIndex\":2,\"useTrimbox\":false, \"children\":[]}"
            << QStringList { "\"page\":3,", "\"pdiusebox\":\"\"," }
            << (frame + QStringList { "Strokefillcontext", "Pdf" });
    }

    void imagesArePlacedInTheirFrame()
    {
        QFETCH(QString, element);
        QFETCH(QStringList, fragments);
        QFETCH(QStringList, types);
        const auto canvas = canvasOf(element);
        const ITokenPtr save = firstElement(*canvas)->toPdflib(m_host.get());
        // The types are compared before the text, so a wrong structure is reported as such and not
        // as a missing fragment.
        QCOMPARE(childTypes(save), types);
        const QString text = jobText(save);
        for (const QString& fragment : fragments)
            QVERIFY2(text.contains(fragment), qPrintable(fragment + QStringLiteral("\nnot in\n") + text));
    }

    void fitOptions_data()
    {
        QTest::addColumn<QString>("fit");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QSizeF>("box");
        QTest::addColumn<QSizeF>("image");
        QTest::addColumn<QString>("expected");
        const QSizeF box(100, 50);
        const QSizeF image(200, 100);
        QTest::newRow("contain") << "contain" << 1.0 << box << image << "showborder=false position={center} fitmethod=auto";
        QTest::newRow("fill") << "fill" << 1.0 << box << image << "showborder=false position={center} fitmethod=entire";
        QTest::newRow("cover") << "cover" << 1.0 << box << image << "showborder=false position={center} fitmethod=slice";
        // At scale 1 the box shows 100 x 50 of the 200 x 100 image. The clipping runs from y = 50
        // to 100 because the upper left part is kept and y counts from the bottom.
        QTest::newRow("none") << "none" << 1.0 << box << image << "matchbox={clipping={0.0 50.0 100.0 100.0}}";
        // At half scale the box covers 100/0.5 by 50/0.5, which is the whole 200 x 100 image.
        QTest::newRow("none at half scale") << "none" << 0.5 << box << image << "matchbox={clipping={0.0 0.0 200.0 100.0}}";
        // Filling the width makes the image 50 high in a box of 20, so it has to be cut. The width
        // ratio is 100/200 = 0.5, and the box times 0.5 gives the boxsize of 50 x 10.
        QTest::newRow("fit width, wider box")
            << "fitWidth" << 1.0 << QSizeF(100, 20) << image
            << "showborder=false position={center} boxsize={50.0 10.0} fitmethod=slice";
        // When box and image have the same proportions nothing is cut, and the result is the same
        // as for contain.
        QTest::newRow("fit width, same ratio") << "fitWidth" << 1.0 << box << image
                                               << "showborder=false position={center} fitmethod=auto";
        // The height ratio is 100/100 = 1, so the boxsize equals the box, and the 200 wide image
        // is cut to a width of 20.
        QTest::newRow("fit height, taller box")
            << "fitHeight" << 1.0 << QSizeF(20, 100) << image
            << "showborder=false position={center} boxsize={20.0 100.0} fitmethod=slice";
        // An image size of 0 x 0 and a scale of 0 both give an empty option string, even for
        // contain, which uses neither number in its text.
        QTest::newRow("not yet measured") << "contain" << 1.0 << box << QSizeF(0, 0) << "";
        QTest::newRow("no scale") << "contain" << 0.0 << box << image << "";
    }

    void fitOptions()
    {
        QFETCH(QString, fit);
        QFETCH(double, scale);
        QFETCH(QSizeF, box);
        QFETCH(QSizeF, image);
        QFETCH(QString, expected);
        const auto canvas = canvasOf(QString::fromUtf8("{\"type\":\"image\",\"id\":\"i\",\"imageFit\":\"%1\",\"imageScale\":%2, \"children\":[]}")
                                         .arg(fit, PdflibJson::number(scale)));
        // The helper takes the box and image sizes as arguments, so no provider or image file is
        // needed and the sizes can be chosen freely for each row.
        QCOMPARE(PdflibPrimitives::_pdflibImageOptions(*firstElement(*canvas), box, image), expected);
    }

    // A bare QObject carries no provider. The exception has to pass from the image through its
    // page out of the canvas conversion, instead of giving a job that silently lacks the image.
    void anImageNeedsAProvider()
    {
        const auto canvas = canvasOf(QString::fromUtf8("{\"type\":\"image\",\"id\":\"i\",\"children\":[]}"));
        QObject lonely;
        QVERIFY_THROWS_EXCEPTION(ZVProviderNotFound, (void)canvas->toPdflib(&lonely, {}));
    }

private:
    // The context handed to toPdflib. It is null until init has run and holds the provider
    // registered there.
    std::unique_ptr<QObject> m_host;
};

// Supplies main() with a QCoreApplication, so the tests run without a display. The .moc include
// below is needed because a class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TstPdflibConversions)
#include "tst_pdflib_conversions.moc"
