// A keyboard user in the record editors: Tab (or Shift+Tab) from where the keys start goes on through the form's
// fields rather than round the footer's buttons, and what is typed there is what Save stores.
#include "editor_roads.h"

#include <QTest>

using namespace editorRoads;

class TstJourneyEditorKeys : public QObject
{
    Q_OBJECT

private slots:
    // The field name serves twice: with "field_" before it as the widget's object name, and bare
    // as the key in the stored record. A row therefore fits only a field where the two agree.
    void tabIntoTheFormTypeAndSave_data()
    {
        QTest::addColumn<Road>("road");
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("file, Tab") << fileRoad() << false << QStringLiteral("omschrijving")
                                   << QStringLiteral("Alles over de beeldbank");
        // The same field as the row above, reached from the other side.
        QTest::newRow("file, Shift+Tab") << fileRoad() << true << QStringLiteral("omschrijving")
                                         << QStringLiteral("Alles over de beeldbank");
        QTest::newRow("file in tabs") << fileInTabsRoad() << false << QStringLiteral("in_merk")
                                      << QStringLiteral("Drumm Noord");
        QTest::newRow("new folder") << newFolderRoad() << false << QStringLiteral("name")
                                    << QStringLiteral("Persfoto's");
        QTest::newRow("user") << userRoad() << false << QStringLiteral("email")
                              << QStringLiteral("lotte.bakker@morvelt.example");
        QTest::newRow("user group") << userGroupRoad() << false << QStringLiteral("name") << QStringLiteral("Fotobank");
        QTest::newRow("customer") << customerRoad() << false << QStringLiteral("name") << QStringLiteral("Torvin BV");
        QTest::newRow("metadata definition")
            << definitionRoad() << false << QStringLiteral("name") << QStringLiteral("afdelingen");
    }

    void tabIntoTheFormTypeAndSave()
    {
        QFETCH(Road, road);
        QFETCH(bool, backwards);
        QFETCH(QString, field);
        QFETCH(QString, text);
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(openEditor(journey, road), qPrintable(journey.why()));
        // Kept in a variable because the polls below use its constData(), which is valid only as
        // long as the array lives.
        const QByteArray editorClass = road.editor.toLatin1();
        // The keys come the moment the form is there, as from a user who types ahead.
        QPointer<QWidget> editor;
        // The editor is looked up at each poll and tested before its field is sought, since it may
        // not exist yet. The QPointer turns null should the widget be deleted.
        QVERIFY2(journey.waitForTurn(
                     [&] {
                         editor = journey.editorOn(editorClass.constData());
                         return editor && placed(editor->findChild<QWidget*>(QStringLiteral("field_") + field), editor);
                     },
                     QStringLiteral("the form")),
            qPrintable(journey.why()));
        QStringList stops;
        // Focus is checked before each press, so a field that already has the keys takes none. The
        // limit of 30 ends a walk that never gets there, and stops then lists, one per line, where
        // each press led.
        for (int i = 0; i < 30 && !inField(journey, field); ++i) {
            journey.press(Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
            stops << describe(journey.focused());
        }
        QVERIFY2(inField(journey, field), qPrintable(stops.join(u'\n')));
        // Selects what the field holds, so that the typed text replaces it instead of joining it.
        journey.press(Qt::Key_A, Qt::ControlModifier);
        journey.type(text);

        QVERIFY2(journey.saveAndClose(editor), qPrintable(journey.why()));
        // A road without a rid has no known record to fetch, so the first of its class holding the
        // typed text is taken; finding none leaves the optional empty.
        const std::optional<JsonObjectV2> stored = road.rid.isEmpty()
            ? journey.server().records().first(
                road.klass, [&](const JsonObjectV2& record) { return record.getString(field) == text; })
            : journey.server().records().record(road.rid);
        // A failed check returns from the test, so the line below never reads an empty optional.
        QVERIFY(stored);
        QCOMPARE(stored->getString(field), text);
    }
};

QTEST_MAIN(TstJourneyEditorKeys)
#include "tst_journey_editor_keys.moc"
