/*
 * Lets the user pick a target folder and then copies or moves a list of files into it, one at a
 * time, with the panel switching from a folder browser to a progress page while the run lasts. The
 * picked folder, the browsed folder and the busy flag are members that the click handlers change,
 * and render() brings the widgets in line with them. A run first reads the target's files, then
 * goes round _processNextFile(), where each file has its own promise that done() or skipped()
 * finishes and whose callback moves on to the next. A name already taken leads to a question,
 * whose answer can hold for the remaining files. A run ends in finish(), which tells the totals,
 * or in giveUp() when an answer is lost, and both close the panel.
 */
#include "base/slideouts/zv_file_copy_to_slideout.h"

#include "base/slideouts/zv_record_panel_support.h"
#include "core/factories/zv_widget_factory.h"
#include "core/flux/files_store.h"
#include "core/flux/folders_store.h"
#include "core/flux/future_helpers.h"
#include "core/flux/record_store.h"
#include "core/io/local_event_bus.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "core/mixins/zv_failure_report.h"
#include "core/vo/record_reads.h"
#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/lists/zv_record_grid_view.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/lists/zv_record_tile_view.h"
#include "widgets/slideout/zv_slideout_scaffold.h"
#include "widgets/zv_folder_path.h"
#include "widgets/zv_linear_progress_indicator.h"
#include "widgets/zv_lost_answer_watch.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/entity_locks.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"
#include "pkg_rate_limit/zv_timer_source.h"
#include "pkg_widgets/animations/zv_spinner.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

// The threshold is warning, so the info lines of trace() and the debug lines of finest() stay
// silent until the category is switched on by logging rules.
Q_LOGGING_CATEGORY(lcZVFileCopyToSlideout, "ZVFileCopyToSlideout", QtWarningMsg)

namespace {

// The tag under which the widget factory finds this panel; whoever opens it through the factory
// has to use the same text.
const QString kCopyToTag = QStringLiteral("zv-file-copy-to-slideout");

// Registration is a side effect of initialising this constant at program start. The constructor
// names the constant too, which keeps it from counting as unused.
const bool zvFileCopyToSlideoutRegistered = ZVWidgetFactory::registerCreator(
    kCopyToTag, [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
        return ZVFileCopyToSlideout::fromMap(key, parameters);
    });

// Empty when no user model is registered. copyTo() and overwrite() send this customer, while the
// name check in _processNextFile() takes the customer of the file itself.
QString fileCopyToSlideoutCustomerId()
{
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    return user ? user->customerId() : QString();
}

QLabel* fileCopyToSlideoutRowLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace

// The match is exact and case sensitive: "move" gives move, whereas "Move" or an empty text gives
// unknown.
CopyMoveMode copyMoveModeFromString(const QString& text)
{
    if (text == QLatin1String("copy"))
        return CopyMoveMode::copy;
    if (text == QLatin1String("move"))
        return CopyMoveMode::move;
    return CopyMoveMode::unknown;
}

// This text goes into the trace lines of a run. It carries the enum's name, so it cannot be fed
// back to copyMoveModeFromString(), which expects the bare word.
QString copyMoveModeText(CopyMoveMode mode)
{
    switch (mode) {
    case CopyMoveMode::copy:
        return QStringLiteral("CopyMoveMode.copy");
    case CopyMoveMode::move:
        return QStringLiteral("CopyMoveMode.move");
    case CopyMoveMode::unknown:
        break;
    }
    return QStringLiteral("CopyMoveMode.unknown");
}

// Without a timer source the default one paces the run. The three folders start empty and are
// filled from the stores when the first file is known there. render() has to stay behind the
// creation of all widgets, since it uses the paths, the stack, the bar and the buttons without
// null checks.
ZVFileCopyToSlideout::ZVFileCopyToSlideout(
    const std::optional<JsonObjectV2>& parameters, ZVTimerSource* timers, QWidget* parent)
    : QWidget(parent)
    , m_parameters(parameters)
    , m_timers(timers ? timers : ZVTimerSource::defaultSource())
    , m_sourceFolder(emptyFolder())
    , m_targetFolder(emptyFolder())
    , m_browsedFolder(emptyFolder())
    , m_watch(new ZVLostAnswerWatch(this))
{
    (void)zvFileCopyToSlideoutRegistered;
    setObjectName(QStringLiteral("fileCopyToSlideout"));
    trace("initState");
    const bool dutch = MelvaneText::of(this).isDutch();

    // The folder of the first file is where the files come from, and where browsing starts.
    const QStringList ids = recordIds();
    // Only the local stores are asked. If the first file or its folder is not in them, browsing
    // starts at the top level and no target is chosen; otherwise the target equals the source, and
    // the go button stays disabled until another folder is picked.
    auto* files = ServiceRegistry::find<FilesStore>();
    auto* folders = ServiceRegistry::find<FoldersStore>();
    if (!ids.isEmpty() && files && folders) {
        if (const std::optional<DatabaseObject> first = files->fetch(ids.constFirst())) {
            if (const std::optional<DatabaseObject> folder = folders->fetch(first->parent().value_or(QString()))) {
                m_sourceFolder = *folder;
                m_targetFolder = *folder;
                m_browsedFolder = *folder;
            }
        }
    }

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);
    auto* rows = new QWidget;
    auto* grid = new QGridLayout(rows);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(20);
    grid->setColumnMinimumWidth(0, 100);
    m_source = new ZVFolderPath(m_sourceFolder);
    m_source->setObjectName(QStringLiteral("sourcePath"));
    m_target = new ZVFolderPath(m_targetFolder,
        { .onFolderClick = [this](const DatabaseObject& folder) { _ON_FolderPathClick(folder); }, .clickable = true });
    m_target->setObjectName(QStringLiteral("targetPath"));
    // Remembered so that the first render() does not set the same folder on the path again.
    m_targetPathKey = m_targetFolder.recordId();
    // Without a chosen folder the row says so: a path would name the top level as the target.
    m_noTarget = new QLabel(dutch ? QStringLiteral("Kies een map") : QStringLiteral("Choose a folder"));
    m_noTarget->setObjectName(QStringLiteral("noTarget"));
    m_noTarget->setTextFormat(Qt::PlainText);
    grid->addWidget(fileCopyToSlideoutRowLabel(dutch ? QStringLiteral("Bron") : QStringLiteral("Source")), 0, 0);
    grid->addWidget(m_source, 0, 1);
    grid->addWidget(fileCopyToSlideoutRowLabel(dutch ? QStringLiteral("Bestemming") : QStringLiteral("Target")), 1, 0);
    grid->addWidget(m_target, 1, 1);
    // Both widgets share this grid cell; render() shows exactly one of them, depending on whether
    // a target is chosen.
    grid->addWidget(m_noTarget, 1, 1);
    grid->setColumnStretch(1, 1);
    column->addWidget(rows);

