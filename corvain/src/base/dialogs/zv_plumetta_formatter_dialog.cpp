/*
 * Runs a list of records one at a time through a state machine: start, nextRecord, loadRecord,
 * rendering, saveRecord, ready and back to nextRecord, until the list is empty and finished closes
 * the dialog. Entering a state starts its work, and the answer, a bus event, a timer or a future,
 * asks for the next transition through move. The steps share m_current, m_currentId and the one
 * canvas, so a record must be through saving before the next is loaded. A failure goes through
 * stopAt into the error state. m_closed, set on closing, on logout and in the destructor, turns
 * later answers into no-ops.
 */
#include "base/dialogs/zv_plumetta_formatter_dialog.h"

#include "core/flux/files_store.h"
#include "core/io/local_event_bus.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "core/mixins/zv_failure_report.h"
#include "core/models/zv_database_object_model.h"
#include "core/models/zv_user_model.h"
#include "core/providers/melvane_providers.h"
#include "l10n/melvane_text.h"
#include "pkg_core/extensions/guarded_future.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/plumetta/providers/zv_plumetta_providers.h"
#include "widgets/zv_linear_progress_indicator.h"
#include "widgets/zv_modal_route.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/plumetta.h"
#include "pkg_melvane_api/io/local_api_event_bus.h"
#include "pkg_plumetta/actions/canvas_actions.h"
#include "pkg_plumetta/events/canvas_events.h"
#include "pkg_plumetta/events/plumetta_event_bus.h"
#include "pkg_plumetta/widgets/plumetta_canvas.h"
#include "pkg_state_management/zv_provider.h"
#include "pkg_vantle_flux/microtasks.h"
#include "pkg_widgets/dialog/zv_dialog.h"

#include <QHBoxLayout>
#include <QJsonDocument>
#include <QPromise>
#include <QTimer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcZVPlumettaFormatterDialog, "ZVPlumettaFormatterDialog")
Q_LOGGING_CATEGORY(lcMyScriptingProvider, "_MyScriptingProvider")

namespace {

// The formatter's render hooks: the price strike-throughs, as in the editor.
class _MyScriptingProvider : public PlumettaScriptingProvider
{
public:
    using PlumettaScriptingProvider::PlumettaScriptingProvider;
    void onBeforeRender(QObject* context, CanvasModel& canvasModel) override
    {
        qCInfo(lcMyScriptingProvider) << "onBeforeRender";
        ZVPlumettaScriptingProvider::doPriceStrikeThroughs(context, canvasModel);
    }
    void onAfterRender() override { qCInfo(lcMyScriptingProvider) << "onAfterRender"; }
};

// The dialog's own words in the language of its screen; its name, "PDF Formatter", is the same in both.
QString formatterText(const QWidget* dialog, const QString& english, const QString& dutch)
{
    return MelvaneText::of(dialog).isDutch() ? dutch : english;
}

// Keeps order and duplicates: a record given twice is counted and processed twice.
QStringList idsOf(const QList<DatabaseObject>& records)
{
    QStringList ids;
    for (const DatabaseObject& record : records)
        ids << record.recordId();
    return ids;
}

} // namespace

ZVPlumettaFormatterDialog::ZVPlumettaFormatterDialog(PlumettaFormatterDialogPayload payload, QWidget* parent)
    : ZVPlumettaFormatterDialog(std::move(payload), Delays(), parent)
{ }

