/*
 * Opens a web socket, sends the CONNECT frame and three subscriptions as soon as it is up, and
 * gathers the bodies of incoming MESSAGE frames in pushes. The answer to CONNECT sets the flag
 * that waitConnected polls. send does not look at that flag, so a test waits for the connection
 * first.
 */
#pragma once

#include "pkg_core/vo/json_object_v2.h"

#include <QNetworkRequest>
#include <QObject>
#include <QTest>
#include <QWebSocket>

#include <algorithm>

// Another user's chat client: a bare STOMP connection of its own login session that sends requests and keeps the
// bodies of the pushes it subscribed to.
class ChatPeer : public QObject
{
public:
    static inline const QString prefix = QStringLiteral("zv.chat.room.chat.");

    ChatPeer(const QString& url, const QString& sessionId, const QString& customer, const QString& userId)
        : m_sessionId(sessionId)
        , m_customer(customer)
        , m_userId(userId)
    {
        connect(&m_socket, &QWebSocket::textMessageReceived, this, [this](const QString& text) {
            // One socket message may hold several frames, each closed by a zero character; the
            // empty piece after the last one is dropped.
            for (const QString& frame : text.split(QChar(0), Qt::SkipEmptyParts)) {
                m_connected = m_connected || frame.startsWith(QLatin1String("CONNECTED"));
                // The body is all that follows the first blank line, so blank lines inside the
                // body are kept.
                if (frame.startsWith(QLatin1String("MESSAGE")))
                    pushes << frame.section(QLatin1String("\n\n"), 1);
            }
        });
        connect(&m_socket, &QWebSocket::connected, this, [this] {
            // The subscriptions go out in the same message as CONNECT, without waiting for the
            // server's answer.
            QString frames = QStringLiteral("CONNECT\naccept-version:1.2\nsessionId:") + m_sessionId
                + QStringLiteral("\n\n") + QChar(0);
            int id = 0;
            for (const char* kind : { "message.", "user.entered.message.", "user.left.message." })
                frames += QStringLiteral("SUBSCRIBE\nid:%1\ndestination:%2\n\n")
                              .arg(++id)
                              .arg(prefix + QString::fromLatin1(kind) + m_customer)
                    + QChar(0);
            m_socket.sendTextMessage(frames);
        });
        QNetworkRequest request { QUrl(url) };
        request.setRawHeader("sessionId", sessionId.toUtf8());
        m_socket.open(request);
    }

    bool waitConnected() { return QTest::qWaitFor([this] { return m_connected; }, 5000); }

    void send(const QString& address, const QString& message = {})
    {
        JsonObjectV2 body;
        body.put(QStringLiteral("customer"), m_customer);
        body.put(QStringLiteral("user"), m_userId);
        // Without a message the body holds the customer and user alone, with no time either.
        if (!message.isEmpty()) {
            body.put(QStringLiteral("message"), message);
            body.put(QStringLiteral("time"), QStringLiteral("10:00:00"));
        }
        // Both values are filled in by one call, so a %2 inside the address stays as it is. The
        // body is added afterwards, so percent signs in it are not touched.
        m_socket.sendTextMessage(QStringLiteral("SEND\ndestination:%1\nsessionId:%2\n\n").arg(prefix + address, m_sessionId)
            + body.toString() + QChar(0));
    }

    void close() { m_socket.close(); }

    // Looks at the raw bodies received so far and does not wait, so a test polls it for a push
    // still under way.
    bool saw(const QString& text) const
    {
        return std::any_of(pushes.cbegin(), pushes.cend(), [&text](const QString& push) { return push.contains(text); });
    }

    QStringList pushes;

private:
    QWebSocket m_socket;
    QString m_sessionId;
    QString m_customer;
    QString m_userId;
    bool m_connected = false;
};

