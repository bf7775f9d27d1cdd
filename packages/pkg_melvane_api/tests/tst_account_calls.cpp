/*
 * Checks the account calls end to end: a test fills a parameters object, the client sends it over
 * the bus, and outcome waits for the future and splits it into result or error. A new fixture with
 * its own server is built before each test and data row, so records written by one do not reach
 * the next. Tests that need another login replace that fixture themselves. The helpers at the end
 * choose the persister from a kind text, which lets one test body serve four record types.
 */
#include "session_fixture.h"

#include "pkg_melvane_api/api/customer_persister.h"
#include "pkg_melvane_api/api/user_group_persister.h"
#include "pkg_melvane_api/api/user_persister.h"
#include "pkg_melvane_api/api/user_setting_persister.h"
#include "pkg_melvane_api/api/user_setting_storage.h"
#include "pkg_melvane_api/api/validation_report.h"

#include <QSet>
#include <QTest>

namespace {

JsonObjectV2 json(const char* text)
{
    return JsonObjectV2::fromJsonString(QString::fromUtf8(text));
}

// Collects the "value" texts of the groups. Empty values are left out and equal ones fold into
// one, as the result is a set. With activeOnly a group counts only when its "active" is 1, so an
// inactive "dna" group shows up with false and is missing with true.
QSet<QString> values(const QList<JsonObjectV2>& groups, bool activeOnly)
{
    QSet<QString> found;
    for (const JsonObjectV2& group : groups) {
        const QString value = group.getString(QStringLiteral("value"));
        if (!value.isEmpty() && (!activeOnly || group.getInteger(QStringLiteral("active")) == 1))
            found.insert(value);
    }
    return found;
}

// Counts in the server's own store, past the client and the session's rights, so records of other
// users count too. That is why "fileListViewType" is expected twice below, although user "#25:10"
// owns just "#40:0" of that name.
int settingsNamed(RecordDatabase& records, const QString& name)
{
    return int(records
                   .records(QStringLiteral("UserSetting"),
                       [&](const JsonObjectV2& setting) { return setting.getString(QStringLiteral("name")) == name; })
                   .size());
}

} // namespace

