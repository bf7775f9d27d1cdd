#pragma once

#include "pkg_core/vo/json_object_v2.h"
#include "pkg_melvane_api/io/vertx_event_bus.h"
#include "pkg_vantle_flux/zv_action.h"
#include "pkg_vantle_flux/zv_store.h"

#include <QList>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcChatUsersStore)

struct WebSocketConnectedEvent;
struct WebSocketDisconnectedEvent;

// The actions carry the user-entered and user-left messages' JSON objects.
struct ChatUsersActions
{
    ZVAction<JsonObjectV2> add;
    ZVAction<JsonObjectV2> remove;
    ZVAction<> clear;
};

// The users present in the customer's chat room, one entry per "user", sorted by "username" (by character codes:
// upper case before lower case). Built only from the entered and left pushes. Belongs to the control that made it.
class ChatUsersStore : public ZVStore
{
    Q_OBJECT

public:
    explicit ChatUsersStore(QObject* parent = nullptr);
    ~ChatUsersStore() override;

    ChatUsersActions actions;

    [[nodiscard]] const QList<JsonObjectV2>& users() const { return m_users; }

    void _doConnect();
    void _doDisconnect();

private:
    void _doAdd(const JsonObjectV2& entered);
    void _doRemove(const JsonObjectV2& left);
    void _doFetchUsers();
    void _EB_WebSocketConnected(const WebSocketConnectedEvent& event);
    void _EB_WebSocketDisconnected(const WebSocketDisconnectedEvent& event);

    QList<JsonObjectV2> m_users;
    VertxHandler m_onUserEntered;
    VertxHandler m_onUserLeft;
};
