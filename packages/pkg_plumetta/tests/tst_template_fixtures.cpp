/*
 * Checks that the template documents among the demo fixtures survive being read into a canvas and
 * written out again without a changed byte. The fixtures are loaded once into a test server; each
 * data row then fetches one record and sends its document through the canvas, first without and
 * then with the view state. Rows in the current format also collect the element types they meet,
 * and the final test judges that collection.
 */
#include "pkg_core/vo/json_object_v2.h"
#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/models/element_model.h"
#include "testserver/test_server.h"

#include <QSet>
#include <QTest>

namespace {

QString written(const CanvasModel& canvas, bool withState)
{
    return JsonObjectV2(JsonValue(canvas.toMap(withState))).toString();
}

// The writer's text after reading it back once more.
QString rewritten(const QString& text, bool withState)
{
    // A fresh canvas, so a value missing from the text cannot survive in memory.
    CanvasModel canvas;
    canvas.fromMap(nullptr, JsonObjectV2::fromJsonString(text).heldMap());
    return written(canvas, withState);
}

} // namespace

class TestTemplateFixtures : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this first and skips the tests if it fails. The others run in declaration
    // order, so useEveryElementKind must stay below the round trips; run alone it finds an empty
    // set and fails.
    void initTestCase();
    void roundTripsByteForByte_data();
    void roundTripsByteForByte();
    // the three canvas documents between them
    void useEveryElementKind();

private:
    TestServer m_server;
    QSet<ElementType> m_kinds;
};

void TestTemplateFixtures::initTestCase()
{
    QString error;
    QVERIFY2(m_server.loadFixtureDirectory(QStringLiteral(TESTSERVER_DEMO_FIXTURES), &error), qPrintable(error));
}

void TestTemplateFixtures::roundTripsByteForByte_data()
{
    QTest::addColumn<QString>("rid");
    QTest::addColumn<bool>("legacy");
    QTest::newRow("Torvin's poster") << "#31:400" << false;
    QTest::newRow("Torvin's shelf cards") << "#31:401" << false;
    QTest::newRow("the maker's order card") << "#31:402" << false;
    QTest::newRow("the maker's old flyer") << "#31:403" << true;
}

void TestTemplateFixtures::roundTripsByteForByte()
{
    QFETCH(QString, rid);
    QFETCH(bool, legacy);
    const std::optional<JsonObjectV2> record = m_server.records().record(rid);
    QVERIFY(record);
    QCOMPARE(record->getString(QStringLiteral("_fileType")), QStringLiteral("pdf-template"));
    CanvasModel canvas;
    if (legacy) {
        QVERIFY(record->getString(QStringLiteral("_plumettaDefinition")).isEmpty());
        const QString list = record->getString(QStringLiteral("_fabricDefinition"));
        // The old definition is a bare list, so it is wrapped under a key to parse as a map.
        canvas.fromFabric(nullptr,
            JsonObjectV2::fromJsonString(QStringLiteral("{\"fabric\":") + list + QLatin1Char('}')).heldMap());
        // An empty canvas would pass the comparisons below without proving anything.
        QVERIFY(canvas.isNotEmpty());
        const QString stored = written(canvas, false);
        // There is no stored text in the current format to compare with, so the first writing
        // becomes the reference.
        QCOMPARE(rewritten(stored, false), stored);
    } else {
        const QString stored = record->getString(QStringLiteral("_plumettaDefinition"));
        canvas.fromMap(nullptr, JsonObjectV2::fromJsonString(stored).heldMap());
        QCOMPARE(written(canvas, false), stored);
    }
    // Both 0.75 and -12.25 are exact in binary, so rounding cannot blur the comparison.
    canvas.setScale(nullptr, 0.75);
    canvas.setOffset(nullptr, QPointF(-12.25, 40));
    const QString withState = written(canvas, true);
    QCOMPARE(rewritten(withState, true), withState);
    if (legacy)
        return;
    for (const ElementModel* model : canvas.idMapModels())
        m_kinds.insert(model->type());
}

void TestTemplateFixtures::useEveryElementKind()
{
    for (const ElementType kind : { ElementType::circle, ElementType::container, ElementType::ellipse,
             ElementType::grid, ElementType::group, ElementType::image, ElementType::line, ElementType::page,
             ElementType::placeholder, ElementType::rectangle, ElementType::plumetta, ElementType::text,
             ElementType::triangle })
        QVERIFY2(m_kinds.contains(kind), qPrintable(ElementTypeExtension::name(kind)));
}

QTEST_GUILESS_MAIN(TestTemplateFixtures)
#include "tst_template_fixtures.moc"