    m_stack = new QStackedWidget;
    m_browser = new QWidget;
    auto* browser = new QVBoxLayout(m_browser);
    browser->setContentsMargins(0, 0, 0, 0);
    m_parentNavigator = new ZVParentFolderNavigator(
        m_browsedFolder, [this](const DatabaseObject& folder) { _ON_ParentNavigatorClick(folder); });
    browser->addWidget(m_parentNavigator);
    m_progress = new QWidget;
    auto* progress = new QVBoxLayout(m_progress);
    progress->setContentsMargins(0, 20, 0, 0);
    progress->setSpacing(10);
    progress->addWidget(new ZVProcessingAnimation(0.5), 0, Qt::AlignHCenter);
    m_bar = new ZVLinearProgressIndicator(0, 1, 600);
    m_bar->setObjectName(QStringLiteral("copyProgress"));
    progress->addWidget(m_bar, 0, Qt::AlignHCenter);
    m_counter = new QLabel;
    m_counter->setObjectName(QStringLiteral("copyCounter"));
    m_counter->setTextFormat(Qt::PlainText);
    progress->addWidget(m_counter, 0, Qt::AlignHCenter);
    progress->addStretch(1);
    m_stack->addWidget(m_browser);
    m_stack->addWidget(m_progress);
    column->addWidget(m_stack, 1);

    m_cancel = new ZVCancelButton({ .onPressed = [this] { _ON_CancelClick(); }, .showLabel = true });
    m_cancel->setObjectName(QStringLiteral("cancel"));
    // The mode is read once here for the button, so a payload that changed its mode later would
    // not change the button.
    if (mode() == CopyMoveMode::copy)
        m_go = new ZVCopyButton({ .onPressed = [this] { _ON_CopyOrMoveClick(); }, .showLabel = true });
    else
        m_go = new ZVMoveButton({ .onPressed = [this] { _ON_CopyOrMoveClick(); }, .showLabel = true });
    m_go->setObjectName(QStringLiteral("copyOrMove"));
    auto* gap = new QWidget;
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_frame = new ZVSlideoutScaffold({ .componentId = id(),
        .modal = modal(),
        .isLoading = false,
        .fullWidth = fullWidth(),
        .scrollable = false,
        .padded = false,
        .animated = true,
        .content = content,
        .footer = { gap, m_cancel, m_go } });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);

    // The destructor takes the caption connection off the event bus again by its name.
    RecordPanels::answerCaption(this, [this] { return id(); }, [this] { return caption(); });
    render();
    _doFetchFolders();
}

