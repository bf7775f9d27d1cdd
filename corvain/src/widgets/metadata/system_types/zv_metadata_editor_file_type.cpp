/*
 * Lets the user pick a file kind from a dropdown and writes the choice into the record. _update
 * builds the sorted list of kinds and takes the selection from the record, and _renderGeneric
 * draws both. A click ends in choose, which stores, redraws and reports, whereas setValue changes
 * the selection and redraws without touching the record. All paths share _items and _item, so
 * these must be set before anything is drawn.
 */
#include "widgets/metadata/system_types/zv_metadata_editor_file_type.h"

#include "core/intl/intl.h"
#include "core/util/file_types.h"
#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/metadata_field_rules.h"

#include "pkg_widgets/dropdown/zv_dropdown.h"

#include <QHBoxLayout>

#include <algorithm>

Q_LOGGING_CATEGORY(lcZVMetadataEditorFileType, "ZVMetadataEditorFileType")

namespace {

const QString fileTypeField = QStringLiteral("_fileType");

// The constant exists for its initialiser, which registers the factory under the tag during static
// initialisation, with no explicit call needed.
const bool zvMetadataEditorFileTypeRegistered
    = MetadataComponents::registerTag(QStringLiteral("zv-metadata-editor-file-type"),
        [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
            return ZVMetadataEditorFileType::fromMap(key, parameters);
        });

QString labelIn(const DataObject& item, const QString& locale)
{
    return Intl::translationFromJsonStringForLocale(JsonValue(item.label), locale);
}

} // namespace

ZVMetadataEditorFileType::ZVMetadataEditorFileType(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataEditor(key, parameters, parent)
{
    // The list must exist before the first drawing, because _renderGeneric fills the dropdown from
    // _items and _item.
    _update();
    redraw();
}

ZVMetadataEditorFileType* ZVMetadataEditorFileType::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataEditorFileType(key, parameters);
}

const QLoggingCategory& ZVMetadataEditorFileType::logger() const
{
    return lcZVMetadataEditorFileType();
}

QString ZVMetadataEditorFileType::targetField() const
{
    // The container hands system fields a definition without a name; the value belongs under the field itself.
    return metadataDefinition()[QStringLiteral("name")].isString() ? fieldName() : fileTypeField;
}

void ZVMetadataEditorFileType::_update()
{
    _items.clear();
    for (const QString& kind : FileTypes::toList()) {
        DataObject item;
        item.key = kind;
        item.value = kind;
        item.label = Intl::getLabelObjectFromString(kind);
        _items << item;
    }
    const QString locale = Intl::currentLocale();
    // Sorted for the locale in force at this moment; a later change of locale does not reorder the
    // list until _update runs again.
    std::stable_sort(_items.begin(), _items.end(),
        [&locale](const DataObject& a, const DataObject& b) { return a.compareTo(b, locale) < 0; });
    const JsonValue stored = entity()[fileTypeField];
    const QString current = stored.isString() ? stored.toText() : QString();
    // This is an empty text, not an empty optional. A record without a known kind therefore shows
    // "--", and getValue goes on to its emptyAllowed test instead of returning null at once.
    _item = QString();
    for (const DataObject& item : std::as_const(_items)) {
        if (item.value == current)
            _item = item.value;
    }
}

bool ZVMetadataEditorFileType::isDisabled() const
{
    return disabled() || !MetadataFieldRules::isActive(entity());
}

QString ZVMetadataEditorFileType::selectedLabel() const
{
    const QString locale = Intl::currentLocale();
    for (const DataObject& item : _items) {
        if (_item && item.value == *_item)
            return labelIn(item, locale);
    }
    return QStringLiteral("--");
}

JsonValue ZVMetadataEditorFileType::getValue() const
{
    if (!_item)
        return JsonValue();
    const QString text = _item->trimmed();
    // An empty selection becomes null only where the field may be empty; otherwise the empty text
    // itself is returned.
    if (emptyAllowed() && (text.isEmpty() || text == QLatin1String("null")))
        return JsonValue();
    return JsonValue(text);
}

void ZVMetadataEditorFileType::setValue(const JsonValue& value)
{
    // The value may be a kind or its label in any supported language, so the text is normalised
    // once and compared with the labels treated the same way.
    const QString probe = MetadataFieldRules::valueText(value).toLower().trimmed();
    const QStringList locales = Intl::supportedLocales();
    std::optional<QString> found;
    for (const DataObject& item : std::as_const(_items)) {
        QStringList matches { item.value };
        for (const QString& locale : locales)
            matches << labelIn(item, locale).remove(QStringLiteral("--")).toLower().trimmed();
        // Without this, an empty probe would match the first kind that has an empty label in some
        // locale.
        matches.removeAll(QString());
        if (matches.contains(probe)) {
            found = item.value;
            break;
        }
    }
    // The default is taken as it stands and not looked up in _items. One outside the list shows as
    // "--", yet getValue returns it. With no default the selection becomes an empty optional.
    if (!found) {
        JsonValue fallback;
        try {
            fallback = metadataDefinition().settings()[QStringLiteral("defaultValue")];
        } catch (const std::exception&) {
        }
        if (!fallback.isNull())
            found = MetadataFieldRules::valueText(fallback);
    }
    _item = found;
    redraw();
}

void ZVMetadataEditorFileType::choose(const QString& kind)
{
    _item = kind;
    DatabaseObject record = entity();
    // The record is written before the change is reported, so whoever reacts to the report finds
    // the new kind in it.
    record.put(targetField(), kind);
    redraw();
    reportChange();
}

QWidget* ZVMetadataEditorFileType::_renderGeneric()
{
    const bool off = isDisabled();
    const QString locale = Intl::currentLocale();
    QList<ZVDropdownOption<QString>> options;
    // The option callbacks can outlive the editor, so they hold a guarded pointer that turns null
    // when the editor is destroyed.
    QPointer<ZVMetadataEditorFileType> self(this);
    for (const DataObject& item : std::as_const(_items)) {
        const QString label = labelIn(item, locale);
        const bool selected = _item && item.value == *_item;
        options.append({ .label = [label] { return label; },
            .value = item.value,
            // The menu is gone before the choice redraws the editor that made it.
            .onSelected =
                [self](const QString& kind) {
                    // Checked twice: once when the click arrives and again when the queued call
                    // runs, since the editor may go away in between.
                    if (self)
                        QMetaObject::invokeMethod(
                            self, [self, kind] { if (self) self->choose(kind); }, Qt::QueuedConnection);
                },
            .icon = selected ? std::optional<ZVIcons>(ZVIcons::check) : std::nullopt,
            .selected = selected });
    }
    // The text and the disabled state are fixed at drawing time, so a change to either shows only
    // after another redraw.
    const QString shown = selectedLabel();
    auto* face = new ZVDropdownSelectedItem([shown] { return shown; }, std::nullopt, off);
    auto* dropdown = new ZVDropdown<QString>(
        options, ZVIcons::check, ZVDropdownMode::label, { .child = face, .disabled = off });
    dropdown->setObjectName(QStringLiteral("fileTypeDropdown"));
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(dropdown);
    // The stretch takes up the spare width, which keeps the dropdown at the leading edge instead
    // of spreading it over the row.
    row->addStretch(1);
    return box;
}
