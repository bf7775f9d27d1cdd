#pragma once

#include <pkg_core/vo/json_object_v2.h>
#include <pkg_melvane_api/io/vertx_event_bus.h>

#include <QWidget>

#include <optional>

struct WebSocketConnectedEvent;
struct WebSocketDisconnectedEvent;
struct ZVApplicationActivateEvent;
struct ZVApplicationDeactivateEvent;
struct ZVApplicationStoppedEvent;

// Keeps the logged-in user present in the customer's chat room and pops up the chat messages that mention the user
// ("@" and the user name, followed by a blank or at the end). Leaves and enters the room again right after creation
// and at every connection, enters again when the server asks who is there, and leaves when the connection goes and
// at the end.
class ZVChatListener : public QWidget
{
    Q_OBJECT

public:
    explicit ZVChatListener(QWidget* parent = nullptr);
    ~ZVChatListener() override;

    [[nodiscard]] static QWidget* create(const QString& key, const std::optional<JsonObjectV2>& parameters);
    // Whether a chat message mentions the user of that name.
    [[nodiscard]] static bool mentions(const QString& message, const QString& userName);

    [[nodiscard]] bool isListening() const { return m_listening; }
    // Whether a listener of the program pops up mentions now, so that other screens need not announce them again.
    [[nodiscard]] static bool isAnnouncing();
    // Whether the chat room is the application in view: its mentions need no popup then.
    [[nodiscard]] static bool isRoomInView();

    void _EB_WebSocketConnected(const WebSocketConnectedEvent& event);
    void _EB_WebSocketDisconnected(const WebSocketDisconnectedEvent& event);
    // The application events change nothing here: mentions are shown whichever application is active.
    void _EB_ApplicationActivate(const ZVApplicationActivateEvent& event);
    void _EB_ApplicationDeactivate(const ZVApplicationDeactivateEvent& event);
    void _EB_ApplicationStopped(const ZVApplicationStoppedEvent& event);

private:
    void _doConnect();
    void _doDisconnect();
    void _enter();
    void _leave();
    void _KW_Chat(const VertxPayload& payload);
    void _KW_AreYouThere(const VertxPayload& payload);

    // On from creation; nothing turns it off.
    bool m_listening = true;
    VertxHandler m_onChat;
    VertxHandler m_onAreYouThere;
};
