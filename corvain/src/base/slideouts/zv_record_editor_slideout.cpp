/*
 * Runs a side panel that edits one record: it shows a copy of the record in a generated form, has
 * the server check the values, writes them and closes. The constructor prepares the state, start
 * makes the widgets, and build fills the form from _record, again whenever _record changes in a
 * way the form must show. Validate and Save turn the form's values into the object to send through
 * objectToSend or saveNew, and each server call continues in a callback. m_busy and m_loading hold
 * back a second flow while one runs. A failed flow leaves the panel open with the buttons usable
 * again; a finished save or a confirmed Cancel ends in _close.
 */
#include "base/slideouts/zv_record_editor_slideout.h"

#include "base/dialogs/unsaved_changes_question.h"
#include "base/dialogs/zv_yes_no_dialog.h"
#include "base/slideouts/first_field_keys.h"
#include "base/slideouts/unsaved_edits.h"
#include "base/slideouts/zv_record_panel_support.h"
#include "core/application/unsaved_work.h"
#include "core/flux/folders_store.h"
#include "core/flux/future_helpers.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/io/local_event_bus.h"
#include "core/metadata/metadata_contract.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "core/mixins/zv_failure_report.h"
#include "core/models/zv_shared_models.h"
#include "core/models/zv_user_model.h"
#include "core/validation/zv_server_validation.h"
#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/zv_metadata_container_state.h"
#include "widgets/slideout/zv_slideout_scaffold.h"
#include "widgets/zv_user_groups_field.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/metadata_definition_persister.h"

#include <QEvent>
#include <QSet>
#include <QVBoxLayout>

namespace {

// A value that is not a boolean counts by its integer, so 1 is true and 0 is false.
bool truthy(const JsonValue& value)
{
    return value.isBool() ? value.toBool() : value.toInteger() != 0;
}

// Empty when no user model is registered; a new record then goes out with an empty customer.
QString userCustomer()
{
    const auto* user = ServiceRegistry::find<ZVUserModel>();
    return user ? user->customerId() : QString();
}

} // namespace