// m_payload, _recordIds and m_total are declared in this order in the class, and the later ones
// are computed from the earlier. Three records give an m_total of 3, which stays while _recordIds
// shrinks.
ZVPlumettaFormatterDialog::ZVPlumettaFormatterDialog(
    PlumettaFormatterDialogPayload payload, Delays delays, QWidget* parent)
    : QWidget(parent)
    , m_payload(std::move(payload))
    , m_delays(delays)
    , _recordIds(idsOf(m_payload.records))
    , m_total(int(_recordIds.size()))
{
    setObjectName(QStringLiteral("plumettaFormatterDialog"));
    // The buses, models and providers are attached to the dialog before the canvas is created with
    // the dialog as its context.
    m_bus = (new ZVProvider<PlumettaEventBus>(this, [](QObject*) { return new PlumettaEventBus; }))->value();
    m_recordModel = (new ZVProvider<ZVDatabaseObjectModel>(this, [](QObject*) { return new ZVDatabaseObjectModel; }))->value();
    new ZVProvider<PlumettaScriptingProvider>(this, [](QObject*) { return new _MyScriptingProvider; });
    new ZVProvider<PlumettaImageProvider>(this, [](QObject*) { return new ZVPlumettaImageProvider; });
    new ZVProvider<PlumettaInterpolationProvider>(
        this, [](QObject* context) { return new ZVPlumettaInterpolationProvider(context); });

    m_canvas = new PlumettaCanvas(this, PlumettaCanvasConfig { 1, false, true, {} });
    // The canvas only shows the record in progress: Tab and Enter are the footer button's, not the scene's.
    m_canvas->setFocusPolicy(Qt::NoFocus);
    // Qt does not pass a focus policy on to child widgets, so the canvas's parts are set one by
    // one.
    for (QWidget* part : m_canvas->findChildren<QWidget*>())
        part->setFocusPolicy(Qt::NoFocus);
    m_progress = new ZVLinearProgressIndicator(0, m_total, 450);
    m_footer = new QWidget;
    auto* footerLayout = new QHBoxLayout(m_footer);
    footerLayout->setContentsMargins(0, 0, 0, 0);
    footerLayout->addWidget(m_progress, 0, Qt::AlignVCenter);
    footerLayout->addStretch();
    auto* frame = new ZVDialog(640, 640,
        { new ZVDialogHeader([] { return QStringLiteral("PDF Formatter"); }),
            new ZVDialogBody({ m_canvas }, QMargins(0, 0, 0, 0)), new ZVDialogFooter({ m_footer }) },
        this);
    m_canvas->setMinimumSize(600, 480);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    // Creates the first button. It has to come after the frame, because updateFooter looks the
    // frame up among the dialog's children to give it the Escape button.
    updateFooter();

    m_subscriptions << m_bus->subscribe<PlumettaMessage>(this, [](const PlumettaMessage& message) {
        qCDebug(lcZVPlumettaFormatterDialog).noquote() << message.toString();
    });
    // Rendering is accepted from loadRecord alone, so a ready event that arrives in another state
    // changes nothing.
    m_subscriptions << m_bus->subscribe<CanvasLoadReadyEvent>(this, [this](const CanvasLoadReadyEvent&) {
        move(_stateRendering);
    });
    // The action's callback in _SM_EnterStateRendering fires this event; saving starts from here
    // and not from the callback itself.
    m_subscriptions << m_bus->subscribe<ReformatReadyEvent>(this, [this](const ReformatReadyEvent&) {
        if (!m_canvas)
            return;
        qCDebug(lcZVPlumettaFormatterDialog).noquote() << JsonObjectV2(JsonValue(m_canvas->toMap(true))).toString(2);
        qCInfo(lcZVPlumettaFormatterDialog) << "reformat ready";
        move(_stateSaveRecord);
    });
    if (const auto* providers = ServiceRegistry::find<MelvaneProviders>()) {
        for (const QString& font : providers->loadedFonts)
            qCInfo(lcZVPlumettaFormatterDialog).noquote() << font;
    }
    if (auto* events = ServiceRegistry::find<LocalApiEventBus>())
        events->UserEventHandling.OnUserLoggedOut(this, &ZVPlumettaFormatterDialog::_EB_UserLoggedOut);
    buildMachine();
    // The dialog and its canvas are built and subscribed before the first load.
    QTimer::singleShot(m_delays.startMs, this, [this] { move(_stateStart); });
}

