#pragma once

#include "testserver/test_server.h"

#include "pkg_core/vo/json_object_v2.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The event-bus addresses the test server answers, one install function per area, and what their handlers share.
namespace TestServerHandlers {

// Every area below, from the server's constructor.
void install(TestServer& server);
// Users, user groups, user settings and customers.
void installAccounts(TestServer& server);
// Metadata and import definitions.
void installDefinitionRecords(TestServer& server);
// Shop carts and their order lines.
void installShop(TestServer& server);
// Log entries, batch jobs and workflows, the chat room.
void installJobs(TestServer& server);
// The customer editions' services and the stock-item viewer.
void installEditions(TestServer& server);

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
