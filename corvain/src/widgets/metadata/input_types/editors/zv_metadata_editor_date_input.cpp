/*
 * Shows a date with a button to clear it and one to pick another, all working on m_timestamp. The
 * constructor reads the timestamp from the record or the default and draws the row once. After
 * that, clearing, picking and setValue change the timestamp and refresh the row in place through
 * showTimestamp. Only the two user actions report to the owner, and nothing here writes the
 * record.
 */
#include "widgets/metadata/input_types/editors/zv_metadata_editor_date_input.h"

#include "l10n/melvane_text.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer.h"
#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/metadata_value_rules.h"
#include "widgets/pickers/zv_date_picker_dialog.h"

#include "pkg_core/mixins/zv_formatters_mixin.h"
#include "pkg_core/mixins/zv_tracer_mixin.h"
#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/display/zv_label.h"

#include <QHBoxLayout>

Q_LOGGING_CATEGORY(lcZVMetadataEditorDateInput, "ZVMetadataEditorDateInput")

namespace {

const bool zvMetadataEditorDateInputRegistered
    = MetadataComponents::registerEditorOf<ZVMetadataEditorDateInput>(QStringLiteral("DateInput"));

constexpr int kDateGap = 10;

QString dateTooltip()
{
    return QStringLiteral("YYYY-MM-DD");
}

} // namespace

ZVMetadataEditorDateInput::ZVMetadataEditorDateInput(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataEditor(key, parameters, parent)
{
    // With neither a stored value nor a default the source is 0, which means no date.
    m_timestamp = MetadataValueRules::storedTimestamp(
        MetadataValueRules::sourceValue(entity(), metadataDefinition(), qint64(0)));
    redraw();
}

ZVMetadataEditorDateInput* ZVMetadataEditorDateInput::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataEditorDateInput(key, parameters);
}

QString ZVMetadataEditorDateInput::_dateFormatter() const
{
    return ZVFormattersMixin::formatDate(m_timestamp);
}

// Builds the row in both states; when disabled, the label and both buttons are drawn disabled
// instead of being replaced by a plain label.
QWidget* ZVMetadataEditorDateInput::_renderGeneric()
{
    const bool disabled = _shouldRenderDisabled();
    const bool dutch = texts().isDutch();
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ZVLabel::Options labelOptions;
    labelOptions.tooltip = dateTooltip;
    labelOptions.disabled = disabled;
    labelOptions.hidden = hidden();
    // The label asks _dateFormatter for its text, which reads the current m_timestamp, so a
    // refresh is enough after a change.
    m_label
        = new ZVLabel([this] { return _dateFormatter(); }, ZVMetadataViewer::labelViewType(viewtype()), labelOptions);
    m_label->setObjectName(QStringLiteral("date"));
    layout->addWidget(m_label, 0, Qt::AlignVCenter);
    layout->addStretch(1);
    layout->addSpacing(kDateGap);

    ZVIconButton::Options clearOptions;
    // The tooltip text is chosen while drawing and captured by value, so a change of language
    // shows only after a redraw.
    const QString clearTip = dutch ? QStringLiteral("Wissen") : QStringLiteral("Clear");
    clearOptions.tooltip = [clearTip] { return clearTip; };
    clearOptions.disabled = disabled;
    m_clear = new ZVIconButton(
        ZVIcons::close, [this] { _ON_Clear(); }, clearOptions);
    m_clear->setObjectName(QStringLiteral("clear"));
    // The row becomes the button's parent here, before setVisible is called below; showing a
    // widget without a parent would open it as a window of its own.
    layout->addWidget(m_clear, 0, Qt::AlignVCenter);
    layout->addSpacing(kDateGap);

    ZVIconButton::Options browseOptions;
    const QString browseTip = dutch ? QStringLiteral("Selecteer een datum") : QStringLiteral("Select date");
    browseOptions.tooltip = [browseTip] { return browseTip; };
    browseOptions.disabled = disabled;
    m_browse = new ZVIconButton(
        ZVIcons::more, [this] { _ON_Browse(); }, browseOptions);
    m_browse->setObjectName(QStringLiteral("browse"));
    layout->addWidget(m_browse, 0, Qt::AlignVCenter);

    // Without a date the clear button takes no room.
    m_clear->setVisible(m_timestamp > 0);
    return row;
}

// The pointers are null before the first drawing and after the row is destroyed, hence the checks.
void ZVMetadataEditorDateInput::showTimestamp()
{
    if (m_label)
        m_label->refresh();
    if (m_clear)
        m_clear->setVisible(m_timestamp > 0);
}

// Does not report, so an owner that sets a value is not called back for its own change.
void ZVMetadataEditorDateInput::setValue(const JsonValue& value)
{
    m_timestamp = MetadataValueRules::setTimestamp(value);
    showTimestamp();
}

void ZVMetadataEditorDateInput::_ON_Clear()
{
    ZVTracerMixin::trace(lcZVMetadataEditorDateInput());
    // The method is public and can be called without the button, so the disabled rule is checked
    // again and not left to the button's state.
    if (_shouldRenderDisabled())
        return;
    // The value must be cleared before the report, since the owner may read it from its callback.
    setValue(JsonValue());
    reportChange();
}

void ZVMetadataEditorDateInput::_ON_Browse()
{
    ZVTracerMixin::trace(lcZVMetadataEditorDateInput());
    if (_shouldRenderDisabled())
        return;
    const bool dutch = texts().isDutch();
    // Without a date the picker opens on today.
    const QDateTime initial
        = m_timestamp >= 1 ? QDateTime::fromMSecsSinceEpoch(m_timestamp) : QDateTime::currentDateTime();
    const QLocale locale = MetadataValueRules::currentLocale();
    ZVDatePickerDialog::Options options;
    options.firstDate = QDateTime::fromMSecsSinceEpoch(0).date();
    options.lastDate = QDate(2100, 1, 1);
    options.initialDate = initial.date();
    // Only language and territory are passed on; other settings of the current locale, such as its
    // number options, are left out.
    options.locale = QLocale(locale.language(), locale.territory());
    options.helpText = dutch ? QStringLiteral("Selecteer datum") : QStringLiteral("Select date");
    options.cancelText = dutch ? QStringLiteral("Annuleren") : QStringLiteral("Cancel");
    // The editor may go while the picker is open.
    QPointer<ZVMetadataEditorDateInput> self(this);
    const std::optional<QDate> picked = ZVDatePickerDialog::pick(this, options);
    // The editor is checked before any member is touched. A picker closed without a date changes
    // nothing and reports nothing.
    if (!self || !picked)
        return;
    // The value is local midnight of the picked day, so it depends on the time zone: in UTC+1 the
    // day after the epoch gives 86400000 - 3600000 = 82800000.
    m_timestamp = QDateTime(*picked, QTime(0, 0)).toMSecsSinceEpoch();
    showTimestamp();
    reportChange();
}
