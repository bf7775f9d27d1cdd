// A form of 200 text fields in the metadata container: the time to build it, to rebuild it and to read its values
// with fetchData, each the median of repeated runs, offscreen.

#include "metadata_bench_support.h"

#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/metadata/zv_metadata_container_state.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>

#include <cstdio>

namespace {

constexpr int fieldCount = 200;
constexpr int runs = 15;

} // namespace

using MetadataBench::median;

int main(int argc, char* argv[])
{
    std::printf("%s\n", CARVELLE_BENCHMARK_BUILD);
    // Qt picks its platform plugin while the application object is constructed, so the variable
    // has to be in the environment before the next line.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));

    MetadataBench::Services services;
    if (!MetadataBench::registerServicesWithTextDefinitions(fieldCount, services)) {
        std::fprintf(stderr, "the definitions did not reach the store\n");
        return 1;
    }
    DatabaseObject file = DatabaseObject::forKlass(QStringLiteral("File"));
    file.setRecordId(QStringLiteral("#11:1"));
    // Indexes services.names, so the setup above must have filled in at least fieldCount names;
    // the field at index 7 gets "Waarde van veld 7".
    for (int n = 0; n < fieldCount; ++n)
        file.put(services.names.at(n), QStringLiteral("Waarde van veld ") + QString::number(n));
    file.setMetadataDefinitions(services.ids);
    MetadataDefinitionsStore* definitions = services.definitions;

    ZVMetadataContainer::Parameters parameters;
    parameters.entity = file;
    parameters.metadataDefinitionsStore = definitions;
    parameters.hideFileType = true;

    std::vector<double> build;
    std::vector<double> rebuild;
    std::vector<double> fetch;
    QElapsedTimer clock;
    qsizetype collected = 0;
    for (int run = 0; run < runs; ++run) {
        clock.start();
        // Each run builds a new container from the same parameters. It is destroyed at the end of
        // the loop body, after the last reading, so its teardown falls in none of the three
        // figures.
        auto container = std::make_unique<ZVMetadataContainer>(parameters);
        container->resize(800, 600);
        container->show();
        // Showing a widget leaves work in the event queue; handling it before the clock is read
        // counts it in the build time. The rebuild below is measured the same way.
        QCoreApplication::processEvents();
        build.push_back(double(clock.nsecsElapsed()) / 1e6);

        clock.restart();
        container->state()->rebuildNow();
        QCoreApplication::processEvents();
        rebuild.push_back(double(clock.nsecsElapsed()) / 1e6);

        // No events are handled in this part, so the figure is the fetchData call alone.
        clock.restart();
        const DatabaseObject values = container->state()->fetchData();
        fetch.push_back(double(clock.nsecsElapsed()) / 1e6);
        collected = values.length();
    }
    std::printf("metadata container, %d text fields, median of %d runs\n", fieldCount, runs);
    std::printf("  build and show:  %8.2f ms\n", median(build));
    std::printf("  rebuild:         %8.2f ms\n", median(rebuild));
    // The width of qsizetype depends on the platform, while %lld needs a long long.
    std::printf("  fetchData:       %8.3f ms (%lld values)\n", median(fetch), static_cast<long long>(collected));
    return 0;
}
