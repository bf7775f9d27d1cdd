/*
 * Builds the body of the imposition editor and takes a press of Validate or Save through its chain
 * of server calls. A press starts a numbered run and passes a clone of the record through the
 * server's check and the edition's check; Save then stores it, requests the PDF and closes the
 * editor. Each step is started by the answer to the one before, and m_busy with m_run decides
 * whether an answer still counts. After a refusal that left findings in the panels, edits are
 * checked in the background too, under a serial number of their own and without the busy state.
 */
#include "widgets/imposition/zv_imposition_scaffold.h"

#include "core/mixins/zv_error_handling_mixin.h"
#include "core/mixins/zv_failure_report.h"
#include "core/models/zv_database_object_model.h"
#include "core/models/zv_imposition_parameters_model.h"
#include "core/models/zv_shared_models.h"
#include "core/models/zv_user_model.h"
#include "core/providers/customer_rule_bases.h"
#include "core/providers/melvane_providers.h"
#include "core/validation/zv_server_validation.h"
#include "l10n/melvane_text.h"
#include "pkg_core/extensions/guarded_future.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/imposition/zv_imposition_page_preview.h"
#include "widgets/imposition/zv_imposition_panels.h"
#include "widgets/slideout/zv_slideout_scaffold.h"
#include "widgets/zv_lost_answer_watch.h"

#include "pkg_core_vantle/extensions/navigator_key.h"
#include "pkg_core_vantle/models/zv_validation_report_model.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_locale/model/zv_locale_model.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/imposition_generator.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/io/local_api_event_bus.h"
#include "pkg_state_management/zv_provider.h"
#include "pkg_widgets/decorations/zv_painted_shadow.h"
#include "pkg_widgets/scroll/zv_scroll_container.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>

Q_LOGGING_CATEGORY(lcZVImpositionScaffold, "ZVImpositionScaffold")

namespace {

constexpr int footerHeight = 72;

// The server check of a record in the user's language, without the file's content.
FilePersisterValidateParameters validationOf(const DatabaseObject& record)
{
    // Without a registered locale model the server is asked for its findings in nl_NL.
    const auto* locale = ServiceRegistry::find<ZVLocaleModel>();
    FilePersisterValidateParameters parameters;
    parameters.object(DatabaseObject(record).toJson());
    parameters.locale(locale ? locale->locale() : QStringLiteral("nl_NL"));
    parameters.withSource(false);
    return parameters;
}

} // namespace

