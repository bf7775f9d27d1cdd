// Request/reply round trips per second through the whole client (facade, event bus, STOMP, WebSocket) against the
// loopback test server, beside raw WebSocket echo round trips on the same server. The server runs on a thread of its
// own, as the real server is a process of its own, so that the figures show the client's cost. The two alternate in
// rounds, so that a machine that is busier at one moment than at another weighs on both alike; the ratio is the
// median of the rounds' ratios.
//
//     bench_request_reply [--rounds N] [--round-trips N] [--only echo|client]
//
// --only runs one side for a profiler.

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

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QThread>
#include <QWebSocket>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

double rawEcho(QWebSocket& socket, const QString& message, int roundTrips)
{
    QEventLoop loop;
    int left = roundTrips;
    QElapsedTimer clock;
    const QMetaObject::Connection echoed
        = QObject::connect(&socket, &QWebSocket::textMessageReceived, &loop, [&](const QString&) {
              if (--left == 0)
                  loop.quit();
              else
                  socket.sendTextMessage(message);
          });
    clock.start();
    socket.sendTextMessage(message);
    loop.exec();
    const qint64 elapsed = clock.nsecsElapsed();
    QObject::disconnect(echoed);
    return roundTrips * 1e9 / double(qMax<qint64>(1, elapsed));
}

double throughClient(int roundTrips)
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
    return roundTrips * 1e9 / double(qMax<qint64>(1, clock.nsecsElapsed()));
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

int main(int argc, char* argv[])
{
    std::printf("%s\n", CARVELLE_BENCHMARK_BUILD);
    QCoreApplication app(argc, argv);
    QCommandLineParser options;
    const QCommandLineOption roundsOption(QStringLiteral("rounds"), QStringLiteral("Rounds of each side."),
        QStringLiteral("n"), QStringLiteral("10"));
    const QCommandLineOption tripsOption(QStringLiteral("round-trips"), QStringLiteral("Round trips a round."),
        QStringLiteral("n"), QStringLiteral("2000"));
    const QCommandLineOption onlyOption(
        QStringLiteral("only"), QStringLiteral("One side only: echo or client."), QStringLiteral("side"));
    options.addOptions({ roundsOption, tripsOption, onlyOption });
    options.addHelpOption();
    options.process(app);
    const int rounds = qMax(1, options.value(roundsOption).toInt());
    const int roundTrips = qMax(1, options.value(tripsOption).toInt());
    const QString only = options.value(onlyOption);
    if (!only.isEmpty() && only != QLatin1String("echo") && only != QLatin1String("client")) {
        std::fprintf(stderr, "--only takes echo or client\n");
        return 2;
    }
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
    QWebSocket echoSocket;
    {
        QEventLoop opened;
        QObject::connect(&echoSocket, &QWebSocket::connected, &opened, &QEventLoop::quit);
        echoSocket.open(QUrl(echoUrl));
        opened.exec();
    }
    const bool echoSide = only != QLatin1String("client");
    const bool clientSide = only != QLatin1String("echo");
    // A first round of each that is not counted: caches, allocator and the sockets' buffers settle.
    if (echoSide)
        (void)rawEcho(echoSocket, message, qMax(1, roundTrips / 4));
    if (clientSide)
        (void)throughClient(qMax(1, roundTrips / 4));
    std::vector<double> echoes;
    std::vector<double> clients;
    std::vector<double> ratios;
    std::printf("%d rounds of %d round trips each side\n", rounds, roundTrips);
    std::printf("  round    echo/s  client/s   ratio\n");
    for (int round = 1; round <= rounds; ++round) {
        const double echo = echoSide ? rawEcho(echoSocket, message, roundTrips) : 0;
        const double client = clientSide ? throughClient(roundTrips) : 0;
        echoes.push_back(echo);
        clients.push_back(client);
        ratios.push_back(echo > 0 ? client / echo : 0);
        std::printf("  %5d  %8.0f  %8.0f  %6.2f\n", round, echo, client, ratios.back());
    }
    std::printf("raw WebSocket echo:      %10.0f round trips/s (median)\n", median(echoes));
    std::printf("client request/reply:    %10.0f round trips/s (median)\n", median(clients));
    std::printf("ratio client/echo:       %10.2f (median of the rounds; %.2f to %.2f)\n", median(ratios),
        *std::min_element(ratios.cbegin(), ratios.cend()), *std::max_element(ratios.cbegin(), ratios.cend()));
    ServiceRegistry::reset();
    QMetaObject::invokeMethod(
        server, [server] { delete server; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    return 0;
}
