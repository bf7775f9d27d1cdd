#include "handlers.h"

#include <QJsonDocument>
#include <QJsonParseError>

// What the server checks of a metadata definition before it validates, creates, saves or renames it.
namespace TestServerHandlers {

namespace {

const QString prefix = QStringLiteral("zv.metadata.definition.persister.");

const QStringList& inputTypes()
{
    static const QStringList types = QStringLiteral(
        "CardFlow CardStep CheckBox CheckBoxGroup ColorInput ComboBox CronSchedule CurrencyInput DateInput DnaLink Dummy "
        "EMailInput FabricDesignerRights FileLink FileUpload FloatInput FolderLink IntegerCheckBox IntegerInput "
        "JsonProperty LocaleMarkdownInput LocaleTextAreaInput LocaleTextInput LockedByApprovalCheckBox RadioButtonGroup "
        "ReadOnlyCheckBox ReadOnlyJsonProperty Selection ShopItemOrderButton ShopOrderAmountLimitInput "
        "ShopMetadataFieldComboBox ShopTrunkOrderButton ShopUserItemOrderButton StockItem StockItemViewer TextArea "
        "TextInput WorkflowSelect UserLink")
                                          .split(QLatin1Char(' '));
    return types;
}

// A missing key is fine; an object, or text that reads as a JSON object, too.
bool readsAsObject(const JsonValue& value)
{
    if (value.isNull() || value.isMapLike())
        return true;
    if (!value.isString())
        return false;
    const QString text = value.toText().trimmed();
    if (text.isEmpty())
        return true;
    // Only whether it parses: the record's own reader logs and forgives broken text.
    QJsonParseError problem;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &problem);
    return problem.error == QJsonParseError::NoError && document.isObject();
}

// The findings on the definition itself; the customer is the record's own, else the session's.
QList<JsonObjectV2> definitionRules(const Call& call, const JsonObjectV2& definition)
{
    const bool dutch = call.text(QStringLiteral("locale")) != QLatin1String("en_US");
    const auto say = [dutch](const char* nl, const char* en) { return dutch ? QString::fromUtf8(nl) : QString::fromUtf8(en); };
    QList<JsonObjectV2> found;
    const QString name = definition.getString(QStringLiteral("name")).trimmed();
    const QString customer = definition.containsKey(QStringLiteral("customer"))
        ? definition.getString(QStringLiteral("customer"))
        : call.user.customerId;
    const QString rid = definition.getString(QStringLiteral("@rid"));
    if (name.isEmpty()) {
        found << finding(QStringLiteral("/name"), say("Naam is verplicht", "Name is required"));
    } else if (call.server.records().first(QStringLiteral("MetadataDefinition"), [&](const JsonObjectV2& stored) {
                   return stored.getString(QStringLiteral("name")) == name
                       && stored.getString(QStringLiteral("customer")) == customer
                       && stored.getString(QStringLiteral("@rid")) != rid;
               })) {
        found << finding(QStringLiteral("/name"), say("Deze naam is al in gebruik", "The name is taken"));
    }
    if (!inputTypes().contains(definition.getString(QStringLiteral("inputType"))))
        found << finding(QStringLiteral("/inputType"), say("Onbekend invoertype", "Unknown input type"));
    for (const QString& key : { QStringLiteral("settings"), QStringLiteral("inputValidation") }) {
        if (!readsAsObject(definition[key]))
            found << finding(u'/' + key, say("Geen JSON-object", "Not a JSON object"));
    }
    return found;
}

// The report of the definition's own fields (from its definitions list) with the rules above, one entry per
// pointer the rules name that the fields did not.
QList<JsonObjectV2> allFindings(const Call& call, const JsonObjectV2& definition)
{
    QList<JsonObjectV2> found = definitionFindings(call, definition);
    QStringList pointers;
    for (const JsonObjectV2& entry : std::as_const(found))
        pointers << entry.getJsonObject(QStringLiteral("instance")).getString(QStringLiteral("pointer"));
    for (const JsonObjectV2& entry : definitionRules(call, definition)) {
        if (!pointers.contains(entry.getJsonObject(QStringLiteral("instance")).getString(QStringLiteral("pointer"))))
            found << entry;
    }
    return found;
}

QByteArray invalidReply(const QList<JsonObjectV2>& found)
{
    JsonObjectV2 report;
    report.put(QStringLiteral("objects"), objectList(found));
    JsonObjectV2 reply;
    reply.put(QStringLiteral("status"), QStringLiteral("invalid"));
    reply.put(QStringLiteral("result"), JsonValue(report));
    return reply.toUtf8();
}

// The stored handler behind the rules: a write that breaks them is refused as a validation would be. Rights are
// the handler's to check first, so an administrator-only call still answers "denied" to others.
void checkBefore(TestServer& server, const QString& address, bool administratorsOnly)
{
    const TestServer::AsyncHandler stored = server.handler(address);
    if (!stored)
        return;
    server.setAsyncHandler(address, [&server, stored, administratorsOnly](const TestRequest& request, TestServer::Replier reply) {
        const Call call(server, request);
        if (!administratorsOnly || isAdministrator(call)) {
            const QList<JsonObjectV2> found = definitionRules(call, call.body);
            if (!found.isEmpty()) {
                reply(invalidReply(found));
                return;
            }
        }
        stored(request, std::move(reply));
    });
}

} // namespace

void installMetadataDefinitionRules(TestServer& server)
{
    on(server, "zv.metadata.definition.persister.validate", [](const Call& call) {
        const JsonValue object = call.body[QStringLiteral("object")];
        if (!object.isMapLike())
            return missing(QStringLiteral("object"));
        const QList<JsonObjectV2> found = allFindings(call, object.toObject());
        return found.isEmpty() ? ok() : invalidReply(found);
    });
    checkBefore(server, prefix + QStringLiteral("create"), false);
    checkBefore(server, prefix + QStringLiteral("save"), true);
    checkBefore(server, prefix + QStringLiteral("rename"), true);
}

} // namespace TestServerHandlers
