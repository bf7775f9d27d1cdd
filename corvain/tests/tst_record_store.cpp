/*
 * Drives the record cache through its actions against a test server and checks two things: what
 * the cache then holds, and which requests reached the server. Each test starts on a fresh bed,
 * runs an action, waits for its future through call, and uses idle to let follow-up work such as
 * lock checks come back before it counts requests or errors. Tests of notifications flush the
 * bed's clock before they read a watcher's count. Tests of pushes and polling connect the store
 * first, then change the server's records directly, as another session would.
 */
#include "core/flux/files_store.h"
#include "core/flux/record_store.h"

#include "server_round_trip.h"
#include "store_test_support.h"

#include "core/util/parallel_parts.h"

#include <QRegularExpression>
#include <QTest>
#include <QThreadPool>

namespace {

// The tests count requests to the server by these names, so a cache hit shows as a count that does
// not rise.
const QString kGetObject = QStringLiteral("zv.generic.persister.get.object.by.id");
const QString kIsLocked = QStringLiteral("zv.entity.locks.is.locked");
// The batch form: one class and a list of ids in a single request, where the name above is counted
// for a single record.
const QString kAreLocked = QStringLiteral("zv.entity.locks.are.locked");

DatabaseObject record(const char* json)
{
    return DatabaseObject::fromJsonString(QString::fromUtf8(json));
}

} // namespace

// Qt Test runs each private slot as a test, apart from init, cleanup and the _data tables. A
// helper therefore belongs in the plain private section, or it would be run as a test itself.
class TstRecordStore : public QObject
{
    Q_OBJECT

private:
    // Rebuilt by init before each test and each data row, so cached records, request counts and
    // reported errors do not carry over from one to the next.
    std::unique_ptr<StoreTestBed> m_bed;

    // Hands the outcome back instead of verifying it here, because QVERIFY returns only from the
    // function it stands in; the test itself has to stop.
    bool call(QFuture<void> future) { return settle(future); }
    // Waits until the lock checks and other answers that a step started have come back.
    void idle()
    {
        // The round trip goes first, because an answer that comes in during it can queue new
        // microtasks; waiting for the queue first could miss those.
        QVERIFY(serverRoundTrip());
        QTRY_VERIFY_WITH_TIMEOUT(!Microtasks::hasPending(), 2000);
    }

private slots:
    void init()
    {
        m_bed = std::make_unique<StoreTestBed>();
        // A failure in init makes Qt Test skip the test itself, so no test runs on a bed that did
        // not load.
        QVERIFY(m_bed->loaded);
    }
    void cleanup()
    {
        // What is still queued runs while the bed's store exists. With the two lines swapped it
        // would run after the store is gone.
        Microtasks::drain();
        m_bed.reset();
    }

    void fetchedOnceThenServedFromTheCache()
    {
        QVERIFY(call(m_bed->records.actions.fetch.call(QStringLiteral("#11:1"))));
        // The second call must find the record in the cache: it settles like the first but leaves
        // the request count at 1.
        QVERIFY(call(m_bed->records.actions.fetch.call(QStringLiteral("#11:1"))));
        QCOMPARE(requestsTo(m_bed->fixture.server, kGetObject), 1);

        // This fetch is not the action used above: it reads the cache and returns at once, with an
        // empty optional when the id is not there.
        std::optional<DatabaseObject> first = m_bed->records.fetch(QStringLiteral("#11:1"));
        QVERIFY(first);
        QCOMPARE(first->name(), QStringLiteral("poster.pdf"));
        QCOMPARE(first->isLocked(), false);
        // The same object both times: a change through one is seen through the other.
        first->put(QStringLiteral("note"), QStringLiteral("seen"));
        QCOMPARE(
            m_bed->records.fetch(QStringLiteral("#11:1"))->getString(QStringLiteral("note")), QStringLiteral("seen"));
        // A copy is a new object each time and leaves the cache alone.
        std::optional<DatabaseObject> copy = m_bed->records.fetchImmutable(QStringLiteral("#11:1"));
        copy->put(QStringLiteral("name"), QStringLiteral("changed"));
        QCOMPARE(m_bed->records.fetch(QStringLiteral("#11:1"))->name(), QStringLiteral("poster.pdf"));
        QCOMPARE(m_bed->records.fetchKlass(QStringLiteral("#11:1")), std::optional<QString>(QStringLiteral("File")));
        // An id that is not cached gives no value rather than an empty class name, so callers can
        // tell the two apart.
        QCOMPARE(m_bed->records.fetchKlass(QStringLiteral("#11:9")), std::nullopt);

        // update always asks again.
        QVERIFY(call(m_bed->records.actions.update.call(QStringLiteral("#11:1"))));
        // One request from the two fetches and one from the update, although the record was
        // already cached.
        QCOMPARE(requestsTo(m_bed->fixture.server, kGetObject), 2);
    }

