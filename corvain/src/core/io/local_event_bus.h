/*
 * Sorts the application's local events into groups and gathers one object of each group in a
 * single bus. Code that reports something calls a Fire method on a group, which wraps the
 * arguments in an event struct and passes it to the bus; the LOCAL_API_EVENT_ON lines name the
 * events for the listening side. The groups hold no data of their own and share the bus they were
 * constructed with. In LocalEventBus each member has the same name as its type, which is why the
 * types are written with a leading "::" there.
 */
#pragma once

#include "application/zv_application_events.h"
#include "core/io/local_events.h"

#include "pkg_melvane_api/io/local_api_event_bus.h"

#include <functional>

// Inherits the constructors of EventGroup, as the other groups do, which lets LocalEventBus create
// its member with nothing but { this }.
class AlertEventHandling : public EventGroup
{
public:
    using EventGroup::EventGroup;
    // FireAlert("Copied") sends an empty clipboard text and severity ok. The default severity
    // repeats the one in AlertEvent, so change both together.
    void FireAlert(const QString& message, const QString& clipboardText = {},
        NotificationSeverity severity = NotificationSeverity::ok);
    // Pairs the listening name with the event type; local_event_bus.cpp has a
    // LOCAL_API_EVENT_ON_NAMED line for the same pair.
    LOCAL_API_EVENT_ON(Alert, AlertEvent)
};

class BasicDataEventHandling : public EventGroup
{
public:
    using EventGroup::EventGroup;
    void FireBasicDataReady();
    LOCAL_API_EVENT_ON(BasicDataReady, BasicDataReadyEvent)
};

// The lifecycle events of on-demand components. The launcher fires starting, start and info requests; the
// component that hosts open applications fires started, stopped, activate, deactivate, tab changed, push and info
// responses.
class ApplicationEventHandling : public EventGroup
{
public:
    using EventGroup::EventGroup;
    void FireApplicationStarting();
    void FireApplicationStart(const QString& componentId, const ZVApplicationInfo& info);
    // Without info the request carries JsonValue::map(), not a default-constructed JsonValue as
    // the extra of the response and started events does.
    void FireApplicationInfoRequest(const QString& componentId, const JsonValue& info = JsonValue::map());
    void FireApplicationInfoResponse(const QString& componentId, const JsonValue& info, const JsonValue& extra = {});
    void FireApplicationStarted(const QString& componentId, const JsonValue& extra = {});
    void FireApplicationStop(const QString& componentId);
    void FireApplicationStopped(const QString& componentId);
    void FireApplicationActivate(const QString& componentId);
    void FireApplicationDeactivate(const QString& componentId);
    void FireApplicationPush(const QString& componentId, const JsonValue& data);
    // Takes no id because the event has no fields.
    void FireApplicationTabChanged();
    void FireApplicationCaptionRequest(const QString& componentId);
    // Taken by value so that the function can be moved into the event; callers that pass a
    // temporary or use std::move avoid copying it.
    void FireApplicationCaptionResponse(const QString& componentId, std::function<QString()> caption);
    // These thirteen pairs cover every Fire method of the group; a new lifecycle event needs its
    // struct, a Fire method, a pair here and the matching line in local_event_bus.cpp.
    LOCAL_API_EVENT_ON(ApplicationStarting, ZVApplicationStartingEvent)
    LOCAL_API_EVENT_ON(ApplicationStart, ZVApplicationStartEvent)
    LOCAL_API_EVENT_ON(ApplicationInfoRequest, ZVApplicationInfoRequestEvent)
    LOCAL_API_EVENT_ON(ApplicationInfoResponse, ZVApplicationInfoResponseEvent)
    LOCAL_API_EVENT_ON(ApplicationStarted, ZVApplicationStartedEvent)
    LOCAL_API_EVENT_ON(ApplicationStop, ZVApplicationStopEvent)
    LOCAL_API_EVENT_ON(ApplicationStopped, ZVApplicationStoppedEvent)
    LOCAL_API_EVENT_ON(ApplicationActivate, ZVApplicationActivateEvent)
    LOCAL_API_EVENT_ON(ApplicationDeactivate, ZVApplicationDeactivateEvent)
    LOCAL_API_EVENT_ON(ApplicationPush, ZVApplicationPushEvent)
    LOCAL_API_EVENT_ON(ApplicationTabChanged, ZVApplicationTabChangedEvent)
    LOCAL_API_EVENT_ON(ApplicationCaptionRequest, ZVApplicationCaptionRequestEvent)
    LOCAL_API_EVENT_ON(ApplicationCaptionResponse, ZVApplicationCaptionResponseEvent)
};

