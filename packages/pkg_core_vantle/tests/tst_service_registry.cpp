/*
 * Checks a static registry that hands out one object per type, either owned by the registry or
 * merely referred to. Services are registered under one or more interfaces, looked up with find
 * (null when missing) or get (throws when missing), and released by reset. The test class logs its
 * name on destruction, which makes ownership and the order of destruction visible.
 */
#include "pkg_core_vantle/utils/service_registry.h"

#include <QTest>

#include <memory>

namespace {

// Shared by the tests in this program and filled by each Config that dies, so a test that reads it
// has to clear it first.
QStringList s_destroyed;

class IConfig
{
public:
    virtual ~IConfig() = default;
    virtual QString name() const = 0;
};

class IOther
{
public:
    virtual ~IOther() = default;
    int other = 5;
};

// IOther comes first and holds data, so the IConfig part lies at another address than the whole
// object. A registry that reused one raw address for both interfaces would fail here.
class Config : public IOther, public IConfig
{
public:
    explicit Config(QString name)
        : m_name(std::move(name))
    { }
    ~Config() override { s_destroyed << m_name; }
    QString name() const override { return m_name; }

private:
    QString m_name;
};

} // namespace

class TestServiceRegistry : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { ServiceRegistry::reset(); }
    void oneInstanceUnderSeveralInterfaces();
    void registeringAgainReplaces();
    void missingService();
    void resetDestroysOwnedInReverseOrder();
};

void TestServiceRegistry::oneInstanceUnderSeveralInterfaces()
{
    // The registry takes ownership; the returned pointer is just a view of the object for the
    // comparisons below.
    Config* config = ServiceRegistry::registerSingleton<IConfig, IOther, Config>(std::make_unique<Config>("a"));
    QCOMPARE(&ServiceRegistry::get<Config>(), config);
    // Each interface answers its own sub-object (IConfig is not the first base of Config).
    QCOMPARE(ServiceRegistry::find<IConfig>(), static_cast<IConfig*>(config));
    QCOMPARE(ServiceRegistry::get<IConfig>().name(), QStringLiteral("a"));
    QCOMPARE(ServiceRegistry::get<IOther>().other, 5);
}

void TestServiceRegistry::registeringAgainReplaces()
{
    ServiceRegistry::registerSingleton<IConfig>(std::make_unique<Config>("first"));
    // Answers are kept between look-ups; a change of the table ends them.
    QCOMPARE(ServiceRegistry::get<IConfig>().name(), QStringLiteral("first"));
    // Stays owned by this function and dies before cleanup() runs, so its entry is taken out below
    // while it is still alive.
    Config external("second");
    ServiceRegistry::registerExternal<IConfig>(&external);
    QCOMPARE(ServiceRegistry::get<IConfig>().name(), QStringLiteral("second"));
    // The replacement was registered under IConfig alone, so the concrete type must not answer.
    QVERIFY(!ServiceRegistry::isRegistered<Config>());
    ServiceRegistry::unregister<IConfig>();
    QVERIFY(!ServiceRegistry::find<IConfig>());
}

void TestServiceRegistry::missingService()
{
    QVERIFY(!ServiceRegistry::find<IConfig>());
    QVERIFY_THROWS_EXCEPTION(ServiceNotRegisteredError, (void)ServiceRegistry::get<IConfig>());
}

void TestServiceRegistry::resetDestroysOwnedInReverseOrder()
{
    s_destroyed.clear();
    {
        // The inner scope lets the external object outlive reset() and then die before the last
        // check.
        Config external("external");
        ServiceRegistry::registerSingleton(std::make_unique<Config>("one"));
        ServiceRegistry::registerSingleton<IConfig>(std::make_unique<Config>("two"));
        ServiceRegistry::registerExternal<IOther>(&external);
        QCOMPARE(ServiceRegistry::find<IOther>(), static_cast<IOther*>(&external));
        ServiceRegistry::reset();
        // "one" was registered before "two", so "two" goes first. "external" is absent because
        // reset() forgets it without destroying it.
        QCOMPARE(s_destroyed, (QStringList { "two", "one" }));
        QVERIFY(!ServiceRegistry::find<IOther>());
    }
    QCOMPARE(s_destroyed.last(), QStringLiteral("external"));
}

QTEST_GUILESS_MAIN(TestServiceRegistry)
#include "tst_service_registry.moc"
