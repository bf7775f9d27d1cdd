/*
 * Keeps the current link as text and builds a row around it: a viewer, an optional extra item, a
 * clear button and a browse button. A new link, from setValue, from clearing or from the select
 * dialog, replaces that text and the whole row is rebuilt; the record is left alone. Setting a
 * link does not tell the owner, so clearing and browsing report the change themselves, after the
 * link is set. Subclasses supply the viewer and open the dialog through browseWith.
 */
#include "widgets/metadata/input_types/editors/zv_metadata_editor_link.h"

#include "core/models/zv_shared_models.h"
#include "core/vo/database_object.h"
#include "l10n/melvane_text.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_link.h"
#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/metadata_field_rules.h"
#include "widgets/pickers/zv_record_select_dialog.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core/mixins/zv_tracer_mixin.h"
#include "pkg_state_management/zv_provider.h"
#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/display/zv_text.h"
#include "pkg_widgets/misc/zv_keys_place.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QTimer>

// Does not draw: makeViewer is pure virtual and cannot be called yet. The subclass has to call
// redraw() in its own constructor.
ZVMetadataEditorLink::ZVMetadataEditorLink(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataEditor(key, parameters, parent)
    , m_link(displayText())
{
}

JsonValue ZVMetadataEditorLink::getValue() const
{
    // The text "--" or any other text that is no record id is handed out as null.
    return DatabaseObject::isRecordId(m_link) ? JsonValue(m_link) : JsonValue();
}

void ZVMetadataEditorLink::setValue(const JsonValue& value)
{
    m_link = value.isNull() ? QStringLiteral("--") : MetadataFieldRules::valueText(value);
    redrawKeepingKeys();
}

void ZVMetadataEditorLink::redrawKeepingKeys()
{
    // The editor holds them while the buttons are replaced: a button deleted with the keys hands them on to
    // whatever comes next in the window, the footer's indicators.
    const ZVKeysPlace keys = ZVKeysPlace::in(this);
    if (!keys.isEmpty())
        setFocus(Qt::OtherFocusReason);
    redraw();
    if (keys.isEmpty() || keys.handTo(this))
        return;
    // Reached when the old button has no successor: after clearing, the link is "--" and the new
    // row has no Clear. The row may also lack Browse, as after _renderLinkText, hence the null
    // check.
    if (m_browse && m_browse->isEnabled())
        m_browse->setFocus(Qt::OtherFocusReason);
}

QString ZVMetadataEditorLink::browseStartId() const
{
    if (DatabaseObject::isRecordId(m_link))
        return m_link;
    const JsonValue folder = metadataDefinition().settings()[QStringLiteral("folder")];
    return folder.isNull() ? QStringLiteral("--") : MetadataFieldRules::valueText(folder);
}

void ZVMetadataEditorLink::_ON_Clear()
{
    trace("_ON_Clear");
    // The link is set before the report, so an owner that reads getValue in response already gets
    // null.
    setValue(JsonValue());
    reportChange();
}

void ZVMetadataEditorLink::trace(const char* handler) const
{
    ZVTracerMixin::trace(logger(), QString::fromLatin1(handler));
}

QSize ZVMetadataEditorLink::dialogWindowSize() const
{
    const QWidget* around = window();
    return around ? around->size() : QSize(1366, 768);
}

bool ZVMetadataEditorLink::event(QEvent* event)
{
    // The form row that takes the editor in provides the column width only then.
    if (event->type() == QEvent::ParentChange)
        applyViewerWidth();
    return ZVMetadataEditor::event(event);
}

void ZVMetadataEditorLink::applyViewerWidth()
{
    if (!m_viewer)
        return;
    // Without a form around it, as during construction, a column of 450 is assumed: with the
    // default inset of 88 the viewer may be 362 wide. A column narrower than the inset, say 60,
    // gives 0 and not -28.
    const auto* info = ZVProvider<ZVFormFieldInfoModel>::maybeOf(this);
    const int dataWidth = int(info ? info->dataWidth : 450.0);
    // At most that wide: narrower where the buttons need the room.
    m_viewer->setMaximumWidth(std::max(0, dataWidth - viewerInset()));
}

QWidget* ZVMetadataEditorLink::_renderLinkText()
{
    // A QPointer turns null only when its widget is destroyed. Resetting the three here keeps the
    // accessors right whenever the old row goes.
    m_viewer = nullptr;
    m_clear = nullptr;
    m_browse = nullptr;
    ZVText::Options options;
    options.disabled = true;
    auto* text = new ZVText(m_link, options);
    text->setObjectName(QStringLiteral("disabledValue"));
    return text;
}

QWidget* ZVMetadataEditorLink::_renderGeneric()
{
    const bool disabled = _shouldRenderDisabled();
    DatabaseObject copy = entity();
    // Cloned before the put, so that m_link lands in a separate object and not in the record.
    copy = copy.clone();
    copy.put(fieldName(), m_link);
    MetadataViewerParameters parameters;
    parameters.setDisabled(disabled);
    parameters.setEntity(copy);
    parameters.setMetadataDefinition(metadataDefinition());
    m_viewer = makeViewer(MetadataComponents::asParameters(parameters.toMap()));
    m_viewer->setObjectName(m_link);
    applyViewerWidth();

    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // With stretch 1 the viewer grows first, up to the maximum set by applyViewerWidth. The empty
    // stretch after it takes the remaining width and keeps the buttons at the right.
    layout->addWidget(m_viewer, 1);
    layout->addStretch(0);
    if (QWidget* extra = extraItem())
        layout->addWidget(extra);
    layout->addSpacing(10);
    // Captured by value in the tooltips, which therefore keep this language until the next redraw.
    const bool dutch = texts().isDutch();
    m_clear = nullptr;
    // Without a record id there is nothing to clear and m_clear stays null. The zero timer has the
    // editor as its context, so Qt drops the call if the editor is destroyed first.
    if (DatabaseObject::isRecordId(m_link)) {
        ZVIconButton::Options clear;
        clear.tooltip = [dutch] { return dutch ? QStringLiteral("Wissen") : QStringLiteral("Clear"); };
        clear.disabled = disabled;
        // The redraw that clearing makes deletes this button: not inside its own click.
        m_clear = new ZVIconButton(
            ZVIcons::close, [this] { QTimer::singleShot(0, this, &ZVMetadataEditorLink::_ON_Clear); }, clear);
        m_clear->setObjectName(QStringLiteral("clear"));
        layout->addWidget(m_clear);
    }
    layout->addSpacing(10);
    ZVIconButton::Options browse;
    browse.tooltip = [dutch] { return dutch ? QStringLiteral("Bladeren") : QStringLiteral("Browse"); };
    browse.disabled = disabled;
    m_browse = new ZVIconButton(ZVIcons::more, [this] { _ON_Browse(); }, browse);
    m_browse->setObjectName(QStringLiteral("browse"));
    layout->addWidget(m_browse);
    return row;
}

void ZVMetadataEditorLink::browseWith(ZVRecordSelectDialog* dialog, const QString& startId, const QString& debugName)
{
    m_dialog = dialog;
    guarded(this, ZVRecordSelectDialog::open(this, dialog))
        .then([this, startId, debugName](const std::optional<QString>& result) {
            // No result means that nothing was chosen: the link stays and nothing is reported.
            if (!result)
                return;
            qDebug().noquote() << debugName + QStringLiteral(" DIALOG RETURNED ") + *result;
            // Choosing the start id again skips the rebuild of the row, but the choice is still
            // reported below.
            if (*result != startId)
                setValue(JsonValue(*result));
            reportChange();
        });
}
