/*
 * Exercises three metrics dashboards, the line chart they draw with, and the figures the test
 * server reports. Before a test function or data row runs, init() builds a fixture, registers
 * three stores and shows a host widget. Most dashboard tests then open an app by its tag, push
 * JSON samples through the store's action with feed(), and wait with QTRY_ macros until the cards
 * catch up. The garbage-collect test sends its request over the bus to the loopback server, while
 * the server figures are read by dispatching to it directly. The last tests build charts on their
 * own, without store or app.
 */
#include "base/applications/zv_metrics_diskspace_app.h"
#include "base/applications/zv_metrics_machine_app.h"
#include "base/applications/zv_metrics_vertx_app.h"
#include "core/factories/zv_widget_factory.h"
#include "core/flux/metrics_diskspace_store.h"
#include "core/flux/metrics_machine_store.h"
#include "core/flux/metrics_vertx_store.h"
#include "demo_login.h"
#include "server_round_trip.h"
#include "store_fixture.h"
#include "widgets/charts/zv_line_chart.h"

#include "l10n/melvane_text.h"
#include "pkg_state_management/zv_provider.h"
#include "pkg_vantle_flux/microtasks.h"
#include "pkg_widgets/animations/zv_circular_progress_indicator.h"
#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/scaffold/zv_scaffold_model.h"

#include <QChartView>
#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineSeries>
#include <QMouseEvent>
#include <QScatterSeries>
#include <QScopeGuard>
#include <QTest>

namespace {

// The disk list goes in as JSON text inside a string field, not as a nested array, so readers have
// to parse it a second time. Only the clock part of the time varies: "06:00:05" becomes
// "2026-12-15 - 06:00:05", and the card subtitle later shows just the clock part again.
JsonObjectV2 diskReport(const QString& server, const QString& time, const QString& disks)
{
    JsonObjectV2 report;
    report.put(QStringLiteral("serverName"), server);
    report.put(QStringLiteral("time"), QStringLiteral("2026-12-15 - ") + time);
    report.put(QStringLiteral("diskspace"), disks);
    return report;
}

// Values are pasted into the JSON unescaped, so host must not contain quotes or percent markers
// such as %3, which a later arg() would fill. extra lands right after the memory object and has to
// bring its own leading comma. The total of 8000 and the other memory figures are fixed, so two
// samples of one machine can differ there only in free and allocated. contexts is an array written
// as a string, and "root" is the only disk.
JsonObjectV2 machineSample(qint64 id, const QString& host, qint64 free, qint64 allocated, const QString& extra = {})
{
    return JsonObjectV2::fromJsonString(
        QStringLiteral("{\"id\":%1,\"timestamp\":\"2026-12-15 - 06:00:07\",\"machine\":{\"hostname\":\"%2\","
                       "\"serverBuildVersion\":\"Melvane 4.1.0 build 7\",\"contexts\":\"[\\\"Torvin\\\",\\\"Vissel\\\"]\","
                       "\"os.name\":\"Linux\",\"os.version\":\"6.1\",\"memory\":{\"total\":8000,\"free\":%3,"
                       "\"allocated\":%4,\"maximum\":16000,\"totalfree\":1234567}%5,"
                       "\"disks\":{\"root\":{\"total\":100,\"free\":40,\"usable\":38}}}}")
            .arg(id)
            .arg(host)
            .arg(free)
            .arg(allocated)
            .arg(extra));
}

// The counts sit at two levels: active and pending inside backgroundPool, sessions at the top. The
// timestamp is the same in each sample, so tests that feed several rely on the order of arrival.
JsonObjectV2 vertxSample(const QString& host, qint64 active, qint64 pending, qint64 sessions)
{
    return JsonObjectV2::fromJsonString(
        QStringLiteral("{\"hostname\":\"%1\",\"timestamp\":\"2026-12-15 - 06:00:01\",\"backgroundPool\":"
                       "{\"activeCount\":%2,\"pendingTasksCount\":%3},\"sessionCount\":%4}")
            .arg(host)
            .arg(active)
            .arg(pending)
            .arg(sessions));
}

QList<double> yOf(const QList<QPointF>& points)
{
    QList<double> values;
    for (const QPointF& point : points)
        values << point.y();
    return values;
}

// Takes the common base of line and scatter series, so the same helper could read either; the
// tests pass it the dots of a chart.
QList<double> valuesOf(const QXYSeries* series)
{
    return yOf(series->points());
}

} // namespace

