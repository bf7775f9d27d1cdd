#pragma once

#include "testserver/test_server.h"

#include "server_json.h"

#include "pkg_core/vo/json_object_v2.h"

#include <QByteArray>
#include <functional>
#include <QString>
#include <QStringList>

// The event-bus addresses the test server answers, one install function per area, and what their handlers share.
namespace TestServerHandlers {

// The record key and the class that many handlers name.
inline const QString ridKey = QStringLiteral("@rid");
inline const QString fileClass = QStringLiteral("File");

// Every area below, from the server's constructor.
void install(TestServer& server);
// Users, user groups, user settings and customers.
void installAccounts(TestServer& server);
// Metadata and import definitions.
void installDefinitionRecords(TestServer& server);
// The checks of metadata definitions in front of their validate, create, save and rename.
void installMetadataDefinitionRules(TestServer& server);
// Shop carts and their order lines.
void installShop(TestServer& server);
// Who may list, read and process other users' carts, and the stored logs of orders; after installShop.
void installShopOrders(TestServer& server);
// What the server keeps of a cart it stored: its owner's name ("__username") and the time of the change
// ("_persistTime").
void stampCart(TestServer& server, const QString& rid);
// Log entries, batch jobs and workflows, the chat room.
void installJobs(TestServer& server);
// The customer editions' services and the stock-item viewer.
void installEditions(TestServer& server);
void installSessionHandlers(TestServer& server);
void installRecordHandlers(TestServer& server);
void installFileHandlers(TestServer& server);
void installFolderHandlers(TestServer& server);
void installDocumentHandlers(TestServer& server);
void installImportHandlers(TestServer& server);
// The metrics answers of the server's machine and work, and the garbage-collect routine.
void installOperations(TestServer& server);
// Workflow jobs run as executions of their workflow, and the server's log entries of logins, saves and jobs; after
// every other area, whose writes it logs.
void installBatchJobRuns(TestServer& server);

// The server time every second, disk space and metrics every five, to every session that subscribed.
void startStatusPushes(TestServer& server);

// One request as a handler reads it.
struct Call
{
    Call(TestServer& server, const TestRequest& request);

    [[nodiscard]] QString text(const QString& key) const { return body.getString(key); }
    [[nodiscard]] bool has(const QString& key) const { return body.containsKey(key); }
    // The customer of the request ("customer", else the session's); empty when the user may not act for it.
    [[nodiscard]] bool mayUse(const QString& customer) const;
    [[nodiscard]] bool isMaker() const { return user.customerName == QLatin1String("Morvelt"); }

