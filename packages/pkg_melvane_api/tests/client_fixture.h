#pragma once

#include "pkg_core/factories/zv_uuid_factory.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/io/local_api_event_bus.h"
#include "pkg_melvane_api/io/vertx_event_bus_stomp.h"
#include "pkg_melvane_api/l10n/pkg_melvane_api_text.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"
#include "pkg_melvane_api/stubs/configuration.h"
#include "testserver/test_server.h"

#include <QFuture>
#include <QObject>
#include <QStringList>
#include <QTest>

#include <memory>
#include <vector>

// Waits for the future while the event loop runs.
template <typename T> bool settle(QFuture<T>& future)
{
    return QTest::qWaitFor([&] { return future.isFinished(); }, 5000);
}

// One-shot timers that run only when the test says so.
class ManualTimers
{
public:
    struct Timer
    {
        int ms = 0;
        std::function<void()> expiry;
        bool done = false;
    };

    OneShotTimerFactory factory()
    {
        return [this](int ms, std::function<void()> expiry) -> std::function<void()> {
            auto timer = std::make_shared<Timer>(Timer { ms, std::move(expiry), false });
            m_timers.push_back(timer);
            return [timer] { timer->done = true; };
        };
    }
    // The delays of the timers still pending, in the order they were started.
    [[nodiscard]] QList<int> pending() const
    {
        QList<int> delays;
        for (const auto& timer : m_timers) {
            if (!timer->done)
                delays << timer->ms;
        }
        return delays;
    }
    // Runs the first pending timer of that delay; false when there is none.
    bool fire(int ms)
    {
        for (const auto& timer : m_timers) {
            if (!timer->done && timer->ms == ms) {
                timer->done = true;
                timer->expiry();
                return true;
            }
        }
        return false;
    }

private:
    std::vector<std::shared_ptr<Timer>> m_timers;
};

// The client's services wired as start-up wires them, against a loopback test server, with every event of the
// local bus written down as a short text.
class ClientFixture : public QObject
{
    // No Q_OBJECT: it has no signals or slots, and each test that lists this header would compile its
    // meta-object again.

public:
    // Reconnects of the STOMP client after 10 ms, so that no test waits for them.
    static VertxEventBusSTOMP::Timings fastTimings() { return { 10, 15000, 15000, 1000 }; }

    explicit ClientFixture(VertxEventBusSTOMP::Timings timings = fastTimings())
    {
        server.addUser({ QStringLiteral("ann"), QStringLiteral("secret"), QStringLiteral("ann@example.com"),
            QStringLiteral("#5:1"), QStringLiteral("#3:1"), QStringLiteral("Morvelt") });
        server.listen();
        sessionId = server.openSession(QStringLiteral("ann"));

        ServiceRegistry::reset();
        configuration = ServiceRegistry::registerSingleton<IConfiguration>(
            std::make_unique<Configuration>(server.restUrl(), server.socketUrl()));
        ServiceRegistry::registerSingleton<ZVUuidFactory>(std::make_unique<ZVUuidFactory>());
        ServiceRegistry::registerSingleton<PkgMelvaneApiText>(std::make_unique<PkgMelvaneApiTextEn>());
        user = ServiceRegistry::registerSingleton<ZVApiUserModel>(std::make_unique<ZVApiUserModel>());
        eventBus = ServiceRegistry::registerSingleton<VertxEventBus>(
            std::make_unique<VertxEventBusSTOMP>(timings, timers.factory()));
        localBus = ServiceRegistry::registerSingleton<LocalApiEventBus>(std::make_unique<LocalApiEventBus>());
        listen();
    }

    ~ClientFixture() override { ServiceRegistry::reset(); }

    // Logs the fixture user in on the client, as the application does after the HTTP login.
    void logIn()
    {
        user->setSessionId(sessionId);
        user->setUserId(QStringLiteral("#5:1"));
        user->setCustomerId(QStringLiteral("#3:1"));
    }

    [[nodiscard]] VertxEventBusSTOMP* stomp() const { return static_cast<VertxEventBusSTOMP*>(eventBus); }

    TestServer server;
    ManualTimers timers;
    QString sessionId;
    IConfiguration* configuration = nullptr;
    ZVApiUserModel* user = nullptr;
    VertxEventBus* eventBus = nullptr;
    LocalApiEventBus* localBus = nullptr;
    QStringList events;

private:
    void listen()
    {
        auto& web = localBus->WebSocketEventHandling;
        web.OnWebSocketConnected(this, "c", [this](const auto&) { events << QStringLiteral("connected"); });
        web.OnWebSocketDisconnected(this, "d", [this](const auto&) { events << QStringLiteral("disconnected"); });
        web.OnWebSocketReconnectAttempt(this, "a", [this](const WebSocketReconnectAttemptEvent& event) {
            events << QStringLiteral("attempt %1/%2").arg(event.reconnectAttemptCount).arg(event.retrySeconds);
        });
        web.OnWebSocketReconnectFailed(this, "f", [this](const auto&) { events << QStringLiteral("failed"); });
        localBus->UserEventHandling.OnUserLoggedOut(
            this, "o", [this](const auto&) { events << QStringLiteral("loggedOut"); });
        localBus->VertxEventBusWaitingEventHandling.OnVertxEventBusWaiting(
            this, "w", [this](const VertxEventBusWaitingEvent& event) {
                events << (event.waiting ? QStringLiteral("waiting") : QStringLiteral("idle"));
            });
        localBus->ErrorEventHandling.OnFirewallError(this, "fw",
            [this](const FirewallErrorEvent& event) { events << QStringLiteral("firewall: ") + event.message; });
        localBus->ErrorEventHandling.OnFatalError(
            this, "fe", [this](const FatalErrorEvent& event) { events << QStringLiteral("fatal: ") + event.message; });
    }
};
