/*
 * Shows the server's batch jobs in a list, with a bar holding a refresh button, a progress ring
 * and a workflow selector. The chosen job name is the state that ties it together: the selector
 * and the stored settings write it, and every fetch sends it along with a count. Fetches fill a
 * store owned by this widget, which the list watches, so the list has to go before the store. A
 * counter of running fetches drives the ring. Stored settings are read before any are written,
 * which keeps a saved choice from being lost.
 */
#include "base/applications/zv_batch_job_overview_app.h"

#include "core/factories/zv_widget_factory.h"
#include "core/flux/batch_jobs_store.h"
#include "core/intl/intl.h"
#include "core/metadata/metadata_editor_parameters.h"
#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_workflow_select.h"
#include "widgets/metadata/metadata_components.h"

#include <pkg_widgets/animations/zv_circular_progress_indicator.h>

#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// The initialiser runs when the library loads and files the creator under the class's tag; the
// constant only exists to trigger it.
const bool zvBatchJobOverviewAppRegistered
    = ZVWidgetFactory::registerCreator(QString::fromLatin1(ZVBatchJobOverviewApp::tag),
        [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
            return ZVBatchJobOverviewApp::create(key, parameters);
        });

const QString workflowNameKey = QStringLiteral("workflowName");
const QString jobNameKey = QStringLiteral("jobName");


} // namespace

// The base is constructed before the store, so store() has nothing to give until the initialiser
// list is through. The first fetch comes last in the body, because it already sends the job name
// set there.
ZVBatchJobOverviewApp::ZVBatchJobOverviewApp(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVListOverviewApp({ .componentClass = QStringLiteral("ZVBatchJobOverviewApp"),
                            .settingsPrefix = QStringLiteral("zv-batch-job-overview-app-"),
                            .viewerTag = QString::fromLatin1(viewerTag),
                            .captionEnglish = QStringLiteral("Batch jobs"),
                            .captionDutch = QStringLiteral("Batch opdrachten") },
        parameters, parent)
    , _datastore(std::make_unique<BatchJobsStore>())
{
    if (!key.isEmpty())
        setObjectName(key);
    _jobName = QStringLiteral("--");
    _workflowEntity.put(QStringLiteral("active"), 1);
    // Apart from "name", these are the seven columns of columnDefinitions(), in the same order. A
    // renamed column has to change in both places.
    _fields = { QStringLiteral("name"), QStringLiteral("customerName"), QStringLiteral("batchStatus"),
        QStringLiteral("createTime"), QStringLiteral("startTime"), QStringLiteral("endTime"),
        QStringLiteral("lastUpdatedTime"), QStringLiteral("durationTime") };
    fetch(startCount);
}

// Members are destroyed before the QWidget base deletes its children. Left to that, the list would
// outlive the store it watches, so it is deleted here first.
ZVBatchJobOverviewApp::~ZVBatchJobOverviewApp()
{
    // The list watches the store until it goes with this widget.
    delete recordList();
}

ZVBatchJobOverviewApp* ZVBatchJobOverviewApp::create(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return fromMap(key, parameters);
}

ZVBatchJobOverviewApp* ZVBatchJobOverviewApp::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVBatchJobOverviewApp(key, parameters);
}

// Lends the store out; ownership stays with this widget, and the pointer is good only as long as
// the widget lives.
RecordListStore* ZVBatchJobOverviewApp::store() const
{
    return _datastore.get();
}

// Describes the columns in code, each with an id, a field name, an input type and its English and
// Dutch captions.
QList<DatabaseObject> ZVBatchJobOverviewApp::columnDefinitions()
{
    QList<DatabaseObject> definitions {
        ZVListOverviewApp::columnDefinition("Z00", "#0:0", "customerName", "TextInput", QStringLiteral("Customer"), QStringLiteral("Klant")),
        ZVListOverviewApp::columnDefinition("Z01", "#0:1", "batchStatus", "TextInput", QStringLiteral("Status"), QStringLiteral("Status")),
        ZVListOverviewApp::columnDefinition("Z02", "#0:2", "createTime", "PersistTime", QStringLiteral("Created"), QStringLiteral("Gemaakt")),
        ZVListOverviewApp::columnDefinition("Z03", "#0:3", "startTime", "PersistTime", QStringLiteral("Started"), QStringLiteral("Gestart")),
        ZVListOverviewApp::columnDefinition("Z04", "#0:4", "endTime", "PersistTime", QStringLiteral("Ended"), QStringLiteral("Beëindigd")),
        ZVListOverviewApp::columnDefinition("Z05", "#0:5", "lastUpdatedTime", "PersistTime", QStringLiteral("Last update"),
            QStringLiteral("Laatste aanpassing")),
        ZVListOverviewApp::columnDefinition("Z06", "#0:6", "durationTime", "PersistTime", QStringLiteral("Duration"), QStringLiteral("Looptijd")),
    };
    // Both flags are meant for "durationTime" and find it by being last. A column added after it
    // would take the flags over, so new ones belong before it.
    definitions.last().put(QStringLiteral("timeOnly"), true);
    definitions.last().put(QStringLiteral("isDuration"), true);
    return definitions;
}

