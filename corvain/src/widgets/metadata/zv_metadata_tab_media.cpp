/*
 * Shows the files of one folder in a list that reads from a store owned by the tab, under a
 * toolbar whose menu depends on the selection. A selection change is stored in m_selection and
 * rebuilds the menu; a menu choice goes through one switch to the upload, download or delete
 * handler. Deleting runs in stages, each started by the one before: the question, a fresh look at
 * the file, the server's lock and then the delete call. The store is watched from the constructor
 * on and released in the destructor, after the list is gone.
 */
#include "widgets/metadata/zv_metadata_tab_media.h"

#include "application/application_launcher_service.h"
#include "base/dialogs/zv_yes_no_dialog.h"
#include "core/flux/files_store.h"
#include "core/flux/record_store.h"
#include "core/io/file_io.h"
#include "core/io/local_event_bus.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "core/models/zv_user_model.h"
#include "core/providers/melvane_providers.h"
#include "l10n/melvane_text.h"
#include "widgets/lists/zv_record_grid_view.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/lists/zv_record_tile_view.h"
#include "widgets/zv_upload_dialog.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core/factories/zv_uuid_factory.h"
#include "pkg_core/mixins/zv_tracer_mixin.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/entity_locks.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/temp_file.h"
#include "pkg_widgets/dropdown/zv_dropdown.h"
#include "pkg_widgets/scaffold/zv_application_sub_toolbar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcZVMetadataTabMedia, "ZVMetadataTabMedia")

namespace {

const QString kMetadataTabMediaFile = QStringLiteral("File");

// A lock call about one file, for the session's user.
template <typename Call> Call lockCall(const QString& id)
{
    // Without a registered user the call goes out with empty customer, session and user ids.
    const auto* user = ServiceRegistry::find<ZVUserModel>();
    Call call;
    call.customer(user ? user->customerId() : QString());
    call.sessionId(user ? user->sessionId() : QString());
    call.user(user ? user->userId() : QString());
    call.klass(kMetadataTabMediaFile);
    call.id(id);
    return call;
}

} // namespace

// The parameters are moved into m_parameters first, so the body reads the member and not the
// emptied argument. The store is made before the list, which gets a plain pointer to it.
ZVMetadataTabMedia::ZVMetadataTabMedia(Parameters parameters, QWidget* parent)
    : QWidget(parent)
    , m_parameters(std::move(parameters))
    , m_files(std::make_unique<FilesStore>(ServiceRegistry::find<RecordStore>()))
{
    setObjectName(QStringLiteral("mediaTab"));
    m_files->watch(this, m_parameters.folder);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolbar = new QWidget;
    auto* toolbarLayout = new QVBoxLayout(m_toolbar);
    toolbarLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_toolbar);
    // Needs the toolbar and its layout. Nothing is selected yet, so this first menu offers at most
    // the upload.
    buildMenu();

    const MelvaneProviders* providers = ServiceRegistry::find<MelvaneProviders>();
    ZVRecordList::Parameters list;
    list.datastore = m_files.get();
    // Without a media folder nothing is listed.
    list.parent = m_parameters.folder;
    list.viewtype = ViewType::tile;
    // Without registered providers the list keeps the default providers of its parameters.
    if (providers) {
        list.labelProvider = providers->labelProvider;
        list.tooltipProvider = providers->tooltipProvider;
    }
    list.countLabel = [](QWidget* context, qint64 count) { return MelvaneText::of(context).fileCount(count); };
    list.multipleSelect = true;
    list.showFileContentIcon = true;
    list.showItemInfoIcon = true;
    // These callbacks hold a plain this, which is sound as long as the list is a child of the tab
    // and is deleted in its destructor.
    list.onSelectionChanged = [this](const QStringList& ids) { _ON_FileSelectionChanged(ids); };
    list.onInfoClick = [this](const QString& id) { _ON_FileItemInfo(id); };
    // The list expects a future from this click, but the launch is over when the handler returns,
    // so a finished one is handed back.
    list.onFileContentClick = [this](const QString& id, const QString&, const QString&) {
        _ON_FileItemContent(id);
        return QtFuture::makeReadyFuture();
    };
    m_list = new ZVRecordList(std::move(list));
    m_list->setObjectName(QStringLiteral("mediaFiles"));
    layout->addWidget(m_list, 1);
}

