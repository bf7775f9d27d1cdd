/*
 * Edits longer text in an input that grows to five lines, or shows it as a wrapped label while the
 * field is disabled. Whether m_input is alive decides where values go: getValue and setValue use
 * the input when there is one and the stored value otherwise.
 */
#include "widgets/metadata/input_types/editors/zv_metadata_editor_text_area.h"

#include "widgets/metadata/input_types/editors/growing_text_edit.h"
#include "widgets/metadata/input_types/json_property_rules.h"
#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/metadata_field_rules.h"

#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/input/zv_text_input.h"

namespace {

const bool zvMetadataEditorTextAreaRegistered
    = MetadataComponents::registerEditorOf<ZVMetadataEditorTextArea>(QStringLiteral("TextArea"));

constexpr int kAreaMaxLines = 5;

} // namespace

ZVMetadataEditorTextArea::ZVMetadataEditorTextArea(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataEditor(key, parameters, parent)
{
    redraw();
}

ZVMetadataEditorTextArea* ZVMetadataEditorTextArea::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataEditorTextArea(key, parameters);
}

QString ZVMetadataEditorTextArea::_defaultValue() const
{
    return JsonPropertyRules::indentedIfJson(displayText());
}

QWidget* ZVMetadataEditorTextArea::_renderGeneric()
{
    if (_shouldRenderDisabled()) {
        // Read-only, the text still reads whole: its paragraphs wrap at the value column.
        ZVLabelOptions options;
        options.softWrap = true;
        return _renderDisabled(std::move(options));
    }
    // Passes on edits as they happen; the text itself stays in the input until getValue reads it.
    m_input = GrowingTextEdit::input(_defaultValue(), showsInputBorder(), kAreaMaxLines, [this] { reportChange(); });
    return m_input;
}

JsonValue ZVMetadataEditorTextArea::getValue() const
{
    // A QPointer turns null by itself when its widget is destroyed, so after a redraw to the
    // disabled label the stored value answers.
    if (m_input)
        return MetadataFieldRules::emptyMarkValue(m_input->text(), emptyAllowed());
    return storedValue();
}

void ZVMetadataEditorTextArea::setValue(const JsonValue& value)
{
    // A live input takes the new text directly and is kept. Without one the value has to be stored
    // and the label rebuilt to show it.
    if (m_input)
        m_input->setText(MetadataFieldRules::valueText(value));
    else
        storeAndRedraw(value);
}