// Makes no widgets: build returns at once as long as start has not made m_formLayout.
ZVRecordEditorSlideout::ZVRecordEditorSlideout(Kind kind, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : QWidget(parent)
    , m_kind(std::move(kind))
    , m_parameters(parameters)
    , m_loggerName(m_kind.loggerName.toUtf8())
    , m_userGroupsModel(new ZVUserGroupsChangedModel(this))
{
    // QLoggingCategory keeps the pointer to its name and does not copy the text, so m_loggerName
    // must live as long as the logger. With the warning threshold the info lines of trace stay
    // silent unless a logging rule turns them on.
    m_logger = std::make_unique<QLoggingCategory>(m_loggerName.constData(), QtWarningMsg);
    setObjectName(m_kind.loggerName);
    trace("initState");
    const DatabaseObject start = payload();
    // The original and the working record are separate copies: edits are merged into _record,
    // while _originalEntity stays as the starting point that changes are compared with.
    _originalEntity = DatabaseObject(start).clone();
    _validationReport = JsonObjectV2();
    _record = DatabaseObject(start).clone();
    _parent = RecordPanels::parentWithContext(_record, ServiceRegistry::find<FoldersStore>());
    RecordPanels::followParent(m_parentPath, _record, _parent, m_contextRow);
    const bool folder = m_kind.klass == QLatin1String("Folder");
    // The tracker reads the form through the callback when it needs the values, and gets no values
    // as long as the form has not been built.
    m_unsaved = std::make_unique<UnsavedEdits>(this, _originalEntity,
        UnsavedEdits::Kind { m_kind.klass, folder ? QStringLiteral("Map") : QStringLiteral("Bestand") },
        [this] { return formValues(); });
}

ZVRecordEditorSlideout::~ZVRecordEditorSlideout()
{
    // Also done in _close; here it covers a panel that is destroyed without having been closed
    // that way.
    m_unsaved->settle();
    // The opener locked the record; the lock goes with the panel whatever the outcome.
    RecordPanels::unlock(m_kind.klass, payload().recordId());
    m_userGroupsModel->dispose();
}

void ZVRecordEditorSlideout::trace(const char* method) const
{
    qCInfo(*m_logger).noquote() << m_kind.loggerName + QLatin1Char('.') + QLatin1String(method);
}

QString ZVRecordEditorSlideout::id() const
{
    return RecordPanels::text(m_parameters, QStringLiteral("componentId"));
}

bool ZVRecordEditorSlideout::modal() const
{
    return RecordPanels::flag(m_parameters, QStringLiteral("modal"));
}

bool ZVRecordEditorSlideout::fullWidth() const
{
    return RecordPanels::flag(m_parameters, QStringLiteral("fullWidth"));
}

// Derived from the parameters at every call, so edits and an id gained by a create show in _record
// but not here.
DatabaseObject ZVRecordEditorSlideout::payload() const
{
    return RecordPanels::addSystemDefinitions(RecordPanels::payloadRecord(m_parameters));
}

// Null until the first build has made the container; formValues passes this on as "no values",
// which makes Validate and Save return without doing anything.
ZVMetadataContainerState* ZVRecordEditorSlideout::containerState() const
{
    return m_container ? m_container->state() : nullptr;
}

bool ZVRecordEditorSlideout::isDutch() const
{
    return MelvaneText::of(this).isDutch();
}

QString ZVRecordEditorSlideout::validationMessage(qsizetype n, bool dutch)
{
    return ZVServerValidation::message(n, dutch);
}

// The default has no objection and no replacement: validateAndCheck takes the empty answer as
// "store the object as it was checked".
QFuture<std::optional<DatabaseObject>> ZVRecordEditorSlideout::editionCheck(const DatabaseObject&)
{
    return QtFuture::makeReadyFuture(std::optional<DatabaseObject>());
}

void ZVRecordEditorSlideout::configure(ZVMetadataContainer::Parameters&) const { }

void ZVRecordEditorSlideout::afterValueChanged(IMetadataEditorComponent*, IMetadataEditorState*) { }

// The returned widget becomes the scaffold's content, so it has to contain the given form host,
// into which build later puts the form.
QWidget* ZVRecordEditorSlideout::wrapForm(QWidget* form)
{
    return form;
}

// Makes the panel's widgets and then the first form. The footer runs from Validate through the
// caller's buttons to Cancel and Save; the expanding spacer pushes the last two to the far end.
void ZVRecordEditorSlideout::start(QList<QWidget*> middleFooter)
{
    m_formHost = new QWidget;
    m_formHost->setObjectName(QStringLiteral("recordForm"));
    m_formLayout = new QVBoxLayout(m_formHost);
    m_formLayout->setContentsMargins(0, 0, 0, 0);
    m_validate = new ZVValidateButton({ .onPressed = [this] { _ON_ValidateClick(); }, .showLabel = true });
    m_validate->setObjectName(QStringLiteral("validateButton"));
    m_cancel = new ZVCancelButton({ .onPressed = [this] { _ON_CancelClick(); }, .showLabel = true });
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_cancel->setProperty(UnsavedWork::cancelAsksProperty, true);
    m_save = new ZVSaveButton({ .onPressed = [this] { _ON_SaveClick(); }, .showLabel = true });
    m_save->setObjectName(QStringLiteral("saveButton"));
    const auto spacer = [] {
        auto* gap = new QWidget;
        gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        return gap;
    };
    const auto gap = [] {
        auto* gap = new QWidget;
        gap->setFixedWidth(20);
        return gap;
    };
    QList<QWidget*> footer { m_validate, gap() };
    footer << middleFooter;
    footer << spacer() << m_cancel << gap() << m_save;
    m_extraButtons = middleFooter;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ZVSlideoutScaffold::Config config;
    config.componentId = id();
    config.modal = modal();
    config.fullWidth = fullWidth();
    config.scrollable = true;
    config.padded = true;
    config.animated = true;
    config.content = wrapForm(m_formHost);
    config.footer = footer;
    // Called when every setting has been filled in, so a change made there has the last word
    // before the scaffold is made.
    configureScaffold(config);
    m_scaffold = new ZVSlideoutScaffold(config, this);
    // Has to come before build, which uses m_firstField without a null check.
    m_firstField = FirstFieldKeys::install(m_scaffold);
    layout->addWidget(m_scaffold);
    build();
}

void ZVRecordEditorSlideout::configureScaffold(ZVSlideoutScaffoldConfig&) const { }

// Makes the form anew from _record. The first call creates the container, later ones hand new
// parameters to the same container. Values typed since the last merge are not in _record, so a
// caller that wants to keep them merges them in first.
void ZVRecordEditorSlideout::build()
{
    // While the panel waits, its spinner stands in for the form; the form comes when the wait is over.
    if (!m_formLayout || m_loading)
        return;
    auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
    const bool active = _record.isActive();
    ZVMetadataContainer::Parameters parameters;
    // The container gets its own copy; what the user types reaches _record when a flow merges it
    // back.
    parameters.entity = DatabaseObject(_record).clone();
    parameters.mode = ZVMetadataContainerMode::edit;
    parameters.viewtype = ViewType::form;
    parameters.metadataDefinitionsStore = definitions;
    parameters.excludedFields
        = definitions ? definitions->fetchExcludedEditorFieldsForViewType(ViewType::form) : QStringList();
    parameters.onValueChanged
        = [this](IMetadataEditorComponent* component, IMetadataEditorState* state) { _ON_ValueChanged(component, state); };
    parameters.validationReport = _validationReport;
    auto* context = RecordPanels::contextRow(_parent, active && !m_loading, !active);
    m_contextRow = context;
    auto* groups = new QWidget;
    groups->setObjectName(QStringLiteral("userGroupsRow"));
    auto* groupsLayout = new QVBoxLayout(groups);
    groupsLayout->setContentsMargins(0, 0, 0, 0);
    m_userGroupsHost = groups;
    // The new row is the connection's context, so the connection ends when that row is destroyed,
    // and repeated builds do not leave connections for rows that are gone.
    connect(m_userGroupsModel, &ZVChangeNotifier::changed, groups, [this] { rebuildUserGroupsField(); });
    rebuildUserGroupsField();
    parameters.suffixItems = { context, groups };
    // Comes after the suffix items are set and before the container takes the parameters, so the
    // hook sees the complete set and can still change it.
    configure(parameters);
    if (!m_container) {
        m_container = new ZVMetadataContainer(std::move(parameters));
        m_container->setObjectName(QStringLiteral("metadataContainer"));
        m_formLayout->addWidget(m_container);
        m_formLayout->addStretch();
        // The form comes after the panel when the panel waited for its record's root folder: keys typed at once
        // belong in it.
        MetadataComponents::showAdded(m_formLayout, m_container);
    } else {
        m_container->setParameters(std::move(parameters));
    }
    m_firstField->formChanged();
    updateButtons();
    // The header names the record as the panel holds it, which the form is made anew from.
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->ApplicationEventHandling.FireApplicationCaptionRequest(id());
}

void ZVRecordEditorSlideout::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        validateInNewLanguage();
}

