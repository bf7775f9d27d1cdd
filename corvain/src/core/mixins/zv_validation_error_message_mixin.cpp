/*
 * Searches a validation report for the first entry that points at or below a field and returns its
 * message. fetchErrorMessage walks the "objects" list, lets matchesPointer choose the entry and
 * has shortenedMessage trim the text of its first report.
 */
#include "core/mixins/zv_validation_error_message_mixin.h"

bool ZVValidationErrorMessageMixin::matchesPointer(const QString& pointer, const QString& name)
{
    // The slash ends the name: for "width", "/width" and "/width/0" match, but "/widths" does not.
    const QString field = u'/' + name;
    return pointer == field || pointer.startsWith(QString(field + u'/'));
}

QString ZVValidationErrorMessageMixin::shortenedMessage(const QString& message)
{
    if (!message.contains(u'"') || !message.contains(QLatin1String("ECMA")))
        return message;
    const qsizetype a = message.indexOf(u'"');
    const qsizetype b = message.indexOf(u'"', a + 1);
    if (a <= 0 || b < 0)
        return message;
    // The character before the opening quote goes too: 'No match for ECMA "^a$" here' becomes 'No
    // match for ECMA here'.
    const QString before = message.left(a - 1).trimmed();
    const QString after = message.mid(b + 1).trimmed();
    return QString(before + u' ' + after).trimmed();
}

QString ZVValidationErrorMessageMixin::fetchErrorMessage(
    const JsonObjectV2& report, const DatabaseObject& metadataDefinition, const std::optional<QString>& recordId)
{
    if (report.isEmpty())
        return {};
    const JsonValue objects = report[QStringLiteral("objects")];
    if (!objects.isList())
        return {};
    const QString name = metadataDefinition.name();
    for (const JsonValue& item : *objects.toList()) {
        if (!item.isMapLike())
            continue;
        const JsonObjectV2 entry(item);
        const JsonValue instance = entry[QStringLiteral("instance")];
        if (!instance.isMapLike())
            continue;
        const JsonObjectV2 instanceObject(instance);
        if (!matchesPointer(instanceObject[QStringLiteral("pointer")].toText(), name))
            continue;
        if (recordId && instanceObject[QStringLiteral("@rid")].toText() != *recordId)
            continue;
        const JsonValue reports = entry[QStringLiteral("reports")];
        // Without a usable first report the entry's own message is the answer, unshortened; later
        // entries are not tried.
        if (!reports.isMapLike())
            return entry[QStringLiteral("message")].toText();
        const JsonObjectV2 reportsObject(reports);
        const QStringList keys = reportsObject.keys();
        const JsonValue first = keys.isEmpty() ? JsonValue() : reportsObject[keys.first()];
        if (!first.isList() || first.toList()->isEmpty() || !first.toList()->first().isMapLike())
            return entry[QStringLiteral("message")].toText();
        return shortenedMessage(JsonObjectV2(first.toList()->first())[QStringLiteral("message")].toText());
    }
    return {};
}
