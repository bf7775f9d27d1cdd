/*
 * Runs the application shell against a loopback server, opens apps in it by component tag and
 * photographs them. The dashboards and the chat room each get their own ShellFixture and login, so
 * nothing done in the first session carries over to the second. Within a session the order is
 * login, wait for data, open the app, save the screen. The waits have a time limit and their
 * results are mostly dropped: a state that does not arrive in time gives a picture of what is
 * there instead of a hang.
 */
#include "operations_screens.h"

#include "../tests/chat_peer.h"
#include "../tests/shell_fixture.h"
#include "screen_file.h"

#include "base/applications/zv_chat_room_app.h"
#include "base/applications/zv_metrics_machine_app.h"
#include "core/flux/metrics_diskspace_store.h"
#include "core/flux/metrics_machine_store.h"
#include "core/flux/metrics_vertx_store.h"
#include "customer/zv_edition_scaffold.h"
#include "widgets/chat/zv_chat_input.h"
#include "widgets/chat/zv_chat_list.h"
#include "widgets/chat/zv_chat_messages.h"

#include <pkg_themes/model/zv_theme_model.h>
#include <pkg_themes/qt/zv_theme_applier.h>

#include <QTest>

#include <cstdio>

namespace {

// The metrics stores, registered as start-up does before the login connects the bus.
struct MetricsStores
{
    // The registry gets the addresses of the members, which are already constructed when this body
    // runs. The object must therefore stay where it is: a copy would not be the one that the
    // registry knows.
    MetricsStores()
    {
        ServiceRegistry::registerExternal<MetricsDiskspaceStore>(&disks);
        ServiceRegistry::registerExternal<MetricsMachineStore>(&machines);
        ServiceRegistry::registerExternal<MetricsVertxStore>(&vertx);
    }
    MetricsDiskspaceStore disks;
    MetricsMachineStore machines;
    MetricsVertxStore vertx;
};

// Gives the scaffold with its drawer closed, or null when the login fails or the root holds
// another kind of scaffold. Callers have to test the result before they open an app.
ZVEditionScaffold* loggedIn(ShellFixture& shell, const char* user, const char* id, const char* customerId,
    const char* customer, const QSet<QString>& groups)
{
    if (!shell.login(QString::fromLatin1(user), QString::fromLatin1(id), QString::fromLatin1(customerId),
            QString::fromLatin1(customer), groups)) {
        std::fprintf(stderr, "login of %s failed\n", user);
        return nullptr;
    }
    shell.fixture.user->setRealCustomerId(QString::fromLatin1(customerId));
    shell.fixture.user->setUserName(QString::fromLatin1(user));
    auto* scaffold = qobject_cast<ZVEditionScaffold*>(shell.root->scaffold());
    // The drawer opens some time after the login, so it is awaited before it is closed; otherwise
    // it could open later over the app. If it has not opened after three seconds it is left alone.
    if (scaffold && QTest::qWaitFor([scaffold] { return scaffold->isDrawerOpen(); }, 3000))
        scaffold->closeDrawer();
    return scaffold;
}

void open(ShellFixture& shell, ZVEditionScaffold* scaffold, const QString& tag)
{
    // Counted before the start call. With one app started earlier, the wait ends when the count
    // reaches 2; counted afterwards, an app that started at once would be included already and the
    // wait would run its full three seconds.
    const qsizetype before = shell.started.size();
    scaffold->_ON_StartApplication(ZVApplicationInfo { .componentTag = tag });
    (void)QTest::qWaitFor([&shell, before] { return shell.started.size() > before; }, 3000);
}

// The answer of a metrics call of the session, as the store takes it from a push.
JsonObjectV2 ask(ShellFixture& shell, const QString& address)
{
    // The callback writes to this local by reference and the value is read right after dispatch,
    // so the reply has to come before dispatch returns.
    QByteArray answer;
    shell.fixture.server.dispatch({ address, "{}", shell.fixture.sessionId, {}, false },
        [&answer](const QByteArray& reply) { answer = reply; });
    return JsonObjectV2::fromJsonUtf8(answer).getJsonObject(QStringLiteral("result"));
}

void writeDashboards(const QString& folder, const QString& language)
{
    ShellFixture shell;
    MetricsStores stores;
    // Any language other than "nl" gives American English.
    ServiceRegistry::get<ZVLocaleModel>().setLocale(
        language == QLatin1String("nl") ? QStringLiteral("nl_NL") : QStringLiteral("en_US"));
    shell.window->resize(1366, 768);
    ZVEditionScaffold* scaffold = loggedIn(shell, "demo", "#25:0", "#21:0", "Morvelt", {});
    if (!scaffold)
        return;
    (void)QTest::qWaitFor([&stores] { return !stores.disks.isEmpty() && !stores.machines.isEmpty(); }, 5000);

    open(shell, scaffold, QStringLiteral("zv-metrics-diskspace-app"));
    saveScreen(*shell.window, folder, QStringLiteral("metrics-diskspace"), language);

    // A garbage collection of the server's machine: its fresh sample is coloured against the one before.
    open(shell, scaffold, QStringLiteral("zv-metrics-machine-app"));
    // The call is addressed by the host name of the first machine in the store, which is why the
    // wait for filled stores comes before it.
    ZVMetricsMachineApp::doGarbageCollect(
        stores.machines.fetchAll().value(0).getJsonObject(QStringLiteral("machine")).getString(QStringLiteral("hostname")));
    (void)QTest::qWaitFor([&stores] { return !stores.machines.fetchAll(false).value(0).isEmpty(); }, 5000);
    saveScreen(*shell.window, folder, QStringLiteral("metrics-machine"), language);

    // Samples of the server's own work, some with more requests between them, as its pushes bring them.
    for (int round = 0; round < 7; ++round) {
        // Gives 0, 5, 3, 1, 6, 4 and 2 requests for rounds 0 to 6, for example (4 * 5) % 7 = 6.
        // The load differs between samples but is the same in each run.
        for (int request = 0; request < (round * 5) % 7; ++request)
            static_cast<void>(ask(shell, QStringLiteral("zv.server.time.get.server.time")));
        stores.vertx.actions.addPayload.call(ask(shell, QStringLiteral("zv.vertx.metrics.get.metrics")));
        // Puts some time between two samples and lets pending events run.
        QTest::qWait(50);
    }
    open(shell, scaffold, QStringLiteral("zv-metrics-vertx-app"));
    saveScreen(*shell.window, folder, QStringLiteral("metrics-vertx"), language, 2500);
}

// Plays a short conversation one message at a time. The wait for 1, 2 and then 3 rows keeps the
// messages in a fixed order, since they come from two connections.
void writeChatRoom(const QString& folder, const QString& language)
{
    ShellFixture shell;
    ServiceRegistry::get<ZVLocaleModel>().setLocale(
        language == QLatin1String("nl") ? QStringLiteral("nl_NL") : QStringLiteral("en_US"));
    shell.window->resize(1366, 768);
    ZVEditionScaffold* scaffold = loggedIn(
        shell, "torvin", "#25:1", "#21:1", "Torvin", { QStringLiteral("beeldbank"), QStringLiteral("shop") });
    if (!scaffold)
        return;
    // A second client with its own session and socket, under the same customer id as the user
    // logged in to the shell.
    ChatPeer ann(shell.fixture.server.socketUrl(), shell.fixture.server.openSession(QStringLiteral("ann.dewit")),
        QStringLiteral("#21:1"), QStringLiteral("#25:10"));
    if (!ann.waitConnected()) {
        std::fprintf(stderr, "the second chat user did not connect\n");
        return;
    }
    // The second user enters the room and speaks before the chat app is opened, so the app starts
    // with a message already sent.
    ann.send(QStringLiteral("room.enter"));
    const bool dutch = language == QLatin1String("nl");
    ann.send(QStringLiteral("say"),
        dutch ? QStringLiteral("Goedemorgen @torvin, staan de voorjaarsposters klaar?")
              : QStringLiteral("Good morning @torvin, are the spring posters ready?"));
    QTest::qWait(200);
    open(shell, scaffold, QStringLiteral("zv-chat-room-app"));
    auto* room = shell.window->findChild<ZVChatRoomApp*>();
    // open() does not report a time-out, so the app can be absent here.
    if (!room)
        return;
    (void)QTest::qWaitFor([room] { return room->messages() && room->messages()->list()->rows().size() == 1; }, 3000);
    room->input()->setText(dutch ? QStringLiteral("Ja, ze staan in de map Campagnes") : QStringLiteral("Yes, they are in the Campaigns folder"));
    static_cast<void>(room->input()->doSend());
    (void)QTest::qWaitFor([room] { return room->messages()->list()->rows().size() == 2; }, 3000);
    ann.send(QStringLiteral("say"), dutch ? QStringLiteral("Top, dank je!") : QStringLiteral("Great, thanks!"));
    (void)QTest::qWaitFor([room] { return room->messages()->list()->rows().size() == 3; }, 3000);
    // Calls the list's handler directly, without a mouse event, and after the last message, so
    // that its effect is in the picture.
    room->users()->list()->_ON_DoubleTap(QStringLiteral("Ann de Wit"));
    saveScreen(*shell.window, folder, QStringLiteral("chat-room"), language);
}

} // namespace

void writeOperationsScreens(const QString& folder, const QString& language)
{
    ZVThemeModel themes;
    // The applier holds the address of the model, so the model is declared first and destroyed
    // last.
    ZVThemeApplier applier(&themes);
    // The two writers do not depend on each other: when one cannot log in, its pictures are left
    // out and the other still runs.
    writeDashboards(folder, language);
    writeChatRoom(folder, language);
}
