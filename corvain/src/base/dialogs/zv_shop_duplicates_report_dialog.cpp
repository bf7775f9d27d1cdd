#include "base/dialogs/zv_shop_duplicates_report_dialog.h"

#include "core/flux/files_store.h"
#include "core/flux/folders_store.h"
#include "core/flux/future_helpers.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/io/file_io.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "core/mixins/zv_failure_report.h"
#include "core/models/zv_shared_models.h"
#include "core/models/zv_user_model.h"
#include "core/vo/database_object.h"
#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/zv_modal_route.h"

#include "pkg_core/extensions/date_time_extension.h"
#include "pkg_core/mixins/zv_formatters_mixin.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/folder_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/io/local_api_event_bus.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"
#include "pkg_rate_limit/zv_timer_source.h"
#include "pkg_widgets/animations/zv_spinner.h"
#include "pkg_widgets/dialog/zv_dialog.h"
#include "pkg_widgets/log/zv_log_viewer.h"

#include <pkg_state_management/zv_provider.h>

#include <QDateTime>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QUuid>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcZVShopDuplicatesReportDialog, "ZVShopDuplicatesReportDialog")

namespace {

const QString kShop = QStringLiteral("Shop");
const QChar kEnSpace(0x2002);
const QChar kEmSpace(0x2003);
const QString kBullet = QStringLiteral("\u2022");

void shopDuplicatesReportDialogTrace(const char* name)
{
    qCInfo(lcZVShopDuplicatesReportDialog).noquote() << QStringLiteral("ZVShopDuplicatesReportDialog.") + QLatin1String(name);
}

const ZVApiUserModel* shopDuplicatesReportDialogUserModel()
{
    return ServiceRegistry::find<ZVApiUserModel>();
}

QString userId()
{
    const ZVApiUserModel* user = shopDuplicatesReportDialogUserModel();
    return user ? user->userId() : QString();
}

QSet<QString> definitionIds(const QString& inputType)
{
    QSet<QString> ids;
    if (auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>()) {
        for (const DatabaseObject& definition : definitions->fetchAllByInputType(inputType))
            ids.insert(definition.recordId());
    }
    return ids;
}

// The folder names of a file's stack, joined by "/".
QString stackPath(const FilePersisterGetFileStackResult& stack)
{
    QStringList names;
    for (const JsonObjectV2& folder : stack.objects())
        names << folder.getString(QStringLiteral("name"));
    return names.join(u'/');
}

QFuture<FilePersisterGetFileStackResult> requestStack(const QString& fileId)
{
    FilePersisterGetFileStackParameters parameters;
    parameters.customer(loggedInCustomerId());
    parameters.file(fileId);
    return Melvane::_vertxRequest(
        QStringLiteral("zv.file.persister.get.file.stack"), parameters, FilePersisterGetFileStackResult());
}

bool programIsDutch()
{
    return MelvaneText::of(nullptr).isDutch();
}

} // namespace

// ---- the state

_ZVShopDuplicatesReportDialogState::_ZVShopDuplicatesReportDialogState(ZVTimerSource* timers, QObject* parent)
    : QObject(parent)
    , m_timers(timers ? timers : ZVTimerSource::defaultSource())
    , m_status(new ZVStatusMessageModel(this))
    , m_log(new ZVLogViewerStore(timers, this))
{
    shopDuplicatesReportDialogTrace("initState");
    if (auto* events = ServiceRegistry::find<LocalApiEventBus>())
        events->UserEventHandling.OnUserLoggedOut(this, &_ZVShopDuplicatesReportDialogState::_EB_UserLoggedOut);
}

_ZVShopDuplicatesReportDialogState::~_ZVShopDuplicatesReportDialogState()
{
    shopDuplicatesReportDialogTrace("dispose");
    ++m_generation;
    m_closeTimer.reset();
    if (auto* events = ServiceRegistry::find<LocalApiEventBus>())
        events->_disconnect(this, &_ZVShopDuplicatesReportDialogState::_EB_UserLoggedOut);
    (void)m_log->actions().clear.call();
}

QStringList _ZVShopDuplicatesReportDialogState::messages() const
{
    QStringList texts;
    for (const ZVLogInfo& line : m_log->fetchAll())
        texts << line.message;
    return texts;
}

bool _ZVShopDuplicatesReportDialogState::needsHashes(const ZVShopDuplicatesLinks& links)
{
    QSet<QString> media;
    for (const auto& [file, target] : links.links) {
        if (target.isEmpty())
            return false;
        media.insert(target);
    }
    return media.size() > 1;
}

