// The batch user-group connector over 1,000 cached users against the loopback server, logged in as demo through the
// program's services: the time from Save until the panel closes, and the longest time between two repaints of its
// progress bar. Run several times; the median of each figure is printed.

#include "metadata_session.h"

#include "base/slideouts/zv_batch_record_connector_slideout.h"
#include "core/flux/record_store.h"
#include "core/vo/batch_record_parameters.h"
#include "widgets/zv_linear_progress_indicator.h"
#include "widgets/zv_listbox.h"

#include "pkg_core_vantle/utils/service_registry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QLoggingCategory>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int users = 1000;
constexpr int runs = 3;
const QString group = QStringLiteral("#27:6");

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The times of the paints of one widget.
class PaintClock : public QObject
{
public:
    explicit PaintClock(const QElapsedTimer& clock)
        : m_clock(clock)
    { }
    std::vector<double> times;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            times.push_back(double(m_clock.nsecsElapsed()) / 1e6);
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer& m_clock;
};

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    std::vector<double> totals;
    std::vector<double> gaps;
    for (int run = 0; run < runs; ++run) {
        MetadataSession session;
        if (!session.logIn(QStringLiteral("demo"), QStringLiteral("demo"))) {
            std::fprintf(stderr, "the session did not start\n");
            return 1;
        }
        QStringList ids;
        for (int i = 0; i < users; ++i) {
            JsonObjectV2 user;
            user.put(QStringLiteral("name"), QStringLiteral("bench.%1").arg(i));
            user.put(QStringLiteral("customer"), QStringLiteral("#21:0"));
            user.put(QStringLiteral("active"), 1);
            ids << session.server().records().create(QStringLiteral("User"), user).getString(QStringLiteral("@rid"));
        }
        auto& records = ServiceRegistry::get<RecordStore>();
        for (const QString& id : std::as_const(ids))
            (void)records.actions.fetch.call(id);
        if (!QTest::qWaitFor([&] { return std::all_of(ids.cbegin(), ids.cend(), [&](const QString& id) { return records.fetch(id).has_value(); }); }, 60000)) {
            std::fprintf(stderr, "the users were not cached\n");
            return 1;
        }
        // The server announces each new user, and the cache fetches it once more on that news; Save is timed once
        // those answers are in, so that the panel's first save does not wait behind a thousand replies of the setup.
        QElapsedTimer quiet;
        quiet.start();
        ZVStreamSubscription watch = records.listen([&quiet](ZVStore*) { quiet.restart(); });
        const bool settled = QTest::qWaitFor([&quiet] { return quiet.elapsed() > 300; }, 60000);
        watch.cancel();
        if (!settled) {
            std::fprintf(stderr, "the cache did not settle\n");
            return 1;
        }
        ZVBatchUserGroupConnectorParameters payload;
        payload.setIds(ids);
        JsonObjectV2 parameters;
        parameters.put(QStringLiteral("componentId"), QStringLiteral("bench"));
        parameters.put(QStringLiteral("modal"), true);
        parameters.put(QStringLiteral("fullWidth"), false);
        parameters.put(QStringLiteral("payload"), payload.toString());
        ZVBatchUserGroupConnectorSlideout panel(parameters);
        panel.resize(640, 700);
        panel.show();
        const auto shown = panel.picklist()->leftList()->shownItems();
        const auto found = std::find_if(shown.cbegin(), shown.cend(), [](const DatabaseObject& r) { return r.recordId() == group; });
        if (found == shown.cend()) {
            std::fprintf(stderr, "the group is not offered\n");
            return 1;
        }
        panel.picklist()->leftList()->_ON_ItemClick(*found);
        panel.picklist()->_ON_Add();

        QElapsedTimer clock;
        PaintClock paints(clock);
        panel.progressBar()->installEventFilter(&paints);
        clock.start();
        panel._ON_SaveClick();
        // A plain event loop: QTest's waits sleep between their rounds, which the figures must not count.
        QEventLoop loop;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            if ((panel.done() == users && panel.queue().isEmpty() && !panel.isSaving()) || clock.elapsed() > 120000)
                loop.quit();
        });
        check.start(5);
        loop.exec();
        const double total = double(clock.nsecsElapsed()) / 1e6;
        double gap = 0;
        double gapAt = 0;
        for (size_t i = 1; i < paints.times.size(); ++i) {
            if (paints.times[i] - paints.times[i - 1] > gap) {
                gap = paints.times[i] - paints.times[i - 1];
                gapAt = paints.times[i - 1];
            }
        }
        if (!paints.times.empty())
            gap = std::max(gap, total - paints.times.back());
        totals.push_back(total);
        gaps.push_back(gap);
        std::printf("  run %d: %d users in %.0f ms, %zu repaints, longest gap %.1f ms (after %.0f ms)\n", run + 1, users,
            total, paints.times.size(), gap, gapAt);
    }
    std::printf("batch user-group connector, %d users (" CARVELLE_BENCHMARK_BUILD
                ", offscreen): median %.0f ms, longest repaint gap "
                "median %.1f ms\n",
        users, median(totals), median(gaps));
    return 0;
}
