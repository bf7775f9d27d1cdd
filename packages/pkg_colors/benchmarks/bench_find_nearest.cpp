// Times nearest-color lookups in every built-in table and prints the time per lookup.
#include "pkg_colors/color/colors.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <cstdio>
#include <random>

int main(int argc, char** argv)
{
    std::printf("%s\n", CARVELLE_BENCHMARK_BUILD);
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QElapsedTimer building;
    building.start();
    colorsInit();
    out << "building the six tables: " << QString::number(building.nsecsElapsed() / 1e6, 'f', 2) << " ms\n";
    constexpr int lookups = 100000;
    // The fixed seed gives the same colors on each run, so times from two builds compare like with
    // like.
    std::mt19937 random(42);
    std::uniform_int_distribution<int> channel(0, 255);
    std::vector<RGB> colors;
    colors.reserve(lookups);
    for (int i = 0; i < lookups; ++i)
        colors.emplace_back(channel(random), channel(random), channel(random));

    for (const ColorTable* table : aCOLORS()) {
        for (const int count : { 1, 5 }) {
            // Summing the result sizes uses every lookup's answer, so the calls can't be dropped
            // as unused; with count 1 a table that has rows adds up to 100000.
            qsizetype checksum = 0;
            QElapsedTimer timer;
            timer.start();
            for (const RGB& color : colors)
                checksum += findNearest(*table, color, count).size();
            // Nanoseconds to microseconds, then per lookup: 250 ms in all gives 2.5 us.
            const double micros = double(timer.nsecsElapsed()) / 1000.0 / lookups;
            // colors() makes the row objects on its first call, so it is asked only after the time
            // is taken.
            out << table->name().leftJustified(24) << " rows "
                << QString::number(table->colors().size()).rightJustified(5) << "  count " << count << "  "
                << QString::number(micros, 'f', 3) << " us per lookup"
                << "  (" << checksum << ")\n";
        }
    }
    return 0;
}
