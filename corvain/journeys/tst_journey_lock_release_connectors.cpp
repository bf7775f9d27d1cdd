// The batch edit of three files and the connectors of user groups and metadata, of one user or of two together, ask
// before their tab closes over unsaved changes, and give back their locks only when they go.
#include "lock_release_panels.h"

#include <QTest>

using namespace lockRelease;

class TstJourneyLockReleaseConnectors : public QObject
{
    Q_OBJECT

private slots:
    // The three files edited together with a field chosen, and their tab's cross pressed: the question names the batch
    // edit as its caption does. No keeps the editor and the three locks; Yes closes it and gives them back, with
    // nothing stored.
    void unsavedBatchEditAskedBeforeTabClose_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }

    void unsavedBatchEditAskedBeforeTabClose()
    {
        QFETCH(bool, yes);
        Journey journey;
        QVERIFY2(editPostersTogether(journey) && chooseActive(journey), qPrintable(said(journey)));
        QStringList stored;
        for (const QString& rid : posterRids)
            stored << journey.server().records().record(rid)->toString();
        journey.forgetPopups();
        QVERIFY2(journey.clickOnTop([&] { return newestTabClose(journey); }, QStringLiteral("the tab's cross")),
            qPrintable(said(journey)));
        const QString question = QStringLiteral("Close without saving your changes (Batch edit)?");
        QVERIFY2(
            journey.waitFor([&] { return journey.popupTexts().join(QLatin1Char('\n')).contains(question); }, question),
            qPrintable(said(journey)));
        QCOMPARE(journey.popups().size(), 1);

        QVERIFY2(journey.click(yes ? QStringLiteral("yes") : QStringLiteral("no")), qPrintable(said(journey)));
        if (yes) {
            QVERIFY2(journey.waitFor([&] { return !batchEditor(journey) && allLocked(journey, posterRids, false); },
                         QStringLiteral("the editor to close and its locks' release")),
                qPrintable(said(journey)));
        } else {
            QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the question to go")),
                qPrintable(said(journey)));
            QVERIFY(batchEditor(journey));
            QVERIFY(allLocked(journey, posterRids, true));
        }
        for (qsizetype i = 0; i < posterRids.size(); ++i)
            QCOMPARE(journey.server().records().record(posterRids.at(i))->toString(), stored.at(i));
    }

    void unsavedPanelEditAskedBeforeTabClose_data()
    {
        const QString demo = QStringLiteral("demo");
        const QString management = QStringLiteral("Management");
        panelEditRows({
            { "user-group connector",
                { demo, management, QStringLiteral("Users"), {}, QStringLiteral("Lotte Bakker"),
                    QStringLiteral("#25:1901"), QStringLiteral("ZVUserGroupConnectorSlideout"),
                    QStringLiteral("User-groups"), {}, {}, QStringLiteral("removeAll"),
                    QStringLiteral("User-groups of 'Lotte Bakker'") } },
            { "batch user-group connector",
                { demo, management, QStringLiteral("Users"), {}, QStringLiteral("editor.twee"),
                    QStringLiteral("#25:2800"), QStringLiteral("ZVBatchUserGroupConnectorSlideout"),
                    QStringLiteral("User-groups"), {}, {}, QStringLiteral("addAll"),
                    QStringLiteral("User-groups of 2 records"), QStringLiteral("editor.zeven"),
                    QStringLiteral("#25:2801") } },
            { "batch metadata connector",
                { demo, management, QStringLiteral("Users"), {}, QStringLiteral("editor.twee"),
                    QStringLiteral("#25:2800"), QStringLiteral("ZVBatchMetadataConnectorSlideout"),
                    QStringLiteral("Metadata"), {}, {}, QStringLiteral("addAll"),
                    QStringLiteral("Metadata-definitions of 2 records"), QStringLiteral("editor.zeven"),
                    QStringLiteral("#25:2801") } },
        });
    }

    void unsavedPanelEditAskedBeforeTabClose() { lockRelease::unsavedPanelEditAskedBeforeTabClose(); }
};

QTEST_MAIN(TstJourneyLockReleaseConnectors)
#include "tst_journey_lock_release_connectors.moc"