// Repeats the server's check so that the messages on screen appear in the new language. It runs
// without setBusy, as nothing is written, and is skipped when there is no report to translate.
void ZVRecordEditorSlideout::validateInNewLanguage()
{
    // The messages beside the fields are the server's, in the language of the check that made them.
    const auto values = formValues();
    if (_validationReport.isEmpty() || !values || m_loading)
        return;
    // Numbers the checks so that the newest one wins. After two quick changes of language the
    // first check holds 1 and the second 2; when the first answers, 1 differs from the counter's 2
    // and its report is dropped.
    const quint64 asked = ++m_languageChecks;
    onSettled(objectToSend(*values), this, [this, asked](QFuture<DatabaseObject> built) {
        DatabaseObject object;
        try {
            object = built.result();
        } catch (...) {
            // Without an object there is nothing to check; the old report stays on screen.
            return;
        }
        onSettled(validateCall(object), this, [this, asked](QFuture<void> validated) {
            if (asked != m_languageChecks)
                return;
            try {
                validated.waitForFinished();
            } catch (...) {
                // A refusal carries the new report. A failure without a readable answer leaves the
                // old messages in place.
                if (const auto answer = RecordPanels::answerOf(std::current_exception()))
                    _KT_ValidationError(*answer);
                return;
            }
            // The values pass by now, so the old messages are cleared.
            _validationReport = JsonObjectV2();
            giveReport();
        });
    });
}

