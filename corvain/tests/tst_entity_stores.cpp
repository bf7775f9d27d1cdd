/*
 * Runs the entity stores for cards, files, users and definitions against a fixture server, with
 * one record store beneath them as the shared cache. A fetch action asks the server for ids,
 * requests the records the cache lacks, and puts them in that record store, from which the entity
 * stores answer their look-ups. The tests wait for an action with settle, then flush the bed's
 * clock so that pending notifications reach the Watcher, and only then compare its count. A count
 * read before the flush could miss a notification or hide a surplus one.
 */
#include "core/flux/cards_store.h"
#include "core/flux/files_store.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/flux/users_store.h"

#include "server_round_trip.h"
#include "store_test_support.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>

namespace {

// Names of the server calls whose requests the tests count or whose answers they replace: two
// return ids, the third one record for an id.
const QString kCardIds = QStringLiteral("zv.card.persister.get.card.ids");
const QString kFileIds = QStringLiteral("zv.file.persister.get.file.ids");
const QString kGetObject = QStringLiteral("zv.generic.persister.get.object.by.id");

DatabaseObject record(const QString& json)
{
    return DatabaseObject::fromJsonString(json);
}

} // namespace

// The common pattern through CardsStore, and what the files store adds to it.
class TstEntityStores : public QObject
{
    Q_OBJECT

private:
    // Made anew in init and dropped in cleanup, also between data rows, so cached records, request
    // counts and fixed replies don't carry over. Stores in the tests hold a pointer to its records
    // and are locals, so they are gone before it is.
    std::unique_ptr<StoreTestBed> m_bed;

    // Waits until the answers that a step started have come back.
    void idle() { QVERIFY(serverRoundTrip()); }

private slots:
    void init()
    {
        m_bed = std::make_unique<StoreTestBed>();
        QVERIFY(m_bed->loaded);
    }
    void cleanup()
    {
        // Queued microtasks run while the bed still exists; left for later, they could run against
        // a destroyed bed or inside the next test.
        Microtasks::drain();
        m_bed.reset();
    }

    void fetchLoadsTheBatchAndNotifiesOnce()
    {
        CardsStore cards(&m_bed->records);
        Watcher watcher(&cards);
        // Has to come before the fetch. It also acts as an expectation: Qt Test fails the test if
        // the message never appears. The 1 matches the single object request counted further down.
        QTest::ignoreMessage(QtInfoMsg, "1 CardPersister CALLS READY");
        QVERIFY(settle(cards.actions.fetch.call(std::nullopt)));
        // No parent: the parent key goes as null.
        const QList<JsonObjectV2> sent = requestBodiesTo(m_bed->fixture.server, kCardIds);
        QCOMPARE(sent.size(), 1);
        QVERIFY(sent.first().containsKey(QStringLiteral("card")));
        QVERIFY(sent.first()[QStringLiteral("card")].isNull());
        QCOMPARE(sent.first().getString(QStringLiteral("customer")), QStringLiteral("#3:1"));
        QVERIFY(cards.fetch(QStringLiteral("#13:1")));
        m_bed->clock.flush();
        QCOMPARE(watcher.count, 1);

        // All cached: only the ids request, and again one notification.
        QVERIFY(settle(cards.actions.fetch.call(std::nullopt)));
        m_bed->clock.flush();
        // The counts add up over the whole test: 2 is the first ids request plus this one, while
        // the object requests stay at 1 because #13:1 was already cached.
        QCOMPARE(requestsTo(m_bed->fixture.server, kCardIds), 2);
        QCOMPARE(requestsTo(m_bed->fixture.server, kGetObject), 1);
        QCOMPARE(watcher.count, 2);
    }

