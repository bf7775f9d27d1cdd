#include "application/application_launcher_service.h"

#include "application/zv_application_events.h"
#include "core/io/local_event_bus.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_vantle_flux/microtasks.h"

#include <QLoggingCategory>
#include <QTimer>

Q_LOGGING_CATEGORY(lcApplicationLauncherService, "ApplicationLauncherService", QtWarningMsg)

ApplicationLauncherService::ApplicationLauncherService(LocalEventBus* bus, QObject* parent)
    : QObject(parent)
    , m_bus(bus ? bus : &ServiceRegistry::get<LocalEventBus>())
{
    // The bus belongs to one client: a launch still pending when that client is torn down dies with it, also when
    // its parent would outlive the bus.
    if (!parent)
        setParent(m_bus);
    else
        connect(m_bus, &QObject::destroyed, this, [this] { delete this; });
}

void ApplicationLauncherService::doLaunch()
{
    qCInfo(lcApplicationLauncherService).noquote() << QStringLiteral("doLaunch ") + info.componentTag;
    m_bus->ApplicationEventHandling.FireApplicationStarting();
    m_infoResponses = m_bus->ApplicationEventHandling.OnApplicationInfoResponse(
        this, &ApplicationLauncherService::_EB_ApplicationInfoResponse);
    QTimer::singleShot(startDelayMs, this, [this] {
        Microtasks::schedule(this, [this] {
            if (!info.pushValue.trimmed().isEmpty()) {
                m_bus->ApplicationEventHandling.FireApplicationInfoRequest(componentId, JsonValue(info.toMap()));
                return;
            }
            m_bus->ApplicationEventHandling.FireApplicationStart(componentId, info);
            // Started without waiting for an answer: the launch is over.
            m_infoResponses.cancel();
            m_started.cancel();
            deleteLater();
        });
    });
}

void ApplicationLauncherService::_EB_ApplicationInfoResponse(const ZVApplicationInfoResponseEvent& event)
{
    if (event.componentId != componentId)
        return;
    m_infoResponses.cancel();
    m_started = m_bus->ApplicationEventHandling.OnApplicationStarted(
        this, &ApplicationLauncherService::_EB_ApplicationStarted);
    Microtasks::schedule(this, [this] { m_bus->ApplicationEventHandling.FireApplicationStart(componentId, info); });
}

void ApplicationLauncherService::_EB_ApplicationStarted(const ZVApplicationStartedEvent& event)
{
    if (event.componentId != componentId)
        return;
    m_started.cancel();
    // Nothing listens any more; a timed start still pending keeps the launcher until it has fired.
    QTimer::singleShot(startDelayMs, this, &QObject::deleteLater);
}
