#pragma once

#include "core/io/local_event_bus.h"
#include "core/models/zv_user_model.h"
#include "pkg_core/factories/zv_uuid_factory.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/io/vertx_event_bus_stomp.h"
#include "pkg_melvane_api/l10n/pkg_melvane_api_text.h"
#include "pkg_melvane_api/stubs/configuration.h"
#include "testserver/test_server.h"

#include <QFuture>
#include <QObject>
#include <QStringList>
#include <QTest>

#include <memory>

// Waits for the future while the event loop runs.
template <typename T> bool settle(const QFuture<T>& future, int timeoutMs = 5000)
{
    return QTest::qWaitFor([&] { return future.isFinished(); }, timeoutMs);
}

// The client's services as start-up registers them, logged in as "ann" of customer #3:1 and connected to a
// loopback test server loaded with its record fixtures. Errors and used-storage events of the local bus are kept.
class StoreFixture : public QObject
{
    // No Q_OBJECT: it has no signals or slots, and each test that lists this header would compile its
    // meta-object again.

public:
    explicit StoreFixture(bool connect = true)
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
        user = ServiceRegistry::registerSingleton<ZVApiUserModel, ZVUserModel>(std::make_unique<ZVUserModel>());
        eventBus = ServiceRegistry::registerSingleton<VertxEventBus>(std::make_unique<VertxEventBusSTOMP>());
        localBus
            = ServiceRegistry::registerSingleton<LocalApiEventBus, LocalEventBus>(std::make_unique<LocalEventBus>());
        localBus->ErrorEventHandling.OnError(this, "error", [this](const SimpleErrorEvent& event) {
            errors << event.message;
            errorDetails << event.details.value_or(QString());
        });
        localBus->ErrorEventHandling.OnFatalError(
            this, "fatal", [this](const FatalErrorEvent& event) { fatalErrors << event.message; });
        localBus->UsedStorageEventHandling.OnUsedStorageUpdate(
            this, "storage", [this](const UsedStorageUpdateEvent& event) { usedStorage << event.value; });
        user->setSessionId(sessionId);
        user->setUserId(QStringLiteral("#5:1"));
        user->setCustomerId(QStringLiteral("#3:1"));
        if (connect)
            connectBus();
    }

    ~StoreFixture() override { ServiceRegistry::reset(); }

    void connectBus()
    {
        bool connected = false;
        localBus->WebSocketEventHandling.OnWebSocketConnected(
            this, "connected", [&connected](const WebSocketConnectedEvent&) { connected = true; });
        Melvane::_singleton().connect(sessionId);
        if (!QTest::qWaitFor([&] { return connected; }, 5000))
            qWarning("the event bus did not connect");
        localBus->_disconnectNamed(this, "connected");
    }

    // The requests the server received for the address, in order.
    [[nodiscard]] QList<TestRequest> requestsTo(const QString& address) const
    {
        QList<TestRequest> found;
        for (const TestRequest& request : server.receivedRequests()) {
            if (request.address == address)
                found << request;
        }
        return found;
    }

    TestServer server;
    QString sessionId;
    IConfiguration* configuration = nullptr;
    ZVUserModel* user = nullptr;
    VertxEventBus* eventBus = nullptr;
    LocalEventBus* localBus = nullptr;
    QStringList errors;
    // The details each error came with, empty for none.
    QStringList errorDetails;
    QStringList fatalErrors;
    QList<qint64> usedStorage;
};
