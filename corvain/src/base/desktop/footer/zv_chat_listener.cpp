/*
 * Keeps the user entered in the chat room and pops up a notification when a message mentions the
 * user while the room is out of view. Connection events drive _doConnect and _doDisconnect, which
 * register or drop the push handlers together with entering or leaving the room. A count shared by
 * all instances lets isAnnouncing tell whether a listener exists. The application events are only
 * traced.
 */
#include "base/desktop/footer/zv_chat_listener.h"

#include "core/flux/applications_store.h"

#include "base/desktop/footer/zv_footer_texts.h"
#include "base/desktop/zv_keyed_creator.h"
#include "core/flux/session_ids.h"
#include "core/io/local_event_bus.h"

#include <pkg_core/mixins/zv_tracer_mixin.h>
#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_icons/widgets/zv_icon.h>
#include <pkg_melvane_api/api/chat_room.h>
#include <pkg_melvane_api/api/melvane.h>
#include <pkg_melvane_api/models/zv_api_user_model.h>
#include <pkg_vantle_flux/microtasks.h>
#include <pkg_widgets/display/zv_tooltip.h>

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcZVChatListener, "ZVChatListener", QtWarningMsg)

namespace {

// A plain int is enough, since widgets are created and destroyed on the GUI thread only. The
// constructor and destructor must stay its only writers, or isAnnouncing goes wrong.
int listeners = 0;

} // namespace

ZVChatListener::ZVChatListener(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("chatListener"));
    ++listeners;
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ZVIcon(ZVIcons::chat, std::nullopt, 16));
    ZVTooltip::install(this, [] { return QStringLiteral("Chatroom"); });

    // The handlers can be held outside this widget, so they reach it through a guarded pointer and
    // do nothing after its end.
    const QPointer<ZVChatListener> self(this);
    m_onChat = makeVertxHandler([self](const VertxPayload& payload, const VertxReply&) {
        if (self)
            self->_KW_Chat(payload);
    });
    m_onAreYouThere = makeVertxHandler([self](const VertxPayload& payload, const VertxReply&) {
        if (self)
            self->_KW_AreYouThere(payload);
    });

    if (auto* bus = ServiceRegistry::find<LocalEventBus>()) {
        auto& applications = bus->ApplicationEventHandling;
        applications.OnApplicationActivate(this, &ZVChatListener::_EB_ApplicationActivate);
        applications.OnApplicationDeactivate(this, &ZVChatListener::_EB_ApplicationDeactivate);
        applications.OnApplicationStopped(this, &ZVChatListener::_EB_ApplicationStopped);
        bus->WebSocketEventHandling.OnWebSocketDisconnected(this, &ZVChatListener::_EB_WebSocketDisconnected);
        bus->WebSocketEventHandling.OnWebSocketConnected(this, &ZVChatListener::_EB_WebSocketConnected);
    }
    // Once the component is in place.
    Microtasks::schedule(this, [this] {
        // A connected event may have come between the constructor and this task and have
        // registered the handlers already, so they are dropped before being registered again. This
        // also means that a Leave goes out before the first Enter.
        _doDisconnect();
        _doConnect();
    });
}

ZVChatListener::~ZVChatListener()
{
    --listeners;
    _leave();
    // Looked up again and tested, because the bus found by the constructor may be gone by now, for
    // instance at shutdown.
    if (auto* bus = ServiceRegistry::find<LocalEventBus>()) {
        bus->_disconnect(this, &ZVChatListener::_EB_ApplicationActivate);
        bus->_disconnect(this, &ZVChatListener::_EB_ApplicationDeactivate);
        bus->_disconnect(this, &ZVChatListener::_EB_ApplicationStopped);
        bus->_disconnect(this, &ZVChatListener::_EB_WebSocketDisconnected);
        bus->_disconnect(this, &ZVChatListener::_EB_WebSocketConnected);
    }
    _doDisconnect();
}

QWidget* ZVChatListener::create(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return zvCreateKeyed<ZVChatListener>(key, parameters);
}

bool ZVChatListener::isRoomInView()
{
    // The room shows the message itself, its mention in red.
    const auto* applications = ServiceRegistry::find<ApplicationsStore>();
    // A missing link anywhere in this chain (no store, no active application, not found, widget
    // deleted) ends in a null pointer and the answer false, so the notification is shown rather
    // than lost.
    const std::optional<QString> active = applications ? applications->activeApplicationId() : std::nullopt;
    const std::optional<ZVOpenApplication> open = active ? applications->findById(*active) : std::nullopt;
    const auto* shown = open ? qobject_cast<const QWidget*>(open->application.data()) : nullptr;
    // The class is matched by its name at run time, which spares an include but means that
    // renaming ZVChatRoomApp breaks this without a compile error. A window merely covered by
    // others still counts as visible to Qt.
    return shown && shown->inherits("ZVChatRoomApp") && shown->isVisible();
}

