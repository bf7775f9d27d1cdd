// The batch record editor over 1,000 files of a Drumm DNA folder on the loopback server, logged in as drumm: the time
// until the panel is ready after opening, until the UNIQUE table is built, for a 1,000-line paste with its
// validation, for Save until the panel closes, and from a keystroke in the uniform form until the New value column
// shows it. Run several times; the median of each figure is printed.

#include "metadata_session.h"

#include "base/slideouts/zv_batch_record_editor_slideout.h"
#include "core/flux/record_store.h"
#include "core/models/zv_shared_models.h"
#include "core/vo/batch_record_parameters.h"
#include "widgets/metadata/zv_metadata_container.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_core_vantle/channels/message_channel.h"
#include "pkg_platform_qt/qt_clipboard_channel.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int runs = 3;
constexpr int fileCount = 1000;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double ms(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

// Files at positions far above those of the fixtures, in the batch folder.
QStringList addFiles(TestServer& server)
{
    auto list = std::make_shared<JsonList>();
    QStringList ids;
    for (int i = 0; i < fileCount; ++i) {
        JsonObjectV2 record;
        const QString rid = QStringLiteral("#31:") + QString::number(100000 + i);
        record.put(QStringLiteral("@rid"), rid);
        record.put(QStringLiteral("@class"), QStringLiteral("File"));
        record.put(QStringLiteral("name"), QStringLiteral("bestand-%1").arg(i, 4, 10, QLatin1Char('0')));
        record.put(QStringLiteral("customer"), QStringLiteral("#21:3"));
        record.put(QStringLiteral("folder"), QStringLiteral("#30:3500"));
        record.put(QStringLiteral("active"), qint64(1));
        record.put(QStringLiteral("bt_aantal"), qint64(i % 7 + 1));
        record.put(QStringLiteral("in_merk"), QStringLiteral("Zon"));
        auto definitions = std::make_shared<JsonList>();
        for (const char* definition : { "#33:50", "#33:51", "#33:3500", "#33:3502", "#33:3503" })
            definitions->append(JsonValue(QString::fromLatin1(definition)));
        record.put(QStringLiteral("metadataDefinitions"), JsonValue(definitions));
        list->append(JsonValue(record));
        ids << rid;
    }
    QString error;
    if (!server.records().load(JsonValue(list), &error))
        std::fprintf(stderr, "%s\n", qPrintable(error));
    return ids;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QtClipboardChannel clipboard;
    MessageChannels::registerChannel(&clipboard);

    std::vector<double> ready;
    std::vector<double> table;
    std::vector<double> paste;
    std::vector<double> save;
    std::vector<double> keystroke;
    std::vector<double> allRows;
    for (int run = 0; run < runs; ++run) {
        MetadataSession session;
        if (!session.logIn(QStringLiteral("drumm"), QStringLiteral("drumm"))) {
            std::fprintf(stderr, "the session did not start\n");
            return 1;
        }
        const QStringList ids = addFiles(session.server());
        QWidget window;
        window.resize(1366, 768);
        window.show();
        ZVBatchRecordEditorParameters payload;
        payload.setIds(ids);
        JsonObjectV2 map;
        map.put(QStringLiteral("componentId"), QStringLiteral("bench"));
        map.put(QStringLiteral("payload"), payload.toString());

        QElapsedTimer clock;
        clock.start();
        auto* panel = new ZVBatchRecordEditorSlideout(map, &window);
        panel->setGeometry(0, 0, 900, 768);
        panel->show();
        (void)QTest::qWaitFor([panel] { return panel->isReady(); }, 600000);
        ready.push_back(ms(clock));
        (void)QTest::qWaitFor([panel] { return panel->isCookieSettingsDone(); }, 10000);

        // A keystroke in the uniform form until every New value shows it.
        panel->_ON_FieldItem(QStringLiteral("in_merk"));
        (void)QTest::qWaitFor([panel] { return panel->uniformForm()->findChild<QLineEdit*>(); }, 10000);
        // The table of 1,000 rows is shown and laid out before the keystroke, else its layout is timed with it.
        (void)QTest::qWaitFor(
            [panel] {
                const QList<QWidget*> cells = panel->table()->findChildren<QWidget*>(QStringLiteral("newValueViewer"));
                return !cells.isEmpty() && !cells.first()->visibleRegion().isEmpty();
            },
            10000);
        QTest::qWait(50);
        auto* line = panel->uniformForm()->findChild<QLineEdit*>();
        line->setFocus();
        line->end(false);
        clock.restart();
        QTest::keyClick(line, 'a');
        (void)QTest::qWaitFor([panel] { return panel->uniformValue()->value().textForm() == QLatin1String("Zona"); }, 10000);
        // The rows in view are drawn anew at once; their show and layout take the next turn.
        QCoreApplication::processEvents();
        keystroke.push_back(ms(clock));
        const auto showsZona = [](QWidget* cell) {
            const QList<QLabel*> labels = cell->findChildren<QLabel*>();
            return std::any_of(labels.begin(), labels.end(), [](QLabel* label) { return label->text() == QLatin1String("Zona"); });
        };
        int inView = 0;
        int inViewShowing = 0;
        for (QWidget* cell : panel->table()->findChildren<QWidget*>(QStringLiteral("newValueViewer"))) {
            if (cell->visibleRegion().isEmpty())
                continue;
            ++inView;
            inViewShowing += showsZona(cell) ? 1 : 0;
        }
        std::printf("  rows in view after the keystroke: %d, showing the new value: %d\n", inView, inViewShowing);
        // Until every row of the column shows it, drawn in slices after the rows in view.
        const auto allRowsShow = [panel, showsZona] {
            const QList<QWidget*> cells = panel->table()->findChildren<QWidget*>(QStringLiteral("newValueViewer"));
            return std::all_of(cells.begin(), cells.end(), showsZona);
        };
        (void)QTest::qWaitFor(allRowsShow, 60000);
        allRows.push_back(ms(clock));

        // The UNIQUE table with one editor per record.
        clock.restart();
        panel->_ON_EditorMode(true);
        panel->_ON_FieldItem(QStringLiteral("bt_aantal"));
        table.push_back(ms(clock));

        // A 1,000-line paste and its validation.
        QString text;
        for (int i = 0; i < fileCount; ++i)
            text += QStringLiteral("bestand-%1\t%2\n").arg(i, 4, 10, QLatin1Char('0')).arg(i % 5 + 10);
        QGuiApplication::clipboard()->setText(text);
        clock.restart();
        panel->_ON_PasteClick();
        (void)QTest::qWaitFor([panel] { return !panel->isBusy(); }, 600000);
        paste.push_back(ms(clock));

        // Validate, then Save until the panel asks to close.
        panel->_ON_ValidateClick();
        (void)QTest::qWaitFor([panel] { return !panel->isBusy(); }, 600000);
        bool closed = false;
        auto& bus = ServiceRegistry::get<LocalEventBus>();
        bus.ApplicationEventHandling.OnApplicationStop(session.context.get(), "bench", [&closed](const auto&) { closed = true; });
        clock.restart();
        panel->_ON_SaveClick();
        (void)QTest::qWaitFor([&closed] { return closed; }, 600000);
        save.push_back(ms(clock));
        delete panel;
        std::printf("  run %d: ready %.0f ms, keystroke %.1f ms (all rows %.0f ms), unique table %.0f ms, paste %.0f ms, "
                    "save %.0f ms\n",
            run + 1, ready.back(), keystroke.back(), allRows.back(), table.back(), paste.back(), save.back());
    }
    std::printf("batch record editor, %d files (" CARVELLE_BENCHMARK_BUILD
                ", offscreen): ready %.0f ms, keystroke %.1f ms (all rows %.0f ms), "
                "unique table %.0f ms, paste with validation %.0f ms, save %.0f ms (medians)\n",
        fileCount, median(ready), median(keystroke), median(allRows), median(table), median(paste), median(save));
    return 0;
}
