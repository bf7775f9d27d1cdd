/*
 * Registers two editors for JSON fields and implements them. The editable one puts the display
 * text, indented when it is JSON, into a growing text input under a refresh button. Reading turns
 * the text back into a JSON value, and a refresh is a read followed by a write, which lays the
 * text out anew. While there is no input, as in a disabled editor, reads and writes go to the
 * stored value instead. The read-only one shows a label computed from the record and needs a
 * redraw to show a new value.
 */
#include "widgets/metadata/input_types/editors/zv_metadata_editor_json_property.h"

#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/metadata/input_types/editors/growing_text_edit.h"
#include "widgets/metadata/input_types/json_property_rules.h"
#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/metadata_field_rules.h"

#include "pkg_core/extensions/core_functions.h"
#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/input/zv_text_input.h"

#include <QGridLayout>

namespace {

// Initialising the constant performs the registration, as a side effect of static initialisation.
const bool registeredJson
    = MetadataComponents::registerEditorOf<ZVMetadataEditorJsonProperty>(QStringLiteral("JsonProperty"));
const bool registeredReadOnly = MetadataComponents::registerEditorOf<ZVMetadataEditorReadOnlyJsonProperty>(
    QStringLiteral("ReadOnlyJsonProperty"));

constexpr int kJsonMaxLines = 15;

} // namespace

ZVMetadataEditorJsonProperty::ZVMetadataEditorJsonProperty(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataEditor(key, parameters, parent)
{
    // Drawn from this constructor because a virtual call made in the base constructor would not
    // reach this class's _renderGeneric.
    redraw();
}

ZVMetadataEditorJsonProperty* ZVMetadataEditorJsonProperty::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataEditorJsonProperty(key, parameters);
}

QString ZVMetadataEditorJsonProperty::_defaultValue() const
{
    return JsonPropertyRules::indentedIfJson(displayText());
}

QWidget* ZVMetadataEditorJsonProperty::_renderGeneric()
{
    if (_shouldRenderDisabled())
        return _renderDisabled();
    m_input = GrowingTextEdit::input(
        _defaultValue(), showsInputBorder(), kJsonMaxLines, [this] { reportChange(); }, true);
    m_refresh = new ZVRefreshButton({ .onPressed = [this] { _ON_Refresh(); } });
    m_refresh->setObjectName(QStringLiteral("refresh"));
    // The button lies over the input's top right corner.
    auto* box = new QWidget;
    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    // Both widgets share cell 0,0. The button is added second, so it stacks above the input and
    // stays clickable; its alignment keeps it at its own size instead of filling the cell.
    layout->addWidget(m_input, 0, 0);
    layout->addWidget(m_refresh, 0, 0, Qt::AlignTop | Qt::AlignRight);
    return box;
}

JsonValue ZVMetadataEditorJsonProperty::getValue() const
{
    if (!m_input)
        return storedValue();
    const JsonValue text = MetadataFieldRules::emptyMarkValue(m_input->text(), emptyAllowed());
    // Null is tested first, so toText is not asked of a null value. Text that does not look like
    // JSON is the value itself: {"a":1} goes on to the parser and yields a map, a plain word is
    // returned here.
    if (text.isNull() || !looksLikeJson(text.toText()))
        return text;
    return JsonObjectV2::fromJsonString(text.toText()).heldValue();
}

void ZVMetadataEditorJsonProperty::setValue(const JsonValue& value)
{
    if (!m_input) {
        storeAndRedraw(value);
        return;
    }
    QString text;
    try {
        // Maps and lists are written out indented by two, and a null shows as the word null. Other
        // values take their plain text form.
        if (value.isMapLike() || value.isList())
            text = JsonObjectV2(value).toString(2);
        else
            text = value.isNull() ? QStringLiteral("null") : MetadataFieldRules::valueText(value);
    } catch (const std::exception&) {
        // When writing the value out throws, the input still gets a text, the plain form.
        text = MetadataFieldRules::valueText(value);
    }
    m_input->setText(text);
}

void ZVMetadataEditorJsonProperty::_ON_Refresh()
{
    setValue(getValue());
}

ZVMetadataEditorReadOnlyJsonProperty::ZVMetadataEditorReadOnlyJsonProperty(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataEditor(key, parameters, parent)
{
    redraw();
}

ZVMetadataEditorReadOnlyJsonProperty* ZVMetadataEditorReadOnlyJsonProperty::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataEditorReadOnlyJsonProperty(key, parameters);
}

QString ZVMetadataEditorReadOnlyJsonProperty::_itemValue() const
{
    return JsonPropertyRules::_itemValue(entity(), metadataDefinition());
}

QWidget* ZVMetadataEditorReadOnlyJsonProperty::_renderGeneric()
{
    ZVLabel::Options options;
    options.disabled = _shouldRenderDisabled();
    // The label holds the text computed at this moment, so a later change of the record shows only
    // after a redraw.
    auto* label = new ZVLabel([text = _itemValue()] { return text; }, ViewType::form, options);
    label->setObjectName(QStringLiteral("value"));
    return label;
}

JsonValue ZVMetadataEditorReadOnlyJsonProperty::getValue() const
{
    return storedValue();
}

void ZVMetadataEditorReadOnlyJsonProperty::setValue(const JsonValue& value)
{
    storeAndRedraw(value);
}
