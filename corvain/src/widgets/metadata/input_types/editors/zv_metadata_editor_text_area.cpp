#include "widgets/metadata/input_types/editors/zv_metadata_editor_text_area.h"

#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/metadata_field_rules.h"

#include "pkg_core/extensions/core_functions.h"
#include "pkg_widgets/input/zv_text_input.h"

namespace {

const bool registered = MetadataComponents::registerEditorOf<ZVMetadataEditorTextArea>(QStringLiteral("TextArea"));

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
    const QString text = displayText();
    if (!looksLikeJson(text))
        return text;
    try {
        const JsonValue parsed = JsonObjectV2::fromJsonString(text).heldValue();
        return JsonObjectV2(parsed).toString(2);
    } catch (const std::exception&) {
        return text;
    }
}

QWidget* ZVMetadataEditorTextArea::_renderGeneric()
{
    if (_shouldRenderDisabled())
        return _renderDisabled();
    ZVTextInput::Options options;
    options.value = _defaultValue();
    options.showBorder = showsInputBorder();
    options.maxLines = 5;
    options.onChanged = [this](const QString&) { reportChange(); };
    m_input = new ZVTextInput([] { return QString(); }, [] { return QStringLiteral("--"); }, options);
    m_input->setObjectName(QStringLiteral("textInput"));
    return m_input;
}

JsonValue ZVMetadataEditorTextArea::getValue() const
{
    if (m_input)
        return MetadataFieldRules::emptyMarkValue(m_input->text(), emptyAllowed());
    return storedValue();
}

void ZVMetadataEditorTextArea::setValue(const JsonValue& value)
{
    if (m_input)
        m_input->setText(MetadataFieldRules::valueText(value));
    else
        storeAndRedraw(value);
}
