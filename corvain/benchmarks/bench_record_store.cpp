// The record cache under load: 100,000 server-like records parsed and stored into RecordStore, then 1,000,000
// look-ups by id and 10,000 merges of newer partial records. Prints the time of each step and the resident memory
// per cached record.

#include "core/flux/record_store.h"
#include "core/io/local_event_bus.h"
#include "core/models/zv_user_model.h"
#include "pkg_core/factories/zv_uuid_factory.h"
#include "pkg_core/platform/process_heap.h"
#include "pkg_core_vantle/utils/service_registry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLoggingCategory>
#include <QRandomGenerator>

#include <cstdio>
#include <vector>

namespace {

constexpr int recordCount = 100000;
constexpr int lookupCount = 1000000;
constexpr int mergeCount = 10000;

// Resident set size in bytes, from /proc/self/statm.
qint64 residentBytes()
{
    // The second field of statm counts resident pages, so 1200 there gives 1200 * 4096 = 4,915,200
    // bytes where a page is 4096 bytes. A file that cannot be opened, or has fewer than two
    // fields, gives 0.
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * 4096 : 0;
}

QString id(int n)
{
    return QStringLiteral("#11:") + QString::number(n);
}

// A file record as a folder listing answers it: about 700 characters of JSON.
QString recordText(int n, int version)
{
    // The number n spreads the values: record 1234 lies in folder #10:234 and has sortKey 70 (1234
    // % 97), _fileSize 101234 and a _persistTime at 10:44:00. 100,000 records make 250 folders of
    // 400 records.
    return QStringLiteral("{\"@rid\":\"") + id(n) + QStringLiteral("\",\"@class\":\"File\",\"@version\":")
        + QString::number(version) + QStringLiteral(",\"active\":1,\"customer\":\"#3:1\",\"folder\":\"#10:")
        + QString::number(n % 250) + QStringLiteral("\",\"name\":\"campaign-") + QString::number(n)
        + QStringLiteral("-poster.pdf\",\"sortKey\":\"") + QString::number(n % 97)
        + QStringLiteral("\",\"_fileType\":\"pdf\",\"_fileSize\":") + QString::number(100000 + n)
        + QStringLiteral(",\"_width\":210.0,\"_height\":297.0,\"_pages\":4,\"_persistTime\":\"2026-11-02 - 10:4")
        + QString::number(n % 10)
        + QStringLiteral(":00\",\"_user\":\"#5:1\",\"userGroups\":[\"editors\",\"print\"],"
                         "\"metadataDefinitions\":[\"#12:1\",\"#12:2\",\"#12:3\"],\"title\":\"Spring campaign poster ")
        + QString::number(n)
        + QStringLiteral("\",\"description\":\"A4 poster of the spring campaign for the stores of the north region, "
                         "four pages, full colour\",\"approved\":false,\"settings\":{\"preview\":true,\"dpi\":300}}");
}

void waitUntil(const std::function<bool()>& done)
{
    QEventLoop loop;
    // processEvents returns once no events are pending or after about 50 ms, and then done is
    // asked again. There is no overall limit: a condition that never comes true keeps the program
    // here.
    while (!done())
        loop.processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents, 50);
}

} // namespace

