// The screens opened while the connection is lost: once it is back, they fill with what the server holds, without
// being opened again.
#include "journey.h"

#include "testserver/record_database.h"

#include <QTest>

class TstJourneyReconnectLoads : public QObject
{
    Q_OBJECT

private slots:
    // An application started from the drawer while the banner says the connection is lost shows its tab with
    // nothing to show yet; when the connection is back it reads what it asked for in vain: the orders list its
    // order, the webshop its folders, the log list its entries.
    void anApplicationOpenedWhileAwayFills_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("entries"); // the drawer's entry, and its sub-entry where it has one
        QTest::addColumn<QString>("filled"); // a text the application shows once it has what the server holds
        QTest::newRow("webshop orders") << QStringLiteral("torvin") << QStringList { QStringLiteral("Webshop orders") }
                                        << QStringLiteral("TV1234567");
        QTest::newRow("webshop") << QStringLiteral("torvin") << QStringList { QStringLiteral("Webshop") }
                                 << QStringLiteral("Posters");
        QTest::newRow("log list") << QStringLiteral("demo")
                                  << QStringList { QStringLiteral("Metrics"), QStringLiteral("Log List") }
                                  << QStringLiteral("Workflow Drukproef FAILED (execution 2901)");
    }

    void anApplicationOpenedWhileAwayFills()
    {
        QFETCH(QString, user);
        QFETCH(QStringList, entries);
        QFETCH(QString, filled);
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(user, user), qPrintable(journey.why()));
        QVERIFY2(journey.loseConnectionSeen(), qPrintable(journey.why()));
        // Clicked, not opened through the journey's step: that one waits for the application to finish loading.
        for (const QString& entry : entries)
            QVERIFY2(journey.clickOnTop([&] { return journey.find(entry); }, entry), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return journey.shows(QStringLiteral("closeTab")); }, entries.last()),
            qPrintable(journey.why()));
        QVERIFY(!journey.visibleText(journey.shownApplication()).contains(filled));

        QVERIFY2(journey.restoreConnection(), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor(
                     [&] { return journey.visibleText(journey.shownApplication()).contains(filled); }, filled, 30000),
            qPrintable(
                journey.why() + QStringLiteral("; it shows:\n") + journey.visibleText(journey.shownApplication())));
    }

    // The batch jobs opened while the connection is lost offer the server's workflows once it is back, and the
    // one chosen lists its executions.
    void theWorkflowsOfBatchJobsOpenedWhileAwayAreOffered()
    {
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")), qPrintable(journey.why()));
        QVERIFY2(journey.loseConnectionSeen(), qPrintable(journey.why()));
        for (const QString& entry : { QStringLiteral("Metrics"), QStringLiteral("Batch jobs") })
            QVERIFY2(journey.clickOnTop([&] { return journey.find(entry); }, entry), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return journey.inApplication(QStringLiteral("workflows")); },
                     QStringLiteral("the workflow choice")),
            qPrintable(journey.why()));

        QVERIFY2(journey.restoreConnection(), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return journey.shows(QStringLiteral("The connection to the server is back.")); },
                     QStringLiteral("the banner to say the connection is back"), 30000),
            qPrintable(journey.why()));
        QVERIFY2(journey.clickInApplication(QStringLiteral("workflows")), qPrintable(journey.why()));
        QVERIFY2(journey.pick(QStringLiteral("Drukproef")), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return journey.listRows().size() >= 2; }, QStringLiteral("the executions")),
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

    void theOrdersFollowWhatWasPlacedWhileAway_data()
    {
        QTest::addColumn<bool>("own"); // the user's open cart placed in another session, else another user's order
        QTest::addColumn<QString>("order"); // its name in the list once the connection is back
        QTest::addColumn<bool>("hidden"); // another tab shows while the connection is away
        QTest::newRow("another user's order") << false << QStringLiteral("TV000044") << false;
        QTest::newRow("the open cart placed elsewhere") << true << QStringLiteral("TV000045") << false;
        QTest::newRow("while the list's tab is hidden") << false << QStringLiteral("TV000044") << true;
    }

    // The orders list shown before the connection went lists, once it is back, an order placed meanwhile, though
    // its pushes went nowhere.
    void theOrdersFollowWhatWasPlacedWhileAway()
    {
        QFETCH(bool, own);
        QFETCH(QString, order);
        QFETCH(bool, hidden);
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("torvin"), QStringLiteral("torvin")), qPrintable(journey.why()));
        QVERIFY2(journey.openApplication(QStringLiteral("Webshop orders")), qPrintable(journey.why()));
        QVERIFY2(journey.closeDrawer(), qPrintable(journey.why()));
        // The orders placed and not yet processed.
        QVERIFY2(journey.waitFor([&] { return !journey.listRow(QStringLiteral("TV1234567")).isEmpty(); },
                     QStringLiteral("the processed order")),
            qPrintable(journey.why()));
        QVERIFY2(journey.clickInApplication(QStringLiteral("processedFilter")), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return !journey.listRow(QStringLiteral("TV000042")).isEmpty(); },
                     QStringLiteral("the orders not yet processed")),
            qPrintable(journey.why()));
        QVERIFY(journey.listRow(order).isEmpty());
        if (hidden)
            QVERIFY2(journey.openApplication(QStringLiteral("Webshop")), qPrintable(journey.why()));

        QVERIFY2(journey.loseConnectionSeen(), qPrintable(journey.why()));
        RecordDatabase& records = journey.server().records();
        JsonObjectV2 placed;
        placed.put(QStringLiteral("finalized"), true);
        placed.put(QStringLiteral("processed"), false);
        placed.put(QStringLiteral("orderNumber"), own ? 45 : 44);
        placed.put(QStringLiteral("reference"), QStringLiteral("Placed while away"));
        if (own) {
            records.amend(QStringLiteral("#35:0"), placed);
        } else {
            placed.put(QStringLiteral("customer"), QStringLiteral("#21:1"));
            placed.put(QStringLiteral("user"), QStringLiteral("#25:11"));
            placed.put(QStringLiteral("active"), 1);
            records.create(QStringLiteral("ShopCart"), placed);
        }
        QVERIFY2(journey.restoreConnection(), qPrintable(journey.why()));
        if (hidden) {
            QVERIFY2(
                journey.waitFor([&] { return journey.shows(QStringLiteral("The connection to the server is back.")); },
                    QStringLiteral("the banner to say the connection is back"), 30000),
                qPrintable(journey.why()));
            QVERIFY2(journey.click(QStringLiteral("WEBSHOP ORDERS")), qPrintable(journey.why()));
        }
        QVERIFY2(journey.waitFor([&] { return !journey.listRow(order).isEmpty(); }, order, 30000),
            qPrintable(
                journey.why() + QStringLiteral("; it shows:\n") + journey.visibleText(journey.shownApplication())));
        QVERIFY(!journey.listRow(QStringLiteral("TV000042")).isEmpty());
    }
};

QTEST_MAIN(TstJourneyReconnectLoads)
#include "tst_journey_reconnect_loads.moc"