// Undoes what the panel holds outside itself: the pending pause, the caption connection, the
// folder watch and the file locks. The locks are released for all listed files, whether or not the
// run reached them.
ZVFileCopyToSlideout::~ZVFileCopyToSlideout()
{
    trace("dispose");
    m_pause.reset();
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->_disconnectNamed(this, "copyToCaption");
    if (auto* folders = ServiceRegistry::find<FoldersStore>())
        folders->unwatch(this);
    // The opener locked the listed files for this panel; what is still known goes back.
    auto* records = ServiceRegistry::find<RecordStore>();
    for (const QString& rid : recordIds()) {
        if (const std::optional<DatabaseObject> record = records ? records->fetch(rid) : std::nullopt)
            records->releaseLock(record->klass(), rid);
    }
}

// The key is not used; the parameters alone describe the panel.
ZVFileCopyToSlideout* ZVFileCopyToSlideout::fromMap(const QString&, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVFileCopyToSlideout(parameters);
}

void ZVFileCopyToSlideout::trace(const char* name) const
{
    qCInfo(lcZVFileCopyToSlideout).noquote() << QStringLiteral("ZVFileCopyToSlideout.") + QLatin1String(name);
}

void ZVFileCopyToSlideout::finest(const QString& text) const
{
    qCDebug(lcZVFileCopyToSlideout).noquote() << text;
}

// Stands for "no folder" in two senses: as target it means nothing is chosen, as browsed folder it
// means the top level.
DatabaseObject ZVFileCopyToSlideout::emptyFolder() const
{
    return DatabaseObject::forKlass(QStringLiteral("Folder"));
}

QString ZVFileCopyToSlideout::id() const
{
    return m_parameters ? m_parameters->getString(QStringLiteral("componentId")) : QString();
}

bool ZVFileCopyToSlideout::modal() const
{
    return m_parameters && m_parameters->getBoolean(QStringLiteral("modal"));
}

bool ZVFileCopyToSlideout::fullWidth() const
{
    return m_parameters && m_parameters->getBoolean(QStringLiteral("fullWidth"));
}

// The payload parameter is either a record id, looked up in the record store, or the payload's own
// text, which is parsed. An id the store does not know gives an empty object, and so an empty file
// list. Nothing is kept between calls: recordIds() and mode() come through here each time, so a
// run counts on the payload staying the same until it ends.
DatabaseObject ZVFileCopyToSlideout::payload() const
{
    if (!m_parameters)
        return DatabaseObject();
    const QString text = m_parameters->getString(QStringLiteral("payload"));
    if (DatabaseObject::isRecordId(text)) {
        auto* records = ServiceRegistry::find<RecordStore>();
        const std::optional<DatabaseObject> cached = records ? records->fetch(text) : std::nullopt;
        return cached ? DatabaseObject(*cached).clone() : DatabaseObject();
    }
    return RecordReads::fromText(text);
}

// The order matters: m_currentIndex is a position in this list, and the first id decides the
// source folder.
QStringList ZVFileCopyToSlideout::recordIds() const
{
    return payload().getStrings(QStringLiteral("recordIds"));
}

CopyMoveMode ZVFileCopyToSlideout::mode() const
{
    return copyMoveModeFromString(payload().getString(QStringLiteral("mode")));
}

QString ZVFileCopyToSlideout::caption() const
{
    const bool dutch = MelvaneText::of(this).isDutch();
    if (mode() == CopyMoveMode::copy)
        return dutch ? QStringLiteral("Kopiëren naar ...") : QStringLiteral("Copy to ...");
    return dutch ? QStringLiteral("Verplaatsen naar ...") : QStringLiteral("Move to ...");
}

// Asked by render() for the button's state and again by the click handler. Only the folder of the
// first file is compared, so a later file may already lie in the target; overwrite() deals with
// that case.
bool ZVFileCopyToSlideout::isCopyOrMoveEnabled() const
{
    // The same folder by its record id: a version pushed meanwhile does not make the source a target.
    return !m_busy && !m_targetFolder.isEmpty() && m_targetFolder.recordId() != m_sourceFolder.recordId();
}

// The index counts from zero and the text from one: while the first of three files is in hand it
// reads "1 / 3".
QString ZVFileCopyToSlideout::progressText() const
{
    return QString::number(m_currentIndex + 1) + QStringLiteral(" / ") + QString::number(recordIds().size());
}