ZVShopDuplicatesVerdict _ZVShopDuplicatesReportDialogState::decide(const ZVShopDuplicatesLinks& links)
{
    QStringList media;
    for (const auto& [file, target] : links.links) {
        // A file that leads nowhere known leaves the name unjudged, also when it is the name's only file.
        if (target.isEmpty())
            return ZVShopDuplicatesVerdict::notChecked;
        if (!media.contains(target))
            media << target;
    }
    if (media.size() < 2)
        return ZVShopDuplicatesVerdict::inOrder;
    QSet<QString> hashes;
    for (const QString& target : std::as_const(media))
        hashes.insert(links.hashes.value(target));
    if (hashes.size() > 1)
        return ZVShopDuplicatesVerdict::different;
    return hashes.contains(QString()) ? ZVShopDuplicatesVerdict::linkToNothing : ZVShopDuplicatesVerdict::inOrder;
}

QString _ZVShopDuplicatesReportDialogState::exportText(const QList<ZVLogInfo>& lines)
{
    QStringList messages;
    for (const ZVLogInfo& line : lines)
        messages << line.message;
    QString text = messages.join(u'\n');
    text.replace(kEmSpace, QStringLiteral("  "));
    text.replace(kEnSpace, QStringLiteral(" "));
    text.replace(kBullet, QStringLiteral("*"));
    return text;
}

QString _ZVShopDuplicatesReportDialogState::_getExportFilename()
{
    const ZVApiUserModel* user = shopDuplicatesReportDialogUserModel();
    return (user ? user->customerName() : QString()) + u'_' + QStringLiteral("shop_report") + u'_'
        + DateTimeExtension::toPathSuitableString(QDateTime::currentDateTime()) + QStringLiteral(".txt");
}

void _ZVShopDuplicatesReportDialogState::addLine(const QString& message, ErrorSeverity severity)
{
    (void)m_log->actions().add.call(ZVLogInfo { QUuid::createUuid().toString(QUuid::WithoutBraces), message,
        ZVFormattersMixin::formatTimestamp(QDateTime::currentMSecsSinceEpoch()), severity });
}

void _ZVShopDuplicatesReportDialogState::setStatus(const QString& message)
{
    m_status->message = message;
    m_status->notifyListeners();
}

void _ZVShopDuplicatesReportDialogState::setProcessing(bool processing)
{
    m_processing = processing;
    emit changed();
}

void _ZVShopDuplicatesReportDialogState::_ON_DuplicatesReport()
{
    shopDuplicatesReportDialogTrace("_ON_DuplicatesReport");
    if (m_processing)
        return;
    setProcessing(true);
    (void)m_log->actions().clear.call();
    auto run = std::make_shared<Run>();
    run->generation = ++m_generation;
    run->fileLinkDefinitions = definitionIds(QStringLiteral("FileLink"));
    run->trunkDefinitions = definitionIds(QStringLiteral("ShopTrunkOrderButton"));
    if (auto* folders = ServiceRegistry::find<FoldersStore>()) {
        if (const std::optional<DatabaseObject> root = folders->fetchByName(std::nullopt, kShop))
            run->shopRoot = root->recordId();
    }
    setStatus(QString());

    FolderPersisterGetFolderTreeIdsParameters tree;
    tree.customer(loggedInCustomerId());
    tree.user(userId());
    tree.folder(run->shopRoot);
    tree.includeRoot(true);
    onSettled(Melvane::_singleton().FolderPersister().GetFolderTreeIds(tree), this,
        [this, run](QFuture<FolderPersisterGetFolderTreeIdsResult> answer) {
            if (!isCurrent(run))
                return;
            try {
                run->treeIds = answer.result().ids();
            } catch (...) {
                fail(std::current_exception());
                return;
            }
            FilePersisterGetDuplicateFileNamesFromFileGroupParameters names;
            names.customer(loggedInCustomerId());
            names.user(userId());
            names.fileGroup(kShop);
            names.rootFolder(run->shopRoot);
            names.ids(run->treeIds);
            onSettled(Melvane::_singleton().FilePersister().GetDuplicateFileNamesFromFileGroup(names), this,
                [this, run](QFuture<FilePersisterGetDuplicateFileNamesFromFileGroupResult> named) {
                    if (!isCurrent(run))
                        return;
                    try {
                        run->names = named.result().names();
                    } catch (...) {
                        fail(std::current_exception());
                        return;
                    }
                    nextName(run);
                });
        });
}

