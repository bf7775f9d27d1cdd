#pragma once

#include <QFuture>
#include <QWidget>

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

    // Mentions the user: any earlier mention of the name goes, the mention is appended with a trailing blank.
    void doNotifyUser(const QString& userName);
    // Sends the trimmed text; nothing for a blank one. A failed send puts the text back.
    QFuture<void> doSend();

    // The text after mentioning the user, as doNotifyUser puts it into the input.
    [[nodiscard]] static QString mentioned(const QString& text, const QString& userName);
    // The local time as "hh:mm:ss".
    [[nodiscard]] static QString clockTime(const QTime& time);

private:
    ZVTextInput* m_input;
    ZVFlatButton* m_send;
};