// Describes the selector's field. The default value is the job name at the moment of the call, and
// as the selector is made once, later changes reach it through the entity or its own input, not
// through this definition.
DatabaseObject ZVBatchJobOverviewApp::workflowDefinition() const
{
    JsonObjectV2 settings;
    settings.put(QStringLiteral("emptyAllowed"), true);
    settings.put(QStringLiteral("defaultValue"), _jobName);
    DatabaseObject definition;
    definition.put(QStringLiteral("active"), 1);
    definition.put(QStringLiteral("@rid"), QStringLiteral("#0:0"));
    definition.put(QStringLiteral("name"), workflowNameKey);
    definition.put(QStringLiteral("settings"), JsonValue(JsonObjectV2::fromJsonString(settings.toString())));
    return definition;
}

QString ZVBatchJobOverviewApp::_ON_Label(const DatabaseObject& definition) const
{
    const QString name = definition.getString(QStringLiteral("name"), QStringLiteral("--"));
    return translated(definition[QStringLiteral("label")], name);
}

// The label and tooltip functions hold a plain pointer to this widget. That works because the
// destructor deletes the list, and these functions with it, while the widget is still whole.
void ZVBatchJobOverviewApp::configureList(ZVRecordList::Parameters& parameters) const
{
    parameters.fakeMetadataDefinitions = columnDefinitions();
    parameters.sortAscending = false;
    parameters.labelProvider = [this](const DatabaseObject& definition) { return _ON_Label(definition); };
    parameters.tooltipProvider
        = [this](const DatabaseObject& definition) { return translated(definition[QStringLiteral("help")], QString()); };
    parameters.countLabel
        = [](QWidget* context, qint64 count) { return MelvaneText::of(context).batchJobEntryCount(count); };
}

QList<QWidget*> ZVBatchJobOverviewApp::renderActions()
{
    // Made once: the selector keeps the server's workflow names and the choice across rebuilds.
    if (!m_refreshBox) {
        m_refreshBox = new QWidget;
        m_refreshBox->setObjectName(QStringLiteral("refreshBox"));
        auto* row = new QHBoxLayout(m_refreshBox);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        m_refresh = new ZVRefreshButton({ .onPressed = [this] { _ON_Refresh(); }, .showLabel = true });
        m_refresh->setObjectName(QStringLiteral("refreshButton"));
        m_fetchingRing = new ZVCircularProgressIndicator(QColor(0xFF4CAF50), std::nullopt, 20, 3);
        m_fetchingRing->setObjectName(QStringLiteral("fetchingRing"));
        // The bar keeps its place while the ring comes and goes.
        QSizePolicy keep = m_fetchingRing->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        m_fetchingRing->setSizePolicy(keep);
        row->addWidget(m_refresh);
        row->addWidget(m_fetchingRing);
        // Catches up with a fetch started before the ring existed, such as the constructor's. It
        // has to follow addWidget, which gives the ring its parent: a widget made visible without
        // one opens as a window of its own.
        showFetching();
    }
    if (!m_workflowLabel) {
        auto* label = new QLabel(QStringLiteral("Workflow: "));
        label->setObjectName(QStringLiteral("workflowLabel"));
        label->setTextFormat(Qt::PlainText);
        m_workflowLabel = label;
    }
    if (!m_workflowSelect) {
        MetadataEditorParameters parameters;
        parameters.setEntity(_workflowEntity);
        parameters.setMetadataDefinition(workflowDefinition());
        parameters.setViewtype(ViewType::form);
        // The guarded pointer turns null when this widget is destroyed, so a change reported after
        // that is dropped.
        QPointer<ZVBatchJobOverviewApp> self(this);
        parameters.setOnValueChanged([self](IMetadataEditorComponent* component, IMetadataEditorState* state) {
            if (self)
                self->_ON_WorkflowChanged(component, state);
        });
        m_workflowSelect
            = new ZVMetadataEditorWorkflowSelect(QString(), MetadataComponents::asParameters(parameters.toMap()));
        m_workflowSelect->setObjectName(QStringLiteral("workflowSelect"));
        m_workflowSelect->setMinimumWidth(220);
    }
    return { m_refreshBox, m_workflowLabel, m_workflowSelect };
}

