/*
 * Loads canvas JSON through CanvasModel::fromMap and compares what toMap writes back as text, so
 * key order and number form count as much as values. Most cases wrap their elements in a one-page
 * document, load it, and look at page p1 or at the written text. Others provoke format errors and
 * check that the canvas keeps what it held before. Each test builds its own CanvasModel, so
 * nothing passes from one test to the next.
 */
#include "pkg_core/vo/json_object_v2.h"
#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/models/element_model.h"
#include "pkg_plumetta/vo/plumetta_format_error.h"
#include "pkg_vantle_flux/microtasks.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The parsed map keeps integers and reals apart, and the rows that refuse 2.0 for strokeTint or 1
// for textComputedOffsetTop rely on that.
JsonMapPtr parse(const QString& text)
{
    return JsonObjectV2::fromJsonString(text).heldMap();
}

QString write(const JsonMapPtr& map)
{
    return JsonObjectV2(JsonValue(map)).toString();
}

// One page holding the given element objects (JSON text).
QString document(const QString& children)
{
    // The children text goes in as it stands, so a caller may pass several elements parted by
    // commas, or something that is no element at all, such as 3.
    return QStringLiteral(R"({"type":"plumetta","id":"plumetta","children":[{"type":"page","id":"p1","size":)"
                          R"({"width":210.0,"height":297.0},"children":[)")
        + children + QStringLiteral("]}]}");
}

} // namespace

// QTest runs the private slots in the order declared here. A slot whose name ends in _data fills
// the table for the slot of the same name without that ending, which then runs once per row.
class TestCanvasDocument : public QObject
{
    Q_OBJECT

private slots:
    void readsElementValues_data();
    void readsElementValues();
    void formatErrorsNameElementAndKey_data();
    void formatErrorsNameElementAndKey();
    void formatErrorKeepsPreviousDocument();
    void nestingPastTheLimitIsAFormatError();
    void sparseWriter_data();
    void sparseWriter();
    void usedColoursAndFonts();
    void emptyCanvas();
    void viewStateRoundTrip();
    void duplicateIdsKeepTheLast();
    void factoryDropsNonElements();
    void roundTripIsByteExact_data();
    void roundTripIsByteExact();
    void otherRootTypeIsIgnored();
};

void TestCanvasDocument::readsElementValues_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("written");

    // Six digits get FF put in front as alpha, and the hash is not written back: "#00FF00" becomes
    // "FF00FF00".
    QTest::newRow("six-digit fill with hash reads opaque")
        << R"({"type":"rectangle","id":"r","fillColors":["#00FF00"]})"
        << R"({"type":"rectangle","id":"r","fillColors":["FF00FF00"],"children":[]})";
    QTest::newRow("eight digits keep alpha")
        << R"({"type":"rectangle","id":"r","fillColors":["8000FF00"]})"
        << R"({"type":"rectangle","id":"r","fillColors":["8000FF00"],"children":[]})";
    // The three spellings come out as one word. The list still has three entries, because fill
    // colours keep duplicates, unlike the used sets.
    QTest::newRow("transparent forms") << R"({"type":"rectangle","id":"r","fillColors":["#0","0","transparent"]})"
                                       << R"({"type":"rectangle","id":"r","fillColors":)"
                                          R"(["transparent","transparent","transparent"],"children":[]})";
    // Only the width is given, so the height comes from the default of 50. The whole size is
    // written once one side differs from the default.
    QTest::newRow("integer where a real goes")
        << R"({"type":"circle","id":"c","angle":45,"size":{"width":10}})"
        << R"({"type":"circle","id":"c","angle":45.0,"size":{"width":10.0,"height":50.0},"children":[]})";
    // Members of these lists may be numbers written as text, while a plain key such as angle
    // refuses "45". Positions are written as integers and widths as reals, in the writer's key
    // order and not in that of the input.
    QTest::newRow("numeric texts in layout lists")
        << R"({"type":"text","id":"t","textWidths":["12.5",3],"textPositions":["4",5]})"
        << R"({"type":"text","id":"t","textPositions":[4,5],"textWidths":[12.5,3.0],"children":[]})";
    // The first occurrence keeps its place: Roboto, Arial, Roboto becomes Roboto, Arial.
    QTest::newRow("used sets drop duplicates")
        << R"({"type":"text","id":"t","usedFonts":["Roboto","Arial","Roboto"]})"
        << R"({"type":"text","id":"t","usedFonts":["Roboto","Arial"],"children":[]})";
    // A null raises no error, and since the value is then the default, the writer leaves the key
    // out.
    QTest::newRow("null means default") << R"({"type":"line","id":"l","angle":null,"lineMode":null})"
                                        << R"({"type":"line","id":"l","children":[]})";
    QTest::newRow("unknown keys are not written back") << R"({"type":"line","id":"l","colour":"red"})"
                                                       << R"({"type":"line","id":"l","children":[]})";
    QTest::newRow("image id taken as it stands") << R"({"type":"image","id":"i","imageId":"#31:2"})"
                                                 << R"({"type":"image","id":"i","imageId":"#31:2","children":[]})";
}

