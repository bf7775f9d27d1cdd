/*
 * Checks the event bus from outside: delivery order, which listeners an event reaches, replacement
 * by key, owner lifetime, base class matching and throwing listeners. Most tests subscribe lambdas
 * that append to a log, fire, and compare the log after delivery. Firing just queues, so a test
 * must either drain the microtasks itself or let QTRY_COMPARE run the event loop before it looks.
 */
#include "pkg_core_vantle/utils/event_bus.h"
#include "pkg_core_vantle/utils/microtasks.h"

#include <QTest>
#include <QTimer>

#include <array>
#include <memory>
#include <stdexcept>

namespace {

// Has no BusEvent base, so it reaches listeners of exactly this type.
struct Alpha
{
    QString text;
};
struct Beta
{
    int value = 0;
};
// Deriving from BusEvent lets listeners of a base type receive events of derived types.
struct BaseNotice : BusEvent
{
    QString text;
};
struct DerivedNotice : BaseNotice
{ };

// Offers two handlers for the same event type, so that keys made from member functions can be
// compared.
class Listener : public QObject
{
public:
    void onAlpha(const Alpha& event) { log << u"alpha:" + event.text; }
    void onAlphaAgain(const Alpha& event) { log << u"again:" + event.text; }
    QStringList log;
};

// The key that combined the owner's identity hash and the handler's hash by bitwise AND.
quintptr andKey(const QObject* owner, const QString& handlerText)
{
    return reinterpret_cast<quintptr>(owner) & static_cast<quintptr>(qHash(handlerText));
}

} // namespace

class TestEventBus : public QObject
{
    Q_OBJECT

private slots:
    void deliversAfterFireInFiringOrder();
    void eventWithoutListenerIsLost();
    void listenerSetIsFixedWhenFired_data();
    void listenerSetIsFixedWhenFired();
    void deliversBeforeTimers();
    void keysOfDifferentPairsNeverCollide();
    void sameOwnerAndHandlerReplaces();
    void ownerDestroyedEndsItsSubscriptions();
    void baseListenersReceiveDerivedEvents();
    void failingListenerDoesNotStopOthers();
};

void TestEventBus::deliversAfterFireInFiringOrder()
{
    // C is fired while A is being delivered, when Beta and B are already queued, so it comes last.
    // A, B and C reach two listeners each and Beta one, which makes seven log lines.
    EventBus bus;
    QObject owner;
    QStringList log;
    bus.subscribe<Alpha>(&owner, [&](const Alpha& e) { log << u"1:" + e.text; });
    bus.subscribe<Beta>(&owner, [&](const Beta& e) { log << u"1:b" + QString::number(e.value); });
    bus.subscribe<Alpha>(&owner, [&](const Alpha& e) {
        log << u"2:" + e.text;
        if (e.text == u"A")
            bus.fire(Alpha { "C" }); // fired from a listener: after everything already fired
    });
    bus.fire(Alpha { "A" });
    bus.fire(Beta { 7 });
    bus.fire(Alpha { "B" });
    // Still empty, because fire must not call a listener directly.
    QVERIFY(log.isEmpty());
    QTRY_COMPARE(log.size(), 7);
    QCOMPARE(log, (QStringList { "1:A", "2:A", "1:b7", "1:B", "2:B", "1:C", "2:C" }));
}

void TestEventBus::eventWithoutListenerIsLost()
{
    EventBus bus;
    QObject owner;
    QStringList log;
    bus.fire(Alpha { "lost" });
    bus.subscribe<Alpha>(&owner, [&](const Alpha& e) { log << e.text; });
    bus.fire(Alpha { "kept" });
    QTRY_COMPARE(log, QStringList { "kept" });
    // Gives a wrongly kept first event the chance to show up before the log is compared again.
    Microtasks::drain();
    QCOMPARE(log, QStringList { "kept" });
}

void TestEventBus::listenerSetIsFixedWhenFired_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("subscribed after fire gets nothing") << "subscribeLate" << QStringList { "early" };
    QTest::newRow("cancelled before delivery gets nothing") << "cancel" << QStringList {};
    QTest::newRow("unsubscribed owner gets nothing") << "unsubscribeOwner" << QStringList {};
    QTest::newRow("unsubscribed key gets nothing") << "unsubscribeKey" << QStringList {};
}