void _ZVShopDuplicatesReportDialogState::fail(const std::exception_ptr& error)
{
    // The run ends here with what it has found so far and a line that says why; the buttons are offered again.
    // The server's own words go with the report below.
    const bool dutch = programIsDutch();
    addLine(ZVFailureReport::within(
                dutch ? QStringLiteral("Rapport afgebroken") : QStringLiteral("Report stopped"), error, dutch)
                .message,
        ErrorSeverity::error);
    (void)ZVErrorHandlingMixin::doReportErrorResult(error);
    setStatus(QString());
    if (!m_closing)
        setProcessing(false);
    emit runEnded();
}

void _ZVShopDuplicatesReportDialogState::nextName(const std::shared_ptr<Run>& run)
{
    if (!isCurrent(run))
        return;
    if (run->nameIndex >= run->names.size()) {
        finish(run);
        return;
    }
    const QString name = run->names.at(run->nameIndex);
    setStatus(name + QStringLiteral(" \u2022 ") + QString::number(run->names.indexOf(name) + 1) + QStringLiteral(" / ")
        + QString::number(run->names.size()));
    FilePersisterGetDuplicateIdsByFileNameFromFileGroupParameters parameters;
    parameters.customer(loggedInCustomerId());
    parameters.user(userId());
    parameters.fileGroup(kShop);
    parameters.name(name);
    parameters.rootFolder(run->shopRoot);
    parameters.ids(run->treeIds);
    onSettled(Melvane::_vertxRequest(QStringLiteral("zv.file.persister.get.duplicate.ids.by.file.name.from.file.group"),
                  parameters, FilePersisterGetDuplicateIdsByFileNameFromFileGroupResult()),
        this, [this, run](QFuture<FilePersisterGetDuplicateIdsByFileNameFromFileGroupResult> answer) {
            if (!isCurrent(run))
                return;
            try {
                run->fileIds = answer.result().ids();
            } catch (...) {
                fail(std::current_exception());
                return;
            }
            run->fileIndex = 0;
            run->current = {};
            resolveFile(run);
        });
}

void _ZVShopDuplicatesReportDialogState::resolveFile(const std::shared_ptr<Run>& run)
{
    if (!isCurrent(run))
        return;
    if (run->fileIndex < run->fileIds.size()) {
        const QString id = run->fileIds.at(run->fileIndex);
        auto* records = ServiceRegistry::find<RecordStore>();
        QFuture<void> fetched = records ? records->actions.fetch.call(id) : QtFuture::makeReadyFuture();
        onSettled(fetched, this, [this, run, id](QFuture<void>) {
            if (!isCurrent(run))
                return;
            auto* files = ServiceRegistry::find<FilesStore>();
            const std::optional<DatabaseObject> file = files ? files->fetch(id) : std::nullopt;
            ZVShopDuplicatesLinks& current = run->current;
            if (!file) {
                current.links.append({ id, QString() });
            } else {
                const QStringList carried = file->metadataDefinitions();
                QStringList links;
                bool trunk = false;
                for (const QString& definition : carried) {
                    if (run->fileLinkDefinitions.contains(definition) && !links.contains(definition))
                        links << definition;
                    trunk = trunk || run->trunkDefinitions.contains(definition);
                }
                auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
                const QString rid = file->recordId();
                if (links.isEmpty() || trunk) {
                    current.links.append({ id, id });
                } else if (links.size() == 1) {
                    const std::optional<DatabaseObject> definition
                        = definitions ? definitions->fetch(links.constFirst()) : std::nullopt;
                    if (!definition) {
                        current.links.append({ rid, QString() });
                    } else {
                        const QString value = file->getString(definition->getString(QStringLiteral("name")));
                        current.links.append({ rid, DatabaseObject::isRecordId(value) ? value : rid });
                    }
                } else {
                    QStringList names;
                    for (const QString& definitionId : std::as_const(links)) {
                        const std::optional<DatabaseObject> definition
                            = definitions ? definitions->fetch(definitionId) : std::nullopt;
                        names << (definition ? definition->getString(QStringLiteral("name"), QStringLiteral("--"))
                                             : QStringLiteral("--"));
                    }
                    reportMultipleLinks(rid, file->getString(QStringLiteral("name"), QStringLiteral("--")), names);
                }
            }
            ++run->fileIndex;
            resolveFile(run);
        });
        return;
    }

    const ZVShopDuplicatesLinks& current = run->current;
    const QString name = run->names.at(run->nameIndex);
    if (current.links.size() < run->fileIds.size()) {
        qCCritical(lcZVShopDuplicatesReportDialog).noquote() << QStringLiteral("resolved id count does not match");
        ++run->nameIndex;
        nextName(run);
        return;
    }
    if (decide(current) == ZVShopDuplicatesVerdict::notChecked) {
        int unresolved = 0;
        for (const auto& [file, target] : current.links)
            unresolved += target.isEmpty() ? 1 : 0;
        ++run->lineCount;
        addLine(kBullet + kEnSpace + name
                + (programIsDutch() ? QStringLiteral(": Niet gecontroleerd: %1 van %2 bestanden niet te herleiden.")
                                    : QStringLiteral(": Not checked: %1 of %2 files could not be resolved."))
                      .arg(unresolved)
                      .arg(current.links.size()),
            ErrorSeverity::warning);
        ++run->nameIndex;
        nextName(run);
        return;
    }
    if (!needsHashes(current)) {
        ++run->nameIndex;
        nextName(run);
        return;
    }
    QStringList media;
    for (const auto& [file, target] : current.links) {
        if (!media.contains(target))
            media << target;
    }
    nextHash(run, media);
}

