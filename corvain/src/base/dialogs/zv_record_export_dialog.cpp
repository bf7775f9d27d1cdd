/*
 * Runs the parts that export dialogs have in common, while a subclass supplies the option fields
 * and the reaction to Export. The subclass fills the form area through makeContainer() and gives
 * its body to buildFrame(). Cancel, Escape, a logout and close() all end in finish(), where
 * m_closed lets one answer through to the promise; the destructor answers for a dialog that never
 * got there. finish() also emits closed, which open() has tied to the dismissal of the modal
 * route. A language change replaces the whole inner form and carries the keyboard focus over to
 * the new one.
 */
#include "base/dialogs/zv_record_export_dialog.h"

#include "core/flux/applications_store.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/intl/intl.h"
#include "core/mixins/zv_failure_report.h"
#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/zv_modal_route.h"

#include <pkg_core/exceptions/message_exception.h>
#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_melvane_api/io/local_api_event_bus.h>
#include <pkg_rate_limit/zv_timer_source.h>
#include <pkg_widgets/dialog/zv_dialog.h>
#include <pkg_widgets/display/zv_label.h>
#include <pkg_widgets/misc/focus_cycle.h>

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The container's own definitions store: over an empty record cache, so that only the pseudo definitions show.
struct FormStores : QObject
{
    explicit FormStores(QObject* parent)
        : QObject(parent)
        , records(std::make_unique<RecordStore>())
        , definitions(std::make_unique<MetadataDefinitionsStore>(records.get()))
    { }
    // Declared before definitions, which was given a raw pointer to it: members are destroyed in
    // reverse order, so the definitions store goes first.
    std::unique_ptr<RecordStore> records;
    std::unique_ptr<MetadataDefinitionsStore> definitions;
};

} // namespace

ZVRecordExportDialog::ZVRecordExportDialog(DatabaseObject entity, QWidget* parent)
    : QWidget(parent)
    , _entity(std::move(entity))
    , m_result(std::make_shared<QPromise<QString>>())
{
    m_result->start();
    m_formArea = new QWidget;
    auto* column = new QVBoxLayout(m_formArea);
    column->setContentsMargins(0, 0, 0, 0);
    m_failure = new QLabel;
    m_failure->setObjectName(QStringLiteral("exportFailure"));
    // The text can carry the server's own words, so markup in it must show as plain characters.
    m_failure->setTextFormat(Qt::PlainText);
    m_failure->setWordWrap(true);
    m_failure->setStyleSheet(QStringLiteral("color: #DC3545;"));
    // Being hidden is also the state errorText() reads as "no failure".
    m_failure->hide();
    column->addWidget(m_failure);
    if (LocalApiEventBus* events = ServiceRegistry::find<LocalApiEventBus>())
        events->UserEventHandling.OnUserLoggedOut(this, &ZVRecordExportDialog::_EB_UserLoggedOut);
}

ZVRecordExportDialog::~ZVRecordExportDialog()
{
    // The bus is looked up again instead of being remembered, so one that has left the registry by
    // now is simply skipped.
    if (LocalApiEventBus* events = ServiceRegistry::find<LocalApiEventBus>())
        events->_disconnect(this, &ZVRecordExportDialog::_EB_UserLoggedOut);
    // Taken away without an answer counts as "no".
    if (!m_closed) {
        // Only the future is answered here; closed is not emitted, as the dialog is already being
        // destroyed. After finish() this block is skipped, so the promise never gets a second
        // result.
        m_closed = true;
        m_result->addResult(QStringLiteral("no"));
        m_result->finish();
    }
}

void ZVRecordExportDialog::open(QWidget* context, ZVRecordExportDialog* dialog)
{
    ZVModalRoute* route = ZVModalRoute::open(context, dialog,
        { .barrierColor = QColor::fromRgba(0x8A000000), .barrierDismissible = false, .animate = false });
    connect(dialog, &ZVRecordExportDialog::closed, route, &ZVModalRoute::dismiss);
}

