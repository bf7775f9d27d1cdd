#pragma once

#include "testserver/test_server.h"

#include <QTest>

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
