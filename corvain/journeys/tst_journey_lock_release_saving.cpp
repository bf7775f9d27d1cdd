// A logout, the window closed or another customer chosen while a save is still on its way to the server waits for
// it, and says so: what the user saved is stored, and only what the server refused is asked about.
#include "lock_release.h"

#include <QTest>

#include <utility>

using namespace lockRelease;

class TstJourneyLockReleaseSaving : public QObject
{
    Q_OBJECT

private slots:
    // Torvin (or Demo, who can switch customer) renames a file, presses Save and, while the server still holds back
    // its answer to the save's validation or to the save itself, logs out, closes the window or picks another
    // customer. The window tells that it waits for the save, and the session stays until the answer comes. A stored
    // save then goes on without a question, the new name on the server; a name the server refuses keeps the edit and
    // the session, under the server's report; the same way out taken again asks about it. A word the save left on
    // screen and the user did not put away goes with the session it was said in: the login dialog comes clear.
    void leavingWaitsForSave_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<Edited>("edited");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("putAway"); // the designer's word on the fonts, by Escape before the logout ends
        const QString validate = QStringLiteral("zv.file.persister.validate");
        const QString stored = QStringLiteral("affiche-nieuw.pdf");
        const QString taken = QStringLiteral("inlegvel.pdf");
        for (const auto& [name, way] : { std::pair { "logout", QStringLiteral("logout") },
                 std::pair { "window close", QStringLiteral("window") } }) {
            QTest::addRow("%s, validation held, stored", name) << way << torvinsPoster() << validate << stored << true;
            QTest::addRow("%s, validation held, name taken", name)
                << way << torvinsPoster() << validate << taken << true;
        }
        QTest::newRow("logout, save held, stored") << QStringLiteral("logout") << torvinsPoster()
                                                   << QStringLiteral("zv.file.persister.save") << stored << true;
        const QString demo = QStringLiteral("demo");
        const QString files = QStringLiteral("Files and folders");
        QTest::newRow("customer switch, validation held, stored")
            << QStringLiteral("customer")
            << Edited { demo, files, { QStringLiteral("Beeldbank"), QStringLiteral("Huisstijl") },
                   QStringLiteral("handleiding.pdf"), QStringLiteral("#31:40"),
                   QStringLiteral("ZVFileRecordEditorSlideout") }
            << validate << QStringLiteral("handleiding-nieuw.pdf") << true;
        // The print designer's save runs on to the print file before the editor closes.
        const Edited design { demo, files, { QStringLiteral("Shop") }, QStringLiteral("bestelkaart.pdf"),
            QStringLiteral("#31:402"), QStringLiteral("ZVPlumettaRecordEditor") };
        QTest::newRow("print design, logout, validation held, stored")
            << QStringLiteral("logout") << design << validate << QStringLiteral("bestelkaart-nieuw.pdf") << true;
        QTest::newRow("print design, logout, validation held, stored, its word left open")
            << QStringLiteral("logout") << design << validate << QStringLiteral("bestelkaart-nieuw.pdf") << false;
    }

    void leavingWaitsForSave()
    {
        QFETCH(QString, way);
        QFETCH(Edited, edited);
        QFETCH(QString, held);
        QFETCH(QString, typed);
        QFETCH(bool, putAway);
        const bool switching = way == QLatin1String("customer");
        const bool refused = typed == QLatin1String("inlegvel.pdf");
        Journey journey;
        QVERIFY2(startEditing(journey, edited), qPrintable(said(journey)));
        QVERIFY2(typeName(journey, edited, edited.name, typed), qPrintable(said(journey)));
        const auto name
            = [&] { return journey.server().records().record(edited.rid)->getString(QStringLiteral("name")); };
        const auto editor = [&] { return journey.editorOn(edited.editor.toLatin1().constData()); };

        journey.server().setHoldReplies({ held });
        QVERIFY2(journey.clickOnTop(
                     [&] { return editor() ? editor()->findChild<QWidget*>(QStringLiteral("saveButton")) : nullptr; },
                     QStringLiteral("Save")),
            qPrintable(said(journey)));
        QVERIFY2(
            journey.waitFor([&] { return journey.server().heldReplyCount() > 0; }, QStringLiteral("the held ") + held),
            qPrintable(said(journey)));
        const auto shownCustomer = [&] {
            auto* dropdown = journey.window().findChild<QWidget*>(QStringLiteral("customerDropdown"));
            return dropdown && dropdown->isVisible() ? journey.visibleText(dropdown) : QString();
        };
        const auto leave = [&] {
            if (way == QLatin1String("window")) {
                // As the window system asks when the user closes the window.
                journey.window().close();
                return true;
            }
            if (!switching)
                return journey.click(QStringLiteral("logoutButton"));
            if (!journey.click(QStringLiteral("customerDropdown")))
                return false;
            journey.type(QStringLiteral("Torvin"));
            journey.press(Qt::Key_Return);
            return true;
        };
        journey.forgetPopups();
        QVERIFY2(leave(), qPrintable(said(journey)));
        const QString waiting = (way == QLatin1String("logout") ? QStringLiteral("Logging out")
                                        : switching             ? QStringLiteral("Switching customer")
                                                                : QStringLiteral("Closing the window"))
            + QStringLiteral(" once the save has ended (File '") + edited.name + QStringLiteral("')");
        QVERIFY2(
            journey.waitFor([&] { return journey.popupTexts().join(QLatin1Char('\n')).contains(waiting); }, waiting),
            qPrintable(said(journey)));
        const auto asked
            = [&] { return journey.shownPopups().join(QLatin1Char('\n')).contains(QStringLiteral("Unsaved changes")); };
        QVERIFY2(!asked(), qPrintable(said(journey)));
        QVERIFY(lockedOnServer(journey, edited.rid));
        QCOMPARE(name(), edited.name);
        QVERIFY(journey.window().isVisible());
        if (switching)
            QCOMPARE(shownCustomer(), QStringLiteral("Morvelt"));

        journey.server().setHoldReplies({});
        journey.server().releaseHeldReplies();
        if (!refused) {
            if (edited.editor == QLatin1String("ZVPlumettaRecordEditor")) {
                // The designer tells which text prints in another face of the customer's fonts; the user reads it and
                // puts it away.
                QVERIFY2(journey.waitFor(
                             [&] {
                                 return journey.popupTexts().join(u'\n').contains(
                                     QStringLiteral("Not every font is available"));
                             },
                             QStringLiteral("the word on the fonts")),
                    qPrintable(said(journey)));
                if (putAway)
                    journey.press(Qt::Key_Escape);
            }
            if (way == QLatin1String("logout")) {
                QVERIFY2(journey.waitForLogin(), qPrintable(said(journey)));
                QVERIFY2(journey.popups().isEmpty(), qPrintable(journey.popupTexts().join(u'\n')));
            } else if (switching) {
                QVERIFY2(
                    journey.waitFor([&] { return shownCustomer() == QLatin1String("Torvin") && journey.isAtDesktop(); },
                        QStringLiteral("the desktop of Torvin")),
                    qPrintable(said(journey)));
            } else {
                QVERIFY2(journey.waitFor(
                             [&] { return !journey.window().isVisible(); }, QStringLiteral("the window to close")),
                    qPrintable(said(journey)));
            }
            QVERIFY2(
                journey.waitFor([&] { return !lockedOnServer(journey, edited.rid); }, QStringLiteral("the release")),
                qPrintable(said(journey)));
            QCOMPARE(name(), typed);
            QVERIFY2(!asked(), qPrintable(said(journey)));
            return;
        }
        // The server's report comes, the note goes and the session stays, without a question over the report.
        QVERIFY2(journey.waitFor(
                     [&] {
                         const QString shown = journey.popupTexts().join(QLatin1Char('\n'));
                         return !shown.contains(waiting) && shown.contains(QStringLiteral("1 invalid field"));
                     },
                     QStringLiteral("the report without the note")),
            qPrintable(said(journey)));
        QVERIFY2(!asked(), qPrintable(said(journey)));
        QVERIFY(journey.shows(QStringLiteral("logoutButton")));
        QVERIFY(journey.window().isVisible());
        QVERIFY2(nameField(journey, edited, typed), qPrintable(journey.visibleText()));
        QVERIFY(lockedOnServer(journey, edited.rid));
        QCOMPARE(name(), edited.name);
        // The way out is there to take again, and asks about the edit now.
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the report to go")),
            qPrintable(said(journey)));
        QVERIFY2(leave(), qPrintable(said(journey)));
        const QString question = QStringLiteral("Close without saving your changes (File 'affiche.pdf')?");
        QVERIFY2(
            journey.waitFor([&] { return journey.popupTexts().join(QLatin1Char('\n')).contains(question); }, question),
            qPrintable(said(journey)));
    }
};

QTEST_MAIN(TstJourneyLockReleaseSaving)
#include "tst_journey_lock_release_saving.moc"
