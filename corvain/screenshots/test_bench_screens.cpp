/*
 * Walks one shell window through the pages of the test bench and saves a picture of each. Each
 * page is selected through the application's own handler, then cast to find out whether it needs
 * an extra step before its picture, such as loading a design or starting an animation. A failed
 * login, another kind of scaffold or a bench that does not open ends the run before the first
 * picture.
 */
#include "test_bench_screens.h"

#include "../tests/shell_fixture.h"
#include "screen_file.h"

#include "base/applications/zv_test_app/widgets/zv_test_co_chart.h"
#include "base/applications/zv_test_app/widgets/zv_test_co_plumetta.h"
#include "base/applications/zv_test_app/zv_test_app.h"
#include "base/applications/zv_test_app/zv_test_pages.h"
#include "customer/zv_edition_scaffold.h"

#include "pkg_plumetta/events/canvas_events.h"
#include "pkg_plumetta/events/plumetta_event_bus.h"

#include <QRegularExpression>
#include <QTest>

#include <cstdio>

namespace {

// "CO localeTextInput" gives "co-locale-text-input".
QString fileName(const QString& page)
{
    QString name = page;
    // The dashes go in before toLower() removes the case they depend on: "CO logViewer" becomes
    // "CO log-Viewer", then "test-bench-co-log-viewer". The capitals of "CO" stay together because
    // a dash needs a small letter before it.
    name.replace(QRegularExpression(QStringLiteral("([a-z])([A-Z])")), QStringLiteral("\\1-\\2"));
    return QStringLiteral("test-bench-") + name.toLower().replace(u' ', u'-');
}

} // namespace

void writeTestBenchScreens(const QString& folder, const QString& language)
{
    ShellFixture shell;
    ServiceRegistry::get<ZVLocaleModel>().setLocale(
        language == QLatin1String("nl") ? QStringLiteral("nl_NL") : QStringLiteral("en_US"));
    shell.window->resize(1366, 900);
    shell.root->resize(shell.window->size());
    if (!shell.login(QStringLiteral("demo"), QStringLiteral("#25:0"), QStringLiteral("#21:0"), QStringLiteral("Morvelt"),
            { QStringLiteral("tester") })) {
        std::fprintf(stderr, "login of demo failed\n");
        return;
    }
    auto* scaffold = qobject_cast<ZVEditionScaffold*>(shell.root->scaffold());
    if (!scaffold)
        return;
    if (QTest::qWaitFor([scaffold] { return scaffold->isDrawerOpen(); }, 3000))
        scaffold->closeDrawer();
    scaffold->_ON_StartApplication(ZVApplicationInfo { .componentTag = QStringLiteral("zv-test-app") });
    ZVTestApp* app = nullptr;
    if (!QTest::qWaitFor([&] { return (app = shell.window->findChild<ZVTestApp*>()) && app->page(); }, 5000)) {
        std::fprintf(stderr, "the test bench did not open\n");
        return;
    }
    for (const QString& page : ZVTestPages::testPageNames()) {
        app->_ON_PageSelected(page);
        int settle = 600;
        if (auto* canvas = qobject_cast<ZVTestCoPlumetta*>(app->page())) {
            bool ready = false;
            // Subscribed before the load starts, so that an event fired during _ON_Load() is not
            // missed.
            auto subscription = canvas->bus()->subscribe<CanvasLoadReadyEvent>(
                canvas, [&ready](const CanvasLoadReadyEvent&) { ready = true; });
            canvas->_ON_Load(*canvas->bus());
            (void)QTest::qWaitFor([&ready] { return ready; }, 10000);
            // The handler writes to ready, which ends with this block, so it is cancelled first,
            // also after a timeout.
            subscription.cancel();
        } else if (auto* chart = qobject_cast<ZVTestCoChart*>(app->page())) {
            chart->_ON_Click();
            // Derived from the animation's length, so the picture still comes after its end when
            // that length changes.
            settle = ZVTestCoChart::animationMs + 300;
        } else if (page == QLatin1String("CO logViewer")) {
            settle = 1200;
        }
        saveScreen(*shell.window, folder, fileName(page), language, settle);
    }
}
