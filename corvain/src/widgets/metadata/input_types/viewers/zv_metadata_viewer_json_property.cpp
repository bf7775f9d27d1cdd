/*
 * Shows JSON fields in two ways: forms get the JSON text, other views get the values picked out by
 * paths in the field definition's settings. Both viewers draw in their constructor and choose
 * between the two in _renderForViewtype. They differ in the source: JsonProperty queries the shown
 * text, which may be a default, while ReadOnlyJsonProperty queries the record's stored value,
 * since its "defaultValue" setting can hold the paths.
 */
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_json_property.h"

#include "widgets/metadata/input_types/json_property_rules.h"
#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/metadata_field_rules.h"

#include "pkg_core/extensions/core_functions.h"

namespace {

const bool metadataViewerJsonPropertyRegisteredJson
    = MetadataComponents::registerViewerOf<ZVMetadataViewerJsonProperty>(QStringLiteral("JsonProperty"));
const bool metadataViewerJsonPropertyRegisteredReadOnly
    = MetadataComponents::registerViewerOf<ZVMetadataViewerReadOnlyJsonProperty>(
        QStringLiteral("ReadOnlyJsonProperty"));

// Settings that hold nothing give no paths at all.
bool hasSettings(DatabaseObject definition)
{
    try {
        return definition.settings().isNotEmpty();
    } catch (const std::exception&) {
        // Settings that throw when read count as none, so drawing goes on without paths.
        return false;
    }
}

// The record's value as an object to query; a text of JSON is read as one.
JsonObjectV2 queriedObject(const JsonValue& value)
{
    if (value.isMapLike())
        return JsonObjectV2(value);
    if (value.isString() && looksLikeJsonObject(value.toText())) {
        const JsonObjectV2 parsed = JsonObjectV2::fromJsonString(value.toText());
        // A text that passes the check above but yields no map falls through to the empty object.
        if (parsed.heldMap())
            return parsed;
    }
    return {};
}

} // namespace

ZVMetadataViewerJsonProperty::ZVMetadataViewerJsonProperty(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataViewer(key, parameters, parent)
{
    redraw();
}

ZVMetadataViewerJsonProperty* ZVMetadataViewerJsonProperty::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataViewerJsonProperty(key, parameters);
}

QString ZVMetadataViewerJsonProperty::_getPropertyValue() const
{
    const DatabaseObject definition = metadataDefinition();
    if (!hasSettings(definition))
        return {};
    const QString query = JsonPropertyRules::settingText(definition, QStringLiteral("query"));
    const QString shown = value();
    // Anything shown that is no JSON, such as the "--" of an empty field, gives an empty text
    // before parsing is tried.
    if (query.isEmpty() || !looksLikeJson(shown))
        return {};
    return JsonPropertyRules::queryValues(JsonObjectV2::fromJsonString(shown), query);
}

QWidget* ZVMetadataViewerJsonProperty::_renderForViewtype()
{
    if (viewtype() == ViewType::form)
        return makeLabel(ViewType::form, {});
    return makeLabel(viewtype(), {}, _getPropertyValue());
}

ZVMetadataViewerReadOnlyJsonProperty::ZVMetadataViewerReadOnlyJsonProperty(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataViewer(key, parameters, parent)
{
    redraw();
}

ZVMetadataViewerReadOnlyJsonProperty* ZVMetadataViewerReadOnlyJsonProperty::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataViewerReadOnlyJsonProperty(key, parameters);
}

QString ZVMetadataViewerReadOnlyJsonProperty::_itemValue() const
{
    return JsonPropertyRules::_itemValue(entity(), metadataDefinition());
}

QString ZVMetadataViewerReadOnlyJsonProperty::_getPropertyValue() const
{
    DatabaseObject definition = metadataDefinition();
    QString paths;
    if (hasSettings(definition)) {
        // A query that is present but empty still counts, so the key list in "defaultValue" is
        // read only when the query is null.
        const bool hasQuery = !definition.settings()[QStringLiteral("query")].isNull();
        paths = JsonPropertyRules::settingText(
            definition, hasQuery ? QStringLiteral("query") : QStringLiteral("defaultValue"));
    }
    // Read from the record directly: the shown text could fall back to "defaultValue", which lists
    // keys here and is no JSON to query.
    const JsonValue stored = entity()[fieldName()];
    QString found;
    if (!paths.isEmpty() && !stored.isNull())
        found = JsonPropertyRules::queryValues(queriedObject(stored), paths);
    // Also reached with no settings, no paths or a null value, so each of these shows "--" and not
    // a blank cell.
    return MetadataFieldRules::formatEmpty(found);
}

QWidget* ZVMetadataViewerReadOnlyJsonProperty::_renderForViewtype()
{
    if (viewtype() == ViewType::form)
        return makeLabel(ViewType::form, {}, _itemValue());
    return makeLabel(viewtype(), {}, _getPropertyValue());
}