    void missingRecordIsNotReportedAndLeavesCacheAlone()
    {
        QVERIFY(call(m_bed->records.actions.fetch.call(QStringLiteral("#11:99"))));
        // The silent form returns nothing to wait on; the request object carries the future, and
        // the test settles that instead.
        SilentString request(QStringLiteral("#11:98"));
        m_bed->records.actions.fetchSilent.call(request);
        QVERIFY(settle(request.future()));
        // The future finishes with the id that was asked for, even though the server has no such
        // record. It says that the request is done, not that a record was found.
        QCOMPARE(request.future().result(), QStringLiteral("#11:98"));
        // An error reported late would slip past the checks below, so pending work is finished
        // first.
        idle();
        QCOMPARE(m_bed->records.count(), 0);
        QVERIFY(m_bed->fixture.fatalErrors.isEmpty());
    }

    // Each row arrives over a cached version 5 of the same record, so the version in the row alone
    // decides between refusing and merging.
    void versions_data()
    {
        QTest::addColumn<QString>("incoming");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("name");

        // The secret key is there for the error text: the test checks that the message about a
        // refused record does not print its contents.
        QTest::newRow("older is refused") << "{\"@rid\":\"#5:9\",\"@class\":\"User\",\"@version\":3,\"name\":\"old\","
                                             "\"secret\":\"do-not-print\"}"
                                          << true << "current";
        QTest::newRow("same version merges")
            << "{\"@rid\":\"#5:9\",\"@class\":\"User\",\"@version\":5,\"name\":\"same\"}" << false << "same";
        QTest::newRow("newer merges") << "{\"@rid\":\"#5:9\",\"@class\":\"User\",\"@version\":6,\"name\":\"newer\"}"
                                      << false << "newer";
        // A missing version is read as 0, and 0 is below the cached 5, so this row ends like the
        // older one.
        QTest::newRow("no version counts as 0")
            << "{\"@rid\":\"#5:9\",\"@class\":\"User\",\"name\":\"unversioned\"}" << true << "current";
    }

    void versions()
    {
        QFETCH(QString, incoming);
        QFETCH(bool, refused);
        QFETCH(QString, name);
        // The first record has an email that no row carries. If a merge replaced the record
        // instead of adding to it, the email would be lost.
        QVERIFY(call(m_bed->records.actions.store.call(
            record("{\"@rid\":\"#5:9\",\"@class\":\"User\",\"@version\":5,\"name\":\"current\",\"email\":\"x@y\"}"))));
        // Taken before the second store, to compare with the object fetched after it. If a merge
        // put a new object in the cache, this one would still be named current while the new one
        // had the incoming name.
        const DatabaseObject cached = *m_bed->records.fetch(QStringLiteral("#5:9"));
        QVERIFY(call(m_bed->records.actions.store.call(DatabaseObject::fromJsonString(incoming))));
        idle();
        const DatabaseObject now = *m_bed->records.fetch(QStringLiteral("#5:9"));
        QCOMPARE(now.name(), name);
        // The cached object keeps its identity, and keys that only it had stay.
        QVERIFY(now.toMap() == cached.toMap());
        QCOMPARE(now.getString(QStringLiteral("email")), QStringLiteral("x@y"));
        // A refusal is reported exactly once, and a merge reports nothing.
        QCOMPARE(m_bed->fixture.errors.size(), refused ? 1 : 0);
        if (refused) {
            const QString error = m_bed->fixture.errors.first();
            QVERIFY(error.startsWith(QStringLiteral("RecordStore :: cannot store older record over newer. ")));
            QVERIFY(error.contains(QStringLiteral("#5:9")));
            // QVERIFY2 prints the whole message on failure, which shows how the content got in.
            QVERIFY2(!error.contains(QStringLiteral("do-not-print")), qPrintable(error));
        }
    }