// Takes over the stored job name, or keeps the current one if the key is absent: settings with
// jobName "nightly" make both the entity and the next fetch use "nightly", while empty settings
// leave "--" from the constructor. The name is set before the fetch, which reads it.
void ZVBatchJobOverviewApp::applySettings(const JsonObjectV2& settings)
{
    const QString jobName = settings.containsKey(jobNameKey) ? settings.getString(jobNameKey) : _jobName;
    DatabaseObject entity = DatabaseObject::fromMap(_workflowEntity.toMap());
    entity.put(workflowNameKey, jobName);
    _workflowEntity = entity;
    _jobName = jobName;
    _doUpdateStore();
}

void ZVBatchJobOverviewApp::_ON_Refresh()
{
    trace("_ON_Refresh");
    fetch(updateCount, true);
}

// A null value becomes an empty job name, not the "--" of the start. The name is stored first,
// since the saving and the fetch below both read it.
void ZVBatchJobOverviewApp::_ON_WorkflowChanged(IMetadataEditorComponent*, IMetadataEditorState* state)
{
    trace("_ON_WorkflowChanged");
    const JsonValue value = state ? state->getValue() : JsonValue();
    _jobName = value.isNull() ? QString() : value.textForm();
    _workflowEntity.put(workflowNameKey, _jobName);
    rebuild();
    _doSaveCookieSettings();
    fetch(updateCount, true);
}

void ZVBatchJobOverviewApp::_doUpdateStore()
{
    fetch(updateCount);
}

// Starts a fetch for the current job name and follows it to its end. The refresh button and the
// selector pass asked as true, so that a failure is reported with a text telling the user what the
// list still shows.
void ZVBatchJobOverviewApp::fetch(int count, bool asked)
{
    QFuture<void> fetched
        = _datastore->actions.fetch.call(BatchJobsFetchOptions { .count = count, .jobName = _jobName });
    // Counted rather than flagged, as fetches can overlap: two at once take the counter to 2, the
    // first to end leaves 1 and the ring stays, and the second brings it to 0 and hides it.
    ++m_fetching;
    showFetching();
    // Also for a fetch that ends cancelled, which no continuation hears of.
    auto* watcher = new QFutureWatcher<void>(this);
    connect(watcher, &QFutureWatcher<void>::finished, this, [this, watcher] {
        --m_fetching;
        showFetching();
        watcher->deleteLater();
    });
    // Set after the connection, so that even a fetch that has already finished is counted down
    // again.
    watcher->setFuture(fetched);
    if (!asked) {
        reportFailure(fetched);
        return;
    }
    reportFailure(fetched,
        ActionText { .english
            = QStringLiteral("The batch jobs were not refreshed: there is no connection to the server. The list "
                             "still shows what it held; press Refresh once the connection is back."),
            .dutch = QStringLiteral("De batch opdrachten zijn niet ververst: er is geen verbinding met de server. De "
                                    "lijst toont nog wat ze had; druk op Verversen zodra de verbinding terug is.") });
}

// Does nothing while the ring has not been made; the counter keeps the state until then.
void ZVBatchJobOverviewApp::showFetching()
{
    if (m_fetchingRing)
        m_fetchingRing->setVisible(m_fetching > 0);
}

// A choice made before the stored settings are read still applies to the list, but is not saved.
void ZVBatchJobOverviewApp::_doSaveCookieSettings()
{
    // Saving before the stored settings were read would overwrite them with the defaults.
    if (!isCookieSettingsDone())
        return;
    cookieSettings().put(jobNameKey, _jobName);
    (void)doSaveCookieSettings();
}
