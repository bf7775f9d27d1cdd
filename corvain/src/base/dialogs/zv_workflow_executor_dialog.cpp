/*
 * Drives a modal dialog through a chain of server requests, each started from the answer to the
 * one before. The constructor asks for the owner record; its answer becomes _job and starts the
 * request for the metadata definitions, whose answer copies the owner's values into _job. Execute
 * turns _job into a request, creates the workflow job and passes its id to the batch processor.
 * rebuild() draws size, buttons and form from _job, _formMode and _busy, so these are set before
 * it runs. closeWith() sets m_closed, which the answer handlers test before acting, because an
 * answer can arrive after the dialog has closed.
 */
#include "base/dialogs/zv_workflow_executor_dialog.h"

#include "core/flux/metadata_definitions_store.h"
#include "core/io/local_event_bus.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "core/models/zv_shared_models.h"
#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/metadata/zv_metadata_container_state.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core_vantle/extensions/focus_return.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/batch_processor.h"
#include "pkg_melvane_api/api/generic_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/metadata_definition_persister.h"
#include "pkg_melvane_api/api/workflow_job_persister.h"
#include "pkg_melvane_api/io/local_api_event_bus.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"

#include <pkg_state_management/zv_provider.h>
#include <pkg_widgets/dialog/zv_dialog.h>
#include <pkg_widgets/misc/zv_rounded_window_shape.h>
#include <pkg_widgets/scroll/zv_scroll_container.h>

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QTimer>
#include <QVBoxLayout>

// The threshold is warning, so the info lines written by trace() stay silent until a logging rule
// enables this category.
Q_LOGGING_CATEGORY(lcZVWorkflowExecutorDialog, "ZVWorkflowExecutorDialog", QtWarningMsg)

namespace {

// Looked up again at each use instead of being kept in a member, so the destructor does not rely
// on a pointer taken in the constructor. The result can be null and both users test it.
LocalApiEventBus* apiBus()
{
    return ServiceRegistry::find<LocalApiEventBus>();
}

MetadataDefinitionsStore* definitionsStore()
{
    return ServiceRegistry::find<MetadataDefinitionsStore>();
}

} // namespace