// Brings the widgets in line with the members and is called after each change of them. It may run
// often, so the costly parts, the target path and the folder list, are guarded by the id they were
// last drawn for.
void ZVFileCopyToSlideout::render()
{
    // The path asks the server for its folder's path: only for another folder. A renamed folder on the way the
    // path follows through the record cache by itself.
    if (const QString key = m_targetFolder.recordId(); key != m_targetPathKey) {
        m_targetPathKey = key;
        m_target->setFolder(m_targetFolder);
    }
    m_target->setVisible(!m_targetFolder.isEmpty());
    m_noTarget->setVisible(m_targetFolder.isEmpty());
    m_parentNavigator->setFolder(m_browsedFolder);
    m_parentNavigator->setVisible(m_browsedFolder.isRecord());
    m_stack->setCurrentWidget(m_busy ? m_progress : m_browser);
    const qsizetype count = recordIds().size();
    // The bar counts files already dealt with, the counter names the one in hand: at the first of
    // three files the bar stands at 0 of 3. The lower bound of 1 keeps the total from being zero
    // when the list is empty.
    m_bar->setProgress(m_currentIndex, std::max<qsizetype>(1, count));
    m_counter->setText(progressText());
    // Once a stop is asked for, a second click would add nothing.
    m_cancel->setDisabledState(m_answer.cancel);
    m_go->setDisabledState(!isCopyOrMoveEnabled());
    renderFolderList();
}

// Creates the list on the first call and afterwards redraws it only for another browsed folder.
// Picking a row ends up here too, through _ON_FolderSelectionChanged() and render(), and must not
// redraw the list the user is clicking in.
void ZVFileCopyToSlideout::renderFolderList()
{
    const QString key = m_browsedFolder.recordId();
    // The test for an existing list is needed as well: at the top level the key may equal the
    // initial m_browsedKey, and the list would then never be made.
    if (m_folderList && key == m_browsedKey)
        return;
    m_browsedKey = key;
    const auto* user = ServiceRegistry::find<ZVApiUserModel>();
    ZVRecordList::Parameters p { .parent = m_browsedFolder.isRecord() ? m_browsedFolder : emptyFolder(),
        .datastore = ServiceRegistry::find<FoldersStore>(),
        .componentId = id() };
    p.viewtype = ViewType::table;
    p.countLabel = [](QWidget* context, qint64 n) { return MelvaneText::of(context).folderCount(n); };
    p.fields = { QStringLiteral("name") };
    p.fixedFields = { QStringLiteral("name") };
    // Inactive folders are listed for a root user only; without a user model they stay hidden.
    p.showInactive = user && user->isRootUser();
    p.multipleSelect = false;
    p.sortable = false;
    p.onSelectionChanged = [this](const QStringList& ids) { _ON_FolderSelectionChanged(ids); };
    p.onChildFoldersClick = [this](const QString& rid) { _ON_ChildFolderClick(rid); };
    if (!m_folderList) {
        m_folderList = new ZVRecordList(p);
        m_folderList->setObjectName(QStringLiteral("copyFolderList"));
        // The cast holds because the constructor gave m_browser a QVBoxLayout; another layout type
        // there has to be matched here. The stretch lets the list take the height left below the
        // navigator.
        static_cast<QVBoxLayout*>(m_browser->layout())->addWidget(m_folderList, 1);
        return;
    }
    m_folderList->setParameters(p);
    m_folderList->doRedraw();
}

// The list allows one selection, so the first id is the whole choice. An id the folders store does
// not know leaves the former target in place.
void ZVFileCopyToSlideout::_ON_FolderSelectionChanged(const QStringList& ids)
{
    trace("_ON_FolderSelectionChanged");
    if (ids.isEmpty()) {
        // Nothing picked: no target, so that nothing goes where the user no longer points.
        m_targetFolder = emptyFolder();
        render();
        return;
    }
    auto* folders = ServiceRegistry::find<FoldersStore>();
    if (const std::optional<DatabaseObject> folder = folders ? folders->fetch(ids.constFirst()) : std::nullopt) {
        m_targetFolder = *folder;
        render();
    }
}

// Opens a folder for browsing without making it the target. If the store does not know the id,
// browsing falls back to the top level.
void ZVFileCopyToSlideout::_ON_ChildFolderClick(const QString& id)
{
    trace("_ON_ChildFolderClick");
    auto* folders = ServiceRegistry::find<FoldersStore>();
    m_browsedFolder = (folders ? folders->fetch(id) : std::nullopt).value_or(emptyFolder());
    render();
    _doFetchFolders();
}

