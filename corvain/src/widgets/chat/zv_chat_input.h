#pragma once

#include "pkg_core/vo/json_object_v2.h"

#include <QFuture>
#include <QPointer>
#include <QWidget>

class ChatMessagesStore;
class ZVFlatButton;
class ZVTextInput;

// The chat room's input line: a one-line text input and a "Send" button; Enter sends too.
class ZVChatInput : public QWidget
{
    Q_OBJECT

public:
    explicit ZVChatInput(QWidget* parent = nullptr);

    [[nodiscard]] QString text() const;
    void setText(const QString& text);
    [[nodiscard]] ZVTextInput* input() const { return m_input; }
    [[nodiscard]] ZVFlatButton* sendButton() const { return m_send; }
    // The room's messages, where what is sent shows as being sent until the server answers, and whose next history
    // tells whether a message whose answer the connection took had arrived.
    void setRoom(ChatMessagesStore* room);

    // Mentions the user: any earlier mention of the name goes, the mention is appended with a trailing blank.
    void doNotifyUser(const QString& userName);
    // Sends the trimmed text; nothing for a blank one. A failed send puts the text back; one whose answer was lost
    // only when the room's history, read again once the connection is back, does not hold it.
    QFuture<void> doSend();

    // The text after mentioning the user, as doNotifyUser puts it into the input.
    [[nodiscard]] static QString mentioned(const QString& text, const QString& userName);
    // The local time as "hh:mm:ss".
    [[nodiscard]] static QString clockTime(const QTime& time);

private:
    // The message goes back into the input, before anything typed since.
    void putBack(const QString& message);
    void awaitHistory(const JsonObjectV2& said, const QString& message);

    QPointer<ChatMessagesStore> m_room;
    ZVTextInput* m_input;
    ZVFlatButton* m_send;
};
