#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// An envelope longer than the bus takes; thrown by the call itself, before any future exists.
class WebsocketFrameTooLargeException : public std::exception
{
public:
    explicit WebsocketFrameTooLargeException(QString message);

    [[nodiscard]] QString message() const { return m_message; }
    // "WebsocketFrameTooLargeException: message=" and the message.
    [[nodiscard]] QString toString() const;
    [[nodiscard]] const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
};
