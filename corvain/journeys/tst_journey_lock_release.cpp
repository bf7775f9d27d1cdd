// An editor gives back the locks it took however it goes: a batch edit by Save or Cancel, an open editor by a logout
// or a lost connection. The same record is edited again at once, and the server holds no lock of the earlier edit.
#include "lock_release.h"

#include <QTest>

using namespace lockRelease;

class TstJourneyLockRelease : public QObject
{
    Q_OBJECT

private slots:
    // Three files edited together and closed by Save or Cancel, then one of them alone at once: the batch gave
    // back all three locks, and the list still shows the three selected, as the user left them.
    void batchThenOneAgain_data()
    {
        QTest::addColumn<QString>("close");
        QTest::newRow("Save") << QStringLiteral("saveButton");
        QTest::newRow("Cancel") << QStringLiteral("cancelButton");
    }

    void batchThenOneAgain()
    {
        QFETCH(QString, close);
        const QStringList& names = posterNames;
        const QStringList& rids = posterRids;
        Journey journey;
        QVERIFY2(editPostersTogether(journey), qPrintable(said(journey)));
        const auto editor = [&] { return batchEditor(journey); };

        if (close == QLatin1String("saveButton")) {
            // Save asks for a field and a validated value.
            QVERIFY2(chooseActive(journey), qPrintable(said(journey)));
            QVERIFY2(journey.click(QStringLiteral("validateButton")), qPrintable(said(journey)));
            QVERIFY2(
                journey.waitFor(
                    [&] { return journey.popupTexts().join(QLatin1Char('\n')).contains(QStringLiteral("Validated")); },
                    QStringLiteral("Validated")),
                qPrintable(said(journey)));
            journey.press(Qt::Key_Escape);
            QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the message to go")),
                qPrintable(said(journey)));
        }
        QVERIFY2(journey.clickOnTop(
                     [&]() -> QWidget* { return editor() ? Journey::buttonIn(editor(), close) : nullptr; }, close),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return !editor(); }, QStringLiteral("the batch editor to close")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor(
                     [&] {
                         return std::none_of(rids.cbegin(), rids.cend(),
                             [&](const QString& rid) { return lockedOnServer(journey, rid); });
                     },
                     QStringLiteral("the locks' release")),
            qPrintable(said(journey)));

        // The selection is as the user left it: the other two are taken out, and the first is edited alone.
        QVERIFY2(journey.waitFor([&] { return journey.showsSelected(3); }, QStringLiteral("3 Selected")),
            qPrintable(said(journey)));
        QVERIFY2(toggle(journey, names.at(1)), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return journey.showsSelected(2); }, QStringLiteral("2 Selected")),
            qPrintable(said(journey)));
        QVERIFY2(toggle(journey, names.at(2)), qPrintable(said(journey)));
        journey.forgetPopups();
        QVERIFY2(journey.editRecord(names.first(), rids.first(), "ZVFileRecordEditorSlideout", filePane),
            qPrintable(said(journey)));
        QVERIFY2(!toldLocked(journey), qPrintable(journey.shownPopups().join(QLatin1Char('\n'))));
        QVERIFY(!lockedOnServer(journey, rids.at(1)));
        QVERIFY(!lockedOnServer(journey, rids.at(2)));
    }

    // The session ends by a logout with an editor open; logged in again, the user edits the same file at once, and
    // the server holds no lock of the earlier session. Or the connection goes while the editor is open and the user
    // closes it meanwhile: once the connection is back the server hears the release, and the file is edited again.
    // Or the user logs out while the connection is away, so the server never hears of it: logged in again once the
    // connection is back, he edits the file all the same, and only the new session holds its lock.
    void sessionRoadWithEditorOpen_data()
    {
        QTest::addColumn<bool>("connectionLost");
        QTest::addColumn<bool>("logout");
        QTest::newRow("logout") << false << true;
        QTest::newRow("connection lost, Cancel") << true << false;
        QTest::newRow("connection lost, logout") << true << true;
    }

    void sessionRoadWithEditorOpen()
    {
        QFETCH(bool, connectionLost);
        QFETCH(bool, logout);
        const Edited edited = torvinsPoster();
        Journey journey;
        QVERIFY2(startEditing(journey, edited), qPrintable(said(journey)));
        const QString earlier = journey.server().records().lockOf(edited.rid)->sessionId;

        if (connectionLost) {
            QVERIFY2(journey.loseConnectionSeen(), qPrintable(said(journey)));
        }
        if (logout) {
            QVERIFY2(journey.click(QStringLiteral("logoutButton")), qPrintable(said(journey)));
            QVERIFY2(journey.waitForLogin(), qPrintable(said(journey)));
            // Unheard while the connection is away: the server still has the session and its lock.
            QCOMPARE(journey.server().isSession(earlier), connectionLost);
            QCOMPARE(lockedOnServer(journey, edited.rid), connectionLost);
            if (connectionLost)
                QVERIFY2(journey.restoreConnection(), qPrintable(said(journey)));
            QVERIFY2(journey.logIn(edited.user, edited.user), qPrintable(said(journey)));
            QVERIFY2(openList(journey, edited), qPrintable(said(journey)));
        } else {
            QVERIFY2(closeEditor(journey, edited.editor, QStringLiteral("cancelButton")), qPrintable(said(journey)));
            QVERIFY(lockedOnServer(journey, edited.rid));
            QVERIFY2(journey.restoreConnection(), qPrintable(said(journey)));
            QVERIFY2(journey.waitFor([&] { return !lockedOnServer(journey, edited.rid); },
                         QStringLiteral("the release once the connection is back"), 60000),
                qPrintable(said(journey)));
            QVERIFY(journey.server().isSession(earlier));
        }
        journey.forgetPopups();
        QVERIFY2(edit(journey, edited), qPrintable(said(journey)));
        QVERIFY2(!toldLocked(journey), qPrintable(journey.shownPopups().join(QLatin1Char('\n'))));
        QVERIFY(logout != (journey.server().records().lockOf(edited.rid)->sessionId == earlier));
        QCOMPARE(journey.server().isSession(earlier), !logout);
    }

    // A logout that the server could not hear while the connection was away reaches it at the next login, whoever
    // logs in: the earlier session ends, and its lock goes.
    void unheardLogoutReachesTheServerAtTheNextLogin()
    {
        const Edited edited = torvinsPoster();
        Journey journey;
        QVERIFY2(startEditing(journey, edited), qPrintable(said(journey)));
        const QString earlier = journey.server().records().lockOf(edited.rid)->sessionId;
        journey.loseConnection();
        QVERIFY2(journey.click(QStringLiteral("logoutButton")), qPrintable(said(journey)));
        QVERIFY2(journey.waitForLogin(), qPrintable(said(journey)));
        QVERIFY2(journey.restoreConnection(), qPrintable(said(journey)));
        QVERIFY(journey.server().isSession(earlier));

        QVERIFY2(journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor(
                     [&] { return !journey.server().isSession(earlier) && !lockedOnServer(journey, edited.rid); },
                     QStringLiteral("the earlier session to end")),
            qPrintable(said(journey)));
    }
};

QTEST_MAIN(TstJourneyLockRelease)
#include "tst_journey_lock_release.moc"