    void fetchOfManyNotifiesOncePerBatch()
    {
        FilesStore files(&m_bed->records);
        const std::optional<DatabaseObject> folder
            = record(QStringLiteral("{\"@rid\":\"#10:2\",\"@class\":\"Folder\"}"));
        // The files store notifies for a folder only while somebody watches it, so without this
        // line the count below would stay 0. The pointer merely identifies the watcher.
        files.watch(this, folder);
        Watcher watcher(&files);
        QVERIFY(settle(files.actions.fetch.call(folder)));
        QCOMPARE(requestBodiesTo(m_bed->fixture.server, kFileIds).first().getString(QStringLiteral("folder")),
            QStringLiteral("#10:2"));
        QCOMPARE(files.fetchAll(folder).size(), 2);
        m_bed->clock.flush();
        QCOMPARE(watcher.count, 1);
        // Sorted by sort key and name; the joker record is the one named "*".
        QCOMPARE(files.fetchAll(folder).first().name(), QStringLiteral("*"));
        // Given only a folder, the look-up finds its joker record. Folder #10:3 has not been
        // fetched here, so the same look-up finds nothing there.
        QCOMPARE(files.fetchByName(folder)->recordId(), QStringLiteral("#11:2"));
        QVERIFY(!files.fetchByName(record(QStringLiteral("{\"@rid\":\"#10:3\",\"@class\":\"Folder\"}"))));
    }

    // The sorted list is kept between look-ups; every change of the cache shows in the next one.
    void sortedListFollowsEveryChange()
    {
        FilesStore files(&m_bed->records);
        const std::optional<DatabaseObject> folder
            = record(QStringLiteral("{\"@rid\":\"#10:2\",\"@class\":\"Folder\"}"));
        QVERIFY(settle(files.actions.fetch.call(folder)));
        // Goes through fetchAll on every call, so it sees what the store would hand out at that
        // moment. The suffix makes a lock visible, which changes neither the order nor the number
        // of names.
        const auto names = [&files](const std::optional<DatabaseObject>& parent) {
            QStringList result;
            for (const DatabaseObject& file : files.fetchAll(parent))
                result << file.name() + (file.isLocked() ? QStringLiteral(" (locked)") : QString());
            return result;
        };
        QCOMPARE(names(folder), (QStringList { QStringLiteral("*"), QStringLiteral("poster.pdf") }));
        QVERIFY(settle(m_bed->records.actions.store.call(
            record(QStringLiteral("{\"@rid\":\"#11:7\",\"@class\":\"File\",\"@version\":1,\"name\":\"zine.pdf\","
                                  "\"sortKey\":\"c\",\"folder\":\"#10:2\"}")))));
        QCOMPARE(names(folder),
            (QStringList { QStringLiteral("*"), QStringLiteral("poster.pdf"), QStringLiteral("zine.pdf") }));
        // Same id with a higher version: the name and the sort key change, and going from c to b
        // moves the record from third place to second. The update carries no folder, yet the
        // record must stay in the list, so the cached folder has to survive the update.
        QVERIFY(settle(m_bed->records.actions.store.call(record(QStringLiteral(
            "{\"@rid\":\"#11:7\",\"@class\":\"File\",\"@version\":2,\"name\":\"atlas.pdf\",\"sortKey\":\"b\"}")))));
        QCOMPARE(names(folder),
            (QStringList { QStringLiteral("*"), QStringLiteral("atlas.pdf"), QStringLiteral("poster.pdf") }));
        // A lock arrives as a message with the record id and the user, not as a new record
        // version; it still has to show in the kept list. #11:1 is poster.pdf.
        QVERIFY(settle(m_bed->records.actions.lock.call(EntityLocksEntityLockedMessagePayload(
            JsonObjectV2::fromJsonString(QStringLiteral("{\"id\":\"#11:1\",\"user\":\"#5:2\"}"))))));
        QCOMPARE(names(folder),
            (QStringList { QStringLiteral("*"), QStringLiteral("atlas.pdf"), QStringLiteral("poster.pdf (locked)") }));
        QVERIFY(settle(m_bed->records.actions.remove.call(*files.fetch(QStringLiteral("#11:7")))));
        QCOMPARE(names(folder), (QStringList { QStringLiteral("*"), QStringLiteral("poster.pdf (locked)") }));
        // Another parent, and back: each gets its own records.
        QVERIFY(names(record(QStringLiteral("{\"@rid\":\"#10:3\",\"@class\":\"Folder\"}"))).isEmpty());
        QCOMPARE(names(folder), (QStringList { QStringLiteral("*"), QStringLiteral("poster.pdf (locked)") }));
    }

