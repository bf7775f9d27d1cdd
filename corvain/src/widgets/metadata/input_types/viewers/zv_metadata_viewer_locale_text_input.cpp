/*
 * Turns localised text fields into labels for metadata screens. value() brings the displayed text
 * to JSON, _renderGeneric() parses that JSON and hands the result to a label. The text-area viewer
 * inherits this whole path and differs in its registered name and factory.
 */
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_locale_text_input.h"

#include "core/intl/intl.h"
#include "widgets/input/zv_locale_text_input.h"
#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/metadata_field_rules.h"
#include "widgets/zv_locale_label.h"

#include "pkg_core/extensions/core_functions.h"

namespace {

const bool viewerRegisteredLine
    = MetadataComponents::registerViewerOf<ZVMetadataViewerLocaleTextInput>(QStringLiteral("LocaleTextInput"));
const bool viewerRegisteredArea
    = MetadataComponents::registerViewerOf<ZVMetadataViewerLocaleTextAreaInput>(QStringLiteral("LocaleTextAreaInput"));

} // namespace

ZVMetadataViewerLocaleTextInput::ZVMetadataViewerLocaleTextInput(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataViewer(key, parameters, parent)
{
    // A virtual call from a constructor reaches overrides up to this class, not those of a
    // subclass. A subclass with its own rendering would have to redraw again in its own
    // constructor.
    redraw();
}

ZVMetadataViewerLocaleTextInput* ZVMetadataViewerLocaleTextInput::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataViewerLocaleTextInput(key, parameters);
}

QString ZVMetadataViewerLocaleTextInput::formatJsonIntlString(const QString& text)
{
    // JSON must skip the lookup, or the whole JSON text would be taken for a message key.
    if (looksLikeJson(text))
        return text;
    return Intl::getLabelString(text);
}

QString ZVMetadataViewerLocaleTextInput::_transformValue(const QString& value) const
{
    return MetadataFieldRules::nameWithoutExtension(value, fieldName(), viewtype());
}

QString ZVMetadataViewerLocaleTextInput::value() const
{
    return formatJsonIntlString(shownText());
}

QWidget* ZVMetadataViewerLocaleTextInput::_renderGeneric()
{
    const JsonObjectV2 parsed = ZVLocaleTextInput::parse(value());
    // When the parsed value holds no map, the label gets an empty object in its place.
    auto* label = new ZVLocaleLabel(parsed.heldMap() ? parsed : JsonObjectV2(), labelViewType(viewtype()), isDimmed());
    label->setObjectName(QStringLiteral("value"));
    return label;
}

ZVMetadataViewerLocaleTextAreaInput* ZVMetadataViewerLocaleTextAreaInput::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataViewerLocaleTextAreaInput(key, parameters);
}