// Replaces the user groups field with one made from _record. Runs at every build and whenever
// m_userGroupsModel notifies, so _record must hold the new groups before the notification.
void ZVRecordEditorSlideout::rebuildUserGroupsField()
{
    if (!m_userGroupsHost)
        return;
    delete m_userGroupsField;
    const auto* user = ServiceRegistry::find<ZVUserModel>();
    ZVUserGroupsField::Options options;
    options.disabled = _record.isNotActive();
    options.editable = user
        && user->isValidForUserGroups({ QStringLiteral("admin"), QStringLiteral("dev"), QStringLiteral("manager") });
    // Without a user model, or without one of the roles above, the field gets no callback and the
    // groups cannot be changed from here.
    if (options.editable)
        options.onChanged = [this](const DatabaseObject& changed) { _ON_UserGroupsChanged(changed); };
    auto* field = new ZVUserGroupsField(DatabaseObject(_record).clone(), options, m_userGroupsHost);
    field->setObjectName(QStringLiteral("userGroupsField"));
    m_userGroupsField = field;
    m_userGroupsHost->layout()->addWidget(field);
}

// Marks a flow as running or ended. Each path that stops a flow without closing the panel has to
// call it with false, otherwise Validate and Save stay disabled.
void ZVRecordEditorSlideout::setBusy(bool busy)
{
    m_busy = busy;
    if (m_scaffold)
        m_scaffold->setBusy(busy);
    // A flow that ends without closing the editor ends any save with it.
    if (!busy)
        UnsavedWork::savingEnded(this);
    updateButtons();
}

// Ending the wait does not make the form: build returned early during it, so the caller has to
// call build afterwards.
void ZVRecordEditorSlideout::setLoading(bool loading)
{
    m_loading = loading;
    if (m_scaffold)
        m_scaffold->setLoading(loading);
    updateButtons();
}

// Derives the buttons' state from m_busy and m_loading. The null checks allow calls before start
// has made the buttons.
void ZVRecordEditorSlideout::updateButtons()
{
    const bool idle = !m_busy && !m_loading;
    if (m_validate)
        m_validate->setDisabledState(!idle);
    for (QWidget* widget : std::as_const(m_extraButtons)) {
        // Other widgets among the caller's footer items, such as gaps, are left alone.
        if (auto* button = qobject_cast<ZVLabelledButton*>(widget))
            button->setDisabledState(!idle);
    }
    // Cancel stays available during a flow: leaving writes nothing.
    if (m_cancel)
        m_cancel->setDisabledState(m_loading);
    // Save checks the form with the server before it writes: a report on screen does not hold it back.
    if (m_save)
        m_save->setDisabledState(!idle);
}

// Words the failure as a failed save while one is running. In a save the callers therefore report
// first and call setBusy(false) second, because that call ends the save.
void ZVRecordEditorSlideout::reportFailure(const std::exception_ptr& error)
{
    if (UnsavedWork::isSaving(this))
        ZVServerValidation::reportFailedSave(error, ZVServerValidation::ServerReasons::CommonReport);
    else
        ZVErrorHandlingMixin::doReportErrorResultOrLoss(error);
}

std::optional<DatabaseObject> ZVRecordEditorSlideout::formValues() const
{
    const ZVMetadataContainerState* state = containerState();
    if (!state)
        return std::nullopt;
    return state->fetchData();
}

// The form's values are laid over a copy of the record: a field in both takes the form's value, a
// field the form does not have keeps the record's. Without a form the result is a plain copy.
DatabaseObject ZVRecordEditorSlideout::withFormValues(const DatabaseObject& record) const
{
    DatabaseObject copy = DatabaseObject(record).clone();
    if (const auto values = formValues())
        copy.addAll(DatabaseObject(*values).clone().toMap());
    return copy;
}