// Moves to the parent of the given folder: from C, whose parent is B, to B. With no parent, or one
// that is not in the store, it goes to the top level.
void ZVFileCopyToSlideout::_ON_ParentNavigatorClick(const DatabaseObject& folder)
{
    trace("_ON_ParentNavigatorClick");
    // Going up is no choice of another target: the list drops its selection without telling, and the target
    // stays the folder the user chose.
    if (m_folderList)
        m_folderList->doSelectNone(false);
    auto* folders = ServiceRegistry::find<FoldersStore>();
    const QString parent = folder.parent().value_or(QString());
    m_browsedFolder = (folders && !parent.isEmpty() ? folders->fetch(parent) : std::nullopt).value_or(emptyFolder());
    render();
    _doFetchFolders();
}

// A click on a part of the target path only moves the browser there; the target itself stays as it
// is until a row is picked.
void ZVFileCopyToSlideout::_ON_FolderPathClick(const DatabaseObject& folder)
{
    trace("_ON_FolderPathClick");
    m_browsedFolder = folder;
    render();
    _doFetchFolders();
}

// Called after each change of the browsed folder. It both watches and fetches the folder's content
// for this panel; the destructor ends the watch.
void ZVFileCopyToSlideout::_doFetchFolders()
{
    auto* folders = ServiceRegistry::find<FoldersStore>();
    if (!folders)
        return;
    onSettled(folders->watchAndFetch(this, m_browsedFolder), this, [](QFuture<void> fetched) {
        try {
            // The future has already settled, so this does not block; it is called because it
            // rethrows the error the future holds. The other callbacks use it in the same way.
            fetched.waitForFinished();
        } catch (...) {
            (void)ZVErrorHandlingMixin::doReportErrorResult(std::current_exception());
        }
    });
}

// Closes at once when idle. During a run it only sets the flag: a request under way is not called
// back, and the run stops when the current file is settled or when the pause before the next one
// is over. finish() then closes the panel.
void ZVFileCopyToSlideout::_ON_CancelClick()
{
    trace("_ON_CancelClick");
    if (!m_busy) {
        _close();
        return;
    }
    m_answer.cancel = true;
    render();
}

// Starts the run. The busy flag goes up before the first request, so that the progress page shows
// and a second click is refused by isCopyOrMoveEnabled().
void ZVFileCopyToSlideout::_ON_CopyOrMoveClick()
{
    trace("_ON_CopyOrMoveClick");
    if (!isCopyOrMoveEnabled())
        return;
    m_busy = true;
    render();
    auto* files = ServiceRegistry::find<FilesStore>();
    if (!files) {
        m_busy = false;
        render();
        return;
    }
    // Nothing is copied before the target's files are read: a lost answer here ends the run with nothing done.
    m_watch->await([this] { giveUp(); });
    onSettled(files->actions.fetch.call(m_targetFolder), this, [this](QFuture<void> fetched) {
        if (!m_watch->settle())
            return;
        try {
            fetched.waitForFinished();
        } catch (...) {
            // A server that was not reached ends the panel, while any other error leaves it open
            // for another choice.
            if (ZVErrorHandlingMixin::isUnreached(std::current_exception())) {
                giveUp();
                return;
            }
            // Without the target's files nothing can be checked: back to choosing.
            (void)ZVErrorHandlingMixin::doReportErrorResult(std::current_exception());
            m_busy = false;
            render();
            return;
        }
        // From here on a file is in hand; giveUp() reads this flag to tell which files were not
        // reached.
        m_targetRead = true;
        _processNextFile();
    });
}

