/*
 * Checks that the watcher gathers a burst of store triggers into one rebuild, drops pending
 * handler calls once it is disposed or its host destroyed, and keeps one handler per store. The
 * test host counts notifications and rebuilds apart, so the two can be compared. Two tests run the
 * event loop; the other two drain the microtask queue by hand to fix the moment of delivery.
 */
#include "pkg_vantle_flux/zv_store_watcher.h"

#include <QTest>
#include <QWidget>

namespace {

class WatchingScreen : public QWidget, public ZVStoreWatcherMixin
{
public:
    WatchingScreen()
        : ZVStoreWatcherMixin(this)
    { }
    int requests = 0;
    int rebuilds = 0;

protected:
    void handleStoreChanged(ZVStore* store) override
    {
        // Counts first and then passes the store on, so the mixin's own reaction still runs.
        ++requests;
        ZVStoreWatcherMixin::handleStoreChanged(store);
    }
    void rebuild() override { ++rebuilds; }
};

} // namespace

class TestZVStoreWatcher : public QObject
{
    Q_OBJECT

private slots:
    void burstOfTriggersRebuildsOnce();
    void noHandlerAfterDispose();
    void unlistenAndReplace();
    void setStateWhenNotMountedRunsChangeOnly();
};

void TestZVStoreWatcher::burstOfTriggersRebuildsOnce()
{
    ZVStore store;
    WatchingScreen screen;
    QCOMPARE(screen.listenToStore(ZVStoreToken(&store)), &store);
    store.trigger();
    store.trigger();
    store.trigger();
    QTRY_COMPARE(screen.rebuilds, 1);
    QCOMPARE(screen.requests, 3);
    // QTRY_COMPARE returns as soon as the count is 1, so this extra pass gives a late second
    // rebuild the chance to show up.
    QCoreApplication::processEvents();
    QCOMPARE(screen.rebuilds, 1);
}

void TestZVStoreWatcher::noHandlerAfterDispose()
{
    ZVStore store;
    auto screen = std::make_unique<WatchingScreen>();
    int custom = 0;
    screen->listenToStore(ZVStoreToken(&store), [&](ZVStore*) { ++custom; });
    store.trigger();
    // The trigger comes before the dispose, so the zero below demands that a call already pending
    // is dropped too.
    screen->disposeStoreWatcher();
    Microtasks::drain();
    QCOMPARE(custom, 0);
    // A destroyed host cancels its subscriptions as well.
    auto other = std::make_unique<WatchingScreen>();
    other->listenToStore(ZVStoreToken(&store), [&](ZVStore*) { ++custom; });
    store.trigger();
    other.reset();
    Microtasks::drain();
    QCOMPARE(custom, 0);
}

void TestZVStoreWatcher::unlistenAndReplace()
{
    ZVStore store;
    ZVStore unwatched;
    WatchingScreen screen;
    QStringList log;
    // Leaving a store that was never listened to has to pass without effect.
    screen.unlistenFromStore(&unwatched);
    screen.listenToStore(ZVStoreToken(&store), [&](ZVStore*) { log << "old"; });
    screen.listenToStore(ZVStoreToken(&store), [&](ZVStore*) { log << "new"; });
    store.trigger();
    Microtasks::drain();
    QCOMPARE(log, QStringList { "new" });
    screen.unlistenFromStore(&store);
    store.trigger();
    Microtasks::drain();
    QCOMPARE(log, QStringList { "new" });
}

void TestZVStoreWatcher::setStateWhenNotMountedRunsChangeOnly()
{
    WatchingScreen screen;
    screen.disposeStoreWatcher();
    bool changed = false;
    screen.setState([&] { changed = true; });
    QVERIFY(changed);
    QCoreApplication::processEvents();
    QCOMPARE(screen.rebuilds, 0);
}

QTEST_MAIN(TestZVStoreWatcher)
#include "tst_zv_store_watcher.moc"
