/*
 * Tests how the user model decides whether a list of groups or a record is meant for the current
 * user, and how it derives display names and a theme from what it is told. The test functions
 * build their own model and, where groups matter, fill it through one shared login helper. That
 * helper's record callbacks read a member list which is rebuilt before each test run, so a test
 * may change the records freely. Logging rules, the message handler and the service registry are
 * process-wide, so whatever a test changes there is undone before the next one runs.
 */
#include "core/models/zv_user_model.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_themes/model/zv_theme_model.h"

#include <QLoggingCategory>
#include <QScopeGuard>
#include <QTest>

// Lets a theme value be stored in a QVariant, which the theme column and its QFETCH in
// customerTheme rely on.
Q_DECLARE_METATYPE(ZVTheme)

namespace {

// The active flag is stored as the number 1 or 0. Inactive records are needed to show that such a
// group drops out of a list of required groups.
DatabaseObject userGroup(const QString& id, const QString& name, const QString& value, bool active = true)
{
    DatabaseObject record = DatabaseObject::forKlass(QStringLiteral("UserGroup"));
    record.setRecordId(id);
    record.setName(name);
    record.setValue(value);
    record.setActive(active ? 1 : 0);
    return record;
}

// Duplicates collapse and order is lost, so comparisons made with the result check membership
// only.
QSet<QString> setOf(const QStringList& list)
{
    return QSet<QString>(list.cbegin(), list.cend());
}

} // namespace

// A logged-in user of customer Vissel, which has the groups shop, tester and admin; the user's effective groups
// are shop and admin. The user-group records are those a user-groups store would hold.
class TstZVUserModel : public QObject
{
    Q_OBJECT

    QList<DatabaseObject> m_groups;

    // Debug groups are left alone here, so a test that needs them sets them after this call. Both
    // name setters get the same customer.
    void login(ZVUserModel& model, const QString& customer)
    {
        // The two callbacks look up one record by id and list all records. They capture this and
        // read m_groups when called, so later edits of the list are seen, but the model gets no
        // notice of them. An unknown id yields nullopt.
        model.setUserGroupRecords({ [this](const QString& id) -> std::optional<DatabaseObject> {
                                       for (const DatabaseObject& group : m_groups) {
                                           if (group.recordId() == id)
                                               return group;
                                       }
                                       return std::nullopt;
                                   },
            [this] { return m_groups; } });
        model.setUserId(QStringLiteral("#12:3"));
        model.setCustomerName(customer);
        model.setRealCustomerName(customer);
        model.setCustomerUserGroups(setOf({ "shop", "tester", "admin" }));
        // "extra" is held by the user but not by the customer, while "tester" is the customer's
        // but not the user's. The effective set below is what both share: {shop, tester, admin}
        // and {shop, admin, extra} give {shop, admin}.
        model.setUserGroups(setOf({ "shop", "admin", "extra" }));
        model.setEffectiveUserGroups(setOf({ "shop", "admin" }));
    }

private slots:
    // Runs before each data row too, which undoes the record that prettyUserGroups appends. Two
    // records share the value "tester", one of them inactive, so that a lookup by record id can be
    // told apart from a match by value.
    void init()
    {
        m_groups = { userGroup(QStringLiteral("#20:1"), QStringLiteral("Administrators"), QStringLiteral("admin")),
            userGroup(QStringLiteral("#20:2"), QStringLiteral("Shop users"), QStringLiteral("shop")),
            userGroup(QStringLiteral("#20:3"), QStringLiteral("Testers"), QStringLiteral("tester")),
            userGroup(QStringLiteral("#20:4"), QStringLiteral("Old testers"), QStringLiteral("tester"), false) };
    }
    // Runs after failed tests as well. Without the reset of the filter rules, the warnings muted
    // by validForUserGroups would stay muted, and the tests that wait for them would fail.
    void cleanup()
    {
        ServiceRegistry::reset();
        QLoggingCategory::setFilterRules(QString());
    }

    void validForUserGroups_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QStringList>("debugGroups");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<bool>("valid");