// The three metrics dashboards, fed through the actions of their stores, and the garbage-collect publish against
// the loopback server.
class TstMetricsApps : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreFixture> m_fixture;
    // Parent of the apps that open() creates, so resetting it deletes them too.
    std::unique_ptr<QWidget> m_host;
    // The three store pointers are borrowed. init() hands the objects to ServiceRegistry and keeps
    // what registration returns, so they are set anew for each test function and data row.
    MetricsDiskspaceStore* m_disks = nullptr;
    MetricsMachineStore* m_machines = nullptr;
    MetricsVertxStore* m_vertx = nullptr;

    // Creates the app through the widget factory, which also checks that the tag is registered; an
    // unknown tag gives null. App has to be the class which that tag creates, because the cast
    // result is used straight away. The caller does not own the result, the host widget does.
    template <typename App> App* open(const QString& tag)
    {
        const auto creator = ZVWidgetFactory().factory(tag);
        if (!creator)
            return nullptr;
        auto* app = qobject_cast<App*>((*creator)(QString(), std::nullopt));
        // Setting a parent hides a widget in Qt, so show() has to come after this. The host also
        // carries the scaffold model provider.
        app->setParent(m_host.get());
        app->resize(1200, 700);
        app->show();
        return app;
    }

    // Accepts any of the three stores through their base class. Draining the microtasks lets work
    // queued by the action run before the call returns. Cards may still change later than that,
    // which is why callers wait with QTRY_ checks before reading them.
    void feed(MetricsStore& store, const JsonObjectV2& payload)
    {
        store.actions.addPayload.call(payload);
        Microtasks::drain();
    }

