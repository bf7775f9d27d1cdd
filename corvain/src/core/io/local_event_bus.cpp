/*
 * Builds one event value per Fire call and hands it to the bus that the group belongs to through
 * m_bus->fire. The methods check, convert and store nothing, so a listener gets the arguments just
 * as the caller gave them. Events with several values are filled by position in braces, so the
 * order of the arguments must follow the order of the fields in the event's struct. The macro
 * lines after the Fire methods tie a listening name to its event type and repeat the pairs
 * declared in the header.
 */
#include "core/io/local_event_bus.h"

// An omitted clipboardText arrives as an empty string. The severity is passed on every call, so
// the struct's own initial value for it has no effect on alerts fired here.
void AlertEventHandling::FireAlert(const QString& message, const QString& clipboardText, NotificationSeverity severity)
{
    m_bus->fire(AlertEvent { message, clipboardText, severity });
}

void BasicDataEventHandling::FireBasicDataReady()
{
    m_bus->fire(BasicDataReadyEvent());
}

void ApplicationEventHandling::FireApplicationStarting()
{
    m_bus->fire(ZVApplicationStartingEvent());
}

void ApplicationEventHandling::FireApplicationStart(const QString& componentId, const ZVApplicationInfo& info)
{
    m_bus->fire(ZVApplicationStartEvent { componentId, info });
}

void ApplicationEventHandling::FireApplicationInfoRequest(const QString& componentId, const JsonValue& info)
{
    m_bus->fire(ZVApplicationInfoRequestEvent { componentId, info });
}

// The component id is the only field that both the info request and this response carry besides
// their JSON, so it is what ties an answer to its question.
void ApplicationEventHandling::FireApplicationInfoResponse(
    const QString& componentId, const JsonValue& info, const JsonValue& extra)
{
    m_bus->fire(ZVApplicationInfoResponseEvent { componentId, info, extra });
}

void ApplicationEventHandling::FireApplicationStarted(const QString& componentId, const JsonValue& extra)
{
    m_bus->fire(ZVApplicationStartedEvent { componentId, extra });
}

// Stop and stopped carry the same single id but are separate event types, so swapping the two
// structs would still compile while reaching the wrong listeners.
void ApplicationEventHandling::FireApplicationStop(const QString& componentId)
{
    m_bus->fire(ZVApplicationStopEvent { componentId });
}

void ApplicationEventHandling::FireApplicationStopped(const QString& componentId)
{
    m_bus->fire(ZVApplicationStoppedEvent { componentId });
}

void ApplicationEventHandling::FireApplicationActivate(const QString& componentId)
{
    m_bus->fire(ZVApplicationActivateEvent { componentId });
}

void ApplicationEventHandling::FireApplicationDeactivate(const QString& componentId)
{
    m_bus->fire(ZVApplicationDeactivateEvent { componentId });
}

void ApplicationEventHandling::FireApplicationPush(const QString& componentId, const JsonValue& data)
{
    m_bus->fire(ZVApplicationPushEvent { componentId, data });
}

// Names no component, unlike activate and deactivate, so a listener learns only that the tab
// changed and must find out elsewhere which one is current.
void ApplicationEventHandling::FireApplicationTabChanged()
{
    m_bus->fire(ZVApplicationTabChangedEvent());
}

void ApplicationEventHandling::FireApplicationCaptionRequest(const QString& componentId)
{
    m_bus->fire(ZVApplicationCaptionRequestEvent { componentId });
}

// Sends a function instead of finished text: the caption is worked out when a listener calls it,
// so whatever the function captures must still be alive then. An empty function is passed on as
// well, and calling one throws std::bad_function_call.
void ApplicationEventHandling::FireApplicationCaptionResponse(
    const QString& componentId, std::function<QString()> caption)
{
    // The move spares a copy of the captured state; the parameter must not be used after this.
    m_bus->fire(ZVApplicationCaptionResponseEvent { componentId, std::move(caption) });
}

void FontLoaderEventHandling::FireFontsToLoad()
{
    m_bus->fire(FontsToLoadEvent());
}

void FontLoaderEventHandling::FireFontLoaded()
{
    m_bus->fire(FontLoadedEvent());
}

// Message and detail are both strings, so swapping them compiles without complaint; they must stay
// in the order of the fields in PopupNotificationEvent.
void PopupNotificationEventHandling::FirePopupNotification(
    const QString& message, const QString& detail, NotificationSeverity severity)
{
    m_bus->fire(PopupNotificationEvent { message, detail, severity });
}

void ServerTimeEventHandling::FireServerTime(const QString& time)
{
    m_bus->fire(ServerTimeEvent { time });
}

