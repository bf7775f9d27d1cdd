/*
 * Checks the stores for users, groups, settings, customers, import definitions and metadata
 * definitions, which share one RecordStore and each show the records of their own class. The
 * Stores struct builds them all on a fixture. Tests then either fetch from the loopback server or
 * put JSON records straight into the shared cache, and read back ids, names and the number of
 * notifications. Notifications travel through the microtask queue, so they are drained or waited
 * for before they are counted. The last two tests drop the connection and check which stores ask
 * the server again.
 */
#include "core/flux/customers_store.h"
#include "core/flux/import_definitions_store.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/flux/user_groups_store.h"
#include "core/flux/user_settings_store.h"
#include "core/flux/users_store.h"
#include "demo_login.h"
#include "store_fixture.h"

#include "pkg_melvane_api/io/vertx_event_bus_stomp.h"
#include "pkg_vantle_flux/microtasks.h"
#include "testserver/record_database.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// Ann de Wit of customer Torvin, with two settings of her own.
const QString ann = QStringLiteral("#25:10");
// The id of the customer; the user of that name is #25:1.
const QString torvin = QStringLiteral("#21:1");

DatabaseObject record(const QString& json)
{
    return DatabaseObject::fromJsonString(json);
}

// Sorts as text, so expected lists have to be written in that order: #25:1 comes before #25:10,
// and that before #25:11.
QStringList sorted(QStringList ids)
{
    ids.sort();
    return ids;
}

// Keeps the order it is given, which lets a test check how a store sorts.
QStringList namesOf(const QList<DatabaseObject>& records)
{
    QStringList names;
    for (const DatabaseObject& item : records)
        names << item.name();
    return names;
}

// Owns the shared record store and the stores built on it. It works with the fixture's user model,
// so a test makes the fixture first and lets it outlive this.
struct Stores
{
    explicit Stores(StoreFixture& fixture)
    {
        // The user model gets these ids before the first store is made, whichever login the test
        // used.
        fixture.user->setUserId(ann);
        fixture.user->setCustomerId(torvin);
        records = std::make_unique<RecordStore>();
        users = std::make_unique<UsersStore>(records.get());
        groups = std::make_unique<UserGroupsStore>(records.get());
        settings = std::make_unique<UserSettingsStore>(records.get());
        customers = std::make_unique<CustomersStore>(records.get());
        imports = std::make_unique<ImportDefinitionsStore>(records.get());
        // Made last of all; readAgainOnlyWhatWasFetched relies on this position.
        definitions = std::make_unique<MetadataDefinitionsStore>(records.get());
    }
    // Maps the names used in the data rows to the stores. An unknown name gives a null pointer.
    [[nodiscard]] EntityStore* of(const QString& name) const
    {
        const QHash<QString, EntityStore*> stores { { "users", users.get() }, { "groups", groups.get() },
            { "settings", settings.get() }, { "customers", customers.get() }, { "imports", imports.get() },
            { "definitions", definitions.get() } };
        return stores.value(name);
    }
    // The store's fetch; the settings are those of the user.
    QFuture<void> fetch(const QString& name, const std::optional<DatabaseObject>& user = std::nullopt)
    {
        // Each store has its own action type, so the call is picked by name here instead of
        // through the common base. A name that matches none of these fetches the definitions.
        if (name == u"users")
            return users->actions.fetch.call();
        if (name == u"groups")
            return groups->actions.fetch.call();
        if (name == u"settings")
            return settings->actions.fetch.call(user);
        if (name == u"customers")
            return customers->actions.fetch.call();
        if (name == u"imports")
            return imports->actions.fetch.call();
        return definitions->actions.fetch.call();
    }
    // Stores a record in the cache the way a push does, and waits until every store has seen it.
    void store(const QString& json)
    {
        records->actions.store.call(record(json));
        // Draining delivers the notifications before this returns, so a test may check a counter
        // on the next line, also for a count that must stay at zero.
        Microtasks::drain();
    }
    // Declared first and so destroyed last, after the stores that hold a bare pointer to it.
    std::unique_ptr<RecordStore> records;
    std::unique_ptr<UsersStore> users;
    std::unique_ptr<UserGroupsStore> groups;
    std::unique_ptr<UserSettingsStore> settings;
    std::unique_ptr<CustomersStore> customers;
    std::unique_ptr<ImportDefinitionsStore> imports;
    std::unique_ptr<MetadataDefinitionsStore> definitions;
};

