/*
 * Checks how the data stores are cleared and dumped, using records from a JSON fixture and a
 * hand-driven clock. Before each test, init() registers nine fresh stores, each with a listener
 * that appends its name to one shared list and a Watcher that counts its notifications. The tests
 * then act through DataStores and compare that list, the counts and the user model.
 */
#include "core/flux/applications_store.h"
#include "core/flux/cards_store.h"
#include "core/flux/color_store.h"
#include "core/flux/customers_store.h"
#include "core/flux/data_stores.h"
#include "core/flux/files_store.h"
#include "core/flux/folders_store.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/flux/users_store.h"

#include "store_test_support.h"

#include <QTest>

class TstDataStores : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<StoreFixture> m_fixture;
    QStringList m_cleared;
    std::vector<std::unique_ptr<Watcher>> m_watchers;

    template <typename S> S* add(std::unique_ptr<S> store, const QString& name)
    {
        // The move empties the unique_ptr, so everything after it works on the raw pointer the
        // registry returns.
        S* raw = ServiceRegistry::registerSingleton<S>(std::move(store));
        raw->actions.clear.listen([this, name](std::nullptr_t) { m_cleared << name; });
        m_watchers.push_back(std::make_unique<Watcher>(raw));
        return raw;
    }

private slots:
    void init()
    {
        m_clock = std::make_unique<ManualClock>();
        m_fixture = std::make_unique<StoreFixture>();
        QVERIFY(loadStoreRecords(*m_fixture, QFINDTESTDATA("fixtures/store_records.json")));
        // QtTest runs all test functions on one object, so names left by the previous test would
        // count toward the nine.
        m_cleared.clear();
        m_watchers.clear();
        add(std::make_unique<ColorStore>(), QStringLiteral("color"));
        add(std::make_unique<ApplicationsStore>(), QStringLiteral("applications"));
        // Has to exist before the six stores below, which take its pointer in their constructors.
        RecordStore* records = add(std::make_unique<RecordStore>(), QStringLiteral("records"));
        add(std::make_unique<UsersStore>(records), QStringLiteral("users"));
        add(std::make_unique<CustomersStore>(records), QStringLiteral("customers"));
        add(std::make_unique<CardsStore>(records), QStringLiteral("cards"));
        add(std::make_unique<FilesStore>(records), QStringLiteral("files"));
        add(std::make_unique<FoldersStore>(records), QStringLiteral("folders"));
        add(std::make_unique<MetadataDefinitionsStore>(records), QStringLiteral("definitions"));
        m_fixture->user->setCustomerName(QStringLiteral("Morvelt"));
    }
    void cleanup()
    {
        // Torn down in the reverse of the order in init(), so the watchers go before the fixture
        // and the clock.
        m_watchers.clear();
        m_fixture.reset();
        m_clock.reset();
    }

    void clearRunsInOrderWithTheCacheLast()
    {
        auto& definitions = ServiceRegistry::get<MetadataDefinitionsStore>();
        QVERIFY(settle(definitions.actions.fetch.call()));
        RecordStore& records = ServiceRegistry::get<RecordStore>();
        QVERIFY(settle(records.actions.fetch.call(QStringLiteral("#11:1"))));
        // Flushing before the counts are zeroed keeps notifications due from the two fetches out
        // of the check after clear().
        m_clock->flush();
        for (auto& watcher : m_watchers)
            watcher->count = 0;

        DataStores::clear();
        // Nothing runs inside the call: the user model is cleared at once, the stores after it.
        QVERIFY(m_cleared.isEmpty());
        QVERIFY(m_fixture->user->userId().isEmpty());
        // Processes events until the ninth name arrives or the wait times out; the order is
        // compared only then.
        QTRY_COMPARE(m_cleared.size(), 9);
        QCOMPARE(m_cleared,
            (QStringList { QStringLiteral("applications"), QStringLiteral("color"), QStringLiteral("cards"),
                QStringLiteral("customers"), QStringLiteral("files"), QStringLiteral("folders"),
                QStringLiteral("definitions"), QStringLiteral("users"), QStringLiteral("records") }));
        m_clock->flush();
        for (auto& watcher : m_watchers)
            QVERIFY(watcher->count >= 1);
        QVERIFY(!records.fetch(QStringLiteral("#11:1")));
        QVERIFY(!records.fetch(QStringLiteral("#12:1")));
        QCOMPARE(records.storageUsed(), qint64(0));
    }

    void switchingCustomerKeepsTheUser()
    {
        DataStores::clear(false);
        QTRY_COMPARE(m_cleared.size(), 9);
        // The ids are read after the ninth clear, so a late reset of the user would show.
        QCOMPARE(m_fixture->user->userId(), QStringLiteral("#5:1"));
        QCOMPARE(m_fixture->user->customerId(), QStringLiteral("#3:1"));
    }

    void dumpStatistics()
    {
        RecordStore& records = ServiceRegistry::get<RecordStore>();
        QVERIFY(settle(records.actions.fetch.call(QStringLiteral("#11:1"))));
        // QtTest fails the test if an announced message never comes, so these four lines are the
        // actual check and must precede the dump.
        QTest::ignoreMessage(QtDebugMsg, ". record_store");
        QTest::ignoreMessage(QtDebugMsg, "File: 1");
        QTest::ignoreMessage(QtDebugMsg, ". applications_store");
        QTest::ignoreMessage(QtDebugMsg, ". color_store");
        DataStores::dumpStatistics();
    }
};

QTEST_GUILESS_MAIN(TstDataStores)
#include "tst_data_stores.moc"
