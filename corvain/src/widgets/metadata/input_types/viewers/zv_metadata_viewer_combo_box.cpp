/*
 * Shows the option that a field's value names, by its label in the current language. value() first
 * settles which text to look for, then searches the options in the definition's settings; a
 * definition without option objects shows the value's text itself. _renderGeneric puts the result
 * into a label.
 */
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_combo_box.h"

#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/metadata_field_rules.h"
#include "widgets/metadata/metadata_options.h"
#include "widgets/metadata/metadata_value_rules.h"

#include "pkg_widgets/display/zv_label.h"

namespace {

const bool zvMetadataViewerComboBoxRegistered
    = MetadataComponents::registerViewerOf<ZVMetadataViewerComboBox>(QStringLiteral("ComboBox"));

const QString kEmptyMark = QStringLiteral("--");

} // namespace

ZVMetadataViewerComboBox::ZVMetadataViewerComboBox(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataViewer(key, parameters, parent)
{
    redraw();
}

ZVMetadataViewerComboBox* ZVMetadataViewerComboBox::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataViewerComboBox(key, parameters);
}

QString ZVMetadataViewerComboBox::value() const
{
    const DatabaseObject definition = metadataDefinition();
    // The last argument is the fallback for a missing value; being the empty mark, it can be
    // recognised below.
    const QString text
        = MetadataFieldRules::valueText(MetadataValueRules::sourceValue(entity(), definition, JsonValue(kEmptyMark)));
    if (!MetadataOptions::hasObjects(definition))
        return MetadataFieldRules::formatEmpty(text);
    const JsonValue preset = MetadataValueRules::setting(definition, QStringLiteral("defaultValue"));
    const bool byDefault = text == kEmptyMark && !preset.isNull();
    // With "defaultValue" set to "b", a text of "--" leads to a search for "b"; a text of "a" is
    // searched for as it is.
    const QString wanted = byDefault ? MetadataFieldRules::valueText(preset) : text;
    // An inactive option is passed over without ending the search, so an active one further on
    // with the same value is still found.
    for (const DataObject& option : MetadataOptions::fromSettings(definition)) {
        // The empty mark with a default shows the default's option, active or not.
        if (option.value != wanted || (!byDefault && !option.active))
            continue;
        const QString label = MetadataOptions::labelText(option, MetadataValueRules::currentLocaleName());
        return label.isEmpty() ? kEmptyMark : label;
    }
    return kEmptyMark;
}

QWidget* ZVMetadataViewerComboBox::_renderGeneric()
{
    // Always laid out as in a form, and shown also when the owner hides fields.
    ZVLabelOptions options;
    options.disabled = isDimmed();
    const QString text = value();
    // Made without the base's makeLabel, so label() stays null for this viewer and takeParameters
    // redraws it in full.
    auto* label = new ZVLabel([text] { return text; }, ViewType::form, options);
    label->setObjectName(QStringLiteral("value"));
    return label;
}