void TestCanvasDocument::readsElementValues()
{
    QFETCH(QString, element);
    QFETCH(QString, written);
    CanvasModel canvas;
    canvas.fromMap(nullptr, parse(document(element)));
    ElementModel* page = canvas.modelById(QStringLiteral("p1"));
    QVERIFY(page);
    QCOMPARE(page->children().size(), 1);
    // Only the element's own map is compared, so the page around it does not appear in the
    // expected text.
    QCOMPARE(write(page->children().first()->toMap()), written);
}

void TestCanvasDocument::formatErrorsNameElementAndKey_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("elementId");
    QTest::addColumn<QString>("key");

    QTest::newRow("text where a number goes") << R"({"type":"rectangle","id":"r","angle":"45"})" << "r" << "angle";
    // A real is refused for an integer key even when it is whole.
    QTest::newRow("real where an integer goes")
        << R"({"type":"rectangle","id":"r","strokeTint":2.0})" << "r" << "strokeTint";
    // This key is stricter than angle, which takes the integer 45 and writes it as 45.0.
    QTest::newRow("integer in a real-only key")
        << R"({"type":"text","id":"t","textComputedOffsetTop":1})" << "t" << "textComputedOffsetTop";
    QTest::newRow("integer where an array goes")
        << R"({"type":"rectangle","id":"r","fillColors":5})" << "r" << "fillColors";
    QTest::newRow("non-text in a text array")
        << R"({"type":"text","id":"t","textPdflib":["a",1]})" << "t" << "textPdflib";
    QTest::newRow("unknown enumeration name")
        << R"({"type":"line","id":"l","lineMode":"west"})" << "l" << "lineMode";
    QTest::newRow("not a colour") << R"({"type":"line","id":"l","strokeColor":"zz"})" << "l" << "strokeColor";
    // An element without a readable id cannot be named itself, so the error carries the id of its
    // parent, here page p1.
    QTest::newRow("no text id") << R"({"type":"line","id":7})" << "p1" << "id";
    QTest::newRow("missing id") << R"({"type":"line"})" << "p1" << "id";
    // The bad member sits in the page's list, so the page and its children key are reported.
    QTest::newRow("child that is no object") << R"(3)" << "p1" << "children";
    // A key inside a nested object is reported with its path, joined by a dot.
    QTest::newRow("member of an offset") << R"({"type":"line","id":"l","offset":{"dx":"1"}})" << "l" << "offset.dx";
    QTest::newRow("boolean as number") << R"({"type":"line","id":"l","locked":1})" << "l" << "locked";
}

void TestCanvasDocument::formatErrorsNameElementAndKey()
{
    QFETCH(QString, element);
    QFETCH(QString, elementId);
    QFETCH(QString, key);
    CanvasModel canvas;
    try {
        canvas.fromMap(nullptr, parse(document(element)));
        // Reached only when fromMap returns without throwing, which would otherwise let the row
        // pass unchecked.
        QFAIL("no format error");
    } catch (const PlumettaFormatError& error) {
        QCOMPARE(error.elementId(), elementId);
        QCOMPARE(error.key(), key);
        QVERIFY(QString::fromUtf8(error.what()).contains(key));
    }
}