// Both events are plain signals without data: how many fonts there are, or which one was loaded,
// is not part of them.
class FontLoaderEventHandling : public EventGroup
{
public:
    using EventGroup::EventGroup;
    void FireFontsToLoad();
    void FireFontLoaded();
};

class PopupNotificationEventHandling : public EventGroup
{
public:
    using EventGroup::EventGroup;
    // The detail has no default, so a caller without one must pass an empty string. The severity
    // defaults to info here, while an alert defaults to ok.
    void FirePopupNotification(
        const QString& message, const QString& detail, NotificationSeverity severity = NotificationSeverity::info);
    LOCAL_API_EVENT_ON(Notification, PopupNotificationEvent)
};

class ServerTimeEventHandling : public EventGroup
{
public:
    using EventGroup::EventGroup;
    void FireServerTime(const QString& time);
    LOCAL_API_EVENT_ON(ServerTime, ServerTimeEvent)
};

class MailQueueEventHandling : public EventGroup
{
public:
    using EventGroup::EventGroup;
    // The count is signed and not checked, so a negative number would reach the listeners
    // unchanged.
    void FireMailQueue(qint64 count);
    LOCAL_API_EVENT_ON(MailQueue, MailQueueEvent)
};

class ShopCartEventHandling : public EventGroup
{
public:
    using EventGroup::EventGroup;
    void FireShopCartRefresh();
    // Unlike the refresh event, this one carries JSON, which is passed on without looking at its
    // content.
    void FireShopCartFinalizing(const JsonValue& data);
    LOCAL_API_EVENT_ON(ShopCartRefresh, ShopCartRefreshEvent)
    LOCAL_API_EVENT_ON(ShopCartFinalizing, ShopCartFinalizingEvent)
};

class StatusMessageEventHandling : public EventGroup
{
public:
    using EventGroup::EventGroup;
    void FireStatusMessage(const QString& id, const QString& channel, const QString& message);
    LOCAL_API_EVENT_ON(StatusMessage, StatusMessageEvent)
};

class UsedStorageEventHandling : public EventGroup
{
public:
    using EventGroup::EventGroup;
    void FireUsedStorageUpdate(qint64 value);
    LOCAL_API_EVENT_ON(UsedStorageUpdate, UsedStorageUpdateEvent)
};

class CustomerEventHandling : public EventGroup
{
public:
    using EventGroup::EventGroup;
    void FireCustomerChanging();
};

// The one local event bus of the program: the API's groups and the application's own. Start-up registers it
// under both LocalApiEventBus and LocalEventBus.
class LocalEventBus : public LocalApiEventBus
{
    Q_OBJECT

public:
    // The base is complete before the groups are built, so the bus they receive as { this }
    // already has its LocalApiEventBus part. Within the groups, construction follows the order of
    // declaration.
    explicit LocalEventBus(QObject* parent = nullptr);
    ~LocalEventBus() override;

    ::AlertEventHandling AlertEventHandling { this };
    ::BasicDataEventHandling BasicDataEventHandling { this };
    ::ApplicationEventHandling ApplicationEventHandling { this };
    ::FontLoaderEventHandling FontLoaderEventHandling { this };
    ::PopupNotificationEventHandling PopupNotificationEventHandling { this };
    ::ServerTimeEventHandling ServerTimeEventHandling { this };
    ::MailQueueEventHandling MailQueueEventHandling { this };
    ::ShopCartEventHandling ShopCartEventHandling { this };
    ::StatusMessageEventHandling StatusMessageEventHandling { this };
    ::UsedStorageEventHandling UsedStorageEventHandling { this };
    ::CustomerEventHandling CustomerEventHandling { this };
};
