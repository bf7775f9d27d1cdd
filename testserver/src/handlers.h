#pragma once

#include "testserver/test_server.h"

#include "server_json.h"

#include "pkg_core/vo/json_object_v2.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The event-bus addresses the test server answers, one install function per area, and what their handlers share.
namespace TestServerHandlers {

// Every area below, from the server's constructor.
void install(TestServer& server);
void installSessionHandlers(TestServer& server);
void installRecordHandlers(TestServer& server);
void installFileHandlers(TestServer& server);
void installFolderHandlers(TestServer& server);
void installDocumentHandlers(TestServer& server);
void installImportHandlers(TestServer& server);

// One request as a handler reads it.
struct Call
{
    Call(TestServer& server, const TestRequest& request);

    [[nodiscard]] QString text(const QString& key) const { return body.getString(key); }
    [[nodiscard]] bool has(const QString& key) const { return body.containsKey(key); }
    // The customer of the request ("customer", else the session's); empty when the user may not act for it.
    [[nodiscard]] bool mayUse(const QString& customer) const;

    TestServer& server;
    const TestRequest& request;
    JsonObjectV2 body;
    TestUser user;
};

// The reply to a missing key the call needs.
[[nodiscard]] QByteArray missing(const QString& key);
[[nodiscard]] QByteArray denied(const QString& customer);
// The record of a class by id: the record, or "unavailable".
[[nodiscard]] QByteArray recordReply(const Call& call, const QString& klass, const QString& rid);
[[nodiscard]] std::optional<JsonObjectV2> recordOf(const Call& call, const QString& klass, const QString& rid);
// A validation: "ok", or status "invalid" with the report {"objects": [{"instance": {"pointer": "/name"},
// "message": text}]}. A record needs a name that is not blank.
[[nodiscard]] QByteArray validationReply(const Call& call);
// Rows as CSV text with a header line, one column per field, ";" between cells.
[[nodiscard]] QByteArray csvOf(const QList<JsonObjectV2>& rows, const QStringList& fields);
// A record reduced to its "@rid", "@class", "@version" and the fields asked for.
[[nodiscard]] JsonObjectV2 selectFields(const JsonObjectV2& record, const QStringList& fields);

// The request body as a JSON object; an empty one when it is not an object.
[[nodiscard]] JsonObjectV2 body(const TestRequest& request);
// The logged-in user of the request's session; a request reaches a handler only with a known session, except the
// client's exception report.
[[nodiscard]] TestUser user(const TestServer& server, const TestRequest& request);

[[nodiscard]] QByteArray ok(const JsonObjectV2& result = JsonObjectV2());
// "unavailable" is the one status that means "not found"; "error" is any other failure.
[[nodiscard]] QByteArray unavailable(const QString& text);
[[nodiscard]] QByteArray error(const QString& text);
// The reply to a save or update that did not store: "unavailable" for a missing record, "error" otherwise.
[[nodiscard]] QByteArray refusedSave(RecordDatabase::SaveOutcome outcome, const QString& rid);

[[nodiscard]] JsonValue textList(const QStringList& texts);
[[nodiscard]] JsonValue objectList(const QList<JsonObjectV2>& objects);
[[nodiscard]] QStringList ridsOf(const QList<JsonObjectV2>& records);

} // namespace TestServerHandlers
