/*
 * Builds the choices of a field from its definition's settings. fromSettings() walks the stored
 * list and passes each object to read(), which converts entry by entry through textOf() and
 * labelOf() so that an odd kind of value becomes text. labelText() later picks one language from
 * the finished label.
 */
#include "widgets/metadata/metadata_options.h"

#include "core/intl/intl.h"
#include "widgets/metadata/metadata_field_rules.h"
#include "widgets/metadata/metadata_value_rules.h"

namespace MetadataOptions {

namespace {

QString textOf(const JsonValue& value)
{
    // Null is handled first so that a missing entry becomes an empty text and not a text form of
    // null.
    return value.isNull() ? QString() : MetadataFieldRules::valueText(value);
}

// The label as DataObject reads it; one that does not read stands for itself in both locales.
JsonObjectV2 labelOf(const JsonValue& label)
{
    const bool readable = label.isNull() || label.isString() || label.isMapLike();
    // The label is read inside the JSON of a default DataObject, so the option's other entries
    // cannot make the reading fail.
    JsonObjectV2 probe = DataObject().toJson();
    probe.put(QStringLiteral("label"), readable ? label : JsonValue(textOf(label)));
    try {
        return DataObject::fromJson(probe).label;
    } catch (const std::exception&) {
        JsonObjectV2 plain;
        plain.put(QStringLiteral("en_US"), textOf(label));
        plain.put(QStringLiteral("nl_NL"), textOf(label));
        return plain;
    }
}

} // namespace

bool hasObjects(DatabaseObject definition)
{
    // True also for an "objects" entry that is no list, for which fromSettings() returns no
    // options.
    return !MetadataValueRules::setting(definition, QStringLiteral("objects")).isNull();
}

QList<DataObject> fromSettings(DatabaseObject definition)
{
    QList<DataObject> options;
    const JsonValue objects = MetadataValueRules::setting(definition, QStringLiteral("objects"));
    if (!objects.isList())
        return options;
    const JsonListPtr list = objects.toList();
    // The list pointer can be null, so it is checked before the loop dereferences it.
    if (!list)
        return options;
    for (const JsonValue& entry : *list) {
        if (entry.isMapLike())
            options << read(entry);
    }
    return options;
}

DataObject read(const JsonValue& object)
{
    // Map-like entries come in two forms; one that is not already an object is wrapped, so the
    // reads below work alike for both.
    const JsonObjectV2 json = object.isObject() ? object.toObject() : JsonObjectV2(object);
    DataObject option;
    option.active = json[QStringLiteral("active")].toBool();
    option.key = textOf(json[QStringLiteral("key")]);
    option.value = textOf(json[QStringLiteral("value")]);
    option.sortKey = textOf(json[QStringLiteral("sortKey")]);
    option.selected = json[QStringLiteral("selected")].toBool();
    option.label = labelOf(json[QStringLiteral("label")]);
    return option;
}

QString labelText(const DataObject& option, const QString& locale)
{
    return Intl::translationFromJsonStringForLocale(JsonValue(option.label), locale);
}

} // namespace MetadataOptions