// A load takes effect as a whole or not at all: after a format error the canvas still holds the
// earlier document.
void TestCanvasDocument::formatErrorKeepsPreviousDocument()
{
    CanvasModel canvas;
    canvas.fromMap(nullptr, parse(document(R"({"type":"circle","id":"c"})")));
    const QString before = write(canvas.toMap());
    ElementModel* circle = canvas.modelById(QStringLiteral("c"));
    QVERIFY_THROWS_EXCEPTION(PlumettaFormatError,
        canvas.fromMap(nullptr, parse(document(R"({"type":"circle","id":"d","angle":true})"))));
    QCOMPARE(write(canvas.toMap()), before);
    // Compares pointers, so the circle must be the very same model object and not an equal one
    // built again.
    QCOMPARE(canvas.modelById(QStringLiteral("c")), circle);
    QVERIFY_THROWS_EXCEPTION(PlumettaFormatError,
        canvas.fromMap(nullptr, parse(R"({"type":"plumetta","scale":2})")));
    // The root's scale was refused, so the value in the canvas must still be the 1.0 it had before
    // the call.
    QCOMPARE(canvas.scale(), 1.0);
}

void TestCanvasDocument::nestingPastTheLimitIsAFormatError()
{
    // Builds from the inside out: nested(2) gives g1 around g0 around the leaf. The inner text is
    // filled in by the last arg(), so no later call searches it for place markers.
    auto nested = [](int groups) {
        QString inner = QStringLiteral(R"({"type":"rectangle","id":"leaf"})");
        for (int i = 0; i < groups; ++i)
            inner = QStringLiteral(R"({"type":"group","id":"g%1","children":[%2]})").arg(i).arg(inner);
        return document(inner);
    };
    // root, page, groups, leaf
    const int allowed = ElementProperties::MaxDepth - 3;
    CanvasModel canvas;
    canvas.fromMap(nullptr, parse(nested(allowed)));
    QVERIFY(canvas.modelById(QStringLiteral("leaf")));
    const QString written = write(canvas.toMap());
    QVERIFY(written.contains(QStringLiteral("leaf")));
    try {
        canvas.fromMap(nullptr, parse(nested(allowed + 1)));
        QFAIL("no format error");
    } catch (const PlumettaFormatError& error) {
        // The error names the list that would have led one level too deep, not a key of the leaf.
        QCOMPARE(error.key(), QStringLiteral("children"));
    }
    QCOMPARE(write(canvas.toMap()), written);
    // 400 levels stay within the JSON parser's limit but far past the element limit
    QVERIFY_THROWS_EXCEPTION(PlumettaFormatError, canvas.fromMap(nullptr, parse(nested(400))));
}

void TestCanvasDocument::sparseWriter_data()
{
    // The column names must match those of readsElementValues_data, because sparseWriter runs that
    // test's body and QFETCH looks columns up by name.
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("written");

    // Type, id and children are written even when all else is default; a size equal to 50 by 50 is
    // left out.
    QTest::newRow("all defaults") << R"({"type":"rectangle","id":"r","size":{"width":50.0,"height":50.0}})"
                                  << R"({"type":"rectangle","id":"r","children":[]})";
    // Values are rounded to six decimals before they are compared with the default: 50.0000004
    // becomes 50.0 and is dropped. The tiny angle in the next row goes the same way, to 0.0.
    QTest::newRow("rounded size equals the default")
        << R"({"type":"rectangle","id":"r","size":{"width":50.0000004,"height":50}})"
        << R"({"type":"rectangle","id":"r","children":[]})";
    QTest::newRow("tiny angle writes nothing") << R"({"type":"rectangle","id":"r","angle":0.0000001})"
                                               << R"({"type":"rectangle","id":"r","children":[]})";
    // Colours are compared after reading, so neither the missing alpha nor the hash makes them
    // differ from the default.
    QTest::newRow("default grey fill and black stroke")
        << R"({"type":"rectangle","id":"r","fillColors":["9E9E9E"],"strokeColor":"#000000"})"
        << R"({"type":"rectangle","id":"r","children":[]})";
    // The seventh decimal is a 7, so 12.12345678 is rounded up to 12.123457 and not cut off.
    QTest::newRow("reals keep six decimals") << R"({"type":"rectangle","id":"r","angle":12.12345678})"
                                             << R"({"type":"rectangle","id":"r","angle":12.123457,"children":[]})";
    QTest::newRow("empty child order dropped, filled kept")
        << R"({"type":"container","id":"k","childOrder":["a"]})"
        << R"({"type":"container","id":"k","children":[],"childOrder":["a"]})";
    // The list is written whole: the 255 stays in front of the 128, since leaving it out would
    // shift the second tint to the first place.
    QTest::newRow("second fill tint is no default")
        << R"({"type":"rectangle","id":"r","fillTints":[255,128]})"
        << R"({"type":"rectangle","id":"r","fillTints":[255,128],"children":[]})";
    // A missing id is a format error on reading, so an empty one has to be written for the text to
    // load again.
    QTest::newRow("empty id is kept for the reader")
        << R"({"type":"rectangle","id":""})" << R"({"type":"rectangle","id":"","children":[]})";
}