    TestServer& server;
    const TestRequest& request;
    JsonObjectV2 body;
    TestUser user;
};

// A handler that reads its request as a Call.
void on(TestServer& server, const char* address, std::function<QByteArray(const Call&)> handler);

// The record of a class named by a key of the request, or the reply that refuses the call: a missing key is an
// error, a record that is not there (or not the user's to see) is "unavailable".
[[nodiscard]] std::pair<std::optional<JsonObjectV2>, QByteArray> required(
    const Call& call, const QString& klass, const QString& key);
// The reply that refuses a call without a "customer" the user may act for.
[[nodiscard]] std::optional<QByteArray> refuseCustomer(const Call& call);
// The customer a record belongs to: a Customer record is its own.
[[nodiscard]] QString ownerOf(const JsonObjectV2& record);
// The reply that refuses a write: the stored record (when there is one) and the record as it would be stored must
// both belong to a customer the user may act for. Nothing is changed by a refused call.
[[nodiscard]] std::optional<QByteArray> refuseWrite(
    const Call& call, const std::optional<JsonObjectV2>& stored, const JsonObjectV2& incoming);
// The reply that refuses a call whose "user" or "sessionId" is not the session's own: such calls act for the
// session's user only (the maker's users administer every customer's users).
[[nodiscard]] std::optional<QByteArray> refuseActing(const Call& call);
// The reply that refuses a save or delete of a record that another session holds locked: "locked", with the
// holder's name in the reason, as a lock call that finds the record taken answers.
[[nodiscard]] std::optional<QByteArray> refuseLocked(const Call& call, const QString& rid);
[[nodiscard]] QByteArray lockedReply(const TestServer& server, const RecordLock& holder);
// The handler, behind refuseActing.
[[nodiscard]] TestServer::Handler asSessionUser(TestServer& server, TestServer::Handler handler);
// The session's user holds an active group of that value.
[[nodiscard]] bool holdsGroup(const Call& call, const QString& value);
// The session's user holds an active group of value "admin".
[[nodiscard]] bool isAdministrator(const Call& call);
// "denied" for a session without administration rights; what: what they would allow ("create users").
[[nodiscard]] std::optional<QByteArray> refuseNonAdministrator(const Call& call, const QString& what);
[[nodiscard]] TestServer::Handler administratorsOnly(TestServer& server, const QString& what, TestServer::Handler handler);
// Another user's settings are an administrator's to read and change, for a customer he may act for.
[[nodiscard]] std::optional<QByteArray> refuseOtherUsersSetting(const Call& call, const QString& settingUser);
// The administration rights of a generic save of the stored record (or, without one, the body).
[[nodiscard]] std::optional<QByteArray> refuseGenericSave(const Call& call, const std::optional<JsonObjectV2>& stored);
// The keys of a temporary file in a result.
[[nodiscard]] JsonObjectV2 tempFileResult(const TestTempFile& file, bool withTargetFilename = true);

// The reply to a missing key the call needs.
[[nodiscard]] QByteArray missing(const QString& key);
[[nodiscard]] QByteArray denied(const QString& customer);
// The record of a class by id: the record, or "unavailable".
[[nodiscard]] QByteArray recordReply(const Call& call, const QString& klass, const QString& rid);
[[nodiscard]] std::optional<JsonObjectV2> recordOf(const Call& call, const QString& klass, const QString& rid);
// What the record's metadata definitions (and its customer's "name" definition) say of its values: one report item
// per field that is empty where it is required, of another type or out of the definition's bounds, and one about the
// whole record for the required fields it lacks altogether.
[[nodiscard]] QList<JsonObjectV2> definitionFindings(const Call& call, const JsonObjectV2& record);
// Each finding's "instance" names the validated record by its "@rid" as well, when the record has one.
void addRecordIds(QList<JsonObjectV2>& findings, const JsonObjectV2& record);
// A report item: {"instance": {"pointer": pointer}, "message": message}.
[[nodiscard]] JsonObjectV2 finding(const QString& pointer, const QString& message);
// The schema checker's finding about the whole record (pointer ""): the required keys it lacks, under "missing".
[[nodiscard]] JsonObjectV2 missingPropertiesFinding(const QStringList& missing);
// A finding of the definition's schema, its message also in the "reports" form.
[[nodiscard]] JsonObjectV2 schemaFinding(const QString& field, const QString& message);
// What a pattern says of a text it does not match, in the request's language; it names the characters that break
// it where leaving them out would make the text match, as the forbidden characters of a name.
[[nodiscard]] QString patternProblem(const QString& pattern, const QString& text, bool dutch);
// What a definition's "inputValidation" schema says of a value, in the request's language.
[[nodiscard]] std::optional<QString> inputValidationProblem(const JsonObjectV2& definition, const JsonValue& value, bool dutch);
// A validation: "ok", or status "invalid" with the report {"objects": [{"instance": {"pointer": "/name"},
// "message": text}]}. A record needs a name that is not blank.
// more: findings of the record's own kind, added to the definitions' ones.
[[nodiscard]] QByteArray validationReply(const Call& call,
    const std::function<QList<JsonObjectV2>(const Call&, const JsonObjectV2&)>& more = {});
// A write of a record whose name the definitions refuse: status "invalid" with the findings of its name, as the
// validation gives them, so that no record is stored under a name that a check of it would not pass.
// more: findings of the name of the record's own kind, as the validation adds them.
[[nodiscard]] std::optional<QByteArray> refuseInvalidName(
    const Call& call, const JsonObjectV2& record, const QList<JsonObjectV2>& more = {});
// A write of a record that its check refuses: status "invalid" with those findings; none when there are none.
[[nodiscard]] std::optional<QByteArray> refuseFindings(const JsonObjectV2& record, QList<JsonObjectV2> found);
// Rows as CSV text with a header line, one column per field, ";" between cells.
[[nodiscard]] QByteArray csvOf(const QList<JsonObjectV2>& rows, const QStringList& fields);
// Rows of records as the cells of a sheet: the fields first, then one row per record.
[[nodiscard]] QList<QStringList> sheetOf(const QList<JsonObjectV2>& rows, const QStringList& fields);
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
