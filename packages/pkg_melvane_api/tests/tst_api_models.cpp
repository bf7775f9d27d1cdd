/*
 * Checks the session user model, the error event bus, the localized texts and the socket URL
 * handling without a server or a window. Most functions build their own object, set it up and
 * compare what it returns; the predicate, text and URL checks take their rows from a matching
 * _data function. Bus events arrive through deferred delivery, so those tests must let the event
 * loop or the microtask queue run before they look at what was received. The registry is shared
 * state and is emptied after every test.
 */
#include "pkg_core/exceptions/message_exception.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/io/local_api_event_bus.h"
#include "pkg_melvane_api/io/vertx_event_bus_stomp.h"
#include "pkg_melvane_api/l10n/pkg_melvane_api_text.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"
#include "pkg_melvane_api/stubs/configuration.h"
#include "pkg_vantle_flux/microtasks.h"

#include <QSignalSpy>
#include <QTest>

// The session user model, the local API event bus, the API texts and the configuration.
class TestApiModels : public QObject
{
    Q_OBJECT

public:
    // Adds to a list that outlives the test function, with a prefix showing that the entry came
    // through this member function and not through a lambda.
    void onError(const SimpleErrorEvent& event) { m_received << QStringLiteral("error:") + event.message; }

private Q_SLOTS:
    // Qt Test runs this after each test function and each data row, so a user model registered by
    // one test is gone before the next.
    void cleanup() { ServiceRegistry::reset(); }