private slots:
    // Qt Test calls this before each test function and again for each data row, so no samples,
    // user groups or open apps carry over. The stores have to be registered before a test opens an
    // app.
    void init()
    {
        m_fixture = std::make_unique<StoreFixture>(false);
        m_disks = ServiceRegistry::registerSingleton<MetricsDiskspaceStore>(std::make_unique<MetricsDiskspaceStore>());
        m_machines = ServiceRegistry::registerSingleton<MetricsMachineStore>(std::make_unique<MetricsMachineStore>());
        m_vertx = ServiceRegistry::registerSingleton<MetricsVertxStore>(std::make_unique<MetricsVertxStore>());
        m_host = std::make_unique<QWidget>();
        // Attached to the host before any app is opened beneath it, so the scaffold model is
        // already there when an app is created.
        new ZVProvider<ZVScaffoldModel>(m_host.get(), [](QObject*) { return new ZVScaffoldModel; });
        m_host->resize(1200, 700);
        m_host->show();
    }

    // The order matters: the host takes its apps with it while the fixture's user, configuration
    // and server still exist. Qt Test also runs this after a failed check, so an early return from
    // a test leaves nothing behind.
    void cleanup()
    {
        m_host.reset();
        m_fixture.reset();
    }

    // The progress indicator stands for a store without any report, not for a server without
    // disks: a report with an empty disk list already replaces it with a card. Clearing the store
    // brings the indicator back and removes the cards.
    void emptyStoreThenCardsThenLogout()
    {
        auto* app = open<ZVMetricsDiskspaceApp>(QStringLiteral("zv-metrics-diskspace-app"));
        QVERIFY(app && app->scaffold());
        QVERIFY(app->showsProgress());
        QCOMPARE(app->progress()->color(), QColor(0xFF4CAF50));
        QVERIFY(app->cards().isEmpty());

        feed(*m_disks, diskReport(QStringLiteral("beta"), QStringLiteral("06:00:00"), QStringLiteral("[]")));
        QTRY_VERIFY(!app->showsProgress());
        QCOMPARE(app->cards().size(), 1);
        ZVMetricsCard* beta = app->cards().first();
        // No disks: the table has its header and no rows.
        auto* table = qobject_cast<ZVMetricsTable*>(beta->content());
        QCOMPARE(table->rowCount(), 0);
        QCOMPARE(table->headerTexts(), (QStringList { "Disk", "Total", "Free", "Usable", "Percent", "Status" }));

        // Fed after "beta" but expected in front of it, so the check on the first card shows
        // sorting by title and not order of arrival.
        feed(*m_disks, diskReport(QStringLiteral("Alpha"), QStringLiteral("06:00:01"), QStringLiteral("[]")));
        feed(*m_disks,
            diskReport(QStringLiteral("beta"), QStringLiteral("06:00:05"),
                QStringLiteral("[{\"name\":\"/\",\"totalSpace\":1500,\"status\":\"ok\"}]")));
        // Three reports from two servers make two cards, since the second report from "beta" goes
        // to the card that exists.
        QTRY_COMPARE(app->cards().size(), 2);
        QCOMPARE(app->cards().first()->title(), QStringLiteral("Alpha"));
        // The later sample changed the card of its server in place.
        QCOMPARE(app->cards().last(), beta);
        QCOMPARE(beta->subtitle(), QStringLiteral("Last update: 06:00:05"));
        QTRY_COMPARE(qobject_cast<ZVMetricsTable*>(beta->content())->rowCount(), 1);

        m_disks->actions.clear.call();
        Microtasks::drain();
        QTRY_VERIFY(app->showsProgress());
        QVERIFY(app->cards().isEmpty());
    }

    // The percentage is the used share, worked out from free space and not from usable space: (999
    // - 99) / 999 gives 90.1 %, where usable space would give 91.0 %. Sizes step by 1000, so 1500
    // is "1.5 KB" and 2000000 is "2.0 MB". A missing figure counts as 0, as with usableSpace in
    // the second row.
    void diskRows_data()
    {
        QTest::addColumn<QString>("disk");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QColor>("color");
        QTest::newRow("low") << "{\"name\":\"/data\",\"totalSpace\":999,\"freeSpace\":99,\"usableSpace\":90,\"status\":\"low\"}"
                             << QStringList { "/data", "999 B", "99 B", "90 B", "90.1 %", "low" } << QColor(0xFFFF9800);
        QTest::newRow("lower") << "{\"name\":\"/\",\"totalSpace\":2000000,\"freeSpace\":1500,\"status\":\"lower\"}"
                               << QStringList { "/", "2.0 MB", "1.5 KB", "0 B", "99.9 %", "lower" } << QColor(0xFFF44336);
        // Without a total there is nothing to divide by, so the percentage becomes "--" instead of
        // a number. Only "low" and "lower" bring a colour of their own; this status stays black.
        QTest::newRow("unavailable is normal") << "{\"name\":\"nfs\",\"status\":\"unavailable\"}"
                                               << QStringList { "nfs", "0 B", "0 B", "0 B", "--", "unavailable" }
                                               << QColor(0xFF000000);
    }

    // Calls the static row renderer directly, so neither store nor widget takes part. The colour
    // is checked on every cell because the status tints the whole row, not just its own column.
    void diskRows()
    {
        QFETCH(QString, disk);
        QFETCH(QStringList, cells);
        QFETCH(QColor, color);
        const QList<ZVMetricsTable::Cell> row = ZVMetricsDiskspaceApp::_renderItemRow(JsonObjectV2::fromJsonString(disk));
        QStringList texts;
        for (const ZVMetricsTable::Cell& cell : row) {
            texts << cell.text;
            QCOMPARE(cell.color, color);
        }
        QCOMPARE(texts, cells);
    }

    // caption() returns a function, and calling that gives the text, so a locale set after the app
    // was opened still counts. The locale is set per widget: the vertx app keeps its default here.
    // The machine caption reads the same in Dutch, and the first check needs a default locale that
    // yields the English text.
    void captionsByLanguage()
    {
        auto* disks = open<ZVMetricsDiskspaceApp>(QStringLiteral("zv-metrics-diskspace-app"));
        auto* machines = open<ZVMetricsMachineApp>(QStringLiteral("zv-metrics-machine-app"));
        auto* vertx = open<ZVMetricsVertxApp>(QStringLiteral("zv-metrics-vertx-app"));
        QCOMPARE(disks->caption(disks)(), QStringLiteral("Server disk information"));
        disks->setLocale(QLocale(QLocale::Dutch));
        machines->setLocale(QLocale(QLocale::Dutch));
        QCOMPARE(disks->caption(disks)(), QStringLiteral("Server schijf informatie"));
        QCOMPARE(machines->caption(machines)(), QStringLiteral("Machine metrics"));
        QCOMPARE(vertx->caption(vertx)(), QStringLiteral("Vertx metrics"));
    }

    // Follows one machine through two samples to check that a figure is coloured by its change
    // since the previous sample. The samples arrive with "zulu" first and with the higher id, so
    // neither arrival nor id could explain the expected card order.
    void machineColoursAndTexts()
    {
        // This customer gets the garbage-collect button without belonging to any group, which the
        // check on trailing() at the end depends on.
        m_fixture->user->setCustomerName(QStringLiteral("Morvelt"));
        auto* app = open<ZVMetricsMachineApp>(QStringLiteral("zv-metrics-machine-app"));
        feed(*m_machines, machineSample(1234567, QStringLiteral("zulu"), 2000, 6000));
        feed(*m_machines, machineSample(42, QStringLiteral("alpha"), 100, 100));
        QTRY_COMPARE(app->cards().size(), 2);
        // Host names order the cards, whatever the ids.
        QCOMPARE(app->cards().first()->title(), QStringLiteral("alpha"));
        ZVMetricsCard* zulu = app->cards().last();
        QCOMPARE(zulu->key(), QStringLiteral("1.234.567"));
        QCOMPARE(zulu->subtitle(), QStringLiteral("Last update: 06:00:07"));

        // Column 1 holds the value of a row. The table is fetched from the card on each call, so
        // the lambda reads the current content even after a new sample.
        const auto cell = [](ZVMetricsCard* card, int row) {
            return qobject_cast<ZVMetricsTable*>(card->content())->rows().at(row).at(1);
        };
        // A first sample has nothing to compare with: black.
        for (int row : { 4, 5, 6, 7, 8, 10 })
            QCOMPARE(cell(zulu, row).color, QColor(0xFF000000));
        // The sample's build version has a leading product word, and the text up to the first
        // space is cut off. In the next row the array held in a string comes out as names joined
        // by a comma and a space.
        QCOMPARE(cell(zulu, 0).text, QStringLiteral("4.1.0 build 7"));
        QCOMPARE(cell(zulu, 1).text, QStringLiteral("Torvin, Vissel"));
        QCOMPARE(cell(zulu, 2).text, QStringLiteral("Linux"));
        QCOMPARE(cell(zulu, 8).text, QStringLiteral("1.234.567"));
        // No "melvane" disk in the sample: zeros.
        QCOMPARE(cell(zulu, 14).text, QStringLiteral("0"));

        // Same id and host as the first sample, so there is now something to compare with. Free
        // goes from 2000 to 2500 and row 5 takes the rise colour; allocated goes from 6000 to 5000
        // and row 6 takes the fall colour; total stays 8000 and row 4 stays black.
        feed(*m_machines, machineSample(1234567, QStringLiteral("zulu"), 2500, 5000));
        // Waiting for this one colour is enough: once it has changed, the new sample is on screen
        // and the other cells can be read at once.
        QTRY_COMPARE(cell(app->cards().last(), 5).color, ZVMetricsMachineApp::rise);
        zulu = app->cards().last();
        QCOMPARE(cell(zulu, 6).color, ZVMetricsMachineApp::fall);
        QCOMPARE(cell(zulu, 4).color, QColor(0xFF000000));
        QCOMPARE(app->cards().size(), 2);
        QVERIFY(zulu->trailing());
    }

    // Paths are split at slashes only, so "os.name" remains a single key. A path that leads
    // nowhere, whether an object is missing or a plain value is in the way, gives the text "null"
    // and the number 0. Text that is not a number, such as "Linux", also reads as 0.
    void machineLookups_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        QTest::newRow("dot inside a key") << "machine/os.name"
                                          << "Linux" << 0.0;
        QTest::newRow("missing object on the way") << "machine/disks/melvane/free"
                                                   << "null" << 0.0;
        QTest::newRow("through a value") << "machine/hostname/x"
                                         << "null" << 0.0;
        QTest::newRow("number") << "machine/memory/free"
                                << "7" << 7.0;
    }

    // Sends the same path through the text reader and the number reader, so both must agree on
    // what counts as missing. The last check does not depend on the data row: text without a space
    // comes back whole.
    void machineLookups()
    {
        QFETCH(QString, path);
        QFETCH(QString, text);
        QFETCH(double, number);
        const JsonObjectV2 sample = machineSample(1, QStringLiteral("h"), 7, 1);
        QCOMPARE(ZVMetricsMachineApp::_queryString(sample, path), text);
        QCOMPARE(ZVMetricsMachineApp::_queryNum(sample, path), number);
        QCOMPARE(ZVMetricsMachineApp::_afterFirstSpace(QStringLiteral("4.0")), QStringLiteral("4.0"));
    }

    // The first row shows that the customer name alone can be enough, with no groups at all. For
    // the other customer it takes "admin" or "dev"; one of them suffices next to "shop", and
    // "shop" alone does not.
    void garbageCollectButtonPerGroup_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<bool>("shown");
        QTest::newRow("root user") << "Morvelt" << QStringList {} << true;
        QTest::newRow("admin") << "Drumm" << QStringList { "admin" } << true;
        QTest::newRow("dev") << "Drumm" << QStringList { "dev", "shop" } << true;
        QTest::newRow("shop only") << "Drumm" << QStringList { "shop" } << false;
    }

    void garbageCollectButtonPerGroup()
    {
        QFETCH(QString, customer);
        QFETCH(QStringList, groups);
        QFETCH(bool, shown);
        m_fixture->user->setCustomerName(customer);
        // The customer's list of groups is the same in all rows. What varies is the user's own and
        // effective groups, which are kept equal here so that the result does not hinge on which
        // of the two is consulted.
        m_fixture->user->setCustomerUserGroups({ "admin", "dev", "shop" });
        m_fixture->user->setEffectiveUserGroups(QSet<QString>(groups.begin(), groups.end()));
        m_fixture->user->setUserGroups(QSet<QString>(groups.begin(), groups.end()));
        auto* app = open<ZVMetricsMachineApp>(QStringLiteral("zv-metrics-machine-app"));
        feed(*m_machines, machineSample(1, QStringLiteral("a"), 1, 1));
        // A second machine makes sure that the decision holds for each card and not just for the
        // first.
        feed(*m_machines, machineSample(2, QStringLiteral("b"), 1, 1));
        QTRY_COMPARE(app->cards().size(), 2);
        for (ZVMetricsCard* card : app->cards())
            QCOMPARE(card->trailing() != nullptr, shown);
    }

    // Takes the button from click to published request and back to a new sample, then repeats the
    // click with the socket switched off in favour of REST. The customer name is set after
    // connecting and before the app opens, so that the card gets its button.
    void garbageCollectReachesTheServer()
    {
        connectAsDemoUser(*m_fixture, QStringLiteral("demo"), QStringLiteral("#25:0"), QStringLiteral("#21:0"));
        m_fixture->user->setCustomerName(QStringLiteral("Morvelt"));
        auto* app = open<ZVMetricsMachineApp>(QStringLiteral("zv-metrics-machine-app"));
        // The store asked the server when the bus opened: the server's own machine.
        m_machines->_doConnect();
        QTRY_COMPARE(app->cards().size(), 1);
        ZVMetricsCard* card = app->cards().first();
        const QString host = card->title();
        // A failed lookup shows up as the text "null", so a title that is merely not empty would
        // not prove that a host name arrived.
        QVERIFY(!host.isEmpty() && host != QLatin1String("null"));
        const int samples = m_fixture->server.subscriptionCount(QStringLiteral("zv.machine.metrics.metrics"));
        QCOMPARE(samples, 1);
        auto* button = card->trailing()->findChild<ZVIconButton*>();
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        // Asks the fixture again on every call, so the QTRY_ check below sees a request that
        // arrives while it waits.
        const auto published = [this] { return m_fixture->requestsTo(QStringLiteral("zv.system.routines.do.system.gc")); };
        QTRY_COMPARE(published().size(), 1);
        QCOMPARE(JsonObjectV2::fromJsonUtf8(published().first().body).getString(QStringLiteral("host")), host);
        // The server answered with a fresh sample of that machine, which became the current one.
        QTRY_VERIFY(!m_machines->fetchAll(false).first().isEmpty());

        // Over REST nothing is published.
        m_fixture->configuration->setUseRestForSocket(true);
        // The button is looked up again, so the click does not use a pointer taken before the
        // fresh sample came in.
        QTest::mouseClick(app->cards().first()->trailing()->findChild<ZVIconButton*>(), Qt::LeftButton);
        // A publish would have gone out on the socket at the click; back on the socket, a later request is answered
        // after it came in.
        m_fixture->configuration->setUseRestForSocket(false);
        QVERIFY(serverRoundTrip());
        // Still the one request from the first click.
        QCOMPARE(published().size(), 1);
    }

    // Uses no widgets: requests are dispatched straight to the server under two sessions, and the
    // vertx, machine and disk figures in the replies are compared with the work just done.
    void serverFiguresFollowItsWork()
    {
        TestServer& server = m_fixture->server;
        QVERIFY(server.loadFixtureDirectory(QStringLiteral(TESTSERVER_DEMO_FIXTURES)));
        const QString torvin = server.openSession(QStringLiteral("torvin"));
        const QString drummAdmin = server.openSession(QStringLiteral("drumm.admin"));
        // Returns right after dispatch, so it relies on the reply callback running within that
        // call. While replies are stalled the answer would still be empty, which is why the held
        // request further down is dispatched by hand.
        const auto ask = [&server](const QString& session, const QString& address, const QByteArray& body = "{}") {
            QByteArray answer;
            server.dispatch({ address, body, session, {}, false }, [&answer](const QByteArray& reply) { answer = reply; });
            return JsonObjectV2::fromJsonUtf8(answer);
        };
        const auto vertx = [&] { return ask(torvin, QStringLiteral("zv.vertx.metrics.get.metrics")).getJsonObject("result"); };
        // The result is dropped on purpose. This request makes the count of active tasks start
        // afresh; if earlier work were still included, the next sample would show more than 4.
        static_cast<void>(vertx());
        ask(torvin, QStringLiteral("zv.server.time.get.server.time"));
        ask(torvin, QStringLiteral("zv.server.time.get.server.time"));
        // Stalling covers just the one request below and ends before the next sample is asked for,
        // as that sample has to be answered at once.
        server.setStallReplies(true);
        server.dispatch({ QStringLiteral("zv.server.time.get.server.time"), "{}", torvin, {}, false }, [](const QByteArray&) {});
        server.setStallReplies(false);
        JsonObjectV2 sample = vertx();
        // The two answered calls, the held one and this sample's own request; the held one and this one wait.
        QCOMPARE(sample.getJsonObject("backgroundPool").getInteger("activeCount"), 4);
        QCOMPARE(sample.getJsonObject("backgroundPool").getInteger("pendingTasksCount"), 2);
        QCOMPARE(sample.getInteger("sessionCount"), server.openSessionCount());
        server.releaseStalledReplies();
        // With the held reply released, only this sample's own request is still waiting.
        QCOMPARE(vertx().getJsonObject("backgroundPool").getInteger("pendingTasksCount"), 1);

        const JsonObjectV2 machine = ask(torvin, QStringLiteral("zv.machine.metrics.get.metrics")).getJsonObject("result");
        QVERIFY(machine["id"].isInteger());
        // machine/contexts is an array in text form. It is parsed once to see whether it has
        // entries, and only then turned into display text and split at the same separator, so an
        // empty array gives an empty list and not a list with one blank name.
        const QStringList contexts = JsonObjectV2::fromJsonString(machine.doQuery<QString>("machine/contexts").value_or(QString()))
                                         .toList()
                                         ->isEmpty()
            ? QStringList()
            : ZVMetricsMachineApp::contextsText(machine.doQuery<QString>("machine/contexts").value()).split(", ");
        QVERIFY(contexts.contains(QStringLiteral("Torvin")));
        QVERIFY(contexts.contains(QStringLiteral("Drumm")));
        QVERIFY(machine.doQuery<qint64>("machine/memory/allocated").value() > 0);
        QVERIFY(machine.doQuery<qint64>("machine/disks/melvane/total").value() > 0);

        const QString host = machine.doQuery<QString>("machine/hostname").value();
        // Sends a garbage-collect request under the given session and returns the status of the
        // reply. The refused session names the right host, and the wrong host is sent by the
        // session that is allowed to ask, so each of the three results has a single cause.
        const auto gc = [&](const QString& session, const QString& to) {
            JsonObjectV2 body;
            body.put(QStringLiteral("host"), to);
            return ask(session, QStringLiteral("zv.system.routines.do.system.gc"), body.toUtf8()).getString("status");
        };
        QCOMPARE(gc(torvin, host), QStringLiteral("denied"));
        QCOMPARE(gc(drummAdmin, QStringLiteral("elsewhere")), QStringLiteral("error"));
        QCOMPARE(gc(drummAdmin, host), QStringLiteral("ok"));

        const JsonObjectV2 disks = ask(torvin, QStringLiteral("zv.server.diskspace.getdiskspace")).getJsonObject("result");
        const JsonObjectV2 items = JsonObjectV2::fromJsonString(disks.getString("diskspace"));
        QCOMPARE(items.toList()->size(), 2);
        // The first entry is the disk "/": rootStatus below reads that same position and sees the
        // status forced on "/".
        const JsonObjectV2 root(items.toList()->first());
        QVERIFY(root.getInteger("totalSpace") > 0);
        QVERIFY(QStringList({ "ok", "low", "lower" }).contains(root.getString("status")));
        // A forced status holds until the disk is measured again.
        server.setDiskStatus(QStringLiteral("/"), QStringLiteral("lower"));
        const auto rootStatus = [&] {
            const JsonObjectV2 report = ask(torvin, QStringLiteral("zv.server.diskspace.getdiskspace")).getJsonObject("result");
            return JsonObjectV2(JsonObjectV2::fromJsonString(report.getString("diskspace")).toList()->first()).getString("status");
        };
        QCOMPARE(rootStatus(), QStringLiteral("lower"));
        server.setDiskStatus(QStringLiteral("/"), QString());
        // Compares with the status measured at the start, so the disk must not have moved to
        // another status in the meantime.
        QCOMPARE(rootStatus(), root.getString("status"));
    }

    // A chart shows a sliding window of ten positions, 0 to 9, with the newest value on the right.
    // After samples 2 and 5 the window ends in 2, 5: the older value has moved from position 9 to
    // position 8.
    void chartFollowsTheSamples()
    {
        auto* app = open<ZVMetricsVertxApp>(QStringLiteral("zv-metrics-vertx-app"));
        feed(*m_vertx, vertxSample(QStringLiteral("melvane-app1"), 2, 1, 9));
        QTRY_COMPARE(app->cards().size(), 1);
        ZVMetricsCard* host = app->cards().first();
        QCOMPARE(ZVMetricsVertxApp::legendOf(host), (QStringList { "Active tasks", "Pending tasks" }));
        ZVLineChart* chart = ZVMetricsVertxApp::chartOf(host);
        QCOMPARE(chart->lines().size(), 2);
        QCOMPARE(chart->lines().first()->pen().color(), QColor(0xFF4CAF50));
        QCOMPARE(chart->lines().last()->pen().color(), QColor(0xFFF44336));
        // Flat at 0 up to position 8, the newest value at 9.
        QCOMPARE(valuesOf(chart->dots().first()), (QList<double> { 0, 0, 0, 0, 0, 0, 0, 0, 0, 2 }));
        QCOMPARE(chart->dots().first()->points().last().x(), 9.0);
        QCOMPARE(chart->valueTitles().first(), QStringLiteral("0.0"));
        QCOMPARE(chart->valueTitles().last(), QStringLiteral("2.0"));

        feed(*m_vertx, vertxSample(QStringLiteral("melvane-app1"), 5, 0, 9));
        QTRY_COMPARE(valuesOf(chart->dots().first()), (QList<double> { 0, 0, 0, 0, 0, 0, 0, 0, 2, 5 }));
        // The chart object survives the new sample and only its series change, so the pointer
        // taken earlier is still good.
        QCOMPARE(ZVMetricsVertxApp::chartOf(app->cards().first()), chart);

        // A host without "melvane" counts the sessions too, under "Global", which sorts first.
        feed(*m_vertx, vertxSample(QStringLiteral("files"), 0, 0, 3));
        // Three cards come from two hosts plus the shared session card. The first host alone gave
        // one card, so its name did not add to the sessions.
        QTRY_COMPARE(app->cards().size(), 3);
        ZVMetricsCard* global = app->cards().first();
        QCOMPARE(global->title(), QStringLiteral("Global"));
        QCOMPARE(ZVMetricsVertxApp::legendOf(global), QStringList { "User sessions" });
        QCOMPARE(ZVMetricsVertxApp::chartOf(global)->lines().first()->pen().color(), QColor(0xFF2196F3));
    }

    // A row that carries only its name and key has no history yet. It must give an empty list of
    // series, and a chart given no series must cope with having neither lines nor value titles.
    void rowWithoutSeriesKeepsAnEmptyChart()
    {
        JsonObjectV2 row;
        row.put(QStringLiteral("serverName"), QStringLiteral("x"));
        row.put(QStringLiteral("key"), QStringLiteral("k"));
        QVERIFY(ZVMetricsVertxApp::_lineChartBarData(row).isEmpty());
        ZVLineChart chart({});
        chart.resize(296, 200);
        chart.setSeries({});
        QVERIFY(chart.lines().isEmpty());
        QVERIFY(chart.valueTitles().isEmpty());
    }

    // The drawing library is chosen by path at run time, and that choice is shared by all charts.
    // When loading fails the chart keeps its series but has no view, and a label explains the
    // failure and names the file.
    void chartWithoutItsDrawingLibrarySaysSo()
    {
        // The checks below return from the function when they fail, so the guard makes sure later
        // tests get the usual library back either way.
        const auto restore = qScopeGuard([] { ZVLineChart::usePlotLibrary(); });
        ZVLineChart::usePlotLibrary(QDir(QDir::tempPath()).filePath(QStringLiteral("no-such-plot.so")));
        ZVLineChart missing({});
        missing.resize(296, 200);
        missing.setSeries({ { QStringLiteral("k"), { 1, 2, 3 }, Qt::red } });
        QVERIFY(missing.lines().isEmpty());
        QVERIFY(!missing.view());
        QVERIFY(missing.valueTitles().isEmpty());
        QCOMPARE(missing.series().size(), 1);
        auto* failure = missing.findChild<QLabel*>(QStringLiteral("lineChartFailure"));
        QVERIFY(failure);
        QVERIFY2(failure->text().startsWith(QStringLiteral("The chart cannot be drawn: ")), qPrintable(failure->text()));
        QVERIFY(failure->text().contains(QStringLiteral("no-such-plot.so")));
        QVERIFY(!ZVLineChart::plotLibraryError().isEmpty());

        // Back at the library beside the program's own, charts draw again.
        ZVLineChart::usePlotLibrary();
        // A new chart is used here, which shows that the earlier failure does not stick to the
        // class: the stored error is empty again after a successful load.
        ZVLineChart drawn({});
        drawn.setSeries({ { QStringLiteral("k"), { 1, 2, 3 }, Qt::red } });
        QCOMPARE(drawn.lines().size(), 1);
        QVERIFY(ZVLineChart::plotLibraryError().isEmpty());
        QVERIFY(!drawn.findChild<QLabel*>(QStringLiteral("lineChartFailure")));
    }

    // These shapes tempt a smooth curve to overshoot: a rise straight after a flat stretch,
    // turning points, and neighbours with equal values, between which the curve has to stay flat.
    void curveStaysBetweenNeighbours_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::newRow("zeros then a rise") << QList<double> { 0, 0, 0, 0, 0, 0, 0, 0, 0, 5 };
        QTest::newRow("up and down") << QList<double> { 1, 2, 3, 4, 3, 2, 1, 2, 3, 4 };
        QTest::newRow("spikes") << QList<double> { 0, 10, 0, 10, 0, 0, 7, 7, 1, 9 };
    }

    // Checks that smoothing invents no values: between two neighbours the curve may not go below
    // the lower or above the higher one. Needs at least two values.
    void curveStaysBetweenNeighbours()
    {
        QFETCH(QList<double>, values);
        const QList<QPointF> points = ZVLineChart::pointsOf(values);
        const QList<QPointF> curve = ZVLineChart::monotoneCurve(points, ZVLineChart::samplesPerStep);
        // Ten values have nine steps between them, and the extra point is the end of the last
        // step.
        QCOMPARE(curve.size(), (values.size() - 1) * ZVLineChart::samplesPerStep + 1);
        for (const QPointF& point : curve) {
            // The last point has x = 9 with ten values, where there is no right neighbour, so it
            // is counted with the step from 8 to 9.
            const int left = std::min(int(point.x()), int(values.size()) - 2);
            const double low = std::min(values.at(left), values.at(left + 1));
            const double high = std::max(values.at(left), values.at(left + 1));
            // The small margin allows for rounding in floating-point arithmetic.
            QVERIFY2(point.y() >= low - 1e-9 && point.y() <= high + 1e-9, qPrintable(QString::number(point.x())));
        }
        // The curve passes through every value.
        for (qsizetype i = 0; i < values.size(); ++i)
            QCOMPARE(curve.at(i * ZVLineChart::samplesPerStep).y(), values.at(i));
    }

    // Every value title the axis has is drawn, the highest too, however low the plot.
    void everyValueTitleIsDrawn_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("test bench chart") << 320 << QList<double> { 2, 3, 4, 3, 2, 1, 2, 3, 4, 3 }
                                          << QStringList { "1.0", "2.0", "3.0", "4.0" };
        QTest::newRow("low card") << 200 << QList<double> { 0, 0, 0, 0, 0, 0, 0, 0, 2, 5 }
                                  << QStringList { "0.0", "2.0", "4.0" };
        QTest::newRow("tall") << 600 << QList<double> { 0, 0, 1, 2 } << QStringList { "0.0", "0.5", "1.0", "1.5", "2.0" };
    }

    // Compares the titles the axis claims to have with the text items that are visible in the
    // scene after painting, since a title can exist and still be left out when space is short.
    void everyValueTitleIsDrawn()
    {
        QFETCH(int, height);
        QFETCH(QList<double>, values);
        QFETCH(QStringList, titles);
        // With no animation time the chart does not pass through intermediate states that the
        // scene search could pick up.
        ZVLineChart chart({ .animationMs = 0, .left = 22, .top = 22, .right = 40, .bottom = 22 });
        chart.resize(600, height);
        chart.setSeries({ { QStringLiteral("k"), values, Qt::red } });
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        QCOMPARE(chart.valueTitles(), titles);
        // grab() forces a paint first, so the scene reflects the current size. Scene items come in
        // no useful order, hence the sort; it matches the axis order because it compares text and
        // these titles have a single digit before the point, whereas "10.0" would sort before
        // "2.0".
        const auto drawnTitles = [&] {
            QStringList drawn;
            (void)chart.grab();
            for (QGraphicsItem* item : chart.view()->scene()->items()) {
                const auto* text = dynamic_cast<QGraphicsTextItem*>(item);
                if (text && text->isVisible() && titles.contains(text->toPlainText()))
                    drawn << text->toPlainText();
            }
            drawn.sort();
            return drawn;
        };
        QTRY_COMPARE(drawnTitles(), titles);
    }

    // A chart lies over its parent, which has to stay clickable. childAt() skips widgets that are
    // transparent for mouse events, so at a point in the middle of the chart it must not find the
    // chart or anything inside it.
    void clicksPassThroughTheChart()
    {
        struct Below : QWidget
        {
            int presses = 0;
            void mousePressEvent(QMouseEvent*) override { ++presses; }
        } below;
        below.resize(300, 220);
        // Owned by the widget below, which lives on the stack. Being created before show(), it
        // becomes visible together with its parent.
        auto* chart = new ZVLineChart({}, &below);
        chart->setGeometry(0, 0, 300, 200);
        chart->setSeries({ { QStringLiteral("k"), { 1, 2, 3 }, Qt::red } });
        below.show();
        QVERIFY(QTest::qWaitForWindowExposed(&below));
        QWidget* hit = below.childAt(QPoint(150, 100));
        QVERIFY(!hit || hit == &below);
        QTest::mouseClick(&below, Qt::LeftButton, {}, QPoint(150, 100));
        QCOMPARE(below.presses, 1);
    }
};

// Supplies main() with an application object and runs the private slots as tests. The moc output
// has to be included after it because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_MAIN(TstMetricsApps)
#include "tst_metrics_apps.moc"
