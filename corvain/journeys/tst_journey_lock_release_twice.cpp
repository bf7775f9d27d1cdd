// The imposition editor and the administration's record editors give back their lock however they close: Save,
// Cancel or their tab closed. The same record is edited again at once, and the server holds no lock of the first edit.
#include "lock_release.h"

#include <QTest>

#include <utility>

using namespace lockRelease;

class TstJourneyLockReleaseTwice : public QObject
{
    Q_OBJECT

private slots:
    // The imposition editor in its tab and the administration's record editors, edited twice in a row.
    void editTwiceInARow_data()
    {
        QTest::addColumn<Edited>("edited");
        QTest::addColumn<QString>("close");
        const QList<std::pair<const char*, Edited>> editors {
            { "imposition",
                { QStringLiteral("demo"), QStringLiteral("Files and folders"),
                    { QStringLiteral("Beeldbank"), QStringLiteral("Impositie") }, QStringLiteral("Visitekaartjes"),
                    QStringLiteral("#31:3409"), QStringLiteral("ZVFileRecordEditorImpositionApp") } },
            { "user",
                { QStringLiteral("demo"), QStringLiteral("Users"), {}, QStringLiteral("Lotte Bakker"),
                    QStringLiteral("#25:1901"), QStringLiteral("ZVUserRecordEditorSlideout") } },
            { "metadata definition",
                { QStringLiteral("demo"), QStringLiteral("Metadata-definitions"), {}, QStringLiteral("afdeling"),
                    QStringLiteral("#33:1301"), QStringLiteral("ZVMetadataDefinitionRecordEditorSlideout") } },
            { "customer",
                { QStringLiteral("demo"), QStringLiteral("Customers"), {}, QStringLiteral("Torvin"),
                    QStringLiteral("#21:1"), QStringLiteral("ZVCustomerRecordEditorSlideout") } },
        };
        for (const auto& [kind, edited] : editors) {
            for (const QString& close :
                { QStringLiteral("saveButton"), QStringLiteral("cancelButton"), QStringLiteral("closeTab") })
                QTest::addRow("%s, %s", kind, qPrintable(close)) << edited << close;
        }
    }

    void editTwiceInARow()
    {
        QFETCH(Edited, edited);
        QFETCH(QString, close);
        Journey journey;
        QVERIFY2(startEditing(journey, edited), qPrintable(said(journey)));

        QVERIFY2(closeEditor(journey, edited.editor, close), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return !lockedOnServer(journey, edited.rid); }, QStringLiteral("the release")),
            qPrintable(said(journey)));
        // What the save told is read and put away.
        while (!journey.popups().isEmpty()) {
            const qsizetype open = journey.popups().size();
            journey.press(Qt::Key_Escape);
            QVERIFY2(
                journey.waitFor([&] { return journey.popups().size() < open; }, QStringLiteral("the message to go")),
                qPrintable(said(journey)));
        }
        // A closed tab took the list with it when the editor was a panel over the list.
        if (!journey.shows(listOf(edited)))
            QVERIFY2(openList(journey, edited), qPrintable(said(journey)));
        journey.forgetPopups();
        QVERIFY2(edit(journey, edited), qPrintable(said(journey)));
        QVERIFY2(!toldLocked(journey), qPrintable(journey.shownPopups().join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TstJourneyLockReleaseTwice)
#include "tst_journey_lock_release_twice.moc"
