#pragma once

#include "pkg_melvane_api/api/chat_room.h"
#include "pkg_vantle_flux/zv_action.h"
#include "pkg_vantle_flux/zv_stream.h"

#include <QWidget>

#include <functional>
#include <memory>

class ChatMessagesStore;
class ChatUsersStore;
class ZVChatList;

// The chat room's messages: time, name and text per row, red where the text mentions the current user. It has a
// store of its own, so each message list enters the room itself.
class ZVChatMessages : public QWidget
{
    Q_OBJECT

public:
    ZVChatMessages(std::function<void(const QString&)> onDoubleClick,
        std::function<void(const ChatRoomChatMessagePayload&)> onMessage, QWidget* parent = nullptr);
    ~ZVChatMessages() override;

    [[nodiscard]] ZVChatList* list() const { return m_list; }
    [[nodiscard]] ChatMessagesStore* store() const { return m_store.get(); }

    // Whether the text mentions the user: "@" and the name anywhere in it.
    [[nodiscard]] static bool mentions(const QString& message, const QString& userName);

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuild();

    std::unique_ptr<ChatMessagesStore> m_store;
    ZVChatList* m_list;
    ZVStreamSubscription m_changes;
    ZVActionSubscription m_added;
};

// The users present in the chat room, sorted by name.
class ZVChatUsers : public QWidget
{
    Q_OBJECT

public:
    explicit ZVChatUsers(std::function<void(const QString&)> onDoubleClick, QWidget* parent = nullptr);
    ~ZVChatUsers() override;

    [[nodiscard]] ZVChatList* list() const { return m_list; }
    [[nodiscard]] ChatUsersStore* store() const { return m_store.get(); }

private:
    void rebuild();

    std::unique_ptr<ChatUsersStore> m_store;
    ZVChatList* m_list;
    ZVStreamSubscription m_changes;
};
