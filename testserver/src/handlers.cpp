/*
 * Registers the test server's request handlers and supplies the checks and reply builders they
 * share. For each request a Call is built that joins the server, the parsed body and the session's
 * user; handlers read their parameters from it. The refuse functions return a finished reply when
 * the request must stop and nothing when it may go on, so a handler runs them first and returns
 * whatever they give. Access rests on Call::mayUse, asked about the customer that owns a record.
 * Validation runs from the metadata definitions to a list of findings, which becomes an "invalid"
 * reply as soon as it holds one.
 */
#include "handlers.h"
#include "imposition_rules.h"

#include "content_viewer_contents.h"
#include "server_json.h"

#include <QRegularExpression>

#include <algorithm>

namespace TestServerHandlers {

void install(TestServer& server)
{
    installAccounts(server);
    installDefinitionRecords(server);
    installMetadataDefinitionRules(server);
    installShop(server);
    installShopOrders(server);
    installJobs(server);
    installEditions(server);
    installSessionHandlers(server);
    installRecordHandlers(server);
    installFileHandlers(server);
    installFolderHandlers(server);
    installDocumentHandlers(server);
    installImpositionHandlers(server);
    installImportHandlers(server);
    installOperations(server);
    installBatchJobRuns(server);
    ContentViewerContents::install(server);
}

// The calls are qualified because inside the class the plain names body and user would find the
// members being initialised. The user is looked up from the session id for each request, so a Call
// reflects the session as it stood when the request came in.
Call::Call(TestServer& server, const TestRequest& request)
    : server(server)
    , request(request)
    , body(TestServerHandlers::body(request))
    , user(TestServerHandlers::user(server, request))
{ }

// The maker's own users act for every customer; the others for their own.
bool Call::mayUse(const QString& customer) const
{
    // An empty customer passes for each user, which lets through records that carry no customer at
    // all.
    return customer.isEmpty() || customer == user.customerId || isMaker();
}

// Wraps the handler so that it receives a Call instead of the raw request. The lambda keeps a
// pointer to the server, so the server must outlive it. The Call is a temporary that ends when the
// handler returns; a handler must not keep a reference to it.
void on(TestServer& server, const char* address, std::function<QByteArray(const Call&)> handler)
{
    server.setHandler(QString::fromLatin1(address),
        [s = &server, handler = std::move(handler)](const TestRequest& request) { return handler(Call(*s, request)); });
}

// Fetches the record that a parameter names. Exactly one half of the pair counts: with a record
// the reply is empty, without one the reply is the refusal to send back. A record of another class
// or of a customer the user may not use gets the same "No record" answer as one that does not
// exist.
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

// A Customer record belongs to itself, so its owner is its own @rid; other records name their
// owner in the customer field. Access checks must go through here, since reading customer from a
// Customer record would miss its owner.
QString ownerOf(const JsonObjectV2& record)
{
    if (record.getString(QStringLiteral("@class")) == QLatin1String("Customer"))
        return record.getString(QStringLiteral("@rid"));
    return record.getString(QStringLiteral("customer"));
}

// Checks both ends of a write: who owns the stored record now and who would own it afterwards. A
// user of customer A who saves a stored record of A with customer B passes the first check and is
// denied by the last; a stored record of B is denied at once, whatever the incoming one says.
std::optional<QByteArray> refuseWrite(
    const Call& call, const std::optional<JsonObjectV2>& stored, const JsonObjectV2& incoming)
{
    if (stored && !call.mayUse(ownerOf(*stored)))
        return denied(ownerOf(*stored));
    // An incoming record without a customer key keeps the stored owner, and a new one falls to the
    // user's own customer. The key's presence decides, not its value, so an empty customer that is
    // sent along counts as the target.
    const QString target = incoming.containsKey(QStringLiteral("customer"))
        ? incoming.getString(QStringLiteral("customer"))
        : (stored ? ownerOf(*stored) : call.user.customerId);
    // A Customer record names no customer of its own; only the maker's users make or change other customers.
    if (incoming.getString(QStringLiteral("@class")) == QLatin1String("Customer") || (stored && stored->getString(QStringLiteral("@class")) == QLatin1String("Customer"))) {
        // Outside the maker, a user can change the stored record of the own customer but cannot
        // create one, as nothing is stored then. This branch returns before the target check,
        // which has no meaning for a Customer record.
        if (!call.isMaker() && (!stored || ownerOf(*stored) != call.user.customerId))
            return ServerJson::textReply("denied", QStringLiteral("Only the maker's users change customers"));
        return std::nullopt;
    }
    if (!call.mayUse(target))
        return denied(target);
    return std::nullopt;
}

// Lets a request name a session or a user only if they fit the session it came in on. Leaving
// either out is fine. A maker's user may also name another user, provided that id exists among the
// records; an unknown id is denied to the maker too.
std::optional<QByteArray> refuseActing(const Call& call)
{
    if (call.has(QStringLiteral("sessionId")) && call.text(QStringLiteral("sessionId")) != call.request.sessionId)
        return ServerJson::textReply("denied", QStringLiteral("Not this session"));
    const QString named = call.text(QStringLiteral("user"));
    if (named.isEmpty() || named == call.user.userId)
        return std::nullopt;
    if (call.isMaker() && call.server.records().contains(named))
        return std::nullopt;
    return ServerJson::textReply("denied", QStringLiteral("Acts for the session's own user only"));
}

QByteArray lockedReply(const TestServer& server, const RecordLock& holder)
{
    const auto user = server.records().record(holder.user);
    // The holder's id stands in when the user record is gone or has no name, so the message still
    // tells who holds the lock.
    const QString name = user ? user->getString(QStringLiteral("name")) : QString();
    return ServerJson::textReply("locked", QStringLiteral("Locked by ") + (name.isEmpty() ? holder.user : name));
}

// Locks are compared by session, not by user: the same user in a second session is refused, while
// the session that holds the lock passes, as does a record without a lock.
std::optional<QByteArray> refuseLocked(const Call& call, const QString& rid)
{
    const auto lock = call.server.records().lockOf(rid);
    if (!lock || lock->sessionId == call.request.sessionId)
        return std::nullopt;
    return lockedReply(call.server, *lock);
}

// Puts the refuseActing check in front of a handler that takes the raw request. The Call built
// here serves the check alone. The server is captured by reference and must outlive the returned
// handler.
TestServer::Handler asSessionUser(TestServer& server, TestServer::Handler handler)
{
    return [&server, handler = std::move(handler)](const TestRequest& request) {
        if (const auto refused = refuseActing(Call(server, request)))
            return *refused;
        return handler(request);
    };
}

JsonObjectV2 tempFileResult(const TestTempFile& file, bool withTargetFilename)
{
    JsonObjectV2 result;
    result.put(QStringLiteral("tempfileId"), file.id);
    result.put(QStringLiteral("tempfileExtension"), file.extension);
    // Without the flag the key is left out altogether rather than sent empty.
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

// Gives nothing for an unknown id, a wrong class and a refused customer alike, so callers cannot
// tell these apart. An empty klass accepts each class.
std::optional<JsonObjectV2> recordOf(const Call& call, const QString& klass, const QString& rid)
{
    auto record = call.server.records().record(rid);
    // A customer's own record is its own to read; the other customers' are the maker's.
    if (!record || (!klass.isEmpty() && record->getString(QStringLiteral("@class")) != klass)
        || !call.mayUse(ownerOf(*record)))
        return std::nullopt;
    return record;
}

QByteArray recordReply(const Call& call, const QString& klass, const QString& rid)
{
    // The missing parameter is named after the class in lower case: "Customer" gives "Missing
    // parameter customer", and an empty class gives "id".
    if (rid.isEmpty())
        return missing(klass.isEmpty() ? QStringLiteral("id") : klass.toLower());
    const auto record = recordOf(call, klass, rid);
    if (!record)
        return unavailable(QStringLiteral("No record ") + rid);
    return ok(*record);
}

namespace {

// A definition's settings, which travel as JSON text.
JsonObjectV2 settingsOf(const JsonObjectV2& definition)
{
    const JsonValue settings = definition[QStringLiteral("settings")];
    // Settings already held as an object are taken as they are. Text that does not start with a
    // brace counts as no settings, so the definition then sets no bounds, pattern or choices.
    if (settings.isMapLike())
        return settings.toObject();
    const QString text = settings.toText().trimmed();
    return text.startsWith(u'{') ? JsonObjectV2::fromJsonString(text) : JsonObjectV2();
}

double boundOf(const JsonObjectV2& settings, const QString& key)
{
    const JsonValue value = settings[key];
    // A bound may be stored as a number or as text, "10" as well as 10. Text that is not a number
    // converts to 0, which the callers treat as no bound.
    return value.isNumber() ? value.toDouble() : value.toText().toDouble();
}

// What one definition says of the record's value: required, of its type, within its bounds.
std::optional<QString> problemOf(const JsonObjectV2& definition, const JsonValue& value, bool dutch)
{
    const bool isName = definition.getString(QStringLiteral("name")) == QLatin1String("name");
    const QString type = definition.getString(QStringLiteral("inputType"));
    const JsonObjectV2 settings = settingsOf(definition);
    const auto say = [dutch](const char* nl, const char* en) {
        return dutch ? QString::fromUtf8(nl) : QString::fromUtf8(en);
    };
    const bool emptyAllowed = settings.getBoolean(QStringLiteral("emptyAllowed"));
    // The editors of these types show a read-only field's default and hand back only what is stored: the value is
    // the server's to fill, so none is asked of the user.
    static const QStringList readOnlyTypes { QStringLiteral("TextInput"), QStringLiteral("TextArea"),
        QStringLiteral("FloatInput"), QStringLiteral("CurrencyInput"), QStringLiteral("WorkflowSelect") };
    const bool serverFilled = readOnlyTypes.contains(type) && settings.getBoolean(QStringLiteral("readOnly"));
    const bool empty = value.isNull() || (value.isString() && value.toText().trimmed().isEmpty());
    static const QStringList texts { QStringLiteral("TextInput"), QStringLiteral("TextArea"),
        QStringLiteral("EMailInput"), QStringLiteral("ComboBox") };
    static const QStringList numbers { QStringLiteral("IntegerInput"), QStringLiteral("FloatInput"),
        QStringLiteral("CurrencyInput") };
    // Empty values are settled here, before the checks by type. Blank text counts as empty, so
    // where emptyAllowed is set a value of only spaces passes even with a minimumLength of 3 or a
    // pattern.
    if (empty) {
        const bool required = (texts.contains(type) || numbers.contains(type) || type == QLatin1String("DateInput"))
            && !emptyAllowed && !serverFilled;
        if (!required)
            return std::nullopt;
        return isName ? say("Naam is verplicht", "Name is required") : say("Waarde is verplicht", "A value is required");
    }
    if (texts.contains(type)) {
        if (!value.isString())
            return say("Waarde moet een tekst zijn", "The value must be a text");
        const QString text = value.toText();
        const qint64 minimum = qint64(boundOf(settings, QStringLiteral("minimumLength")));
        const qint64 maximum = qint64(boundOf(settings, QStringLiteral("maximumLength")));
        // A length bound of 0 or less is off. Sizes count UTF-16 units, so a character outside the
        // basic plane counts as two.
        if (minimum > 0 && text.size() < minimum)
            return say("Tekst is te kort", "The text is too short");
        if (maximum > 0 && text.size() > maximum)
            return say("Tekst is te lang", "The text is too long");
        const QString pattern = settings.getString(QStringLiteral("pattern"));
        // The match is a search: "[0-9]" accepts "a1", and only a pattern with anchors binds the
        // whole text. An expression that does not compile matches nothing, so each text is then
        // refused.
        if (!pattern.isEmpty() && !QRegularExpression(pattern).match(text).hasMatch())
            return patternProblem(pattern, text, dutch);
        if (type == QLatin1String("EMailInput")
            && !QRegularExpression(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$")).match(text).hasMatch())
            return say("Geen geldig e-mailadres", "Not a valid e-mail address");
        if (type == QLatin1String("ComboBox")) {
            const QList<JsonObjectV2> options = settings.getObjects(QStringLiteral("objects"));
            // The text must equal an option's value exactly, and an empty list of options refuses
            // each text.
            if (std::none_of(options.cbegin(), options.cend(), [&](const JsonObjectV2& option) {
                    return option.getString(QStringLiteral("value")) == text;
                }))
                return say("Geen van de keuzes", "Not one of the choices");
        }
        return std::nullopt;
    }
    if (numbers.contains(type) || type == QLatin1String("DateInput")) {
        const bool integer = type != QLatin1String("FloatInput") && type != QLatin1String("CurrencyInput");
        if (integer ? !value.isInteger() : !value.isNumber())
            return integer ? say("Waarde moet een geheel getal zijn", "The value must be a whole number")
                           : say("Waarde moet een getal zijn", "The value must be a number");
        const double number = value.toDouble();
        const double minimum = boundOf(settings, QStringLiteral("minimumValue"));
        const double maximum = boundOf(settings, QStringLiteral("maximumValue"));
        // Both bounds at 0 mean none is set. With 0 and 10, -1 is too small and 11 too large. With
        // 5 and 0 only the minimum holds, because a maximum counts only above the minimum; with -5
        // and 0 the maximum of 0 does hold. Dates are whole numbers here but are not held to these
        // bounds.
        const bool bounded = minimum != 0 || maximum != 0;
        const bool belowMinimum = settings.getBoolean(QStringLiteral("exclusiveMinimumValue")) ? number <= minimum
                                                                                               : number < minimum;
        const bool aboveMaximum = settings.getBoolean(QStringLiteral("exclusiveMaximumValue")) ? number >= maximum
                                                                                               : number > maximum;
        if (type != QLatin1String("DateInput") && bounded && belowMinimum)
            return say("Waarde is te klein", "The value is too small");
        if (type != QLatin1String("DateInput") && bounded && maximum > minimum && aboveMaximum)
            return say("Waarde is te groot", "The value is too large");
        return std::nullopt;
    }
    if (type == QLatin1String("CheckBox") && !value.isBool())
        return say("Waarde moet ja of nee zijn", "The value must be yes or no");
    if (type == QLatin1String("IntegerCheckBox") && !(value.isInteger() && (value.toInteger() == 0 || value.toInteger() == 1)))
        return say("Waarde moet 0 of 1 zijn", "The value must be 0 or 1");
    return std::nullopt;
}

} // namespace

// Tries to name the characters that break the pattern, by matching each one alone. For "^[a-z]+$"
// and "ab1c21" the refused ones are 1 and 2, each listed once, and the rest is "abc"; as that
// matches, the message ends in "1 2 are not allowed".
QString patternProblem(const QString& pattern, const QString& text, bool dutch)
{
    const QRegularExpression expression(pattern);
    QString refused;
    QString rest;
    for (const QChar c : text) {
        if (expression.match(QString(c)).hasMatch())
            rest += c;
        else if (!refused.contains(c))
            refused += c;
    }
    const QString general = dutch ? QStringLiteral("Tekst past niet in het patroon")
                                  : QStringLiteral("The text does not match the pattern");
    // A pattern that no single character matches (a fixed length, a prefix) tells nothing of characters.
    if (refused.isEmpty() || rest.isEmpty() || !expression.match(rest).hasMatch())
        return general;
    QStringList shown;
    for (const QChar c : std::as_const(refused))
        shown << QString(c);
    const bool one = shown.size() == 1;
    const QString verdict = dutch
        ? (one ? QStringLiteral(" is niet toegestaan") : QStringLiteral(" zijn niet toegestaan"))
        : (one ? QStringLiteral(" is not allowed") : QStringLiteral(" are not allowed"));
    return general + QStringLiteral(": ") + shown.join(u' ') + verdict;
}

namespace {

// A refused validation: status "invalid" with the report of the findings.
QByteArray invalid(const QList<JsonObjectV2>& found)
{
    // Both callers come here only with at least one finding; the list sits under result.objects.
    JsonObjectV2 report;
    report.put(QStringLiteral("objects"), objectList(found));
    JsonObjectV2 reply;
    reply.put(QStringLiteral("status"), QStringLiteral("invalid"));
    reply.put(QStringLiteral("result"), JsonValue(report));
    return reply.toUtf8();
}

} // namespace

JsonObjectV2 missingPropertiesFinding(const QStringList& missing)
{
    // As the schema checker words it, in English whatever the request's language, the keys in its lists.
    QStringList quoted;
    // For name and code the message ends in (["name","code"]), in the order given.
    for (const QString& name : missing)
        quoted << u'"' + name + u'"';
    JsonObjectV2 entry = finding(QString(),
        QStringLiteral("object has missing required properties ([") + quoted.join(u',') + QStringLiteral("])"));
    entry.put(QStringLiteral("level"), QStringLiteral("error"));
    entry.put(QStringLiteral("domain"), QStringLiteral("validation"));
    entry.put(QStringLiteral("keyword"), QStringLiteral("required"));
    entry.put(QStringLiteral("required"), textList(missing));
    entry.put(QStringLiteral("missing"), textList(missing));
    return entry;
}

// Collects what is wrong with a record according to the definitions it lists, at most one problem
// per definition. Messages are Dutch unless the locale is en_US, so a request without a locale
// gets Dutch.
QList<JsonObjectV2> definitionFindings(const Call& call, const JsonObjectV2& record)
{
    const bool dutch = call.text(QStringLiteral("locale")) != QLatin1String("en_US");
    const RecordDatabase& db = call.server.records();
    const QString customer = record.containsKey(QStringLiteral("customer"))
        ? record.getString(QStringLiteral("customer"))
        : call.user.customerId;
    QList<JsonObjectV2> definitions;
    // Ids that lead to no record, or to one of another class, are passed over without a finding.
    for (const QString& rid : record.getStrings(QStringLiteral("metadataDefinitions"))) {
        if (const auto definition = db.record(rid);
            definition && definition->getString(QStringLiteral("@class")) == QLatin1String("MetadataDefinition"))
            definitions << *definition;
    }
    // A record's name is checked against the customer's "name" definition even when the record lists none.
    const auto named = [&](const JsonObjectV2& d) {
        return d.getString(QStringLiteral("name")) == QLatin1String("name")
            && d.getString(QStringLiteral("customer")) == customer;
    };
    const bool hasNameDefinition = std::any_of(definitions.cbegin(), definitions.cend(), named);
    if (!hasNameDefinition && record.containsKey(QStringLiteral("name"))) {
        if (const auto definition = db.first(QStringLiteral("MetadataDefinition"), named))
            definitions << *definition;
    }
    QList<JsonObjectV2> found;
    // Asked again because the customer's definition may just have been added. If there is still
    // none, a plain check remains that the name is not blank.
    const bool checksName = std::any_of(definitions.cbegin(), definitions.cend(), named);
    if (!checksName && record.getString(QStringLiteral("name")).trimmed().isEmpty())
        found << finding(
            QStringLiteral("/name"), dutch ? QStringLiteral("Naam is verplicht") : QStringLiteral("Name is required"));
    QStringList missing;
    for (const JsonObjectV2& definition : std::as_const(definitions)) {
        if (definition.getInteger(QStringLiteral("active")) == 0)
            continue;
        const QString field = definition.getString(QStringLiteral("name"));
        // problemOf comes first and the input validation is asked only if it finds nothing, so a
        // field does not get two findings from one definition. A key the record lacks reads as an
        // empty value here, so its only possible problem is being required.
        if (const auto problem = problemOf(definition, record[field], dutch)) {
            // A required key the record lacks altogether is the schema checker's, about the whole record.
            if (record.containsKey(field))
                found << finding(u'/' + field, *problem);
            else if (!missing.contains(field))
                missing << field;
        } else if (const auto schemaProblem = inputValidationProblem(definition, record[field], dutch)) {
            found << schemaFinding(field, *schemaProblem);
        }
    }
    // Lacking keys share one finding at the end of the list, and a key that two definitions
    // require is named once.
    if (!missing.isEmpty())
        found << missingPropertiesFinding(missing);
    return found;
}

// Answers a validation request without saving. The optional second check adds its findings to
// those of the definitions, and record ids are filled in once both are gathered.
QByteArray validationReply(
    const Call& call, const std::function<QList<JsonObjectV2>(const Call&, const JsonObjectV2&)>& more)
{
    const JsonValue object = call.body[QStringLiteral("object")];
    if (!object.isMapLike())
        return missing(QStringLiteral("object"));
    QList<JsonObjectV2> found = definitionFindings(call, object.toObject());
    if (more)
        found << more(call, object.toObject());
    addRecordIds(found, object.toObject());
    return found.isEmpty() ? ok() : invalid(found);
}

// Holds a save to the rules for the name alone: findings about other fields are dropped, while
// those in more are kept whatever they point at. A record without a name key passes at once, and
// more is then not looked at.
std::optional<QByteArray> refuseInvalidName(
    const Call& call, const JsonObjectV2& record, const QList<JsonObjectV2>& more)
{
    if (!record.containsKey(QStringLiteral("name")))
        return std::nullopt;
    QList<JsonObjectV2> found = definitionFindings(call, record);
    found.removeIf([](const JsonObjectV2& finding) {
        return finding.getJsonObject(QStringLiteral("instance")).getString(QStringLiteral("pointer"))
            != QLatin1String("/name");
    });
    found << more;
    return refuseFindings(record, found);
}

// Takes the list by value because the record ids are added to this copy, not to the caller's list.
std::optional<QByteArray> refuseFindings(const JsonObjectV2& record, QList<JsonObjectV2> found)
{
    if (found.isEmpty())
        return std::nullopt;
    addRecordIds(found, record);
    return invalid(found);
}

JsonObjectV2 selectFields(const JsonObjectV2& record, const QStringList& fields)
{
    JsonObjectV2 selected;
    for (const auto& [key, value] : record.entries()) {
        // Keys that start with @, such as @rid and @class, are kept unasked, so the result can
        // still be identified. A requested field the record lacks is not added.
        if (key.startsWith(QLatin1Char('@')) || fields.contains(key))
            selected.put(key, value);
    }
    return selected;
}

JsonObjectV2 body(const TestRequest& request)
{
    // A body that is not a JSON object becomes an empty one, so handlers meet it as missing
    // parameters.
    if (!request.body.trimmed().startsWith('{'))
        return {};
    return JsonObjectV2::fromJsonUtf8(request.body);
}

TestUser user(const TestServer& server, const TestRequest& request)
{
    const TestUser* found = server.sessionUser(request.sessionId);
    // An unknown session yields a default TestUser, which spares callers a null check.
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
    // Meant for outcomes other than Saved, which would otherwise be answered with the general
    // error below. There is no default case, so compilers that check enum switches can point out a
    // new outcome.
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

// An empty input gives an empty list, not a null value; objectList does the same.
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

// Keeps the order and any duplicates, so the ids line up with the records by position.
QStringList ridsOf(const QList<JsonObjectV2>& records)
{
    QStringList ids;
    for (const JsonObjectV2& record : records)
        ids.append(record.getString(QStringLiteral("@rid")));
    return ids;
}

} // namespace TestServerHandlers