// The connection that the fixture makes comes back soon after it is lost.
void reconnectFast(StoreFixture& fixture)
{
    // The timings exist only on the STOMP bus. A failed check leaves just this helper, with the
    // failure recorded for the running test.
    auto* bus = qobject_cast<VertxEventBusSTOMP*>(fixture.eventBus);
    QVERIFY(bus);
    VertxEventBusSTOMP::Timings timings;
    // The tests call this before logging in. The short delay keeps the reconnect well inside their
    // ten-second waits.
    timings.reconnectDelayMs = 50;
    bus->setTimings(timings);
}

} // namespace

class TestAdminStores : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
    // row.
    void fetchLoadsTheClassOnce_data();
    void fetchLoadsTheClassOnce();
    void failedIdsRequestFailsFetch();
    void membershipIsTheExactClass();
    void usersByName();
    void groupByValue();
    void settingsPerUser();
    void settingsOfAnotherUser();
    void groupFetchTellsUserModelFirst();
    void readAgainAfterLostConnection_data();
    void readAgainAfterLostConnection();
    void readAgainOnlyWhatWasFetched();
};

void TestAdminStores::fetchLoadsTheClassOnce_data()
{
    QTest::addColumn<QString>("store");
    // Only used to build the log message that the fetch is expected to write.
    QTest::addColumn<QString>("persister");
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("users of the customer") << "users"
                                           << "UserPersister" << QStringList { "#25:1", "#25:10", "#25:11" };
    QTest::newRow("groups of the customer")
        << "groups"
        << "UserGroupPersister" << QStringList { "#27:10", "#27:11", "#27:12", "#27:13", "#27:16" };
    QTest::newRow("settings of the logged-in user") << "settings"
                                                    << "UserSettingPersister" << QStringList { "#40:0", "#40:1" };
    QTest::newRow("import definitions of the customer")
        << "imports"
        << "ImportDefinitionPersister" << QStringList { "#34:0", "#34:10" };
}

