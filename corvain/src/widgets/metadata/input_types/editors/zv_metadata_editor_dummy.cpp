/*
 * Draws a field's value as text without any input behind it, as a label when the field is
 * read-only and as plain text otherwise. Both classes share one protected constructor and one
 * drawing method, and differ in a single flag that has an effect only in the read-only branch.
 */
#include "widgets/metadata/input_types/editors/zv_metadata_editor_dummy.h"

#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/metadata_field_rules.h"

#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/display/zv_text.h"

namespace {

const bool registeredDummy = MetadataComponents::registerEditorOf<ZVMetadataEditorDummy>(QStringLiteral("Dummy"));
// Registered under a full widget tag rather than a field type, so it brings its own factory
// function.
const bool registeredDummyError = MetadataComponents::registerTag(QStringLiteral("zv-metadata-editor-dummy-error"),
    [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
        return ZVMetadataEditorDummyError::fromMap(key, parameters);
    });

} // namespace

ZVMetadataEditorDummy::ZVMetadataEditorDummy(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataEditorDummy(key, parameters, false, parent)
{ }

ZVMetadataEditorDummy::ZVMetadataEditorDummy(
    const QString& key, const std::optional<JsonObjectV2>& parameters, bool alwaysFaded, QWidget* parent)
    : ZVMetadataEditor(key, parameters, parent)
    , m_alwaysFaded(alwaysFaded)
{
    // Draws for both classes. The flag is already set here, and the error class overrides no
    // drawing method, so nothing is lost by drawing before its own constructor body runs.
    redraw();
}

ZVMetadataEditorDummy* ZVMetadataEditorDummy::fromMap(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataEditorDummy(key, parameters);
}

QWidget* ZVMetadataEditorDummy::_renderGeneric()
{
    if (_shouldRenderDisabled()) {
        ZVLabelOptions options;
        // With disabled() false, the error editor still gets true || false, so it is faded, while
        // the plain dummy gets false.
        options.disabled = m_alwaysFaded || disabled();
        options.hidden = hidden();
        const QString text = MetadataFieldRules::formatEmpty(displayText());
        // The label takes a function, so the text is captured by value and does not depend on this
        // call's local variable.
        auto* label = new ZVLabel([text] { return text; }, ViewType::form, options);
        label->setObjectName(QStringLiteral("disabledValue"));
        return label;
    }
    const JsonValue stored = storedValue();
    // A null value is shown as empty text, unlike in the read-only branch, where formatEmpty
    // decides what an empty value looks like.
    auto* text = new ZVText(stored.isNull() ? QString() : MetadataFieldRules::valueText(stored));
    text->setObjectName(QStringLiteral("value"));
    return text;
}

ZVMetadataEditorDummyError::ZVMetadataEditorDummyError(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataEditorDummy(key, parameters, true, parent)
{ }

ZVMetadataEditorDummyError* ZVMetadataEditorDummyError::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataEditorDummyError(key, parameters);
}
