#pragma once

#include "pkg_core/vo/json_object_v2.h"
#include "testserver/test_server.h"

#include <QByteArray>
#include <QString>

// The few JSON operations the test server needs, kept in one place.
namespace ServerJson {

[[nodiscard]] QByteArray reply(const QByteArray& status, const QByteArray& resultJson);
// As reply(), with a body that is one JSON object going back as it came.
[[nodiscard]] QByteArray echoReply(const QByteArray& status, const QByteArray& body);
[[nodiscard]] QByteArray textReply(const QByteArray& status, const QString& text);
[[nodiscard]] QByteArray loginReply(const QString& sessionId, const TestUser& user);

// {"status": "ok", "result": result}.
[[nodiscard]] QByteArray okReply(const JsonObjectV2& result);

struct Fixture
{
    QList<TestUser> users;
    QList<std::pair<QString, QByteArray>> replies; // address -> whole reply as JSON text, as written in the file
    QByteArray apiVersion;
    JsonValue records; // null when the file has none
    JsonObjectV2 content; // record id -> description of its demo content
};

bool parseFixture(const QByteArray& text, Fixture* fixture, QString* error);

} // namespace ServerJson