// Handles the file at m_currentIndex. The new promise stands for this file alone, and whatever way
// the file takes, it must end in done() or skipped(), or in giveUp(); otherwise the run would
// stand still. The index moves on in the promise's callback and nowhere else.
void ZVFileCopyToSlideout::_processNextFile()
{
    m_pause.reset();
    // Catches a cancel that came during the pause, before another file is begun.
    if (m_answer.cancel) {
        finish();
        return;
    }
    const QStringList ids = recordIds();
    // value() gives an empty string for an index outside the list, where operator[] would be an
    // error.
    const QString rid = ids.value(m_currentIndex);
    finest(copyMoveModeText(mode()) + u' ' + rid);
    m_completer = std::make_shared<QPromise<bool>>();
    m_completer->start();
    m_watch->await([this] { giveUp(); });
    // Hooked up before the file is looked up, because skipped() further down can finish the
    // promise within this same call.
    onSettled(m_completer->future(), this, [this](QFuture<bool>) {
        m_watch->settle();
        if (m_gaveUp)
            return;
        ++m_currentIndex;
        render();
        // With three files the index becomes 1, then 2, and each time a pause leads to the next
        // file; at 3 the test fails and the run is finished.
        if (m_currentIndex < recordIds().size() && !m_answer.cancel) {
            m_pause = m_timers->startOneShot(pauseMs, [this] { _processNextFile(); });
            return;
        }
        finest(QStringLiteral("ready"));
        finish();
    });
    auto* files = ServiceRegistry::find<FilesStore>();
    const std::optional<DatabaseObject> file = files ? files->fetch(rid) : std::nullopt;
    // A file that has left the store meanwhile has no name to check, so it counts as skipped and
    // the run goes on.
    if (!file) {
        skipped();
        return;
    }
    FilePersisterGetFileByNameParameters parameters;
    parameters.customer(file->customer());
    parameters.folder(m_targetFolder.recordId());
    parameters.name(file->name());
    parameters.withFingerprint(false);
    const DatabaseObject record = *file;
    onSettled(Melvane::_singleton().FilePersister().GetFileByName(parameters), this,
        [this, record](QFuture<FilePersisterGetFileByNameResult> answer) {
            // The answer reads the other way round: an "unavailable" error is the good case, as
            // the name is free in the target and the file can be copied as it is. An answer
            // without error means the name is taken. Other errors count against this file.
            try {
                answer.waitForFinished();
            } catch (const ErrorResult& error) {
                if (error.isUnavailable()) {
                    finest(QStringLiteral("just ") + copyMoveModeText(mode()));
                    copyTo(record, std::nullopt);
                } else {
                    fail(record.name(), std::current_exception());
                }
                return;
            } catch (...) {
                fail(record.name(), std::current_exception());
                return;
            }
            // An earlier answer was given for all files, so no question is asked and the stored
            // flags decide.
            if (m_answer.all) {
                processCurrentFile(record, std::nullopt);
                return;
            }
            finest(QStringLiteral("overwrite dialog"));
            // The user's answer is no server's: nothing is given up on while the question waits.
            m_watch->settle();
            m_dialog = ZVFileOverwriteDialog::open(this, m_template.copyWith(record, m_sourceFolder, m_targetFolder),
                int(recordIds().size()), m_timers);
            onSettled(m_dialog->result(), this, [this, record](QFuture<ZVFileOverwriteDialogPayload> chosen) {
                // A dialog taken away without an answer stops the run.
                if (chosen.resultCount() != 1) {
                    m_answer.cancel = true;
                    done(false);
                    return;
                }
                if (m_gaveUp)
                    return;
                // The wait was ended for the time of the question and begins anew now that
                // requests follow.
                m_watch->await([this] { giveUp(); });
                const ZVFileOverwriteDialogPayload reply = chosen.result();
                qDebug().noquote() << QStringLiteral("FILEOVERWRITE DIALOG RETURNED ") + reply.toString();
                // The flags are kept for later files, but the new name is not: it fits this file
                // only. That is why a rename for all has to find a name for each file.
                m_answer.all = reply.all;
                m_answer.cancel = reply.cancel;
                m_answer.skip = reply.skip;
                m_answer.rename = reply.rename;
                m_answer.overwrite = reply.overwrite;
                render();
                processCurrentFile(record, reply);
            });
        });
}

// Carries out the answer for a file whose name is taken. With an answer, the user has just replied
// for this file; without one, the stored flags apply. Cancel is looked at first, then skip, rename
// and overwrite, and with no flag set the file is skipped, so that nothing is replaced without
// being asked for.
void ZVFileCopyToSlideout::processCurrentFile(
    const DatabaseObject& file, const std::optional<ZVFileOverwriteDialogPayload>& answer)
{
    const ZVFileOverwriteDialogPayload& flags = answer ? *answer : m_answer;
    if (flags.cancel) {
        finest(QStringLiteral("cancel operation"));
        done(false);
        return;
    }
    if (flags.skip) {
        finest(QStringLiteral("skip file"));
        skipped();
        return;
    }
    if (flags.rename) {
        finest(QStringLiteral("rename file"));
        // The name from the dialog is used as given; only the stored answer needs the search
        // below.
        if (answer) {
            copyTo(file, answer->newName);
            return;
        }
        const QString name = file.name();
        onSettled(ZVFileOverwriteDialog::findFreeName(this, name, file.customer(), m_targetFolder.recordId()), this,
            [this, file, name](QFuture<std::optional<QString>> found) {
                std::optional<QString> free;
                try {
                    free = found.result();
                } catch (...) {
                    fail(file.name(), std::current_exception());
                    return;
                }
                // When the search ends without a free name, the suggestion with the highest number
                // is used.
                copyTo(file, free.value_or(ZVFileOverwriteDialog::suggestion(name, ZVFileOverwriteDialog::maxSuggestions)));
            });
        return;
    }
    if (flags.overwrite) {
        finest(QStringLiteral("overwrite file"));
        overwrite(file);
        return;
    }
    skipped();
}