bool ZVChatListener::isAnnouncing()
{
    // Tells that a listener exists, not that it is connected: it is true from construction on,
    // before the room is entered.
    return listeners > 0;
}

bool ZVChatListener::mentions(const QString& message, const QString& userName)
{
    // With an empty name the search would be for a bare "@" and a space, and a text such as "5 @
    // 3" would count as a mention.
    if (userName.isEmpty())
        return false;
    const QString mention = QLatin1Char('@') + userName;
    // The name must be followed by a space or end the message, so that a longer name does not
    // match. For the user ann, "@ann hello" and "hello @ann" match; "@anna hello" does not, nor
    // does "@ann, hello". Case matters.
    return message.contains(mention + QLatin1Char(' ')) || message.endsWith(mention);
}

void ZVChatListener::_doConnect()
{
    auto& chat = Melvane::_singleton().ChatRoom();
    // The handlers are registered before the room is entered, so that they are in place for
    // whatever the entry sets off.
    static_cast<void>(chat.OnChat(m_onChat));
    static_cast<void>(chat.OnAreYouThere(m_onAreYouThere));
    _enter();
}

void ZVChatListener::_doDisconnect()
{
    // The reverse of _doConnect: the room is left first, then the handlers go.
    _leave();
    auto& chat = Melvane::_singleton().ChatRoom();
    chat.UnregisterOnChat(m_onChat);
    chat.UnregisterOnAreYouThere(m_onAreYouThere);
}

void ZVChatListener::_enter()
{
    ChatRoomEnterParameters parameters;
    parameters.customer(SessionIds::customerId());
    parameters.user(SessionIds::userId());
    // Neither answer is looked at.
    static_cast<void>(Melvane::_singleton().ChatRoom().Enter(parameters));
}

void ZVChatListener::_leave()
{
    // The ids are read at the moment of the call, not kept from the entry, so a Leave sent after
    // the session has changed carries the ids of that moment.
    ChatRoomLeaveParameters parameters;
    parameters.customer(SessionIds::customerId());
    parameters.user(SessionIds::userId());
    static_cast<void>(Melvane::_singleton().ChatRoom().Leave(parameters));
}

void ZVChatListener::_EB_WebSocketConnected(const WebSocketConnectedEvent&)
{
    ZVTracerMixin::trace(lcZVChatListener());
    // Done in either case: on a reconnect it clears the earlier registration, and on a logout it
    // is the only step.
    _doDisconnect();
    // A logout announces a connection too, on a bus that stays closed.
    if (!Melvane::isKeptDisconnected())
        _doConnect();
}

void ZVChatListener::_EB_WebSocketDisconnected(const WebSocketDisconnectedEvent&)
{
    ZVTracerMixin::trace(lcZVChatListener());
    _doDisconnect();
}

void ZVChatListener::_EB_ApplicationActivate(const ZVApplicationActivateEvent&)
{
    ZVTracerMixin::trace(lcZVChatListener());
}

void ZVChatListener::_EB_ApplicationDeactivate(const ZVApplicationDeactivateEvent&)
{
    ZVTracerMixin::trace(lcZVChatListener());
}

void ZVChatListener::_EB_ApplicationStopped(const ZVApplicationStoppedEvent&)
{
    ZVTracerMixin::trace(lcZVChatListener());
}

void ZVChatListener::_KW_AreYouThere(const VertxPayload&)
{
    ZVTracerMixin::trace(lcZVChatListener());
    // The question is answered by entering the room anew, not through the push's reply.
    _enter();
}

void ZVChatListener::_KW_Chat(const VertxPayload& payload)
{
    ZVTracerMixin::trace(lcZVChatListener());
    if (!m_listening)
        return;
    const auto* chat = payloadOf<ChatRoomChatMessagePayload>(payload);
    const QString message = chat ? chat->message() : payload.body.getString(QStringLiteral("message"));
    const QString sender = chat ? chat->username() : payload.body.getString(QStringLiteral("username"));
    const auto* user = ServiceRegistry::find<ZVApiUserModel>();
    // The user is looked up for each message, so a changed name counts at once. The text is tested
    // before the room, which spares the store look-up for messages without a mention.
    if (!user || !mentions(message, user->userName()) || isRoomInView())
        return;
    // A message from ann is announced as "ann says:", or "ann zegt:" in Dutch, followed by the
    // full text of the message.
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->PopupNotificationEventHandling.FirePopupNotification(
            sender + ZVFooterTexts::pick(this, QStringLiteral(" says:"), QStringLiteral(" zegt:")), message);
}
