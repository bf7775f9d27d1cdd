// The screens opened while the connection is lost: once it is back, they fill with what the server holds, without
// being opened again.
#include "journey.h"

#include <QTest>

class TstJourneyReconnectLoads : public QObject
{
    Q_OBJECT

private slots:
    // An application started from the drawer while the banner says the connection is lost shows its tab with
    // nothing to show yet; when the connection is back it reads what it asked for in vain: the orders list its
    // order, the webshop its folders.
    void anApplicationOpenedWhileAwayFills_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("filled"); // a text the application shows once it has what the server holds
        QTest::newRow("webshop orders") << QStringLiteral("Webshop orders") << QStringLiteral("TV1234567");
        QTest::newRow("webshop") << QStringLiteral("Webshop") << QStringLiteral("Posters");
    }

    void anApplicationOpenedWhileAwayFills()
    {
        QFETCH(QString, entry);
        QFETCH(QString, filled);
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("torvin"), QStringLiteral("torvin")), qPrintable(journey.why()));
        QVERIFY2(journey.loseConnectionSeen(), qPrintable(journey.why()));
        // Clicked, not opened through the journey's step: that one waits for the application to finish loading.
        QVERIFY2(journey.click(entry), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return journey.shows(QStringLiteral("closeTab")); }, entry),
            qPrintable(journey.why()));
        QVERIFY(!journey.visibleText(journey.shownApplication()).contains(filled));

        QVERIFY2(journey.restoreConnection(), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor(
                     [&] { return journey.visibleText(journey.shownApplication()).contains(filled); }, filled, 30000),
            qPrintable(
                journey.why() + QStringLiteral("; it shows:\n") + journey.visibleText(journey.shownApplication())));
    }

    // A folder opened in the folder pane while the connection is lost lists its files once it is back.
    void aFolderOpenedWhileAwayFills()
    {
        const QString folder = QStringLiteral("Beeldbank");
        const QString file = QStringLiteral("winkelfilm.mp4");
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("torvin"), QStringLiteral("torvin")), qPrintable(journey.why()));
        QVERIFY2(journey.openApplication(QStringLiteral("Files and folders")), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return journey.rowShowing(folder, QStringLiteral("folderPane")); }, folder),
            qPrintable(journey.why()));
        QVERIFY2(journey.loseConnectionSeen(), qPrintable(journey.why()));
        QVERIFY2(journey.clickOnTop([&] { return journey.rowShowing(folder, QStringLiteral("folderPane")); }, folder),
            qPrintable(journey.why()));
        QVERIFY(journey.listRow(file).isEmpty());

        QVERIFY2(journey.restoreConnection(), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return !journey.listRow(file).isEmpty(); }, file, 30000),
            qPrintable(
                journey.why() + QStringLiteral("; it shows:\n") + journey.visibleText(journey.shownApplication())));
    }
};

QTEST_MAIN(TstJourneyReconnectLoads)
#include "tst_journey_reconnect_loads.moc"
