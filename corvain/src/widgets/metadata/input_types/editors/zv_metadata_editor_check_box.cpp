/*
 * Edits a yes/no field with a check box, in a plain form and in one that hands out 1 or 0.
 * m_checked is the value in force: the constructor, setValue and the user's click write it, and
 * getValue and the drawing read it. Nothing here writes the record; after a click the owner is
 * told and can ask getValue.
 */
#include "widgets/metadata/input_types/editors/zv_metadata_editor_check_box.h"

#include "widgets/metadata/input_types/editors/zv_metadata_editor_integer_check_box.h"
#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/metadata_value_rules.h"
#include "widgets/zv_boolean_viewer.h"

#include "pkg_widgets/input/zv_check_box.h"

namespace {

// Initialising these constants performs the registration, which ties each type name to its editor
// class.
const bool zvMetadataEditorCheckBoxRegistered
    = MetadataComponents::registerEditorOf<ZVMetadataEditorCheckBox>(QStringLiteral("CheckBox"));
const bool integerRegistered
    = MetadataComponents::registerEditorOf<ZVMetadataEditorIntegerCheckBox>(QStringLiteral("IntegerCheckBox"));

} // namespace

// Passes through the Deferred constructor, which neither reads the flag nor draws. The integer
// editor starts from that one too, since its overrides of flagOf and rendersDisabled are not yet
// in force while a base constructor runs.
ZVMetadataEditorCheckBox::ZVMetadataEditorCheckBox(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataEditorCheckBox(Deferred {}, key, parameters, parent)
{
    m_checked = flagOf(initialValue());
    redraw();
}

ZVMetadataEditorCheckBox::ZVMetadataEditorCheckBox(
    Deferred, const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataEditor(key, parameters, parent)
{ }

ZVMetadataEditorCheckBox* ZVMetadataEditorCheckBox::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataEditorCheckBox(key, parameters);
}

JsonValue ZVMetadataEditorCheckBox::initialValue() const
{
    return MetadataValueRules::sourceValue(entity(), metadataDefinition(), JsonValue());
}

bool ZVMetadataEditorCheckBox::flagOf(const JsonValue& value) const
{
    return MetadataValueRules::checkBoxFlag(value);
}

JsonValue ZVMetadataEditorCheckBox::getValue() const
{
    return m_checked;
}

void ZVMetadataEditorCheckBox::setValue(const JsonValue& value)
{
    m_checked = flagOf(value);
    // The box is set in place: setValue may come from inside its own click.
    if (m_box)
        m_box->setValue(m_checked);
    else
        redraw();
}

QWidget* ZVMetadataEditorCheckBox::_renderGeneric()
{
    if (rendersDisabled()) {
        // The old box may still exist at this point. Forgetting it makes a later setValue redraw
        // the mark instead of setting a box that is being replaced.
        m_box = nullptr;
        auto* mark = new ZVBooleanViewer(m_checked, true);
        mark->setObjectName(QStringLiteral("mark"));
        return mark;
    }
    ZVCheckBox::Options options;
    options.onChanged = [this](bool value) {
        // The flag and the box are brought up to date before the report, so an owner that calls
        // getValue from its callback gets the new value.
        m_checked = value;
        if (m_box)
            m_box->setValue(value);
        reportChange();
    };
    m_box = new ZVCheckBox(m_checked, options);
    m_box->setObjectName(QStringLiteral("checkBox"));
    return m_box;
}

ZVMetadataEditorIntegerCheckBox::ZVMetadataEditorIntegerCheckBox(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataEditorCheckBox(Deferred {}, key, parameters, parent)
{
    // The first value is read with a rule of its own; later ones go through flagOf, which uses
    // integerCheckBoxSetFlag.
    m_checked = MetadataValueRules::integerCheckBoxFlag(initialValue());
    redraw();
}

ZVMetadataEditorIntegerCheckBox* ZVMetadataEditorIntegerCheckBox::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataEditorIntegerCheckBox(key, parameters);
}

JsonValue ZVMetadataEditorIntegerCheckBox::getValue() const
{
    return m_checked ? 1 : 0;
}

bool ZVMetadataEditorIntegerCheckBox::flagOf(const JsonValue& value) const
{
    return MetadataValueRules::integerCheckBoxSetFlag(value);
}

// The "active" field skips the whole disabled rule. An inactive record disables its fields, so
// without this exception the user could not switch such a record on again here.
bool ZVMetadataEditorIntegerCheckBox::rendersDisabled() const
{
    if (fieldName() == QLatin1String("active"))
        return false;
    return _shouldRenderDisabled();
}
