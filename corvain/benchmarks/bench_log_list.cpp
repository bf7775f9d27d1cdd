// Log List over 50,000 log entries of the demo customer on the loopback server, logged in as demo through the
// program's services: the time from opening the application to its first painted page, to all 500 entries on one
// page, from the end of the search field's debounce to the filtered list, and the resident memory the open
// application takes. Run several times; the median of each figure is printed.

#include "metadata_bench_support.h"
#include "metadata_session.h"

#include "base/applications/zv_log_overview_app.h"
#include "core/flux/log_entries_store.h"
#include "widgets/filters/zv_list_filter_simple.h"
#include "widgets/lists/zv_record_grid_view.h"
#include "widgets/lists/zv_record_list.h"

#include <pkg_state_management/zv_provider.h>
#include <pkg_widgets/scaffold/zv_scaffold_model.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int entryCount = 50000;
constexpr int runs = 3;

double ms(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

// Until the list's view has been built and painted.
void waitPainted(ZVRecordList* list)
{
    MetadataBench::waitUntil([list] { return list->isSettled(); });
    if (QWidget* content = list->content())
        content->repaint();
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false\n*.critical=false"));
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    MetadataSession session;
    // Written before the login: a session that is open hears of every new entry and would load each.
    const QStringList users { QStringLiteral("#25:0"), QStringLiteral("#25:1901"), QStringLiteral("#25:1902"),
        QStringLiteral("#25:700") };
    for (int i = 0; i < entryCount; ++i) {
        JsonObjectV2 entry;
        entry.put(QStringLiteral("active"), 1);
        entry.put(QStringLiteral("customer"), QStringLiteral("#21:0"));
        entry.put(QStringLiteral("timestamp"), qint64(1765868400000) + qint64(i) * 1000);
        entry.put(QStringLiteral("log"), QStringLiteral("file.persister.save bestand-%1.pdf").arg(i));
        entry.put(QStringLiteral("user"), users.at(i % users.size()));
        (void)session.server().records().create(QStringLiteral("LogEntry"), entry);
    }

    if (!session.logIn(QStringLiteral("demo"), QStringLiteral("demo"))) {
        std::fprintf(stderr, "the demo login failed\n");
        return 1;
    }
    std::printf("Log List, %d log entries on the server (" CARVELLE_BENCHMARK_BUILD ", offscreen)\n", entryCount);
    std::vector<double> firstPages, allOnOnePage, keystrokes, memory;
    for (int run = 0; run < runs; ++run) {
        QWidget window;
        window.resize(1366, 768);
        new ZVProvider<ZVScaffoldModel>(&window, [](QObject*) { return new ZVScaffoldModel; });
        auto* layout = new QVBoxLayout(&window);
        window.show();
        QCoreApplication::processEvents();
        const long before = MetadataBench::residentKb();
        QElapsedTimer clock;
        clock.start();
        auto* log = ZVLogOverviewApp::create(QString(), JsonObjectV2::fromJsonString(QStringLiteral("{\"componentId\":\"bench\"}")));
        layout->addWidget(log);
        MetadataBench::waitUntil([log] {
            return log->isSettingsLoaded() && log->recordList() && log->datastore()->fetchAll().size() == 500
                && !log->recordList()->pageRecords().isEmpty();
        });
        waitPainted(log->recordList());
        firstPages.push_back(ms(clock));
        memory.push_back(double(MetadataBench::residentKb() - before) / 1024.0);

        clock.restart();
        log->_ON_LimitSelectChanged(QStringLiteral("500"));
        MetadataBench::waitUntil([log] { return log->recordList()->pageRecords().size() == 500; });
        waitPainted(log->recordList());
        allOnOnePage.push_back(ms(clock));

        log->_ON_LimitSelectChanged(QStringLiteral("10"));
        waitPainted(log->recordList());
        // The keystroke's filter as the search field hands it over when its debounce ends, to the painted list.
        ZVListFilterSimple* search = log->searchField();
        search->_ON_Change(QStringLiteral("lotte"));
        clock.restart();
        log->_ON_ListFilterSimple(search->doApplyFilter());
        MetadataBench::waitUntil([log] { return log->recordList()->filteredCount() < 500; });
        waitPainted(log->recordList());
        const double settle = ms(clock);
        keystrokes.push_back(settle);

        delete log;
        QCoreApplication::processEvents();
    }
    std::printf("  first painted page      median %8.1f ms   (target 1000 ms)\n", MetadataBench::median(firstPages));
    std::printf("  all 500 on one page     median %8.1f ms   (target 1500 ms)\n", MetadataBench::median(allOnOnePage));
    std::printf("  filter keystroke        median %8.1f ms   after the debounce (target 100 ms)\n",
        MetadataBench::median(keystrokes));
    // The first opening also pays for what the process sets up once (fonts, styles, the viewers' tables).
    std::printf("  memory of the open list median %8.1f MB   (target 30 MB; first opening %.1f MB)\n",
        MetadataBench::median(memory), memory.front());
    return 0;
}
