#pragma once

#include "pkg_core/vo/json_object_v2.h"

#include <QHash>
#include <QNetworkRequest>
#include <QObject>
#include <QTest>
#include <QWebSocket>

#include <optional>

// Another user's client: a bare STOMP connection of its own login session that sends requests to the server's
// bus and keeps each reply.
class BusPeer : public QObject
{
public:
    BusPeer(const QString& url, const QString& sessionId)
        : m_sessionId(sessionId)
    {
        connect(&m_socket, &QWebSocket::textMessageReceived, this, [this](const QString& text) {
            for (const QString& frame : text.split(QChar(0), Qt::SkipEmptyParts)) {
                m_connected = m_connected || frame.startsWith(QLatin1String("CONNECTED"));
                if (!frame.startsWith(QLatin1String("MESSAGE")))
                    continue;
                const QString head = frame.section(QLatin1String("\n\n"), 0, 0);
                for (const QString& line : head.split(QLatin1Char('\n'))) {
                    if (line.startsWith(QLatin1String("destination:")))
                        m_replies.insert(line.mid(12), frame.section(QLatin1String("\n\n"), 1));
                }
            }
        });
        connect(&m_socket, &QWebSocket::connected, this, [this] {
            m_socket.sendTextMessage(QStringLiteral("CONNECT\naccept-version:1.2\nsessionId:") + m_sessionId
                + QStringLiteral("\n\n") + QChar(0));
        });
        QNetworkRequest request { QUrl(url) };
        request.setRawHeader("sessionId", sessionId.toUtf8());
        m_socket.open(request);
    }

    [[nodiscard]] bool waitConnected()
    {
        return QTest::qWaitFor([this] { return m_connected; }, 5000);
    }

    // The reply's body once it came; none when the server gave none in time.
    [[nodiscard]] std::optional<JsonObjectV2> call(const QString& address, const JsonObjectV2& body)
    {
        const QString reply = QStringLiteral("/toStomp/peer.") + QString::number(++m_calls);
        m_socket.sendTextMessage(QStringLiteral("SUBSCRIBE\nid:%1\ndestination:%2\n\n").arg(m_calls).arg(reply)
            + QChar(0)
            + QStringLiteral("SEND\ndestination:%1\nsessionId:%2\nreply-address:%3\n\n")
                  .arg(address, m_sessionId, reply)
            + body.toString() + QChar(0));
        if (!QTest::qWaitFor([&] { return m_replies.contains(reply); }, 5000))
            return std::nullopt;
        return JsonObjectV2::fromJsonString(m_replies.take(reply));
    }

    // The client goes as a killed one does, its connection cut without a logout.
    void drop() { m_socket.abort(); }

private:
    QWebSocket m_socket;
    QString m_sessionId;
    QHash<QString, QString> m_replies;
    int m_calls = 0;
    bool m_connected = false;
};
