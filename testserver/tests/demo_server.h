#pragma once

#include "testserver/test_server.h"

#include <QNetworkRequest>
#include <QTest>
#include <QWebSocket>

// The demo fixtures in a loopback server without sockets, and requests to it as the bridge hands them on.
struct Reply
{
    QString status;
    JsonValue result;
};

class Demo
{
public:
    Demo()
    {
        loaded = server.loadFixtureDirectory(QStringLiteral(TESTSERVER_DEMO_FIXTURES), &error);
        server.setWorkStepInterval(0);
    }

    QString login(const QString& user) { return server.openSession(user); }

    // A request as the bridge hands it on; waits for replies that come after paced work.
    Reply call(const QString& session, const QString& address, const QByteArray& body)
    {
        QByteArray text;
        bool answered = false;
        server.dispatch({ address, body, session, {}, false }, [&](const QByteArray& reply) {
            text = reply;
            answered = true;
        });
        if (!QTest::qWaitFor([&] { return answered; }, 5000))
            return { QStringLiteral("none"), {} };
        const JsonObjectV2 reply = JsonObjectV2::fromJsonUtf8(text);
        return { reply.getString(QStringLiteral("status")), reply[QStringLiteral("result")] };
    }

    [[nodiscard]] qint64 version(const QString& rid) const
    {
        const auto record = const_cast<TestServer&>(server).records().record(rid);
        return record ? record->getInteger(QStringLiteral("@version")) : -1;
    }

    TestServer server;
    QString error;
    bool loaded = false;
};

inline QByteArray quoted(const char* text)
{
    return QByteArray(text).replace('\'', '"');
}

// A bare STOMP peer of one login session that collects the MESSAGE frames of its subscriptions.
class StompPeer : public QObject
{
public:
    StompPeer(const QString& url, const QString& sessionId, const QStringList& destinations)
    {
        connect(&m_socket, &QWebSocket::textMessageReceived, this, [this](const QString& text) {
            for (const QString& frame : text.split(QChar(0), Qt::SkipEmptyParts)) {
                if (frame.startsWith(QLatin1String("CONNECTED")))
                    m_connected = true;
                if (frame.startsWith(QLatin1String("MESSAGE")))
                    messages << frame.section(QLatin1String("destination:"), 1)
                                    .section(QLatin1Char('\n'), 0, 0)
                                    .replace(QLatin1String("\\c"), QLatin1String(":"))
                            + QLatin1Char(' ') + frame.section(QLatin1String("\n\n"), 1);
            }
        });
        connect(&m_socket, &QWebSocket::connected, this, [this, sessionId, destinations] {
            QString frames = QStringLiteral("CONNECT\naccept-version:1.2\nsessionId:") + sessionId
                + QStringLiteral("\n\n") + QChar(0);
            int id = 0;
            for (const QString& destination : destinations)
                frames += QStringLiteral("SUBSCRIBE\nid:%1\ndestination:%2\n\n").arg(++id).arg(destination) + QChar(0);
            m_socket.sendTextMessage(frames);
        });
        QNetworkRequest request { QUrl(url) };
        request.setRawHeader("sessionId", sessionId.toUtf8());
        m_socket.open(request);
    }

    [[nodiscard]] bool waitConnected()
    {
        return QTest::qWaitFor([this] { return m_connected; }, 5000);
    }

    // The client goes as a killed one does, its connection cut without a word.
    void drop() { m_socket.abort(); }
    // The client closes its WebSocket without logging out, as a closed window does.
    void leave() { m_socket.close(); }

    QStringList messages; // "destination body"

private:
    QWebSocket m_socket;
    bool m_connected = false;
};
