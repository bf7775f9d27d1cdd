/*
 * Holds the stateless rules by which fields read definitions and records and convert between
 * values and texts. Reads that may throw are caught here and replaced by a default, so one
 * malformed record or setting does not stop the drawing of a field. The mark "--" stands for
 * emptiness on the way out, and emptyMarkValue() turns it back on the way in.
 */
#include "widgets/metadata/metadata_field_rules.h"

#include "core/util/file_types.h"

namespace MetadataFieldRules {

namespace {
const QString kEmptyMark = QStringLiteral("--");
}

QString fieldName(const DatabaseObject& definition)
{
    const JsonValue name = definition[QStringLiteral("name")];
    return name.isString() ? name.toText() : kEmptyMark;
}

bool isActive(const DatabaseObject& record)
{
    try {
        return record.isActive();
    } catch (const std::exception&) {
        return false;
    }
}

JsonValue displayValue(const DatabaseObject& record, DatabaseObject definition)
{
    // Only null leads to the default value: a stored empty text or false is returned as it is.
    const JsonValue stored = record[fieldName(definition)];
    if (!stored.isNull())
        return stored;
    JsonValue fallback;
    // When the settings cannot be read, fallback stays null and the mark is returned.
    try {
        fallback = definition.settings()[QStringLiteral("defaultValue")];
    } catch (const std::exception&) {
    }
    return fallback.isNull() ? JsonValue(kEmptyMark) : fallback;
}

QString valueText(const JsonValue& value)
{
    if (value.isString())
        return value.toText();
    try {
        // Plain maps and lists have a text form of their own that is no JSON.
        if (value.isMap() || value.isList())
            return JsonObjectV2(value).toString();
        return value.textForm();
    } catch (const std::exception&) {
        return kEmptyMark;
    }
}

bool settingsFlag(DatabaseObject definition, const QString& key)
{
    try {
        const JsonValue flag = definition.settings()[key];
        return flag.isBool() && flag.toBool();
    } catch (const std::exception&) {
        return false;
    }
}

JsonValue emptyMarkValue(const QString& text, bool emptyAllowed)
{
    QString value = text.trimmed();
    if (value == kEmptyMark)
        value.clear();
    // With emptyAllowed, " -- " becomes null; without it, the same input becomes an empty text and
    // "null" stays the literal word.
    if (emptyAllowed && (value.isEmpty() || value == QLatin1String("null")))
        return {};
    return value;
}

QString nameWithoutExtension(const QString& value, const QString& fieldName, ViewType viewType)
{
    if (fieldName != QLatin1String("name") || (viewType != ViewType::shop && viewType != ViewType::orderLine))
        return value;
    // Only the last dot counts: "plan.v2.PDF" is looked up as ".pdf" and, if that type is known,
    // becomes "plan.v2". An unknown ending leaves the name whole.
    const qsizetype dot = value.lastIndexOf(u'.');
    if (dot < 0)
        return value;
    if (ZVFilesWithPreview::getMappedType(value.mid(dot).toLower()).isEmpty())
        return value;
    return value.left(dot);
}

QString formatEmpty(const QString& text)
{
    return text.isEmpty() ? kEmptyMark : text;
}

} // namespace MetadataFieldRules
