// Request/reply round trips per second through the whole client (facade, event bus, STOMP, WebSocket) against the
// loopback test server, beside raw WebSocket echo round trips on the same server. The server runs on a thread of its
// own, as the real server is a process of its own, so that the figures show the client's cost.

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core/factories/zv_uuid_factory.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/generic_parameters.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/io/local_api_event_bus.h"
#include "pkg_melvane_api/io/vertx_event_bus_stomp.h"
#include "pkg_melvane_api/l10n/pkg_melvane_api_text.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"
#include "pkg_melvane_api/stubs/configuration.h"
#include "testserver/test_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QThread>
#include <QWebSocket>

#include <cstdio>
#include <functional>

namespace {

constexpr int roundTrips = 20000;

double rawEcho(const QString& echoUrl, const QString& message)
{
    QWebSocket socket;
    QEventLoop loop;
    QObject::connect(&socket, &QWebSocket::connected, &loop, &QEventLoop::quit);
    socket.open(QUrl(echoUrl));
    loop.exec();
    int left = roundTrips;
    QElapsedTimer clock;
    QObject::connect(&socket, &QWebSocket::textMessageReceived, &loop, [&](const QString&) {
        if (--left == 0)
            loop.quit();
        else
            socket.sendTextMessage(message);
    });
    clock.start();
    socket.sendTextMessage(message);
    loop.exec();
    return roundTrips * 1000.0 / double(qMax<qint64>(1, clock.elapsed()));
}

double throughClient()
{
    QEventLoop loop;
    const GenericParameters parameters(JsonObjectV2::fromJsonString(QStringLiteral("{\"customer\":\"#3:1\",\"n\":1}")));
    int left = roundTrips;
    std::function<void()> next = [&] {
        guarded(&loop, Melvane::_vertxRequest(QStringLiteral("zv.test.echo"), parameters, GenericResult()))
            .then([&](const GenericResult&) {
                if (--left == 0)
                    loop.quit();
                else
                    next();
            })
            .onFailed([&] {
                std::fprintf(stderr, "request failed\n");
                loop.quit();
            });
    };
    QElapsedTimer clock;
    clock.start();
    next();
    loop.exec();
    return roundTrips * 1000.0 / double(qMax<qint64>(1, clock.elapsed()));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    QThread serverThread;
    serverThread.start();
    auto* server = new TestServer();
    server->moveToThread(&serverThread);
    QString sessionId;
    QString restUrl;
    QString socketUrl;
    QString echoUrl;
    bool listening = false;
    QMetaObject::invokeMethod(
        server,
        [&] {
            server->addUser({ QStringLiteral("ann"), QStringLiteral("pw"), {}, QStringLiteral("#5:1"),
                QStringLiteral("#3:1"), QStringLiteral("Morvelt") });
            // As the real server, it keeps no log of the requests it answered.
            server->setKeepsRecords(false);
            listening = server->listen();
            sessionId = server->openSession(QStringLiteral("ann"));
            restUrl = server->restUrl();
            socketUrl = server->socketUrl();
            echoUrl = server->echoUrl();
        },
        Qt::BlockingQueuedConnection);
    if (!listening) {
        std::fprintf(stderr, "cannot listen\n");
        return 1;
    }

    ServiceRegistry::registerSingleton<IConfiguration>(std::make_unique<Configuration>(restUrl, socketUrl));
    ServiceRegistry::registerSingleton<ZVUuidFactory>(std::make_unique<ZVUuidFactory>());
    ServiceRegistry::registerSingleton<PkgMelvaneApiText>(std::make_unique<PkgMelvaneApiTextEn>());
    auto* user = ServiceRegistry::registerSingleton<ZVApiUserModel>(std::make_unique<ZVApiUserModel>());
    user->setSessionId(sessionId);
    auto* bus = ServiceRegistry::registerSingleton<VertxEventBus>(std::make_unique<VertxEventBusSTOMP>());
    ServiceRegistry::registerSingleton<LocalApiEventBus>(std::make_unique<LocalApiEventBus>());

    Melvane::_singleton().connect(sessionId);
    QEventLoop wait;
    while (!bus->isOpen())
        wait.processEvents(QEventLoop::WaitForMoreEvents);

    // The echo message is as long as the SEND frame of one request.
    const QString message(260, QLatin1Char('x'));
    const double echo = rawEcho(echoUrl, message);
    const double client = throughClient();
    std::printf("raw WebSocket echo:      %10.0f round trips/s\n", echo);
    std::printf("client request/reply:    %10.0f round trips/s\n", client);
    std::printf("ratio client/echo:       %10.2f\n", client / echo);
    ServiceRegistry::reset();
    QMetaObject::invokeMethod(
        server, [server] { delete server; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    return 0;
}
