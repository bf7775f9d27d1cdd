/*
 * Checks how a legacy "fabric" JSON document becomes canvas elements, styled-text markup and
 * pages. A data row holds one legacy object as text; legacy() wraps it in a page, fromFabric()
 * imports that into m_canvas, and the outcome is compared as JSON, as markup or as a format error.
 * m_canvas lives as long as the test object, so an import replaces what an earlier one left, and
 * the failure test relies on that to see whether a broken import disturbs the page before it.
 */
#include "pkg_core/vo/json_object_v2.h"
#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/models/element_model.h"
#include "pkg_plumetta/vo/plumetta_format_error.h"
#include "pkg_rich_text_editor/controllers/zv_rich_text_controller.h"
#include "pkg_rich_text_editor/parsers/spannable_text_parser_sync.h"

#include <QRegularExpression>
#include <QTest>

namespace {

JsonMapPtr parse(const QString& text)
{
    return JsonObjectV2::fromJsonString(text).heldMap();
}

// A legacy page of 210 x 297 holding the given objects.
JsonMapPtr legacy(const QString& objects)
{
    // The objects are spliced in as raw text, so a caller may pass several separated by commas, or
    // an empty string for a page without objects.
    return parse(QStringLiteral(R"({"fabric":[{"type":"page","id":"Pagina 1","width":210,"height":297,"objects":[)")
        + objects + QStringLiteral("]}]}"));
}

// Text without font, size or fill comes out as Roboto, 14.0 and opaque black. The bold tag is
// still open when the text ends and must be closed before the font tags around it.
const QString kBold = QStringLiteral(
    R"(<span><ff value="Roboto"><fs value="14.0"><fg value="FF000000">a<b>b</b></fg></fs></ff></span>)");

} // namespace

class TestFabricImport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void importsElements_data();
    void importsElements();
    void convertsText_data();
    void convertsText();
    void errorsStopTheImport_data();
    void errorsStopTheImport();
    void pagesGetNewIdsAndTheViewIsReset();

private:
    ElementProperties& firstChild();
    CanvasModel m_canvas;
};

void TestFabricImport::init()
{
    // QTest runs init() before every data row. The source is set on the class and not on m_canvas,
    // so it also holds for the second canvas in the last test.
    CanvasModel::setFontFamilySource([] { return QStringList { "Open Sans", "Arial" }; });
}

ElementProperties& TestFabricImport::firstChild()
{
    // Needs an import that left at least one element on the first page, since first() may not be
    // called on an empty list.
    return *m_canvas.pageWidgets().first()->children.first();
}

// Lengths are divided by ten and positions then lose 10. For the stroked rectangle the stroke of
// 10/10 = 1 lies outside the shape: dx is 200/10 - 10 - 1 = 9, dy is 300/10 - 10 - 1 = 19, and the
// size is 40 + 2 by 10 + 2. An offset of zero is left out of the written form, as in the rows with
// left and top at 100.
void TestFabricImport::importsElements_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("written");
    // ids are new on every import; the written form leaves them out
    QTest::newRow("rectangle with stroke")
        << R"({"type":"rect","id":"kader","left":200,"top":300,"width":400,"height":100,"scaleX":1,"strokeWidth":10})"
        << R"({"type":"rectangle","name":"kader","fillColors":["transparent"],"offset":{"dx":9.0,"dy":19.0},)"
           R"("rotationDuration":200,"size":{"width":42.0,"height":12.0},"scaleDuration":200,)"
           R"("strokeColor":"transparent","strokeWidth":1.0,"children":[]})";
    // Member positions count from the centre of the group: -100 + 200/2 and -50 + 100/2 are both
    // 0, so this member lies in the top left corner and has no offset written.
    QTest::newRow("group member placed from the group's centre")
        << R"({"type":"group","width":200,"height":100,"left":100,"top":100,"objects":[)"
           R"j({"type":"rect","left":-100,"top":-50,"width":10,"height":10,"fill":"rgb(255,0,0)"}]})j"
        << R"({"type":"group","fillColors":["transparent"],"rotationDuration":200,"size":{"width":20.0,)"
           R"("height":10.0},"scaleDuration":200,"strokeColor":"transparent","children":[{"type":"rectangle",)"
           R"("fillColors":["FFFF0000"],"rotationDuration":200,"size":{"width":1.0,"height":1.0},"scaleDuration":200,)"
           R"("strokeColor":"transparent","children":[]}]})";
    // Zero width makes the line vertical, written as lineMode north. The height is 300/10 = 30 and
    // dy is 200/10 - 10 = 10.
    QTest::newRow("vertical line") << R"({"type":"line","left":200,"top":200,"width":0,"height":300,"stroke":"#FF0000"})"
                                   << R"({"type":"line","fillColors":["transparent"],"lineMode":"north",)"
                                      R"("offset":{"dx":7.5,"dy":10.0},"rotationDuration":200,"size":{"width":0.0,)"
                                      R"("height":30.0},"scaleDuration":200,"strokeColor":"FFFF0000","children":[]})";
    // Only scaleX is given, yet both sides become 100 * 2 / 10 = 20. The radius does not follow
    // the scale: 50/10 = 5. An object that is not selectable arrives locked.
    QTest::newRow("circle keeps its aspect")
        << R"({"type":"circle","left":100,"top":100,"width":100,"height":100,"scaleX":2,"fill":"#FF0000",)"
           R"("selectable":false,"lockScalingX":true,"rx":50})"
        << R"({"type":"circle","fillColors":["FFFF0000"],"locked":true,"lockScaling":true,)"
           R"("rotationDuration":200,"size":{"width":20.0,"height":20.0},"radius":5.0,"scaleDuration":200,)"
           R"("strokeColor":"transparent","withAspectRatio":true,"children":[]})";
    QTest::newRow("image keeps its file")
        << R"({"type":"image","file":"#31:2","left":100,"top":100,"width":100,"height":100})"
        << R"({"type":"image","fillColors":["transparent"],"imageId":"#31:2","rotationDuration":200,)"
           R"("size":{"width":10.0,"height":10.0},"scaleDuration":200,"strokeColor":"transparent",)"
           R"("withAspectRatio":true,"children":[]})";
}