void ZVRecordEditorSlideout::giveReport()
{
    if (auto* state = containerState())
        state->doUpdateValidationReport(_validationReport);
    updateButtons();
}

// Keeps the pick in two places: _record, from which the field is redrawn, and m_pickedUserGroups,
// which tells objectToSend that the user chose groups at all.
void ZVRecordEditorSlideout::_ON_UserGroupsChanged(const DatabaseObject& changed)
{
    trace("_ON_UserGroupsChanged");
    m_pickedUserGroups = DatabaseObject(changed).userGroups();
    _record.setUserGroups(*m_pickedUserGroups);
    m_userGroupsModel->notifyListeners();
    // Compared with the original, not with the previous pick: going from A to A and B counts as a
    // change, and going back to A takes it away again.
    m_unsaved->setChanged(QStringLiteral("userGroups"), *m_pickedUserGroups != m_unsaved->original().userGroups());
}

void ZVRecordEditorSlideout::_ON_ValueChanged(IMetadataEditorComponent* component, IMetadataEditorState* state)
{
    trace("_ON_ValueChanged");
    // Stands before the try block so that the edit is recorded even when one of the steps below
    // throws. Such a failure is only logged, and editing goes on.
    m_unsaved->fieldChanged(component);
    try {
        _CB_CheckActiveChanged(component, state);
        afterValueChanged(component, state);
    } catch (const std::exception& error) {
        qCDebug(*m_logger).noquote() << QString::fromUtf8(error.what());
    } catch (...) {
        qCDebug(*m_logger) << "a value-changed step failed";
    }
}

// Rebuilds the form when the record is switched between active and inactive, because the context
// row and the user groups field depend on it.
void ZVRecordEditorSlideout::_CB_CheckActiveChanged(IMetadataEditorComponent* component, IMetadataEditorState* state)
{
    trace("_CB_CheckActiveChanged");
    const auto values = formValues();
    if (!values || !state || editorFieldName(component) != QLatin1String("active"))
        return;
    // Stops when nothing really changed. For an active record a value of 0 differs and leads to a
    // rebuild; a second notification with 0 finds _record already inactive and ends here.
    if (_record.isActive() == truthy(state->getValue()))
        return;
    // Takes in all values typed so far, since build starts from _record and would otherwise put
    // the old ones back.
    _record.addAll(DatabaseObject(*values).clone().toMap());
    build();
}

// Gives the copy of the record that the form's values are merged into. If the panel holds version
// 5 and the cache 4, the server is asked; with 5 or higher in the cache, a copy of the cached
// record will do. For another record's id any cached version is accepted.
QFuture<DatabaseObject> ZVRecordEditorSlideout::storedRecord(const QString& rid)
{
    // The cache takes in a write only after it has followed the server's push of it, which can come after this
    // panel fetched what it wrote itself: a copy older than the panel's own would be refused as stale.
    const auto found = cached(rid);
    if (found && (rid != _record.recordId() || found->version() >= _record.version()))
        return QtFuture::makeReadyFuture(DatabaseObject(*found).clone());
    // Stored but not cached, or cached behind: the server's copy, never a second record.
    return fetchCall(rid);
}

// Builds what the server checks and stores. For a stored record the form's values go over the
// stored copy, so fields the form does not show survive; a new one consists of the values, the
// definitions and the user's customer.
QFuture<DatabaseObject> ZVRecordEditorSlideout::objectToSend(const DatabaseObject& values)
{
    const QStringList definitions = _record.metadataDefinitions();
    // Copied now, because the continuation runs later and works without the panel. No pick means
    // that the stored record's groups stay as they are.
    const std::optional<QStringList> groups = m_pickedUserGroups;
    const QString rid = _record.recordId();
    if (!rid.isEmpty()) {
        return guarded(this, storedRecord(rid)).then([values, definitions, groups](const DatabaseObject& stored) {
            DatabaseObject object = RecordPanels::normalisedSystemDefinitions(RecordPanels::mergedWith(stored, values));
            object.setMetadataDefinitions(definitions);
            if (groups)
                object.setUserGroups(*groups);
            return object;
        });
    }
    DatabaseObject object = DatabaseObject(values).clone();
    object.setMetadataDefinitions(definitions);
    object.setCustomer(userCustomer());
    if (groups)
        object.setUserGroups(*groups);
    return QtFuture::makeReadyFuture(object);
}