ZVPlumettaFormatterDialog::~ZVPlumettaFormatterDialog()
{
    if (auto* events = ServiceRegistry::find<LocalApiEventBus>())
        events->_disconnect(this, &ZVPlumettaFormatterDialog::_EB_UserLoggedOut);
    // Set before anything is torn down, so that a callback arriving meanwhile returns at once. The
    // listeners are cancelled before the machine they listen to is disposed of.
    m_closed = true;
    for (ZVStreamSubscription& entry : m_entries)
        entry.cancel();
    for (EventBusSubscription& subscription : m_subscriptions)
        subscription.cancel();
    if (_stateMachine)
        static_cast<void>(_stateMachine->dispose());
}

// Creates the states first, since the transitions refer to them, then the transitions with the
// states they may be called from. That list of sources is what keeps the steps in order:
// saveRecord, for example, can be entered from rendering and from nowhere else.
void ZVPlumettaFormatterDialog::buildMachine()
{
    _stateMachine = std::make_unique<StateMachine>(QStringLiteral("formatter"));
    StateMachine& machine = *_stateMachine;
    const auto state = [this, &machine](const QString& name, std::function<void()> entry) {
        State* made = machine.newState(name);
        // The subscription is kept in m_entries so that the destructor can cancel it; the listener
        // captures this.
        m_entries.push_back(made->onEnter().listen({ [this, name, entry](const StateChange&) {
            if (m_closed)
                return;
            qCInfo(lcZVPlumettaFormatterDialog).noquote() << QStringLiteral("_SM_EnterState") + name;
            if (entry)
                entry();
        } }));
        return made;
    };
    _isStart = state(QStringLiteral("start"), [this] { _SM_EnterStateStart(); });
    State* nextRecord = state(QStringLiteral("nextRecord"), [this] { _SM_EnterStateNextRecord(); });
    State* loadRecord = state(QStringLiteral("loadRecord"), [this] { _SM_EnterStateLoadRecord(); });
    State* saveRecord = state(QStringLiteral("saveRecord"), [this] { _SM_EnterStateSaveRecord(); });
    State* rendering = state(QStringLiteral("rendering"), [this] { _SM_EnterStateRendering(); });
    // The run's own end takes the same path as a pressed Close, font warning included.
    State* finished = state(QStringLiteral("finished"), [this] { _ON_CloseClick(); });
    // Has no action of its own: the run rests here, with the remaining ids untouched, until the
    // user presses the footer button.
    _isError = state(QStringLiteral("error"), {});
    // A mere junction: a saved record passes through it straight to the next one.
    State* ready = state(QStringLiteral("ready"), [this] { move(_stateNextRecord); });

    _stateStart = machine.newStateTransition(QStringLiteral("start"), { State::any() }, _isStart);
    _stateNextRecord = machine.newStateTransition(QStringLiteral("nextRecord"), { _isStart, ready }, nextRecord);
    _stateLoadRecord = machine.newStateTransition(QStringLiteral("loadRecord"), { nextRecord }, loadRecord);
    _stateSaveRecord = machine.newStateTransition(QStringLiteral("saveRecord"), { rendering }, saveRecord);
    _stateRendering = machine.newStateTransition(QStringLiteral("rendering"), { loadRecord }, rendering);
    _stateFinished = machine.newStateTransition(QStringLiteral("finished"), { _isStart, ready, nextRecord }, finished);
    // Allowed from any state, because stopAt is called from loading as well as from saving.
    _stateError = machine.newStateTransition(QStringLiteral("error"), { State::any() }, _isError);
    _stateReady = machine.newStateTransition(QStringLiteral("ready"), { saveRecord, _isError }, ready);
}

