// A page of 100 table rows of 15 text fields, each row built by a container state that is never shown, as a record
// list builds its page: the time per page (median of repeated runs) and the memory the rows of one page hold.

#include "metadata_bench_support.h"

#include "widgets/metadata/zv_metadata_container_state.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>

#include <cstdio>

namespace {

constexpr int fieldCount = 15;
constexpr int rowCount = 100;
constexpr int runs = 15;

struct Row
{
    // Members are destroyed in reverse order, so the rendered row goes before the state that made
    // it. Keep the state declared first.
    std::unique_ptr<ZVMetadataContainerState> state;
    ZVDataTableRow row;
};

} // namespace

int main(int argc, char* argv[])
{
    std::printf("%s\n", CARVELLE_BENCHMARK_BUILD);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));

    MetadataBench::Services services;
    if (!MetadataBench::registerServicesWithTextDefinitions(fieldCount, services)) {
        std::fprintf(stderr, "the definitions did not reach the store\n");
        return 1;
    }
    MetadataDefinitionsStore* definitions = services.definitions;
    const QStringList& ids = services.ids;
    // A copy, so the name appended next does not end up in services.names. The list then has 16
    // entries, and the text loop below stops at index 14, before the persist time.
    QStringList fields = services.names;
    fields << QStringLiteral("_persistTime");

    QList<ZVMetadataContainer::Parameters> page;
    for (int r = 0; r < rowCount; ++r) {
        DatabaseObject file = DatabaseObject::forKlass(QStringLiteral("File"));
        file.setRecordId(QStringLiteral("#11:") + QString::number(r));
        file.setVersion(1);
        file.setMetadataDefinitions(ids);
        for (int n = 0; n < fieldCount; ++n)
            file.put(fields.at(n), QStringLiteral("Rij %1, veld %2").arg(r).arg(n));
        // The base does not fit in 32 bits, so the sum is made in long long; row 99 gets
        // 1765846800099.
        file.put(QStringLiteral("_persistTime"), 1765846800000LL + r);
        ZVMetadataContainer::Parameters parameters;
        parameters.entity = file;
        parameters.metadataDefinitionsStore = definitions;
        parameters.viewtype = ViewType::table;
        parameters.mode = ZVMetadataContainerMode::view;
        parameters.showSystemFields = true;
        parameters.fields = fields;
        page << parameters;
    }

    std::vector<double> times;
    long heldKb = 0;
    qsizetype cells = 0;
    QElapsedTimer clock;
    for (int run = 0; run < runs; ++run) {
        const long before = MetadataBench::residentKb();
        clock.start();
        std::vector<Row> rows;
        // Room for the whole page up front, so the vector does not reallocate and move its rows
        // while they are being built.
        rows.reserve(rowCount);
        for (const ZVMetadataContainer::Parameters& parameters : std::as_const(page)) {
            Row row { std::make_unique<ZVMetadataContainerState>(), {} };
            row.row = row.state->renderTableRow(parameters);
            rows.push_back(std::move(row));
        }
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
        // Read after the clock has stopped but while the rows are still alive. A later run can
        // reuse heap that an earlier one freed and show little growth, so the largest counts: 900,
        // 40 and -10 kB give 900.
        heldKb = std::max(heldKb, MetadataBench::residentKb() - before);
        // Has to come before the clear, since back() needs a row.
        cells = rows.back().row.cells.size();
        rows.clear();
        QCoreApplication::processEvents();
    }
    const double pageMs = MetadataBench::median(times);
    std::printf("metadata table rows, %d rows of %d text fields and a persist time, median of %d runs\n", rowCount,
        fieldCount, runs);
    std::printf("  page of rows:    %8.2f ms (%lld cells a row)\n", pageMs, static_cast<long long>(cells));
    std::printf("  per row:         %8.3f ms\n", pageMs / rowCount);
    // Converted before dividing to keep the fraction: 1250 kB over 100 rows prints 12.5, not 12.
    std::printf("  memory per row:  %8.1f kB (largest growth of a page while its rows are held)\n",
        double(heldKb) / rowCount);
    return 0;
}
