#pragma once

#include <QByteArray>
#include <QException>
#include <QString>

// An expected failure that is nothing but its message text. It can travel through a QFuture, so asynchronous
// operations fail with it too (some with the empty text, where the failure itself is the whole message).
class MessageException : public QException
{
public:
    explicit MessageException(const QString& message);

    [[nodiscard]] QString message() const { return m_message; }
    [[nodiscard]] const char* what() const noexcept override { return m_what.constData(); }

    void raise() const override { throw *this; }
    [[nodiscard]] MessageException* clone() const override { return new MessageException(*this); }

private:
    QString m_message;
    QByteArray m_what;
};
