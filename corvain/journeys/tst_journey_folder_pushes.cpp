// What another session does to a folder shows at once in the folder pane of a user who looks at it: drumm in the
// whole client, drumm.admin on a bus connection of his own renaming the folder while he holds its lock.
#include "bus_peer.h"
#include "journey.h"

#include "testserver/record_database.h"
#include "widgets/zv_resource_lock_icon.h"

#include <QTest>

namespace {

const QString drummCustomer = QStringLiteral("#21:3");
const QString drummAdmin = QStringLiteral("#25:5");
const QString folderPane = QStringLiteral("folderPane");

// What the lock of the folder pane's row of that name tells on hovering; empty while there is no such row.
QString lockOfRow(Journey& journey, const QString& name)
{
    QWidget* row = journey.rowShowing(name, folderPane);
    const auto* lock = row ? row->findChild<ZVResourceLockIcon*>() : nullptr;
    return lock ? lock->toolTip() : QString();
}

JsonObjectV2 lockRequest(const QString& rid, const QString& session)
{
    JsonObjectV2 body;
    body.put(QStringLiteral("customer"), drummCustomer);
    body.put(QStringLiteral("id"), rid);
    body.put(QStringLiteral("klass"), QStringLiteral("Folder"));
    body.put(QStringLiteral("sessionId"), session);
    body.put(QStringLiteral("user"), drummAdmin);
    return body;
}

} // namespace

class TstJourneyFolderPushes : public QObject
{
    Q_OBJECT

private slots:
    void folderRowFollowsRenameAndLock_data()
    {
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QString>("rid");
        QTest::newRow("top-level folder") << QStringList { QStringLiteral("Media") } << QStringLiteral("#30:21");
        QTest::newRow("sub-folder") << QStringList { QStringLiteral("Shop"), QStringLiteral("Folders") }
                                    << QStringLiteral("#30:24");
    }

    void folderRowFollowsRenameAndLock()
    {
        QFETCH(QStringList, path);
        QFETCH(QString, rid);
        const QString name = path.last();
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        journey.window().resize(1600, 1000);
        QVERIFY2(journey.logIn(QStringLiteral("drumm"), QStringLiteral("drumm")), qPrintable(journey.why()));
        QVERIFY2(journey.openApplication(QStringLiteral("Files and folders")), qPrintable(journey.why()));
        for (qsizetype i = 0; i + 1 < path.size(); ++i) {
            QVERIFY2(journey.clickOnTop(
                         [&] {
                             return Journey::buttonIn(journey.rowShowing(path.at(i), folderPane),
                                 QStringLiteral("folderChildItemsIndicator"));
                         },
                         QStringLiteral("the sub-folders of ") + path.at(i)),
                qPrintable(journey.why()));
        }
        QVERIFY2(
            journey.clickOnTop([&] { return journey.rowShowing(name, folderPane); }, name), qPrintable(journey.why()));
        QVERIFY2(journey.waitLoaded(), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return lockOfRow(journey, name) == QLatin1String("Item is not locked"); },
                     QStringLiteral("the open lock of ") + name),
            qPrintable(journey.why()));

        const QString session = journey.server().openSession(QStringLiteral("drumm.admin"));
        BusPeer admin(journey.server().socketUrl(), session);
        QVERIFY(admin.waitConnected());
        const std::optional<JsonObjectV2> locked
            = admin.call(QStringLiteral("zv.entity.locks.lock"), lockRequest(rid, session));
        QVERIFY(locked);
        QVERIFY2(journey.server().records().lockOf(rid), qPrintable(locked->toString()));
        JsonObjectV2 renamed = *journey.server().records().record(rid);
        const QString newName = name + QStringLiteral("2");
        renamed.put(QStringLiteral("name"), newName);
        const std::optional<JsonObjectV2> saved = admin.call(QStringLiteral("zv.folder.persister.save"), renamed);
        QVERIFY(saved);
        QCOMPARE(journey.server().records().record(rid)->getString(QStringLiteral("name")), newName);

        const QString lockedText = QStringLiteral("Item is locked by drumm.admin");
        QVERIFY2(journey.waitFor([&] { return lockOfRow(journey, newName) == lockedText; },
                     QStringLiteral("the row of ") + newName + QStringLiteral(" with the closed lock")),
            qPrintable(journey.why() + QStringLiteral("\nthe row of ") + name + QStringLiteral(" tells: ")
                + lockOfRow(journey, name) + QStringLiteral("\nthe row of ") + newName + QStringLiteral(" tells: ")
                + lockOfRow(journey, newName)));
        QVERIFY(!journey.rowShowing(name, folderPane));

        QVERIFY(admin.call(QStringLiteral("zv.entity.locks.unlock"), lockRequest(rid, session)));
        QVERIFY(!journey.server().records().lockOf(rid));
        QVERIFY2(journey.waitFor([&] { return lockOfRow(journey, newName) == QLatin1String("Item is not locked"); },
                     QStringLiteral("the open lock of ") + newName),
            qPrintable(journey.why() + QStringLiteral("\nthe row tells: ") + lockOfRow(journey, newName)));
    }
};

QTEST_MAIN(TstJourneyFolderPushes)
#include "tst_journey_folder_pushes.moc"