void _ZVShopDuplicatesReportDialogState::nextHash(const std::shared_ptr<Run>& run, QStringList media)
{
    if (!isCurrent(run))
        return;
    if (!media.isEmpty()) {
        const QString target = media.takeFirst();
        FilePersisterGetFileHashByIdParameters parameters;
        parameters.file(target);
        onSettled(Melvane::_vertxRequest(
                      QStringLiteral("zv.file.persister.get.file.hash.by.id"), parameters, FilePersisterGetFileHashByIdResult()),
            this, [this, run, target, media](QFuture<FilePersisterGetFileHashByIdResult> answer) {
                if (!isCurrent(run))
                    return;
                try {
                    run->current.hashes.insert(target, answer.result().hash());
                } catch (const ErrorResult&) {
                    run->current.hashes.insert(target, QString());
                } catch (...) {
                    fail(std::current_exception());
                    return;
                }
                nextHash(run, media);
            });
        return;
    }
    const QString name = run->names.at(run->nameIndex);
    switch (decide(run->current)) {
    case ZVShopDuplicatesVerdict::linkToNothing:
        ++run->lineCount;
        addLine(kBullet + kEnSpace + name + QStringLiteral(": Error: files link to nothing."), ErrorSeverity::warning);
        nextStack(run, 0, false);
        return;
    case ZVShopDuplicatesVerdict::different:
        ++run->lineCount;
        addLine(kBullet + kEnSpace + name + QStringLiteral(": Not all files link to the same media."),
            ErrorSeverity::warning);
        nextStack(run, 0, true);
        return;
    case ZVShopDuplicatesVerdict::inOrder:
    case ZVShopDuplicatesVerdict::notChecked:
        break;
    }
    ++run->nameIndex;
    nextName(run);
}

void _ZVShopDuplicatesReportDialogState::nextStack(const std::shared_ptr<Run>& run, qsizetype index, bool withHashes)
{
    if (!isCurrent(run))
        return;
    const ZVShopDuplicatesLinks& current = run->current;
    if (index >= current.links.size()) {
        if (withHashes)
            qCCritical(lcZVShopDuplicatesReportDialog).noquote()
                << QStringLiteral("error: not all files link to the same media");
        ++run->nameIndex;
        nextName(run);
        return;
    }
    const auto [file, target] = current.links.at(index);
    onSettled(requestStack(file), this,
        [this, run, index, withHashes, target](QFuture<FilePersisterGetFileStackResult> answer) {
            if (!isCurrent(run))
                return;
            QString path;
            try {
                path = stackPath(answer.result());
            } catch (...) {
                fail(std::current_exception());
                return;
            }
            QString line = kEmSpace + kBullet + kEnSpace + path;
            if (withHashes) {
                const QString hash = run->current.hashes.value(target);
                line += QStringLiteral(" -> ") + (hash.isEmpty() ? QStringLiteral("nothing") : hash);
            }
            ++run->lineCount;
            addLine(line, ErrorSeverity::info);
            nextStack(run, index + 1, withHashes);
        });
}