    // A record that its id and class do not tell apart is stored nowhere: not under an empty id or a number, and
    // not over the record of another class that has its id.
    void recordsWithoutIdentityRefused_data()
    {
        // The rows carry version 9 against the cached version 1, so a refusal here cannot come
        // from the version check; only the id or the class can cause it.
        QTest::addColumn<QString>("incoming");
        QTest::newRow("no id") << R"({"@class":"File","@version":9,"name":"los"})";
        QTest::newRow("empty id") << R"({"@rid":"","@class":"File","@version":9,"name":"los"})";
        QTest::newRow("id a number") << R"({"@rid":12,"@class":"File","@version":9,"name":"los"})";
        QTest::newRow("id a text of digits") << R"({"@rid":"12","@class":"File","@version":9,"name":"los"})";
        QTest::newRow("no class") << R"({"@rid":"#11:7","@version":9,"name":"los"})";
        // The id is valid and the version is newer, yet the record must not merge: its class
        // differs from the cached File.
        QTest::newRow("another class over a file") << R"({"@rid":"#11:7","@class":"Folder","@version":9,"name":"los"})";
    }
    void recordsWithoutIdentityRefused()
    {
        QFETCH(QString, incoming);
        QVERIFY(call(m_bed->records.actions.store.call(
            record(R"({"@rid":"#11:7","@class":"File","@version":1,"name":"blijft.pdf","folder":"#10:2"})"))));
        // Has to stand before the store that warns. It also makes the warning a requirement: if no
        // message matches, Qt Test fails the test.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^A record is refused: ")));
        // The future of a refused store still settles, so the refusal has to be read from the
        // warning and from the cache.
        QVERIFY(call(m_bed->records.actions.store.call(DatabaseObject::fromJsonString(incoming))));
        idle();
        QCOMPARE(m_bed->records.count(), 1);
        QVERIFY(!m_bed->records.fetch(QString()));
        // Covers both rows with 12 as their id, since a number turned into text would end up under
        // this key.
        QVERIFY(!m_bed->records.fetch(QStringLiteral("12")));
        const std::optional<DatabaseObject> kept = m_bed->records.fetch(QStringLiteral("#11:7"));
        QVERIFY(kept);
        QCOMPARE(kept->klass(), QStringLiteral("File"));
        QCOMPARE(kept->name(), QStringLiteral("blijft.pdf"));
        // The refused folder must not show up in the lookup by class either, even if the lookup by
        // id still gives the file.
        QVERIFY(m_bed->records.fetchAllOfKlass(QStringLiteral("Folder")).isEmpty());
    }

    void storageFollowsWhatTheCacheHolds()
    {
        DatabaseObject full = record("{\"@rid\":\"#5:9\",\"@class\":\"User\",\"@version\":1,\"name\":\"ann\","
                                     "\"email\":\"ann@example.com\"}");
        // A record counts for the length of its JSON text, taken here before the object is handed
        // to the store.
        const qint64 fullLength = full.toString().size();
        QVERIFY(call(m_bed->records.actions.store.call(full)));
        QCOMPARE(m_bed->records.storageUsed(), fullLength);

        // A list answer carries a partial record: the cache keeps the merged one and counts that.
        DatabaseObject partial = record("{\"@rid\":\"#5:9\",\"@class\":\"User\",\"@version\":2,\"name\":\"annie\"}");
        // Written out by hand as the expected merge: the new version and name, with the email kept
        // from the first record. It is two characters longer than the first, since annie replaces
        // ann, and the total must grow by just that and not by the length of the partial record.
        DatabaseObject merged = record("{\"@rid\":\"#5:9\",\"@class\":\"User\",\"@version\":2,\"name\":\"annie\","
                                       "\"email\":\"ann@example.com\"}");
        QVERIFY(call(m_bed->records.actions.store.call(partial)));
        QCOMPARE(m_bed->records.storageUsed(), merged.toString().size());

        // With a second record in the cache, each removal has to take off that record's own share
        // for the total to end at zero.
        QVERIFY(call(m_bed->records.actions.store.call(
            record("{\"@rid\":\"#5:8\",\"@class\":\"User\",\"@version\":1,\"name\":\"bob\"}"))));
        // Removing with a partial copy lowers by what was counted: nothing drifts.
        QVERIFY(call(m_bed->records.actions.remove.call(record("{\"@rid\":\"#5:9\",\"@class\":\"User\"}"))));
        QVERIFY(call(m_bed->records.actions.remove.call(record("{\"@rid\":\"#5:8\",\"@class\":\"User\"}"))));
        QCOMPARE(m_bed->records.storageUsed(), qint64(0));
        idle();
        // Debounced: the last value of the burst, once.
        QTRY_VERIFY(!m_bed->fixture.usedStorage.isEmpty());
        QCOMPARE(m_bed->fixture.usedStorage.last(), qint64(0));
    }

    void fetchAllMatchesParents_data()
    {
        QTest::addColumn<QString>("klass");
        // The optional keeps two cases apart: no value at all, which finds no files, and an empty
        // parent, which asks for the root folders.
        QTest::addColumn<std::optional<QString>>("parent");
        QTest::addColumn<QStringList>("ids");

        QTest::newRow("files without a parent: none") << "File" << std::optional<QString>() << QStringList();
        QTest::newRow("files of a folder")
            << "File" << std::optional<QString>(QStringLiteral("#10:2")) << QStringList { "#11:1", "#11:2" };
        QTest::newRow("root folders") << "Folder" << std::optional<QString>(QString())
                                      << QStringList { "#10:1", "#10:4" };
        // The parent is set here but has no effect on users: both are found, although neither is
        // listed under a folder.
        QTest::newRow("users whatever the parent")
            << "User" << std::optional<QString>(QStringLiteral("#10:2")) << QStringList { "#5:1", "#5:2" };
        QTest::newRow("unknown class") << "Thing" << std::optional<QString>() << QStringList();
    }

    void fetchAllMatchesParents()
    {
        QFETCH(QString, klass);
        QFETCH(std::optional<QString>, parent);
        QFETCH(QStringList, ids);
        // Loads the records the test server starts with, without waiting for each one; idle below
        // waits for them together.
        for (const JsonObjectV2& stored : m_bed->fixture.server.records().records(QString()))
            m_bed->records.actions.storeSilent.call(DatabaseObject::fromMap(stored));
        idle();
        QStringList found = m_bed->records.fetchAll(klass, parent);
        // The order of fetchAll is not under test, so the ids are sorted to match the rows, which
        // list them in text order.
        found.sort();
        QCOMPARE(found, ids);
        // The count takes the same class and parent and has to agree with the list in each row,
        // including those that find nothing.
        QCOMPARE(m_bed->records.countAll(klass, parent), ids.size());
    }

    void partsVisitWhatVisitAllVisits_data()
    {
        // The number of user records stored beside the 40 files. It sets how large a share of the
        // cache the files are, and with that which way of reading is used.
        QTest::addColumn<int>("others");
        QTest::addColumn<int>("parts");
        // Files fill most of the cache and are read in storage order, or few of them are looked up by id.
        QTest::newRow("storage order, one part") << 0 << 1;
        QTest::newRow("storage order, three parts") << 0 << 3;
        // Only 30 files match, so with 64 or more parts some have nothing to visit; an empty part
        // must do no harm.
        QTest::newRow("storage order, more parts than files") << 0 << 64;
        QTest::newRow("by id, seven parts") << 200 << 7;
    }

    void partsVisitWhatVisitAllVisits()
    {
        QFETCH(int, others);
        QFETCH(int, parts);
        RecordStore& records = m_bed->records;
        const auto file = [](const QString& id, const QString& folder) {
            return DatabaseObject::fromJsonString(QStringLiteral("{\"@rid\":\"%1\",\"@class\":\"File\",\"@version\":1,"
                                                                 "\"folder\":\"%2\"}")
                                                      .arg(id, folder));
        };
        // Every fourth file goes to the other folder: of 40 files, 10 land in #10:4 and 30 in
        // #10:2, which is the 30 expected below.
        for (int i = 0; i < 40; ++i)
            records.actions.storeSilent.call(file(QStringLiteral("#11:%1").arg(100 + i), i % 4 ? "#10:2" : "#10:4"));
        // Ids of another form are not stored, so no part visits them.
        for (const char* id : { "file-a", "#-1:-1", "file-b" }) {
            // Repeated for each id, because one expected message is used up by one warning.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^A record is refused: ")));
            records.actions.storeSilent.call(file(QString::fromLatin1(id), QStringLiteral("#10:2")));
        }
        for (int i = 0; i < others; ++i) {
            records.actions.storeSilent.call(DatabaseObject::fromJsonString(
                QStringLiteral("{\"@rid\":\"#5:%1\",\"@class\":\"User\",\"@version\":1}").arg(100 + i)));
        }
        // File 105 has i = 5, and 5 % 4 is 1, so it lies in #10:2 and must be among the visited
        // files.
        QVERIFY(call(records.actions.lock.call(EntityLocksEntityLockedMessagePayload(
            JsonObjectV2::fromJsonString(QStringLiteral("{\"id\":\"#11:105\",\"user\":\"#5:2\"}"))))));
        // The answers to the lock checks are let in now, so that they do not change the cache
        // between the serial visit and the visit in parts.
        idle();
        const QString klass = QStringLiteral("File");
        const QString folder = QStringLiteral("#10:2");
        QStringList serial;
        // The visit on one thread is the reference for both the set of files and their order.
        records.visitAll(klass, folder, [&serial](const DatabaseObject& record) { serial << record.recordId(); });
        QCOMPARE(serial.size(), 30);
        QVERIFY(!serial.contains(QStringLiteral("file-a")));

        const std::vector<RecordStore::Part> found = records.partsOf(klass, folder, parts);
        // The store may return more parts than were asked for, so everything below is sized by
        // found and not by parts.
        QVERIFY(qsizetype(found.size()) >= parts);
        // Each part writes only to the list at its own index, so the threads need no lock. The
        // outer vectors get their full size here and must not grow while the parts run.
        std::vector<QStringList> visited(found.size());
        std::vector<QStringList> locked(found.size());
        // The pool belongs to the whole process, so its size is put back afterwards. Eight threads
        // let parts overlap even where the default would be lower.
        const int kept = QThreadPool::globalInstance()->maxThreadCount();
        QThreadPool::globalInstance()->setMaxThreadCount(8);
        runParts(qsizetype(found.size()), [&](qsizetype part) {
            found[size_t(part)]([&](const DatabaseObject& record) {
                visited[size_t(part)] << record.recordId();
                if (record.isLocked())
                    locked[size_t(part)] << record.recordId();
            });
        });
        QThreadPool::globalInstance()->setMaxThreadCount(kept);
        QStringList inParts;
        QStringList lockedInParts;
        // The lists are joined by part number, not by which part finished first. The comparison
        // with the serial visit therefore also checks that the parts, laid end to end, keep its
        // order.
        for (size_t part = 0; part < found.size(); ++part) {
            inParts << visited[part];
            lockedInParts << locked[part];
        }
        QCOMPARE(inParts, serial);
        // The lock has to be visible on the record a part passes out, and only on that one file.
        QCOMPARE(lockedInParts, QStringList { QStringLiteral("#11:105") });
    }

    // The count a list checks itself against after each change follows the records as they are stored, moved,
    // changed in place and removed.
    void countFollowsTheListedRecords()
    {
        RecordStore& records = m_bed->records;
        const QString file = QStringLiteral("File");
        const QString first = QStringLiteral("#10:2");
        const QString second = QStringLiteral("#10:4");
        // Compares the count with the length of a freshly built list for both folders, for the
        // root and for no parent. It returns a bool so that the calling test can stop on a
        // mismatch.
        const auto agrees = [&] {
            for (const std::optional<QString>& parent : { std::optional<QString>(first), std::optional<QString>(second),
                     std::optional<QString>(QString()), std::optional<QString>() }) {
                if (records.countAll(file, parent) != records.fetchAll(file, parent).size())
                    return false;
            }
            return true;
        };
        QVERIFY(call(records.actions.store.call(
            record("{\"@rid\":\"#11:50\",\"@class\":\"File\",\"@version\":1,\"folder\":\"#10:2\"}"))));
        QVERIFY(call(records.actions.store.call(
            record("{\"@rid\":\"#11:51\",\"@class\":\"File\",\"@version\":1,\"folder\":\"#10:2\"}"))));
        QCOMPARE(records.countAll(file, first), 2);
        QVERIFY(agrees());
        // A newer version under another folder moves it.
        QVERIFY(call(records.actions.store.call(
            record("{\"@rid\":\"#11:50\",\"@class\":\"File\",\"@version\":2,\"folder\":\"#10:4\"}"))));
        QCOMPARE(records.countAll(file, first), 1);
        QCOMPARE(records.countAll(file, second), 1);
        QVERIFY(agrees());
        // The cached object changed in place and stored again; and one put at the root.
        DatabaseObject cached = *records.fetch(QStringLiteral("#11:51"));
        cached.put(QStringLiteral("folder"), second);
        QVERIFY(call(records.actions.store.call(cached)));
        QVERIFY(call(records.actions.store.call(
            record("{\"@rid\":\"#11:50\",\"@class\":\"File\",\"@version\":3,\"folder\":null}"))));
        // File 51 has moved into #10:4 and file 50 has left it for the root, so both counts are 1.
        // A folder of null counts as the root.
        QCOMPARE(records.countAll(file, second), 1);
        QCOMPARE(records.countAll(file, QString()), 1);
        QVERIFY(agrees());
        // Removed with a partial copy, by what was counted.
        QVERIFY(call(records.actions.remove.call(record("{\"@rid\":\"#11:51\",\"@class\":\"File\"}"))));
        QCOMPARE(records.countAll(file, second), 0);
        QVERIFY(agrees());
        QVERIFY(call(records.actions.clear.call()));
        QCOMPARE(records.countAll(file, QString()), 0);
        QVERIFY(agrees());
    }

    void lockKnownBeforeTheRecordArrives()
    {
        // The record is not cached yet. The lock has to be kept by id and applied when the fetch
        // brings the record in.
        QVERIFY(call(m_bed->records.actions.lock.call(EntityLocksEntityLockedMessagePayload(
            JsonObjectV2::fromJsonString(QStringLiteral("{\"id\":\"#11:1\",\"user\":\"#5:2\"}"))))));
        QVERIFY(call(m_bed->records.actions.fetch.call(QStringLiteral("#11:1"))));
        QVERIFY(m_bed->records.fetch(QStringLiteral("#11:1"))->isLocked());
        // A copy made for reading must show the lock as well, not only the shared object.
        QVERIFY(m_bed->records.fetchImmutable(QStringLiteral("#11:1"))->isLocked());
        // Clearing drops the lock with the record: fetched again, it is not locked.
        QVERIFY(call(m_bed->records.actions.clear.call()));
        QVERIFY(call(m_bed->records.actions.fetch.call(QStringLiteral("#11:1"))));
        QVERIFY(!m_bed->records.fetch(QStringLiteral("#11:1"))->isLocked());
    }

    void clearEmptiesEverything()
    {
        Watcher watcher(&m_bed->records);
        QVERIFY(call(m_bed->records.actions.fetch.call(QStringLiteral("#11:1"))));
        QVERIFY(call(m_bed->records.actions.lock.call(EntityLocksEntityLockedMessagePayload(
            JsonObjectV2::fromJsonString(QStringLiteral("{\"id\":\"#11:1\",\"user\":\"#5:2\"}"))))));
        // Sends out the notices of the fetch and the lock, so that after the reset the watcher
        // counts only what clear causes.
        m_bed->clock.flush();
        watcher.count = 0;
        QVERIFY(call(m_bed->records.actions.clear.call()));
        m_bed->clock.flush();
        // Clear drops a record and a lock but tells its watchers once.
        QCOMPARE(watcher.count, 1);
        QVERIFY(!m_bed->records.fetch(QStringLiteral("#11:1")));
        // The lock is looked up by id apart from the record, so it needs its own check.
        QVERIFY(!m_bed->records.fetchLockInfo(QStringLiteral("#11:1")));
        QCOMPARE(m_bed->records.storageUsed(), qint64(0));
        QVERIFY(m_bed->records.fetchAll(QStringLiteral("File"), QStringLiteral("#10:2")).isEmpty());
    }

    void locksAndUnlocks()
    {
        Watcher watcher(&m_bed->records);
        QVERIFY(call(m_bed->records.actions.fetch.call(QStringLiteral("#11:1"))));
        idle();
        // The record that the fetch stored was asked about once. Waiting for that answer also
        // keeps it from mixing with the pushed locks below.
        QCOMPARE(requestsTo(m_bed->fixture.server, kAreLocked), 1);
        m_bed->clock.flush();
        watcher.count = 0;
        auto lock = [](const char* user) {
            return EntityLocksEntityLockedMessagePayload(JsonObjectV2::fromJsonString(
                QStringLiteral("{\"id\":\"#11:1\",\"user\":\"") + QString::fromLatin1(user) + QStringLiteral("\"}")));
        };
        QVERIFY(call(m_bed->records.actions.lock.call(lock("#5:2"))));
        QVERIFY(m_bed->records.fetch(QStringLiteral("#11:1"))->isLocked());
        // A second lock of the same record keeps the first entry and does not notify.
        QVERIFY(call(m_bed->records.actions.lock.call(lock("#5:3"))));
        QCOMPARE(m_bed->records.fetchLockInfo(QStringLiteral("#11:1"))->user(), QStringLiteral("#5:2"));
        m_bed->clock.flush();
        // One notice for two lock messages: the first changed the state and the second did not.
        QCOMPARE(watcher.count, 1);

        const auto unlock = EntityLocksEntityUnlockedMessagePayload(
            JsonObjectV2::fromJsonString(QStringLiteral("{\"id\":\"#11:1\"}")));
        QVERIFY(call(m_bed->records.actions.unlock.call(unlock)));
        QVERIFY(!m_bed->records.fetch(QStringLiteral("#11:1"))->isLocked());
        // The record is already unlocked, so this must succeed without effect. The final count of
        // 2 is one notice for the lock and one for the first unlock.
        QVERIFY(call(m_bed->records.actions.unlock.call(unlock)));
        m_bed->clock.flush();
        QCOMPARE(watcher.count, 2);
    }

    void lockHeldAtTheServerIsFoundWhenStored()
    {
        // The lock is taken before the record is in the cache, so the check that follows a store
        // has to find it.
        const QString bobSession = m_bed->fixture.server.openSession(QStringLiteral("ann"));
        QVERIFY(m_bed->fixture.server.records()
                    .lock({ QStringLiteral("#11:1"), QStringLiteral("File"), QStringLiteral("#3:1"),
                        QStringLiteral("#5:2"), bobSession })
                    .taken);
        // Records stored in one turn, as a folder's arrive, are asked about in one request; the lock names its
        // holder by id, as a pushed one does.
        const QFuture<void> locked = m_bed->records.actions.store.call(
            record("{\"@rid\":\"#11:1\",\"@class\":\"File\",\"@version\":3,\"folder\":\"#10:2\"}"));
        // Started before the first future is awaited. Waiting in between would let the first check
        // go out alone, and the count of one request below would not hold.
        const QFuture<void> free = m_bed->records.actions.store.call(
            record("{\"@rid\":\"#11:2\",\"@class\":\"File\",\"@version\":1,\"folder\":\"#10:2\"}"));
        QVERIFY(call(locked));
        QVERIFY(call(free));
        // The store's future can settle before the answer about locks is in, so the lock is waited
        // for separately.
        QTRY_VERIFY(m_bed->records.fetchLockInfo(QStringLiteral("#11:1")));
        QCOMPARE(m_bed->records.fetchLockInfo(QStringLiteral("#11:1"))->user(), QStringLiteral("#5:2"));
        QVERIFY(m_bed->records.fetch(QStringLiteral("#11:1"))->isLocked());
        idle();
        QVERIFY(!m_bed->records.fetch(QStringLiteral("#11:2"))->isLocked());
        QCOMPARE(requestsTo(m_bed->fixture.server, kAreLocked), 1);

        // The lock info action asks only while no lock is known, and drops a lock the server no longer holds.
        QVERIFY(m_bed->fixture.server.records().unlock(QStringLiteral("#11:1"), bobSession));
        QVERIFY(call(m_bed->records.actions.fetchLockInfo.call(*m_bed->records.fetch(QStringLiteral("#11:1")))));
        QCOMPARE(requestsTo(m_bed->fixture.server, kIsLocked), 0);
    }

    void pushesFromAnotherSessionKeepTheCacheCurrent()
    {
        auto filesStore = std::make_unique<FilesStore>(&m_bed->records);
        // The registry gets a bare pointer and filesStore stays the owner, so the entry has to be
        // taken out before this function ends.
        ServiceRegistry::registerExternal<FilesStore>(filesStore.get());
        m_bed->records.doConnect();
        QVERIFY(m_bed->records.isConnected());
        // What is cached here decides which pushes lead to a request: one file and the folders
        // #10:2 and #10:3. Folder #10:4 is left out for the file that must not be fetched.
        QVERIFY(call(m_bed->records.actions.fetch.call(QStringLiteral("#11:1"))));
        QVERIFY(call(m_bed->records.actions.fetch.call(QStringLiteral("#10:2"))));
        QVERIFY(call(m_bed->records.actions.fetch.call(QStringLiteral("#10:3"))));
        idle();
        RecordDatabase& records = m_bed->fixture.server.records();

        // Changed: the cached record is fetched again and merged.
        QVERIFY(records.update(QStringLiteral("#11:1"),
                    JsonObjectV2::fromJsonString(QStringLiteral("{\"name\":\"poster-v2.pdf\"}")))
            == RecordDatabase::SaveOutcome::Saved);
        QTRY_COMPARE(m_bed->records.fetch(QStringLiteral("#11:1"))->name(), QStringLiteral("poster-v2.pdf"));
        QCOMPARE(m_bed->records.fetch(QStringLiteral("#11:1"))->version(), qint64(4));

        // A change of a record that is not cached is ignored.
        QVERIFY(records.update(QStringLiteral("#5:2"), JsonObjectV2::fromJsonString(QStringLiteral("{\"x\":1}")))
            == RecordDatabase::SaveOutcome::Saved);
        // A file created in a folder nobody loaded is not fetched; one in a cached folder is.
        const JsonObjectV2 far = records.create(QStringLiteral("File"),
            JsonObjectV2::fromJsonString(QStringLiteral("{\"name\":\"far.pdf\",\"folder\":\"#10:4\","
                                                        "\"customer\":\"#3:1\"}")));
        const JsonObjectV2 near = records.create(QStringLiteral("File"),
            JsonObjectV2::fromJsonString(QStringLiteral("{\"name\":\"near.pdf\",\"folder\":\"#10:2\","
                                                        "\"customer\":\"#3:1\"}")));
        // The top level is loaded at every login: a new root folder is fetched, though its parent "" is not cached.
        const JsonObjectV2 top = records.create(QStringLiteral("Folder"),
            JsonObjectV2::fromJsonString(QStringLiteral("{\"name\":\"Nieuw\",\"customer\":\"#3:1\"}")));
        const QString nearId = near.getString(QStringLiteral("@rid"));
        // The far file was created before these two, so once both have arrived its push has had
        // its turn as well. Only then does a count of zero requests for it mean that it was
        // ignored.
        QTRY_VERIFY(m_bed->records.fetch(nearId));
        QTRY_VERIFY(m_bed->records.fetch(top.getString(QStringLiteral("@rid"))));
        idle();
        QCOMPARE(requestsFor(m_bed->fixture.server, kGetObject, far.getString(QStringLiteral("@rid"))), 0);
        QCOMPARE(requestsFor(m_bed->fixture.server, kGetObject, QStringLiteral("#5:2")), 0);

        // A changed folder without cached files makes the files store load them; with cached files each is fetched
        // again.
        QVERIFY(!m_bed->records.fetch(QStringLiteral("#11:3")));
        QVERIFY(records.update(
                    QStringLiteral("#10:3"), JsonObjectV2::fromJsonString(QStringLiteral("{\"name\":\"Lente 2\"}")))
            == RecordDatabase::SaveOutcome::Saved);
        QTRY_VERIFY(m_bed->records.fetch(QStringLiteral("#11:3")));
        QTRY_COMPARE(m_bed->records.fetch(QStringLiteral("#10:3"))->name(), QStringLiteral("Lente 2"));
        idle();
        // The file was already fetched when it was created, so the test looks for a rise above
        // this number and not for a fixed count.
        const int nearBefore = requestsFor(m_bed->fixture.server, kGetObject, nearId);
        QVERIFY(records.update(
                    QStringLiteral("#10:2"), JsonObjectV2::fromJsonString(QStringLiteral("{\"name\":\"Campagnes 2\"}")))
            == RecordDatabase::SaveOutcome::Saved);
        QTRY_VERIFY(requestsFor(m_bed->fixture.server, kGetObject, nearId) > nearBefore);

        // Deleted: gone from the cache.
        QVERIFY(records.remove(QStringLiteral("#11:1")));
        // The removal reaches the cache as a push, so it is waited for rather than checked at
        // once.
        QTRY_VERIFY(!m_bed->records.fetch(QStringLiteral("#11:1")));

        // Locks taken by another session arrive as pushes.
        const QString otherSession = m_bed->fixture.server.openSession(QStringLiteral("ann"));
        QVERIFY(
            records
                .lock({ nearId, QStringLiteral("File"), QStringLiteral("#3:1"), QStringLiteral("#5:2"), otherSession })
                .taken);
        QTRY_VERIFY(m_bed->records.fetch(nearId)->isLocked());
        QVERIFY(records.unlock(nearId, otherSession));
        QTRY_VERIFY(!m_bed->records.fetch(nearId)->isLocked());
        ServiceRegistry::unregister<FilesStore>();
    }

    void connectingTwiceKeepsOneSetOfHandlers()
    {
        m_bed->records.doConnect();
        m_bed->records.doConnect();
        QVERIFY(call(m_bed->records.actions.fetch.call(QStringLiteral("#11:1"))));
        // The lock check and the first fetch have to be finished before the change, so that the
        // requests counted below are this fetch and the refresh alone.
        idle();
        QVERIFY(m_bed->fixture.server.records().update(
                    QStringLiteral("#11:1"), JsonObjectV2::fromJsonString(QStringLiteral("{\"name\":\"again.pdf\"}")))
            == RecordDatabase::SaveOutcome::Saved);
        QTRY_COMPARE(m_bed->records.fetch(QStringLiteral("#11:1"))->name(), QStringLiteral("again.pdf"));
        idle();
        // The fetch, then one refresh: a second connect added no second handler.
        QCOMPARE(requestsFor(m_bed->fixture.server, kGetObject, QStringLiteral("#11:1")), 2);
    }

    void restModePollsTheLocks()
    {
        // Set before doConnect, so that the store connects in this mode.
        m_bed->fixture.configuration->setUseRestForSocket(true);
        m_bed->records.doConnect();
        QVERIFY(call(m_bed->records.actions.fetch.call(QStringLiteral("#11:1"))));
        idle();
        // Taken without a push: only the poll can find it.
        const QString otherSession = m_bed->fixture.server.openSession(QStringLiteral("ann"));
        {
            // Blocks the signals of the server's records until the end of this scope, so the lock
            // is taken without any notice going out.
            const QSignalBlocker quiet(&m_bed->fixture.server.records());
            QVERIFY(m_bed->fixture.server.records()
                        .lock({ QStringLiteral("#11:1"), QStringLiteral("File"), QStringLiteral("#3:1"),
                            QStringLiteral("#5:2"), otherSession })
                        .taken);
        }
        QTRY_VERIFY_WITH_TIMEOUT(m_bed->records.fetchLockInfo(QStringLiteral("#11:1")), 5000);
        QVERIFY(m_bed->records.fetch(QStringLiteral("#11:1"))->isLocked());
        // The check after a store goes out under the same name as a poll. Either way the body
        // holds one class and the ids of its cached records, here the single file.
        const QList<JsonObjectV2> polls = requestBodiesTo(m_bed->fixture.server, kAreLocked);
        QVERIFY(!polls.isEmpty());
        QCOMPARE(polls.first().getString(QStringLiteral("klass")), QStringLiteral("File"));
        QCOMPARE(polls.first().getStrings(QStringLiteral("ids")), QStringList { QStringLiteral("#11:1") });

        // Released without a push: the poll's false flag clears it.
        {
            // Blocked again for the release; otherwise a push could clear the lock and the test
            // would say nothing about the poll.
            const QSignalBlocker quiet(&m_bed->fixture.server.records());
            QVERIFY(m_bed->fixture.server.records().unlock(QStringLiteral("#11:1"), otherSession));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!m_bed->records.fetchLockInfo(QStringLiteral("#11:1")), 5000);
        QVERIFY(!m_bed->records.fetch(QStringLiteral("#11:1"))->isLocked());
    }
};

// Runs the tests with a core application: there is an event loop for futures and timers, but no
// display is needed. The moc file is included below because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_GUILESS_MAIN(TstRecordStore)
#include "tst_record_store.moc"
