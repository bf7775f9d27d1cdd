/*
 * Offers the definition's options in a dropdown and keeps the chosen value as text in _item. The
 * constructor runs _update once to build the list and settle the first value, then draws; later
 * redraws reuse both. A user's choice goes through choose, which writes the record and reports,
 * while setValue only changes _item and redraws.
 */
#include "widgets/metadata/input_types/editors/zv_metadata_editor_combo_box.h"

#include "core/models/zv_shared_models.h"
#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/metadata_field_rules.h"
#include "widgets/metadata/metadata_options.h"
#include "widgets/metadata/metadata_value_rules.h"

#include "pkg_state_management/zv_provider.h"
#include "pkg_widgets/dropdown/zv_dropdown.h"

#include <QTimer>

#include <algorithm>

namespace {

const bool zvMetadataEditorComboBoxRegistered
    = MetadataComponents::registerEditorOf<ZVMetadataEditorComboBox>(QStringLiteral("ComboBox"));

// Room the dropdown's arrow and padding take from the value column.
constexpr double kArrowRoom = 44;

DataObject emptyOption()
{
    DataObject option;
    option.label = JsonObjectV2::fromJsonString(DataObject::getLabelString(QStringLiteral("--")));
    return option;
}

// The result points into the given list, so it is valid only while that list is unchanged; null
// means no option has the value.
const DataObject* withValue(const QList<DataObject>& options, const QString& value)
{
    const auto found
        = std::find_if(options.begin(), options.end(), [&value](const DataObject& o) { return o.value == value; });
    return found == options.end() ? nullptr : &*found;
}

// A label's text for matching: every "--" removed, lower-cased, trimmed.
QString matchText(const DataObject& option, const QString& locale)
{
    return MetadataOptions::labelText(option, locale).remove(QStringLiteral("--")).toLower().trimmed();
}

} // namespace

ZVMetadataEditorComboBox::ZVMetadataEditorComboBox(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataEditor(key, parameters, parent)
{
    _update();
    redraw();
}

ZVMetadataEditorComboBox* ZVMetadataEditorComboBox::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataEditorComboBox(key, parameters);
}

JsonValue ZVMetadataEditorComboBox::defaultValue() const
{
    return MetadataValueRules::setting(metadataDefinition(), QStringLiteral("defaultValue"));
}

// Settles the first value in this order: a stored value that is not empty, the default if an
// option has it, then the first option if empty is not allowed. Without a default the stored value
// is taken even when it is empty.
void ZVMetadataEditorComboBox::_update()
{
    QList<DataObject> options;
    if (emptyAllowed())
        options << emptyOption();
    for (const DataObject& option : MetadataOptions::fromSettings(metadataDefinition())) {
        if (option.active)
            options << option;
    }

    const JsonValue stored = storedValue();
    const JsonValue preset = defaultValue();
    const QString storedText = stored.isNull() ? QString() : MetadataFieldRules::valueText(stored);
    // A stored empty text counts as not given, so a default can take its place: stored "" with
    // default "2" gives "2" if that option is offered.
    const bool storedGiven = !stored.isNull() && !storedText.isEmpty();
    QString current;
    if (preset.isNull() || storedGiven) {
        // A stored value that no offered option has stays what it is until the user picks one: taking the default
        // or nothing instead would change the record with the next save of any other field.
        const DataObject* found = stored.isNull() ? nullptr : withValue(options, storedText);
        // With stored "7", options "1" and "2" and default "1", the value stays "7": the face
        // shows "7" and no entry is marked as selected.
        current = found ? found->value : storedText;
    } else if (const DataObject* found = withValue(options, MetadataFieldRules::valueText(preset))) {
        current = found->value;
    } else if (!emptyAllowed() && !options.isEmpty()) {
        // This runs before the sort, so it takes the first option in the order of the settings,
        // not the one shown on top.
        current = options.first().value;
    }

    const QString locale = MetadataValueRules::currentLocaleName();
    // A stable sort keeps options that compare equal in the order of the settings.
    std::stable_sort(options.begin(), options.end(),
        [&locale](const DataObject& a, const DataObject& b) { return a.compareTo(b, locale) < 0; });
    _items = options;
    _item = current;
}

