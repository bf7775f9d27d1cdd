// A keyboard user in the record editors and the cart's order panel: Escape from the first field with a text typed
// asks before it throws the text away, and stores nothing.
#include "editor_roads.h"

#include <QTest>

using namespace editorRoads;

class TstJourneyEditorEscape : public QObject
{
    Q_OBJECT

private slots:
    // Escape from the first field with a text typed asks about it, as the record editor's Cancel does, whether
    // the panel's own Cancel asks or closes at once: keeping the edit leaves the text in its field, giving it up
    // closes the panel, and either way nothing is stored.
    void escapeFromTheFirstField_data()
    {
        QTest::addColumn<Road>("road");
        QTest::addColumn<QString>("field");
        QTest::newRow("file") << fileRoad() << QStringLiteral("name");
        QTest::newRow("user group") << userGroupRoad() << QStringLiteral("name");
        QTest::newRow("import definition") << importDefinitionRoad() << QStringLiteral("name");
        QTest::newRow("shop order") << shopOrderRoad() << QStringLiteral("address");
        QTest::newRow("place order") << placeOrderRoad() << QStringLiteral("referenceInput");
        QTest::newRow("template") << templateRoad() << QStringLiteral("name");
    }

    void escapeFromTheFirstField()
    {
        QFETCH(Road, road);
        QFETCH(QString, field);
        const QString text = QStringLiteral("Weggegooid");
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(openEditor(journey, road), qPrintable(journey.why()));
        const QByteArray editorClass = road.editor.toLatin1();
        QPointer<QWidget> editor;
        QVERIFY2(journey.waitForTurn(
                     [&] {
                         editor = journey.editorOn(editorClass.constData());
                         return editor && inField(journey, field);
                     },
                     QStringLiteral("the keys in the first field")),
            qPrintable(journey.why() + QStringLiteral("\nkeys on ") + describe(journey.focused())));
        journey.type(text);
        const auto asked = [&] {
            journey.press(Qt::Key_Escape);
            return journey.waitFor([&] { return !journey.popups().isEmpty(); }, QStringLiteral("the question"));
        };
        QVERIFY2(asked(), qPrintable(journey.why()));
        QVERIFY2(journey.popupTexts().join(u'\n').contains(QStringLiteral("Unsaved changes")),
            qPrintable(journey.popupTexts().join(u'\n')));
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the question to go")),
            qPrintable(journey.why() + u'\n' + journey.popupTexts().join(u'\n')));
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(textIn(editor, field), text);

        QVERIFY2(asked(), qPrintable(journey.why()));
        QVERIFY2(journey.click(QStringLiteral("yes")), qPrintable(journey.why()));
        QVERIFY2(
            journey.waitFor([&] { return !editor || !editor->isVisible(); }, QStringLiteral("the editor to close")),
            qPrintable(journey.why() + u'\n' + journey.popupTexts().join(u'\n')));
        QVERIFY(journey.popups().isEmpty());
        const std::optional<JsonObjectV2> stored = journey.server().records().record(road.rid);
        QVERIFY(stored);
        QCOMPARE_NE(stored->getString(storedKey(road, field)), text);
    }
};

QTEST_MAIN(TstJourneyEditorEscape)
#include "tst_journey_editor_escape.moc"
