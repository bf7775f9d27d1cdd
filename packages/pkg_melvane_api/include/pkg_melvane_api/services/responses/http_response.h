#pragma once

#include "pkg_core/exceptions/message_exception.h"

#include <QByteArray>
#include <QException>
#include <QList>
#include <QNetworkReply>
#include <QString>

// A complete HTTP answer, whatever its status.
struct HttpResponse
{
    int statusCode = 0;
    QString reasonPhrase;
    QList<QNetworkReply::RawHeaderPair> headers;
    QByteArray body;

    [[nodiscard]] QString text() const { return QString::fromUtf8(body); }
};

// An HTTP request that got no answer (refused, host not found, broken): the HTTP client's own error.
class HttpTransportException : public QException
{
public:
    HttpTransportException(QNetworkReply::NetworkError error, QString errorString);

    [[nodiscard]] QNetworkReply::NetworkError error() const { return m_error; }
    [[nodiscard]] QString errorString() const { return m_errorString; }
    // The operating system refused the connection (the server is down).
    [[nodiscard]] bool isConnectionRefused() const { return m_error == QNetworkReply::ConnectionRefusedError; }

    [[nodiscard]] const char* what() const noexcept override { return m_what.constData(); }
    void raise() const override { throw *this; }
    [[nodiscard]] HttpTransportException* clone() const override { return new HttpTransportException(*this); }

private:
    QNetworkReply::NetworkError m_error;
    QString m_errorString;
    QByteArray m_what;
};

// A whole answer with a status the call does not take; its message is the status code as decimal text.
class HttpStatusException : public MessageException
{
public:
    explicit HttpStatusException(int statusCode);

    [[nodiscard]] int statusCode() const { return m_statusCode; }

    void raise() const override { throw *this; }
    [[nodiscard]] HttpStatusException* clone() const override { return new HttpStatusException(*this); }

private:
    int m_statusCode;
};