QString ZVMetadataEditorComboBox::shownLabel() const
{
    const DataObject* found = _item.isString() ? withValue(_items, _item.toText()) : nullptr;
    if (found)
        return MetadataOptions::labelText(*found, MetadataValueRules::currentLocaleName());
    // A value no option offers any more is shown as it is stored, so that the user sees what the record holds.
    const QString held = _item.isString() ? _item.toText().trimmed() : QString();
    return held.isEmpty() ? QStringLiteral("--") : held;
}

// A disabled editor keeps its dropdown and face, drawn disabled, rather than changing to the plain
// disabled label.
QWidget* ZVMetadataEditorComboBox::_renderGeneric()
{
    const bool disabled = _shouldRenderDisabled();
    const QString locale = MetadataValueRules::currentLocaleName();
    QList<ZVDropdownOption<QString>> entries;
    for (const DataObject& option : _items) {
        const QString label = MetadataOptions::labelText(option, locale);
        ZVDropdownOption<QString> entry { .label = [label] { return label; }, .value = option.value };
        entry.onSelected = [this](const QString& value) { choose(value); };
        entry.selected = _item.isString() && _item.toText() == option.value;
        entries << entry;
    }
    // With a form value column of 450 the face gets 450 - 44 = 406; without a known width it is
    // left unset.
    std::optional<double> width;
    if (const auto* info = ZVProvider<ZVFormFieldInfoModel>::maybeOf(this); info && info->dataWidth > 0)
        width = info->dataWidth - kArrowRoom;
    auto* face = new ZVDropdownSelectedItem([this] { return shownLabel(); }, width, disabled);
    face->setObjectName(QStringLiteral("current"));
    m_dropdown = new ZVDropdown<QString>(
        entries, ZVIcons::dropDown, ZVDropdownMode::label, { .child = face, .disabled = disabled });
    m_dropdown->setObjectName(QStringLiteral("dropdown"));
    // As wide as its face, at the start of the value column.
    m_dropdown->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    return m_dropdown;
}

void ZVMetadataEditorComboBox::choose(const QString& value)
{
    // The value and the record change at once, so getValue is right even before the delayed
    // redraw.
    _item = value;
    DatabaseObject record = entity();
    record.put(fieldName(), value);
    // The menu that called is still running inside the dropdown: the dropdown is rebuilt once it has returned.
    QTimer::singleShot(0, this, [this] {
        redraw();
        reportChange();
    });
}

// Hands out the trimmed text, so " 7 " becomes "7". Where empty is allowed, a blank text or the
// word "null" becomes a null value; otherwise a blank stays an empty text.
JsonValue ZVMetadataEditorComboBox::getValue() const
{
    if (_item.isNull())
        return {};
    const QString value = MetadataFieldRules::valueText(_item).trimmed();
    if (emptyAllowed() && (value.isEmpty() || value == QLatin1String("null")))
        return {};
    return value;
}

void ZVMetadataEditorComboBox::setValue(const JsonValue& value)
{
    // The wanted text is lower-cased and trimmed like the labels from matchText. For an option
    // with value "1" and labels "Yes" and "Ja", the input "Ja " becomes "ja" and selects "1".
    const QString wanted
        = (value.isNull() ? QStringLiteral("null") : MetadataFieldRules::valueText(value)).toLower().trimmed();
    bool matched = false;
    for (const DataObject& option : std::as_const(_items)) {
        QStringList candidates { option.value, matchText(option, QStringLiteral("en_US")),
            matchText(option, QStringLiteral("nl_NL")) };
        // Blank candidates are dropped, so a blank wanted text matches no option and falls through
        // to the default.
        candidates.removeAll(QString());
        if (candidates.contains(wanted)) {
            _item = candidates.first();
            matched = true;
            // If several options match, the first in display order wins.
            break;
        }
    }
    // The default is taken as it is, without a check that an option offers it. Without a default
    // _item becomes null, which shows as "--" and is handed out as null.
    if (!matched)
        _item = defaultValue().isNull() ? JsonValue() : JsonValue(MetadataFieldRules::valueText(defaultValue()));
    redraw();
}
