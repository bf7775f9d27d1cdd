/*
 * Edits a text per language, held together as one JSON object in text form. The starting value
 * comes from the record, the settings or the empty mark, and goes either into a multi-language
 * input or, when disabled, into a dimmed label. Empty marks are blanked on the way into the input
 * only. While the input exists, reads and writes go through it and the record is not touched;
 * otherwise they use the stored value. The area variant differs only in its line limit.
 */
#include "widgets/metadata/input_types/editors/zv_metadata_editor_locale_text_input.h"

#include "core/intl/intl.h"
#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/metadata_field_rules.h"
#include "widgets/zv_locale_label.h"

namespace {

const bool editorRegisteredLine
    = MetadataComponents::registerEditorOf<ZVMetadataEditorLocaleTextInput>(QStringLiteral("LocaleTextInput"));
const bool editorRegisteredArea
    = MetadataComponents::registerEditorOf<ZVMetadataEditorLocaleTextAreaInput>(QStringLiteral("LocaleTextAreaInput"));

constexpr int kAreaLines = 5;

// A value that is no JSON object shows no languages.
JsonObjectV2 localeObject(const QString& text)
{
    const JsonObjectV2 parsed = ZVLocaleTextInput::parse(text);
    return parsed.heldMap() ? parsed : JsonObjectV2();
}

// What the inputs start with: the empty mark "--" of a language is no text to edit, so its input starts empty and
// shows its hint; typing there must not add to the mark.
QString editableText(const QString& text)
{
    // Works on a clone and only replaces texts under existing codes, so the set of languages stays
    // the same: {"nl":"--","en":"Tree"} becomes {"nl":"","en":"Tree"}.
    JsonObjectV2 value = localeObject(text).clone();
    for (const QString& code : value.keys()) {
        if (value.getString(code) == QLatin1String("--"))
            value.put(code, QString());
    }
    return value.toString();
}

} // namespace

ZVMetadataEditorLocaleTextInput::ZVMetadataEditorLocaleTextInput(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataEditorLocaleTextInput(key, parameters, 1, parent)
{ }

ZVMetadataEditorLocaleTextInput::ZVMetadataEditorLocaleTextInput(
    const QString& key, const std::optional<JsonObjectV2>& parameters, int maxLines, QWidget* parent)
    : ZVMetadataEditor(key, parameters, parent)
    , m_maxLines(maxLines)
{
    // m_maxLines is already set by the initialiser list when this draws, so the first input gets
    // the right limit: 1 for the plain editor, 5 for the area.
    redraw();
}

ZVMetadataEditorLocaleTextInput* ZVMetadataEditorLocaleTextInput::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataEditorLocaleTextInput(key, parameters);
}

QString ZVMetadataEditorLocaleTextInput::startingValue() const
{
    JsonValue value = storedValue();
    if (value.isNull()) {
        // Settings that throw when read count as having no default: value stays null and the empty
        // mark below is used.
        try {
            value = metadataDefinition().settings()[QStringLiteral("defaultValue")];
        } catch (const std::exception&) { }
    }
    if (value.isNull())
        return Intl::getLabelString(QStringLiteral("--"));
    return MetadataFieldRules::valueText(value);
}

QWidget* ZVMetadataEditorLocaleTextInput::_renderGeneric()
{
    if (_shouldRenderDisabled())
        return _renderLocaleDisabled();
    ZVLocaleTextInput::Options options;
    options.defaultValue = editableText(startingValue());
    options.showBorder = viewtype() == ViewType::form || viewtype() == ViewType::list;
    options.maxLines = m_maxLines;
    // The new text is ignored here; the owner is only told, and getValue reads the text from the
    // input.
    options.onChanged = [this](const QString&) { reportChange(); };
    m_input = new ZVLocaleTextInput(options);
    m_input->setObjectName(QStringLiteral("localeTextInput"));
    return m_input;
}

QWidget* ZVMetadataEditorLocaleTextInput::_renderLocaleDisabled()
{
    // Takes the starting value without editableText, so a language's "--" remains visible in the
    // label.
    auto* label = new ZVLocaleLabel(localeObject(startingValue()), ViewType::form, true);
    label->setObjectName(QStringLiteral("disabledValue"));
    return label;
}

JsonValue ZVMetadataEditorLocaleTextInput::getValue() const
{
    if (m_input)
        return m_input->text();
    return storedValue();
}

void ZVMetadataEditorLocaleTextInput::setValue(const JsonValue& value)
{
    // The given value passes through editableText like the starting one, so a "--" in it also
    // shows as an empty input.
    if (m_input)
        m_input->setText(editableText(MetadataFieldRules::valueText(value)));
    else
        storeAndRedraw(value);
}

// The drawing happens inside the base constructor. That works because this class does not override
// _renderGeneric; an override added here would be missed by that first draw.
ZVMetadataEditorLocaleTextAreaInput::ZVMetadataEditorLocaleTextAreaInput(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataEditorLocaleTextInput(key, parameters, kAreaLines, parent)
{ }

ZVMetadataEditorLocaleTextAreaInput* ZVMetadataEditorLocaleTextAreaInput::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataEditorLocaleTextAreaInput(key, parameters);
}
