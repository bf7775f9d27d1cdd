#pragma once

#include <QByteArray>
#include <QString>

#include <exception>
#include <optional>

// Thrown by a component for a case it does not render or handle, such as a view type it has no layout for.
class NotImplementedException : public std::exception
{
public:
    NotImplementedException();
    explicit NotImplementedException(const QString& message);

    [[nodiscard]] std::optional<QString> message() const { return m_message; }
    // "NotImplementedException: message=" and the message, or "null" without one.
    [[nodiscard]] QString toString() const;
    [[nodiscard]] const char* what() const noexcept override { return m_what.constData(); }

private:
    std::optional<QString> m_message;
    QByteArray m_what;
};
