/*
 * Checks the document inside an import definition's "value" and reports each problem as a finding
 * with a path such as /value/fields/0/type. The value is first brought to an object, then its
 * "fields" are walked one by one. The handler runs these checks before the general validation and
 * leaves the answer to that validation when they find nothing; otherwise it joins both sets of
 * findings into one reply.
 */
#include "import_definition_rules.h"

#include "record_calls.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace TestServerHandlers {

namespace {

// Takes the document as a nested object or as JSON text. QJsonDocument only tests the text: the
// syntax must hold and the root must be an object, so "[1]" gives nothing. The returned object is
// then built from the same text.
std::optional<JsonObjectV2> documentOf(const JsonValue& value)
{
    if (value.isMapLike())
        return JsonObjectV2(value);
    if (!value.isString())
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument checked = QJsonDocument::fromJson(value.toText().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !checked.isObject())
        return std::nullopt;
    return JsonObjectV2::fromJsonString(value.toText());
}

} // namespace

QList<JsonObjectV2> importDefinitionFindings(const JsonObjectV2& record, bool dutch)
{
    const auto say = [dutch](const char* english, const char* inDutch) {
        return QString::fromUtf8(dutch ? inDutch : english);
    };
    QList<JsonObjectV2> found;
    const std::optional<JsonObjectV2> document = documentOf(record[QStringLiteral("value")]);
    if (!document) {
        found << finding(QStringLiteral("/value"), say("Must be a JSON object", "Moet een JSON object zijn"));
        return found;
    }
    const JsonValue fields = (*document)[QStringLiteral("fields")];
    if (!fields.isList()) {
        found << finding(QStringLiteral("/value/fields"), say("Must be a list", "Moet een lijst zijn"));
        return found;
    }
    static const QStringList types { QStringLiteral("string"), QStringLiteral("boolean"), QStringLiteral("integer"),
        QStringLiteral("float") };
    // The dereference relies on the isList check above.
    const JsonList& entries = *fields.toList();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Skipped entries keep their number, so the path matches the position in the document.
        const QString at = QStringLiteral("/value/fields/%1").arg(i);
        if (!entries.at(i).isMapLike()) {
            found << finding(at, say("Must be an object", "Moet een object zijn"));
            continue;
        }
        const JsonObjectV2 entry(entries.at(i));
        // Only an explicit false takes an entry out; a missing or non-boolean "use" still has it
        // checked.
        if (entry[QStringLiteral("use")].isBool() && !entry[QStringLiteral("use")].toBool())
            continue;
        const JsonValue name = entry[QStringLiteral("fieldname")];
        // A name of blanks counts as missing. The type is checked all the same, so one entry can
        // give two findings.
        if (!name.isString() || name.toText().trimmed().isEmpty())
            found << finding(at + QStringLiteral("/fieldname"), say("A field name is required", "Een veldnaam is verplicht"));
        const JsonValue type = entry[QStringLiteral("type")];
        // The capitalised names of older documents are known too; the client writes them in lower case.
        if (!type.isString() || !types.contains(type.toText().toLower()))
            found << finding(at + QStringLiteral("/type"), say("Unknown field type", "Onbekend veld type"));
    }
    return found;
}

TestServer::Handler importDefinitionValidation(TestServer& server)
{
    // Built once and copied into the handler; the server is held by reference and must outlive it.
    const TestServer::Handler base = RecordCalls::validate(server, QStringLiteral("ImportDefinition"));
    return [&server, base](const TestRequest& request) {
        const JsonObjectV2 parameters = body(request);
        const JsonValue object = parameters[QStringLiteral("object")];
        if (!object.isMapLike())
            return base(request);
        const bool dutch = parameters.getString(QStringLiteral("locale")).startsWith(QLatin1String("nl"));
        QList<JsonObjectV2> found = importDefinitionFindings(JsonObjectV2(object), dutch);
        if (found.isEmpty())
            return base(request);
        // The general validation is not called on this path, so its findings are fetched here and
        // put before those of the document.
        found = RecordCalls::findings(server, QStringLiteral("ImportDefinition"), JsonObjectV2(object), dutch) + found;
        return RecordCalls::invalid(found);
    };
}

} // namespace TestServerHandlers
