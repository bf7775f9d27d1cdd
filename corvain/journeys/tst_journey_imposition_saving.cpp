// As demo, an imposition template edited and saved while the connection is away: the user reads, under a title
// that says so, that it was not saved, in his language; the editor keeps the edit, and saves it once the
// connection is back.
#include "imposition_steps.h"

#include <algorithm>

using namespace impositionSteps;

// Takes one edit through a lost connection in two languages: change the grid, cut the connection,
// press Save, read the message, then reconnect and look for the saved result. The order is what
// gives the checks their meaning, since the edit must be in the form before the cut and the cut
// must come before Save. The Layout header's summary is read both before the loss and after the
// message is closed, which ties the final check to the same edit.
class TstJourneyImpositionSaving : public QObject
{
    Q_OBJECT

private slots:
    void saveWhileAwayToldAsNotSaved_data()
    {
        QTest::addColumn<QString>("locale");
        // Read by position: 0 opens the application, 1 finds the panel's header, 2 must begin the
        // popup, and 3 is the text whose disappearance marks the connection as back.
        QTest::addColumn<QStringList>("texts"); // application, Layout, title, the banner
        QTest::newRow("English") << "en_US"
                                 << QStringList { QStringLiteral("Files and folders"), QStringLiteral("Layout"),
                                        QStringLiteral("Not saved"),
                                        QStringLiteral("The connection to the server is lost. Reconnecting…") };
        QTest::newRow("Dutch") << "nl_NL"
                               << QStringList { QStringLiteral("Bestanden en mappen"), QStringLiteral("Indeling"),
                                      QStringLiteral("Niet opgeslagen"),
                                      QStringLiteral("De verbinding met de server is verbroken. Opnieuw verbinden…") };
    }

    void saveWhileAwayToldAsNotSaved()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, texts);
        // Used only by the last check, while the template is opened by its name, so the two must
        // keep pointing at the same template.
        const QString rid = QStringLiteral("#31:3409");
        Journey journey({ .locale = locale });
        QVERIFY2(demoEditsTemplate(journey, QStringLiteral("Visitekaartjes"), texts.at(0)), qPrintable(said(journey)));
        // Three cards across become two.
        QVERIFY2(journey.waitFor([&] { return header(journey, texts.at(1)) != nullptr; }, texts.at(1)),
            qPrintable(said(journey)));
        QVERIFY2(journey.click(header(journey, texts.at(1))), qPrintable(said(journey)));
        // The step is looked for only after the click on the header, and waited for, so that the
        // next click does not get a null widget.
        QVERIFY2(journey.waitFor([&] { return gridXStep(journey, false) != nullptr; }, QStringLiteral("Grid X")),
            qPrintable(said(journey)));
        QVERIFY2(journey.click(gridXStep(journey, false)), qPrintable(said(journey)));
        // One step down from three across gives 2, hence 2x4. Waiting for it makes sure the edit
        // has arrived before the connection goes.
        QVERIFY2(journey.waitFor([&] { return headerLines(journey, texts.at(1)).contains(QStringLiteral("2x4")); },
                     QStringLiteral("the Layout header summing up 2x4")),
            qPrintable(said(journey)));

        QVERIFY2(journey.loseConnectionSeen(), qPrintable(said(journey)));
        QVERIFY2(journey.click(QStringLiteral("saveButton")), qPrintable(said(journey)));
        // The title must stand on a line of its own at the very start with a line break after it:
        // "Not saved" followed by a new line matches, the same words further down do not. One
        // matching popup among several is enough.
        QVERIFY2(journey.waitFor(
                     [&] {
                         const QStringList shown = journey.popupTexts();
                         return std::any_of(shown.cbegin(), shown.cend(),
                             [&](const QString& text) { return text.startsWith(texts.at(2) + u'\n'); });
                     },
                     texts.at(2)),
            qPrintable(said(journey)));
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the message put away")),
            qPrintable(said(journey)));
        QVERIFY(editor(journey));
        // Read once, without a wait: a form that had gone back to three across would show 3x4 and
        // fail.
        QVERIFY2(headerLines(journey, texts.at(1)).contains(QStringLiteral("2x4")),
            qPrintable(headerLines(journey, texts.at(1)).join(u'|')));

        QVERIFY2(journey.restoreConnection(), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return !journey.shows(texts.at(3)); }, QStringLiteral("the connection back")),
            qPrintable(said(journey)));
        // No grid step is made after the loss, so 2 columns here can only come from the edit made
        // before it.
        QVERIFY2(savedWithColumns(journey, rid, 2), qPrintable(said(journey)));
    }
};

QTEST_MAIN(TstJourneyImpositionSaving)
#include "tst_journey_imposition_saving.moc"