// Without a name the request carries none; a name is given after a rename or an overwrite. For a
// move the source is deleted only after the copy has succeeded, so a failed copy leaves the source
// where it was.
void ZVFileCopyToSlideout::copyTo(const DatabaseObject& file, const std::optional<QString>& name)
{
    if (name)
        finest(copyMoveModeText(mode()) + QStringLiteral(" file to suggested name"));
    FilePersisterCopyParameters parameters;
    parameters.customer(fileCopyToSlideoutCustomerId());
    parameters.file(file.recordId());
    if (name)
        parameters.name(*name);
    parameters.folder(m_targetFolder.recordId());
    // The id and the name are captured by value, since the reference to the file need not outlive
    // this call while the answer comes later.
    const QString rid = file.recordId();
    onSettled(Melvane::_singleton().FilePersister().Copy(parameters), this,
        [this, rid, fileName = file.name()](QFuture<FilePersisterCopyResult> answer) {
            try {
                answer.waitForFinished();
            } catch (...) {
                fail(fileName, std::current_exception());
                return;
            }
            // The file counts as done before its source is deleted. A failed deletion is thus
            // reported by itself and does not appear among the failed files in the totals.
            done(true);
            if (mode() == CopyMoveMode::move)
                deleteSourceOfMove(rid);
        });
}

// Three requests in a row: find the file of that name, delete it, copy under the same name. The
// lookup is made anew because the earlier check passes on only the file to be copied, not the one
// it found.
void ZVFileCopyToSlideout::overwrite(const DatabaseObject& file)
{
    FilePersisterGetFileByNameParameters lookup;
    lookup.customer(fileCopyToSlideoutCustomerId());
    lookup.folder(m_targetFolder.recordId());
    lookup.name(file.name());
    onSettled(Melvane::_singleton().FilePersister().GetFileByName(lookup), this,
        [this, file](QFuture<FilePersisterGetFileByNameResult> found) {
            QString existing;
            try {
                existing = found.result().recordId();
            } catch (...) {
                fail(file.name(), std::current_exception());
                return;
            }
            // The file itself is the one of that name: replacing it would only delete it.
            if (existing == file.recordId()) {
                skipped();
                return;
            }
            FilePersisterDeleteFileByIdParameters removal;
            removal.file(existing);
            onSettled(Melvane::_singleton().FilePersister().DeleteFileById(removal), this,
                [this, file](QFuture<FilePersisterDeleteFileByIdResult> deleted) {
                    try {
                        deleted.waitForFinished();
                    } catch (...) {
                        fail(file.name(), std::current_exception());
                        return;
                    }
                    // The copy waits for the deletion, so that the name is free by then.
                    copyTo(file, file.name());
                });
        });
}

// The callback uses nothing of the panel and hangs on the application object, because after the
// last file the panel closes while this request may still be running.
void ZVFileCopyToSlideout::deleteSourceOfMove(const QString& rid)
{
    FilePersisterDeleteFileByIdParameters parameters;
    parameters.file(rid);
    // Not awaited: the next file is in hand meanwhile; a failure leaves the copy and is told.
    onSettled(Melvane::_singleton().FilePersister().DeleteFileById(parameters), QCoreApplication::instance(),
        [](QFuture<FilePersisterDeleteFileByIdResult> deleted) {
            try {
                deleted.waitForFinished();
            } catch (...) {
                (void)ZVErrorHandlingMixin::doReportErrorResult(std::current_exception());
            }
        });
}

// The common end of a failed request for one file. A refusal is shown with the file's name and the
// run continues with the next file; a lost connection ends the whole run instead.
void ZVFileCopyToSlideout::fail(const QString& name, const std::exception_ptr& error)
{
    if (m_gaveUp)
        return;
    // An answer the lost connection took says nothing about the file: no refusal to show.
    if (ZVErrorHandlingMixin::isUnreached(error)) {
        giveUp();
        return;
    }
    const bool dutch = MelvaneText::of(this).isDutch();
    const bool move = mode() == CopyMoveMode::move;
    ZVFailureReport::tellWithin(dutch ? QStringLiteral("Het bestand '") + name
                + (move ? QStringLiteral("' kon niet worden verplaatst")
                        : QStringLiteral("' kon niet worden gekopieerd"))
                                      : QStringLiteral("The file '") + name
                + (move ? QStringLiteral("' could not be moved") : QStringLiteral("' could not be copied")),
        error, dutch);
    done(false);
}