ZVWorkflowExecutorDialog::ZVWorkflowExecutorDialog(QString workflowName, DatabaseObject payload, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
    , m_workflowName(std::move(workflowName))
    , m_payload(std::move(payload))
{
    setObjectName(QStringLiteral("workflowExecutorDialog"));
    setModal(true);
    FocusReturn::install(this);
    // The window is a rectangle while the frame has rounded corners; a translucent background lets
    // what lies behind show through at the corners.
    setAttribute(Qt::WA_TranslucentBackground);
    ZVRoundedWindowShape::install(this, ZVDialog::cornerRadius);
    trace("initState");
    _job = DatabaseObject();
    if (LocalApiEventBus* events = apiBus())
        events->UserEventHandling.OnUserLoggedOut(this, &ZVWorkflowExecutorDialog::_EB_UserLoggedOut);
    _payloadJson = DatabaseObject(m_payload).clone().toJson();
    _jobField = _payloadJson.getJsonObject(QStringLiteral("owner")).getString(QStringLiteral("jobField"));
    _busy = false;

    auto* body = new QWidget;
    m_body = body;
    m_bodyLayout = new QVBoxLayout(body);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_cancel = new ZVCancelButton({ .onPressed = [this] { _ON_CancelClick(); }, .showLabel = true });
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_execute = new ZVExecuteButton({ .onPressed = [this] { _ON_ExecuteClick(); }, .showLabel = true });
    m_execute->setObjectName(QStringLiteral("executeButton"));
    m_frame = new ZVDialog(dialogWidth, computedHeight(),
        { .header = new ZVDialogHeader([this] { return caption(); }),
            .body = new ZVDialogBody({ body }, QMargins(20, 10, 20, 10), ZVDialogBody::Alignment::start),
            .footer = new ZVDialogFooter({ m_cancel, m_execute }) });
    // Escape is Cancel, with its pause, rather than the window's own close at once.
    m_frame->setEscapeButton(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    // _job is still empty here, so this call only sets the sizes and the button states; the form
    // appears once the owner has arrived.
    rebuild();

    const QString ownerId = _payloadJson.getJsonObject(QStringLiteral("owner")).getString(QStringLiteral("id"));
    GenericPersisterGetObjectByIdParameters parameters;
    parameters.id(ownerId);
    guarded(this, Melvane::_singleton().GenericPersister().GetObjectById(parameters))
        .then([this](QFuture<GenericPersisterGetObjectByIdResult> answer) {
            // result() rethrows an exception stored in the future, so a failed request lands in
            // the catch below. An exception thrown by the handler itself takes the same way and
            // also closes the dialog.
            try {
                _KT_GotOwnerPOJO(answer.result().json());
            } catch (...) {
                _KT_Error(std::current_exception());
            }
            _KT_Ready();
        });
}

ZVWorkflowExecutorDialog::~ZVWorkflowExecutorDialog()
{
    if (LocalApiEventBus* events = apiBus())
        events->_disconnect(this, &ZVWorkflowExecutorDialog::_EB_UserLoggedOut);
}

void ZVWorkflowExecutorDialog::trace(const char* method) const
{
    qCInfo(lcZVWorkflowExecutorDialog).noquote() << QStringLiteral("ZVWorkflowExecutorDialog.") + QLatin1String(method);
}

bool ZVWorkflowExecutorDialog::isDutch() const
{
    return MelvaneText::of(this).isDutch();
}

QString ZVWorkflowExecutorDialog::caption() const
{
    return QStringLiteral("Workflow: ") + m_workflowName;
}

// Before the owner arrives _job has no definition list and n is 0, which gives 42 + 164 = 206.
// Five definitions give 6 x 42 + 164 = 416, seven give 500, and from eight on (542) the cap of 520
// applies and the form has to scroll.
int ZVWorkflowExecutorDialog::computedHeight() const
{
    const qsizetype n = _job[QStringLiteral("metadataDefinitions")].isList()
        ? _job[QStringLiteral("metadataDefinitions")].toList()->size()
        : 0;
    return int(std::min<qsizetype>((n + 1) * rowHeight + 164, maxHeight));
}

const QStringList& ZVWorkflowExecutorDialog::excludedInputTypes()
{
    static const QStringList types { QStringLiteral("CardFlow"), QStringLiteral("CardStep"),
        QStringLiteral("CronSchedule"), QStringLiteral("FileLink"), QStringLiteral("FolderLink"),
        QStringLiteral("ShopItemOrderButton"), QStringLiteral("ShopMetadataFieldComboBox"),
        QStringLiteral("ShopOrderAmountLimitInput"), QStringLiteral("ShopTrunkOrderButton"), QStringLiteral("StockItem"),
        QStringLiteral("StockItemViewer"), QStringLiteral("WorkflowSelect") };
    return types;
}

QStringList ZVWorkflowExecutorDialog::excludedFields() const
{
    QStringList names;
    if (MetadataDefinitionsStore* store = definitionsStore()) {
        for (const DatabaseObject& definition : store->fetchAll()) {
            if (excludedInputTypes().contains(definition.getString(QStringLiteral("inputType"))))
                names << definition.getString(QStringLiteral("name"), QStringLiteral("--"));
        }
    }
    return names;
}

// Replaces the form instead of updating it, so a change to _job, _formMode or _busy becomes
// visible only after a call to this method. With no definitions the window is 206 + 22 = 228 high,
// and the body gets 228 - 144 - 20 = 64 of that.
void ZVWorkflowExecutorDialog::rebuild()
{
    m_frame->setFixedSize(dialogWidth, computedHeight() + 22);
    setFixedSize(m_frame->size());
    // The body lays its parts out at their own size: the form's area takes what header, footer and padding leave.
    m_body->setFixedSize(dialogWidth - 40, std::max(0, computedHeight() + 22 - 2 * 72 - 20));
    m_frame->setBusy(_busy);
    m_execute->setEnabled(!_busy);
    m_cancel->setEnabled(!_busy);
    // deleteLater() leaves the old widgets alive until the event loop runs again. Both pointers
    // are cleared at once so that form() and requestRecord() cannot reach the outgoing form in the
    // meantime.
    if (m_formHost) {
        m_formHost->deleteLater();
        m_formHost = nullptr;
        m_form = nullptr;
    }
    if (_job.isEmpty())
        return;
    auto* host = new QWidget;
    host->setObjectName(QStringLiteral("formHost"));
    new ZVProvider<ZVFormFieldInfoModel>(host, [](QObject*) { return new ZVFormFieldInfoModel(488, 150); });
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(0, 0, 0, 0);
    ZVMetadataContainer::Parameters parameters;
    parameters.entity = _job;
    parameters.metadataDefinitionsStore = definitionsStore();
    parameters.viewtype = ViewType::form;
    parameters.mode = _formMode;
    parameters.disabled = _busy;
    parameters.rootFolder = QString();
    parameters.excludedFields = excludedFields();
    m_form = new ZVMetadataContainer(parameters);
    m_form->setObjectName(QStringLiteral("jobForm"));
    column->addWidget(m_form);
    // Takes up the spare height, so a form shorter than the body stays at the top.
    column->addStretch(1);
    auto* scroll = new ZVScrollContainer(host);
    scroll->setObjectName(QStringLiteral("jobFormScroll"));
    // This is the outermost widget, the one placed in m_bodyLayout, and therefore the one the next
    // rebuild() has to remove.
    m_formHost = scroll;
    m_bodyLayout->addWidget(scroll, 1);
}

// Builds the job record from the owner and the current user. Without a user model the customer and
// user fields are empty texts, and the definitions are then requested for an empty customer.
void ZVWorkflowExecutorDialog::_KT_GotOwnerPOJO(const JsonObjectV2& answer)
{
    trace("_KT_GotOwnerPOJO");
    if (m_closed)
        return;
    _owner = answer;
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    JsonObjectV2 job;
    job.put(QStringLiteral("active"), 1);
    job.put(QStringLiteral("name"), _owner.getString(QStringLiteral("name")));
    job.put(QStringLiteral("customer"), user ? user->customerId() : QString());
    job.put(QStringLiteral("user"), user ? user->userId() : QString());
    job.put(QStringLiteral("belongsTo"), _owner.getString(QStringLiteral("@rid")));
    job.put(QStringLiteral("belongsToClass"), _owner.getString(QStringLiteral("@class")));
    // The job takes over the owner's definition ids. They decide the dialog's height, and
    // _KT_GotMetadataDefinitions matches them against "@rid".
    job.put(
        QStringLiteral("metadataDefinitions"), textListValue(DatabaseObject::fromMap(_owner).metadataDefinitions()));
    job.put(QStringLiteral("status"), QStringLiteral("NEW"));
    job.put(QStringLiteral("jobField"), _jobField);
    _job = DatabaseObject::fromMap(job);
    // Shows the form in view mode, at its final height, while the field values are still to come.
    rebuild();

    MetadataDefinitionPersisterGetMetadataDefinitionsParameters parameters;
    parameters.customer(user ? user->customerId() : QString());
    guarded(this, Melvane::_singleton().MetadataDefinitionPersister().GetMetadataDefinitions(parameters))
        .then([this](QFuture<MetadataDefinitionPersisterGetMetadataDefinitionsResult> answer) {
            try {
                _KT_GotMetadataDefinitions(answer.result().json());
            } catch (...) {
                _KT_Error(std::current_exception());
            }
            _KT_Ready();
        });
}

// Second half of the loading: fills the job with the owner's values, settles whether the form can
// be edited, and starts an Execute that was pressed too early.
void ZVWorkflowExecutorDialog::_KT_GotMetadataDefinitions(const JsonObjectV2& answer)
{
    trace("_KT_GotMetadataDefinitions");
    if (m_closed)
        return;
    const QList<JsonObjectV2> objects = answer.getObjects(QStringLiteral("objects"));
    // Walks the job's own ids, not the answer, so definitions the owner does not use are ignored
    // and ids missing from the answer are skipped. For example, if an id belongs to a definition
    // named "colour" and the owner holds "red" there, _job gets "colour" = "red".
    for (const QString& id : _job.metadataDefinitions()) {
        const auto found = std::find_if(objects.cbegin(), objects.cend(),
            [&id](const JsonObjectV2& object) { return object.getString(QStringLiteral("@rid")) == id; });
        if (found == objects.cend())
            continue;
        const DatabaseObject definition = DatabaseObject::fromMap(*found);
        if (definition.isEmpty())
            continue;
        const QString name = definition.getString(QStringLiteral("name"), QStringLiteral("--"));
        const QString ownerKey = definition.getString(QStringLiteral("name"));
        // A field the owner lacks is stored as null, so the key exists in the job; for the
        // workflow field, requestRecord() replaces such a null with the default value.
        _job.put(name, _owner.containsKey(ownerKey) ? _owner[ownerKey] : JsonValue());
    }
    // View is the fallback: editing needs a store that knows _jobField and a definition whose
    // settings do not mark it read-only.
    _formMode = ZVMetadataContainerMode::view;
    if (MetadataDefinitionsStore* store = definitionsStore()) {
        if (std::optional<DatabaseObject> jobDefinition = store->fetchByName(_jobField)) {
            const bool readOnly = jobDefinition->settings().getBoolean(QStringLiteral("readOnly"));
            _formMode = readOnly ? ZVMetadataContainerMode::view : ZVMetadataContainerMode::edit;
        }
    }
    m_definitionsArrived = true;
    rebuild();
    // The flag is cleared before the call, so one early press leads to one execution.
    if (m_executePending) {
        m_executePending = false;
        execute();
    }
}

// Works on a copy, so _job stays as loaded. The order matters: form values go over the job's
// values first, then the context is fixed, and the default is applied last, to what is still
// missing.
DatabaseObject ZVWorkflowExecutorDialog::requestRecord() const
{
    DatabaseObject request = DatabaseObject::fromMap(_job.toMap());
    // In view mode the form is not consulted; the owner's values still travel along, as they are
    // already in _job.
    if (m_form && m_form->state() && _formMode == ZVMetadataContainerMode::edit) {
        const DatabaseObject values = m_form->state()->fetchData();
        for (const QString& key : values.keys())
            request.put(key, values[key]);
    }
    request.put(QStringLiteral("context"), QStringLiteral("user"));
    if (MetadataDefinitionsStore* store = definitionsStore()) {
        if (std::optional<DatabaseObject> jobDefinition = store->fetchByName(_jobField)) {
            const QString name = jobDefinition->getString(QStringLiteral("name"));
            // Only a missing value or null takes the default; an empty text is a value.
            if (!request.containsKey(name) || request[name].isNull())
                request.put(name, jobDefinition->settings().getString(QStringLiteral("defaultValue")));
        }
    }
    return request;
}

// Sets _busy before anything else, which blocks a second press and Cancel alike. Nothing sets it
// back: from here the dialog ends in closeWith(), after success, failure or a logout.
void ZVWorkflowExecutorDialog::_ON_ExecuteClick()
{
    trace("_ON_ExecuteClick");
    if (_busy || m_closed)
        return;
    _busy = true;
    rebuild();
    // The job is not complete until the definitions are in, so the press is only remembered;
    // _KT_GotMetadataDefinitions picks it up.
    if (!m_definitionsArrived) {
        m_executePending = true;
        return;
    }
    execute();
}

// Expects a complete job, so both callers make sure the definitions have arrived.
void ZVWorkflowExecutorDialog::execute()
{
    DatabaseObject request = requestRecord();
    WorkflowJobPersisterCreateParameters parameters = WorkflowJobPersisterCreateParameters::fromJson(request.toJson());
    parameters.context(QStringLiteral("user"));
    guarded(this, Melvane::_singleton().WorkflowJobPersister().Create(parameters))
        .then([this](QFuture<WorkflowJobPersisterCreateResult> answer) {
            try {
                _ON_Create(answer.result().json());
            } catch (...) {
                // _KT_Ready() is called only on failure here, because after success the chain goes
                // on and the second request's continuation calls it.
                _KT_Error(std::current_exception());
                _KT_Ready();
            }
        });
}

// Creating the job does not run it; this second request passes the new job's id to the batch
// processor.
void ZVWorkflowExecutorDialog::_ON_Create(const JsonObjectV2& answer)
{
    trace("_ON_Create");
    if (m_closed)
        return;
    BatchProcessorProcessByWorkflowJobIdParameters parameters;
    parameters.workflowJob(answer.getString(QStringLiteral("workflowJob")));
    guarded(this, Melvane::_singleton().BatchProcessor().ProcessByWorkflowJobId(parameters))
        .then([this](QFuture<BatchProcessorProcessResult> answer) {
            try {
                // The content of the answer is not needed, but waiting on the future rethrows a
                // stored failure, which keeps _KT_Process() from announcing success.
                answer.waitForFinished();
                _KT_Process();
            } catch (...) {
                _KT_Error(std::current_exception());
            }
            _KT_Ready();
        });
}

// The message contains the whole caption, so a workflow named "Invoices" reads: Batch job
// 'Workflow: Invoices' submitted.
void ZVWorkflowExecutorDialog::_KT_Process()
{
    trace("_KT_Process");
    if (m_closed)
        return;
    const QString message = isDutch() ? QStringLiteral("Batch job '") + caption() + QStringLiteral("' verzonden")
                                      : QStringLiteral("Batch job '") + caption() + QStringLiteral("' submitted");
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->AlertEventHandling.FireAlert(message);
    closeWith(true);
}

void ZVWorkflowExecutorDialog::_KT_Ready()
{
    trace("_KT_Ready");
}

// Common end of every failed request. A failure that arrives after closing is dropped without a
// report.
void ZVWorkflowExecutorDialog::_KT_Error(std::exception_ptr error)
{
    trace("_KT_Error");
    if (m_closed)
        return;
    (void)ZVErrorHandlingMixin::doReportErrorResult(error);
    // Nothing was submitted: the opener must not take this for success.
    closeWith(false);
}

// Ignored while busy, so a running execution cannot be cancelled from the button. Otherwise both
// buttons go off for the length of the pause.
void ZVWorkflowExecutorDialog::_ON_CancelClick()
{
    trace("_ON_CancelClick");
    if (_busy || m_closed)
        return;
    _busy = true;
    rebuild();
    // With the dialog as context object the call is dropped if the dialog is destroyed during the
    // pause.
    QTimer::singleShot(cancelDelayMs, this, [this] { cancel(); });
}

void ZVWorkflowExecutorDialog::_EB_UserLoggedOut(const UserLoggedOutEvent&)
{
    trace("_EB_UserLoggedOut");
    cancel();
}

// Has no _busy test, unlike the button's handler, so a logout closes the dialog even while a
// request is under way.
void ZVWorkflowExecutorDialog::cancel()
{
    closeWith(false);
}

// Only the first call counts: a logout during Cancel's pause closes the dialog, and the timer's
// later call does nothing.
void ZVWorkflowExecutorDialog::closeWith(bool result)
{
    if (m_closed)
        return;
    // Set before done(), whose signals may run code that comes back to this dialog.
    m_closed = true;
    done(result ? QDialog::Accepted : QDialog::Rejected);
}