ZVImpositionScaffold::ZVImpositionScaffold(Models models, QWidget* parent)
    : QWidget(parent)
    , m_models(std::move(models))
{
    setObjectName(QStringLiteral("impositionScaffold"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_preview = new ZVImpositionPagePreview(m_models.parameters, m_models.recordId, this);
    row->addWidget(m_preview, 1);

    auto* side = new QWidget(this);
    side->setObjectName(QStringLiteral("impositionSidePanel"));
    // The widths are looked up from the parent; where none are found the panel is 338 + 150 + 41 =
    // 529 pixels wide.
    const auto* info = ZVProvider<ZVFormFieldInfoModel>::maybeOf(parent);
    side->setFixedWidth(sidePanelWidth(info ? info->dataWidth : 338, info ? info->labelWidth : 150));
    side->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the background and border to the panel itself; a bare rule would reach
    // its child widgets as well.
    side->setStyleSheet(
        QStringLiteral("#impositionSidePanel { background: #fafafa; border-left: 1px solid #d0d0d0; }"));
    ZVPaintedShadow::attach(side, ZVBoxShadow { QColor(0, 0, 0, 50), 0, 6, QPointF(-2, 0) });
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    m_panels = new ZVImpositionPanels(m_models.parameters);
    auto* scroll = new ZVScrollContainer(m_panels);
    scroll->setObjectName(QStringLiteral("impositionPanelsScroll"));
    scroll->setWidgetResizable(true);
    column->addWidget(scroll, 1);

    auto* footer = new QWidget(side);
    footer->setObjectName(QStringLiteral("impositionFooter"));
    footer->setFixedHeight(footerHeight);
    auto* buttons = new QHBoxLayout(footer);
    buttons->setContentsMargins(16, 0, 16, 0);
    m_validate = new ZVValidateButton({ .onPressed = [this] { _ON_Validate(); }, .showLabel = true });
    m_validate->setObjectName(QStringLiteral("validateButton"));
    m_cancel = new ZVCancelButton({ .onPressed = [this] { _close(); }, .showLabel = true });
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_save = new ZVSaveButton({ .onPressed = [this] { _ON_Save(); }, .showLabel = true });
    m_save->setObjectName(QStringLiteral("saveButton"));
    m_busyRing = ZVSlideoutScaffold::busyRing(footer);
    m_watch = new ZVLostAnswerWatch(this);
    buttons->addWidget(m_validate);
    buttons->addStretch(1);
    buttons->addWidget(m_busyRing);
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addSpacing(20);
    buttons->addWidget(m_save);
    column->addWidget(footer);
    row->addWidget(side);
    // setBusy dereferences m_save, m_busyRing and m_watch, so this cannot move above their
    // creation.
    setBusy(false);
    // Taken before the connection is made, so that a first signal that leaves the template as it
    // was is not mistaken for an edit.
    m_seenDefinition = m_models.parameters->templateDefinition().toString();
    connect(m_models.parameters, &ZVChangeNotifier::changed, this, [this] { _CB_ValidateTemplate(); });
}

int ZVImpositionScaffold::sidePanelWidth(double dataWidth, double labelWidth)
{
    return int(dataWidth + labelWidth + 41);
}

bool ZVImpositionScaffold::isDutch() const
{
    return MelvaneText::of(this).isDutch();
}

ZVValidationReportModel* ZVImpositionScaffold::reportModel() const
{
    // The program's own, above every screen.
    if (auto* model = ZVProvider<ZVValidationReportModel>::maybeOf(this))
        return model;
    return ZVProvider<ZVValidationReportModel>::maybeOf(navigatorKey.currentContext());
}

// m_busy changes only here. Every way out of a run has to come back with false, as both buttons
// ignore presses while it is true.
void ZVImpositionScaffold::setBusy(bool busy)
{
    // The buttons stay enabled while the server works: a disabled button hands the keyboard on to Cancel or out of
    // the editor, where the next Enter would throw the changes away. A press meanwhile is ignored instead.
    m_busy = busy;
    if (!busy)
        m_watch->settle();
    // The Save button's state follows the refusal alone, not the busy flag; _ON_Save tests the
    // same saveRefusal and answers with its text.
    m_save->setDisabledState(m_models.saveRefusal.has_value());
    m_busyRing->setVisible(busy);
}

// The template goes in as text, taken at the moment of the press. Edits made while the server
// works are therefore neither checked nor stored by that run.
DatabaseObject ZVImpositionScaffold::prepareRecord()
{
    DatabaseObject working = m_models.record->record();
    working.put(QStringLiteral("_templateDefinition"), m_models.parameters->templateDefinition().toString());
    return working.clone();
}

// The flags are set before any request goes out, since the handlers read them: m_saving for a
// failed check, m_saveSent for a lost connection. Both callers test m_busy first, so two runs do
// not overlap.
quint64 ZVImpositionScaffold::beginRun(bool saving)
{
    setBusy(true);
    m_saving = saving;
    m_saveSent = false;
    // Once the window says the connection is lost, the press is given up on: the user learns what may have become
    // of it, and may press again, instead of waiting on an answer that may never come.
    m_watch->await([this, saving] {
        // Read when the connection is lost, not when the press began: a Save lost during one of
        // the checks is told as not saved, one lost after save() has set the flag as uncertain.
        const bool maybeSaved = m_saveSent;
        setBusy(false);
        const auto told = [](const QString& english, const QString& dutch) -> ActionText {
            return { QStringLiteral("The connection to the server was lost before it answered: ") + english,
                QStringLiteral("De verbinding met de server is verbroken voordat die antwoordde: ") + dutch };
        };
        const ActionText what = !saving
            ? told(QStringLiteral("the template was not checked"), QStringLiteral("het sjabloon is niet gecontroleerd"))
            : maybeSaved
            ? told(QStringLiteral("the template may or may not have been saved"),
                QStringLiteral("het sjabloon is misschien wel, misschien niet opgeslagen"))
            : told(QStringLiteral("the template was not saved"), QStringLiteral("het sjabloon is niet opgeslagen"));
        ZVErrorHandlingMixin::doReportErrorResultOrLoss(ZVLostAnswerWatch::givenUp(), { .lost = what });
    });
    // The number tells a late answer from a current one. If run 4 is given up on and the user
    // presses again, run 5 is busy, and an answer to run 4 is dropped although m_busy is true.
    return ++m_run;
}

void ZVImpositionScaffold::validateThen(const DatabaseObject& record, quint64 run, std::function<void()> next)
{
    // Checks of earlier edits that are still under way now hold an old serial, so their answers
    // cannot overwrite what this check shows.
    ++m_validationSerial;
    guarded(this, Melvane::_singleton().FilePersister().Validate(validationOf(record)))
        .then([this, run, next](const FilePersisterValidateResult&) {
            if (!isCurrent(run))
                return;
            // Acceptance ends the checking of edits and empties the panels before the next step,
            // so a later refusal by the edition or a failed save does not stand beside old
            // findings.
            m_followsEdits = false;
            m_panels->showFindings(JsonObjectV2());
            next();
        })
        .onFailed([this, run] {
            if (!isCurrent(run))
                return;
            // The exception can be fetched only while this handler runs. The chain stops here, as
            // next is not called.
            showValidationResult(std::current_exception());
            setBusy(false);
        });
}

void ZVImpositionScaffold::editionValidationThen(const DatabaseObject& record, quint64 run, std::function<void()> next)
{
    auto* providers = ServiceRegistry::find<MelvaneProviders>();
    // Without a validation provider the edition's check counts as passed, and next runs within
    // this same call.
    if (!providers || !providers->validationProvider) {
        next();
        return;
    }
    guarded(this, providers->validationProvider->doValidate(record))
        .then([this, run, next](const std::optional<DatabaseObject>&) {
            // The record the provider may hand back is not used; the run goes on with the one it
            // was given.
            if (isCurrent(run))
                next();
        })
        .onFailed([this, run] {
            if (isCurrent(run))
                fail(std::current_exception());
        });
}

void ZVImpositionScaffold::showValidationResult(const std::exception_ptr& error)
{
    // A check that could not be made stops a Save as the Save itself failing would.
    (void)ZVServerValidation::_KT_Validation(
        error, isDutch(),
        [this](const JsonObjectV2& report) {
            if (auto* model = reportModel())
                model->setReport(report);
            // The metadata form has no fields for the template's settings: the panels show those.
            m_panels->showFindings(report);
            // Has to come after showFindings, whose outcome it reads. A report that puts nothing
            // in the panels leaves later edits unchecked.
            m_followsEdits = m_panels->hasFindings();
        },
        m_saving);
}

void ZVImpositionScaffold::_CB_ValidateTemplate()
{
    // The exchange stores the new text even while edits are not followed. Otherwise the first
    // change of a mere flag after a refusal would look like an edit of the template.
    const QString definition = m_models.parameters->templateDefinition().toString();
    if (definition == std::exchange(m_seenDefinition, definition) || !m_followsEdits)
        return;
    // A copy: the working record takes the template only on Validate or Save.
    DatabaseObject record = m_models.record->record().clone();
    record.put(QStringLiteral("_templateDefinition"), definition);
    // With two quick edits as serials 7 and 8, the answer to 7 is dropped whichever of the two
    // arrives first.
    const quint64 serial = ++m_validationSerial;
    // No count is said: the findings change in place while the user edits.
    guarded(this, Melvane::_singleton().FilePersister().Validate(validationOf(record)))
        .then([this, serial](const FilePersisterValidateResult&) {
            if (serial == m_validationSerial)
                m_panels->showFindings(JsonObjectV2(), false);
        })
        .onFailed([this, serial](const ErrorResult& error) {
            // A refusal carries its report as JSON text under "result", so that text is parsed
            // once more for the panels. Failures of another type fall to the empty handler below,
            // which leaves the findings as they are.
            if (serial == m_validationSerial)
                m_panels->showFindings(
                    JsonObjectV2::fromJsonString(JsonObjectV2(error.json()[QStringLiteral("result")]).toString()),
                    false);
        })
        .onFailed([] {});
}

// For failures that have no fields to be shown at. Inside a run, isCurrent is tested before this
// is called, since setBusy(false) would otherwise end a newer run.
void ZVImpositionScaffold::fail(const std::exception_ptr& error)
{
    (void)ZVErrorHandlingMixin::doReportErrorResult(error);
    setBusy(false);
}

void ZVImpositionScaffold::_ON_Validate()
{
    qCInfo(lcZVImpositionScaffold) << "_ON_Validate";
    if (m_busy)
        return;
    const quint64 run = beginRun(false);
    const DatabaseObject record = prepareRecord();
    validateThen(record, run, [this, record, run] {
        // The empty report replaces the one an earlier refusal put into the report model;
        // validateThen has cleared only the panels.
        if (auto* model = reportModel())
            model->setReport(JsonObjectV2());
        // The record is valid only once the edition's own rules have passed as well.
        editionValidationThen(record, run, [this] {
            if (auto* bus = ServiceRegistry::find<LocalApiEventBus>())
                bus->ErrorEventHandling.FireOk(ZVServerValidation::message(0, isDutch()));
            setBusy(false);
        });
    });
}

void ZVImpositionScaffold::_ON_Save()
{
    qCInfo(lcZVImpositionScaffold) << "_ON_Save";
    if (m_busy)
        return;
    // Tested before beginRun, so a refused Save sends nothing and does not turn the editor busy.
    if (m_models.saveRefusal) {
        if (auto* bus = ServiceRegistry::find<LocalApiEventBus>())
            bus->ErrorEventHandling.FireError(*m_models.saveRefusal);
        return;
    }
    const quint64 run = beginRun(true);
    const DatabaseObject record = prepareRecord();
    // Each lambda holds its own copy of the record and the run number, as this function has
    // returned before the answers arrive.
    validateThen(record, run,
        [this, record, run] { editionValidationThen(record, run, [this, record, run] { save(record, run); }); });
}

void ZVImpositionScaffold::save(const DatabaseObject& record, quint64 run)
{
    // Set before the request leaves: from here on the server may have stored the record even if no
    // answer comes back.
    m_saveSent = true;
    guarded(this,
        Melvane::_singleton().FilePersister().Save(
            FilePersisterSaveParameters::fromJson(DatabaseObject(record).toJson())))
        .then([this, run, record](const FilePersisterSaveResult&) {
            if (isCurrent(run))
                requestPdf(record.recordId());
        })
        .onFailed([this, run] {
            if (!isCurrent(run))
                return;
            // Said under "Not saved", also where the server answers that the File is no longer there.
            ZVServerValidation::reportFailedSave(std::current_exception());
            setBusy(false);
        });
}

void ZVImpositionScaffold::requestPdf(const QString& fileId)
{
    const auto* user = ServiceRegistry::find<ZVUserModel>();
    ImpositionGeneratorCreatePdfParameters parameters;
    parameters.file(fileId);
    parameters.sessionId(user ? user->sessionId() : QString());
    parameters.withLayout(false);
    // Read while the editor still exists; the failure handler may run after it is gone and takes
    // the value along.
    const bool dutch = isDutch();
    // The editor closes at once; the template is saved whatever becomes of its PDF, and a failure is still told.
    try {
        // Bound to the application and not to this widget, which _close() may destroy before the
        // answer comes. For the same reason the handler does not capture this.
        guarded(QCoreApplication::instance(), Melvane::_singleton().ImpositionGenerator().CreatePdf(parameters))
            .onFailed([dutch] {
                const ServerReason reason = ZVFailureReport::reasonOf(std::current_exception(), dutch);
                qCWarning(lcZVImpositionScaffold).noquote()
                    << QStringLiteral("PDF request failed: ") + reason.serverText.value_or(reason.message);
                ZVFailureReport::tell(ZVFailureReport::pdfNotMade(dutch), reason);
                // onFailed has to return the future's own result type; nothing here reads the
                // empty result.
                return ImpositionGeneratorCreatePdfResult();
            });
    } catch (...) {
        // Reached when the call throws before it yields a future, which onFailed cannot see. The
        // editor closes all the same.
        fail(std::current_exception());
    }
    setBusy(false);
    // Comes last, because the close callback may take the widget away and no member may be touched
    // after that.
    _close();
}

void ZVImpositionScaffold::_close()
{
    // Cancel comes here without a test of m_busy, so the editor can be left while the server still
    // works.
    qCInfo(lcZVImpositionScaffold) << "_close";
    if (m_models.close)
        m_models.close();
}
