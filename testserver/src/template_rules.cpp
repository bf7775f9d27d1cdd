/*
 * Holds two checks on file records: one reports a template whose canvas document is unreadable or
 * of the wrong type, the other refuses a change of user groups by a user without that right. Both
 * answer with an empty result when there is no objection, and neither alters the record.
 */
#include "template_rules.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace TestServerHandlers {

namespace {

const QString definitionKey = QStringLiteral("_plumettaDefinition");

bool isTemplate(const JsonObjectV2& record)
{
    return record.getString(QStringLiteral("_fileType")) == QLatin1String("pdf-template")
        || record.containsKey(definitionKey);
}

// The type of the canvas document the field holds, or nothing when it holds no JSON object.
std::optional<QString> documentType(const JsonValue& value)
{
    if (value.isMapLike())
        return value.toObject().getString(QStringLiteral("type"));
    if (!value.isString())
        return std::nullopt;
    QJsonParseError parsed;
    const QJsonDocument document = QJsonDocument::fromJson(value.toText().toUtf8(), &parsed);
    if (parsed.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    // An object without a "type" gives an empty text, not nothing, so the finding is about the
    // type and not about an absent document.
    return document.object().value(QStringLiteral("type")).toString();
}

// Compared as sets, so a new order or a repeated group is no change: a, b, b equals b, a.
QSet<QString> groupSet(const JsonObjectV2& record)
{
    const QStringList groups = record.getStrings(QStringLiteral("userGroups"));
    return QSet<QString>(groups.cbegin(), groups.cend());
}

bool mayChangeUserGroups(const Call& call)
{
    if (call.isMaker())
        return true;
    const auto user = call.server.records().record(call.user.userId);
    if (!user)
        return false;
    static const QSet<QString> allowed { QStringLiteral("admin"), QStringLiteral("dev"), QStringLiteral("manager") };
    // The groups are read from the records at each call, so a changed membership counts from the
    // next write on. A group that no longer exists or is inactive gives no right.
    for (const QString& rid : user->getStrings(QStringLiteral("userGroups"))) {
        const auto group = call.server.records().record(rid);
        if (group && group->getInteger(QStringLiteral("active")) != 0
            && allowed.contains(group->getString(QStringLiteral("value"))))
            return true;
    }
    return false;
}

// A finding of the record's canvas document.
JsonObjectV2 documentFinding(const QString& message)
{
    return finding(u'/' + definitionKey, message);
}

} // namespace

QList<JsonObjectV2> templateFindings(const Call& call, const JsonObjectV2& record)
{
    if (!isTemplate(record))
        return {};
    // Dutch is the fallback for every locale other than en_US.
    const bool dutch = call.text(QStringLiteral("locale")) != QLatin1String("en_US");
    const std::optional<QString> type = documentType(record[definitionKey]);
    if (!type)
        return { documentFinding(
            dutch ? QStringLiteral("Geen canvasdocument") : QStringLiteral("Not a canvas document")) };
    if (*type != QLatin1String("plumetta"))
        return { documentFinding(dutch ? QStringLiteral("Het canvasdocument is niet van het type plumetta")
                                       : QStringLiteral("The canvas document is not of type plumetta")) };
    return {};
}

std::optional<QByteArray> refuseUserGroupsChange(
    const Call& call, const std::optional<JsonObjectV2>& stored, const JsonObjectV2& incoming)
{
    // A write that leaves the field out is not taken as emptying the list.
    if (!incoming.containsKey(QStringLiteral("userGroups")))
        return std::nullopt;
    const QSet<QString> wanted = groupSet(incoming);
    const bool changes = stored ? wanted != groupSet(*stored) : !wanted.isEmpty();
    // The user's groups are looked up only once a real change is found.
    if (!changes || mayChangeUserGroups(call))
        return std::nullopt;
    return ServerJson::textReply("denied", QStringLiteral("Only admin, dev and manager change user groups"));
}

} // namespace TestServerHandlers
