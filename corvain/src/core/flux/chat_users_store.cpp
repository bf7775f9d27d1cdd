/*
 * Keeps the list of users in a chat room in step with the server's entered and left pushes. The
 * push handlers do not touch the list themselves but call the add and remove actions, whose
 * listeners change it and notify the watchers through the throttle. Connecting registers the
 * handlers and asks who is here; a reconnect clears the list and does the same again.
 */
#include "core/flux/chat_users_store.h"

#include "core/flux/session_ids.h"
#include "pkg_core/mixins/zv_tracer_mixin.h"
#include "pkg_core_vantle/flux/zv_flux_store_trigger_extension.h"
#include "pkg_melvane_api/api/chat_room.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/io/local_api_event_bus.h"
#include "pkg_rate_limit/zv_throttler.h"

#include <algorithm>

Q_LOGGING_CATEGORY(lcChatUsersStore, "ChatUsersStore")

namespace {

const QString userKey = QStringLiteral("user");

} // namespace

ChatUsersStore::ChatUsersStore(QObject* parent)
    : ZVStore(std::make_unique<ZVThrottler<ZVStore*>>(), parent)
{
    using ZVFluxStoreTriggerExtension::triggerOnActionV2;
    triggerOnActionV2(this, actions.add, [this](const JsonObjectV2& entered) { _doAdd(entered); });
    triggerOnActionV2(this, actions.remove, [this](const JsonObjectV2& left) { _doRemove(left); });
    triggerOnActionV2(this, actions.clear, [this] { m_users.clear(); });

    // The handlers hold a guarded pointer, so a push that is delivered after the store is
    // destroyed does nothing.
    const QPointer<ChatUsersStore> self(this);
    m_onUserEntered = makeVertxHandler([self](const VertxPayload& payload, const VertxReply&) {
        if (!self)
            return;
        ZVTracerMixin::trace(lcChatUsersStore(), QStringLiteral("_KW_UserEntered"));
        self->actions.add.call(payload.body);
    });
    m_onUserLeft = makeVertxHandler([self](const VertxPayload& payload, const VertxReply&) {
        if (!self)
            return;
        ZVTracerMixin::trace(lcChatUsersStore(), QStringLiteral("_KW_UserLeft"));
        self->actions.remove.call(payload.body);
    });

    if (auto* bus = ServiceRegistry::find<LocalApiEventBus>()) {
        bus->WebSocketEventHandling.OnWebSocketDisconnected(this, &ChatUsersStore::_EB_WebSocketDisconnected);
        bus->WebSocketEventHandling.OnWebSocketConnected(this, &ChatUsersStore::_EB_WebSocketConnected);
    }
    // Connects at once, without waiting for a connected event.
    _doConnect();
}

ChatUsersStore::~ChatUsersStore()
{
    _doDisconnect();
}

void ChatUsersStore::_doConnect()
{
    auto& chat = Melvane::_singleton().ChatRoom();
    // The handlers are registered before the question is sent, because its outcome arrives as
    // entered pushes.
    static_cast<void>(chat.OnUserEntered(m_onUserEntered));
    static_cast<void>(chat.OnUserLeft(m_onUserLeft));
    _doFetchUsers();
}

void ChatUsersStore::_doDisconnect()
{
    auto& chat = Melvane::_singleton().ChatRoom();
    chat.UnregisterOnUserEntered(m_onUserEntered);
    chat.UnregisterOnUserLeft(m_onUserLeft);
}

void ChatUsersStore::_doFetchUsers()
{
    // The answer is not read: who is here is learnt from the entered pushes that the question sets off.
    ChatRoomWhoIsHereParameters parameters;
    parameters.customer(SessionIds::customerId());
    static_cast<void>(Melvane::_singleton().ChatRoom().WhoIsHere(parameters));
}

void ChatUsersStore::_doAdd(const JsonObjectV2& entered)
{
    const QString user = entered.getString(userKey);
    // A user who enters again replaces the earlier entry, so the newest data counts and the user
    // is listed once.
    m_users.removeIf([&](const JsonObjectV2& present) { return present.getString(userKey) == user; });
    m_users.append(entered);
    // Users with equal names keep their relative order, with the latest to enter last.
    std::stable_sort(m_users.begin(), m_users.end(), [](const JsonObjectV2& a, const JsonObjectV2& b) {
        return a.getString(QStringLiteral("username")) < b.getString(QStringLiteral("username"));
    });
}

void ChatUsersStore::_doRemove(const JsonObjectV2& left)
{
    const QString user = left.getString(userKey);
    m_users.removeIf([&](const JsonObjectV2& present) { return present.getString(userKey) == user; });
}

void ChatUsersStore::_EB_WebSocketConnected(const WebSocketConnectedEvent&)
{
    ZVTracerMixin::trace(lcChatUsersStore());
    // Unregisters first, so that a connected event without a preceding disconnect does not leave
    // the handlers registered twice.
    _doDisconnect();
    if (Melvane::isKeptDisconnected())
        return;
    // Who left while the connection was away sent a left push that never came here: who is here is learnt anew.
    actions.clear.call();
    _doConnect();
}

void ChatUsersStore::_EB_WebSocketDisconnected(const WebSocketDisconnectedEvent&)
{
    ZVTracerMixin::trace(lcChatUsersStore());
    // The list stays as it was while the connection is away; it is cleared on the next connect.
    _doDisconnect();
}