void _ZVShopDuplicatesReportDialogState::reportMultipleLinks(
    const QString& fileId, const QString& fileName, const QStringList& definitionNames)
{
    const int generation = m_generation;
    // Not awaited: the line comes whenever the stack does.
    onSettled(requestStack(fileId), this,
        [this, generation, fileName, definitionNames](QFuture<FilePersisterGetFileStackResult> answer) {
            if (generation != m_generation)
                return;
            try {
                addLine(kBullet + kEnSpace + stackPath(answer.result()) + u'/' + fileName
                        + QStringLiteral(": Contains multiple file links (not allowed): ")
                        + definitionNames.join(QStringLiteral(", ")) + u'.',
                    ErrorSeverity::info);
            } catch (...) {
                (void)ZVErrorHandlingMixin::doReportErrorResult(std::current_exception());
            }
        });
}

void _ZVShopDuplicatesReportDialogState::finish(const std::shared_ptr<Run>& run)
{
    if (run->lineCount == 0 && m_log->isEmpty())
        addLine(QStringLiteral("Everything looks fine..."), ErrorSeverity::ok);
    addLine(QStringLiteral("Ready..."), ErrorSeverity::ok);
    qCInfo(lcZVShopDuplicatesReportDialog).noquote() << QStringLiteral("Ready...");
    setStatus(QString());
    if (!m_closing)
        setProcessing(false);
    emit runEnded();
}

void _ZVShopDuplicatesReportDialogState::_ON_ExportClick()
{
    shopDuplicatesReportDialogTrace("_ON_ExportClick");
    FileIo::instance().writeStringToDownloadFolderWithNotification(exportText(m_log->fetchAll()), _getExportFilename());
}

void _ZVShopDuplicatesReportDialogState::_ON_CloseClick()
{
    shopDuplicatesReportDialogTrace("_ON_CloseClick");
    if (m_closing)
        return;
    m_closing = true;
    setProcessing(true);
    QPointer<_ZVShopDuplicatesReportDialogState> self(this);
    m_closeTimer = m_timers->startOneShot(closeDelayMs, [self] {
        if (self)
            emit self->closeRequested(QStringLiteral("no"));
    });
}

void _ZVShopDuplicatesReportDialogState::_EB_UserLoggedOut(const UserLoggedOutEvent&)
{
    shopDuplicatesReportDialogTrace("_EB_UserLoggedOut");
    emit closeRequested(QStringLiteral("no"));
}

// ---- the dialog

ZVShopDuplicatesReportDialog::ZVShopDuplicatesReportDialog(QSize window, ZVTimerSource* timers, QWidget* parent)
    : QWidget(parent)
    , m_state(new _ZVShopDuplicatesReportDialogState(timers, this))
    , m_result(std::make_shared<QPromise<QString>>())
{
    setObjectName(QStringLiteral("shopDuplicatesReportDialog"));
    m_result->start();
    // The state owns the status message; the provider only offers it below the dialog.
    new ZVProvider<ZVStatusMessageModel>(this, [this](QObject*) { return m_state->statusMessage(); }, false);
    const double width = window.width() * 0.8;
    const double height = window.height() * 0.8;

    m_viewer = new ZVLogViewer(m_state->log(), { .padding = QMargins(), .timers = timers });
    m_viewer->setObjectName(QStringLiteral("duplicatesLog"));
    m_viewer->setMinimumHeight(int(std::max(100.0, height - 164)));
    // The body lays its children out at their own width; the log takes the dialog's whole width.
    m_viewer->setMinimumWidth(int(width));

    m_export = new ZVExportButton({ .onPressed = [this] { m_state->_ON_ExportClick(); }, .showLabel = true });
    m_export->setObjectName(QStringLiteral("exportLog"));
    m_close = new ZVCloseButton({ .onPressed = [this] { m_state->_ON_CloseClick(); }, .showLabel = true });
    m_close->setObjectName(QStringLiteral("closeDialog"));
    m_duplicates = new ZVDuplicatesButton({ .onPressed = [this] { m_state->_ON_DuplicatesReport(); }, .showLabel = true });
    m_duplicates->setObjectName(QStringLiteral("runDuplicates"));
    auto* buttons = new QWidget;
    buttons->setMinimumWidth(int(width - 40));
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_export);
    row->addStretch(1);
    row->addWidget(m_close);
    row->addSpacing(20);
    row->addWidget(m_duplicates);

    m_frame = new ZVDialog(width, height,
        { new ZVDialogHeader([this] {
             return MelvaneText::of(this).isDutch() ? QStringLiteral("Webwinkel dubbele artikelen rapport")
                                                    : QStringLiteral("Shop item duplicates report");
         }),
            new ZVDialogBody({ m_viewer }, QMargins(), ZVDialogBody::Alignment::start), new ZVDialogFooter({ buttons }) });
    m_frame->setEscapeButton(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);

    connect(m_state, &_ZVShopDuplicatesReportDialogState::changed, this, &ZVShopDuplicatesReportDialog::render);
    connect(m_state->statusMessage(), &ZVChangeNotifier::changed, this, &ZVShopDuplicatesReportDialog::render);
    m_state->log()->actions().add.listen(this, [this](const ZVLogInfo&) { render(); });
    m_state->log()->actions().clear.listen(this, [this](const std::nullptr_t&) { render(); });
    connect(m_state, &_ZVShopDuplicatesReportDialogState::closeRequested, this, [this](const QString&) { cancel(); });
    render();
}