// Sorts a failed check: one without a usable answer is reported as a failure, a refusal is put
// beside the fields and, with withCount, also announced. The busy state is left to the caller.
void ZVRecordEditorSlideout::_ON_ValidationFailed(const std::exception_ptr& error, bool withCount)
{
    const std::optional<JsonObjectV2> answer = RecordPanels::answerOf(error);
    // A check that did not get through is the Save's own failure.
    if (!answer || (UnsavedWork::isSaving(this) && ZVErrorHandlingMixin::isUnreached(error))) {
        reportFailure(error);
        return;
    }
    if (withCount) {
        // A refusal without field pointers is the server's own error, not a pass.
        if (ZVServerValidation::findingCount(RecordPanels::reportOf(*answer)) == 0) {
            ZVFailureReport::report(error,
                isDutch() ? QStringLiteral("De controle is mislukt") : QStringLiteral("The check failed"), isDutch());
        } else {
            _KT_ValidationInfo(*answer);
        }
    }
    _KT_ValidationError(*answer);
}

void ZVRecordEditorSlideout::_KT_ValidationInfo(const JsonObjectV2& answer)
{
    trace("_KT_ValidationInfo");
    const JsonObjectV2 report = RecordPanels::reportOf(answer);
    auto* bus = ServiceRegistry::find<LocalEventBus>();
    if (!bus)
        return;
    if (ZVServerValidation::findingCount(report) >= 1)
        bus->ErrorEventHandling.FireError(ZVServerValidation::reportMessage(report, isDutch()));
    else
        bus->ErrorEventHandling.FireOk(validationMessage(0, isDutch()));
}

// Keeps the report in _validationReport as well as showing it, so that a later build passes it on
// to the form again.
void ZVRecordEditorSlideout::_KT_ValidationError(const JsonObjectV2& answer)
{
    trace("_KT_ValidationError");
    _validationReport = RecordPanels::reportOf(answer);
    giveReport();
}

void ZVRecordEditorSlideout::_ON_ValidateClick()
{
    trace("_ON_ValidateClick");
    const auto values = formValues();
    if (!values || m_busy || m_loading)
        return;
    setBusy(true);
    step(objectToSend(*values), [this](const DatabaseObject& object) {
        // Puts the object being checked into _record and redraws, so the form shows the same
        // values that the report will be about.
        RecordPanels::mergeInto(_record, object);
        build();
        onSettled(validateCall(object), this, [this, object](QFuture<void> validated) {
            try {
                validated.waitForFinished();
            } catch (...) {
                _ON_ValidationFailed(std::current_exception(), true);
                setBusy(false);
                return;
            }
            _validationReport = JsonObjectV2();
            giveReport();
            // Nothing is stored here, so the check's answer is not used and only its failure is
            // reported. The message that the values passed does not wait for it.
            onSettled(editionCheck(object), this, [this](QFuture<std::optional<DatabaseObject>> checked) {
                try {
                    checked.waitForFinished();
                } catch (...) {
                    reportFailure(std::current_exception());
                }
            });
            if (auto* bus = ServiceRegistry::find<LocalEventBus>())
                bus->ErrorEventHandling.FireOk(validationMessage(0, isDutch()));
            setBusy(false);
        });
    });
}

void ZVRecordEditorSlideout::_ON_SaveClick()
{
    trace("_ON_SaveClick");
    const auto values = formValues();
    // The busy check keeps a second click from starting another save, which for a new record would
    // mean a second create.
    if (!values || m_busy || m_loading)
        return;
    setBusy(true);
    UnsavedWork::savingStarted(this);
    // The id decides: without one the record is created, with one it is saved under that id.
    if (_record.recordId().isEmpty())
        saveNew(*values);
    else
        saveStored(*values);
}

