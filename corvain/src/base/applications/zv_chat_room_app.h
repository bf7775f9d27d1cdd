#pragma once

#include "base/applications/zv_scaffolded_application.h"

#include "pkg_melvane_api/api/chat_room.h"

#include <QPointer>

class ZVChatInput;
class ZVChatMessages;
class ZVChatUsers;
struct ZVApplicationActivateEvent;
struct ZVApplicationDeactivateEvent;

// The chat room of the customer's users: the room's messages, the users present and the message input. A double
// click on a user mentions the user in the input. While another application is shown, arriving messages pop up.
class ZVChatRoomApp : public ZVScaffoldedApplication
{
    Q_OBJECT

public:
    [[nodiscard]] static ZVChatRoomApp* create(const QString& key, const std::optional<JsonObjectV2>& parameters);
    [[nodiscard]] static ZVChatRoomApp* fromMap(const QString& key, const std::optional<JsonObjectV2>& parameters);
    ~ZVChatRoomApp() override;

    [[nodiscard]] std::function<QString()> caption(QWidget* context) const override;

    [[nodiscard]] bool isActivated() const { return _isActivated; }
    [[nodiscard]] ZVChatMessages* messages() const { return m_messages; }
    [[nodiscard]] ZVChatUsers* users() const { return m_users; }
    [[nodiscard]] ZVChatInput* input() const { return m_input; }

    void _ON_UsernameDoubleClick(const QString& userName);
    void _ON_Message(const ChatRoomChatMessagePayload& message);
    void _EB_ApplicationActivate(const ZVApplicationActivateEvent& event);
    void _EB_ApplicationDeactivate(const ZVApplicationDeactivateEvent& event);

protected:
    ZVChatRoomApp(const QString& key, std::optional<JsonObjectV2> parameters, QWidget* parent = nullptr);

    [[nodiscard]] QWidget* renderBody() override;

private:
    bool _isActivated = true;
    QPointer<ZVChatMessages> m_messages;
    QPointer<ZVChatUsers> m_users;
    QPointer<ZVChatInput> m_input;
};
