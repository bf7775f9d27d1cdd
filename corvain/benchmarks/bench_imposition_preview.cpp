// Opens the 16x16 grid template of the demo fixtures in the imposition editor against the loopback server and types
// into the page width field, one key at a time; prints the time from each keystroke until the server's new picture
// is shown, with the mean, the median and the slowest. Target: under 100 ms.

#include "metadata_session.h"

#include "base/applications/zv_file_record_editor_imposition_app.h"
#include "core/models/zv_imposition_parameters_model.h"
#include "core/factories/zv_widget_factory.h"
#include "widgets/imposition/zv_imposition_page_forms.h"
#include "widgets/imposition/zv_imposition_page_preview.h"
#include "widgets/imposition/zv_imposition_panels.h"
#include "widgets/imposition/zv_imposition_scaffold.h"
#include "widgets/input/zv_bounded_number_input.h"

#include "pkg_core_vantle/models/zv_validation_report_model.h"
#include "pkg_state_management/zv_multi_provider.h"
#include "pkg_widgets/scaffold/zv_scaffold_model.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

int main(int argc, char** argv)
{
    std::printf("%s\n", CARVELLE_BENCHMARK_BUILD);
    // A platform already set in the environment is kept, so the benchmark can also run in a
    // visible window; offscreen is only the default.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    MetadataSession session;
    // The record opened below is taken from this session, so nothing can start before the login
    // has succeeded.
    if (!session.logIn(QStringLiteral("demo"), QStringLiteral("demo"))) {
        std::fprintf(stderr, "login failed\n");
        return 1;
    }
    QWidget window;
    // Child widgets without a locale of their own inherit this one, which keeps number formatting
    // independent of the machine's settings.
    window.setLocale(QLocale(QLocale::English));
    ZVMultiProvider::install(&window,
        { ZVMultiProvider::of<ZVValidationReportModel>([](QObject*) { return new ZVValidationReportModel; }),
            ZVMultiProvider::of<ZVScaffoldModel>([](QObject*) { return new ZVScaffoldModel; }) });
    auto* layout = new QVBoxLayout(&window);
    JsonObjectV2 parameters;
    parameters.put(QStringLiteral("componentId"), QStringLiteral("bench"));
    parameters.put(QStringLiteral("payload"), session.recordOrEmpty(QStringLiteral("#31:3408")).toString());
    const auto creator = ZVWidgetFactory().factory(ZVFileRecordEditorImpositionApp::tag);
    auto* app = qobject_cast<ZVFileRecordEditorImpositionApp*>((*creator)(QString(), parameters));
    app->setParent(&window);
    layout->addWidget(app);
    window.resize(1366, 768);
    window.show();
    ZVImpositionPagePreview* preview = app->editor()->preview();
    // Counts the pictures and is never reset; each wait looks for a rise above an earlier value.
    int shown = 0;
    QObject::connect(preview, &ZVImpositionPagePreview::pictureShown, [&shown] { ++shown; });
    // Waiting for the first picture keeps the cost of opening the editor out of the first
    // keystroke's time.
    if (!QTest::qWaitFor([&shown] { return shown > 0; }, 10000)) {
        std::fprintf(stderr, "no first picture\n");
        return 1;
    }
    app->editor()->panels()->_ON_ExpansionChanged(3, false);
    // Keeps the event loop running for a moment, so that work set off by the panel change is not
    // mixed into the first measurement.
    QTest::qWait(300);
    // Found by type and object name together, so renaming the field's object or changing its class
    // ends the run here.
    auto* width = app->findChild<ZVBoundedNumberInput*>(QStringLiteral("pageWidth"));
    if (!width) {
        std::fprintf(stderr, "no page width field\n");
        return 1;
    }
    QLineEdit* edit = width->lineEdit();
    edit->setFocus();
    std::vector<double> times;
    // The last digit of the width replaced: the erase and the key make one request, as in one turn of typing.
    const QString digits = QStringLiteral("123456789012345678901234567890123456789");
    // Neighbouring digits always differ, also where 9 is followed by 0, so from the second pass on
    // each key gives a width other than the one before.
    for (const QChar digit : digits) {
        // End drops a selection and puts the cursor behind the last digit, so Backspace removes
        // exactly that one.
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_Backspace);
        // Read after the erase and just before the key, so pictures shown earlier cannot end the
        // wait.
        const int before = shown;
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(edit, digit.toLatin1());
        // qWaitFor sleeps about 10 ms between its checks, so a measured time can include the rest
        // of such a sleep. Differences smaller than that say little.
        if (!QTest::qWaitFor([&] { return shown > before; }, 5000)) {
            std::fprintf(stderr, "no picture after a keystroke\n");
            return 1;
        }
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        // Falls between two measurements and is in neither of them.
        QTest::qWait(5);
    }
    // Sorted in a copy, leaving times in typing order. With 39 samples, index 39 / 2 = 19 is the
    // exact middle.
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    const double mean = std::accumulate(times.begin(), times.end(), 0.0) / double(times.size());
    std::printf("keystroke to new 16x16 preview: mean %.1f ms, median %.1f ms, slowest %.1f ms over %zu keystrokes "
                "(target < 100 ms)\n",
        mean, sorted[sorted.size() / 2], sorted.back(), times.size());
    return 0;
}