    void userModelPredicates_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("customerName");
        QTest::addColumn<QString>("realCustomerName");
        QTest::addColumn<QString>("customerId");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<bool>("root");
        QTest::addColumn<bool>("rootScaffold");
        QTest::addColumn<bool>("impersonating");
        QTest::newRow("new model") << QString() << QString() << QString() << QString() << true << false << false
                                   << false;
        // Two spaces count as no user id, so the model is still empty.
        QTest::newRow("blank user id") << QStringLiteral("  ") << QString() << QString() << QString() << true << false
                                       << false << false;
        QTest::newRow("root user") << QStringLiteral("#5:1") << QStringLiteral("Morvelt") << QStringLiteral("Morvelt")
                                   << QString() << false << true << true << false;
        // Root status survives impersonation, but the root scaffold does not: the shown customer
        // name now differs from the real one and a customer id is set.
        QTest::newRow("root user impersonating")
            << QStringLiteral("#5:1") << QStringLiteral("Torvin") << QStringLiteral("Morvelt") << QStringLiteral("#3:9")
            << false << true << false << true;
    }

    void userModelPredicates()
    {
        QFETCH(QString, userId);
        QFETCH(QString, customerName);
        QFETCH(QString, realCustomerName);
        QFETCH(QString, customerId);
        ZVApiUserModel model;
        model.setUserId(userId);
        model.setCustomerName(customerName);
        model.setRealCustomerName(realCustomerName);
        model.setCustomerId(customerId);
        // QTEST compares with the named column of the current row, so these expected values need
        // no QFETCH.
        QTEST(model.isEmpty(), "empty");
        QTEST(model.isRootUser(), "root");
        QTEST(model.isOnRootScaffold(), "rootScaffold");
        QTEST(model.isImpersonating(), "impersonating");
    }

    void userModelClearKeepsTheSession()
    {
        ZVApiUserModel model;
        model.setSessionId(QStringLiteral("s-1"));
        model.setUserId(QStringLiteral("#5:1"));
        model.setCustomerName(QStringLiteral("Morvelt"));
        QSet<QString> groups { QStringLiteral("admin") };
        model.setEffectiveUserGroups(groups);
        // The model must hold its own copy of the set: this insert changes only the local one, and
        // the model still reports one group.
        groups.insert(QStringLiteral("tester"));
        QCOMPARE(model.effectiveUserGroups().size(), 1);
        model.setDebugUserGroups({ QStringLiteral("x") });
        QVERIFY(!model.isRootUserWithoutDebugGroups());

        // The spy is attached after the setters, so it counts only what clear() emits: one signal,
        // although several fields are reset.
        QSignalSpy changed(&model, &ZVApiUserModel::changed);
        model.clear();
        QCOMPARE(changed.size(), 1);
        QCOMPARE(model.sessionId(), QStringLiteral("s-1"));
        QVERIFY(model.isEmpty());
        // The session id is still set here, yet it must not show up in the printed form.
        QVERIFY(!model.toString().contains(QLatin1String("s-1")));
        QVERIFY(model.toString().startsWith(QLatin1String("<ZVApiUserModel(version=0,\nuserName=,")));
    }

    void fatalErrorIsMadeSafe()
    {
        LocalApiEventBus bus;
        QStringList received;
        bus.ErrorEventHandling.OnFatalError(this, "fatal", [&](const FatalErrorEvent& event) {
            received << event.message << event.details.value_or(QStringLiteral("absent"));
        });
        bus.ErrorEventHandling.OnError(this, "error",
            [&](const SimpleErrorEvent& event) { received << event.details.value_or(QStringLiteral("absent")); });
        // Angle brackets come out as guillemets, so markup in a message cannot be rendered as
        // tags. No details are passed, and the fatal event still carries a default text, while the
        // plain error below leaves them unset and yields "absent".
        bus.ErrorEventHandling.FireFatalError(QStringLiteral("<b>boom</b>"));
        bus.ErrorEventHandling.FireError(QStringLiteral("plain"));
        QVERIFY(received.isEmpty()); // delivered later, from the event loop
        QTRY_COMPARE(received,
            QStringList({ QStringLiteral("«b»boom«/b»"), QStringLiteral("Vantle\n"), QStringLiteral("absent") }));
    }

    void secondSubscriptionReplacesTheFirst()
    {
        LocalApiEventBus bus;
        // Expects the warning from the second subscription; Qt Test also fails the function if
        // that warning never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("already listens to")));
        bus.ErrorEventHandling.OnError(this, &TestApiModels::onError);
        bus.ErrorEventHandling.OnError(this, &TestApiModels::onError);
        bus.ErrorEventHandling.FireError(QStringLiteral("once"));
        // Two active subscriptions would deliver the event twice and give two entries, so exactly
        // one proves the replacement.
        QTRY_COMPARE(m_received, QStringList { QStringLiteral("error:once") });
        bus._disconnect(this, &TestApiModels::onError);
        bus.ErrorEventHandling.FireError(QStringLiteral("gone"));
        // Delivery is deferred, so without draining the queue the size check would pass even if
        // the handler were still connected.
        Microtasks::drain();
        QCOMPARE(m_received.size(), 1);
    }

    void texts_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("firstLine");
        // The empty argument ends up between the quotes of the first line. Both languages must
        // also give seven lines.
        QTest::newRow("en_US") << QStringLiteral("en_US") << QStringLiteral("Error: ''.");
        QTest::newRow("nl_NL") << QStringLiteral("nl_NL") << QStringLiteral("Foutmelding: ''.");
    }

    void texts()
    {
        QFETCH(QString, locale);
        QFETCH(QString, firstLine);
        const auto text = lookupPkgMelvaneApiText(QLocale(locale));
        const QStringList lines = text->firewallBlockedText(QString()).split(QLatin1Char('\n'));
        QCOMPARE(lines.first(), firstLine);
        QCOMPARE(lines.size(), 7);
    }

    void unsupportedLocaleIsAnError()
    {
        // The support check and the lookup must agree: a locale reported as unsupported throws and
        // does not fall back to another language.
        QVERIFY(!PkgMelvaneApiTextDelegate::isSupported(QLocale(QStringLiteral("de_DE"))));
        QVERIFY_THROWS_EXCEPTION(MessageException, (void)lookupPkgMelvaneApiText(QLocale(QStringLiteral("de_DE"))));
    }

    void socketUrlCarriesTheCurrentSession()
    {
        // The registry takes ownership; the returned pointer is valid until cleanup() resets it.
        auto* user = ServiceRegistry::registerSingleton<ZVApiUserModel>(std::make_unique<ZVApiUserModel>());
        // The query given here is replaced by the session id. With no session yet, "?old" becomes
        // a bare "?".
        const Configuration configuration(std::nullopt, QStringLiteral("ws://host:8182/stomp?old"));
        QCOMPARE(configuration.socketUrl(), QStringLiteral("ws://host:8182/stomp?"));
        // Set after the configuration was built, so the URL has to be put together at each call
        // and not stored in the constructor.
        user->setSessionId(QStringLiteral("abc"));
        QCOMPARE(configuration.socketUrl(), QStringLiteral("ws://host:8182/stomp?abc"));
        QVERIFY(configuration.restUrl().startsWith(QLatin1String("https://")));
        QVERIFY(!configuration.useRestForSocket());
    }

    void webSocketUrlAndFirewallText_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // Only the scheme changes, https to wss and http to ws; port, path and query stay as they
        // are.
        QTest::newRow("https") << QStringLiteral("https://h:1/stomp?s") << QStringLiteral("wss://h:1/stomp?s");
        QTest::newRow("HTTP any case") << QStringLiteral("HTTP://h/stomp") << QStringLiteral("ws://h/stomp");
        QTest::newRow("wss kept") << QStringLiteral("wss://h/stomp") << QStringLiteral("wss://h/stomp");
    }

    void webSocketUrlAndFirewallText()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(VertxEventBusSTOMP::webSocketUrl(input), expected);
        // The "WebSocket: " prefix goes, and so does the part from the question mark through the
        // hash sign, which keeps the session id out of the text: "stomp?secret-id#x" becomes
        // "stompx".
        QCOMPARE(
            VertxEventBusSTOMP::firewallText(QStringLiteral("WebSocket: failed ws://h/stomp?secret-id#x: refused")),
            QStringLiteral("failed ws://h/stompx: refused"));
    }

private:
    // Not cleared between tests. The size checks hold because a single test function subscribes
    // onError.
    QStringList m_received;
};

// Starts a core application without a GUI, which supplies the event loop that deferred delivery
// needs.
QTEST_GUILESS_MAIN(TestApiModels)
#include "tst_api_models.moc"
