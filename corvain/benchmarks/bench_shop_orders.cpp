// The shop orders application over 500 cached orders: one sort of the list by the order name, which computes every
// order's name on a copy before it sorts, and the names alone.
#include "metadata_bench_support.h"

#include "base/applications/zv_shop_orders_app/zv_shop_order_records.h"
#include "base/applications/zv_shop_orders_app/zv_shop_orders_app.h"
#include "core/flux/customers_store.h"
#include "core/flux/shop_carts_store.h"
#include "widgets/lists/zv_record_grid_view.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/lists/zv_record_tile_view.h"

#include <pkg_state_management/zv_provider.h>
#include <pkg_widgets/scaffold/zv_scaffold_model.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <cstdio>

namespace {

constexpr int orderCount = 500;
// An odd number, so that median(), which takes the element at size / 2, gives the true middle:
// index 10 of 21 sorted times.
constexpr int rounds = 21;

double ms(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    // Qt picks its platform plugin when the QApplication is constructed, so this has to be set
    // before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Sends the QStandardPaths locations to test directories, so that settings read or written
    // through them are not the user's own. It has to come before the services and the application
    // are created.
    QStandardPaths::setTestModeEnabled(true);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false\n*.critical=false"));
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    MetadataBench::Services services;
    // With a count of 0 no text definitions are made. The waits inside then return at once, as a
    // default-constructed QFuture counts as finished, and the call succeeds when the definitions
    // store is empty.
    if (!MetadataBench::registerServicesWithTextDefinitions(0, services)) {
        std::fprintf(stderr, "the services could not be registered\n");
        return 1;
    }
    auto* customers = ServiceRegistry::registerSingleton<CustomersStore>(std::make_unique<CustomersStore>(services.records));
    auto* carts = ServiceRegistry::registerSingleton<ShopCartsStore>(std::make_unique<ShopCartsStore>(services.records));
    services.records->actions.storeSilent.call(DatabaseObject::fromJsonString(
        QStringLiteral(R"({"@rid":"#3:1","@class":"Customer","@version":1,"name":"Bench","orderPrefix":"AB"})")));
    QFuture<void> last;
    // The number r * 7919 % 100000 scatters the orders: r = 1 gives 7919 and r = 13 gives 2947. As
    // 7919 shares no factor with 100000, no two orders get the same number. The 50 orders whose r
    // is a multiple of ten get none.
    for (int r = 0; r < orderCount; ++r) {
        DatabaseObject order = DatabaseObject::forKlass(QStringLiteral("ShopCart"));
        order.setRecordId(QStringLiteral("#35:") + QString::number(10000 + r));
        order.setVersion(1);
        order.setCustomer(QStringLiteral("#3:1"));
        order.put(QStringLiteral("user"), QStringLiteral("#5:1"));
        order.put(QStringLiteral("finalized"), true);
        order.put(QStringLiteral("processed"), true);
        // Every tenth order without a number ("n.v.t."), the others in shuffled order.
        if (r % 10 != 0)
            order.put(QStringLiteral("orderNumber"), qint64((r * 7919) % 100000));
        order.put(QStringLiteral("reference"), QStringLiteral("Referentie %1").arg(r));
        order.put(QStringLiteral("address"), QStringLiteral("Straat %1\n1234 AB Plaats").arg(r));
        order.put(QStringLiteral("productionPath"), QStringLiteral("/Shop/Productie/%1").arg(r));
        order.put(QStringLiteral("__username"), QStringLiteral("Gebruiker %1").arg(r % 17));
        order.put(QStringLiteral("_persistTime"), qint64(1765000000000) + r * 1000);
        order.setMetadataDefinitions({});
        last = services.records->actions.storeSilent.call(order);
    }
    MetadataBench::waitUntil([&last] { return last.isFinished(); });
    // Stops before anything is timed when an order is absent or the customer that the orders name
    // cannot be fetched, as the figures would then be of a smaller job.
    if (carts->fetchAllIds().size() != orderCount || !customers->fetch(QStringLiteral("#3:1"))) {
        std::fprintf(stderr, "the orders did not reach the store\n");
        return 1;
    }

    QWidget window;
    window.resize(1366, 768);
    new ZVProvider<ZVScaffoldModel>(&window, [](QObject*) { return new ZVScaffoldModel; });
    auto* layout = new QVBoxLayout(&window);
    window.show();
    auto* orders = new ZVShopOrdersApp(JsonObjectV2::fromJsonString(QStringLiteral("{\"componentId\":\"bench\"}")));
    layout->addWidget(orders);
    // recordList() can still be null here, so it is tested before it is used. The test for page
    // records is needed because a list without rows could count as settled too.
    MetadataBench::waitUntil([orders] {
        return orders->isSettingsLoaded() && orders->recordList() && orders->recordList()->isSettled()
            && !orders->recordList()->pageRecords().isEmpty();
    });
    ZVRecordList* list = orders->recordList();
    // The column is found by its field, so the benchmark does not depend on the column order; -1
    // stands for not found.
    int nameColumn = -1;
    const QList<ZVRecordListColumn> columns = list->tableColumns();
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).field == QLatin1String("name"))
            nameColumn = i;
    }
    if (nameColumn < 0) {
        std::fprintf(stderr, "the list has no name column\n");
        return 1;
    }

    std::printf("shop orders application, %d cached orders (" CARVELLE_BENCHMARK_BUILD ", offscreen)\n", orderCount);
    std::vector<double> sorts;
    std::vector<double> names;
    // The flag passed to the sort alternates, true in the even rounds, so that a round does not
    // repeat the sort just done. The time is taken when _ON_Sort returns; the wait for the list to
    // settle comes after it and is not counted, but gives the next round a list at rest.
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        list->_ON_Sort(nameColumn, round % 2 == 0);
        sorts.push_back(ms(clock));
        MetadataBench::waitUntil([list] { return list->isSettled(); });

        const QList<DatabaseObject> all = carts->fetchAll();
        // Restarted after fetchAll, so that fetching the orders is not part of the names' time.
        clock.restart();
        for (const DatabaseObject& order : all)
            (void)ShopOrderRecords::prepared(order, customers);
        names.push_back(ms(clock));
    }
    const QString first = list->sortedRecords().isEmpty() ? QString() : list->sortedRecords().constFirst().name();
    // The target is just printed: a slower median does not change the exit code.
    std::printf("  one sort by name, names computed   median %7.2f ms   worst %7.2f ms   (target 20 ms)\n",
        MetadataBench::median(sorts), *std::max_element(sorts.begin(), sorts.end()));
    std::printf("  the %d names alone                 median %7.2f ms   worst %7.2f ms   (first after the last sort: %s)\n",
        orderCount, MetadataBench::median(names), *std::max_element(names.begin(), names.end()), qPrintable(first));
    // Deleted by hand while the window and the services are still there. A deleted child widget
    // leaves its parent, so the window does not delete it again.
    delete orders;
    return 0;
}
