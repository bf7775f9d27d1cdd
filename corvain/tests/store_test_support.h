#pragma once

#include "store_fixture.h"

#include "core/flux/record_store.h"

#include "pkg_rate_limit/zv_timer_source.h"
#include "pkg_vantle_flux/microtasks.h"
#include "pkg_vantle_flux/zv_store.h"

#include <QFile>

// Loads the record fixtures of the store tests into the fixture's test server.
inline bool loadStoreRecords(StoreFixture& fixture, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString error;
    const JsonObjectV2 records = JsonObjectV2::fromJsonUtf8(file.readAll());
    return fixture.server.records().load(records.heldValue(), &error);
}

// The bodies of the requests to the address that the server has received, in order.
inline QList<JsonObjectV2> requestBodiesTo(const TestServer& server, const QString& address)
{
    QList<JsonObjectV2> bodies;
    for (const TestRequest& request : server.receivedRequests()) {
        if (request.address == address)
            bodies.append(JsonObjectV2::fromJsonUtf8(request.body));
    }
    return bodies;
}

inline int requestsTo(const TestServer& server, const QString& address)
{
    return int(requestBodiesTo(server, address).size());
}

// How many requests to the address named the record id under "id".
inline int requestsFor(const TestServer& server, const QString& address, const QString& id)
{
    int count = 0;
    for (const JsonObjectV2& body : requestBodiesTo(server, address)) {
        if (body.getString(QStringLiteral("id")) == id)
            ++count;
    }
    return count;
}

// Counts the notifications a watcher of the store receives. The stores' throttles run on a manual clock, so a
// test moves time on to see whether a trailing notification follows.
class Watcher
{
public:
    explicit Watcher(ZVStore* store)
        : m_subscription(store->listen([this](ZVStore*) { ++count; }))
    { }
    ~Watcher() { m_subscription.cancel(); }
    int count = 0;

private:
    ZVStreamSubscription m_subscription;
};

// Puts a manual clock under every throttle made while it lives.
class ManualClock
{
public:
    ManualClock() { ZVTimerSource::setDefault(&timers); }
    ~ManualClock() { ZVTimerSource::setDefault(nullptr); }
    // Ends every open throttle window and lets the deliveries run.
    void flush()
    {
        Microtasks::drain();
        timers.advance(1000);
        Microtasks::drain();
    }
    ZVManualTimerSource timers;
};

// What every store test starts from: a manual clock under the throttles, the logged-in client on a test server
// loaded with the store fixtures, and a record cache made after the clock.
struct StoreTestBed
{
    ManualClock clock;
    StoreFixture fixture;
    bool loaded = loadStoreRecords(fixture, QFINDTESTDATA("fixtures/store_records.json"));
    RecordStore records;
};