void TestFabricImport::importsElements()
{
    QFETCH(QString, object);
    QFETCH(QString, written);
    // The rectangle with id "trimbox" and the path must both be dropped, which is why the page is
    // expected to hold one child.
    m_canvas.fromFabric(nullptr, legacy(object + QStringLiteral(R"(,{"type":"rect","id":"trimbox"},{"type":"path"})")));
    ElementModel* page = m_canvas.root()->children().first();
    QCOMPARE(page->children().size(), 1);
    JsonMapPtr map = page->children().first()->toMap();
    QCOMPARE(map->take(QStringLiteral("id")).toText().size(), 36);
    // The child map is reached through pointers, so taking its id here also takes it out of the
    // map compared below. Only the group row has a child.
    if (const JsonValue children = map->value(QStringLiteral("children")); !children.toList()->isEmpty())
        children.toList()->first().toMap()->take(QStringLiteral("id"));
    QCOMPARE(JsonObjectV2(JsonValue(map)).toString(), written);
}

void TestFabricImport::convertsText_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("markup");
    QTest::newRow("last letter bold, closed with the text")
        << R"({"type":"text","text":"ab","styles":{"0":{"1":{"fontWeight":"bold"}}}})" << kBold;
    QTest::newRow("bold throughout")
        << R"({"type":"text","text":"ab","styles":{"0":{"0":{"fontWeight":"bold"},"1":{"fontWeight":"bold"}}}})"
        << R"(<span><ff value="Roboto"><fs value="14.0"><fg value="FF000000"><b>ab</b></fg></fs></ff></span>)";
    // Italic was opened first and ends at "c" while bold goes on. Tags must nest, so bold is
    // closed with italic and opened again for "c".
    QTest::newRow("a style that ends below another closes and reopens it")
        << R"({"type":"text","text":"abc","styles":{"0":{"0":{"fontStyle":"italic"},)"
           R"("1":{"fontStyle":"italic","fontWeight":"bold"},"2":{"fontWeight":"bold"}}}})"
        << R"(<span><ff value="Roboto"><fs value="14.0"><fg value="FF000000"><i>a<b>b</b></i><b>c</b></fg></fs></ff></span>)";
    // The first family of the list is used, without its quotes. The alpha of 0.5 is not kept: the
    // colour is written with FF.
    QTest::newRow("family and size")
        << R"j({"type":"i-text","text":"x","fontFamily":"'Open Sans', sans-serif","fontSize":100,"fill":"rgba(255,0,0,0.5)"})j"
        << R"(<span><ff value="Open Sans"><fs value="3.5"><fg value="FFFF0000">x</fg></fs></ff></span>)";
    QTest::newRow("unstyled column closes everything")
        << R"({"type":"textbox","text":"abc","styles":{"0":{"0":{"underline":true,"deltaY":-2},"2":{"deltaY":3}}}})"
        << R"(<span><ff value="Roboto"><fs value="14.0"><fg value="FF000000"><u><sup>a</sup></u>b<sub>c</sub></fg></fs></ff></span>)";
    QTest::newRow("line starts reset the column")
        << R"({"type":"text","text":"abcd","_textLines":[2],"styles":{"1":{"0":{"fontStyle":"italic"}}}})"
        << R"(<span><ff value="Roboto"><fs value="14.0"><fg value="FF000000">ab<i>c</i>d</fg></fs></ff></span>)";
    QTest::newRow("characters and font are escaped")
        << R"({"type":"text","text":"A&<b>","fontFamily":"Open Sans\" x"})"
        << R"(<span><ff value="Open Sans"><fs value="14.0"><fg value="FF000000">A&amp;&lt;b&gt;</fg></fs></ff></span>)";
}

