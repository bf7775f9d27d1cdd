/*
 * Converts a selectable option between JSON and its fields and orders options by a sort text. A
 * label is a JSON object with one text per locale; plain text is expanded by getLabelString to the
 * same text for both locales. toMap is the common source of toJson and toString, and compareTo
 * rests on sortString.
 */
#include "pkg_core/vo/data_object.h"

#include "pkg_core/exceptions/message_exception.h"
#include "pkg_core/extensions/core_functions.h"

namespace {

const QString s_active = QStringLiteral("active");
const QString s_key = QStringLiteral("key");
const QString s_value = QStringLiteral("value");
const QString s_label = QStringLiteral("label");
const QString s_sortKey = QStringLiteral("sortKey");
const QString s_selected = QStringLiteral("selected");

JsonObjectV2 labelOf(const JsonValue& stored)
{
    // A missing label reads as null too, so such an option shows "--" in either locale.
    if (stored.isNull())
        return JsonObjectV2::fromJsonString(DataObject::getLabelString(QStringLiteral("--")));
    if (stored.isString())
        return JsonObjectV2::fromJsonString(DataObject::getLabelString(stored.toText()));
    if (stored.isMapLike()) {
        // a copy through JSON text, so the option never shares its label with the source; without wrapping, so
        // the source's nested maps are left as they are
        return JsonObjectV2::fromJsonString(JsonObjectV2::fromMap(stored, false).toString());
    }
    // Numbers, booleans and lists are refused here, so fromJson throws for them.
    throw MessageException(
        QStringLiteral("Unhandled string '") + stored.textForm() + QStringLiteral("' in DataObject.fromJson"));
}

} // namespace

DataObject::DataObject()
    : label(JsonObjectV2::fromJsonString(getLabelString(QString())))
{ }

DataObject DataObject::fromJson(const JsonObjectV2& json)
{
    DataObject option;
    option.active = json[s_active].as<bool>();
    option.key = json[s_key].as<QString>();
    option.value = json[s_value].as<QString>();
    option.sortKey = json[s_sortKey].as<QString>();
    const JsonValue selected = json[s_selected];
    // Only a real boolean counts; a missing value or the text "true" leaves the option unselected.
    option.selected = selected.isBool() && selected.toBool();
    option.label = labelOf(json[s_label]);
    return option;
}

DataObject DataObject::fromJson(const JsonMapPtr& map)
{
    return fromJson(JsonObjectV2(JsonValue(map)));
}

QString DataObject::getLabelString(const QString& text)
{
    // Text that already is a label object is passed through, so it is not nested inside another
    // one.
    if (looksLikeJsonObject(text))
        return text;
    JsonObjectV2 label;
    label.put(QStringLiteral("en_US"), text);
    label.put(QStringLiteral("nl_NL"), text);
    return label.toString();
}

JsonMapPtr DataObject::toMap() const
{
    // The label goes in as a copy of its map, so adding or removing a locale in the result does
    // not change this option.
    return std::make_shared<JsonMap>(JsonMap {
        { s_active, active },
        { s_key, key },
        { s_value, value },
        { s_label, label.toMap() },
        { s_sortKey, sortKey },
        { s_selected, selected },
    });
}

JsonObjectV2 DataObject::toJson() const
{
    return JsonObjectV2::fromMap(JsonValue(toMap()));
}

QString DataObject::toString() const
{
    return JsonValue(toMap()).textForm();
}

QString DataObject::sortString(const QString& locale) const
{
    // Sort key "10" with label "Blue" gives "*10*Blue". The star sorts before digits and letters,
    // so key "1" comes before "10".
    return QLatin1Char('*') + sortKey + QLatin1Char('*') + label[locale].textForm();
}

int DataObject::compareTo(const DataObject& other, const QString& locale) const
{
    // The comparison is textual, so sort key "10" comes before "9". Options with equal sort key
    // and label compare as 0 even when their keys differ.
    return QString::compare(sortString(locale), other.sortString(locale), Qt::CaseSensitive);
}
