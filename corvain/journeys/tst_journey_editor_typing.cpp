// A keyboard user in the record editors and the cart's order panel: the keys start in the form's first field the
// moment it is there, and what is typed at once is what Save (or Place order) stores.
#include "editor_roads.h"
#include "paint_watch.h"

#include "widgets/metadata/zv_metadata_tabs.h"

#include <QTest>

#include <algorithm>

using namespace editorRoads;

class TstJourneyEditorTyping : public QObject
{
    Q_OBJECT

private slots:
    // Opened, the editor has the keys in its first field, its text selected: what is typed at once replaces it, and
    // Save (or Place order) stores it. Typed the moment the field is there, or once it is drawn on the screen, as a
    // user in a window who reads before typing: a form that waits for more before it settles keeps them there.
    void typeAtOnceAndSave_data()
    {
        QTest::addColumn<Road>("road");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("onScreen");
        QTest::newRow("file") << fileRoad() << QStringLiteral("name") << QStringLiteral("lees-mij.txt") << false;
        QTest::newRow("file in tabs") << fileInTabsRoad() << QStringLiteral("name")
                                      << QStringLiteral("reclamefilm-kort.mp4") << false;
        QTest::newRow("new folder") << newFolderRoad() << QStringLiteral("name") << QStringLiteral("H3Map") << false;
        QTest::newRow("user") << userRoad() << QStringLiteral("name") << QStringLiteral("Lotte de Bakker") << false;
        QTest::newRow("user group") << userGroupRoad() << QStringLiteral("name") << QStringLiteral("Fotobank") << false;
        QTest::newRow("customer") << customerRoad() << QStringLiteral("name") << QStringLiteral("Torvin BV") << false;
        QTest::newRow("metadata definition")
            << definitionRoad() << QStringLiteral("name") << QStringLiteral("afdelingen") << false;
        QTest::newRow("import definition")
            << importDefinitionRoad() << QStringLiteral("name") << QStringLiteral("Tarieven 2027") << false;
        QTest::newRow("shop order") << shopOrderRoad() << QStringLiteral("address")
                                    << QStringLiteral("Torvin Oost, Havenweg 3") << false;
        QTest::newRow("template") << templateRoad() << QStringLiteral("name") << QStringLiteral("bestelkaart-2027.pdf")
                                  << false;
        QTest::newRow("place order") << placeOrderRoad() << QStringLiteral("referenceInput")
                                     << QStringLiteral("Zomeractie 2027") << false;
        QTest::newRow("file, once on the screen")
            << fileRoad() << QStringLiteral("name") << QStringLiteral("lees-mij.txt") << true;
        QTest::newRow("template, once on the screen")
            << templateRoad() << QStringLiteral("name") << QStringLiteral("bestelkaart-2027.pdf") << true;
    }

    void typeAtOnceAndSave()
    {
        QFETCH(Road, road);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, onScreen);
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(openEditor(journey, road), qPrintable(journey.why()));
        const QByteArray editorClass = road.editor.toLatin1();
        QPointer<QWidget> editor;
        // The keys come the moment the form is there; tabs are there once they are set up.
        QVERIFY2(journey.waitForTurn(
                     [&] {
                         editor = journey.editorOn(editorClass.constData());
                         if (!editor || !placed(fieldIn(editor, field), editor))
                             return false;
                         const auto tabs = editor->findChildren<ZVMetadataTabs*>();
                         return std::all_of(tabs.begin(), tabs.end(), [](auto* t) { return t->isReady(); });
                     },
                     QStringLiteral("the form")),
            qPrintable(journey.why()));
        if (onScreen) {
            QPointer<QWidget> input = inputIn(editor, field);
            auto* seen = new PaintWatch(input);
            QVERIFY2(
                journey.waitFor([&] { return !input || seen->painted(); }, QStringLiteral("the field on the screen")),
                qPrintable(journey.why()));
        }
        const QString keysOn = describe(journey.focused());
        journey.type(text);
        QVERIFY2(inField(journey, field), qPrintable(QStringLiteral("keys on ") + keysOn));
        QCOMPARE(textIn(editor, field), text);

        QVERIFY2(store(journey, road, editor), qPrintable(journey.why() + u'\n' + journey.popupTexts().join(u'\n')));
        const QString key = storedKey(road, field);
        const std::optional<JsonObjectV2> stored = road.rid.isEmpty()
            ? journey.server().records().first(
                road.klass, [&](const JsonObjectV2& record) { return record.getString(key) == text; })
            : journey.server().records().record(road.rid);
        QVERIFY(stored);
        QCOMPARE(stored->getString(key), text);
    }
};

QTEST_MAIN(TstJourneyEditorTyping)
#include "tst_journey_editor_typing.moc"
