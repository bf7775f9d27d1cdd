/*
 * Tests the record store in two ways: directly on a RecordDatabase that init() refills before each
 * test, and through TestServer objects that individual tests make for themselves. The direct tests
 * check return values, stored records and the signals, which are counted with QSignalSpy. The two
 * socket tests let StompPeer clients subscribe, change the server's records or locks, and compare
 * the messages that arrive. Subscriptions must be in place before the change, since a notice goes
 * to those who listen at that moment.
 */
#include "demo_server.h"
#include "testserver/record_database.h"
#include "testserver/test_server.h"

#include <QNetworkRequest>
#include <QSignalSpy>
#include <QTest>
#include <QWebSocket>

namespace {

// quoted() turns every single quote into a double one, so the text cannot hold an apostrophe.
JsonObjectV2 json(const char* text)
{
    return JsonObjectV2::fromJsonUtf8(quoted(text));
}

// The parser returns an object, so the list is wrapped under a key and taken out again. Text that
// is no list, such as "{}", gets through unchanged, which the "not a list" row needs.
JsonValue records(const char* text)
{
    const QByteArray wrapped = QByteArray("{\"records\":") + quoted(text) + "}";
    return JsonObjectV2::fromJsonUtf8(wrapped)[QStringLiteral("records")];
}

// Keeps the order of the list, so comparisons also test the order in which the store returns
// records.
QStringList ridsOf(const QList<JsonObjectV2>& list)
{
    QStringList ids;
    for (const JsonObjectV2& record : list)
        ids << record.getString(QStringLiteral("@rid"));
    return ids;
}

} // namespace