// Gives the object to store, or nothing when either check failed. Failures are reported in here
// and turned into an empty result instead of an exception, so callers can read the result directly
// and have only to end the busy state.
QFuture<std::optional<DatabaseObject>> ZVRecordEditorSlideout::validateAndCheck(DatabaseObject object, bool withCount)
{
    auto promise = std::make_shared<QPromise<std::optional<DatabaseObject>>>();
    promise->start();
    onSettled(validateCall(object), this, [this, object, withCount, promise](QFuture<void> validated) {
        try {
            validated.waitForFinished();
        } catch (...) {
            _ON_ValidationFailed(std::current_exception(), withCount);
            promise->addResult(std::nullopt);
            promise->finish();
            return;
        }
        _validationReport = JsonObjectV2();
        giveReport();
        // Starts only after the server has accepted the values; a refused object does not get this
        // far.
        onSettled(editionCheck(object), this, [this, object, promise](QFuture<std::optional<DatabaseObject>> checked) {
            std::optional<DatabaseObject> answer;
            try {
                answer = checked.result();
            } catch (...) {
                reportFailure(std::current_exception());
                promise->addResult(std::nullopt);
                promise->finish();
                return;
            }
            // The check's answer is what is stored.
            promise->addResult(answer ? DatabaseObject(*answer).clone() : object);
            promise->finish();
        });
    });
    return promise->future();
}

// Merges, checks, saves and closes, each step starting when the one before has succeeded.
void ZVRecordEditorSlideout::saveStored(const DatabaseObject& values)
{
    step(objectToSend(values), [this](const DatabaseObject& object) {
        // _record also takes over the version of the stored copy, which storedRecord compares with
        // the cache at the next attempt.
        RecordPanels::mergeInto(_record, object);
        onSettled(validateAndCheck(object, true), this, [this](QFuture<std::optional<DatabaseObject>> checked) {
            const std::optional<DatabaseObject> toStore = checked.result();
            if (!toStore) {
                setBusy(false);
                return;
            }
            step(saveCall(*toStore), [this](const QString&) { _close(); });
        });
    });
}

void ZVRecordEditorSlideout::saveNew(const DatabaseObject& values)
{
    // The form keeps showing what is sent while the flow runs.
    RecordPanels::mergeInto(_record, values);
    // Definitions are settled in order: foreign system definitions go first, then the customer is
    // set, and only then are system definitions added to the object.
    DatabaseObject object = RecordPanels::withoutForeignSystemDefinitions(RecordPanels::mergedWith(_record, values));
    object.setCustomer(userCustomer());
    object = RecordPanels::addSystemDefinitions(object);
    object.setMetadataDefinitions(_record.metadataDefinitions());
    onSettled(validateAndCheck(object, true), this, [this](QFuture<std::optional<DatabaseObject>> checked) {
        const std::optional<DatabaseObject> toStore = checked.result();
        if (!toStore) {
            setBusy(false);
            return;
        }
        step(createCall(*toStore), [this](const QString& rid) {
            // From now on the record is stored: a further Save saves it instead of creating another.
            _record.setRecordId(rid);
            _record.setKlass(m_kind.klass);
            _addDefaultsAndClose(rid);
        });
    });
}

// A failure leaves the panel open although the record already exists; the id set by saveNew makes
// the next Save go through saveStored.
void ZVRecordEditorSlideout::_addDefaultsAndClose(const QString& rid)
{
    trace("_addDefaultsAndClose");
    onSettled(_addDefaults(rid), this, [this](QFuture<void> done) {
        try {
            done.waitForFinished();
        } catch (...) {
            reportFailure(std::current_exception());
            setBusy(false);
            return;
        }
        _close();
    });
}