    // A large folder is asked for a window of records at a time, not all at once; every record still arrives and
    // the batch still notifies once.
    void fetchOfALargeFolderKeepsFewRequestsPending()
    {
        // Well above the limit of 256 checked below, so that asking for everything at once would
        // peak near 700 and fail.
        constexpr int count = 700;
        auto files = std::make_shared<JsonList>();
        for (int i = 0; i < count; ++i) {
            // The #14 ids set these records apart from the fixture's own file in the same folder,
            // which lets the requests for them be counted by prefix.
            files->append(JsonValue::object({ { QStringLiteral("@rid"), QStringLiteral("#14:%1").arg(i) },
                { QStringLiteral("@class"), QStringLiteral("File") }, { QStringLiteral("name"), QString::number(i) },
                { QStringLiteral("folder"), QStringLiteral("#10:3") },
                { QStringLiteral("customer"), QStringLiteral("#3:1") }, { QStringLiteral("active"), 1 } }));
        }
        QString error;
        QVERIFY2(m_bed->fixture.server.records().load(JsonValue(files), &error), qPrintable(error));
        int pending = 0;
        int mostPending = 0;
        RecordActions& actions = m_bed->records.actions;
        // Pending is the number of records asked for minus those stored: this listener counts up
        // and notes the peak, the next one counts down when a record arrives.
        ZVActionSubscription fetching
            = actions.fetchSilent.listen([&](const SilentString&) { mostPending = std::max(mostPending, ++pending); });
        ZVActionSubscription stored = actions.storeSilent.listen([&](const DatabaseObject&) { --pending; });
        FilesStore store(&m_bed->records);
        const std::optional<DatabaseObject> folder
            = record(QStringLiteral("{\"@rid\":\"#10:3\",\"@class\":\"Folder\"}"));
        store.watch(this, folder);
        Watcher watcher(&store);
        QVERIFY(settle(store.actions.fetch.call(folder), 60000));
        // Both listeners hold references to locals of this function, so they are ended once the
        // fetch is over.
        fetching.cancel();
        stored.cancel();
        // The server already had one file in this folder, so 700 loaded records give 701.
        QCOMPARE(store.fetchAll(folder).size(), count + 1);
        int asked = 0;
        // Exactly 700 requests means that none of the new records was skipped or asked for twice
        // while the window moved on.
        for (const JsonObjectV2& body : requestBodiesTo(m_bed->fixture.server, kGetObject))
            asked += body.getString(QStringLiteral("id")).startsWith(QLatin1String("#14:")) ? 1 : 0;
        QCOMPARE(asked, count);
        QVERIFY2(mostPending <= 256, qPrintable(QString::number(mostPending)));
        m_bed->clock.flush();
        QCOMPARE(watcher.count, 1);
    }

    void failedIdsRequestFailsTheFetch()
    {
        CardsStore cards(&m_bed->records);
        Watcher watcher(&cards);
        m_bed->fixture.server.setFixedReply(kCardIds, "{\"status\":\"error\",\"result\":\"cards are down\"}");
        QFuture<void> fetch = cards.actions.fetch.call(std::nullopt);
        // Settle only reports that the future has finished, so it passes for a failed fetch too;
        // waitForFinished then rethrows the stored error. The fatal error may be reported later,
        // hence the retrying comparison.
        QVERIFY(settle(fetch));
        QVERIFY_THROWS_EXCEPTION(ErrorResult, fetch.waitForFinished());
        QTRY_COMPARE(m_bed->fixture.fatalErrors, QStringList { QStringLiteral("cards are down") });
        m_bed->clock.flush();
        QCOMPARE(watcher.count, 0);

        // An answer without ids completes with nothing and still notifies.
        m_bed->fixture.server.setFixedReply(kCardIds, "{\"status\":\"ok\",\"result\":{}}");
        QTest::ignoreMessage(QtInfoMsg, "0 CardPersister CALLS READY");
        QVERIFY(settle(cards.actions.fetch.call(std::nullopt)));
        m_bed->clock.flush();
        QCOMPARE(watcher.count, 1);
    }

