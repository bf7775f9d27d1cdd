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