// The user, user-group, user-setting and customer calls against the loopback server's records.
class TestAccountCalls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Filter rules hold for the whole process, so setting them once before the first test is
    // enough.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false")); }

    // Qt Test calls this before each test function and again before each data row. When a check
    // fails here the test function is skipped, so test bodies may use m without asking whether the
    // bus is open.
    void init()
    {
        m = std::make_unique<SessionFixture>();
        QVERIFY(m->isOpen());
    }

    // Destroying the fixture also empties the service registry. It has to happen before the next
    // init, which builds its new fixture while m would otherwise still hold the old one.
    void cleanup() { m.reset(); }

    // The session start: the user, the user's groups and the customer's groups give the effective groups.
    void sessionStartReadsUserAndGroups()
    {
        Melvane& api = Melvane::_singleton();
        UserPersisterGetUserByIdParameters byId;
        byId.user(m->userId());
        const auto user = outcome(api.UserPersister().GetUserById(byId));
        // A failed QVERIFY returns from the test, so the lines after it can read the optional
        // result. The same guard stands before the other direct reads of a result.
        QVERIFY(user.result);
        QCOMPARE(user.result->recordId(), QStringLiteral("#25:10"));
        QCOMPARE(user.result->name(), QStringLiteral("Ann de Wit"));
        QCOMPARE(user.result->customer(), QStringLiteral("#21:1"));
        // A fixture record that has not been saved since loading is at version 1.
        QCOMPARE(user.result->recordVersion(), 1);

        UserGroupPersisterGetUserGroupsByIdsParameters mine;
        mine.userGroups(user.result->userGroups());
        CustomerPersisterGetCustomerByIdParameters customer;
        customer.customer(user.result->customer());
        // Both calls are sent before either is waited for, so the two answers may arrive in any
        // order. Each future must still end with the answer to its own call.
        auto groupsFuture = api.UserGroupPersister().GetUserGroupsByIds(mine);
        auto customerFuture = api.CustomerPersister().GetCustomerById(customer);
        const auto groups = outcome(groupsFuture);
        const auto owner = outcome(customerFuture);
        QVERIFY(groups.result && owner.result);
        QCOMPARE(owner.result->recordId(), QStringLiteral("#21:1"));
        QCOMPARE(owner.result->name(), QStringLiteral("Torvin"));
        // Her record also lists a group of Vissel's, which the server does not hand to a session of Torvin's.
        const QSet<QString> userGroups = values(groups.result->objects(), true);
        QCOMPARE(userGroups, QSet<QString>({ QStringLiteral("beeldbank"), QStringLiteral("shop") }));

        UserGroupPersisterGetUserGroupsParameters ofCustomer;
        ofCustomer.customer(owner.result->recordId());
        const auto customerGroups = outcome(api.UserGroupPersister().GetUserGroups(ofCustomer));
        QVERIFY(customerGroups.result);
        // Inactive groups count here, unlike in the user's own set above, which is how "dna" can
        // be among the values the customer offers.
        const QSet<QString> offered = values(customerGroups.result->objects(), false);
        QCOMPARE(offered,
            QSet<QString>({ QStringLiteral("beeldbank"), QStringLiteral("shop"), QStringLiteral("dna"),
                QStringLiteral("manager") }));
        // intersect changes the set it is called on, hence the copy. The user's two values both
        // occur among the customer's four, so the effective groups are the same two; a value found
        // on one side only would drop out.
        QCOMPARE(QSet<QString>(userGroups).intersect(offered),
            QSet<QString>({ QStringLiteral("beeldbank"), QStringLiteral("shop") }));
    }

    // The login users of the demo fixtures name their groups by record id, so the groups are found.
    void demoUsersFindTheirGroups_data()
    {
        // QFETCH finds a column by its name and checks its type, so both must match the
        // declarations in the test function.
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QSet<QString>>("expected");
        QTest::newRow("maker") << QStringLiteral("demo")
                               << QSet<QString>({ QStringLiteral("admin"), QStringLiteral("tester"),
                                      QStringLiteral("beeldbank"), QStringLiteral("dna"), QStringLiteral("shop"),
                                      QStringLiteral("dev"), QStringLiteral("manager") });
        // Torvin's "dna" group is inactive.
        QTest::newRow("torvin") << QStringLiteral("torvin")
                                << QSet<QString>({ QStringLiteral("beeldbank"), QStringLiteral("shop"),
                                       QStringLiteral("manager") });
        // A single group, so a lookup that returned groups of other customers as well would show
        // at once.
        QTest::newRow("vissel") << QStringLiteral("vissel") << QSet<QString>({ QStringLiteral("shop") });
    }
    void demoUsersFindTheirGroups()
    {
        QFETCH(QString, userName);
        QFETCH(QSet<QString>, expected);
        m.reset(); // one client at a time: the fixture owns the registry's services
        // Without the reset above, make_unique would build the new fixture first and the
        // assignment would then destroy the old one, whose destructor resets the registry and
        // would take the new services with it.
        m = std::make_unique<SessionFixture>(userName);
        QVERIFY(m->isOpen());
        Melvane& api = Melvane::_singleton();
        UserPersisterGetUserByIdParameters byId;
        byId.user(m->userId());
        const auto user = outcome(api.UserPersister().GetUserById(byId));
        QVERIFY(user.result);
        UserGroupPersisterGetUserGroupsByIdsParameters mine;
        mine.userGroups(user.result->userGroups());
        const auto groups = outcome(api.UserGroupPersister().GetUserGroupsByIds(mine));
        QVERIFY(groups.result);
        // Only active groups are compared, so a group that the record names but that is inactive
        // must be absent from the expected set.
        QCOMPARE(values(groups.result->objects(), true), expected);
    }

    // Asking for an empty list of ids is a valid call: it ends with a result that holds no
    // objects, not with an error. Code that starts a session can therefore pass on a user's group
    // list without first testing whether it is empty.
    void userWithoutGroupsAsksWithAnEmptyList()
    {
        UserPersisterGetUserByIdParameters byId;
        byId.user(QStringLiteral("#25:11"));
        const auto user = outcome(Melvane::_singleton().UserPersister().GetUserById(byId));
        QVERIFY(user.result);
        QCOMPARE(user.result->userGroups(), QStringList());
        UserGroupPersisterGetUserGroupsByIdsParameters mine;
        mine.userGroups(user.result->userGroups());
        const auto groups = outcome(Melvane::_singleton().UserGroupPersister().GetUserGroupsByIds(mine));
        QVERIFY(groups.result);
        QCOMPARE(groups.result->objects().size(), 0);
    }

    // Create, fetch, save and fetch again: each persister's new record comes back, a save raises its version.
    void recordsRoundTrip_data()
    {
        // These texts select the persister in create, fetch and save. They must match the strings
        // compared there, since a kind that is not recognised is handled as a customer.
        QTest::addColumn<QString>("kind");
        QTest::newRow("user group") << QStringLiteral("UserGroup");
        QTest::newRow("user") << QStringLiteral("User");
        QTest::newRow("user setting") << QStringLiteral("UserSetting");
        QTest::newRow("customer") << QStringLiteral("Customer");
    }

    // Follows one record through its versions: created as 1, saved as 2, then refused when version
    // 1 is sent once more.
    void recordsRoundTrip()
    {
        QFETCH(QString, kind);
        // Only administrators change users and groups, and only the maker's make customers.
        if (kind != QLatin1String("UserSetting")) {
            m.reset();
            m = std::make_unique<SessionFixture>(QStringLiteral("demo"));
            QVERIFY(m->isOpen());
        }
        // One record shape serves the four kinds, so it names both a customer and a user. They are
        // read after the possible change of login and thus belong to the session that creates the
        // record.
        JsonObjectV2 record = json("{\"name\":\"Nieuw\",\"active\":1}");
        record.put(QStringLiteral("customer"), m->customerId());
        record.put(QStringLiteral("user"), m->userId());

        const QString rid = create(kind, record);
        // create returns the status text when the call fails. The leading "#" tells a record id
        // from a text such as "denied", which is then printed as the reason.
        QVERIFY2(rid.startsWith(QLatin1Char('#')), qPrintable(rid));
        const JsonObjectV2 fetched = fetch(kind, rid);
        QCOMPARE(fetched.getString(QStringLiteral("@rid")), rid);
        QCOMPARE(fetched.getString(QStringLiteral("name")), QStringLiteral("Nieuw"));
        QCOMPARE(fetched.getInteger(QStringLiteral("@version")), 1);

        // The clone leaves fetched at version 1 with the old name, because that object is used
        // again below as the outdated record.
        JsonObjectV2 changed = fetched.clone();
        changed.put(QStringLiteral("name"), QStringLiteral("Hernoemd"));
        QCOMPARE(save(kind, changed), QStringLiteral("ok"));
        const JsonObjectV2 again = fetch(kind, rid);
        QCOMPARE(again.getString(QStringLiteral("name")), QStringLiteral("Hernoemd"));
        // The save sent version 1, which matched the stored one, and the server raised it to 2.
        QCOMPARE(again.getInteger(QStringLiteral("@version")), 2);

        // A save of the old version is refused and changes nothing.
        QCOMPARE(save(kind, fetched), QStringLiteral("error"));
        // Read from the server once more: the refused save carried version 1 against the stored 2,
        // so the new name must still stand.
        QCOMPARE(fetch(kind, rid).getString(QStringLiteral("name")), QStringLiteral("Hernoemd"));
    }

    // Looks at both ends of the call: the password must leave the client unchanged, and the record
    // read back must not have the key at all.
    void passwordIsTakenInButNeverStored()
    {
        const QString rid = create(
            QStringLiteral("User"), json("{\"name\":\"Dirk\",\"customer\":\"#21:1\",\"password\":\"UyUzQ2NyZXQ=\"}"));
        QVERIFY(!rid.isEmpty());
        QVERIFY(!fetch(QStringLiteral("User"), rid).containsKey(QStringLiteral("password")));
        // The fetch above sent a body of its own after the create, so the whole list is searched
        // instead of its last entry. The comparison is byte for byte, which also fixes the order
        // of the keys and the absence of spaces.
        const QList<QByteArray> sent = m->client->server.receivedSends();
        QVERIFY(std::any_of(sent.cbegin(), sent.cend(), [](const QByteArray& body) {
            return body == "{\"name\":\"Dirk\",\"customer\":\"#21:1\",\"password\":\"UyUzQ2NyZXQ=\"}";
        }));
    }

    void validation_data()
    {
        // The "pointers" column lists the fields the server should reject, as JSON pointers. An
        // empty list means that the record is valid.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QStringList>("pointers");
        QTest::newRow("group: valid") << QStringLiteral("UserGroup")
                                      << QStringLiteral("{\"name\":\"Print\",\"customer\":\"#21:1\"}") << QStringList();
        // A name of just a space counts as missing.
        QTest::newRow("group: blank name")
            << QStringLiteral("UserGroup") << QStringLiteral("{\"name\":\" \",\"customer\":\"#21:1\"}")
            << QStringList { QStringLiteral("/name") };
        // Group names are unique within a customer: "Shop" already exists for "#21:1", so the
        // pointer leads to the name.
        QTest::newRow("group: name taken")
            << QStringLiteral("UserGroup") << QStringLiteral("{\"name\":\"Shop\",\"customer\":\"#21:1\"}")
            << QStringList { QStringLiteral("/name") };
        // The same rule from the other side: a name that is in use at another customer is still
        // free for this one.
        QTest::newRow("group: name of another customer's")
            << QStringLiteral("UserGroup") << QStringLiteral("{\"name\":\"DNA-viewer\",\"customer\":\"#21:1\"}")
            << QStringList();
        QTest::newRow("user: no name") << QStringLiteral("User")
                                       << QStringLiteral("{\"customer\":\"#21:1\",\"password\":\"YQ==\"}")
                                       << QStringList { QStringLiteral("/name") };
        // For settings the name has to be unique per user, not per customer.
        QTest::newRow("setting: taken for this user")
            << QStringLiteral("UserSetting") << QStringLiteral("{\"name\":\"fileFilter\",\"user\":\"#25:10\"}")
            << QStringList { QStringLiteral("/name") };
        // The record carries its own id, so the stored record of the same name is itself and not a
        // duplicate. Without "@rid" this row would test a different case.
        QTest::newRow("customer: saved under its own name")
            << QStringLiteral("Customer") << QStringLiteral("{\"@rid\":\"#21:1\",\"name\":\"Torvin\"}")
            << QStringList();
    }

    void validation()
    {
        QFETCH(QString, kind);
        QFETCH(QString, record);
        QFETCH(QStringList, pointers);
        // An accepted record gives an empty optional, as validate hands back only the error.
        const std::optional<ErrorResult> error = validate(kind, JsonObjectV2::fromJsonString(record));
        // Checked in both directions: a valid row must end without an error, and a row with
        // pointers must end with one. The pointers are compared only when there is an error to
        // read them from.
        QCOMPARE(error.has_value(), !pointers.isEmpty());
        if (error)
            QCOMPARE(ValidationReport::fromError(*error).pointers(), pointers);
        // The validation is the latest call the client has sent, so its body is the last entry.
        // The ending shows that locale and _withSource follow the record, in that order, with the
        // values set by the validation template below.
        const QByteArray sent = m->client->server.receivedSends().constLast();
        QVERIFY2(sent.endsWith(",\"locale\":\"nl_NL\",\"_withSource\":false}"), sent.constData());
    }

    void lookupsByName_data()
    {
        // "owner" is the customer for a group and the user for a setting. "rid" stays empty in the
        // rows that find nothing, matching the empty text the test then uses.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("rid");
        QTest::newRow("group of the customer")
            << QStringLiteral("UserGroup") << QStringLiteral("#21:1") << QStringLiteral("Shop") << QStringLiteral("ok")
            << QStringLiteral("#27:11");
        // The owner is the session's own customer, so the question is allowed, but the name exists
        // only elsewhere. The answer is "unavailable", the same as for a name that does not exist.
        QTest::newRow("group of another customer")
            << QStringLiteral("UserGroup") << QStringLiteral("#21:1") << QStringLiteral("DNA-viewer")
            << QStringLiteral("unavailable") << QString();
        QTest::newRow("own setting") << QStringLiteral("UserSetting") << QStringLiteral("#25:10")
                                     << QStringLiteral("fileListViewType") << QStringLiteral("ok")
                                     << QStringLiteral("#40:0");
        QTest::newRow("no such setting") << QStringLiteral("UserSetting") << QStringLiteral("#25:10")
                                         << QStringLiteral("nothing") << QStringLiteral("unavailable") << QString();
        // Here the owner itself lies outside the session's customer. The server refuses the
        // question with "denied" and does not say whether the setting exists.
        QTest::newRow("setting of another customer's user")
            << QStringLiteral("UserSetting") << QStringLiteral("#25:12") << QStringLiteral("fileListViewType")
            << QStringLiteral("denied") << QString();
    }

    // Runs one lookup and compares status, record id and the isUnavailable flag with the data row.
    void lookupsByName()
    {
        QFETCH(QString, kind);
        QFETCH(QString, owner);
        QFETCH(QString, name);
        QFETCH(QString, status);
        QFETCH(QString, rid);
        // The two branches work with different parameter and result types. Each reduces its
        // outcome to these three plain values, so that the comparisons at the end are written
        // once.
        QString gotStatus;
        QString gotRid;
        bool unavailable = false;
        if (kind == QLatin1String("UserGroup")) {
            UserGroupPersisterGetUserGroupByNameParameters parameters;
            parameters.customer(owner);
            parameters.name(name);
            const auto done = outcome(Melvane::_singleton().UserGroupPersister().GetUserGroupByName(parameters));
            gotStatus = done.status();
            gotRid = done.result ? done.result->recordId() : QString();
            unavailable = done.error && done.error->isUnavailable();
        } else {
            UserSettingPersisterGetUserSettingByNameParameters parameters;
            parameters.user(owner);
            parameters.name(name);
            const auto done = outcome(Melvane::_singleton().UserSettingPersister().GetUserSettingByName(parameters));
            gotStatus = done.status();
            gotRid = done.result ? done.result->recordId() : QString();
            unavailable = done.error && done.error->isUnavailable();
        }
        QCOMPARE(gotStatus, status);
        QCOMPARE(gotRid, rid);
        // The flag must follow the status exactly: true for "unavailable", false for "ok" and also
        // for "denied", which is an error of another sort.
        QCOMPARE(unavailable, status == QLatin1String("unavailable"));
    }

    // The value holds JSON, yet value() must return it as text, character for character, and leave
    // parsing to the caller.
    void settingValueReadsAsText()
    {
        UserSettingPersisterGetUserSettingByNameParameters parameters;
        parameters.user(m->userId());
        parameters.name(QStringLiteral("fileFilter"));
        const auto done = outcome(Melvane::_singleton().UserSettingPersister().GetUserSettingByName(parameters));
        QVERIFY(done.result);
        QCOMPARE(done.result->value(), QStringLiteral("{\"year\":2026}"));
    }

    // The settings write: only an "unavailable" lookup creates; every other failure creates nothing.
    void settingWrites_data()
    {
        // "named" is the number of records with that name after the write, counted over all users.
        // It is what tells a save from a create: a save leaves the number as it was, a create
        // raises it by one.
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("lookupBroken"); // the server's look-up by name fails with an error
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("named");
        // With "@rid" in the setting the record is already known, so it is saved and the count
        // stays at 2.
        QTest::newRow("with record id: saved")
            << QStringLiteral("{\"@rid\":\"#40:0\",\"name\":\"fileListViewType\",\"value\":\"table\",\"customer\":\"#"
                              "21:1\",\"user\":\"#25:10\",\"active\":1}")
            << false << QStringLiteral("ok") << QStringLiteral("table") << 2;
        // The same setting without an id is found by user and name. The count must stay at 2;
        // creating instead of merging would make it 3.
        QTest::newRow("found by name: merged and saved")
            << QStringLiteral("{\"name\":\"fileListViewType\",\"value\":\"list\",\"customer\":\"#21:1\",\"user\":\"#25:"
                              "10\",\"active\":1}")
            << false << QStringLiteral("ok") << QStringLiteral("list") << 2;
        // No "locale" setting exists at first, so the count goes from 0 to 1.
        QTest::newRow("unavailable: created") << QStringLiteral(
            "{\"name\":\"locale\",\"value\":\"en_US\",\"customer\":\"#21:1\",\"user\":\"#25:10\",\"active\":1}")
                                              << false << QStringLiteral("ok") << QStringLiteral("en_US") << 1;
        // User "#25:12" belongs to another customer, so the lookup ends in "denied". That is no
        // proof that the setting is absent, and the count stays at 0.
        QTest::newRow("lookup refused: nothing created") << QStringLiteral(
            "{\"name\":\"locale\",\"value\":\"en_US\",\"customer\":\"#21:2\",\"user\":\"#25:12\",\"active\":1}")
                                                         << false << QStringLiteral("denied") << QString() << 0;
        // Version 0 is out of date, so the save fails. The count of 1 shows that the write does
        // not fall back to creating a second "fileFilter".
        QTest::newRow("stale save: nothing created")
            << QStringLiteral("{\"@rid\":\"#40:1\",\"@version\":0,\"name\":\"fileFilter\",\"value\":\"{}\","
                              "\"customer\":\"#21:1\",\"user\":\"#25:10\",\"active\":1}")
            << false << QStringLiteral("error") << QString() << 1;
        // The same setting as in the row that creates one; only the lookup differs. It ends in
        // "error" instead of "unavailable", so the count stays at 0.
        QTest::newRow("lookup failed otherwise: nothing created") << QStringLiteral(
            "{\"name\":\"locale\",\"value\":\"en_US\",\"customer\":\"#21:1\",\"user\":\"#25:10\",\"active\":1}")
                                                                  << true << QStringLiteral("error") << QString() << 0;
    }

    // Passes one setting to UserSettingStorage::write and checks the outcome twice: in what the
    // call returned and in what the server has stored.
    void settingWrites()
    {
        QFETCH(QString, setting);
        QFETCH(bool, lookupBroken);
        QFETCH(QString, status);
        QFETCH(QString, value);
        QFETCH(int, named);
        // The fixed reply has to be in place before the write, whose first step for a setting
        // without an id is this lookup. The reply's status is "error", so the client cannot take
        // it for a missing record.
        if (lookupBroken) {
            m->client->server.setFixedReply(QStringLiteral("zv.user.setting.persister.get.usersetting.by.name"),
                QByteArrayLiteral("{\"status\":\"error\",\"result\":{\"message\":\"The database is offline\"}}"));
        }
        const JsonObjectV2 written = JsonObjectV2::fromJsonString(setting);
        const QString name = written.getString(QStringLiteral("name"));
        const auto done = outcome(UserSettingStorage::write(written));
        QCOMPARE(done.status(), status);
        // Failed rows have no result to read; their "value" column is left empty and is not
        // compared.
        if (done.result) {
            QCOMPARE(done.result->name, name);
            QCOMPARE(done.result->record.json().getString(QStringLiteral("value")), value);
            QCOMPARE(done.result->record.json().getString(QStringLiteral("user")), m->userId());
        }
        // Stands outside the condition on purpose, since the rows that fail are the ones that must
        // prove nothing was created.
        QCOMPARE(settingsNamed(m->records(), name), named);
    }

    // After the delete, asking by id gives the same "unavailable" as asking for a name that was
    // never stored.
    void settingDeleteMakesItUnavailable()
    {
        UserSettingPersisterDeleteUserSettingByIdParameters remove;
        remove.userSetting(QStringLiteral("#40:1"));
        QCOMPARE(outcome(Melvane::_singleton().UserSettingPersister().DeleteUserSettingById(remove)).status(),
            QStringLiteral("ok"));
        UserSettingPersisterGetUserSettingByIdParameters byId;
        byId.userSetting(QStringLiteral("#40:1"));
        const auto gone = outcome(Melvane::_singleton().UserSettingPersister().GetUserSettingById(byId));
        QVERIFY(gone.error && gone.error->isUnavailable());
        UserSettingPersisterGetUserSettingIdsParameters mine;
        mine.user(m->userId());
        const auto ids = outcome(Melvane::_singleton().UserSettingPersister().GetUserSettingIds(mine));
        QVERIFY(ids.result);
        // The user's other setting remains, so the delete touched only the id it was given.
        QCOMPARE(ids.result->ids(), QStringList { QStringLiteral("#40:0") });
    }

    // Due once per customer and build label: the confirmation ends it until the label changes.
    void defaultDefinitionsAreDueUntilConfirmed()
    {
        // Asks the server whether the defaults are due. Without confirm the parameter is left out
        // and the call is a plain question; with a value the answer of the client is sent along
        // and recorded.
        auto ask = [this](std::optional<bool> confirm, const QString& build) {
            CustomerPersisterShouldLoadDefaultDefinitionsParameters parameters;
            parameters.customer(m->customerId());
            parameters.buildVersion(build);
            if (confirm)
                parameters.shouldLoadDefaultDefinitions(*confirm);
            const auto done
                = outcome(Melvane::_singleton().CustomerPersister().ShouldLoadDefaultDefinitions(parameters));
            return done.result && done.result->shouldLoadDefaultDefinitions();
        };
        const QString build = QString::fromLatin1(_CustomerPersister::buildLabel);
        // Asked twice on purpose: the second "due" shows that asking alone does not count as a
        // confirmation.
        QVERIFY(ask(std::nullopt, build));
        QVERIFY(ask(std::nullopt, build));
        // Sending false is the confirmation, and its own answer already says "not due". The next
        // line asks without a value to show that the server has kept it.
        QVERIFY(!ask(false, build));
        QVERIFY(!ask(std::nullopt, build));
        // Same customer, other label: the confirmation was stored for the first label only, so the
        // defaults are due again.
        QVERIFY(ask(std::nullopt, QStringLiteral("Build 2027-01-01 - 00:00:00")));
    }

    // Lists ids per persister and checks that the session's customer limits what can be listed.
    void listsOfIds()
    {
        Melvane& api = Melvane::_singleton();
        const auto customers
            = outcome(api.CustomerPersister().GetCustomerIds(CustomerPersisterGetCustomerIdsParameters()));
        QVERIFY(customers.result);
        // A user of Torvin's sees no other customer.
        QCOMPARE(customers.result->ids(), QStringList({ QStringLiteral("#21:1") }));
        UserPersisterGetUserIdsParameters users;
        users.customer(m->customerId());
        const auto ofTorvin = outcome(api.UserPersister().GetUserIds(users));
        QVERIFY(ofTorvin.result);
        // Tested by membership, so further users of this customer may be present; "#25:12" must
        // not be, for it belongs to another customer.
        QVERIFY(ofTorvin.result->ids().contains(QStringLiteral("#25:10")));
        QVERIFY(!ofTorvin.result->ids().contains(QStringLiteral("#25:12")));
        UserGroupPersisterGetUserGroupIdsParameters groups;
        groups.customer(m->customerId());
        const auto groupIds = outcome(api.UserGroupPersister().GetUserGroupIds(groups));
        QVERIFY(groupIds.result);
        // Compared as a list, so the order of the ids counts as well as their number.
        QCOMPARE(groupIds.result->ids(),
            QStringList({ QStringLiteral("#27:10"), QStringLiteral("#27:11"), QStringLiteral("#27:12"),
                QStringLiteral("#27:13"), QStringLiteral("#27:16") }));
        // Another customer's users and groups are not this session's to list.
        users.customer(QStringLiteral("#21:2"));
        // The parameters object is used again with only the customer changed, so the refusal can
        // come from nothing else. The answer is "denied", not an empty list, which would look like
        // a customer without users.
        QCOMPARE(outcome(api.UserPersister().GetUserIds(users)).status(), QStringLiteral("denied"));
        groups.customer(QStringLiteral("#21:2"));
        QCOMPARE(outcome(api.UserGroupPersister().GetUserGroupIds(groups)).status(), QStringLiteral("denied"));
    }

    // The default group that exists gets the configured definitions appended and saved back.
    void groupWithUpdatedDefinitions()
    {
        UserGroupPersisterGetUserGroupByNameParameters byName;
        byName.customer(m->customerId());
        byName.name(QStringLiteral("Beeldbank"));
        const auto found = outcome(Melvane::_singleton().UserGroupPersister().GetUserGroupByName(byName));
        QVERIFY(found.result);
        // The two ids are added behind what the group already has; nothing is looked up or removed
        // first.
        JsonListPtr definitions = found.result->metadataDefinitions();
        definitions->append(JsonValue(QStringLiteral("#33:0")));
        definitions->append(JsonValue(QStringLiteral("#33:10")));
        JsonObjectV2 group = found.result->json();
        // Writes the extended list back under its key, so that the group sent to the server
        // carries both additions.
        group.put(QStringLiteral("metadataDefinitions"), JsonValue(definitions));
        const auto saved = outcome(Melvane::_singleton().UserGroupPersister().SaveWithUpdatedMetadataDefinitions(
            UserGroupPersisterSaveWithUpdatedMetadataDefinitionsParameters::fromJson(group)));
        QCOMPARE(saved.status(), QStringLiteral("ok"));
        // Read from the server's store instead of through the client, which shows what was really
        // saved and not what the call echoed.
        const auto stored = m->records().record(QStringLiteral("#27:10"));
        QVERIFY(stored);
        // The group started with "#33:0". Appending "#33:0" and "#33:10" gives three entries, so a
        // definition that is already present is kept twice and not merged.
        QCOMPARE(stored->getStrings(QStringLiteral("metadataDefinitions")),
            QStringList({ QStringLiteral("#33:0"), QStringLiteral("#33:0"), QStringLiteral("#33:10") }));
    }

