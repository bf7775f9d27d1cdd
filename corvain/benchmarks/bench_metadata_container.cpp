// A form of 200 text fields in the metadata container: the time to build it, to rebuild it and to read its values
// with fetchData, each the median of repeated runs, offscreen.

#include "core/factories/zv_widget_factory.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/io/local_event_bus.h"
#include "core/models/zv_user_model.h"
#include "core/providers/melvane_providers.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/metadata/zv_metadata_container_state.h"

#include "pkg_core/factories/zv_uuid_factory.h"
#include "pkg_core_vantle/utils/service_registry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int fieldCount = 200;
constexpr int runs = 15;

QString definitionId(int n)
{
    return QStringLiteral("#12:") + QString::number(n);
}

void waitUntil(const std::function<bool()>& done)
{
    QEventLoop loop;
    while (!done())
        loop.processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents, 50);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));

    ServiceRegistry::registerSingleton<ZVUuidFactory>(std::make_unique<ZVUuidFactory>());
    auto* user = ServiceRegistry::registerSingleton<ZVApiUserModel, ZVUserModel>(std::make_unique<ZVUserModel>());
    user->setUserId(QStringLiteral("#5:1"));
    user->setCustomerId(QStringLiteral("#3:1"));
    ServiceRegistry::registerSingleton<LocalApiEventBus, LocalEventBus>(std::make_unique<LocalEventBus>());
    ServiceRegistry::registerSingleton<ZVWidgetFactory>(std::make_unique<ZVWidgetFactory>());
    ServiceRegistry::registerSingleton<MelvaneProviders>(std::make_unique<MelvaneProviders>());
    auto* records = ServiceRegistry::registerSingleton<RecordStore>(std::make_unique<RecordStore>());
    auto* definitions = ServiceRegistry::registerSingleton<MetadataDefinitionsStore>(
        std::make_unique<MetadataDefinitionsStore>(records));

    // Known locks first, so that storing the definitions asks no server.
    QFuture<void> last;
    for (int n = 0; n < fieldCount; ++n) {
        JsonObjectV2 lock;
        lock.put(QStringLiteral("id"), definitionId(n));
        lock.put(QStringLiteral("user"), QStringLiteral("#5:2"));
        last = records->actions.lock.call(EntityLocksEntityLockedMessagePayload(lock));
    }
    waitUntil([&last] { return last.isFinished(); });

    QStringList ids;
    DatabaseObject file = DatabaseObject::forKlass(QStringLiteral("File"));
    file.setRecordId(QStringLiteral("#11:1"));
    for (int n = 0; n < fieldCount; ++n) {
        DatabaseObject definition = DatabaseObject::forKlass(QStringLiteral("MetadataDefinition"));
        definition.setRecordId(definitionId(n));
        const QString name = QStringLiteral("veld") + QString::number(n);
        definition.setName(name);
        definition.setInputType(QStringLiteral("TextInput"));
        definition.setSortKey(QStringLiteral("B%1").arg(n, 3, 10, QLatin1Char('0')));
        definition.put(QStringLiteral("label"),
            QStringLiteral("{\"nl_NL\":\"Veld %1\",\"en_US\":\"Field %1\"}").arg(n));
        definition.put(QStringLiteral("settings"), QStringLiteral("{\"defaultValue\":\"\",\"emptyAllowed\":true}"));
        last = records->actions.storeSilent.call(definition);
        ids << definitionId(n);
        file.put(name, QStringLiteral("Waarde van veld ") + QString::number(n));
    }
    waitUntil([&last] { return last.isFinished(); });
    file.setMetadataDefinitions(ids);
    if (definitions->fetchAll().size() != fieldCount) {
        std::fprintf(stderr, "the definitions did not reach the store\n");
        return 1;
    }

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
        auto container = std::make_unique<ZVMetadataContainer>(parameters);
        container->resize(800, 600);
        container->show();
        QCoreApplication::processEvents();
        build.push_back(double(clock.nsecsElapsed()) / 1e6);

        clock.restart();
        container->state()->rebuildNow();
        QCoreApplication::processEvents();
        rebuild.push_back(double(clock.nsecsElapsed()) / 1e6);

        clock.restart();
        const DatabaseObject values = container->state()->fetchData();
        fetch.push_back(double(clock.nsecsElapsed()) / 1e6);
        collected = values.length();
    }
    std::printf("metadata container, %d text fields, median of %d runs\n", fieldCount, runs);
    std::printf("  build and show:  %8.2f ms\n", median(build));
    std::printf("  rebuild:         %8.2f ms\n", median(rebuild));
    std::printf("  fetchData:       %8.3f ms (%lld values)\n", median(fetch), static_cast<long long>(collected));
    return 0;
}
