#pragma once

// The services a metadata container needs, registered without a server, and text-field definitions stored in the
// record cache, for the metadata benchmarks.

#include "core/factories/zv_widget_factory.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/io/local_event_bus.h"
#include "core/models/zv_user_model.h"
#include "core/providers/melvane_providers.h"

#include "pkg_core/factories/zv_uuid_factory.h"
#include "pkg_core_vantle/utils/service_registry.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QStringList>

#include <malloc.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace MetadataBench {

// Runs the event loop until done. Objects let go with deleteLater go too: without a running exec() nothing else
// deletes them, and their pending events would make every later post search a long queue.
inline void waitUntil(const std::function<bool()>& done)
{
    QEventLoop loop;
    while (!done()) {
        loop.processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents, 50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A figure in kB of /proc/self/status, by its name with the colon ("VmRSS:").
inline long statusKb(const QByteArray& name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').first().toLong();
    }
    return 0;
}

// Resident memory in kB.
inline long residentKb()
{
    return statusKb("VmRSS:");
}

// The resident memory that is not pages of files in kB: the heap, stacks and other memory the program made, without
// the code and data of the libraries and fonts it touched.
inline long anonymousResidentKb()
{
    return statusKb("RssAnon:");
}

// What the program's heap hands out at the moment, without what the allocator keeps free or the resident pages: a
// leak shows here, where the resident size also moves with how the free memory lies.
inline long heapInUseKb()
{
    const struct mallinfo2 info = mallinfo2();
    return long((info.uordblks + info.hblkhd) / 1024);
}

// Times every event the application delivers, so that the longest turn of the event loop can be told.
class TimedApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        if (!m_timing || m_depth > 0)
            return QApplication::notify(receiver, event);
        ++m_depth;
        QElapsedTimer clock;
        clock.start();
        const bool result = QApplication::notify(receiver, event);
        longest = std::max(longest, double(clock.nsecsElapsed()) / 1e6);
        --m_depth;
        return result;
    }
    void startTiming()
    {
        longest = 0;
        m_timing = true;
    }
    void stopTiming() { m_timing = false; }
    double longest = 0;

private:
    bool m_timing = false;
    int m_depth = 0;
};

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Services
{
    RecordStore* records = nullptr;
    MetadataDefinitionsStore* definitions = nullptr;
    // "#12:0", "#12:1", ... and "veld0", "veld1", ...
    QStringList ids;
    QStringList names;
};

// Registers the services and stores count TextInput definitions; false when they did not reach the store.
inline bool registerServicesWithTextDefinitions(int count, Services& services)
{
    ServiceRegistry::registerSingleton<ZVUuidFactory>(std::make_unique<ZVUuidFactory>());
    auto* user = ServiceRegistry::registerSingleton<ZVApiUserModel, ZVUserModel>(std::make_unique<ZVUserModel>());
    user->setUserId(QStringLiteral("#5:1"));
    user->setCustomerId(QStringLiteral("#3:1"));
    ServiceRegistry::registerSingleton<LocalApiEventBus, LocalEventBus>(std::make_unique<LocalEventBus>());
    ServiceRegistry::registerSingleton<ZVWidgetFactory>(std::make_unique<ZVWidgetFactory>());
    ServiceRegistry::registerSingleton<MelvaneProviders>(std::make_unique<MelvaneProviders>());
    services.records = ServiceRegistry::registerSingleton<RecordStore>(std::make_unique<RecordStore>());
    services.definitions = ServiceRegistry::registerSingleton<MetadataDefinitionsStore>(
        std::make_unique<MetadataDefinitionsStore>(services.records));

    // Known locks first, so that storing the definitions asks no server.
    QFuture<void> last;
    for (int n = 0; n < count; ++n) {
        const QString id = QStringLiteral("#12:") + QString::number(n);
        services.ids << id;
        services.names << QStringLiteral("veld") + QString::number(n);
        JsonObjectV2 lock;
        lock.put(QStringLiteral("id"), id);
        lock.put(QStringLiteral("user"), QStringLiteral("#5:2"));
        last = services.records->actions.lock.call(EntityLocksEntityLockedMessagePayload(lock));
    }
    waitUntil([&last] { return last.isFinished(); });
    for (int n = 0; n < count; ++n) {
        DatabaseObject definition = DatabaseObject::forKlass(QStringLiteral("MetadataDefinition"));
        definition.setRecordId(services.ids.at(n));
        definition.setName(services.names.at(n));
        definition.setInputType(QStringLiteral("TextInput"));
        definition.setSortKey(QStringLiteral("B%1").arg(n, 3, 10, QLatin1Char('0')));
        definition.put(QStringLiteral("label"),
            QStringLiteral("{\"nl_NL\":\"Veld %1\",\"en_US\":\"Field %1\"}").arg(n));
        definition.put(QStringLiteral("settings"), QStringLiteral("{\"defaultValue\":\"\",\"emptyAllowed\":true}"));
        last = services.records->actions.storeSilent.call(definition);
    }
    waitUntil([&last] { return last.isFinished(); });
    return services.definitions->fetchAll().size() == count;
}

} // namespace MetadataBench
