/*
 * Shows one File or Folder record as a view-mode form inside a slideout frame, and makes that form
 * anew when the store changes, the record is updated, a stored version is picked or the lookup of
 * the root folder returns. These routes all end in build(), which reads _record, _parent, the tab
 * flags and m_historyChanges, so a handler sets its state first and calls build() after it. The
 * constructor creates the frame, the body and the footer host once; build() swaps what stands
 * inside them. Closing is a request on the event bus that carries the component id.
 */
#include "base/slideouts/zv_record_viewer_slideout.h"

#include "base/slideouts/zv_record_panel_support.h"
#include "core/flux/files_store.h"
#include "core/flux/folders_store.h"
#include "core/flux/future_helpers.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/io/local_event_bus.h"
#include "core/providers/melvane_providers.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/history/zv_history_legend.h"
#include "widgets/history/zv_history_navigator.h"
#include "widgets/slideout/zv_slideout_scaffold.h"
#include "widgets/zv_user_groups_field.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_widgets/animations/zv_circular_progress_indicator.h"
#include "pkg_widgets/scroll/zv_scroll_container.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

// The order of the steps matters. _record is filled before its parent is looked up, and the frame,
// the body and the Close button exist before lookUpRoot() and build() run, because both the first
// build and the callback of the lookup use them.
ZVRecordViewerSlideout::ZVRecordViewerSlideout(bool file, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : QWidget(parent)
    , m_file(file)
    , m_parameters(parameters)
    , m_className(file ? QStringLiteral("ZVFileRecordViewerSlideout") : QStringLiteral("ZVFolderRecordViewerSlideout"))
    , m_loggerName(m_className.toUtf8())
{
    // The category keeps the pointer to its name and copies nothing, so the bytes live in
    // m_loggerName for as long as the category does. With the warning threshold, the info lines of
    // trace() stay silent until a logging rule turns them on.
    m_logger = std::make_unique<QLoggingCategory>(m_loggerName.constData(), QtWarningMsg);
    setObjectName(m_className);
    _record = payload();
    _parent = RecordPanels::parentWithContext(_record, ServiceRegistry::find<FoldersStore>());
    RecordPanels::followParent(m_parentPath, _record, _parent, m_contextRow);
    if (m_file) {
        // The options travel as text. The value {"readOnly":true} sets m_readOnly, while an empty
        // text or one that does not begin with a brace leaves it false. A folder panel does not
        // look at them.
        const QString options = RecordPanels::text(m_parameters, QStringLiteral("pushValue")).trimmed();
        if (options.startsWith(u'{')) {
            try {
                m_readOnly = JsonObjectV2::fromJsonString(options).getBoolean(QStringLiteral("readOnly"));
            } catch (...) {
                // Text that begins with a brace but does not parse counts as no option, so the
                // panel still opens.
                m_readOnly = false;
            }
        }
    }
    RecordPanels::provideFormWidths(this);
    _datastore = m_file ? static_cast<EntityStore*>(ServiceRegistry::find<FilesStore>())
                        : static_cast<EntityStore*>(ServiceRegistry::find<FoldersStore>());
    if (_datastore) {
        // The footer is left alone here, so a store notice does not throw away the history
        // navigator. The form is made again from _record as it stands; fetching a newer record is
        // the work of _ON_RecordUpdated().
        m_storeWatch = _datastore->listen([this](ZVStore*) { build(false); });
        // The listener is not bound to one record; _ON_RecordUpdated() compares the ids and drops
        // the others.
        if (RecordStore* records = _datastore->recordStore())
            _messageSubscription
                = records->actions.store.listen(this, [this](const DatabaseObject& record) { _ON_RecordUpdated(record); });
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_body = new QWidget;
    m_bodyLayout = new QVBoxLayout(m_body);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_footerHost = new QWidget;
    m_footerHost->setObjectName(QStringLiteral("viewerFooter"));
    m_footerHost->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* footerLayout = new QHBoxLayout(m_footerHost);
    footerLayout->setContentsMargins(0, 0, 0, 0);
    // This stretch starts at index 0. buildFooter() inserts its widgets at 0 and 1, which pushes
    // the stretch behind them and keeps them at the left.
    footerLayout->addStretch();
    m_close = new ZVCloseButton({ .onPressed = [this] { _ON_CloseClick(); }, .showLabel = true });
    m_close->setObjectName(QStringLiteral("closeButton"));
    ZVSlideoutScaffold::Config config;
    config.componentId = id();
    config.modal = RecordPanels::flag(m_parameters, QStringLiteral("modal"));
    config.fullWidth = RecordPanels::flag(m_parameters, QStringLiteral("fullWidth"));
    config.scrollable = true;
    config.padded = true;
    config.animated = RecordPanels::flag(m_parameters, QStringLiteral("withAnimation"), true);
    config.content = m_body;
    config.footer = { m_footerHost, m_close };
    m_scaffold = new ZVSlideoutScaffold(config, this);
    layout->addWidget(m_scaffold);

    if (m_file) {
        // Without a label tree the root is not looked up: the tab flags stay false and the form is
        // built at once, without a progress indicator.
        if (RecordPanels::hasLabelTree())
            lookUpRoot();
        if (auto* bus = ServiceRegistry::find<LocalEventBus>()) {
            m_captionSubscription = bus->ApplicationEventHandling.OnApplicationCaptionRequest(this, "caption",
                [this](const ZVApplicationCaptionRequestEvent& event) {
                    // The request names one component; a panel with another id leaves the answer
                    // to that component.
                    if (event.componentId != id())
                        return;
                    trace("_EB_ApplicationCaptionRequest");
                    answerCaption();
                });
        }
    }
    build();
}

// The callbacks capture this, so the subscriptions end before the members they use are destroyed.
ZVRecordViewerSlideout::~ZVRecordViewerSlideout()
{
    m_storeWatch.cancel();
    _messageSubscription.cancel();
    m_captionSubscription.cancel();
}

void ZVRecordViewerSlideout::trace(const char* method) const
{
    qCInfo(*m_logger).noquote() << m_className + QLatin1Char('.') + QLatin1String(method);
}

QString ZVRecordViewerSlideout::id() const
{
    return RecordPanels::text(m_parameters, QStringLiteral("componentId"));
}

// Reads the opening parameters again on each call, so it gives the record as it was passed in,
// while _record moves on with updates and stored versions.
DatabaseObject ZVRecordViewerSlideout::payload() const
{
    return RecordPanels::addSystemDefinitions(RecordPanels::payloadRecord(m_parameters));
}

// Finds the topmost folder, which decides between a plain form and tabs. Without a folders store
// it returns before the flag is raised, so build() goes straight to the form. Otherwise
// m_lookingUpRoot makes build() show progress until the callback has run.
void ZVRecordViewerSlideout::lookUpRoot()
{
    if (!ServiceRegistry::find<FoldersStore>())
        return;
    m_lookingUpRoot = true;
    // The callback gets this id by value, so it compares the parent as it was when the lookup
    // began, even if _record has been replaced meanwhile.
    const QString parentId = _record.parent().value_or(QString());
    RecordPanels::lookUpRoot(this, parentId, [this, parentId](const std::optional<DatabaseObject>& root) {
        if (root) {
            m_rootFolderName = root->getString(QStringLiteral("name"), QStringLiteral("--"));
            m_rootShowsTabs = RecordPanels::foldersWithTabs().contains(m_rootFolderName);
            // Say root R is in the list of folders with tabs. A file whose parent is R sets both
            // flags; a file in a subfolder of R sets m_rootShowsTabs alone, and so gets the full
            // width but no tabs.
            m_directlyInTabRoot = m_rootShowsTabs && parentId == root->recordId();
        }
        // Cleared also when no root was found, and before build(), which would otherwise show the
        // progress indicator again.
        m_lookingUpRoot = false;
        build();
    });
}

// Runs at the start of every build because the tab flags may arrive after the first one. The full
// width is switched on here but never off, so a width asked for in the parameters survives.
void ZVRecordViewerSlideout::applyLayout()
{
    RecordPanels::setFormWidths(this, m_directlyInTabRoot);
    if (m_directlyInTabRoot || m_rootShowsTabs)
        m_scaffold->setFullWidth(true);
    // The tabs scroll their pages themselves; a frame scrolling around them would add a second scroll bar.
    m_scaffold->setScrollable(!m_directlyInTabRoot);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
}

// Replaces the form, or shows progress while the root is unknown. Pass false to keep the navigator
// and the legend, which a store notice and a version picked in the navigator itself both need.
void ZVRecordViewerSlideout::build(bool withFooter)
{
    applyLayout();
    // Deleted at once and not later, so that an old form never stands beside the new one. The
    // QPointers turn null with the delete, so a second build without a new form deletes nothing.
    delete m_container;
    delete m_progress;
    if (withFooter)
        buildFooter();
    // Set on every build, so the build that follows the lookup enables the button again.
    m_close->setDisabledState(m_lookingUpRoot);
    if (m_lookingUpRoot) {
        auto* progress = new ZVCircularProgressIndicator;
        progress->setObjectName(QStringLiteral("rootProgress"));
        m_progress = progress;
        m_bodyLayout->addWidget(progress, 0, Qt::AlignCenter);
        return;
    }
    const bool active = _record.isActive();
    auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
    ZVMetadataContainer::Parameters parameters;
    // The form and the user groups field each get a clone, which keeps their work apart from
    // _record.
    parameters.entity = DatabaseObject(_record).clone();
    parameters.mode = ZVMetadataContainerMode::view;
    parameters.viewtype = ViewType::form;
    parameters.metadataDefinitionsStore = definitions;
    // Without a definitions store the list is empty and no field is excluded by name.
    parameters.excludedFields
        = definitions ? definitions->fetchExcludedViewerFieldsForViewType(ViewType::form) : QStringList();
    parameters.showSystemFields = true;
    if (m_file) {
        parameters.rootFolder = m_rootFolderName;
        parameters.disabled = !active;
        parameters.readOnlyMedia = m_readOnly;
        parameters.withTabs = m_directlyInTabRoot;
        parameters.tabLabels = RecordPanels::labelTree();
        parameters.showInactive = false;
        // The diff is passed on when a version has reported changes. They are kept in
        // m_historyChanges, so a later rebuild marks them again.
        if (!m_historyChanges.isEmpty())
            parameters.historyDiff = std::make_shared<const QList<JsonObjectV2>>(m_historyChanges);
    } else {
        parameters.showInactive = true;
    }
    auto* context = RecordPanels::contextRow(_parent, active && !m_lookingUpRoot, !active);
    m_contextRow = context;
    auto* groups = new ZVUserGroupsField(DatabaseObject(_record).clone(), { .disabled = !active, .editable = false });
    groups->setObjectName(QStringLiteral("userGroupsField"));
    m_userGroupsField = groups;
    parameters.suffixItems = { context, groups };
    m_container = new ZVMetadataContainer(std::move(parameters));
    m_container->setObjectName(QStringLiteral("metadataContainer"));
    // Without the frame's scrolling the tabs take its whole height, so that their pages reach the footer.
    m_bodyLayout->addWidget(m_container, m_directlyInTabRoot ? 1 : 0);
}

// Steps through versions exist for a file whose record has "__history" set. In the other cases the
// old widgets are removed and the footer host stays empty beside the Close button.
void ZVRecordViewerSlideout::buildFooter()
{
    delete m_navigator;
    delete m_legend;
    if (!m_file || !_record.getBoolean(QStringLiteral("__history")))
        return;
    ZVHistoryNavigator::Parameters parameters;
    parameters.record = DatabaseObject(_record).clone();
    parameters.onHistoryInfo = [this](const DatabaseObject& version, const QList<JsonObjectV2>& changes) {
        _ON_HistoryInfo(version, changes);
    };
    parameters.contentViewerTag = QStringLiteral("zv-file-content-viewer-app");
    m_navigator = new ZVHistoryNavigator(parameters, m_footerHost);
    m_navigator->setObjectName(QStringLiteral("historyNavigator"));
    m_legend = new ZVHistoryLegend(m_historyChanges, m_footerHost);
    m_legend->setObjectName(QStringLiteral("historyLegend"));
    // The cast holds because the constructor gave the footer host a QHBoxLayout.
    auto* layout = static_cast<QHBoxLayout*>(m_footerHost->layout());
    layout->insertWidget(0, m_navigator);
    layout->insertWidget(1, m_legend);
}

// Makes the picked version the current record, so record() and the caption follow it too. The
// legend is updated in place and the form is rebuilt around it.
void ZVRecordViewerSlideout::_ON_HistoryInfo(const DatabaseObject& version, const QList<JsonObjectV2>& changes)
{
    trace("_ON_HistoryInfo");
    _record = DatabaseObject(version).clone();
    m_historyChanges = changes;
    if (m_legend)
        m_legend->setHistoryReport(m_historyChanges);
    // The navigator that reported the version keeps its place; the form is made for the version.
    build(false);
}

// Uses the message as a signal only: the record shown is taken from the datastore, and when it is
// not found there the panel stays as it is. The footer is rebuilt as well, since the new record
// may differ in "__history".
void ZVRecordViewerSlideout::_ON_RecordUpdated(const DatabaseObject& record)
{
    trace("_ON_RecordUpdated");
    if (!_datastore || DatabaseObject(record).recordId() != _record.recordId())
        return;
    if (const std::optional<DatabaseObject> cached = _datastore->fetch(_record.recordId())) {
        _record = DatabaseObject(*cached).clone();
        build();
        // The caption asks only once: it is answered again, so that it names the file as it is now.
        if (m_file)
            answerCaption();
    }
}

// Passes a function instead of a finished text, so _record is read when the caption is made.
void ZVRecordViewerSlideout::answerCaption()
{
    RecordPanels::answerFileCaption(id(), this, [this] { return _record; });
}

void ZVRecordViewerSlideout::keyPressEvent(QKeyEvent* event)
{
    // The viewer changes nothing: Escape closes it also while its Close waits for the root folder.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        _ON_CloseClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Asks for the stop and does not delete the widget here. Without a bus nothing happens.
void ZVRecordViewerSlideout::_ON_CloseClick()
{
    trace("_ON_CloseClick");
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->ApplicationEventHandling.FireApplicationStop(id());
}
