#pragma once

#include "pkg_core/vo/json_object_v2.h"
#include "pkg_melvane_api/io/vertx_event_bus.h"
#include "pkg_vantle_flux/zv_action.h"
#include "pkg_vantle_flux/zv_store.h"

#include <QList>
#include <QLoggingCategory>
#include <QStringList>

class QTimer;

Q_DECLARE_LOGGING_CATEGORY(lcChatMessagesStore)

struct WebSocketConnectedEvent;
struct WebSocketDisconnectedEvent;

// The actions carry the chat message's JSON object; the store writes its "key".
struct ChatMessagesActions
{
    ZVAction<JsonObjectV2> add;
    ZVAction<> clear;
};

// The messages of the customer's chat room: the history handed out on the first entry, then every new message, and
// of the history of each later entry what is not listed yet. Belongs to the control that made it.
class ChatMessagesStore : public ZVStore
{
    Q_OBJECT

public:
    // Over the REST endpoint no message is pushed: the room is entered again this often, its history bringing them.
    static constexpr int pollMilliseconds = 5000;

    explicit ChatMessagesStore(QObject* parent = nullptr);
    ~ChatMessagesStore() override;

    ChatMessagesActions actions;

    [[nodiscard]] const QList<JsonObjectV2>& messages() const { return m_messages; }
    [[nodiscard]] bool historyLoaded() const { return _historyLoaded; }

    // What this user sent and the server has not confirmed yet: the room shows it after the rest as being sent.
    [[nodiscard]] const QList<JsonObjectV2>& sending() const { return m_sending; }
    void doSending(const JsonObjectV2& message);
    void doSendingDone(const JsonObjectV2& message);
    // Whether the message is listed, pushed or from a history: matched by time, name and text.
    [[nodiscard]] bool holds(const JsonObjectV2& message) const;

    void _doConnect();
    void _doDisconnect();

signals:
    // An enter answer's history has been read into the list.
    void historyRead();

private:
    void _doAdd(const JsonObjectV2& message);
    void _doEnter();
    void _EB_WebSocketConnected(const WebSocketConnectedEvent& event);
    void _EB_WebSocketDisconnected(const WebSocketDisconnectedEvent& event);

    QList<JsonObjectV2> m_messages;
    bool _historyLoaded = false;
    bool m_refusalTold = false;
    // Every message listed, pushed or from a history, as its row reads: each history may hold them too, and what it
    // holds besides was said while the room could not push it here.
    QStringList m_listed;
    QList<JsonObjectV2> m_sending;
    VertxHandler m_onChat;
    VertxHandler m_onAreYouThere;
    QTimer* m_poll = nullptr;
};
