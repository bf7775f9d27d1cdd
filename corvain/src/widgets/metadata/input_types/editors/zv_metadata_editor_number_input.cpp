/*
 * Runs a number field on a bounded input, whole or decimal by m_kind, and converts between its
 * text and a JSON value. Subclasses supply the text rule, the first text and the value for when no
 * input is shown; as these are pure virtual, the constructor here does not draw and the subclass
 * must. Two flags steer the flow: m_changed records that the field no longer stands for the stored
 * value, and m_settingValue silences reports while setValue writes. With steppers, a stored value
 * that the spinner cannot show is handed back untouched until m_changed is set.
 */
#include "widgets/metadata/input_types/editors/zv_metadata_editor_number_input.h"

#include "widgets/input/zv_bounded_number_input.h"
#include "widgets/input/zv_float_input.h"
#include "widgets/input/zv_integer_input.h"
#include "widgets/metadata/metadata_field_rules.h"
#include "widgets/metadata/metadata_value_rules.h"

#include <QDebug>

ZVMetadataEditorNumberInput::ZVMetadataEditorNumberInput(
    ZVNumberKind kind, const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataEditor(key, parameters, parent)
    , m_kind(kind)
{ }

double ZVMetadataEditorNumberInput::minimumValue() const
{
    const JsonValue bound = MetadataValueRules::setting(metadataDefinition(), QStringLiteral("minimumValue"));
    return m_kind == ZVNumberKind::whole ? MetadataValueRules::wholeBound(bound)
                                         : MetadataValueRules::decimalBound(bound);
}

double ZVMetadataEditorNumberInput::maximumValue() const
{
    const JsonValue bound = MetadataValueRules::setting(metadataDefinition(), QStringLiteral("maximumValue"));
    return m_kind == ZVNumberKind::whole ? MetadataValueRules::wholeBound(bound)
                                         : MetadataValueRules::decimalBound(bound);
}

bool ZVMetadataEditorNumberInput::withSteppers() const
{
    return MetadataFieldRules::settingsFlag(metadataDefinition(), QStringLiteral("withSteppers"));
}

QString ZVMetadataEditorNumberInput::sourceText(const QString& fallback) const
{
    return MetadataFieldRules::valueText(MetadataValueRules::sourceValue(entity(), metadataDefinition(), fallback));
}

JsonValue ZVMetadataEditorNumberInput::readStoredValue() const
{
    const JsonValue stored = storedValue();
    if (stored.isNull())
        return {};
    return readText(MetadataFieldRules::valueText(stored));
}

JsonValue ZVMetadataEditorNumberInput::readDecimalText(
    const QString& text, const QString& emptyText, bool toHalves) const
{
    QString clean;
    // readDecimal also fills clean, which is both logged and returned when the text is no number,
    // so the caller gets a text value in that case.
    if (const std::optional<double> value = MetadataValueRules::readDecimal(text, emptyText, toHalves, &clean))
        return *value;
    qDebug().noquote() << fieldName() + QStringLiteral(" Name Not a float ") + clean;
    return clean;
}

bool ZVMetadataEditorNumberInput::keepsStoredValue() const
{
    // Only a spinner forces its text into a range, and once the field was changed the input
    // counts. m_changed is not set back to false, so the stored value does not return later.
    if (!withSteppers() || m_changed)
        return false;
    const JsonValue stored = storedValue();
    if (stored.isNull())
        return false;
    const QString text = MetadataFieldRules::valueText(stored);
    std::optional<double> number;
    if (m_kind == ZVNumberKind::whole) {
        if (const std::optional<qint64> whole = MetadataValueRules::readInteger(text))
            number = double(*whole);
    } else {
        number = MetadataValueRules::readDecimal(text, QStringLiteral("0.0"));
    }
    // A stored text that is no number cannot be shown by the spinner, so it is kept.
    if (!number)
        return true;
    const double lower = minimumValue();
    const double upper = ZVBoundedNumberRules::stepperMaximum(lower, maximumValue());
    // The limits themselves can be shown. With limits 0 and 10, a stored 25 is kept and getValue
    // returns 25, while a stored 10 is read from the input. The double serves only this
    // comparison.
    return *number < lower || *number > upper;
}

QWidget* ZVMetadataEditorNumberInput::_renderGeneric()
{
    if (_shouldRenderDisabled()) {
        // From here getValue uses valueWithoutInput, and an editor enabled again starts from
        // initialText, not from what was typed before.
        m_input = nullptr;
        return _renderDisabled();
    }
    ZVBoundedNumberInput::Options options;
    // A redraw keeps what the user typed.
    options.defaultValue = m_input ? m_input->text() : initialText();
    // Only for the first text; on a redraw the typed text stays as it is. A text that the rule
    // cannot read leaves the default unchanged.
    if (!m_input && withSteppers()) {
        // The spinner shows the number the text rule reads (7.0 as 7), not 0 for a text it cannot parse itself.
        const QString text = *options.defaultValue;
        if (m_kind == ZVNumberKind::whole) {
            if (const std::optional<qint64> whole = MetadataValueRules::readInteger(text))
                options.defaultValue = QString::number(*whole);
        } else if (const std::optional<double> real = MetadataValueRules::readDecimal(text, QStringLiteral("0.0"))) {
            options.defaultValue = MetadataValueRules::decimalText(*real);
        }
    }
    options.showBorder = showsInputBorder();
    options.withSteppers = withSteppers();
    options.minimum = minimumValue();
    options.maximum = maximumValue();
    options.onChanged = [this](const QString&) {
        // setValue writes to the input twice, and neither write may count as a change by the user.
        if (m_settingValue)
            return;
        // Set before the report: an owner that calls getValue in response would otherwise still
        // get the kept stored value.
        m_changed = true;
        reportChange();
    };
    if (m_kind == ZVNumberKind::whole)
        m_input = new ZVIntegerInput(options);
    else
        m_input = new ZVFloatInput(options);
    m_input->setObjectName(QStringLiteral("numberInput"));
    return m_input;
}

JsonValue ZVMetadataEditorNumberInput::getValue() const
{
    if (!m_input)
        return valueWithoutInput();
    if (keepsStoredValue())
        return storedValue();
    return readText(m_input->text());
}

void ZVMetadataEditorNumberInput::setValue(const JsonValue& value)
{
    if (!m_input) {
        storeAndRedraw(value);
        return;
    }
    const QString text = MetadataFieldRules::valueText(value);
    // The given value replaces the stored one, so keepsStoredValue must no longer hand out the old
    // value, even though the user typed nothing.
    m_changed = true;
    m_settingValue = true;
    // The spinner follows first, then the text is exactly the one given.
    m_input->setDefaultValue(text);
    m_input->setText(text);
    m_settingValue = false;
}