int main(int argc, char* argv[])
{
    std::printf("%s\n", CARVELLE_BENCHMARK_BUILD);
    configureProcessHeap();
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));

    // The store is registered last, when the uuid factory, the user with its ids and the event bus
    // are in the registry for whatever it looks up there.
    ServiceRegistry::registerSingleton<ZVUuidFactory>(std::make_unique<ZVUuidFactory>());
    auto* user = ServiceRegistry::registerSingleton<ZVApiUserModel, ZVUserModel>(std::make_unique<ZVUserModel>());
    user->setUserId(QStringLiteral("#5:1"));
    user->setCustomerId(QStringLiteral("#3:1"));
    ServiceRegistry::registerSingleton<LocalApiEventBus, LocalEventBus>(std::make_unique<LocalEventBus>());
    auto* store = ServiceRegistry::registerSingleton<RecordStore>(std::make_unique<RecordStore>());

    // Every record gets a known lock first, so that storing it asks the server nothing: the figures are the
    // cache's own. The lock entries are in the baseline of the memory figure.
    QFuture<void> last;
    // The locks name user #5:2, not the benchmark's own user #5:1. Just the last future is kept:
    // waiting for it covers the earlier calls as long as the store finishes calls in the order
    // they were made. The waits after storing and merging rest on the same order.
    for (int n = 0; n < recordCount; ++n) {
        JsonObjectV2 lock;
        lock.put(QStringLiteral("id"), id(n));
        lock.put(QStringLiteral("user"), QStringLiteral("#5:2"));
        last = store->actions.lock.call(EntityLocksEntityLockedMessagePayload(lock));
    }
    waitUntil([&last] { return last.isFinished(); });

    const qint64 residentBefore = residentBytes();
    QElapsedTimer clock;
    clock.start();
    std::vector<DatabaseObject> records;
    // Reserved up front, so that the vector does not move its records and leave freed blocks
    // behind while memory is being compared.
    records.reserve(recordCount);
    qint64 jsonCharacters = 0;
    for (int n = 0; n < recordCount; ++n) {
        const QString text = recordText(n, 1);
        jsonCharacters += text.size();
        records.push_back(DatabaseObject::fromJsonString(text));
    }
    const qint64 parseMs = clock.elapsed();

    clock.restart();
    for (const DatabaseObject& record : records)
        last = store->actions.storeSilent.call(record);
    // Drops the parsed copies before the memory is read, so that the record contents still held
    // are those the store keeps.
    records.clear();
    waitUntil([&last] { return last.isFinished(); });
    const qint64 storeMs = clock.elapsed();
    const qint64 residentLoaded = residentBytes();

    // The keys are made before the clock starts, so that neither random numbers nor string
    // building count. bounded(100000) gives 0 to 99,999, all of them stored ids, and a million
    // draws hit a record ten times on average. The global generator is seeded anew in each run, so
    // the order differs between runs.
    QStringList ids;
    ids.reserve(lookupCount);
    for (int i = 0; i < lookupCount; ++i)
        ids.append(id(int(QRandomGenerator::global()->bounded(recordCount))));
    // The first look-up of a record writes its "locked" key; time the look-ups once every record has one.
    for (int n = 0; n < recordCount; ++n)
        static_cast<void>(store->fetch(id(n)));
    clock.restart();
    qsizetype found = 0;
    for (const QString& key : std::as_const(ids))
        found += store->fetch(key).has_value() ? 1 : 0;
    const qint64 lookupNs = clock.nsecsElapsed();
    // The same ids through the look-up that writes nothing into the record.
    clock.restart();
    for (const QString& key : std::as_const(ids))
        found += store->fetchKlass(key).has_value() ? 1 : 0;
    const qint64 klassNs = clock.nsecsElapsed();

    std::vector<DatabaseObject> merges;
    merges.reserve(mergeCount);
    // Takes records 0, 7, 14 and so on up to 69,993: no id twice, and all below recordCount, so
    // each merge is for an id stored before. Version 2 goes over the stored version 1. Parsing
    // happens here, outside the merge time.
    for (int i = 0; i < mergeCount; ++i) {
        merges.push_back(DatabaseObject::fromJsonString(QStringLiteral("{\"@rid\":\"") + id(i * 7)
            + QStringLiteral("\",\"@class\":\"File\",\"@version\":2,\"name\":\"renamed-") + QString::number(i)
            + QStringLiteral(".pdf\"}")));
    }
    clock.restart();
    for (const DatabaseObject& merge : merges)
        last = store->actions.store.call(merge);
    waitUntil([&last] { return last.isFinished(); });
    const qint64 mergeMs = clock.elapsed();

    std::printf("records:                    %d (%.0f JSON characters each)\n", recordCount,
        double(jsonCharacters) / recordCount);
    std::printf("parse server JSON:          %lld ms\n", static_cast<long long>(parseMs));
    // Milliseconds times 1000 over the count gives microseconds: 500 ms for 100,000 records is
    // 5.00 us per record.
    std::printf("store into the cache:       %lld ms (%.2f us per record)\n", static_cast<long long>(storeMs),
        storeMs * 1000.0 / recordCount);
    std::printf("resident memory per record: %.0f bytes (%lld MB for the loaded records)\n",
        double(residentLoaded - residentBefore) / recordCount,
        static_cast<long long>((residentLoaded - residentBefore) / (1024 * 1024)));
    std::printf("counted storage:            %lld characters\n", static_cast<long long>(store->storageUsed()));
    std::printf("look-ups by id:             %d in %.1f ms, %.0f ns each (%lld found)\n", lookupCount, lookupNs / 1e6,
        double(lookupNs) / lookupCount, static_cast<long long>(found));
    std::printf("class look-ups by id:       %.0f ns each\n", double(klassNs) / lookupCount);
    std::printf("merges of newer records:    %d in %lld ms (%.1f us each)\n", mergeCount,
        static_cast<long long>(mergeMs), mergeMs * 1000.0 / mergeCount);
    // Done while the QApplication still exists; the store pointer must not be used after this.
    ServiceRegistry::reset();
    return 0;
}