ZVShopDuplicatesReportDialog::~ZVShopDuplicatesReportDialog()
{
    if (!m_closed) {
        m_closed = true;
        m_result->addResult(QStringLiteral("no"));
        m_result->finish();
    }
}

ZVShopDuplicatesReportDialog* ZVShopDuplicatesReportDialog::open(QWidget* context, ZVTimerSource* timers)
{
    const QWidget* window = context ? context->window() : nullptr;
    auto* dialog = new ZVShopDuplicatesReportDialog(window ? window->size() : QSize(1280, 800), timers);
    ZVModalRoute* route = ZVModalRoute::open(
        context, dialog, { .barrierColor = QColor::fromRgba(0x8A000000), .barrierDismissible = false, .animate = false });
    connect(dialog, &ZVShopDuplicatesReportDialog::closed, route, &ZVModalRoute::dismiss);
    return dialog;
}

QString ZVShopDuplicatesReportDialog::statusText() const
{
    const QString message = m_state->statusMessage()->message;
    return message.isEmpty() ? QStringLiteral("--") : message;
}

QWidget* ZVShopDuplicatesReportDialog::makeBusyBox()
{
    // The dialog's frame deletes its indicator when it is set again, so each busy spell gets a new box.
    auto* busyBox = new QWidget;
    busyBox->setObjectName(QStringLiteral("duplicatesBusyBox"));
    busyBox->setAttribute(Qt::WA_StyledBackground);
    busyBox->setStyleSheet(QStringLiteral("#duplicatesBusyBox { background: white; border-radius: 8px; }"));
    auto* shadow = new QGraphicsDropShadowEffect(busyBox);
    shadow->setBlurRadius(16);
    shadow->setOffset(0, 2);
    busyBox->setGraphicsEffect(shadow);
    auto* box = new QVBoxLayout(busyBox);
    box->setContentsMargins(24, 16, 24, 16);
    box->addWidget(new ZVProcessingAnimation(0.5), 0, Qt::AlignHCenter);
    m_statusLabel = new QLabel;
    m_statusLabel->setObjectName(QStringLiteral("duplicatesStatus"));
    m_statusLabel->setTextFormat(Qt::PlainText);
    m_statusLabel->setAlignment(Qt::AlignCenter);
    m_statusLabel->setStyleSheet(QStringLiteral("color: black;"));
    m_statusLabel->setText(statusText());
    box->addWidget(m_statusLabel);
    m_busyBox = busyBox;
    return busyBox;
}

void ZVShopDuplicatesReportDialog::render()
{
    const bool processing = m_state->isProcessing();
    if (m_statusLabel)
        m_statusLabel->setText(statusText());
    m_export->setVisible(m_state->log()->isNotEmpty());
    m_export->setDisabledState(processing);
    m_close->setDisabledState(processing);
    m_duplicates->setDisabledState(processing);
    if (!processing) {
        if (m_frame->isBusy())
            m_frame->setBusy(false);
    }
    else if (m_state->isClosing())
        m_frame->setBusy(true);
    else if (!m_frame->isBusy() || !m_busyBox || m_frame->progressIndicator() != m_busyBox)
        m_frame->setBusy(true, makeBusyBox());
}

void ZVShopDuplicatesReportDialog::cancel()
{
    if (m_closed)
        return;
    m_closed = true;
    m_result->addResult(QStringLiteral("no"));
    m_result->finish();
    emit closed(QStringLiteral("no"));
}