// To be called once per dialog, since a widget takes a single layout. Until then m_frame is null,
// which changeEvent() and showFailure() allow for.
void ZVRecordExportDialog::buildFrame(
    int width, int height, std::function<QString()> header, QWidget* body, QLayout* leading)
{
    auto* buttons = new QWidget;
    buttons->setMinimumWidth(width - 40);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->addLayout(leading);
    // The stretch keeps the leading texts left and pushes Cancel and Export to the right edge.
    // With a width of 600 the row is at least 560 wide.
    row->addStretch(1);
    m_cancel = new ZVCancelButton({ .onPressed = [this] { _ON_CancelClick(); }, .showLabel = true });
    m_cancel->setObjectName(QStringLiteral("cancel"));
    row->addWidget(m_cancel);
    row->addSpacing(20);
    m_export = new ZVExportButton({ .onPressed = [this] { _ON_ExportClick(); }, .showLabel = true });
    m_export->setObjectName(QStringLiteral("export"));
    row->addWidget(m_export);
    m_frame = new ZVDialog(width, height,
        { new ZVDialogHeader(std::move(header)), new ZVDialogBody({ body }), new ZVDialogFooter({ buttons }) });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
}

// Calls the virtual formDisabled() and pseudoDefinitions(), so it has to wait until the subclass
// is constructed; the base constructor cannot call it.
ZVMetadataContainer* ZVRecordExportDialog::makeContainer()
{
    // The form is made again once the dialog is placed, after its route gave the keys to the first field: they go
    // to the same field of the new form instead of going with the old one.
    QWidget* focused = QApplication::focusWidget();
    const bool hadKeys = m_container && m_container->isAncestorOf(focused);
    // The place is kept as an index because the widgets themselves are replaced. It is -1 when the
    // focused widget is inside the form but is not itself a stop.
    const qsizetype keysAt = hadKeys ? FocusCycle::stopsIn(m_container).indexOf(focused) : -1;
    // The container needs the definitions store in its parameters, so the stores are made first
    // without an owner. They become the container's child further down and are destroyed after its
    // own destructor has run.
    auto* stores = new FormStores(nullptr);
    ZVMetadataContainer::Parameters parameters;
    parameters.entity = _entity;
    parameters.metadataDefinitionsStore = stores->definitions.get();
    parameters.mode = ZVMetadataContainerMode::edit;
    parameters.viewtype = ViewType::form;
    parameters.disabled = formDisabled();
    parameters.fakeMetadataDefinitions = pseudoDefinitions();
    parameters.validationReport = JsonObjectV2();
    parameters.onValueChanged = [this](IMetadataEditorComponent*, IMetadataEditorState*) { _ON_ValueChanged(); };
    auto* container = new ZVMetadataContainer(std::move(parameters));
    container->setObjectName(QStringLiteral("exportOptions"));
    stores->setParent(container);
    auto* column = static_cast<QVBoxLayout*>(m_formArea->layout());
    if (m_container) {
        // replaceWidget() hands back the layout item of the old form, which the caller has to
        // delete; the widget itself is not deleted by it.
        delete column->replaceWidget(m_container, container);
        // Deleted from the event loop, as one of the old form's own calls may still be running.
        m_container->deleteLater();
    } else {
        // Index 0 puts the form above the failure line, which the constructor has already added.
        column->insertWidget(0, container);
    }
    m_container = container;
    if (hadKeys) {
        // A child added to a visible parent is still hidden at this point, and a hidden widget
        // cannot hold the focus yet.
        container->show();
        const QList<QWidget*> stops = FocusCycle::stopsIn(container);
        if (!stops.isEmpty())
            stops.at(std::clamp<qsizetype>(keysAt, 0, stops.size() - 1))->setFocus(Qt::OtherFocusReason);
    }
    return container;
}

void ZVRecordExportDialog::remakeContainerLater()
{
    // When the call runs, container() changes and the old form is deleted, so a pointer to the
    // form must not be kept across it.
    m_remakeCall.request();
}

