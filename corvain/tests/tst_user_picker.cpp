#include "demo_login.h"
#include "kept_setting.h"
#include "store_fixture.h"

#include "core/application/application.h"
#include "core/flux/record_store.h"
#include "core/flux/users_store.h"
#include "widgets/pickers/zv_user_picker.h"

#include "pkg_widgets/input/zv_check_box.h"

#include <QComboBox>
#include <QTest>

namespace {

const QString maker = QStringLiteral("#21:0");
const QString torvin = QStringLiteral("#21:1");
const QString demoUser = QStringLiteral("#25:0");

QStringList idsOf(const QList<DatabaseObject>& records)
{
    QStringList ids;
    for (const DatabaseObject& record : records)
        ids << record.recordId();
    return ids;
}

} // namespace

class TstUserPicker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false")); }
    void init();
    void cleanup();

    void startsWithAUserOfTheCustomer_data();
    void startsWithAUserOfTheCustomer();
    void inactiveUsersOnlyWhenAsked();
    void emptyEntryReportsNoUser();

private:
    // Loads the users of the customers into the store, as the session's customer at the time.
    void loadUsers(const QStringList& customers);
    ZVUserPicker* picker();
    static QString keptChoice() { return keptSetting(QStringLiteral("zv-user-picker-settings-Morvelt-vantle")); }

    std::unique_ptr<StoreFixture> m_fixture;
    UsersStore* m_users = nullptr;
    QStringList m_reports;
    std::unique_ptr<QWidget> m_host;
};

void TstUserPicker::init()
{
    m_fixture = std::make_unique<StoreFixture>(false);
    connectAsDemoUser(*m_fixture, QStringLiteral("demo"), demoUser, maker);
    m_fixture->user->setRealCustomerId(maker);
    m_fixture->user->setCustomerName(QStringLiteral("Morvelt"));
    // The per-user settings go through the application's settings calls.
    ServiceRegistry::registerSingleton<IApplication, Application>(std::make_unique<Application>());
    auto* records = ServiceRegistry::registerSingleton<RecordStore>(std::make_unique<RecordStore>());
    records->doConnect();
    m_users = ServiceRegistry::registerSingleton<UsersStore>(std::make_unique<UsersStore>(records));
    m_reports.clear();
    m_host = std::make_unique<QWidget>();
}

void TstUserPicker::cleanup()
{
    m_host.reset();
    m_fixture.reset();
}

void TstUserPicker::loadUsers(const QStringList& customers)
{
    for (const QString& customer : customers) {
        m_fixture->user->setCustomerId(customer);
        QVERIFY(::settle(m_users->actions.fetch.call()));
    }
}

ZVUserPicker* TstUserPicker::picker()
{
    auto* widget = new ZVUserPicker([this](const QString& id) { m_reports << id; }, m_host.get());
    m_host->show();
    return widget;
}

void TstUserPicker::startsWithAUserOfTheCustomer_data()
{
    QTest::addColumn<QStringList>("cached"); // customers whose users are in the store at the start
    QTest::addColumn<QString>("customer"); // the session's current customer
    QTest::addColumn<QString>("chosen");
    QTest::newRow("empty store, own customer: the user himself after the fetch") << QStringList() << maker << demoUser;
    QTest::newRow("root on Torvin: Torvin's first user, not the maker's") << QStringList { maker, torvin } << torvin
                                                                            << QStringLiteral("#25:10");
    QTest::newRow("own customer with users cached: himself") << QStringList { torvin, maker } << maker << demoUser;
}

void TstUserPicker::startsWithAUserOfTheCustomer()
{
    QFETCH(QStringList, cached);
    QFETCH(QString, customer);
    QFETCH(QString, chosen);
    loadUsers(cached);
    m_fixture->user->setCustomerId(customer);
    const qsizetype fetchesBefore = m_fixture->requestsTo(QStringLiteral("zv.user.persister.get.user.ids")).size();
    ZVUserPicker* widget = picker();
    QTRY_COMPARE(m_reports, QStringList { chosen });
    QCOMPARE(widget->selectedId(), chosen);
    // The dropdown is drawn again after the choice.
    QTRY_VERIFY(widget->dropdown());
    QTRY_COMPARE(widget->dropdown()->currentData().toString(), chosen);
    // The fetch only when the store held too few users to choose from.
    QCOMPARE(m_fixture->requestsTo(QStringLiteral("zv.user.persister.get.user.ids")).size() > fetchesBefore,
        cached.isEmpty());
    // Others' users never show, even while they are cached; the empty entry comes first.
    const QList<DatabaseObject> entries = widget->items();
    QVERIFY(entries.first().recordId().isEmpty());
    QCOMPARE(widget->dropdown()->itemText(0), QStringLiteral("--"));
    for (const DatabaseObject& entry : entries.mid(1))
        QCOMPARE(entry.getString(QStringLiteral("customer")), customer);
    QVERIFY(entries.size() > 1);
}

void TstUserPicker::inactiveUsersOnlyWhenAsked()
{
    loadUsers({ maker });
    ZVUserPicker* widget = picker();
    QTRY_COMPARE(m_reports, QStringList { demoUser });
    const QString trainee = QStringLiteral("#25:701"); // stagiair, inactive
    QVERIFY(!idsOf(widget->items()).contains(trainee));
    widget->_ON_ShowInactive(true);
    QVERIFY(widget->showsInactive());
    QTRY_VERIFY(keptChoice().contains(QLatin1String("true")));
    QVERIFY(idsOf(widget->items()).contains(trainee));
    widget->_ON_UserClick(trainee);
    QCOMPARE(m_reports.last(), trainee);
    // Hiding them again drops the inactive choice, and the owner hears of it.
    widget->_ON_ShowInactive(false);
    QCOMPARE(widget->selectedId(), QString());
    QCOMPARE(m_reports.last(), QString());
    QTRY_COMPARE(widget->dropdown()->currentIndex(), 0);
    QTRY_VERIFY(keptChoice().contains(QLatin1String("false")));
    // The choice is kept per customer name: a new picker starts with it, once the client holds what the server
    // stored (the saves of the earlier choices go out before it).
    widget->_ON_ShowInactive(true);
    QTRY_VERIFY(keptChoice().contains(QLatin1String("true")));
    QVERIFY(m_fixture->server.records().first(QStringLiteral("UserSetting"), [](const JsonObjectV2& r) {
        return r.getString(QStringLiteral("name")) == QLatin1String("zv-user-picker-settings-Morvelt-vantle")
            && r.getString(QStringLiteral("value")).contains(QLatin1String("true"));
    }));
    ZVUserPicker* second = picker();
    QTRY_VERIFY(second->showsInactive());
}

void TstUserPicker::emptyEntryReportsNoUser()
{
    loadUsers({ maker });
    ZVUserPicker* widget = picker();
    QTRY_COMPARE(m_reports, QStringList { demoUser });
    widget->_ON_UserClick(QString());
    QCOMPARE(m_reports, (QStringList { demoUser, QString() }));
    QTRY_COMPARE(widget->dropdown()->currentIndex(), 0);
    // The same entry again reports nothing.
    widget->_ON_UserClick(QString());
    QCOMPARE(m_reports.size(), 2);
}

QTEST_MAIN(TstUserPicker)
#include "tst_user_picker.moc"