private:
    // Creates a record of the given kind and returns its new id. On failure the status text comes
    // back instead, so a caller has to check for the leading "#" before using the value as an id.
    QString create(const QString& kind, const JsonObjectV2& record)
    {
        Melvane& api = Melvane::_singleton();
        if (kind == QLatin1String("UserGroup")) {
            const auto done
                = outcome(api.UserGroupPersister().Create(UserGroupPersisterCreateParameters::fromJson(record)));
            return done.result ? done.result->userGroup() : done.status();
        }
        if (kind == QLatin1String("User")) {
            const auto done = outcome(api.UserPersister().Create(UserPersisterCreateParameters::fromJson(record)));
            return done.result ? done.result->user() : done.status();
        }
        if (kind == QLatin1String("UserSetting")) {
            const auto done
                = outcome(api.UserSettingPersister().Create(UserSettingPersisterCreateParameters::fromJson(record)));
            // The answer for a setting also carries its name, which must equal the one sent. If it
            // differs, the call itself still succeeded and the text returned is "ok", which fails
            // the caller's check for "#".
            return done.result && done.result->name() == record.getString(QStringLiteral("name"))
                ? done.result->userSetting()
                : done.status();
        }
        const auto done = outcome(api.CustomerPersister().Create(CustomerPersisterCreateParameters::fromJson(record)));
        return done.result ? done.result->customer() : done.status();
    }

    // Reads a record by id through the persister of its kind and returns its JSON. A call without
    // a result gives an empty object, so the caller's field comparisons fail there and no empty
    // optional is read.
    JsonObjectV2 fetch(const QString& kind, const QString& rid)
    {
        Melvane& api = Melvane::_singleton();
        std::optional<JsonObjectV2> found;
        if (kind == QLatin1String("UserGroup")) {
            UserGroupPersisterGetUserGroupByIdParameters parameters;
            parameters.userGroup(rid);
            if (const auto done = outcome(api.UserGroupPersister().GetUserGroupById(parameters)); done.result)
                found = done.result->json();
        } else if (kind == QLatin1String("User")) {
            UserPersisterGetUserByIdParameters parameters;
            parameters.user(rid);
            if (const auto done = outcome(api.UserPersister().GetUserById(parameters)); done.result)
                found = done.result->json();
        } else if (kind == QLatin1String("UserSetting")) {
            UserSettingPersisterGetUserSettingByIdParameters parameters;
            parameters.userSetting(rid);
            if (const auto done = outcome(api.UserSettingPersister().GetUserSettingById(parameters)); done.result)
                found = done.result->json();
        } else {
            CustomerPersisterGetCustomerByIdParameters parameters;
            parameters.customer(rid);
            if (const auto done = outcome(api.CustomerPersister().GetCustomerById(parameters)); done.result)
                found = done.result->json();
        }
        return found.value_or(JsonObjectV2());
    }

    // Returns just the status. The record is passed on whole, with its "@rid" and "@version",
    // because the server needs the version to refuse an outdated save.
    QString save(const QString& kind, const JsonObjectV2& record)
    {
        Melvane& api = Melvane::_singleton();
        if (kind == QLatin1String("UserGroup"))
            return outcome(api.UserGroupPersister().Save(UserGroupPersisterSaveParameters::fromJson(record))).status();
        if (kind == QLatin1String("User"))
            return outcome(api.UserPersister().Save(UserPersisterSaveParameters::fromJson(record))).status();
        if (kind == QLatin1String("UserSetting"))
            return outcome(api.UserSettingPersister().Save(UserSettingPersisterSaveParameters::fromJson(record)))
                .status();
        return outcome(api.CustomerPersister().Save(CustomerPersisterSaveParameters::fromJson(record))).status();
    }

    // Fills the parameters for any of the four Validate calls; P only has to offer these three
    // setters. The locale and the false are the values that the validation test expects at the end
    // of the sent body, so both places change together.
    template <typename P> static P validation(const JsonObjectV2& record)
    {
        P parameters;
        parameters.object(record);
        parameters.locale(QStringLiteral("nl_NL"));
        parameters.withSource(false);
        return parameters;
    }

    // Hands back the error alone, since the tests need nothing from a validation that succeeds.
    std::optional<ErrorResult> validate(const QString& kind, const JsonObjectV2& record)
    {
        Melvane& api = Melvane::_singleton();
        if (kind == QLatin1String("UserGroup"))
            return outcome(api.UserGroupPersister().Validate(validation<UserGroupPersisterValidateParameters>(record)))
                .error;
        if (kind == QLatin1String("User"))
            return outcome(api.UserPersister().Validate(validation<UserPersisterValidateParameters>(record))).error;
        if (kind == QLatin1String("UserSetting"))
            return outcome(
                api.UserSettingPersister().Validate(validation<UserSettingPersisterValidateParameters>(record)))
                .error;
        return outcome(api.CustomerPersister().Validate(validation<CustomerPersisterValidateParameters>(record))).error;
    }

    // Owns the one client of the running test. Reset it before assigning a new fixture, because
    // both would share the same service registry.
    std::unique_ptr<SessionFixture> m;
};

// The tests need an event loop for the network but no windows, so the guiless main is enough. The
// Q_OBJECT class is defined in a .cpp, which is why its moc output is included below.
QTEST_GUILESS_MAIN(TestAccountCalls)
#include "tst_account_calls.moc"