void TestFabricImport::convertsText()
{
    QFETCH(QString, object);
    QFETCH(QString, markup);
    m_canvas.fromFabric(nullptr, legacy(object));
    QCOMPARE(firstChild().text, markup);
    QCOMPARE(firstChild().type, ElementType::text);
    // The styled-text reader takes the whole text, or nothing of it.
    ZVRichTextController controller;
    // Stays empty unless the parser calls back before fromString() returns, so rejected markup
    // fails the comparison. Escapes must be undone as well, since the legacy text is the raw one.
    QString read;
    SpannableTextParserSync(controller).fromString(markup, [&read](const QString& text, const SpannableList&) {
        read = text;
    });
    QCOMPARE(read, JsonObjectV2::fromJsonString(object).getString(QStringLiteral("text")));
}

void TestFabricImport::errorsStopTheImport_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("key");
    // A string is refused even when it reads as a number; nothing is converted silently.
    QTest::newRow("text where a number is read") << R"({"type":"rect","id":"r","left":"5"})" << "left";
    QTest::newRow("lock flag not a boolean") << R"({"type":"rect","id":"r","lockMovementX":"yes"})" << "lockMovementX";
    QTest::newRow("unknown line cap") << R"({"type":"line","id":"r","strokeLineCap":"pointed"})" << "strokeLineCap";
    QTest::newRow("objects not a list") << R"({"type":"group","id":"r","objects":{}})" << "objects";
    QTest::newRow("text lines not a list") << R"({"type":"text","id":"r","_textLines":3})" << "_textLines";
    QTest::newRow("radius not numeric") << R"({"type":"rect","id":"r","rx":"wide"})" << "rx";
}

void TestFabricImport::errorsStopTheImport()
{
    QFETCH(QString, object);
    QFETCH(QString, key);
    // A good import comes first, so that the last check can tell an untouched canvas from one that
    // the failed import emptied or half filled.
    m_canvas.fromFabric(nullptr, legacy(R"({"type":"circle","id":"kept"})"));
    try {
        m_canvas.fromFabric(nullptr, legacy(object));
        QFAIL("no format error");
    } catch (const PlumettaFormatError& error) {
        QCOMPARE(error.key(), key);
        QCOMPARE(error.elementId(), QStringLiteral("r"));
    }
    QCOMPARE(firstChild().name, QStringLiteral("kept"));
}

void TestFabricImport::pagesGetNewIdsAndTheViewIsReset()
{
    m_canvas.setScale(nullptr, 3);
    // Without a "fabric" key the import leaves the view alone, so the scale of 3 survives; a real
    // legacy page sets it back to 1.
    m_canvas.fromFabric(nullptr, parse(R"({"other":[]})"));
    QCOMPARE(m_canvas.scale(), 3.0);
    m_canvas.fromFabric(nullptr, legacy({}));
    // Copied now, because the second import below replaces the page. The legacy id lives on as the
    // name only.
    const QString firstId = m_canvas.pageWidgets().first()->id;
    QCOMPARE(m_canvas.pageWidgets().first()->name, QStringLiteral("Pagina 1"));
    QCOMPARE(m_canvas.scale(), 1.0);
    QCOMPARE(m_canvas.pageLayoutBox(), QSizeF(999, 999));
    m_canvas.fromFabric(nullptr, legacy({}));
    QVERIFY(m_canvas.pageWidgets().first()->id != firstId);
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[0-9a-f]{4}-[0-9a-f]{12}$"))
                .match(firstId)
                .hasMatch());
    // a legacy page round-trips as a canvas document
    const QString stored = JsonObjectV2(JsonValue(m_canvas.toMap())).toString();
    CanvasModel other;
    other.fromMap(nullptr, m_canvas.toMap());
    QCOMPARE(JsonObjectV2(JsonValue(other.toMap())).toString(), stored);
    // groups nested past the limit are a format error, not a deep recursion
    QString nested = QStringLiteral(R"({"type":"rect"})");
    // The rectangle ends up inside 300 groups, built from the inside out.
    for (int i = 0; i < 300; ++i)
        nested = QStringLiteral(R"({"type":"group","objects":[%1]})").arg(nested);
    QVERIFY_THROWS_EXCEPTION(PlumettaFormatError, m_canvas.fromFabric(nullptr, legacy(nested)));
}

QTEST_GUILESS_MAIN(TestFabricImport)
#include "tst_fabric_import.moc"