// Left to Qt, the child list would be deleted in QWidget's destructor, when the member m_files is
// already gone; hence the explicit delete first.
ZVMetadataTabMedia::~ZVMetadataTabMedia()
{
    // The list goes before the store it reads.
    delete m_list;
    m_files->unwatch(this);
    m_files->dispose();
}

// A writable tab with a folder offers only upload while nothing is selected, and upload, download
// and remove once something is. A read-only tab offers download alone, and only with a selection.
QList<ZVMetadataTabMedia::Option> ZVMetadataTabMedia::menuOptions() const
{
    QList<Option> options;
    // An upload needs a folder to go to.
    if (!m_parameters.readOnly && m_parameters.folder.isRecord())
        options << upload;
    if (!m_selection.isEmpty())
        options << download;
    if (!m_parameters.readOnly && !m_selection.isEmpty())
        options << remove;
    return options;
}

// Throws the whole toolbar content away and makes it anew from menuOptions. The language is read
// here, so the labels keep it until the next rebuild.
void ZVMetadataTabMedia::buildMenu()
{
    const bool dutch = MelvaneText::of(this).isDutch();
    QList<ZVDropdownOption<int>> options;
    const auto chosen = [this](const int& value) {
        switch (value) {
        case upload:
            _ON_FileUpload();
            break;
        case download:
            static_cast<void>(_ON_FileDownload());
            break;
        case remove:
            _ON_FileDelete();
            break;
        default:
            break;
        }
    };
    for (const Option option : menuOptions()) {
        switch (option) {
        case upload:
            options << ZVDropdownOption<int> { .label = [] { return QStringLiteral("Upload"); },
                .value = upload,
                .onSelected = chosen,
                .icon = ZVIcons::fileUpload };
            break;
        case download:
            options << ZVDropdownOption<int> { .label = [] { return QStringLiteral("Download"); },
                .value = download,
                .onSelected = chosen,
                .icon = ZVIcons::fileDownload };
            break;
        case remove:
            options << ZVDropdownOption<int> {
                .label = [dutch] { return dutch ? QStringLiteral("Verwijderen") : QStringLiteral("Delete"); },
                .value = remove,
                .onSelected = chosen,
                .icon = ZVIcons::trash
            };
            break;
        }
    }
    QLayout* layout = m_toolbar->layout();
    // takeAt hands over the layout item but not the widget in it, so the two are disposed of
    // separately.
    while (QLayoutItem* item = layout->takeAt(0)) {
        // The menu may be the sender of this rebuild.
        if (QWidget* widget = item->widget()) {
            // deleteLater waits for the event loop; without the hide the old toolbar could still
            // show beside the new one.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    auto* dropdown = new ZVDropdown<int>(options, ZVIcons::menu, ZVDropdownMode::icon);
    dropdown->setObjectName(QStringLiteral("mediaMenu"));
    m_menu = dropdown;
    auto* title = new QLabel(dutch ? QStringLiteral("Bestanden") : QStringLiteral("Files"));
    title->setTextFormat(Qt::PlainText);
    layout->addWidget(new ZVApplicationSubToolbar({ dropdown, title }));
}

void ZVMetadataTabMedia::_ON_FileSelectionChanged(const QStringList& ids)
{
    ZVTracerMixin::trace(lcZVMetadataTabMedia());
    // Stored before the rebuild, because menuOptions reads m_selection.
    m_selection = ids;
    buildMenu();
}

void ZVMetadataTabMedia::launch(const QString& tag, const QString& id)
{
    // A file that is no longer in the store opens nothing.
    std::optional<DatabaseObject> record = m_files->fetch(id);
    if (!record)
        return;
    auto* launcher = new ApplicationLauncherService(ServiceRegistry::find<LocalEventBus>());
    // Each launch gets an id of its own, and the launcher and its info must carry the same one.
    launcher->componentId = ZVUuidFactory::instance().newUuid();
    launcher->info = ZVApplicationInfo { .componentId = launcher->componentId,
        .componentTag = tag,
        .componentUnique = QString(),
        .payload = record->toString(),
        .pushValue = QString() };
    launcher->doLaunch();
}

void ZVMetadataTabMedia::_ON_FileItemInfo(const QString& id)
{
    ZVTracerMixin::trace(lcZVMetadataTabMedia(), id);
    launch(m_parameters.recordViewerTag, id);
}

void ZVMetadataTabMedia::_ON_FileItemContent(const QString& id)
{
    ZVTracerMixin::trace(lcZVMetadataTabMedia(), id);
    launch(m_parameters.contentViewerTag, id);
}

void ZVMetadataTabMedia::_ON_FileUpload()
{
    ZVTracerMixin::trace(lcZVMetadataTabMedia());
    // The handler can be called without the menu, so it tests the same conditions as menuOptions
    // itself.
    if (m_parameters.readOnly || m_parameters.folder.isNotRecord())
        return;
    m_upload = ZVUploadDialog::open(this, m_parameters.folder.recordId());
    // New files come through the store.
    guarded(this, m_upload->result()).then([](bool answer) {
        qDebug().noquote() << QStringLiteral("UPLOAD DIALOG RETURNED ") + (answer ? QStringLiteral("true")
                                                                                   : QStringLiteral("false"));
    });
}

QFuture<void> ZVMetadataTabMedia::_ON_FileDownload()
{
    ZVTracerMixin::trace(lcZVMetadataTabMedia());
    if (m_selection.isEmpty())
        return QtFuture::makeReadyFuture();
    const auto* user = ServiceRegistry::find<ZVUserModel>();
    TempFileCreateFromFileIdParameters parameters;
    parameters.file(m_selection.constFirst());
    parameters.sessionId(user ? user->sessionId() : QString());
    parameters.tempfileExtension(QStringLiteral("download"));
    // The tab's address serves as the status id: it differs between tabs that exist at the same
    // time, while all downloads of one tab share it.
    const QString statusId = QString::number(quintptr(this));
    QPointer<ZVMetadataTabMedia> self(this);
    // The reply starts a second asynchronous step, the writing of the file. The unwrap joins the
    // two, so the returned future finishes after the writing and not when it begins. The last
    // handler reports a failed request and uses the failure up, so a caller sees a normal finish
    // in that case too.
    return guarded(this, Melvane::_singleton().TempFile().CreateFromFileId(parameters))
        .then([self, statusId](const TempFileCreateFromFileIdResult& answer) {
            // The texts are looked up through the widget, so a tab that went away while the
            // request ran ends here. The finished future gives both branches the same return type.
            if (!self)
                return QtFuture::makeReadyFuture();
            // The download tells the user of its own failure.
            return FileIo::instance()
                .writeTempfileToDownloadFolder(statusId, MelvaneText::of(self), answer.targetFilename(),
                    answer.tempfileExtension(), answer.tempfileId(), answer.tempfileSize())
                .then([](const QString&) { })
                .onFailed([](const std::exception&) { });
        })
        .unwrap()
        .onFailed([] { static_cast<void>(ZVErrorHandlingMixin::doReportErrorResult(std::current_exception())); });
}

void ZVMetadataTabMedia::_ON_FileDelete()
{
    ZVTracerMixin::trace(lcZVMetadataTabMedia());
    if (m_parameters.readOnly || m_selection.isEmpty())
        return;
    // A file that left the store meanwhile has nothing to delete.
    const std::optional<DatabaseObject> file = m_files->fetch(m_selection.constFirst());
    if (!file)
        return;
    // The language and the name are copied into the dialog's callbacks, which can run after this
    // method has returned.
    const bool dutch = MelvaneText::of(this).isDutch();
    const QString name = file->name();
    m_question = ZVYesNoDialog::show(this,
        { .header = [dutch] { return dutch ? QStringLiteral("Verwijderen") : QStringLiteral("Delete"); },
            .question =
                [dutch, name] {
                    QString text = dutch ? QStringLiteral("Verwijder bestand '") : QStringLiteral("Delete file '");
                    text += name;
                    text += QLatin1Char('\'');
                    return text;
                },
            .icon = ZVIcons::trash });
    // Only the id is kept for the answer. The file can change or vanish while the question is
    // open, so _doDelete fetches it again.
    const QString id = file->recordId();
    guarded(this, m_question->result()).then([this, id](const QString& answer) {
        qDebug().noquote() << QStringLiteral("YESNO DIALOG RETURNED ") + answer;
        // Any other answer leaves the file alone.
        if (answer == QLatin1String("yes"))
            _doDelete(id);
    });
}

// Not a silent test: a locked file also raises the message. It sees only the lock state in the
// store's record, so _doDelete still has to ask the server for the lock.
bool ZVMetadataTabMedia::_checkSelectionNotLocked(const DatabaseObject& file)
{
    if (!file.isLocked())
        return true;
    fireLocked();
    return false;
}

void ZVMetadataTabMedia::fireLocked()
{
    // Without an event bus the message is dropped.
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->ErrorEventHandling.FireError(MelvaneText::of(this).isDutch() ? QStringLiteral("Element is vergrendeld")
                                                                          : QStringLiteral("Item is locked"));
}

void ZVMetadataTabMedia::_doDelete(const QString& id)
{
    const std::optional<DatabaseObject> file = m_files->fetch(id);
    if (!file || !_checkSelectionNotLocked(*file))
        return;
    // The delete call goes out only after the server granted the lock. The order of the failure
    // handlers matters: the first takes just an ErrorResult, where the status "locked" gets the
    // friendly message, and the second takes whatever else was thrown. The other way round, the
    // general handler would swallow the locked case. The file is copied into the continuation, as
    // the local one is gone by then.
    guarded(this, RecordStore::takeLock(lockCall<EntityLocksLockParameters>(id)))
        .then([this, file = *file](const EntityLocksLockResult&) { _checkedDelete(file); })
        .onFailed([this](const ErrorResult& error) {
            // Another session holds the file.
            if (error.status() == QLatin1String("locked"))
                fireLocked();
            else
                static_cast<void>(ZVErrorHandlingMixin::doReportErrorResult(std::make_exception_ptr(error)));
        })
        .onFailed([] { static_cast<void>(ZVErrorHandlingMixin::doReportErrorResult(std::current_exception())); });
}

// Expects the lock on the file to be held already, which _doDelete sees to.
void ZVMetadataTabMedia::_checkedDelete(const DatabaseObject& file)
{
    FilePersisterDeleteFileByIdParameters parameters;
    parameters.file(file.recordId());
    // Copied for the failure handler, which can run when the referenced file no longer exists.
    const QString id = file.recordId();
    // The server's removal push takes the file out of the list; a failure gives the lock back.
    guarded(this, Melvane::_singleton().FilePersister().DeleteFileById(parameters))
        .then([](const FilePersisterDeleteFileByIdResult&) { })
        .onFailed([id] {
            const std::exception_ptr error = std::current_exception();
            // The class name and id have to match those lockCall sent when the lock was taken. The
            // lock is given back before the error is reported, and the report follows even when
            // there is no record store.
            if (auto* records = ServiceRegistry::find<RecordStore>())
                records->releaseLock(QStringLiteral("File"), id);
            static_cast<void>(ZVErrorHandlingMixin::doReportErrorResult(error));
        });
}
