#pragma once

#include "handlers.h"

#include <QString>

#include <functional>

// The handler shapes that the persister-style addresses share: create, fetch by
// id or by name, list, save, delete and validate records of one class.
namespace RecordCalls {

using Handler = TestServer::Handler;
using Where = RecordDatabase::Where;

// Records of the class whose key holds the body's value of that key.
[[nodiscard]] Where keyEquals(const JsonObjectV2& body, const QStringList& keys);

// A new record of the class from the body; answers {idKey: rid} and, when
// nameKey is set, {nameKey: name}. An invalid record is refused with the
// validation report.
[[nodiscard]] Handler create(TestServer& server, const QString& klass, const QString& idKey, bool withName = false);
// The record under the body's idKey; "unavailable" when there is none or it is another customer's.
[[nodiscard]] Handler byId(TestServer& server, const QString& klass, const QString& idKey);
// The first record whose keys equal the body's; "unavailable" when there is
// none.
[[nodiscard]] Handler first(TestServer& server, const QString& klass, const QStringList& keys);
// {"ids": [...]} or {"objects": [...]} of the records whose keys equal the
// body's.
[[nodiscard]] Handler ids(TestServer& server, const QString& klass, const QStringList& keys);
[[nodiscard]] Handler objects(TestServer& server, const QString& klass, const QStringList& keys);
// Stores the body as the record of its "@rid"; answers {} or, with idKey,
// {idKey: rid, "name": name}.
[[nodiscard]] Handler save(TestServer& server, const QString& klass, const QString& idKey = {});
[[nodiscard]] Handler remove(TestServer& server, const QString& klass, const QString& idKey);
// Checks the body's "object": "ok" or an error whose result is the report's
// JSON text.
[[nodiscard]] Handler validate(TestServer& server, const QString& klass);

// The findings for a record of a named class (not carts and workflow jobs): a
// blank "name", or a name that another record of the same owner has; in Dutch when asked.
[[nodiscard]] QList<JsonObjectV2> findings(
    TestServer& server, const QString& klass, const JsonObjectV2& record, bool dutch = false);
[[nodiscard]] QByteArray invalid(const QList<JsonObjectV2>& findings);
[[nodiscard]] bool isOk(const QByteArray& reply);
// A refusal of something the session may not do.
[[nodiscard]] QByteArray denied(const QString& text);
[[nodiscard]] JsonObjectV2 object(std::initializer_list<std::pair<QString, JsonValue>> entries);

} // namespace RecordCalls
