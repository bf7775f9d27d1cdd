// A logout pressed while a save is still on its way to the server waits for it, and says so: what the user saved is
// stored, and only what the server refused is asked about.
#include "lock_release.h"

#include <QTest>

using namespace lockRelease;

class TstJourneyLockReleaseSaving : public QObject
{
    Q_OBJECT

private slots:
    // Torvin renames a poster, presses Save and, while the server still holds back its answer to the save's
    // validation or to the save itself, logs out. The window tells that the logout waits for the save, and the
    // session stays until the answer comes. A stored save then logs out without a question, the new name on the
    // server; a name the server refuses keeps the edit and the session, under the server's report; Logout pressed
    // again asks about it.
    void logoutWaitsForSave_data()
    {
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("typed");
        QTest::newRow("validation held, stored")
            << QStringLiteral("zv.file.persister.validate") << QStringLiteral("affiche-nieuw.pdf");
        QTest::newRow("save held, stored")
            << QStringLiteral("zv.file.persister.save") << QStringLiteral("affiche-nieuw.pdf");
        QTest::newRow("validation held, name taken")
            << QStringLiteral("zv.file.persister.validate") << QStringLiteral("inlegvel.pdf");
    }

    void logoutWaitsForSave()
    {
        QFETCH(QString, held);
        QFETCH(QString, typed);
        const Edited edited = torvinsPoster();
        const bool refused = typed == QLatin1String("inlegvel.pdf");
        Journey journey;
        QVERIFY2(startEditing(journey, edited), qPrintable(said(journey)));
        QVERIFY2(typeName(journey, edited, edited.name, typed), qPrintable(said(journey)));
        const auto name
            = [&] { return journey.server().records().record(edited.rid)->getString(QStringLiteral("name")); };
        const auto editor = [&] { return journey.editorOn(edited.editor.toLatin1().constData()); };

        journey.server().setHoldReplies({ held });
        QVERIFY2(journey.clickOnTop(
                     [&] { return editor() ? Journey::buttonIn(editor(), QStringLiteral("saveButton")) : nullptr; },
                     QStringLiteral("Save")),
            qPrintable(said(journey)));
        QVERIFY2(
            journey.waitFor([&] { return journey.server().heldReplyCount() > 0; }, QStringLiteral("the held ") + held),
            qPrintable(said(journey)));
        journey.forgetPopups();
        QVERIFY2(journey.click(QStringLiteral("logoutButton")), qPrintable(said(journey)));
        const QString waiting = QStringLiteral("Logging out once the save has ended (File 'affiche.pdf')");
        QVERIFY2(
            journey.waitFor([&] { return journey.popupTexts().join(QLatin1Char('\n')).contains(waiting); }, waiting),
            qPrintable(said(journey)));
        const auto asked
            = [&] { return journey.shownPopups().join(QLatin1Char('\n')).contains(QStringLiteral("Unsaved changes")); };
        QVERIFY2(!asked(), qPrintable(said(journey)));
        QVERIFY(lockedOnServer(journey, edited.rid));
        QCOMPARE(name(), edited.name);

        journey.server().setHoldReplies({});
        journey.server().releaseHeldReplies();
        if (!refused) {
            QVERIFY2(journey.waitForLogin(), qPrintable(said(journey)));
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
        QVERIFY2(nameField(journey, edited, typed), qPrintable(journey.visibleText()));
        QVERIFY(lockedOnServer(journey, edited.rid));
        QCOMPARE(name(), edited.name);
        // The logout is there to press again, and asks about the edit now.
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the report to go")),
            qPrintable(said(journey)));
        QVERIFY2(journey.click(QStringLiteral("logoutButton")), qPrintable(said(journey)));
        const QString question = QStringLiteral("Close without saving your changes (File 'affiche.pdf')?");
        QVERIFY2(
            journey.waitFor([&] { return journey.popupTexts().join(QLatin1Char('\n')).contains(question); }, question),
            qPrintable(said(journey)));
    }
};

QTEST_MAIN(TstJourneyLockReleaseSaving)
#include "tst_journey_lock_release_saving.moc"