// Gives a newly created record its customer's own system definitions: it fetches the record, asks
// for the definitions of that customer, exchanges the ids and saves once more.
QFuture<void> ZVRecordEditorSlideout::_addDefaults(const QString& rid)
{
    trace("_addDefaults");
    // The answers can arrive after the panel has gone, so the continuation goes through this
    // pointer instead of this.
    QPointer<ZVRecordEditorSlideout> self(this);
    return guarded(this, fetchCall(rid))
        .then(
            [](const DatabaseObject& fetched) {
                MetadataDefinitionPersisterGetMetadataDefinitionsParameters parameters;
                parameters.customer(fetched.customer());
                return Melvane::_singleton()
                    .MetadataDefinitionPersister()
                    .GetMetadataDefinitions(parameters)
                    .then([fetched](const MetadataDefinitionPersisterGetMetadataDefinitionsResult& answer) {
                        // Passes the record along with the answer, since the next step needs both.
                        return std::make_pair(fetched, answer.objects());
                    });
            })
        .unwrap()
        .then([self](const std::pair<DatabaseObject, QList<JsonObjectV2>>& answers) {
            DatabaseObject record = answers.first;
            const QStringList& system = RecordPanels::systemDefinitionNames();
            const auto* store = ServiceRegistry::find<MetadataDefinitionsStore>();
            QSet<QString> systemIds;
            QStringList own;
            for (const JsonObjectV2& definition : answers.second) {
                const QString rid = definition.getString(QStringLiteral("@rid"));
                if (!system.contains(definition.getString(QStringLiteral("name"))))
                    continue;
                systemIds.insert(rid);
                own << rid;
            }
            // Only the system definitions are replaced by the customer's own; every other one stays.
            QStringList ids;
            // Say the record lists 1 and 2, and the customer's own system definition is 5. If the
            // store knows 1 under a system name it is dropped, 2 stays, and 5 is appended: 2, 5.
            // An id that neither the store nor the answer identifies as a system definition is
            // kept.
            for (const QString& rid : record.metadataDefinitions()) {
                const std::optional<DatabaseObject> known = store ? store->fetch(rid) : std::nullopt;
                const bool isSystem
                    = systemIds.contains(rid) || (known && system.contains(known->getString(QStringLiteral("name"))));
                if (!isSystem)
                    ids << rid;
            }
            // No id is doubled by this, as the loop above has already left out every id in
            // systemIds.
            ids << own;
            record.setMetadataDefinitions(ids);
            if (self) {
                // The fetched copy may lag behind the form, so the editors' current values are
                // laid over it before saving.
                if (const ZVMetadataContainerState* state = self->containerState()) {
                    for (const QString& field : state->getEditors()) {
                        if (IMetadataEditorState* editor = state->getEditor(field))
                            record.put(field, editor->getValue());
                    }
                }
            }
            // Without the panel the second save is left out and the future simply finishes.
            if (!self)
                return QtFuture::makeReadyFuture();
            return self->saveCall(record).then([](const QString&) {});
        })
        .unwrap();
}

bool ZVRecordEditorSlideout::hasUnsavedChanges() const
{
    return m_unsaved->hasChanges();
}

ZVYesNoDialog* ZVRecordEditorSlideout::discardQuestion() const
{
    return m_discardQuestion.data();
}

// Closes at once when nothing was changed, otherwise asks first. While a question is open, further
// clicks do nothing.
void ZVRecordEditorSlideout::_ON_CancelClick()
{
    trace("_ON_CancelClick");
    if (m_discardQuestion)
        return;
    if (!hasUnsavedChanges()) {
        cancelNow();
        return;
    }
    m_discardQuestion = UnsavedChangesQuestion::show(this);
    onSettled(m_discardQuestion->result(), this, [this](QFuture<QString> answer) {
        // The question can settle without an answer, in which case there is no result to read;
        // that counts as staying in the editor.
        if (answer.resultCount() == 1 && answer.result() == QLatin1String("yes"))
            cancelNow();
    });
}

// The hook runs while the panel is still open, before _close settles the edits and announces the
// stop.
void ZVRecordEditorSlideout::cancelNow()
{
    beforeCancel();
    _close();
}

void ZVRecordEditorSlideout::_close()
{
    if (m_closed)
        return;
    // Set before the stop event goes out, so that a call coming back in during the event returns
    // at once.
    m_closed = true;
    // Saved, or given up by Cancel.
    m_unsaved->settle();
    // Handling the stop event may destroy the panel before the call returns, so this pointer is
    // checked before the panel is used again.
    const QPointer<ZVRecordEditorSlideout> self(this);
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->ApplicationEventHandling.FireApplicationStop(id());
    // What waits for the save comes after the editor has gone.
    if (self)
        UnsavedWork::savingEnded(this);
}
