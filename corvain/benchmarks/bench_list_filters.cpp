// The list filters over 100,000 file records as a record list applies them on a rebuild: the search box's
// function, a three-row condition filter, and both through the list's filter slots. Each is run five times; the
// best and the median time are printed with the number of records that pass.

#include "base/sheets/zv_list_filter_edit_sheet_state.h"
#include "core/mixins/zv_list_filtering_mixin.h"
#include "core/vo/database_object.h"
#include "pkg_core/factories/zv_uuid_factory.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "widgets/filters/zv_list_filter_simple.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int recordCount = 100000;
// An odd number gives a true middle: with five runs the median is the sorted time at index 2.
constexpr int runs = 5;

// A file record as the server sends it, with a few metadata fields.
QString recordText(int n)
{
    // Both lists are indexed with n % 5, so file type and title go together: every pdf has the
    // title Huisstijl and every png Jaarverslag.
    static const char* kinds[] = { "pdf", "png", "jpg", "docx", "xlsx" };
    static const char* titles[] = { "Huisstijl", "Jaarverslag", "Folder voorjaar", "Logo", "Affiche" };
    // Record 11 becomes bestand-11.png with titel "Jaarverslag 2011" and oplage 11. That titel
    // returns wherever n % 25 is 11, in 4,000 of the 100,000 records. The last marker is padded to
    // three digits, so record 7 ends in 007 and all times have the same length.
    return QStringLiteral("{\"@rid\":\"#31:%1\",\"@class\":\"File\",\"@version\":3,\"active\":1,\"customer\":\"#21:0\","
                          "\"folder\":\"#30:%2\",\"name\":\"bestand-%1.%3\",\"titel\":\"%4 %5\",\"kenmerk\":\"K-%6\","
                          "\"oplage\":%7,\"_fileType\":\"%3\",\"locked\":false,\"metadataDefinitions\":[\"#33:300\","
                          "\"#33:303\",\"#33:800\"],\"_persistTime\":1718000000%8}")
        .arg(n)
        .arg(n % 40)
        .arg(QString::fromLatin1(kinds[n % 5]))
        .arg(QString::fromLatin1(titles[n % 5]))
        .arg(2000 + n % 25)
        .arg(n % 997)
        .arg(n % 5000)
        .arg(n % 1000, 3, 10, QLatin1Char('0'));
}

// Times only the call of run, which returns how many records it kept. The count printed is that of
// the last run, and the total beside it is always recordCount, so run has to filter the whole
// list.
void measure(const char* what, const std::function<qsizetype()>& run)
{
    std::vector<qint64> times;
    qsizetype kept = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        kept = run();
        times.push_back(clock.nsecsElapsed());
    }
    std::sort(times.begin(), times.end());
    std::printf("%-48s best %7.1f ms  median %7.1f ms  (%lld of %d records pass)\n", what, double(times.front()) / 1e6,
        double(times[runs / 2]) / 1e6, static_cast<long long>(kept), recordCount);
}

} // namespace

int main(int argc, char* argv[])
{
    std::printf("%s\n", CARVELLE_BENCHMARK_BUILD);
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    ServiceRegistry::registerSingleton<ZVUuidFactory>(std::make_unique<ZVUuidFactory>());

    QList<DatabaseObject> records;
    // The records are parsed once, before the first measurement, and all the filters read this
    // same list.
    records.reserve(recordCount);
    for (int n = 0; n < recordCount; ++n)
        records.append(DatabaseObject::fromJsonString(recordText(n)));

    ZVListFilterSimple box({});
    // Calls the box's change handler directly in place of typing; it must come before the filter
    // is requested in the next statement.
    box._ON_Change(QStringLiteral("Verslag 2011"));
    const ZVListFilteringMixin::RecordFilter simple = box.doApplyFilter();
    // Names ending in .pdf occur where n % 5 is 0, in 20,000 records, and those same records have
    // the titel Huisstijl. The limit 25 is passed as text, while the records hold oplage as a
    // number.
    const ZVListFilterEditSheetState::Rows rows {
        ListFilterObject(QStringLiteral("name"), QStringLiteral("endsWith"), JsonValue(".pdf"), QStringLiteral("r1")),
        ListFilterObject(QStringLiteral("titel"), QStringLiteral("contains"), JsonValue("huis"), QStringLiteral("r2")),
        ListFilterObject(QStringLiteral("oplage"), QStringLiteral("greaterThan"), JsonValue("25"), QStringLiteral("r3")),
    };
    // The three rows, but every record passes the first two: the third row tests them all.
    const ZVListFilterEditSheetState::Rows wide {
        ListFilterObject(QStringLiteral("name"), QStringLiteral("contains"), JsonValue("bestand"), QStringLiteral("w1")),
        ListFilterObject(QStringLiteral("customer"), QStringLiteral("equals"), JsonValue("#21:0"), QStringLiteral("w2")),
        ListFilterObject(QStringLiteral("oplage"), QStringLiteral("lessThan"), JsonValue("3"), QStringLiteral("w3")),
    };

    measure("simple filter \"Verslag 2011\"", [&] { return simple(records, std::nullopt).size(); });
    measure("three condition rows", [&] { return ZVListFilterEditSheetState::doApplyFilter(records, rows).size(); });
    // An oplage below 3 occurs where n % 5000 is 0, 1 or 2, which is 60 of the 100,000 records.
    measure("three condition rows, none narrowing early",
        [&] { return ZVListFilterEditSheetState::doApplyFilter(records, wide).size(); });
    ZVListFilteringMixin list;
    // bind fixes the rows, leaving a function of the shape the list's slots take.
    list.second = ZVListFilterEditSheetState::bind(&ZVListFilterEditSheetState::doApplyFilter, wide);
    list.third = simple;
    // The two slots ask for different records: an oplage below 3 means n % 25 is 0, 1 or 2, while
    // a titel with 2011 needs 11.
    measure("both through the list's filter slots", [&] { return list.listFilter(records).size(); });
    return 0;
}