// Each row makes one change between fire and delivery. The receivers are chosen at fire, so a late
// subscriber is left out, and they are looked up again at delivery, so an ended one is skipped.
void TestEventBus::listenerSetIsFixedWhenFired()
{
    QFETCH(QString, change);
    QFETCH(QStringList, expected);
    EventBus bus;
    QObject owner;
    QStringList log;
    // A named key lets the last row end the subscription without its handle or owner.
    const HandlerKey key = HandlerKey::named(&owner, "early");
    EventBusSubscription early = bus.subscribe<Alpha>(key, &owner, [&](const Alpha&) { log << "early"; });
    bus.fire(Alpha {});
    if (change == u"subscribeLate")
        bus.subscribe<Alpha>(&owner, [&](const Alpha&) { log << "late"; });
    else if (change == u"cancel")
        early.cancel();
    else if (change == u"unsubscribeOwner")
        QCOMPARE(bus.unsubscribeOwner(&owner), 1);
    else if (change == u"unsubscribeKey")
        QVERIFY(bus.unsubscribe(key));
    Microtasks::drain();
    QCOMPARE(log, expected);
    // The late subscriber's row is the one that leaves the early subscription in place.
    QCOMPARE(early.isActive(), change == u"subscribeLate");
}

void TestEventBus::deliversBeforeTimers()
{
    EventBus bus;
    QObject owner;
    QStringList log;
    bus.subscribe<Alpha>(&owner, [&](const Alpha&) { log << "event"; });
    // Started before the event is fired, so plain queue order would log the timer first.
    QTimer::singleShot(0, &owner, [&] { log << "timer"; });
    bus.fire(Alpha {});
    QTRY_COMPARE(log.size(), 2);
    QCOMPARE(log, (QStringList { "event", "timer" }));
}

void TestEventBus::keysOfDifferentPairsNeverCollide()
{
    // Two neighbouring owners and one handler text whose hash has no bit where the owners' addresses differ:
    // under AND both pairs would share a key and the second subscription would end the first.
    std::array<QObject, 2> owners;
    QString handlerText;
    // Two addresses give the same AND key when the hash is zero in each bit where they differ.
    // With addresses ending in 0x10 and 0x20 those are two bits, so about one hash in four would
    // do.
    for (int i = 0; i < 1000 && handlerText.isEmpty(); ++i) {
        const QString candidate = QStringLiteral("onAlpha%1").arg(i);
        if (andKey(&owners[0], candidate) == andKey(&owners[1], candidate))
            handlerText = candidate;
    }
    // Without such a text the rest would prove nothing, so the test stops here.
    QVERIFY(!handlerText.isEmpty());

    EventBus bus;
    QStringList log;
    const HandlerKey first = HandlerKey::named(&owners[0], handlerText.toUtf8());
    const HandlerKey second = HandlerKey::named(&owners[1], handlerText.toUtf8());
    // The real keys must differ for the very pair that collides under AND.
    QVERIFY(first != second);
    bus.subscribe<Alpha>(first, &owners[0], [&](const Alpha&) { log << "first"; });
    bus.subscribe<Alpha>(second, &owners[1], [&](const Alpha&) { log << "second"; });
    QCOMPARE(bus.keyCount(), 2);
    bus.fire(Alpha {});
    Microtasks::drain();
    QCOMPARE(log, (QStringList { "first", "second" }));

    // Ending the first key must leave the second subscribed and still receiving.
    QVERIFY(bus.unsubscribe(first));
    QVERIFY(bus.isSubscribed(second));
    log.clear();
    bus.fire(Alpha {});
    Microtasks::drain();
    QCOMPARE(log, QStringList { "second" });

    // Two handlers of one owner are two keys as well.
    Listener listener;
    bus.subscribe(&listener, &Listener::onAlpha);
    bus.subscribe(&listener, &Listener::onAlphaAgain);
    // Owner and event type are the same here, so the handler alone tells the keys apart.
    QVERIFY(EventBus::keyOf(&listener, &Listener::onAlpha) != EventBus::keyOf(&listener, &Listener::onAlphaAgain));
    bus.fire(Alpha { "x" });
    Microtasks::drain();
    QCOMPARE(listener.log, (QStringList { "alpha:x", "again:x" }));
}