        const QString normal = QStringLiteral("Vissel");
        const QString root = QStringLiteral("Morvelt");
        QTest::newRow("normal, empty list") << normal << QStringList() << QStringList() << true;
        QTest::newRow("normal, group held") << normal << QStringList() << QStringList { "shop" } << true;
        QTest::newRow("normal, untrimmed entry") << normal << QStringList() << QStringList { "  admin " } << true;
        QTest::newRow("normal, customer group not effective")
            << normal << QStringList() << QStringList { "tester" } << false;
        // One match is enough: "tester" is not effective, but "shop" is.
        QTest::newRow("normal, one of two held") << normal << QStringList() << QStringList { "tester", "shop" } << true;
        QTest::newRow("normal, group customer lacks") << normal << QStringList() << QStringList { "extra" } << false;
        QTest::newRow("normal, only blank entries") << normal << QStringList() << QStringList { " ", "" } << true;
        // A record id is replaced by the value of its group before the check: "#20:1" becomes
        // "admin", which is held, and "#20:3" becomes "tester", which is not.
        QTest::newRow("record id of an active group") << normal << QStringList() << QStringList { "#20:1" } << true;
        QTest::newRow("record id of a group not held") << normal << QStringList() << QStringList { "#20:3" } << false;
        // The inactive group is dropped, which leaves an empty list, and that is valid for
        // everybody. In the next row "tester" remains after the drop, so the result is false.
        QTest::newRow("record id of an inactive group alone")
            << normal << QStringList() << QStringList { "#20:4" } << true;
        QTest::newRow("inactive group beside one not held")
            << normal << QStringList() << QStringList { "#20:4", "tester" } << false;
        QTest::newRow("unknown record id stays as it is")
            << normal << QStringList() << QStringList { "#99:9" } << false;
        // For this customer a group outside the effective set passes as long as no debug groups
        // are set. Once they are, they decide, and a group the customer lacks is refused even when
        // the debug groups hold it.
        QTest::newRow("root, no debug groups") << root << QStringList() << QStringList { "tester" } << true;
        QTest::newRow("root, debug groups hold it")
            << root << QStringList { "tester" } << QStringList { "tester" } << true;
        QTest::newRow("root, debug groups lack it")
            << root << QStringList { "shop" } << QStringList { "tester" } << false;
        QTest::newRow("root, debug group the customer lacks")
            << root << QStringList { "extra" } << QStringList { "extra" } << false;
        // Debug groups take the place of the effective ones for a normal customer too: "tester"
        // passes here but fails above without them.
        QTest::newRow("normal with debug groups")
            << normal << QStringList { "tester" } << QStringList { "tester" } << true;
    }

    void validForUserGroups()
    {
        QFETCH(QString, customer);
        QFETCH(QStringList, debugGroups);
        QFETCH(QStringList, groups);
        QFETCH(bool, valid);

        ZVUserModel model;
        login(model, customer);
        model.setDebugUserGroups(setOf(debugGroups));
        // Mutes the warnings that many rows provoke; only the returned value matters here.
        QLoggingCategory::setFilterRules(QStringLiteral("ZVUserModel.warning=false"));
        QCOMPARE(model.isValidForUserGroups(groups), valid);
    }

    // The warning names the groups the customer does not have.
    void undefinedGroupsAreNamed()
    {
        ZVUserModel model;
        login(model, QStringLiteral("Vissel"));
        // Must come before the call that logs. QTest fails the test if the announced message never
        // arrives, and the text has to match exactly, including the order of the names.
        QTest::ignoreMessage(QtWarningMsg, "Undefined user-groups: {extra, other}");
        QVERIFY(!model.isValidForUserGroups({ QStringLiteral("extra"), QStringLiteral("other") }));
    }

    // The rules are asked on every rebuild; each warning is written once per session and customer, at its level.
    void repeatedWarningsOncePerSession()
    {
        // Static, because a message handler is a plain function pointer and its lambda can
        // therefore capture nothing. A static list outlives the run, hence the clear.
        static QStringList written;
        written.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
                // Each entry starts with the numeric message type, so a change of level makes the
                // comparison fail as well: a warning reads "1 Undefined user-groups: {extra}".
                if (type != QtDebugMsg && QLatin1String(context.category) == QLatin1String("ZVUserModel"))
                    written << QString::number(int(type)) + u' ' + message;
            });
        // A failing QVERIFY or QCOMPARE returns from the function at once, so the old handler is
        // restored by a guard and not by a last statement.
        const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
        ZVUserModel model;
        login(model, QStringLiteral("Vissel"));
        for (int rebuild = 0; rebuild < 5; ++rebuild) {
            QVERIFY(!model.isValidForUserGroups({ QStringLiteral("extra") }));
            QVERIFY(model.isValidForUserGroups({ QStringLiteral("shop") }));
        }
        const QString warning = QString::number(int(QtWarningMsg)) + u' ';
        // Ten calls leave two entries, in the order of their first occurrence. The accepted list
        // is logged at warning level too, with its result at the end.
        QCOMPARE(written,
            QStringList({ warning + QStringLiteral("Undefined user-groups: {extra}"),
                warning + QStringLiteral("NORMAL: {shop} contains {admin, shop}: true") }));

        // Another customer, or the next login, is another cause.
        model.setCustomerName(QStringLiteral("Drumm"));
        QVERIFY(!model.isValidForUserGroups({ QStringLiteral("extra") }));
        model.clear();
        login(model, QStringLiteral("Vissel"));
        QVERIFY(!model.isValidForUserGroups({ QStringLiteral("extra") }));
        QVERIFY(!model.isValidForUserGroups({ QStringLiteral("extra") }));
        // The three are one for Vissel, one for Drumm and one after clear() and the new login; the
        // last call repeats its predecessor and adds nothing.
        QCOMPARE(written.count(warning + QStringLiteral("Undefined user-groups: {extra}")), 3);
    }

    // A name counts as an identifier only if it has both "#" and ":", and then it must begin with
    // the user's id. Other names pass for any logged-in user. The root customer skips both
    // conditions, even with an empty user id.
    void validForUser_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("recordName");
        QTest::addColumn<bool>("valid");

        QTest::newRow("own identifier") << "Vissel"
                                        << "#12:3"
                                        << "#12:3" << true;
        QTest::newRow("own identifier and more") << "Vissel"
                                                 << "#12:3"
                                                 << "#12:3 settings" << true;
        QTest::newRow("longer identifier with the same start") << "Vissel"
                                                               << "#12:3"
                                                               << "#12:34" << true;
        QTest::newRow("other user's identifier") << "Vissel"
                                                 << "#12:3"
                                                 << "#12:4" << false;
        QTest::newRow("hash without colon") << "Vissel"
                                            << "#12:3"
                                            << "#123" << true;
        QTest::newRow("plain name") << "Vissel"
                                    << "#12:3"
                                    << "Settings" << true;
        QTest::newRow("nobody logged in") << "Vissel"
                                          << ""
                                          << "Settings" << false;
        QTest::newRow("root sees another user's record") << "Morvelt"
                                                         << "#12:3"
                                                         << "#12:4" << true;
        QTest::newRow("root while nobody is logged in") << "Morvelt"
                                                        << ""
                                                        << "#12:4" << true;
    }

    // Needs no groups or record callbacks, so login() is not used; customer name, user id and
    // record name settle the result.
    void validForUser()
    {
        QFETCH(QString, customer);
        QFETCH(QString, userId);
        QFETCH(QString, recordName);
        QFETCH(bool, valid);

        ZVUserModel model;
        model.setCustomerName(customer);
        model.setUserId(userId);
        DatabaseObject record;
        record.setName(recordName);
        QCOMPARE(model.isValidForUser(record), valid);
    }

    // Display names of the groups in force, each once; kept current by every change of a group set.
    void prettyUserGroups()
    {
        ZVUserModel model;
        login(model, QStringLiteral("Vissel"));
        QCOMPARE(model.prettyUserGroups(), setOf({ "Administrators", "Shop users" }));

        // Setting debug groups refreshes the names without a further call. Both records with the
        // value "tester" contribute, the inactive one included.
        model.setDebugUserGroups(setOf({ "tester" }));
        QCOMPARE(model.prettyUserGroups(), setOf({ "Testers", "Old testers" }));

        m_groups << userGroup(QStringLiteral("#20:5"), QStringLiteral("Testers"), QStringLiteral("tester"));
        // A record without a name is shown as "--". The list was edited behind the model's back,
        // so the names must be refreshed by hand.
        m_groups.last().remove(QStringLiteral("name"));
        model.updatePrettyUserGroups();
        QCOMPARE(model.prettyUserGroups(), setOf({ "Testers", "Old testers", "--" }));

        // With the debug groups gone the effective ones would count again, so they are emptied as
        // well to reach an empty result.
        model.setDebugUserGroups({});
        model.setEffectiveUserGroups({});
        QCOMPARE(model.prettyUserGroups(), QSet<QString>());
    }

    // Case is ignored when a name is matched to a theme. An unknown customer gets the default
    // theme, whereas an empty name gets a theme of its own.
    void customerTheme_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<ZVTheme>("theme");
        QTest::newRow("customer with a theme") << "Torvin" << ZVTheme::Torvin;
        QTest::newRow("other case") << "vissel" << ZVTheme::Vissel;
        QTest::newRow("customer without a theme") << "Acme" << ZVTheme::Default;
        QTest::newRow("empty name") << "" << ZVTheme::Morvelt;
    }

    void customerTheme()
    {
        QFETCH(QString, customer);
        QFETCH(ZVTheme, theme);

        // The model finds the theme model through the registry, so it must be registered before
        // the customer name is set. Grennel is not expected by any row, so a theme left untouched
        // fails them all.
        auto* themeModel = ServiceRegistry::registerSingleton(std::make_unique<ZVThemeModel>());
        themeModel->setTheme(ZVTheme::Grennel);
        ZVUserModel model;
        int changes = 0;
        connect(&model, &ZVApiUserModel::changed, this, [&] { ++changes; });
        model.setCustomerName(customer);
        QVERIFY(themeModel->theme() == theme);
        QCOMPARE(model.customerName(), customer);
        // One call gives exactly one signal, also in the row with the empty name.
        QCOMPARE(changes, 1);
    }
};

// Supplies main() and the application object. The moc output is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstZVUserModel)
#include "tst_zv_user_model.moc"
