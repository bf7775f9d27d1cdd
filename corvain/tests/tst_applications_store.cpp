/*
 * Runs the actions of ApplicationsStore and checks the list of open applications, the active
 * identifier and the index derived from the two. Actions take effect through microtasks, so a test
 * calls them and then drains the queue before it reads the store; the notification test lets the
 * event loop do this instead. The rules on which application becomes active after a removal are
 * held in a table of rows, and the other tests cover unknown, empty and duplicate identifiers.
 */
#include "core/flux/applications_store.h"

#include "pkg_vantle_flux/microtasks.h"

#include <QSignalSpy>
#include <QTest>

class TestApplicationsStore : public QObject
{
    Q_OBJECT

private slots:
    void removeActivatesNeighbour_data();
    void removeActivatesNeighbour();
    void removeUnknownReactivatesActive();
    void lookupsOnEmptyStore();
    void activateEmptyClears();
    void addKeepsIdentifiersUnique();
    void clearEmptiesAndNotifiesTwice();
    void dumpStatistics();

private:
    // Keeps the order of the store, so comparisons check the order of the tabs as well as their
    // presence.
    static QStringList ids(const ApplicationsStore& store)
    {
        QStringList result;
        for (const auto& application : store.applications())
            result << application.id;
        return result;
    }
    // Adds the applications without an object behind them. An empty active identifier leaves the
    // store with no active application.
    static void open(ApplicationsStore& store, const QStringList& ids, const QString& active)
    {
        for (const QString& id : ids)
            store.actions.add.call(ZVOpenApplication { id, {} });
        store.actions.activate.call(active);
        Microtasks::drain();
    }
};

void TestApplicationsStore::removeActivatesNeighbour_data()
{
    QTest::addColumn<QStringList>("open");
    QTest::addColumn<QString>("active");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("activeAfter");
    QTest::addColumn<int>("activeIndexAfter");

    // An empty activeAfter stands for no active identifier at all, which goes with index -1.
    QTest::newRow("only one") << QStringList { "a" } << "a"
                              << "a" << QStringList {} << QString() << -1;
    // c at index 2 has nothing after it, so the choice falls on b at index 1.
    QTest::newRow("last of three") << QStringList { "a", "b", "c" } << "c"
                                   << "c" << QStringList { "a", "b" } << "b" << 1;
    // b moves up to index 0, the place of the removed a, and becomes active.
    QTest::newRow("first of three") << QStringList { "a", "b", "c" } << "a"
                                    << "a" << QStringList { "b", "c" } << "b" << 0;
    // Removing b also moves the activation, although a was active: c takes over index 1 and
    // becomes the active one.
    QTest::newRow("not the active one") << QStringList { "a", "b", "c" } << "a"
                                        << "b" << QStringList { "a", "c" } << "c" << 1;
}

void TestApplicationsStore::removeActivatesNeighbour()
{
    QFETCH(QStringList, open);
    QFETCH(QString, active);
    QFETCH(QString, removed);
    QFETCH(QStringList, left);
    QFETCH(QString, activeAfter);
    QFETCH(int, activeIndexAfter);

    ApplicationsStore store;
    // The class name is needed because the local variable open hides the helper.
    TestApplicationsStore::open(store, open, active);
    QFuture<void> done = store.actions.remove.call(removed);
    Microtasks::drain();
    QVERIFY(done.isFinished());
    QCOMPARE(ids(store), left);
    QCOMPARE(store.activeApplicationId().value_or(QString()), activeAfter);
    // value_or() makes a missing identifier and an empty one look the same. This line tells them
    // apart.
    QCOMPARE(store.activeApplicationId().has_value(), !activeAfter.isEmpty());
    QCOMPARE(store.activeIndex(), activeIndexAfter);
}

