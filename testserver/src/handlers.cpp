#include "handlers.h"

#include "server_json.h"

namespace TestServerHandlers {

void install(TestServer& server)
{
    installAccounts(server);
    installDefinitionRecords(server);
    installShop(server);
    installJobs(server);
    installEditions(server);
    installSessionHandlers(server);
    installRecordHandlers(server);
    installFileHandlers(server);
    installFolderHandlers(server);
    installDocumentHandlers(server);
    installImportHandlers(server);
}

Call::Call(TestServer& server, const TestRequest& request)
    : server(server)
    , request(request)
    , body(TestServerHandlers::body(request))
    , user(TestServerHandlers::user(server, request))
{ }

// The maker's own users act for every customer; the others for their own.
bool Call::mayUse(const QString& customer) const
{
    return customer.isEmpty() || customer == user.customerId || user.customerName == QLatin1String("Morvelt");
}

void on(TestServer& server, const char* address, std::function<QByteArray(const Call&)> handler)
{
    server.setHandler(QString::fromLatin1(address),
        [s = &server, handler = std::move(handler)](const TestRequest& request) { return handler(Call(*s, request)); });
}

std::pair<std::optional<JsonObjectV2>, QByteArray> required(const Call& call, const QString& klass, const QString& key)
{
    const QString rid = call.text(key);
    if (rid.isEmpty())
        return { std::nullopt, missing(key) };
    auto record = recordOf(call, klass, rid);
    if (!record)
        return { std::nullopt, unavailable(QStringLiteral("No record ") + rid) };
    return { record, {} };
}

std::optional<QByteArray> refuseCustomer(const Call& call)
{
    if (!call.has(QStringLiteral("customer")))
        return missing(QStringLiteral("customer"));
    if (!call.mayUse(call.text(QStringLiteral("customer"))))
        return denied(call.text(QStringLiteral("customer")));
    return std::nullopt;
}

JsonObjectV2 tempFileResult(const TestTempFile& file, bool withTargetFilename)
{
    JsonObjectV2 result;
    result.put(QStringLiteral("tempfileId"), file.id);
    result.put(QStringLiteral("tempfileExtension"), file.extension);
    if (withTargetFilename)
        result.put(QStringLiteral("targetFilename"), file.targetFilename);
    result.put(QStringLiteral("tempfileSize"), qint64(file.content.size()));
    return result;
}

QByteArray missing(const QString& key)
{
    return error(QStringLiteral("Missing parameter ") + key);
}

QByteArray denied(const QString& customer)
{
    return ServerJson::textReply("denied", QStringLiteral("No access to customer ") + customer);
}

std::optional<JsonObjectV2> recordOf(const Call& call, const QString& klass, const QString& rid)
{
    auto record = call.server.records().record(rid);
    if (!record || (!klass.isEmpty() && record->getString(QStringLiteral("@class")) != klass)
        || !call.mayUse(record->getString(QStringLiteral("customer"))))
        return std::nullopt;
    return record;
}

QByteArray recordReply(const Call& call, const QString& klass, const QString& rid)
{
    if (rid.isEmpty())
        return missing(klass.isEmpty() ? QStringLiteral("id") : klass.toLower());
    const auto record = recordOf(call, klass, rid);
    if (!record)
        return unavailable(QStringLiteral("No record ") + rid);
    return ok(*record);
}

QByteArray validationReply(const Call& call)
{
    const JsonValue object = call.body[QStringLiteral("object")];
    if (!object.isMapLike())
        return missing(QStringLiteral("object"));
    if (!object.toObject().getString(QStringLiteral("name")).trimmed().isEmpty())
        return ok();
    const bool dutch = call.text(QStringLiteral("locale")) != QLatin1String("en_US");
    JsonObjectV2 instance;
    instance.put(QStringLiteral("pointer"), QStringLiteral("/name"));
    JsonObjectV2 finding;
    finding.put(QStringLiteral("instance"), JsonValue(instance));
    finding.put(
        QStringLiteral("message"), dutch ? QStringLiteral("Naam is verplicht") : QStringLiteral("Name is required"));
    JsonObjectV2 report;
    report.put(QStringLiteral("objects"), objectList({ finding }));
    JsonObjectV2 reply;
    reply.put(QStringLiteral("status"), QStringLiteral("invalid"));
    reply.put(QStringLiteral("result"), JsonValue(report));
    return reply.toUtf8();
}

JsonObjectV2 selectFields(const JsonObjectV2& record, const QStringList& fields)
{
    JsonObjectV2 selected;
    for (const auto& [key, value] : record.entries()) {
        if (key.startsWith(QLatin1Char('@')) || fields.contains(key))
            selected.put(key, value);
    }
    return selected;
}

JsonObjectV2 body(const TestRequest& request)
{
    if (!request.body.trimmed().startsWith('{'))
        return {};
    return JsonObjectV2::fromJsonUtf8(request.body);
}

TestUser user(const TestServer& server, const TestRequest& request)
{
    const TestUser* found = server.sessionUser(request.sessionId);
    return found ? *found : TestUser();
}

QByteArray ok(const JsonObjectV2& result)
{
    return ServerJson::okReply(result);
}

QByteArray unavailable(const QString& text)
{
    return ServerJson::textReply("unavailable", text);
}

QByteArray error(const QString& text)
{
    return ServerJson::textReply("error", text);
}

QByteArray refusedSave(RecordDatabase::SaveOutcome outcome, const QString& rid)
{
    switch (outcome) {
    case RecordDatabase::SaveOutcome::Unavailable:
        return unavailable(QStringLiteral("No record ") + rid);
    case RecordDatabase::SaveOutcome::Stale:
        return error(QStringLiteral("The record ") + rid + QStringLiteral(" was changed meanwhile"));
    case RecordDatabase::SaveOutcome::Invalid:
    case RecordDatabase::SaveOutcome::Saved:
        break;
    }
    return error(QStringLiteral("Not a record that can be saved: ") + rid);
}

JsonValue textList(const QStringList& texts)
{
    auto list = std::make_shared<JsonList>();
    for (const QString& text : texts)
        list->append(JsonValue(text));
    return JsonValue(list);
}

JsonValue objectList(const QList<JsonObjectV2>& objects)
{
    auto list = std::make_shared<JsonList>();
    for (const JsonObjectV2& object : objects)
        list->append(JsonValue(object));
    return JsonValue(list);
}

QStringList ridsOf(const QList<JsonObjectV2>& records)
{
    QStringList ids;
    for (const JsonObjectV2& record : records)
        ids.append(record.getString(QStringLiteral("@rid")));
    return ids;
}

} // namespace TestServerHandlers