QString ZVRecordExportDialog::errorText() const
{
    // isHidden() looks at the label's own flag, so a message is also reported while the dialog
    // around it is not on screen.
    return m_failure->isHidden() ? QString() : m_failure->text();
}

void ZVRecordExportDialog::showFailure(const QString& message)
{
    m_failure->setText(message);
    m_failure->setVisible(!message.isEmpty());
    // A failure of more lines, such as the server's own words beneath the reason, makes the frame higher, so that the
    // form above it keeps its room.
    const int growth = message.isEmpty()
        ? 0
        : std::max(0, m_failure->heightForWidth(m_formArea->width()) - m_failure->fontMetrics().lineSpacing());
    // Only the difference from the growth already applied is added. With 34 applied and 51 needed
    // the frame gets 17 higher; an empty message takes the whole 51 back.
    if (m_frame && growth != m_failureGrowth)
        m_frame->setFixedHeight(m_frame->height() + growth - m_failureGrowth);
    m_failureGrowth = growth;
}

DatabaseObject ZVRecordExportDialog::pseudoDefinition(const QString& sortKey, const QString& rid, const QString& name,
    const QString& inputType, const QString& english, const QString& dutch)
{
    DatabaseObject definition;
    definition.put(QStringLiteral("active"), 1);
    definition.setSortKey(sortKey);
    definition.setRecordId(rid);
    definition.setName(name);
    definition.setInputType(inputType);
    definition.put(QStringLiteral("label"), JsonValue(Intl::getLabelObject(english, dutch)));
    return definition;
}

QString ZVRecordExportDialog::statusChannel()
{
    const ApplicationsStore* applications = ServiceRegistry::find<ApplicationsStore>();
    return applications ? applications->activeApplicationId().value_or(QString()) : QString();
}

QString ZVRecordExportDialog::failureText(const std::exception_ptr& error) const
{
    const bool dutch = MelvaneText::of(this).isDutch();
    return ZVFailureReport::within(
        dutch ? QStringLiteral("De export is mislukt") : QStringLiteral("The export failed"), error, dutch)
        .withDetails();
}

// The flag is set before anyone is told, so a listener that calls cancel() or close() again
// returns at once. The future is answered before closed is emitted, because that signal dismisses
// the route the dialog lives in.
void ZVRecordExportDialog::finish(const QString& answer)
{
    if (m_closed)
        return;
    m_closed = true;
    // A logout or close() within the 500 ms after a cancel click drops the waiting timer here.
    m_cancelDelay.reset();
    m_result->addResult(answer);
    m_result->finish();
    emit closed(answer);
}

void ZVRecordExportDialog::cancel()
{
    finish(QStringLiteral("no"));
}

void ZVRecordExportDialog::close()
{
    finish(QStringLiteral("yes"));
}

void ZVRecordExportDialog::_ON_CancelClick()
{
    // A second click or Escape during the wait must not start the delay again.
    if (m_cancelDelay || m_closed)
        return;
    _isProcessing = true;
    m_cancelDelay = ZVTimerSource::defaultSource()->startOneShot(closeDelayMs, [this] { cancel(); });
    refresh();
}

void ZVRecordExportDialog::_EB_UserLoggedOut(const UserLoggedOutEvent&)
{
    cancel();
}

void ZVRecordExportDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Accepted so that Escape stops here; QWidget's own handler would pass it on to the
        // parent. It takes the same delayed way out as a click on Cancel.
        event->accept();
        _ON_CancelClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ZVRecordExportDialog::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Made before it is placed, the dialog learns its window's language only then: its own texts are read anew, and
    // the form with them, so that header, form and footer speak the same language.
    if (!m_frame || (event->type() != QEvent::LocaleChange && event->type() != QEvent::LanguageChange))
        return;
    if (auto* heading = m_frame->findChild<ZVHeading*>())
        heading->refresh();
    // Remade on a later turn, since this event can arrive while the form is being placed or is in
    // use.
    if (m_container)
        remakeContainerLater();
    refresh();
}
