// Times, over 5,000 characters in 500 runs, one keystroke in the editor until its input has painted, and one display
// measurement with both writers; prints the medians.
#include <pkg_rich_text_editor/controllers/zv_rich_text_controller.h>
#include <pkg_rich_text_editor/widgets/zv_rich_text_editor.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QStringBuilder>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

// Each round of the loop adds a styled and a plain run of ten characters, so 250 rounds give 5,000
// characters in 500 runs. The five styles take turns, 50 runs each.
QString markup()
{
    QString text = QStringLiteral("<span><ff value=\"Roboto\"><fs value=\"12.0\"><h value=\"1.3\">");
    const QStringList opens { QStringLiteral("<b>"), QStringLiteral("<i>"), QStringLiteral("<u>"),
        QStringLiteral("<fg value=\"F44336\">"), QStringLiteral("<bg value=\"FFEB3B\">") };
    const QStringList closes { QStringLiteral("</b>"), QStringLiteral("</i>"), QStringLiteral("</u>"),
        QStringLiteral("</fg>"), QStringLiteral("</bg>") };
    // 250 styled and 250 plain runs of ten characters.
    for (int run = 0; run < 250; ++run) {
        const int kind = run % int(opens.size());
        text += opens.at(kind) % QStringLiteral("lorem ipsu") % closes.at(kind) % QStringLiteral("m dolor si");
    }
    return text + QStringLiteral("</h></fs></ff></span>");
}

// Sorts its own copy. The list must not be empty; with an even count the upper of the two middle
// values is returned, index 30 of 60.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char** argv)
{
    std::printf("%s\n", CARVELLE_BENCHMARK_BUILD);
    // Must be set before the application object is built, since the platform plugin is chosen
    // there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QFontDatabase::addApplicationFont(
        QStringLiteral("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf"));
    QTextStream out(stdout);
    constexpr int rounds = 60;

    ZVRichTextController controller({ .text = markup() });
    out << "characters " << controller.text().size() << ", runs " << controller.styleList().groupList().size() << "\n";
    ZVRichTextEditor editor(&controller, true);
    editor.resize(800, 600);
    editor.show();
    editor.input()->setFocus();
    // Lets showing, layout and focus settle before the first round is timed.
    QApplication::processEvents();
    QList<double> keystrokes;
    for (int i = 0; i < rounds; ++i) {
        TextEditingValue v = controller.value();
        // Puts the caret back in the middle of the text, so every round types at the same offset.
        // The rest of the value stays as it was.
        v.selection = TextSelection::collapsed(2500);
        controller.setValue(v);
        // Handles what the caret move queued, so that it does not count towards the keystroke.
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(editor.input(), Qt::Key_X);
        // Paints before returning, where update() would only queue the paint and leave it out of
        // the measured time.
        editor.input()->repaint();
        keystrokes << timer.nsecsElapsed() / 1e6;
    }
    out << "keystroke to paint, median: " << QString::number(median(keystrokes), 'f', 2) << " ms\n";

    // A fresh controller with its own markup, untouched by the letters typed above.
    ZVRichTextController display({ .text = markup(), .editing = false });
    // Set before the first measurement, which needs a width to break lines at.
    display.layoutWidth = 800;
    QList<double> measurements;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        (void)display.buildTextSpan(display.firstStyle());
        measurements << timer.nsecsElapsed() / 1e6;
    }
    out << "display measurement with both writers, median: " << QString::number(median(measurements), 'f', 2)
        << " ms (" << display.lineStarts.size() << " lines)\n";
    return 0;
}