    void followsOnlyItsOwnClass()
    {
        CardsStore cards(&m_bed->records);
        Watcher watcher(&cards);
        QVERIFY(settle(cards.actions.fetch.call(std::nullopt)));
        m_bed->clock.flush();
        // Drops the notification of the first fetch, so the counts below come from the following
        // changes alone.
        watcher.count = 0;
        QVERIFY(settle(m_bed->records.actions.store.call(
            record(QStringLiteral("{\"@rid\":\"#5:7\",\"@class\":\"User\",\"@version\":1}")))));
        // No card #13:9 is cached, so this lock concerns nothing the store holds, just like the
        // user record above. The lock on the cached #13:1 does notify.
        QVERIFY(settle(m_bed->records.actions.lock.call(EntityLocksEntityLockedMessagePayload(
            JsonObjectV2::fromJsonString(QStringLiteral("{\"id\":\"#13:9\",\"user\":\"#5:2\"}"))))));
        m_bed->clock.flush();
        QCOMPARE(watcher.count, 0);
        QVERIFY(settle(m_bed->records.actions.lock.call(EntityLocksEntityLockedMessagePayload(
            JsonObjectV2::fromJsonString(QStringLiteral("{\"id\":\"#13:1\",\"user\":\"#5:2\"}"))))));
        m_bed->clock.flush();
        QCOMPARE(watcher.count, 1);
        QVERIFY(cards.fetch(QStringLiteral("#13:1"))->isLocked());
        // Cards have a parent: clear removes none of them but notifies.
        QVERIFY(settle(cards.actions.clear.call()));
        m_bed->clock.flush();
        QCOMPARE(watcher.count, 2);
        QVERIFY(cards.fetch(QStringLiteral("#13:1")));
    }

    // The stores that index their records by name hear of the silently stored ones too, as a folder's load stores
    // them; a renamed record is found under its new name.
    void silentStoresReachTheNameIndexes_data()
    {
        QTest::addColumn<QString>("klass");
        QTest::newRow("user") << QStringLiteral("User");
        QTest::newRow("definition") << QStringLiteral("MetadataDefinition");
    }
    void silentStoresReachTheNameIndexes()
    {
        QFETCH(QString, klass);
        UsersStore users(&m_bed->records);
        MetadataDefinitionsStore definitions(&m_bed->records);
        // Both stores exist in either row, and the row picks which one is asked, so one body
        // covers both indexes.
        const auto byName = [&](const QString& name) {
            return klass == QLatin1String("User") ? users.fetchByName(name) : definitions.fetchByName(name);
        };
        // Builds successive states of one record: the id stays #40:7 while the version and the
        // name change, which makes the second call a rename.
        const auto stored = [&](int version, const QString& name) {
            return record(QStringLiteral("{\"@rid\":\"#40:7\",\"@class\":\"%1\",\"@version\":%2,\"name\":\"%3\"}")
                              .arg(klass)
                              .arg(version)
                              .arg(name));
        };
        QVERIFY(settle(m_bed->records.actions.storeSilent.call(stored(1, QStringLiteral("ansel")))));
        QVERIFY(byName(QStringLiteral("ansel")));
        QCOMPARE(byName(QStringLiteral("ansel"))->recordId(), QStringLiteral("#40:7"));
        QVERIFY(settle(m_bed->records.actions.storeSilent.call(stored(2, QStringLiteral("brisk")))));
        QCOMPARE(byName(QStringLiteral("brisk"))->recordId(), QStringLiteral("#40:7"));
    }

