/*
 * Checks a value against the JSON schema in a metadata definition's "inputValidation" and builds
 * the finding objects that report problems. inputValidationProblem reads the schema, lets empty
 * values through and hands the rest to check, which returns the first problem as text in Dutch or
 * English, or nothing when the value passes. finding and schemaFinding wrap such messages with a
 * pointer to the field, and addRecordIds afterwards marks a list of them with the record they
 * belong to.
 */
#include "handlers.h"

#include <QRegularExpression>

namespace TestServerHandlers {

namespace {

// The schema may be stored as an object or as JSON text. Anything else gives an empty schema,
// which inputValidationProblem takes as nothing to check.
JsonObjectV2 schemaOf(const JsonObjectV2& definition)
{
    const JsonValue schema = definition[QStringLiteral("inputValidation")];
    if (schema.isMapLike())
        return schema.toObject();
    const QString text = schema.toText().trimmed();
    return text.startsWith(u'{') ? JsonObjectV2::fromJsonString(text) : JsonObjectV2();
}

bool hasType(const JsonValue& value, const QString& type)
{
    if (type == QLatin1String("null"))
        return value.isNull();
    if (type == QLatin1String("string"))
        return value.isString();
    // A whole number held as a double counts as an integer: 3.0 survives the round trip through
    // qint64, 3.5 comes back as 3 and fails.
    if (type == QLatin1String("integer"))
        return value.isInteger() || (value.isNumber() && value.toDouble() == double(qint64(value.toDouble())));
    if (type == QLatin1String("number"))
        return value.isNumber();
    if (type == QLatin1String("boolean"))
        return value.isBool();
    if (type == QLatin1String("array"))
        return value.isList();
    if (type == QLatin1String("object"))
        return value.isMapLike();
    // A type name not listed here refuses nothing.
    return true;
}

// One schema of the JSON-schema kind the definitions carry: type, lengths, bounds, pattern, choices, anyOf.
std::optional<QString> check(const JsonObjectV2& schema, const JsonValue& value, bool dutch)
{
    const auto say = [dutch](const char* nl, const char* en) { return dutch ? QString::fromUtf8(nl) : QString::fromUtf8(en); };
    // "type" is one name or a list of them, and one match is enough: with ["string", "null"] both
    // a text and null pass. Without names the type is not checked.
    const JsonValue type = schema[QStringLiteral("type")];
    QStringList types;
    if (type.isList()) {
        for (const JsonValue& entry : *type.toList())
            types << entry.toText();
    } else if (type.isString()) {
        types << type.toText();
    }
    if (!types.isEmpty() && std::none_of(types.cbegin(), types.cend(), [&](const QString& t) { return hasType(value, t); }))
        return value.isNull() ? say("Waarde is verplicht", "A value is required")
                              : say("Waarde heeft niet het goede soort", "The value is not of the right kind");
    if (value.isString()) {
        const QString text = value.toText();
        // size() counts UTF-16 units, so a character outside the basic plane, such as most emoji,
        // counts as two. The key is tested first so that an absent limit is not read as a number.
        if (schema.containsKey(QStringLiteral("minLength")) && text.size() < schema.getInteger(QStringLiteral("minLength")))
            return say("Tekst is te kort", "The text is too short");
        if (schema.containsKey(QStringLiteral("maxLength")) && text.size() > schema.getInteger(QStringLiteral("maxLength")))
            return say("Tekst is te lang", "The text is too long");
        const QString pattern = schema.getString(QStringLiteral("pattern"));
        // The pattern may match anywhere in the text: "[0-9]" accepts "a1", and only "^[0-9]$"
        // asks for a single digit.
        if (!pattern.isEmpty() && !QRegularExpression(pattern).match(text).hasMatch())
            return patternProblem(pattern, text, dutch);
    }
    if (value.isNumber()) {
        const double number = value.toDouble();
        // "exclusiveMinimum"/"exclusiveMaximum" are either flags on "minimum"/"maximum" or bounds of their own.
        const JsonValue exclusiveMinimum = schema[QStringLiteral("exclusiveMinimum")];
        const JsonValue exclusiveMaximum = schema[QStringLiteral("exclusiveMaximum")];
        if (schema.containsKey(QStringLiteral("minimum"))) {
            const double minimum = schema.getDouble(QStringLiteral("minimum"));
            // With a minimum of 5, the flag set to true refuses 5 itself; without the flag 5
            // passes and 4.9 does not.
            if (exclusiveMinimum.isBool() && exclusiveMinimum.toBool() ? number <= minimum : number < minimum)
                return say("Waarde is te klein", "The value is too small");
        }
        if (schema.containsKey(QStringLiteral("maximum"))) {
            const double maximum = schema.getDouble(QStringLiteral("maximum"));
            if (exclusiveMaximum.isBool() && exclusiveMaximum.toBool() ? number >= maximum : number > maximum)
                return say("Waarde is te groot", "The value is too large");
        }
        // The numeric form stands on its own and is tested in addition to "minimum", so a schema
        // with both must satisfy both.
        if (exclusiveMinimum.isNumber() && number <= exclusiveMinimum.toDouble())
            return say("Waarde is te klein", "The value is too small");
        if (exclusiveMaximum.isNumber() && number >= exclusiveMaximum.toDouble())
            return say("Waarde is te groot", "The value is too large");
    }
    const JsonValue anyOf = schema[QStringLiteral("anyOf")];
    // Reached once the schema's own rules have passed. One branch that accepts the value is
    // enough; if all refuse it, the first branch's problem is reported. Branches that are not
    // objects are skipped, and if none is left the value passes.
    if (anyOf.isList() && !anyOf.toList()->isEmpty()) {
        std::optional<QString> first;
        for (const JsonValue& branch : *anyOf.toList()) {
            if (!branch.isMapLike())
                continue;
            // A branch is a full schema, so it may hold an anyOf of its own.
            const std::optional<QString> problem = check(branch.toObject(), value, dutch);
            if (!problem)
                return std::nullopt;
            if (!first)
                first = problem;
        }
        return first;
    }
    return std::nullopt;
}

} // namespace

// Changes the findings in place; a record whose "@rid" is not a text leaves them as they were.
void addRecordIds(QList<JsonObjectV2>& findings, const JsonObjectV2& record)
{
    const JsonValue rid = record[QStringLiteral("@rid")];
    if (!rid.isString())
        return;
    for (JsonObjectV2& entry : findings) {
        JsonValue instance = entry[QStringLiteral("instance")];
        // An entry without an instance object gets a new one; an existing one keeps its pointer
        // beside the id.
        JsonObjectV2 object = instance.isMapLike() ? instance.toObject() : JsonObjectV2();
        object.put(QStringLiteral("@rid"), rid);
        entry.put(QStringLiteral("instance"), JsonValue(object));
    }
}

// Gives {"instance": {"pointer": "/name"}, "message": ...}; the caller supplies the leading slash.
JsonObjectV2 finding(const QString& pointer, const QString& message)
{
    JsonObjectV2 instance;
    instance.put(QStringLiteral("pointer"), pointer);
    JsonObjectV2 entry;
    entry.put(QStringLiteral("instance"), JsonValue(instance));
    entry.put(QStringLiteral("message"), message);
    return entry;
}

// Takes the bare field name, unlike finding: "name" becomes the pointer "/name" and the report key
// "#/properties/name".
JsonObjectV2 schemaFinding(const QString& field, const QString& message)
{
    // The schema checker's form: the message also under the schema location it came from.
    JsonObjectV2 detail;
    detail.put(QStringLiteral("message"), message);
    auto details = std::make_shared<JsonList>();
    details->append(JsonValue(detail));
    JsonObjectV2 reports;
    reports.put(QStringLiteral("#/properties/") + field, JsonValue(details));
    JsonObjectV2 entry = finding(u'/' + field, message);
    entry.put(QStringLiteral("reports"), JsonValue(reports));
    return entry;
}

std::optional<QString> inputValidationProblem(const JsonObjectV2& definition, const JsonValue& value, bool dutch)
{
    const JsonObjectV2 schema = schemaOf(definition);
    // Whether a value is required is the settings' word ("emptyAllowed"); the schema checks the values given.
    const bool empty = value.isNull() || (value.isString() && value.toText().trimmed().isEmpty());
    // Text of nothing but spaces counts as empty and so never meets minLength or the pattern; the
    // number 0 is a value and is checked.
    if (schema.isEmpty() || empty)
        return std::nullopt;
    return check(schema, value, dutch);
}

} // namespace TestServerHandlers