void TestAdminStores::fetchLoadsTheClassOnce()
{
    QFETCH(QString, store);
    QFETCH(QString, persister);
    QFETCH(QStringList, ids);
    StoreFixture fixture(false);
    connectAsDemoUser(fixture, QStringLiteral("ann.dewit"), ann, torvin);
    Stores stores(fixture);
    // The list and the listener go through the common base, while each fetch needs the concrete
    // store.
    EntityStore* entity = nullptr;
    QFuture<void> done;
    if (store == u"users") {
        entity = stores.users.get();
        done = stores.users->actions.fetch.call();
    } else if (store == u"groups") {
        entity = stores.groups.get();
        done = stores.groups->actions.fetch.call();
    } else if (store == u"settings") {
        entity = stores.settings.get();
        // Without a user the settings fetched are those of the logged-in one.
        done = stores.settings->actions.fetch.call(std::nullopt);
    } else {
        entity = stores.imports.get();
        done = stores.imports->actions.fetch.call();
    }
    int notified = 0;
    auto watch = entity->listen([&](ZVStore*) { ++notified; });
    // Also a check, not just silence: Qt Test fails the test if the message never comes. For the
    // users row it has to read "3 UserPersister CALLS READY", so the number of calls must equal
    // the number of ids. It has to be announced before the fetch runs.
    QTest::ignoreMessage(
        QtInfoMsg, QRegularExpression(QStringLiteral("^%1 %2 CALLS READY$").arg(ids.size()).arg(persister)));
    QVERIFY(settle(done));
    // A cancelled future settles as well, so this is asked separately.
    QVERIFY(!done.isCanceled());
    // Settings are listed under their user, so the ids are asked for with a user record. That
    // record needs no more than its id and class.
    const QStringList fetched = store == u"settings"
        ? stores.settings->fetchAllIds(record(R"({"@rid":"#25:10","@class":"User"})"))
        : entity->fetchAllIds();
    QCOMPARE(sorted(fetched), ids);
    // The whole batch reaches the watchers as one notification.
    QTRY_COMPARE(notified, 1);
    QVERIFY(fixture.fatalErrors.isEmpty());
    // The listener refers to a local counter, so it is taken off before that goes out of scope.
    watch.cancel();
}

void TestAdminStores::failedIdsRequestFailsFetch()
{
    StoreFixture fixture(false);
    connectAsDemoUser(fixture, QStringLiteral("ann.dewit"), ann, torvin);
    Stores stores(fixture);
    // Only the request for the ids fails, which is the first step of a fetch; no record is asked
    // for after it.
    fixture.server.setFixedReply(QStringLiteral("zv.customer.persister.get.customer.ids"),
        QByteArrayLiteral("{\"status\":\"error\",\"result\":{\"message\":\"customers unavailable here\"}}"));
    int notified = 0;
    auto watch = stores.customers->listen([&](ZVStore*) { ++notified; });
    QFuture<void> done = stores.customers->actions.fetch.call();
    // True for a failed fetch too, as it has ended. The failure shows only when waitForFinished()
    // throws the stored exception again.
    QVERIFY(settle(done));
    bool failed = false;
    try {
        done.waitForFinished();
    } catch (const ErrorResult&) {
        failed = true;
    }
    QVERIFY(failed);
    QTRY_COMPARE(fixture.fatalErrors.size(), 1);
    // Nothing was loaded, so the watchers hear nothing.
    QCOMPARE(notified, 0);
    watch.cancel();
}

void TestAdminStores::membershipIsTheExactClass()
{
    StoreFixture fixture(false);
    connectAsDemoUser(fixture, QStringLiteral("ann.dewit"), ann, torvin);
    Stores stores(fixture);
    int notified = 0;
    auto watch = stores.users->listen([&](ZVStore*) { ++notified; });
    // The class names UserGroup and UserSetting begin with User, so a store that compared only the
    // beginning would wrongly take these in.
    stores.store(QStringLiteral(R"({"@rid":"#27:90","@class":"UserGroup","name":"x"})"));
    stores.store(QStringLiteral(R"({"@rid":"#40:90","@class":"UserSetting","name":"y","user":"#25:10"})"));
    stores.store(QStringLiteral(R"({"@rid":"#21:90","@class":"Customer","name":"z"})"));
    QVERIFY(stores.users->fetchAllIds().isEmpty());
    QCOMPARE(stores.groups->fetchAllIds(), QStringList { "#27:90" });
    QCOMPARE(stores.customers->fetchAllIds(), QStringList { "#21:90" });
    // No wait is needed, since store() has drained the queue each time. Records of other classes
    // must not wake the watchers of the users store.
    QCOMPARE(notified, 0);
    watch.cancel();
}

void TestAdminStores::usersByName()
{
    StoreFixture fixture(false);
    connectAsDemoUser(fixture, QStringLiteral("ann.dewit"), ann, torvin);
    Stores stores(fixture);
    stores.store(QStringLiteral(R"({"@rid":"#25:90","@class":"User","name":"piet","@version":1})"));
    stores.store(QStringLiteral(R"({"@rid":"#25:91","@class":"User","name":"Anna","@version":1})"));
    QCOMPARE(stores.users->fetchByName(QStringLiteral("piet"))->recordId(), QStringLiteral("#25:90"));
    // The star is looked up as a plain name and matches nobody.
    QVERIFY(!stores.users->fetchByName(QStringLiteral("*")));
    // Listed by name and not in the order of storing, which was piet first.
    QCOMPARE(namesOf(stores.users->fetchAllMutable()), (QStringList { "Anna", "piet" }));

    // A push renames piet: only the new name finds him.
    stores.store(QStringLiteral(R"({"@rid":"#25:90","@class":"User","name":"pieter","@version":2})"));
    QVERIFY(!stores.users->fetchByName(QStringLiteral("piet")));
    QCOMPARE(stores.users->fetchByName(QStringLiteral("pieter"))->recordId(), QStringLiteral("#25:90"));

    // Removing from the shared cache is enough; the users store has to drop the name from its
    // lookup by itself, and keep the other user.
    stores.records->actions.remove.call(*stores.users->fetch(QStringLiteral("#25:90")));
    Microtasks::drain();
    QVERIFY(!stores.users->fetchByName(QStringLiteral("pieter")));
    QVERIFY(stores.users->fetchByName(QStringLiteral("Anna")));
}

void TestAdminStores::groupByValue()
{
    StoreFixture fixture(false);
    connectAsDemoUser(fixture, QStringLiteral("ann.dewit"), ann, torvin);
    Stores stores(fixture);
    // Both groups carry the value "shop". The one with sort key "a" is found, although it is
    // stored second and has the higher id.
    stores.store(
        QStringLiteral(R"({"@rid":"#27:91","@class":"UserGroup","name":"Shop B","sortKey":"b","value":"shop"})"));
    stores.store(
        QStringLiteral(R"({"@rid":"#27:92","@class":"UserGroup","name":"Shop A","sortKey":"a","value":"shop"})"));
    QCOMPARE(stores.groups->fetchByValue(JsonValue("shop"))->recordId(), QStringLiteral("#27:92"));
    QVERIFY(!stores.groups->fetchByValue(JsonValue("none")));
}

void TestAdminStores::settingsPerUser()
{
    StoreFixture fixture(false);
    connectAsDemoUser(fixture, QStringLiteral("ann.dewit"), ann, torvin);
    Stores stores(fixture);
    stores.store(QStringLiteral(R"({"@rid":"#40:91","@class":"UserSetting","name":"a","user":"#25:90"})"));
    // A missing user and a null user mean the same: the setting has no parent. Such settings are
    // listed when no user is passed, and #40:91 is left out there because it has one.
    stores.store(QStringLiteral(R"({"@rid":"#40:92","@class":"UserSetting","name":"b"})"));
    stores.store(QStringLiteral(R"({"@rid":"#40:93","@class":"UserSetting","name":"c","user":null})"));
    const DatabaseObject piet = record(R"({"@rid":"#25:90","@class":"User"})");
    QCOMPARE(stores.settings->fetchAllIds(piet), QStringList { "#40:91" });
    QCOMPARE(sorted(stores.settings->fetchAllIds()), (QStringList { "#40:92", "#40:93" }));
    // Clearing a class with a parent link removes nothing.
    stores.settings->actions.clear.call();
    Microtasks::drain();
    // Still in the shared cache after the clear, because settings hang under a user.
    QVERIFY(stores.records->fetch(QStringLiteral("#40:91")));
}

// Only the maker's users may read another user's settings.
void TestAdminStores::settingsOfAnotherUser()
{
    StoreFixture fixture(false);
    // The login belongs to customer #21:0, while the setting below belongs to user #25:1 of
    // customer #21:1, so the fetch crosses from one customer to another.
    connectAsDemoUser(fixture, QStringLiteral("demo"), QStringLiteral("#25:0"), QStringLiteral("#21:0"));
    Stores stores(fixture);
    // A fetch for another user asks for that user's settings.
    const QString setting = fixture.server.records()
                                .create(QStringLiteral("UserSetting"),
                                    JsonObjectV2::fromJsonString(QStringLiteral(
                                        R"({"name":"theme","customer":"#21:1","user":"#25:1","active":1})")))
                                .getString(QStringLiteral("@rid"));
    const DatabaseObject torvinUser = record(R"({"@rid":"#25:1","@class":"User"})");
    QFuture<void> done = stores.settings->actions.fetch.call(torvinUser);
    QVERIFY(settle(done));
    // Exactly the one setting made above, with its id taken from the server. Settings of other
    // users do not show up under this one.
    QCOMPARE(stores.settings->fetchAllIds(torvinUser), QStringList { setting });
}

void TestAdminStores::groupFetchTellsUserModelFirst()
{
    StoreFixture fixture(false);
    connectAsDemoUser(fixture, QStringLiteral("ann.dewit"), ann, torvin);
    Stores stores(fixture);
    QStringList order;
    connect(fixture.user, &ZVApiUserModel::changed, this, [&] {
        // Several changes in a row of the user model count as one entry, because only the order
        // matters. Store notifications are not folded together, so a second one would make the
        // comparison fail.
        if (order.isEmpty() || order.last() != u"user model")
            order << QStringLiteral("user model");
    });
    auto watch = stores.groups->listen([&](ZVStore*) { order << QStringLiteral("store"); });
    // Delivers what is still waiting from the setup, so that after the clear only the effects of
    // the fetch are recorded.
    Microtasks::drain();
    order.clear();
    QFuture<void> done = stores.groups->actions.fetch.call();
    QVERIFY(settle(done));
    QTRY_COMPARE(order, (QStringList { "user model", "store" }));
    watch.cancel();
    // The receiver is the test object, which lives on after this function, while the lambda refers
    // to the local list. Left connected, a later signal would write to a list that is gone.
    disconnect(fixture.user, nullptr, this, nullptr);
}

// What changed on the server while the connection was away is in a store that had fetched once the connection is
// back: the new record, the new name, and no record that went.
void TestAdminStores::readAgainAfterLostConnection_data()
{
    QTest::addColumn<QString>("store");
    QTest::addColumn<QString>("change");
    // Empty for a record that the test creates itself, as its id is known only then. The text
    // after "create " in the change column is the class.
    QTest::addColumn<QString>("rid");
    QTest::newRow("user added") << "users"
                                << "create User" << QString();
    QTest::newRow("user renamed") << "users"
                                  << "rename"
                                  << "#25:11";
    QTest::newRow("user deleted") << "users"
                                  << "delete"
                                  << "#25:11";
    QTest::newRow("group deleted") << "groups"
                                   << "delete"
                                   << "#27:13";
    QTest::newRow("customer renamed") << "customers"
                                      << "rename"
                                      << "#21:1";
    QTest::newRow("import definition added") << "imports"
                                             << "create ImportDefinition" << QString();
    QTest::newRow("definition renamed") << "definitions"
                                        << "rename"
                                        << "#33:10";
    QTest::newRow("setting added") << "settings"
                                   << "create UserSetting" << QString();
    QTest::newRow("setting deleted") << "settings"
                                     << "delete"
                                     << "#40:1";
}

void TestAdminStores::readAgainAfterLostConnection()
{
    QFETCH(QString, store);
    QFETCH(QString, change);
    QFETCH(QString, rid);
    StoreFixture fixture(false);
    reconnectFast(fixture);
    connectAsDemoUser(fixture, QStringLiteral("ann.dewit"), ann, torvin);
    Stores stores(fixture);
    stores.records->doConnect();
    EntityStore* entity = stores.of(store);
    // Only settings need a parent to be listed; for the other stores no user is passed.
    const std::optional<DatabaseObject> user
        = store == u"settings" ? std::optional(record(R"({"@rid":"#25:10","@class":"User"})")) : std::nullopt;
    QVERIFY(settle(stores.fetch(store, user)));
    // A record to be renamed or deleted must be in the store first. Otherwise a delete row would
    // pass without the store having done anything.
    if (!rid.isEmpty())
        QVERIFY(entity->fetchAllIds(user).contains(rid));

    // Changed before the client can connect again: no push tells it.
    fixture.server.dropConnections();
    // Written straight into the server's database, so the client can learn of it only by asking
    // again.
    RecordDatabase& records = fixture.server.records();
    const QString name = QStringLiteral("Veranderd");
    if (change.startsWith(QLatin1String("create "))) {
        JsonObjectV2 created;
        created.put(QStringLiteral("name"), name);
        created.put(QStringLiteral("customer"), torvin);
        // Without this link the new setting would not be listed under the user that the test looks
        // at.
        if (store == u"settings")
            created.put(QStringLiteral("user"), ann);
        created.put(QStringLiteral("active"), 1);
        // The prefix "create " has seven characters, so "create User" leaves "User".
        rid = records.create(change.mid(7), created).getString(QStringLiteral("@rid"));
    } else if (change == u"rename") {
        JsonObjectV2 renamed;
        renamed.put(QStringLiteral("name"), name);
        QVERIFY(records.update(rid, renamed) == RecordDatabase::SaveOutcome::Saved);
    } else {
        QVERIFY(records.remove(rid));
    }

    const auto current = [&] {
        const bool listed = entity->fetchAllIds(user).contains(rid);
        // Deleted means no longer listed. For the other changes being listed is not enough, since
        // a renamed record was already there under its old name. The fetch on the last line is
        // reached only if the id is listed, so there is a record to read.
        if (change == u"delete")
            return !listed;
        return listed && entity->fetch(rid)->name() == name;
    };
    QTRY_VERIFY_WITH_TIMEOUT(current(), 10000);
    // Losing the connection and getting it back must not be reported as a fatal error.
    QVERIFY(fixture.fatalErrors.isEmpty());
}

// A store asks again only for what it had fetched and not cleared since.
void TestAdminStores::readAgainOnlyWhatWasFetched()
{
    StoreFixture fixture(false);
    reconnectFast(fixture);
    connectAsDemoUser(fixture, QStringLiteral("ann.dewit"), ann, torvin);
    Stores stores(fixture);
    stores.records->doConnect();
    QVERIFY(settle(stores.fetch(QStringLiteral("imports"))));
    // Fetched and then cleared, so this store has nothing to read again. The users store, checked
    // at the end, was never fetched at all.
    stores.imports->actions.clear.call();
    // The store made last, so that its question comes after any of the others.
    QVERIFY(settle(stores.fetch(QStringLiteral("definitions"))));
    const QString definitionIds = QStringLiteral("zv.metadata.definition.persister.get.metadatadefinition.ids");
    QCOMPARE(fixture.requestsTo(definitionIds).size(), 1);

    fixture.server.dropConnections();
    // The second request proves that the reading again has taken place. Without waiting for it,
    // the two checks below would pass simply because nothing had been asked yet.
    QTRY_COMPARE_WITH_TIMEOUT(fixture.requestsTo(definitionIds).size(), 2, 10000);
    // The one request is that of the first fetch.
    QCOMPARE(fixture.requestsTo(QStringLiteral("zv.import.definition.persister.get.importdefinition.ids")).size(), 1);
    QVERIFY(fixture.requestsTo(QStringLiteral("zv.user.persister.get.user.ids")).isEmpty());
}

// No widgets are used here, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestAdminStores)
#include "tst_admin_stores.moc"