// The one way into a transition. Timers and futures may call it after the dialog has closed and
// its machine is disposed of, hence the first check. Exceptions end here in the log, so a caller
// cannot tell whether the move took place.
void ZVPlumettaFormatterDialog::move(StateTransition* transition)
{
    if (m_closed || !transition)
        return;
    try {
        transition->call();
    } catch (const IllegalStateTransition& refused) {
        // A late answer for a step the machine has left: it stays where it is.
        qCDebug(lcZVPlumettaFormatterDialog).noquote() << refused.toString();
    } catch (const std::exception& error) {
        qCWarning(lcZVPlumettaFormatterDialog).noquote() << QString::fromUtf8(error.what());
    }
}

QString ZVPlumettaFormatterDialog::stateName() const
{
    return _stateMachine && _stateMachine->current() ? _stateMachine->current()->name() : QString();
}

QString ZVPlumettaFormatterDialog::currentName() const
{
    // Falls back to the id when no record is loaded or the record has no name.
    return m_current ? m_current->getString(QStringLiteral("name"), m_currentId) : m_currentId;
}

// Records the reason, reports it and parks the machine in error. Callers in a state's entry must
// return right after it, or the step would carry on with a record that has been given up.
void ZVPlumettaFormatterDialog::stopAt(const QString& reason)
{
    m_stopReason = reason;
    qCWarning(lcZVPlumettaFormatterDialog).noquote() << reason;
    if (auto* bus = ServiceRegistry::find<LocalApiEventBus>())
        bus->ErrorEventHandling.FireError(reason);
    move(_stateError);
}

void ZVPlumettaFormatterDialog::updateFooter()
{
    m_progress->setProgress(m_done, m_total);
    const bool remaining = !_recordIds.isEmpty();
    // Keeps the button while its kind still fits. With three records, taking the first leaves two
    // ids and Cancel stays; taking the last leaves none, so Close appears while that record is
    // still being worked on. On the first call m_button is null and a button is made in either
    // case.
    if (m_button && (qobject_cast<ZVCancelButton*>(m_button) != nullptr) == remaining)
        return;
    // Close takes the place of Cancel and the keys with it, so that Enter and Escape still act.
    const bool hadKeys = m_button && m_button->hasFocus();
    delete m_button;
    if (remaining)
        m_button = new ZVCancelButton({ [this] { _ON_CancelClick(); }, false, true }, {}, m_footer);
    else
        m_button = new ZVCloseButton({ [this] { _ON_CloseClick(); }, false, true }, m_footer);
    m_footer->layout()->addWidget(m_button);
    if (auto* frame = findChild<ZVDialog*>())
        frame->setEscapeButton(m_button);
    // A child added to a visible parent starts hidden, so it is shown before it is given the
    // focus. If the old button did not have the focus, it is left where it was.
    if (hadKeys) {
        m_button->show();
        m_button->setFocus(Qt::OtherFocusReason);
    }
}

void ZVPlumettaFormatterDialog::_SM_EnterStateStart()
{
    // With no ids the machine stays in start, and the footer, which then shows Close, lets the
    // user leave.
    if (!_recordIds.isEmpty())
        move(_stateNextRecord);
}

void ZVPlumettaFormatterDialog::_SM_EnterStateNextRecord()
{
    // Decided before the pause and captured by value. A Cancel during the pause empties the list,
    // but the id already taken is still processed; the run ends at the next visit here.
    const bool more = !_recordIds.isEmpty();
    if (more)
        m_currentId = _recordIds.takeFirst();
    updateFooter();
    QTimer::singleShot(m_delays.stepMs, this, [this, more] { move(more ? _stateLoadRecord : _stateFinished); });
}