    void filesWatchers_data()
    {
        // An entry's position is the screen that watches: "" watches without a folder and "-"
        // withdraws screen 0. In the last row two screens watch #10:2 and one leaves, so the
        // folder must still count as watched.
        QTest::addColumn<QStringList>("watched");
        QTest::addColumn<bool>("notified");

        QTest::newRow("nobody watches") << QStringList() << false;
        QTest::newRow("a watcher of no folder") << QStringList { "" } << false;
        QTest::newRow("its folder is watched") << QStringList { "#10:2" } << true;
        QTest::newRow("another folder is watched") << QStringList { "#10:3" } << false;
        QTest::newRow("one of two watchers left") << QStringList { "#10:2", "#10:2", "-" } << true;
    }

    void filesWatchers()
    {
        QFETCH(QStringList, watched);
        QFETCH(bool, notified);
        FilesStore files(&m_bed->records);
        // Only the addresses serve, as distinct watcher identities; the values are never read.
        // Three are enough for the longest row.
        int screens[3];
        for (qsizetype i = 0; i < watched.size(); ++i) {
            if (watched[i] == QLatin1String("-"))
                files.unwatch(&screens[0]);
            else if (watched[i].isEmpty())
                files.watch(&screens[i], std::nullopt);
            else
                files.watch(&screens[i],
                    record(QStringLiteral("{\"@rid\":\"") + watched[i] + QStringLiteral("\",\"@class\":\"Folder\"}")));
        }
        Watcher watcher(&files);
        QVERIFY(settle(m_bed->records.actions.store.call(
            record(QStringLiteral("{\"@rid\":\"#11:1\",\"@class\":\"File\",\"@version\":1,\"folder\":\"#10:2\"}")))));
        m_bed->clock.flush();
        QCOMPARE(watcher.count, notified ? 1 : 0);
    }

    // Nobody watches here: fetching folder #10:2 completes without a notification, while a fetch
    // without a folder notifies regardless of watchers.
    void fetchWithoutFolderAlwaysNotifies()
    {
        FilesStore files(&m_bed->records);
        Watcher watcher(&files);
        QVERIFY(settle(files.actions.fetch.call(record(QStringLiteral("{\"@rid\":\"#10:2\",\"@class\":\"Folder\"}")))));
        m_bed->clock.flush();
        QCOMPARE(watcher.count, 0);
        QVERIFY(settle(files.actions.fetch.call(std::nullopt)));
        m_bed->clock.flush();
        QCOMPARE(watcher.count, 1);
    }

    void disposedFilesStoreNoLongerFollows()
    {
        auto files = std::make_unique<FilesStore>(&m_bed->records);
        files->watch(this, record(QStringLiteral("{\"@rid\":\"#10:2\",\"@class\":\"Folder\"}")));
        bool closed = false;
        // The pattern matches any non-empty warning, so from here on a warning during dispose or
        // the later store fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        // The first callback must not run any more; the second reports that the store has closed
        // the subscription, which may happen after dispose returns.
        auto subscription = files->listen([](ZVStore*) { QFAIL("notified after dispose"); }, [&] { closed = true; });
        files->dispose();
        QTRY_VERIFY(closed);
        QVERIFY(!files->isWatched(QStringLiteral("#10:2")));
        // The record store lives on, and this file would have notified while #10:2 was watched.
        // The flush gives a notification that was queued by mistake the chance to arrive and fail
        // the test.
        QVERIFY(settle(m_bed->records.actions.store.call(
            record(QStringLiteral("{\"@rid\":\"#11:1\",\"@class\":\"File\",\"@version\":1,\"folder\":\"#10:2\"}")))));
        m_bed->clock.flush();
    }
};

// Supplies an event loop without a GUI, which the server round trips need. The moc include is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TstEntityStores)
#include "tst_entity_stores.moc"