void TestCanvasDocument::sparseWriter()
{
    // QFETCH reads from the table of the running test, so this call works on the rows of
    // sparseWriter_data.
    readsElementValues();
}

void TestCanvasDocument::usedColoursAndFonts()
{
    CanvasModel canvas;
    canvas.fromMap(nullptr,
        parse(document(R"({"type":"rectangle","id":"r"},)"
                       R"({"type":"text","id":"t","usedColors":["FF0000"],"usedFonts":["Roboto"],)"
                       R"("fillColors":["FF00FF00"],"strokeColor":"FF0000FF"},)"
                       R"({"type":"group","id":"g","children":[{"type":"text","id":"u","usedColors":["FF0000","00FF00"],)"
                       R"("usedFonts":["Arial","Roboto"]}]})")));
    // Colours are gathered in document order and through groups: "FF0000", fill and stroke of t,
    // then "00FF00" of u. The default colours of r and u are left out, and the repeated "FF0000"
    // counts once. Entries are compared as text, so "00FF00" stays beside "FF00FF00".
    const JsonMapPtr map = canvas.toMap();
    QCOMPARE(write(std::make_shared<JsonMap>(JsonMap { { "c", map->value("usedColors") } })),
        QStringLiteral(R"({"c":["FF0000","FF00FF00","FF0000FF","00FF00"]})"));
    QCOMPARE(write(std::make_shared<JsonMap>(JsonMap { { "f", map->value("usedFonts") } })),
        QStringLiteral(R"({"f":["Roboto","Arial"]})"));
    // defaults count for the colour tools
    CanvasModel plain;
    plain.fromMap(nullptr, parse(document(R"({"type":"rectangle","id":"r"})")));
    // Unlike the usedColors that toMap writes, this list includes the default fill and stroke,
    // here as six digits without alpha.
    QCOMPARE(plain.getDocumentColors(), QStringList({ "9E9E9E", "000000" }));
}