void ZVPlumettaFormatterDialog::_SM_EnterStateLoadRecord()
{
    // A missing store is treated like a record missing from it: the run stops instead of skipping
    // the record.
    auto* files = ServiceRegistry::find<FilesStore>();
    const std::optional<DatabaseObject> cached = files ? files->fetch(m_currentId) : std::nullopt;
    if (!cached) {
        // Drops the previous record, so that currentName() cannot give its name for this id.
        m_current.reset();
        stopAt(QStringLiteral("PDF Formatter: ") + m_currentId
            + formatterText(this, QStringLiteral(" is not loaded"), QStringLiteral(" is niet geladen")));
        return;
    }
    DatabaseObject record = *cached;
    // Counts records begun, not finished: during the second of three the bar stands at 2 of 3. A
    // record that is not in the store is not counted.
    m_done += 1;
    // The run works on a clone, which keeps the document put in at saving out of the store's
    // cached record.
    m_current = record.clone();
    // Set before the load is fired, so that a reader of the model during loading or rendering
    // finds this record and not the previous one.
    m_recordModel->setRecord(*m_current);
    updateFooter();
    // The document field holds JSON text or an object; only a canvas document of type plumetta is loaded, so that
    // no other record's document is ever saved into this one.
    const JsonValue field = (*m_current)[QStringLiteral("_plumettaDefinition")];
    std::optional<JsonMapPtr> document;
    if (field.isMapLike()) {
        document = JsonObjectV2(field).heldMap();
    } else if (field.isString()) {
        QJsonParseError parsed;
        // Checks the text before it is turned into a map. Text such as [1] parses without error
        // but is no object, so document stays empty and the run stops below, as it does for an
        // object of another type.
        const QJsonDocument json = QJsonDocument::fromJson(field.toText().toUtf8(), &parsed);
        if (parsed.error == QJsonParseError::NoError && json.isObject())
            document = JsonObjectV2::fromJsonString(field.toText()).heldMap();
    }
    if (!document || JsonObjectV2(JsonValue(*document)).getString(QStringLiteral("type")) != QLatin1String("plumetta")) {
        stopAt(QStringLiteral("PDF Formatter: ") + currentName()
            + formatterText(
                this, QStringLiteral(" has no canvas document"), QStringLiteral(" heeft geen canvasdocument")));
        return;
    }
    // Fires the load after this entry function has returned and not from inside it. The dialog may
    // close in between, so m_closed is checked again; the map is captured by value because
    // document is a local.
    Microtasks::schedule(this, [this, map = *document] {
        if (!m_closed)
            m_bus->fire(LoadAction(map));
    });
}

void ZVPlumettaFormatterDialog::_SM_EnterStateRendering()
{
    // The callback may outlive the bus, so it holds a QPointer and does nothing once the bus is
    // gone.
    QPointer<PlumettaEventBus> bus(m_bus);
    m_bus->fire(ReformatAction([bus] {
        if (bus)
            bus->fire(ReformatReadyEvent());
    }));
}

void ZVPlumettaFormatterDialog::_SM_EnterStateSaveRecord()
{
    if (!m_current || !m_canvas)
        return;
    const JsonMapPtr document = m_canvas->toMap(false);
    // An empty document is refused before the save, so that it cannot replace the stored one.
    if (!document || document->isEmpty()) {
        stopAt(QStringLiteral("PDF Formatter: ") + currentName()
            + formatterText(this, QStringLiteral(" has an empty canvas"), QStringLiteral(" heeft een leeg canvas")));
        return;
    }
    DatabaseObject record = *m_current;
    record.put(QStringLiteral("_plumettaDefinition"), JsonValue(document));
    // Taken now, because the failure handler runs later and must name the record this save belongs
    // to.
    const QString name = currentName();
    // std::current_exception() yields the error only while it is being handled, so this lambda has
    // to run as the failure handler of the chain below.
    const auto failed = [this, name] {
        stopAt(ZVFailureReport::within(
            QStringLiteral("PDF Formatter: ") + name, std::current_exception(), MelvaneText::of(this).isDutch())
                   .message);
    };
    // Three steps in a row: save the record, build the PDF job from the canvas, send it to ToPdf.
    // The inner futures are unwrapped into one chain, so the single onFailed at its end serves all
    // three. The canvas still holds this record's document for the second step, since the next
    // load cannot start before ready.
    guarded(this, Melvane::_singleton().FilePersister().Save(FilePersisterSaveParameters::fromJson(record.toJson())))
        .then([this, failed](const FilePersisterSaveResult& saved) {
            return guarded(this, m_canvas->pdfJob(ZVPlumettaImageProvider::loadedFontFiles()))
                .then([this, saved](const QString& job) {
                    // Read once the job is built. Substitutes are gathered over the whole run
                    // without duplicates: two records with the same substitution add one entry.
                    for (const FontSubstitute& substitute : m_canvas->fontSubstitutes()) {
                        if (!m_substitutes.contains(substitute))
                            m_substitutes << substitute;
                    }
                    const auto* user = ServiceRegistry::find<ZVUserModel>();
                    PlumettaToPdfParameters parameters;
                    parameters.customer(user ? user->customerId() : QString());
                    // The file comes from the save's answer, which is why the PDF request cannot
                    // be sent ahead of it.
                    parameters.file(saved.json().getString(QStringLiteral("file")));
                    parameters.payload(job);
                    return Melvane::_singleton().Plumetta().ToPdf(parameters);
                })
                .unwrap()
                .future();
        })
        .unwrap()
        .then([this](const PlumettaToPdfResult&) { move(_stateReady); })
        .onFailed(failed);
}