// Ends the run when an answer stays out, called by the watch or by fail(). Both may come for the
// same loss, so only the first call during a run has effect. With m_gaveUp set, done(), skipped()
// and fail() ignore answers that still arrive.
void ZVFileCopyToSlideout::giveUp()
{
    trace("giveUp");
    if (m_gaveUp || !m_busy)
        return;
    m_gaveUp = true;
    m_watch->settle();
    auto* files = ServiceRegistry::find<FilesStore>();
    const auto nameOf = [files](const QString& rid) {
        const std::optional<DatabaseObject> file = files ? files->fetch(rid) : std::nullopt;
        // A file no longer in the store is named by its id, so that it is not left out of the
        // message.
        return file ? file->name() : rid;
    };
    const QStringList ids = recordIds();
    // Before the target's files were read no file was in hand.
    const qsizetype first = m_targetRead ? m_currentIndex + 1 : 0;
    QStringList rest;
    for (const QString& rid : ids.mid(first))
        rest << nameOf(rid);
    const bool move = mode() == CopyMoveMode::move;
    const ActionText text
        = ZVLostAnswerWatch::lostInRunText(m_targetRead ? nameOf(ids.value(m_currentIndex)) : QString(), rest,
            move ? QStringLiteral("moved") : QStringLiteral("copied"),
            move ? QStringLiteral("verplaatst") : QStringLiteral("gekopieerd"));
    m_busy = false;
    render();
    ZVErrorHandlingMixin::doReportErrorResultOrLoss(ZVLostAnswerWatch::givenUp(), { .lost = text });
    _close();
}

// Finishes the current file's promise, which sets off the step to the next file. A promise can be
// finished only once, so a second call for the same file returns without counting.
void ZVFileCopyToSlideout::done(bool ok)
{
    if (m_gaveUp || !m_completer || m_completer->future().isFinished())
        return;
    // A cancel answer ends the run without a file going or failing.
    if (!m_answer.cancel || ok)
        ++(ok ? m_doneFiles : m_failedFiles);
    m_completer->addResult(ok);
    m_completer->finish();
}

// The counterpart of done() for a file left alone on purpose. It has a count of its own and
// finishes the promise with true, as a skip is no failure.
void ZVFileCopyToSlideout::skipped()
{
    if (m_gaveUp || !m_completer || m_completer->future().isFinished())
        return;
    ++m_skippedFiles;
    m_completer->addResult(true);
    m_completer->finish();
}

// Builds the closing sentence from its arguments alone. Zero skipped or failed files are not
// mentioned, the done count always is: a stopped move with 1 done, 2 skipped and 0 failed reads
// "Stopped: 1 file moved, 2 skipped".
QString ZVFileCopyToSlideout::outcomeText(
    CopyMoveMode mode, int done, int skipped, int failed, bool stopped, bool dutch)
{
    const bool move = mode == CopyMoveMode::move;
    QString text;
    if (dutch) {
        text = QString::number(done) + (done == 1 ? QStringLiteral(" bestand ") : QStringLiteral(" bestanden "))
            + (move ? QStringLiteral("verplaatst") : QStringLiteral("gekopieerd"));
        if (skipped > 0)
            text += QStringLiteral(", ") + QString::number(skipped) + QStringLiteral(" overgeslagen");
        if (failed > 0)
            text += QStringLiteral(", ") + QString::number(failed) + QStringLiteral(" mislukt");
        return stopped ? QStringLiteral("Gestopt: ") + text : text;
    }
    text = QString::number(done) + (done == 1 ? QStringLiteral(" file ") : QStringLiteral(" files "))
        + (move ? QStringLiteral("moved") : QStringLiteral("copied"));
    if (skipped > 0)
        text += QStringLiteral(", ") + QString::number(skipped) + QStringLiteral(" skipped");
    if (failed > 0)
        text += QStringLiteral(", ") + QString::number(failed) + QStringLiteral(" failed");
    return stopped ? QStringLiteral("Stopped: ") + text : text;
}

// The regular end of a run, also after a cancel. Failures weigh heaviest: a run that was cancelled
// and has a failed file is told as an error, a cancelled one without failures as information, and
// the rest as success.
void ZVFileCopyToSlideout::finish()
{
    m_busy = false;
    render();
    const QString text = outcomeText(
        mode(), m_doneFiles, m_skippedFiles, m_failedFiles, m_answer.cancel, MelvaneText::of(this).isDutch());
    if (auto* bus = ServiceRegistry::find<LocalEventBus>()) {
        if (m_failedFiles > 0)
            bus->ErrorEventHandling.FireError(text);
        else if (m_answer.cancel)
            bus->ErrorEventHandling.FireInfo(text);
        else
            bus->ErrorEventHandling.FireOk(text);
    }
    _close();
}

// Does not delete the widget; it asks over the event bus for the component with this id to be
// stopped. Without a bus nothing happens.
void ZVFileCopyToSlideout::_close()
{
    trace("_close");
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->ApplicationEventHandling.FireApplicationStop(id());
}