void TestCanvasDocument::emptyCanvas()
{
    CanvasModel canvas;
    // The root is written with its defaults, whereas elements leave theirs out. Its grey is
    // spelled with hash and alpha, also in usedColors.
    const QString empty = QStringLiteral(
        R"({"type":"plumetta","id":"plumetta","name":"","angle":0.0,"fillColors":["#FF9E9E9E"],)"
        R"("offset":{"dx":0.0,"dy":0.0},"size":{"width":999.0,"height":999.0},"spacing":5.0,)"
        R"("withAspectRatio":false,"withMove":true,"withRotate":true,"withSelect":true,"withSize":true,)"
        R"("children":[],"usedColors":["#FF9E9E9E"],"usedFonts":[]})");
    QCOMPARE(write(canvas.toMap()), empty);
    canvas.fromMap(nullptr, std::make_shared<JsonMap>());
    QVERIFY(canvas.isEmpty());
    QCOMPARE(write(canvas.toMap()), empty);
    // pages are the only children the root keeps
    canvas.fromMap(nullptr, parse(R"({"type":"plumetta","children":[{"type":"rectangle","id":"r"}]})"));
    QVERIFY(canvas.isEmpty());
    QCOMPARE(write(canvas.toMap()), empty);
}

void TestCanvasDocument::viewStateRoundTrip()
{
    CanvasModel canvas;
    canvas.fromMap(nullptr, parse(document(R"({"type":"circle","id":"c"})")));
    canvas.setScale(nullptr, 1.25);
    canvas.setOffset(nullptr, QPointF(12.5, -3));
    // The source canvas does not skip layout itself. The map written with view state is what makes
    // the reading canvas do so, as checked below.
    QVERIFY(!canvas.skipLayout());
    const JsonMapPtr state = canvas.toMap(true);
    CanvasModel other;
    other.fromMap(nullptr, state);
    QCOMPARE(other.scale(), 1.25);
    QCOMPARE(other.offset(), QPointF(12.5, -3));
    QVERIFY(other.skipLayout());
    QVERIFY(other.withSnap());
    QCOMPARE(write(other.toMap(true)), write(state));
    // a stored document (no view state) takes its view from the root keys: none here
    other.fromMap(nullptr, canvas.toMap());
    // The 1.25 from the load before must not linger: keys absent from the root go back to their
    // defaults.
    QCOMPARE(other.scale(), 1.0);
    QCOMPARE(other.offset(), QPointF());
}

// With a, b, a the first a is removed and the last keeps its own place, so the page holds b and
// then the second a.
void TestCanvasDocument::duplicateIdsKeepTheLast()
{
    CanvasModel canvas;
    canvas.fromMap(nullptr,
        parse(document(R"({"type":"circle","id":"a","name":"first"},{"type":"line","id":"b"},)"
                       R"({"type":"circle","id":"a","name":"second"})")));
    ElementModel* page = canvas.modelById(QStringLiteral("p1"));
    QCOMPARE(page->children().size(), 2);
    QCOMPARE(page->children().at(0)->id(), QStringLiteral("b"));
    QCOMPARE(page->children().at(1)->properties()->name, QStringLiteral("second"));
    QCOMPARE(canvas.modelById(QStringLiteral("a"))->properties()->name, QStringLiteral("second"));
    QVERIFY(!write(canvas.toMap()).contains(QStringLiteral("first")));
}

// Entries of a type the page cannot hold, or of no type, vanish without an error. The type is
// judged before the other keys, or the "bad" angle of the banana would raise a format error. A
// dropped entry takes its children with it, so x is not moved up to the page.
void TestCanvasDocument::factoryDropsNonElements()
{
    CanvasModel canvas;
    canvas.fromMap(nullptr,
        parse(document(R"({"type":"none","id":"n","children":[{"type":"circle","id":"x"}]},)"
                       R"({"type":"plumetta","id":"inner"},{"type":"banana","id":"y","angle":"bad"},{"id":"z"},)"
                       R"({"type":"triangle","id":"kept"})")));
    ElementModel* page = canvas.modelById(QStringLiteral("p1"));
    QCOMPARE(page->children().size(), 1);
    QCOMPARE(page->children().first()->id(), QStringLiteral("kept"));
    QVERIFY(!canvas.modelById(QStringLiteral("x")));
}

void TestCanvasDocument::roundTripIsByteExact_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("page with every kind") << document(
        R"({"type":"line","id":"l","angle":12.5,"lineMode":"north_east","strokeCap":"round"},)"
        R"({"type":"group","id":"g","children":[{"type":"ellipse","id":"e","withAspectRatio":true}]},)"
        R"({"type":"text","id":"t","text":"<span>x</span>","textAlign":"justify","verticalAlignment":"bottom",)"
        R"("textComputedOffsetTop":1.5,"textOffsetsY":[1.0,2.0]},)"
        R"({"type":"image","id":"i","imageFit":"cover","imageClipMode":"round","trimbox":{"llx":3.0,"lly":3.0,)"
        R"("urx":207.0,"ury":294.0},"imageSize":{"width":1200.0,"height":800.0}})");
    QTest::newRow("element with an empty id") << document(R"({"type":"text","id":"","text":"x"})");
}

// The input itself is not compared, because the first write may leave out defaults and reorder
// keys. What must be stable is the written form: reading it and writing it again gives the same
// text, with and without view state.
void TestCanvasDocument::roundTripIsByteExact()
{
    QFETCH(QString, text);
    CanvasModel first;
    first.fromMap(nullptr, parse(text));
    const QString stored = write(first.toMap());
    const QString withState = write(first.toMap(true));
    CanvasModel second;
    second.fromMap(nullptr, parse(stored));
    QCOMPARE(write(second.toMap()), stored);
    second.fromMap(nullptr, parse(withState));
    QCOMPARE(write(second.toMap(true)), withState);
}

void TestCanvasDocument::otherRootTypeIsIgnored()
{
    CanvasModel canvas;
    canvas.fromMap(nullptr, parse(document(R"({"type":"circle","id":"c"})")));
    // The spy is set up after the first load, so it counts only signals from the second one.
    QSignalSpy changed(&canvas, &ZVChangeNotifier::changed);
    canvas.fromMap(nullptr, parse(R"({"type":"page","children":[]})"));
    QVERIFY(canvas.modelById(QStringLiteral("c")));
    // A root of another type neither throws nor replaces the document, and no listener is told of
    // a change.
    QCOMPARE(changed.count(), 0);
}

// These tests create no widgets, so the guiless main with its QCoreApplication is enough and no
// display is needed.
QTEST_GUILESS_MAIN(TestCanvasDocument)
#include "tst_canvas_document.moc"