// Does not interrupt the record in progress: that one is still saved and printed, then nextRecord
// finds the list empty and finishes. In the error state nothing moves on by itself, so Cancel just
// gives way to Close, and a second press closes the dialog.
void ZVPlumettaFormatterDialog::_ON_CancelClick()
{
    qCInfo(lcZVPlumettaFormatterDialog) << "_ON_CancelClick";
    _recordIds.clear();
    updateFooter();
}

void ZVPlumettaFormatterDialog::_ON_CloseClick()
{
    if (m_closed)
        return;
    // Set before the warning and the signal, so that a repeated call or a logout in between
    // returns early and closed() is emitted once.
    m_closed = true;
    if (const QString substituted
        = ZVPlumettaImageProvider::fontSubstitutesMessage(m_substitutes, MelvaneText::of(this).isDutch());
        !substituted.isEmpty()) {
        if (auto* bus = ServiceRegistry::find<LocalApiEventBus>())
            bus->ErrorEventHandling.FireWarning(substituted);
    }
    if (_stateMachine)
        static_cast<void>(_stateMachine->dispose());
    emit closed();
}

void ZVPlumettaFormatterDialog::_EB_UserLoggedOut(const UserLoggedOutEvent&)
{
    qCInfo(lcZVPlumettaFormatterDialog) << "_EB_UserLoggedOut";
    if (m_closed)
        return;
    // Nothing more is told: the font warning would land on the login screen.
    m_closed = true;
    // Emptied so that remainingIds() reports nothing left; the machine is already barred from
    // further moves by m_closed.
    _recordIds.clear();
    if (_stateMachine)
        static_cast<void>(_stateMachine->dispose());
    emit closed();
}

// Links three endings: the dialog's closed() dismisses the route, the route's closed() completes
// the promise, and the promise completes the future. The result is true after a cancel, a stop or
// a logout as well, so it says nothing about whether all records were done.
QFuture<bool> ZVPlumettaFormatterDialog::show(QWidget* context, PlumettaFormatterDialogPayload payload, Delays delays)
{
    // QPromise cannot be copied, so the slot shares ownership of it and keeps it alive after this
    // function has returned.
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    auto* dialog = new ZVPlumettaFormatterDialog(std::move(payload), delays);
    ZVModalRoute::Options options;
    options.barrierDismissible = false;
    ZVModalRoute* route = ZVModalRoute::open(context, dialog, options);
    connect(dialog, &ZVPlumettaFormatterDialog::closed, route, [route] { route->dismiss(); });
    connect(route, &ZVModalRoute::closed, route, [promise] {
        // The result has to be added before finish(), after which the promise takes no more
        // results.
        promise->addResult(true);
        promise->finish();
    });
    return promise->future();
}
