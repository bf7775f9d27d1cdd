// Opens the colour chooser dialog and the colour dropdown of the largest table (CMYK_Coated, 2,864 colours) twenty
// times each, offscreen, and prints the time of each opening until it has been painted in full (grabbed), with the mean and the
// slowest. Target: under 150 ms an opening.

#include "widgets/color/zv_color_chooser_dialog.h"
#include "widgets/color/zv_color_combo_box.h"
#include "widgets/color/zv_color_popup.h"

#include <pkg_colors/color/colors.h>
#include <pkg_widgets/dropdown/zv_dropdown.h>

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

namespace {

constexpr int rounds = 20;

void report(const char* what, const std::vector<double>& times)
{
    const double mean = std::accumulate(times.begin(), times.end(), 0.0) / double(times.size());
    const double slowest = *std::max_element(times.begin(), times.end());
    std::printf("%s: mean %.1f ms, slowest %.1f ms, first %.1f ms over %zu openings\n", what, mean, slowest,
        times.front(), times.size());
}

} // namespace

int main(int argc, char** argv)
{
    std::printf("%s\n", CARVELLE_BENCHMARK_BUILD);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    colorsInit();
    const ColorTable* table = colorspace2table(QStringLiteral("CMYK_Coated"));
    std::printf("table %s: %lld colours\n", qPrintable(table->name()), qlonglong(table->colors().size()));

    QWidget window;
    window.resize(1366, 768);
    auto* popup = new ZVColorPopup(Colorspace::CMYK_Coated, table->colors().at(100)->hex, {}, &window);
    auto* combo = new ZVColorComboBox(Colorspace::CMYK_Coated, table->colors().at(100)->hex, {}, &window);
    combo->move(0, 40);
    window.show();
    QApplication::processEvents();

    std::vector<double> dialog;
    std::vector<double> dropdown;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        popup->open();
        ZVColorChooserDialog* chooser = popup->dialog();
        (void)chooser->grab();
        dialog.push_back(double(timer.nsecsElapsed()) / 1e6);
        chooser->reject();
        QApplication::processEvents();

        timer.restart();
        combo->dropdown()->open();
        (void)combo->dropdown()->menu()->grab();
        dropdown.push_back(double(timer.nsecsElapsed()) / 1e6);
        combo->dropdown()->menu()->close();
        QApplication::processEvents();
    }
    report("chooser dialog", dialog);
    report("colour dropdown", dropdown);
    return 0;
}