// The record store behind the test server: ids, versions, parents, history and locks, and the pushes it causes.
class TestRecordDatabase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before every test function and every data row, so each starts with the
    // same four records. Folder #30:0 holds #30:1, which holds folder #30:4 and file #31:0.
    void init()
    {
        m_db = std::make_unique<RecordDatabase>();
        QString error;
        // The file starts at version 3, which leaves room for a save with an older version.
        QVERIFY2(
            m_db->load(records("[ {'@rid': '#30:0', '@class': 'Folder', 'name': 'Beeldbank', 'customer': '#21:1'}, "
                               "{'@rid': '#30:1', '@class': 'Folder', 'name': 'Campagnes', 'customer': '#21:1', "
                               "'folder': '#30:0'}, {'@rid': '#30:4', '@class': 'Folder', 'name': 'Voorjaar', "
                               "'customer': '#21:1', 'folder': '#30:1'}, {'@rid': '#31:0', '@class': 'File', 'name': "
                               "'a.pdf', 'customer': '#21:1', 'folder': '#30:1', '@version': 3} ]"),
                &error),
            qPrintable(error));
    }

    void demoFixturesHoldTheRootFolders()
    {
        TestServer server;
        QString error;
        QVERIFY2(server.loadFixtureDirectory(QStringLiteral(TESTSERVER_DEMO_FIXTURES), &error), qPrintable(error));
        RecordDatabase& db = server.records();
        QStringList roots;
        // An empty parent asks for the folders that lie in no other folder, here those of customer
        // #21:1.
        for (const JsonObjectV2& folder : db.children(QStringLiteral("Folder"), {}, QStringLiteral("#21:1")))
            roots << folder.getString(QStringLiteral("name"));
        // Tests for presence, so the fixtures may have further root folders; the number of
        // customers below is exact.
        for (const char* name : { "Beeldbank", "DNA", "Shop", "Fonts" })
            QVERIFY2(roots.contains(QLatin1String(name)), name);
        QCOMPARE(db.records(QStringLiteral("Customer")).size(), 5);
        // Every login user of the demo has its user record and customer.
        const TestUser* demo = nullptr;
        const QString session = server.openSession(QStringLiteral("demo"));
        // The pointer is null when the session has no user, so it is checked before its ids are
        // read.
        demo = server.sessionUser(session);
        QVERIFY(demo);
        QVERIFY(db.contains(demo->userId));
        QVERIFY(db.contains(demo->customerId));
    }

    // Each row pairs a bad list with a piece of the message it must cause.
    void badRecordsAreRefusedWhole_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a list") << QByteArray("{}") << QStringLiteral("must be a list");
        QTest::newRow("no class") << QByteArray("[{'@rid': '#40:0'}]") << QStringLiteral("\"@class\"");
        QTest::newRow("rid without cluster")
            << QByteArray("[{'@rid': '40:0', '@class': 'X'}]") << QStringLiteral("#cluster:position");
        // The first record is good and its repeat is not. Neither may be stored, which the test
        // checks by looking for #40:0.
        QTest::newRow("twice in the list")
            << QByteArray("[{'@rid': '#40:0', '@class': 'X'}, {'@rid': '#40:0', '@class': 'X'}]")
            << QStringLiteral("twice");
        // Here #30:0 is already there from init(), and the good #40:1 before it must not stay
        // behind.
        QTest::newRow("already stored") << QByteArray(
            "[{'@rid': '#40:1', '@class': 'X'}, {'@rid': '#30:0', '@class': 'Folder'}]")
                                        << QStringLiteral("twice");
    }

    // Loading is all or nothing: after a refusal none of the new ids may be found.
    void badRecordsAreRefusedWhole()
    {
        QFETCH(QByteArray, list);
        QFETCH(QString, message);
        QString error;
        QVERIFY(!m_db->load(records(list.constData()), &error));
        QVERIFY2(error.contains(message), qPrintable(error));
        QVERIFY(!m_db->contains(QStringLiteral("#40:0")));
        QVERIFY(!m_db->contains(QStringLiteral("#40:1")));
    }

    // The store gives out ids and versions itself, whatever the caller puts in the record.
    void createTakesTheNextPositionOfTheClassCluster()
    {
        QSignalSpy created(m_db.get(), &RecordDatabase::recordCreated);
        const JsonObjectV2 file = m_db->create(QStringLiteral("File"),
            json("{'@rid': '#1:1', '@version': 9, 'name': 'b.pdf', '@payload': {'user': '#25:0'}}"));
        // The sent "#1:1" and version 9 are ignored. Files live in cluster 31, where position 0 is
        // taken, so the new one is #31:1 with version 1.
        QCOMPARE(file.getString(QStringLiteral("@rid")), QStringLiteral("#31:1"));
        QCOMPARE(file.getInteger(QStringLiteral("@version")), 1);
        QVERIFY(!file.containsKey(QStringLiteral("@payload")));
        QCOMPARE(created.size(), 1);
        const JsonObjectV2 other = m_db->create(QStringLiteral("Card"), json("{'name': 'c'}"));
        // No Card exists yet, so the class gets the next free cluster, 32 after the highest one in
        // use, 31, and starts at position 0.
        QCOMPARE(other.getString(QStringLiteral("@rid")), QStringLiteral("#32:0"));
        // An empty record can be created too, and takes position 1.
        QCOMPARE(m_db->create(QStringLiteral("Card"), {}).getString(QStringLiteral("@rid")), QStringLiteral("#32:1"));
    }

    // The stored file has version 3. A save with that version or with none is accepted and makes
    // it 4; the four refused ones leave it at 3.
    void saveRaisesTheVersionAndKeepsHistory_data()
    {
        QTest::addColumn<QByteArray>("record");
        // The outcome travels as an int, so the enum needs no meta-type for the table.
        QTest::addColumn<int>("outcome");
        QTest::addColumn<qint64>("storedVersion");
        using O = RecordDatabase::SaveOutcome;
        QTest::newRow("same version") << QByteArray("{'@rid': '#31:0', '@version': 3, 'name': 'b.pdf'}")
                                      << int(O::Saved) << qint64(4);
        QTest::newRow("without version") << QByteArray("{'@rid': '#31:0', 'name': 'b.pdf'}") << int(O::Saved)
                                         << qint64(4);
        // Version 2 is behind the stored 3: the sender read the record before somebody else saved
        // it, and his save would undo that change.
        QTest::newRow("older version") << QByteArray("{'@rid': '#31:0', '@version': 2, 'name': 'b.pdf'}")
                                       << int(O::Stale) << qint64(3);
        QTest::newRow("unknown record") << QByteArray("{'@rid': '#31:99', 'name': 'b.pdf'}") << int(O::Unavailable)
                                        << qint64(3);
        // A record keeps its class; a save that names another one is invalid.
        QTest::newRow("other class") << QByteArray("{'@rid': '#31:0', '@class': 'Folder', 'name': 'b.pdf'}")
                                     << int(O::Invalid) << qint64(3);
        QTest::newRow("no rid") << QByteArray("{'name': 'b.pdf'}") << int(O::Invalid) << qint64(3);
    }

    void saveRaisesTheVersionAndKeepsHistory()
    {
        QFETCH(QByteArray, record);
        QFETCH(int, outcome);
        QFETCH(qint64, storedVersion);
        // Made before the save, because a spy records just the signals that come after it.
        QSignalSpy changed(m_db.get(), &RecordDatabase::recordChanged);
        QVERIFY(int(m_db->save(json(record.constData()))) == outcome);
        // Looks at #31:0 in every row, also when the record sent names another id or none, to show
        // that a refused save leaves it alone.
        const JsonObjectV2 stored = *m_db->record(QStringLiteral("#31:0"));
        QCOMPARE(stored.getInteger(QStringLiteral("@version")), storedVersion);
        const bool saved = outcome == int(RecordDatabase::SaveOutcome::Saved);
        QCOMPARE(changed.size(), saved ? 1 : 0);
        QCOMPARE(stored.getString(QStringLiteral("name")), saved ? QStringLiteral("b.pdf") : QStringLiteral("a.pdf"));
        // The saved rows send no "@class", so it must come from the stored record.
        QCOMPARE(stored.getString(QStringLiteral("@class")), QStringLiteral("File"));
        const QStringList history = m_db->historyIds(QStringLiteral("#31:0"));
        // A save moves the old record into the history: one entry, which still has the name
        // "a.pdf".
        QCOMPARE(history.size(), saved ? 1 : 0);
        if (saved)
            QCOMPARE(m_db->history(history.first())->record.getString(QStringLiteral("name")), QStringLiteral("a.pdf"));
    }

    // If a read shared its data with the store, this put would change the record without a new
    // version, history or notice.
    void readsAreCopies()
    {
        JsonObjectV2 read = *m_db->record(QStringLiteral("#31:0"));
        read.put(QStringLiteral("name"), QStringLiteral("changed"));
        QCOMPARE(m_db->record(QStringLiteral("#31:0"))->getString(QStringLiteral("name")), QStringLiteral("a.pdf"));
    }

    // A save replaces the record instead of merging into it: "name", "customer" and "folder" are
    // not sent and are gone afterwards. The stamp "@payload" and the switch "_withSource" are not
    // stored.
    void saveDropsStampAndSwitches()
    {
        JsonObjectV2 saved;
        QVERIFY(
            m_db->save(json("{'@rid': '#31:0', '@payload': {'user': '#25:0'}, '_withSource': true, 'x': 1, "
                            "'_fileType': 'pdf-template'}"),
                &saved)
            == RecordDatabase::SaveOutcome::Saved);
        // The file's kind is a field of the record, not a switch; the server marks a record that has versions.
        QCOMPARE(saved.keys(), QStringList({ "@rid", "@class", "@version", "x", "_fileType", "__history" }));
    }

    void treeQueries()
    {
        // Ancestors run from the root down and leave out the record itself, so the file gives
        // #30:0 and then #30:1.
        QCOMPARE(ridsOf(m_db->ancestors(QStringLiteral("#31:0"))), QStringList({ "#30:0", "#30:1" }));
        QCOMPARE(ridsOf(m_db->ancestors(QStringLiteral("#30:0"))), QStringList());
        // A subtree starts with the folder itself, and the file in it is not listed.
        QCOMPARE(ridsOf(m_db->subtree(QStringLiteral("#30:0"))), QStringList({ "#30:0", "#30:1", "#30:4" }));
        QCOMPARE(m_db->physicalPath(QStringLiteral("#30:4")), QStringLiteral("Beeldbank/Campagnes/Voorjaar"));
        QCOMPARE(ridsOf(m_db->children(QStringLiteral("File"), QStringLiteral("#30:1"))), QStringList({ "#31:0" }));
        // An empty parent means the top level, so #30:1 and #30:4 are left out.
        QCOMPARE(ridsOf(m_db->children(QStringLiteral("Folder"), {})), QStringList({ "#30:0" }));
        // The same question for another customer finds nothing, since all the folders belong to
        // #21:1.
        QVERIFY(m_db->children(QStringLiteral("Folder"), {}, QStringLiteral("#21:2")).isEmpty());
    }

    // Two folders that are each other's parent. Both walks must stop at a record they have already
    // seen, or they would never return.
    void loopingParentsEnd()
    {
        QString error;
        QVERIFY(m_db->load(records("[{'@rid': '#50:0', '@class': 'Folder', 'folder': '#50:1'}, {'@rid': '#50:1', "
                                   "'@class': 'Folder', 'folder': '#50:0'}]"),
            &error));
        // From #50:0 the walk reaches #50:1, whose parent is the start again, so it ends with one
        // ancestor.
        QCOMPARE(ridsOf(m_db->ancestors(QStringLiteral("#50:0"))), QStringList({ "#50:1" }));
        QCOMPARE(ridsOf(m_db->subtree(QStringLiteral("#50:0"))), QStringList({ "#50:0", "#50:1" }));
    }

    // Follows one lock through its life: taken, taken again, refused to another session, given up
    // with its session, taken by the other one, and ended by removing the record.
    void locksBelongToOneSession()
    {
        QSignalSpy locked(m_db.get(), &RecordDatabase::recordLocked);
        QSignalSpy unlocked(m_db.get(), &RecordDatabase::recordUnlocked);
        const RecordLock mine { QStringLiteral("#31:0"), QStringLiteral("File"), QStringLiteral("#21:1"),
            QStringLiteral("#25:1"), QStringLiteral("s1") };
        // Same record, other user and session; the session is what decides who may unlock.
        RecordLock theirs = mine;
        theirs.user = QStringLiteral("#25:9");
        theirs.sessionId = QStringLiteral("s2");

        QVERIFY(m_db->lock(mine).taken);
        QVERIFY(m_db->lock(mine).taken); // again by the holder: no second notice
        // A refusal tells who holds the lock, so that a client can show it.
        const auto refused = m_db->lock(theirs);
        QVERIFY(!refused.taken);
        QCOMPARE(refused.holder.user, QStringLiteral("#25:1"));
        // The other session cannot release a lock it does not hold, hence no unlock notice in the
        // counts below.
        QVERIFY(!m_db->unlock(mine.id, theirs.sessionId));
        QCOMPARE(locked.size(), 1);
        QCOMPARE(unlocked.size(), 0);

        // Ending the session frees its lock and sends the first unlock notice.
        m_db->releaseSession(QStringLiteral("s1"));
        QCOMPARE(unlocked.size(), 1);
        QVERIFY(!m_db->lockOf(mine.id));
        QVERIFY(m_db->lock(theirs).taken);
        // Removing a locked record also drops its lock, which makes the second notice.
        QVERIFY(m_db->remove(mine.id));
        QCOMPARE(unlocked.size(), 2);
        QVERIFY(!m_db->lockOf(mine.id));
        // The record is gone, so a second removal reports false.
        QVERIFY(!m_db->remove(mine.id));
    }

    // Two users of the same customer listen to the lock channels. One takes a lock and ends his
    // session, and the other must hear of both.
    void locksGoToTheOtherSessionsOnly()
    {
        TestServer server;
        QVERIFY(server.listen());
        // The fields are name, password, e-mail, user id, customer id and customer name; empty
        // ones do not matter here.
        server.addUser({ QStringLiteral("a"), {}, {}, QStringLiteral("#25:1"), QStringLiteral("#21:1"), {} });
        server.addUser({ QStringLiteral("b"), {}, {}, QStringLiteral("#25:2"), QStringLiteral("#21:1"), {} });
        const QString a = server.openSession(QStringLiteral("a"));
        const QString b = server.openSession(QStringLiteral("b"));
        const QStringList addresses { QStringLiteral("zv.entity.locks.locked"),
            QStringLiteral("zv.entity.locks.unlocked") };
        StompPeer peerA(server.socketUrl(), a, addresses);
        StompPeer peerB(server.socketUrl(), b, addresses);
        QVERIFY(peerA.waitConnected());
        QVERIFY(peerB.waitConnected());
        // Being connected does not mean being subscribed. Without this wait the lock notice could
        // go out before the server knows both peers.
        QTRY_COMPARE(server.subscriptionCount(addresses.first()), 2);

        QVERIFY(server.records()
                    .lock({ QStringLiteral("#31:0"), QStringLiteral("File"), QStringLiteral("#21:1"),
                        QStringLiteral("#25:1"), a })
                    .taken);
        server.closeSession(a); // a session that ends gives up its locks
        // The lock and its release, in that order.
        QTRY_COMPARE(peerB.messages.size(), 2);
        // The whole text is compared, so an extra field in the notice would fail the test.
        QCOMPARE(peerB.messages.at(0),
            QString::fromUtf8(
                quoted("zv.entity.locks.locked {'id':'#31:0','user':'#25:1','klass':'File','customer':'#21:1'}")));
        QVERIFY(peerB.messages.at(1).startsWith(QLatin1String("zv.entity.locks.unlocked {\"id\":\"#31:0\"")));
        // A session id is what its requests are accepted by, so no notice may tell it to another
        // client.
        QVERIFY(!peerB.messages.join(QString()).contains(a));
        // Checked after the other peer has both messages, so it is not empty merely because
        // nothing was sent yet.
        QVERIFY(peerA.messages.isEmpty());
    }

    // Creates, changes and removes records and checks on which addresses the notices arrive, and
    // that none arrives twice.
    void entityNoticesReachTheirChannels()
    {
        TestServer server;
        QVERIFY(server.listen());
        QString error;
        QVERIFY(server.records().load(records("[{'@rid': '#30:1', '@class': 'Folder', 'customer': '#21:1'}]"), &error));
        server.addUser({ QStringLiteral("a"), {}, {}, QStringLiteral("#25:1"), QStringLiteral("#21:1"), {} });
        // Subscribes to the public change address and to that of customer #21:1, so a change sent
        // to both would show up as an extra message.
        StompPeer peer(server.socketUrl(), server.openSession(QStringLiteral("a")),
            { QStringLiteral("zv.entity.created.#21:1.#30:1"), QStringLiteral("zv.entity.changed"),
                QStringLiteral("zv.entity.changed.#21:1"), QStringLiteral("zv.entity.deleted.#21:2") });
        QVERIFY(peer.waitConnected());
        QTRY_COMPARE(server.subscriptionCount(QStringLiteral("zv.entity.changed")), 1);

        // The created address is made of the customer and the parent folder, here #21:1 and #30:1.
        const JsonObjectV2 file = server.records().create(
            QStringLiteral("File"), json("{'name': 'n.pdf', 'customer': '#21:1', 'folder': '#30:1'}"));
        const QString rid = file.getString(QStringLiteral("@rid"));
        // Unlike a save, an update keeps the fields it is not sent: the notice below still has the
        // customer's address and the parent.
        QVERIFY(server.records().update(rid, json("{'name': 'm.pdf'}")) == RecordDatabase::SaveOutcome::Saved);
        QVERIFY(server.records().remove(rid)); // customer #21:1: not on the #21:2 channel
        // A record of no customer goes to the public address only.
        const JsonObjectV2 shared = server.records().create(QStringLiteral("Color"), json("{'name': 'red'}"));
        const QString sharedId = shared.getString(QStringLiteral("@rid"));
        QVERIFY(server.records().update(sharedId, json("{'name': 'blue'}")) == RecordDatabase::SaveOutcome::Saved);
        // Five changes to the store, three messages: the file's creation, its change and the
        // colour's change. The removal and the colour's creation go to addresses this peer has not
        // subscribed to.
        QTRY_COMPARE(peer.messages.size(), 3);
        // Compares the beginning, because the record's own fields follow the id, class and parent.
        QVERIFY2(peer.messages.at(0).startsWith(QStringLiteral("zv.entity.created.#21:1.#30:1 {\"id\":\"") + rid
                     + QStringLiteral("\",\"klass\":\"File\",\"parentId\":\"#30:1\",\"@rid\"")),
            qPrintable(peer.messages.at(0)));
        // The customer's change arrives once, on the customer's address.
        QCOMPARE(peer.messages.at(1),
            QStringLiteral("zv.entity.changed.#21:1 {\"id\":\"") + rid
                + QStringLiteral("\",\"klass\":\"File\",\"parentId\":\"#30:1\"}"));
        QVERIFY2(peer.messages.at(2).startsWith(QStringLiteral("zv.entity.changed {\"id\":\"") + sharedId),
            qPrintable(peer.messages.at(2)));
    }

private:
    // Replaced by init() before each test, so no test sees the records of another.
    std::unique_ptr<RecordDatabase> m_db;
};

// Runs the tests in an application without a GUI; its event loop is what the sockets and the waits
// need.
QTEST_GUILESS_MAIN(TestRecordDatabase)
#include "tst_record_database.moc"
