/*
 * Builds request handlers for records of one class, so that an address needs only a class name and
 * a few keys to be served. Each factory returns a lambda that runs later, once per request: it
 * checks what the session may do, then validates where something is written, then calls the record
 * database and wraps the outcome in a reply. The lambdas hold the server by reference and their
 * other settings by value, so the server must outlive them. Names are validated by findings(),
 * which create, save and validate share.
 */
#include "record_calls.h"

#include "server_json.h"

namespace RecordCalls {

namespace {

const QString ridKey = QStringLiteral("@rid");
const QString classKey = QStringLiteral("@class");

// The key that scopes the names of a class: settings are named per user,
// everything else per customer.
QString ownerKey(const QString& klass)
{
    return klass == QLatin1String("UserSetting") ? QStringLiteral("user") : QStringLiteral("customer");
}

// One entry of a report: {"instance": {"pointer": "/name"}, "message": "..."}, where the pointer
// tells the client which field is meant.
JsonObjectV2 finding(const QString& pointer, const QString& message)
{
    JsonObjectV2 instance;
    instance.put(QStringLiteral("pointer"), pointer);
    JsonObjectV2 entry;
    entry.put(QStringLiteral("instance"), instance);
    entry.put(QStringLiteral("message"), message);
    return entry;
}

// A list or lookup scoped by "customer" answers only for a customer the user may act for.
std::optional<QByteArray> refused(TestServer& server, const TestRequest& request, const QStringList& keys)
{
    if (!keys.contains(QStringLiteral("customer")))
        return std::nullopt;
    return TestServerHandlers::refuseCustomer(TestServerHandlers::Call(server, request));
}

} // namespace

Where keyEquals(const JsonObjectV2& body, const QStringList& keys)
{
    // Body and keys are copied into the predicate, which may be used after the request's own
    // objects are gone. With no keys it matches every record; a key that both sides lack counts as
    // equal.
    return [body, keys](const JsonObjectV2& record) {
        for (const QString& key : keys) {
            if (record.getString(key) != body.getString(key))
                return false;
        }
        return true;
    };
}

QList<JsonObjectV2> findings(TestServer& server, const QString& klass, const JsonObjectV2& record, bool dutch)
{
    QList<JsonObjectV2> found;
    // These two classes are exempt from both name rules.
    if (klass == QLatin1String("ShopCart") || klass == QLatin1String("WorkflowJob"))
        return found;
    const QString name = record.getString(QStringLiteral("name"));
    // Trimming serves this test alone. A blank name ends the check here, so it is not reported as
    // taken as well.
    if (name.trimmed().isEmpty()) {
        found.append(finding(QStringLiteral("/name"),
            dutch ? QStringLiteral("Een naam is verplicht") : QStringLiteral("A name is required")));
        return found;
    }
    const QString owner = ownerKey(klass);
    const QString rid = record.getString(ridKey);
    // The comparison is exact, so "Logo" and "logo" can stand side by side. The record's own id is
    // left out, which lets a save keep its name; a new record has no id yet and is compared with
    // all of its owner's records.
    const auto other = server.records().first(klass, [&](const JsonObjectV2& stored) {
        return stored.getString(QStringLiteral("name")) == name && stored.getString(owner) == record.getString(owner)
            && stored.getString(ridKey) != rid;
    });
    if (other)
        found.append(finding(QStringLiteral("/name"),
            dutch ? QStringLiteral("De naam is al in gebruik") : QStringLiteral("The name is taken")));
    return found;
}

// Gives {"status": "invalid", "result": {"objects": [...]}} with the findings in the order they
// were made.
QByteArray invalid(const QList<JsonObjectV2>& findings)
{
    JsonObjectV2 report;
    report.put(QStringLiteral("objects"), TestServerHandlers::objectList(findings));
    JsonObjectV2 reply;
    reply.put(QStringLiteral("status"), QStringLiteral("invalid"));
    reply.put(QStringLiteral("result"), JsonValue(report));
    return reply.toUtf8();
}

QByteArray denied(const QString& text)
{
    return ServerJson::textReply("denied", text);
}

JsonObjectV2 object(std::initializer_list<std::pair<QString, JsonValue>> entries)
{
    JsonObjectV2 json;
    for (const auto& [key, value] : entries)
        json.put(key, value);
    return json;
}

bool isOk(const QByteArray& reply)
{
    return JsonObjectV2::fromJsonUtf8(reply).getString(QStringLiteral("status")) == QLatin1String("ok");
}

// The steps build on one another: the class is set before the write check sees the record, and the
// customer is filled in before the name check, which compares names within one customer.
Handler create(TestServer& server, const QString& klass, const QString& idKey, bool withName)
{
    return [&server, klass, idKey, withName](const TestRequest& request) {
        const TestServerHandlers::Call call(server, request);
        JsonObjectV2 record = call.body;
        // Overwrites any class the body names; the handler's own class decides.
        record.put(classKey, klass);
        if (const auto refusal = TestServerHandlers::refuseWrite(call, std::nullopt, record))
            return *refusal;
        // A record of a customer names it; without one it is the session's customer's.
        if (klass != QLatin1String("Customer") && record.getString(QStringLiteral("customer")).isEmpty())
            record.put(QStringLiteral("customer"), call.user.customerId);
        // The database is touched only after this, so a refused record uses up no id.
        if (const auto report = findings(server, klass, record); !report.isEmpty())
            return invalid(report);
        const JsonObjectV2 stored = server.records().create(klass, record);
        JsonObjectV2 result;
        // The id exists only on the stored copy; the request's record does not get it.
        result.put(idKey, stored.getString(ridKey));
        if (withName)
            result.put(QStringLiteral("name"), stored.getString(QStringLiteral("name")));
        return TestServerHandlers::ok(result);
    };
}

Handler byId(TestServer& server, const QString& klass, const QString& idKey)
{
    return [&server, klass, idKey](const TestRequest& request) {
        const TestServerHandlers::Call call(server, request);
        return TestServerHandlers::recordReply(call, klass, call.text(idKey));
    };
}

Handler first(TestServer& server, const QString& klass, const QStringList& keys)
{
    return [&server, klass, keys](const TestRequest& request) {
        // Comes before the query, so a refused session does not learn whether a match exists.
        if (const auto refusal = refused(server, request, keys))
            return *refusal;
        // With several matches the one stored earliest answers, as the database walks a class in
        // the order its records were added.
        const auto record = server.records().first(klass, keyEquals(TestServerHandlers::body(request), keys));
        if (!record)
            return TestServerHandlers::unavailable(QStringLiteral("No such ") + klass);
        return TestServerHandlers::ok(*record);
    };
}

namespace {

// The records whose keys equal the body's, given to the reply as one list under resultKey.
Handler listing(TestServer& server, const QString& klass, const QStringList& keys, const QString& resultKey,
    JsonValue (*asList)(const QList<JsonObjectV2>&))
{
    // Ids and whole objects differ only in the function that turns the records into a list, passed
    // in as asList.
    return [&server, klass, keys, resultKey, asList](const TestRequest& request) {
        if (const auto refusal = refused(server, request, keys))
            return *refusal;
        JsonObjectV2 result;
        // No match is not a failure here: the reply is still "ok", with an empty list, where
        // first() answers "unavailable".
        result.put(
            resultKey, asList(server.records().records(klass, keyEquals(TestServerHandlers::body(request), keys))));
        return TestServerHandlers::ok(result);
    };
}

JsonValue idList(const QList<JsonObjectV2>& records)
{
    return TestServerHandlers::textList(TestServerHandlers::ridsOf(records));
}

} // namespace

Handler ids(TestServer& server, const QString& klass, const QStringList& keys)
{
    return listing(server, klass, keys, QStringLiteral("ids"), &idList);
}

Handler objects(TestServer& server, const QString& klass, const QStringList& keys)
{
    return listing(server, klass, keys, QStringLiteral("objects"), &TestServerHandlers::objectList);
}

// Replaces a whole record after four checks: it exists with this class, the session may write it,
// its lock does not stand in the way, and its name is valid. Fields absent from the body are gone
// afterwards.
Handler save(TestServer& server, const QString& klass, const QString& idKey)
{
    return [&server, klass, idKey](const TestRequest& request) {
        const TestServerHandlers::Call call(server, request);
        const JsonObjectV2& record = call.body;
        const QString rid = record.getString(ridKey);
        const auto stored = server.records().record(rid);
        // An id of another class is answered just like an unknown one, so a handler cannot be used
        // to reach records of a different class.
        if (!stored || stored->getString(classKey) != klass)
            return TestServerHandlers::unavailable(QStringLiteral("No ") + klass + QStringLiteral(" ") + rid);
        // Gets the stored record as well as the new one, since the body alone could name another
        // customer than the one the record has now.
        if (const auto refusal = TestServerHandlers::refuseWrite(call, stored, record))
            return *refusal;
        if (const auto refusal = TestServerHandlers::refuseLocked(call, rid))
            return *refusal;
        if (const auto report = findings(server, klass, record); !report.isEmpty())
            return invalid(report);
        JsonObjectV2 saved;
        // Passing the checks does not settle the save: the database still turns down a version
        // older than the stored one.
        const auto outcome = server.records().save(record, &saved);
        if (outcome != RecordDatabase::SaveOutcome::Saved)
            return TestServerHandlers::refusedSave(outcome, rid);
        JsonObjectV2 result;
        // Without an idKey the result stays an empty object.
        if (!idKey.isEmpty()) {
            result.put(idKey, rid);
            result.put(QStringLiteral("name"), saved.getString(QStringLiteral("name")));
        }
        return TestServerHandlers::ok(result);
    };
}

Handler remove(TestServer& server, const QString& klass, const QString& idKey)
{
    return [&server, klass, idKey](const TestRequest& request) {
        const TestServerHandlers::Call call(server, request);
        const QString rid = call.text(idKey);
        const auto stored = server.records().record(rid);
        if (!stored || stored->getString(classKey) != klass)
            return TestServerHandlers::unavailable(QStringLiteral("No ") + klass + QStringLiteral(" ") + rid);
        // A delete brings no new record, so the stored one stands for both sides of the check.
        if (const auto refusal = TestServerHandlers::refuseWrite(call, stored, *stored))
            return *refusal;
        if (const auto refusal = TestServerHandlers::refuseLocked(call, rid))
            return *refusal;
        // Takes the record's history and its lock along.
        server.records().remove(rid);
        return TestServerHandlers::ok();
    };
}

// Runs the checks without storing anything. A record that passes can still be refused on saving,
// because rights, locks and versions are not looked at in the same way here.
Handler validate(TestServer& server, const QString& klass)
{
    return [&server, klass](const TestRequest& request) {
        const JsonObjectV2 body = TestServerHandlers::body(request);
        const JsonValue object = body[QStringLiteral("object")];
        if (!object.isMapLike())
            return TestServerHandlers::error(QStringLiteral("\"object\" must be a record"));
        // Validation speaks the client's language, as the definitions' own checks do.
        const bool dutch = body.getString(QStringLiteral("locale")) != QLatin1String("en_US");
        QList<JsonObjectV2> report = findings(server, klass, JsonObjectV2(object), dutch);
        // The definition's checks run only once the name is in order, so a client sees name
        // problems first and the others on its next try.
        if (report.isEmpty())
            report = TestServerHandlers::definitionFindings(TestServerHandlers::Call(server, request), JsonObjectV2(object));
        // Must come before the report is turned into a reply, and serves findings of either
        // source.
        TestServerHandlers::addRecordIds(report, JsonObjectV2(object));
        if (!report.isEmpty())
            return invalid(report);
        return TestServerHandlers::ok();
    };
}

} // namespace RecordCalls