void MailQueueEventHandling::FireMailQueue(qint64 count)
{
    m_bus->fire(MailQueueEvent { count });
}

void ShopCartEventHandling::FireShopCartRefresh()
{
    m_bus->fire(ShopCartRefreshEvent());
}

void ShopCartEventHandling::FireShopCartFinalizing(const JsonValue& data)
{
    m_bus->fire(ShopCartFinalizingEvent { data });
}

// All three fields are strings, so only their position keeps them apart. A running download, for
// example, passes its component id, then "download-progress", then a text such as "Download: ...,
// 40%".
void StatusMessageEventHandling::FireStatusMessage(const QString& id, const QString& channel, const QString& message)
{
    m_bus->fire(StatusMessageEvent { id, channel, message });
}

void UsedStorageEventHandling::FireUsedStorageUpdate(qint64 value)
{
    m_bus->fire(UsedStorageUpdateEvent { value });
}

void CustomerEventHandling::FireCustomerChanging()
{
    m_bus->fire(CustomerChangingEvent());
}

// Each line matches a LOCAL_API_EVENT_ON line of the same group in the header, so a name or event
// type changed in one place must be changed in the other. The popup group listens under the name
// Notification, not PopupNotification.
LOCAL_API_EVENT_ON_NAMED(AlertEventHandling, Alert, AlertEvent)
LOCAL_API_EVENT_ON_NAMED(BasicDataEventHandling, BasicDataReady, BasicDataReadyEvent)
LOCAL_API_EVENT_ON_NAMED(ApplicationEventHandling, ApplicationStarting, ZVApplicationStartingEvent)
LOCAL_API_EVENT_ON_NAMED(ApplicationEventHandling, ApplicationStart, ZVApplicationStartEvent)
LOCAL_API_EVENT_ON_NAMED(ApplicationEventHandling, ApplicationInfoRequest, ZVApplicationInfoRequestEvent)
LOCAL_API_EVENT_ON_NAMED(ApplicationEventHandling, ApplicationInfoResponse, ZVApplicationInfoResponseEvent)
LOCAL_API_EVENT_ON_NAMED(ApplicationEventHandling, ApplicationStarted, ZVApplicationStartedEvent)
LOCAL_API_EVENT_ON_NAMED(ApplicationEventHandling, ApplicationStop, ZVApplicationStopEvent)
LOCAL_API_EVENT_ON_NAMED(ApplicationEventHandling, ApplicationStopped, ZVApplicationStoppedEvent)
LOCAL_API_EVENT_ON_NAMED(ApplicationEventHandling, ApplicationActivate, ZVApplicationActivateEvent)
LOCAL_API_EVENT_ON_NAMED(ApplicationEventHandling, ApplicationDeactivate, ZVApplicationDeactivateEvent)
LOCAL_API_EVENT_ON_NAMED(ApplicationEventHandling, ApplicationPush, ZVApplicationPushEvent)
LOCAL_API_EVENT_ON_NAMED(ApplicationEventHandling, ApplicationTabChanged, ZVApplicationTabChangedEvent)
LOCAL_API_EVENT_ON_NAMED(ApplicationEventHandling, ApplicationCaptionRequest, ZVApplicationCaptionRequestEvent)
LOCAL_API_EVENT_ON_NAMED(ApplicationEventHandling, ApplicationCaptionResponse, ZVApplicationCaptionResponseEvent)
LOCAL_API_EVENT_ON_NAMED(PopupNotificationEventHandling, Notification, PopupNotificationEvent)
LOCAL_API_EVENT_ON_NAMED(ServerTimeEventHandling, ServerTime, ServerTimeEvent)
LOCAL_API_EVENT_ON_NAMED(MailQueueEventHandling, MailQueue, MailQueueEvent)
LOCAL_API_EVENT_ON_NAMED(ShopCartEventHandling, ShopCartRefresh, ShopCartRefreshEvent)
LOCAL_API_EVENT_ON_NAMED(ShopCartEventHandling, ShopCartFinalizing, ShopCartFinalizingEvent)
LOCAL_API_EVENT_ON_NAMED(StatusMessageEventHandling, StatusMessage, StatusMessageEvent)
LOCAL_API_EVENT_ON_NAMED(UsedStorageEventHandling, UsedStorageUpdate, UsedStorageUpdateEvent)

LocalEventBus::LocalEventBus(QObject* parent)
    : LocalApiEventBus(parent)
{ }

// The group members are destroyed before the LocalApiEventBus base, so the base part of the bus
// they refer to outlives them.
LocalEventBus::~LocalEventBus() = default;
