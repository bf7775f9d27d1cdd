/*
 * Registers the chat room application with the widget factory and builds its page from the message
 * list, the user list and the input. The input is given the message list's store, so both work on
 * the same room. Activation events from the event bus keep _isActivated up to date, and
 * _ON_Message reads it to decide whether an arriving message becomes a popup. The subscriptions
 * made in the constructor are taken back in the destructor.
 */
#include "base/applications/zv_chat_room_app.h"

#include "base/desktop/footer/zv_chat_listener.h"
#include "core/factories/zv_widget_factory.h"
#include "core/io/local_event_bus.h"
#include "widgets/chat/zv_chat_input.h"
#include "widgets/chat/zv_chat_messages.h"

#include "pkg_core/mixins/zv_tracer_mixin.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcZVChatRoomApp, "ZVChatRoomApp", QtWarningMsg)

namespace {

// The constant exists for its initialiser, which registers the creator during static
// initialisation, so the application can be made from its tag alone.
const bool zvChatRoomAppRegistered = ZVWidgetFactory::registerCreator(QStringLiteral("zv-chat-room-app"),
    [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
        return ZVChatRoomApp::create(key, parameters);
    });

} // namespace

ZVChatRoomApp::ZVChatRoomApp(const QString& key, std::optional<JsonObjectV2> parameters, QWidget* parent)
    : ZVScaffoldedApplication(key, std::move(parameters), parent)
{
    setObjectName(QStringLiteral("chatRoomApp"));
    // Without a bus no activation event arrives and _isActivated keeps its initial true, so
    // _ON_Message raises no popup.
    if (auto* bus = ServiceRegistry::find<LocalEventBus>()) {
        bus->ApplicationEventHandling.OnApplicationActivate(this, &ZVChatRoomApp::_EB_ApplicationActivate);
        bus->ApplicationEventHandling.OnApplicationDeactivate(this, &ZVChatRoomApp::_EB_ApplicationDeactivate);
    }
    buildWhenPlaced();
}

ZVChatRoomApp::~ZVChatRoomApp()
{
    if (auto* bus = ServiceRegistry::find<LocalEventBus>()) {
        bus->_disconnect(this, &ZVChatRoomApp::_EB_ApplicationActivate);
        bus->_disconnect(this, &ZVChatRoomApp::_EB_ApplicationDeactivate);
    }
}

ZVChatRoomApp* ZVChatRoomApp::create(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return fromMap(key, parameters);
}

ZVChatRoomApp* ZVChatRoomApp::fromMap(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVChatRoomApp(key, parameters);
}

std::function<QString()> ZVChatRoomApp::caption(QWidget*) const
{
    return [] { return QStringLiteral("Chatroom"); };
}

QWidget* ZVChatRoomApp::renderBody()
{
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("chatRoomBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(20);
    auto* row = new QHBoxLayout;
    row->setSpacing(20);
    m_messages = new ZVChatMessages({}, [this](const ChatRoomChatMessagePayload& message) { _ON_Message(message); });
    m_users = new ZVChatUsers([this](const QString& name) { _ON_UsernameDoubleClick(name); });
    m_users->setFixedWidth(200);
    row->addWidget(m_messages, 1);
    row->addWidget(m_users);
    column->addLayout(row, 1);
    m_input = new ZVChatInput;
    m_input->setFixedHeight(112);
    m_input->setRoom(m_messages->store());
    column->addWidget(m_input);
    return body;
}

void ZVChatRoomApp::_ON_UsernameDoubleClick(const QString& userName)
{
    ZVTracerMixin::trace(lcZVChatRoomApp(), userName);
    if (m_input)
        m_input->doNotifyUser(userName);
}

void ZVChatRoomApp::_ON_Message(const ChatRoomChatMessagePayload& message)
{
    // While the application is active the message list itself is in view. The flag starts as true,
    // so nothing pops up before the first deactivation.
    if (_isActivated)
        return;
    const auto* user = ServiceRegistry::find<ZVApiUserModel>();
    // The footer's chat listener pops up the messages that mention the user; one popup is enough.
    if (user && ZVChatListener::isAnnouncing() && ZVChatListener::mentions(message.message(), user->userName()))
        return;
    // The popup's title joins the sender and the suffix: a message from "user1" is titled "user1
    // says:" or "user1 zegt:".
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->PopupNotificationEventHandling.FirePopupNotification(
            message.username() + pick(this, QStringLiteral(" says:"), QStringLiteral(" zegt:")), message.message());
}

void ZVChatRoomApp::_EB_ApplicationActivate(const ZVApplicationActivateEvent& event)
{
    ZVTracerMixin::trace(lcZVChatRoomApp());
    // The event can concern another application, so its component id is compared with this one's.
    // An empty id is ruled out first, since it would equal the empty id of an event that names no
    // component.
    if (!id().isEmpty() && event.componentId == id())
        _isActivated = true;
}

void ZVChatRoomApp::_EB_ApplicationDeactivate(const ZVApplicationDeactivateEvent& event)
{
    ZVTracerMixin::trace(lcZVChatRoomApp());
    // Deactivating another application leaves the flag alone. After a match here, messages can pop
    // up until the next matching activation.
    if (!id().isEmpty() && event.componentId == id())
        _isActivated = false;
}
