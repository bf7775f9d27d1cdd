#pragma once

#include "application/zv_application_info.h"

#include "pkg_core_vantle/utils/event_bus.h"

#include <QObject>
#include <QString>

class LocalEventBus;
struct ZVApplicationInfoResponseEvent;
struct ZVApplicationStartedEvent;

// Opens one application or side panel through the application events: announces it, and half a second later asks
// the container to start it, or, for an info with a push value, first asks the container for the component's info.
// Made anew for every launch; it deletes itself once it has fired the start without a push value, or once the
// started event of its component has come.
class ApplicationLauncherService : public QObject
{
    Q_OBJECT

public:
    static constexpr int startDelayMs = 500;

    // Without a bus the registry's LocalEventBus is used. The launcher is the bus's child when it has no parent;
    // either way it is deleted with the bus.
    explicit ApplicationLauncherService(LocalEventBus* bus = nullptr, QObject* parent = nullptr);

    QString componentId;
    ZVApplicationInfo info;

    // Returns at once.
    void doLaunch();

    void _EB_ApplicationInfoResponse(const ZVApplicationInfoResponseEvent& event);
    void _EB_ApplicationStarted(const ZVApplicationStartedEvent& event);

private:
    LocalEventBus* m_bus;
    EventBusSubscription m_infoResponses;
    EventBusSubscription m_started;
};