// Subscribing the same member function of the same object again ends the earlier subscription, so
// the event arrives once, not twice.
void TestEventBus::sameOwnerAndHandlerReplaces()
{
    EventBus bus;
    Listener listener;
    const EventBusSubscription first = bus.subscribe(&listener, &Listener::onAlpha);
    const EventBusSubscription second = bus.subscribe(&listener, &Listener::onAlpha);
    QVERIFY(!first.isActive());
    QVERIFY(second.isActive());
    QCOMPARE(bus.subscriptionCount(), 1);
    bus.fire(Alpha { "once" });
    Microtasks::drain();
    QCOMPARE(listener.log, QStringList { "alpha:once" });
    QVERIFY(bus.unsubscribe(&listener, &Listener::onAlpha));
    // The key went with the first call, so the second finds nothing to end.
    QVERIFY(!bus.unsubscribe(&listener, &Listener::onAlpha));
    QCOMPARE(bus.subscriptionCount(), 0);
}

void TestEventBus::ownerDestroyedEndsItsSubscriptions()
{
    EventBus bus;
    QObject survivor;
    QStringList log;
    auto listener = std::make_unique<Listener>();
    bus.subscribe(listener.get(), &Listener::onAlpha);
    // A lambda subscription has no key, so it can be found just through its owner, unlike the
    // member function above.
    bus.subscribe<Alpha>(listener.get(), [&](const Alpha&) { log << "anonymous"; });
    bus.subscribe<Alpha>(&survivor, [&](const Alpha&) { log << "survivor"; });
    bus.fire(Alpha {}); // fired while the owner lives, delivered after it is gone
    listener.reset();
    // Of three subscriptions, the two owned by the listener have gone, and its one key with them.
    QCOMPARE(bus.subscriptionCount(), 1);
    QCOMPARE(bus.keyCount(), 0);
    // The queued event still names the two ended ids; they are skipped and the survivor is served.
    Microtasks::drain();
    QCOMPARE(log, QStringList { "survivor" });
}

void TestEventBus::baseListenersReceiveDerivedEvents()
{
    EventBus bus;
    QObject owner;
    QStringList log;
    // Subscribed before the derived listener, so it also comes first for the derived event.
    bus.subscribe<BaseNotice>(&owner, [&](const BaseNotice& e) { log << u"base:" + e.text; });
    bus.subscribe<DerivedNotice>(&owner, [&](const DerivedNotice& e) { log << u"derived:" + e.text; });
    BaseNotice base;
    base.text = "b";
    DerivedNotice derived;
    derived.text = "d";
    bus.fire(base);
    bus.fire(derived);
    Microtasks::drain();
    QCOMPARE(log, (QStringList { "base:b", "base:d", "derived:d" }));

    // Listeners of both types take an event in the order they subscribed, one of a type first listened to after
    // such events were fired included.
    EventBus mixed;
    QStringList order;
    mixed.subscribe<DerivedNotice>(&owner, [&](const DerivedNotice&) { order << "derived 1"; });
    // Makes the bus cache which listened types take a DerivedNotice, at a time when BaseNotice is
    // not among them.
    mixed.fire(derived);
    // A newly listened type, so the cached list has to be dropped; otherwise this listener would
    // miss the next event.
    mixed.subscribe<BaseNotice>(&owner, [&](const BaseNotice&) { order << "base"; });
    mixed.subscribe<DerivedNotice>(&owner, [&](const DerivedNotice&) { order << "derived 2"; });
    mixed.fire(derived);
    Microtasks::drain();
    // The first event reaches one listener, the second all three. Grouping by type would put both
    // derived listeners side by side instead of around the base one.
    QCOMPARE(order, (QStringList { "derived 1", "derived 1", "base", "derived 2" }));
}

void TestEventBus::failingListenerDoesNotStopOthers()
{
    EventBus bus;
    QObject owner;
    QStringList log;
    // Subscribed first, so its exception comes before the second listener's turn.
    bus.subscribe<Alpha>(&owner, [](const Alpha&) { throw std::runtime_error("bad listener"); });
    bus.subscribe<Alpha>(&owner, [&](const Alpha&) { log << "second"; });
    // Set up before delivery; Qt Test also fails the test if the expected message never appears,
    // so this checks the logging too.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("failed: bad listener"));
    bus.fire(Alpha {});
    Microtasks::drain();
    QCOMPARE(log, QStringList { "second" });
}

// Runs with a QCoreApplication, enough for timers and the event loop without a display.
QTEST_GUILESS_MAIN(TestEventBus)
#include "tst_event_bus.moc"