void TestApplicationsStore::removeUnknownReactivatesActive()
{
    // An identifier that is not open falls back on the active application, which is then removed.
    ApplicationsStore store;
    open(store, { "a", "b", "c" }, "b");
    store.actions.remove.call(QStringLiteral("zzz"));
    Microtasks::drain();
    QCOMPARE(ids(store), (QStringList { "a", "c" }));
    QCOMPARE(store.activeApplicationId(), std::optional<QString>(QStringLiteral("c")));

    ApplicationsStore none;
    // With no active application there is nothing to fall back on, so the list stays as it is.
    open(none, { "a" }, QString());
    none.actions.remove.call(QStringLiteral("zzz"));
    Microtasks::drain();
    QCOMPARE(ids(none), QStringList { "a" });
}

void TestApplicationsStore::lookupsOnEmptyStore()
{
    ApplicationsStore store;
    QVERIFY(!store.findById(QStringLiteral("a")).has_value());
    QCOMPARE(store.indexOf(QStringLiteral("a")), -1);
    QCOMPARE(store.activeIndex(), -1);

    // An active identifier that no tab has: nothing is found.
    store.actions.activate.call(QStringLiteral("ghost"));
    Microtasks::drain();
    QVERIFY(!store.findById(QStringLiteral("a")).has_value());
    // The store accepts an active identifier without a matching tab, so activeIndex() can be -1
    // while an identifier is set.
    QCOMPARE(store.activeIndex(), -1);
}

void TestApplicationsStore::activateEmptyClears()
{
    ApplicationsStore store;
    open(store, { "a", "b" }, "b");
    QCOMPARE(store.activeIndex(), 1);
    // An unknown identifier gives the active application, so the result can have another id than
    // the one asked for.
    QCOMPARE(store.findById(QStringLiteral("x"))->id, QStringLiteral("b"));
    store.actions.activateIndex.call(0);
    Microtasks::drain();
    QCOMPARE(store.activeApplicationId(), std::optional<QString>(QStringLiteral("a")));
    store.actions.activate.call(QString());
    Microtasks::drain();
    // Activating an empty string leaves no value, not an optional that holds an empty string.
    QVERIFY(!store.activeApplicationId().has_value());
    QCOMPARE(store.activeIndex(), -1);
}

void TestApplicationsStore::addKeepsIdentifiersUnique()
{
    ApplicationsStore store;
    QObject first;
    QObject second;
    store.actions.add.call(ZVOpenApplication { QStringLiteral("a"), &first });
    store.actions.add.call(ZVOpenApplication { QStringLiteral("b"), {} });
    store.actions.add.call(ZVOpenApplication { QStringLiteral("a"), &second });
    Microtasks::drain();
    QCOMPARE(ids(store), (QStringList { "a", "b" }));
    // The second a keeps the place of the first, index 0, but its object replaces the earlier one.
    QCOMPARE(store.applications().first().application.data(), &second);
}

void TestApplicationsStore::clearEmptiesAndNotifiesTwice()
{
    ApplicationsStore store;
    int notified = 0;
    auto subscription = store.listen([&](ZVStore*) { ++notified; });
    open(store, { "a", "b" }, "a");
    // Two adds and one activate make three notifications.
    QTRY_COMPARE(notified, 3);
    store.actions.clear.call();
    // One clear brings two more, 3 + 2 = 5.
    QTRY_COMPARE(notified, 5);
    QVERIFY(store.applications().isEmpty());
    QVERIFY(!store.activeApplicationId().has_value());
    subscription.cancel();
}

void TestApplicationsStore::dumpStatistics()
{
    ApplicationsStore store;
    // Expected messages are registered before the call. One that does not come fails the test, so
    // these lines are the actual checks.
    QTest::ignoreMessage(QtDebugMsg, ". applications_store");
    QTest::ignoreMessage(QtDebugMsg, "   is empty: true");
    store.dumpStatistics();
    open(store, { "a" }, "a");
    QTest::ignoreMessage(QtDebugMsg, ". applications_store");
    QTest::ignoreMessage(QtDebugMsg, "   is empty: false");
    store.dumpStatistics();
}

QTEST_GUILESS_MAIN(TestApplicationsStore)
#include "tst_applications_store.moc"
