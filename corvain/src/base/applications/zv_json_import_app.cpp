/*
 * Shows a screen that uploads JSON files to temporary storage and has the server import them one
 * at a time. The browse button's callbacks fill the queue of uploaded files; the import button
 * sends its head, and the server's answer arrives as a push on a reply address of this screen's
 * own. Each push adds to the log, removes the head and starts the next file, until the queue is
 * empty or an error or timeout ends the run. The handlers change shared state and then call
 * refresh(), which brings the widgets in line with it. A run that changed records ends with a
 * reload of the target folder and a dialog for the changed templates.
 */
#include "base/applications/zv_json_import_app.h"

#include "base/dialogs/zv_plumetta_formatter_dialog.h"
#include "core/factories/zv_widget_factory.h"
#include "core/flux/files_store.h"
#include "core/flux/folders_store.h"
#include "core/flux/future_helpers.h"
#include "core/flux/record_store.h"
#include "core/io/local_event_bus.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "core/mixins/zv_failure_report.h"
#include "core/models/zv_shared_models.h"
#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/platform/zv_browse_file_and_upload_button.h"
#include "widgets/platform/zv_report_view.h"
#include "widgets/platform/zv_upload_host_texts.h"
#include "widgets/zv_folder_path.h"
#include "widgets/zv_form_field.h"

#include "pkg_core/extensions/int_extension.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/json_importer.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"
#include "pkg_melvane_api/services/service_urls.h"
#include "pkg_rate_limit/zv_timer_source.h"
#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/dialog/zv_dialog.h"
#include "pkg_widgets/input/zv_check_box.h"

#include <pkg_state_management/zv_provider.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcZVJsonImportApp, "ZVJsonImportApp", QtWarningMsg)

namespace {

// The constant exists for its initialiser, which registers the creator, so that the widget factory
// can build this screen from its tag.
const bool zvJsonImportAppRegistered = ZVWidgetFactory::registerCreator(
    ZVJsonImportApp::tag, [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
        return ZVJsonImportApp::create(key, parameters);
    });

} // namespace

// Without a timer source the default one is used; passing one lets the caller control the result
// timeout. The reply address is a fresh UUID for each instance, which keeps the results of two
// open import screens apart.
ZVJsonImportApp::ZVJsonImportApp(
    const QString& key, std::optional<JsonObjectV2> parameters, ZVTimerSource* timers, QWidget* parent)
    : ZVScaffoldedApplication(key, std::move(parameters), parent)
    , m_timers(timers ? timers : ZVTimerSource::defaultSource())
    , _replyAddress(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    (void)zvJsonImportAppRegistered;
    trace("initState");
    new ZVProvider<ZVFormFieldInfoModel>(this, [](QObject*) { return new ZVFormFieldInfoModel(488, 150); });

    QPointer<ZVJsonImportApp> self(this);
    // The limit arrives asynchronously, possibly before the body is built; refresh() copes with
    // both cases and hands the new limit to the browse button.
    onSettled(Melvane::_singleton().FilePersister().GetMaximumUploadContentLength(
                  FilePersisterGetMaximumUploadContentLengthParameters()),
        this, [this](QFuture<FilePersisterGetMaximumUploadContentLengthResult> answer) {
            try {
                _maximumContentLength = answer.result().numericValue();
            } catch (...) {
                // Nothing is shown: the size stays 0 and every file that is not empty is too large.
                qCWarning(lcZVJsonImportApp).noquote() << ZVErrorHandlingMixin::failureMessage(std::current_exception());
            }
            refresh();
        });

    // The constructor's own argument of this name was moved into the base class, so the parameters
    // are read back from there. The target stays empty when there is no payload, no folders store
    // or no such folder in it.
    const std::optional<JsonObjectV2>& given = ZVScaffoldedApplication::parameters();
    if (given && given->isNotEmpty()) {
        _payload = ZVJsonImportAppPayload::fromString(given->getString(QStringLiteral("payload"), QStringLiteral("{}")));
        if (auto* folders = ServiceRegistry::find<FoldersStore>()) {
            if (const std::optional<DatabaseObject> folder = folders->fetch(_payload->context()))
                _target = *folder;
        }
    }
    buildWhenPlaced();
}

ZVJsonImportApp::~ZVJsonImportApp()
{
    trace("dispose");
    m_resultWait.reset();
    // A push that comes after the screen has gone finds no handler.
    stopListening();
}

ZVJsonImportApp* ZVJsonImportApp::create(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVJsonImportApp(key, parameters);
}

// Returns a function rather than a text, so the language is chosen at each call and a language
// switch is followed. The given widget decides the language while it lives, and this screen after
// that.
std::function<QString()> ZVJsonImportApp::caption(QWidget* context) const
{
    QPointer<QWidget> where(context);
    QPointer<const ZVJsonImportApp> self(this);
    return [where, self] {
        const QWidget* reference = where ? where.data() : self.data();
        return pick(reference, QStringLiteral("JSON import"), QStringLiteral("JSON importeren"));
    };
}

void ZVJsonImportApp::trace(const char* name) const
{
    qCInfo(lcZVJsonImportApp).noquote() << QStringLiteral("ZVJsonImportApp.") + QLatin1String(name);
}

bool ZVJsonImportApp::isDutch() const
{
    return MelvaneText::of(this).isDutch();
}

QString ZVJsonImportApp::fileNameOf(const TemporaryUploadResponse& file)
{
    return ZVUploadHostTexts::fileName(file);
}

QString ZVJsonImportApp::sizeText() const
{
    return ZVUploadHostTexts::sizeText(_maximumContentLength, isDutch());
}

QString ZVJsonImportApp::targetText() const
{
    return _target.isEmpty() || !m_targetPath ? QStringLiteral("--") : m_targetPath->text();
}

QString ZVJsonImportApp::filesLabel() const
{
    return ZVUploadHostTexts::filesLabel(_fileInfo.size(), isDutch());
}

QString ZVJsonImportApp::filesText() const
{
    return ZVUploadHostTexts::filesText(_fileInfo);
}

ZVIconButton* ZVJsonImportApp::copyButton() const
{
    // isHidden() tells whether the button itself was hidden, not whether it is on screen, so the
    // answer also holds while the window around it is not shown.
    return m_copy && !m_copy->isHidden() ? m_copy : nullptr;
}

bool ZVJsonImportApp::isBusyShown() const
{
    return m_busy && !m_busy->isHidden();
}

// Builds the widgets once and leaves their changing content to refresh(). The callbacks hold a
// guarded pointer, because a widget may still call back while this screen is being destroyed.
QWidget* ZVJsonImportApp::renderBody()
{
    QPointer<ZVJsonImportApp> self(this);
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("jsonImportForm"));
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // refresh() takes this pointer as the sign that the body exists and then uses the other
    // widgets unchecked, so they must all be set before refresh() is called at the end.
    m_size = ZVUploadHostTexts::plainLabel(QStringLiteral("jsonImportSize"));
    column->addWidget(new ZVFormField(picked(QStringLiteral("Size"), QStringLiteral("Grootte")), m_size,
        { .dividerLines = ZVFormFieldDividerLines::both }));

    auto* targetBox = new QWidget;
    auto* targetLayout = new QHBoxLayout(targetBox);
    targetLayout->setContentsMargins(0, 0, 0, 0);
    // The path is built once, from the target found by the constructor; refresh() merely switches
    // between it and the "--" label. Without a target an empty Folder record stands in, and the
    // path stays hidden.
    m_targetPath = new ZVFolderPath(_target.isEmpty() ? DatabaseObject::forKlass(QStringLiteral("Folder")) : _target,
        { .skipRoot = true, .clickable = false });
    m_targetPath->setObjectName(QStringLiteral("jsonImportTarget"));
    m_noTarget = ZVUploadHostTexts::plainLabel(QStringLiteral("jsonImportNoTarget"));
    m_noTarget->setText(QStringLiteral("--"));
    targetLayout->addWidget(m_targetPath);
    targetLayout->addWidget(m_noTarget);
    column->addWidget(new ZVFormField(picked(QStringLiteral("Target"), QStringLiteral("Bestemming")), targetBox));

    m_filesText = new ZVReportView(QStringLiteral("jsonImportFiles"), ZVReportView::Kind::fileNames);
    // The label is a function because its text depends on the number of files and on the language;
    // refresh() has it evaluated again.
    m_filesRow = new ZVFormField([this] { return filesLabel(); }, m_filesText);
    column->addWidget(m_filesRow);

    m_signalBox = new ZVCheckBox(_signal, { .onChanged = [self](bool value) {
        if (self) {
            self->_signal = value;
            self->refresh();
        }
    } });
    m_signalBox->setObjectName(QStringLiteral("signalChanges"));
    column->addWidget(new ZVFormField([] { return QStringLiteral("Signal changes"); }, m_signalBox));
    m_triggerBox = new ZVCheckBox(_trigger, { .onChanged = [self](bool value) {
        if (self) {
            self->_trigger = value;
            self->refresh();
        }
    } });
    m_triggerBox->setObjectName(QStringLiteral("triggerWorkflows"));
    column->addWidget(new ZVFormField([] { return QStringLiteral("Trigger workflows"); }, m_triggerBox));

    m_busy = new QWidget;
    m_busy->setObjectName(QStringLiteral("jsonImportBusy"));
    m_busy->setFixedHeight(42);
    auto* busyLayout = new QVBoxLayout(m_busy);
    busyLayout->setContentsMargins(0, 12, 0, 12);
    auto* bar = new QProgressBar;
    // An empty range makes Qt show a busy bar without a percentage, which fits a wait whose length
    // is unknown.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(6);
    busyLayout->addWidget(bar);
    column->addWidget(m_busy);

    auto* resultBox = new QWidget;
    auto* resultLayout = new QHBoxLayout(resultBox);
    resultLayout->setContentsMargins(0, 0, 0, 0);
    m_result = new ZVReportView(QStringLiteral("jsonImportResult"));
    resultLayout->addWidget(m_result, 1);
    m_copy = new ZVIconButton(ZVIcons::copy, [self] {
        if (self)
            self->_ON_CopyClick();
    },
        { .tooltip = [self] { return self && self->isDutch() ? QStringLiteral("Kopiëren") : QStringLiteral("Copy"); } });
    m_copy->setObjectName(QStringLiteral("copyLog"));
    resultLayout->addWidget(m_copy, 0, Qt::AlignTop | Qt::AlignRight);
    column->addWidget(new ZVFormField(picked(QStringLiteral("Result"), QStringLiteral("Resultaat")), resultBox));
    column->addStretch();

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("jsonImportScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(form);

    ZVFileUploadConfig upload;
    upload.showLabel = true;
    // Gets a bare configuration here; the callbacks, the size limit and the file filter follow
    // with the refresh() below.
    m_browse = new ZVBrowseFileAndUploadButton(upload);
    m_browse->setObjectName(QStringLiteral("browseJsonFiles"));
    m_import = new ZVImportButton({ .onPressed = [self] {
        if (self)
            self->_ON_Import();
    },
        .showLabel = true });
    m_import->setObjectName(QStringLiteral("importButton"));
    auto* buttons = new QWidget;
    buttons->setFixedWidth(640);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->addWidget(m_browse);
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_import);

    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("jsonImportPanel"));
    panel->setFixedWidth(680);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);
    // The scroll area takes the stretch and the footer stays outside it, so a long log cannot push
    // the buttons out of view.
    panelLayout->addWidget(scroll, 1);
    panelLayout->addWidget(new ZVDialogFooter({ buttons }, 0));

    auto* body = new QWidget;
    auto* bodyLayout = new QHBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addStretch(1);
    bodyLayout->addWidget(panel);
    bodyLayout->addStretch(1);
    refresh();
    return body;
}

// Texts chosen in refresh(), such as the size and the file count label, would otherwise stay in
// the former language.
void ZVJsonImportApp::changeEvent(QEvent* event)
{
    ZVScaffoldedApplication::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

// Brings the widgets in line with the state fields. Whoever changes _isProcessing, _log,
// _fileInfo, the check box values or the size limit has to call it afterwards, since nothing else
// updates the screen.
void ZVJsonImportApp::refresh()
{
    // The size answer or a language change can come before the body is built; nothing is lost, as
    // renderBody() ends with a refresh of its own.
    if (!m_size)
        return;
    m_size->setText(sizeText());
    m_targetPath->setVisible(!_target.isEmpty());
    m_noTarget->setVisible(_target.isEmpty());
    m_filesText->setText(filesText());
    if (auto* row = qobject_cast<ZVFormField*>(m_filesRow); row && row->labelWidget())
        row->labelWidget()->refresh();
    m_signalBox->setValue(_signal);
    m_triggerBox->setValue(_trigger);
    m_busy->setVisible(_isProcessing);
    m_result->setText(_log);
    // "--" marks a log without content, so there is nothing to copy then.
    m_copy->setVisible(!_log.isEmpty() && _log != QLatin1String("--"));

    QPointer<ZVJsonImportApp> self(this);
    // The configuration is built anew each time because the disabled flag and the size limit in it
    // change during the life of the screen.
    ZVFileUploadConfig upload;
    upload.onBrowseStart = [self] {
        if (self)
            self->_ON_BrowseStart();
    };
    upload.onFilename = [self](const QString& path) {
        if (self)
            self->_ON_Filename(path);
    };
    upload.onProgress = [self](int index, int total) {
        if (self)
            self->_ON_Progress(index, total);
    };
    upload.onUpload = [self](const TemporaryUploadResponse& uploaded, const TempfileUploadResponse& stored) {
        if (self)
            self->_ON_Upload(uploaded, stored);
    };
    upload.onBrowseReady = [self] {
        if (self)
            self->_ON_BrowseReady();
    };
    upload.disabled = _isProcessing;
    upload.allowMultiple = true;
    upload.allowedExtensions = { QStringLiteral(".json") };
    upload.maximumContentLength = _maximumContentLength;
    upload.uploadMode = UploadMode::volatile_;
    upload.showLabel = true;
    m_browse->setConfig(upload);
    m_import->setDisabledState(!isImportEnabled());
}

// A new selection replaces the former one: queue, gathered record ids and log start afresh. The
// screen counts as processing until _ON_BrowseReady(), which keeps the browse button disabled
// during the upload.
void ZVJsonImportApp::_ON_BrowseStart()
{
    trace("_ON_BrowseStart");
    _isProcessing = true;
    _log = QStringLiteral("--");
    _fileInfo.clear();
    _recordIds.clear();
    refresh();
}

void ZVJsonImportApp::_ON_Filename(const QString& path)
{
    trace("_ON_Filename");
    qCDebug(lcZVJsonImportApp).noquote() << path;
}

void ZVJsonImportApp::_ON_Progress(int index, int total)
{
    trace("_ON_Progress");
    qCDebug(lcZVJsonImportApp).noquote() << QString::number(index) + u'/' + QString::number(total);
}

void ZVJsonImportApp::_ON_Upload(const TemporaryUploadResponse& uploaded, const TempfileUploadResponse&)
{
    trace("_ON_Upload");
    // Files are queued in the order in which their uploads complete, and the import follows that
    // same order.
    _fileInfo << uploaded;
    refresh();
}

void ZVJsonImportApp::_ON_BrowseReady()
{
    trace("_ON_BrowseReady");
    _isProcessing = false;
    refresh();
}

void ZVJsonImportApp::_ON_CopyClick()
{
    trace("_ON_CopyClick");
    ZVUploadHostTexts::copyReport(_log, isDutch());
}

void ZVJsonImportApp::_ON_Import()
{
    trace("_ON_Import");
    // constFirst() below needs a queue that is not empty, so isImportEnabled() must not let an
    // empty one through.
    if (!isImportEnabled())
        return;
    _isProcessing = true;
    // Emptied rather than set to "--", because the results of the run are appended to it.
    _log.clear();
    refresh();
    importFile(_fileInfo.constFirst());
}

void ZVJsonImportApp::listen()
{
    // At most one handler is registered at a time; a second one on the same address would process
    // a push twice.
    if (m_resultHandler)
        return;
    QPointer<ZVJsonImportApp> self(this);
    m_resultHandler = Melvane::_singleton().JsonImporter().OnImportResult(
        makeVertxHandler([self](const VertxPayload& payload, const VertxReply&) {
            if (self)
                self->_KW_ImportResultTalkback(payload.body);
        }),
        _replyAddress);
}

// Clearing the handler after unregistering lets listen() register again for the next file, and
// makes a repeated call return at once. The address must be the one used in listen().
void ZVJsonImportApp::stopListening()
{
    if (!m_resultHandler)
        return;
    Melvane::_singleton().JsonImporter().UnregisterOnImportResult(m_resultHandler, _replyAddress);
    m_resultHandler = {};
}

void ZVJsonImportApp::startResultWait()
{
    // The name is taken now, because the queue may have changed by the time the wait ends.
    const QString name = _fileInfo.isEmpty() ? QString() : fileNameOf(_fileInfo.constFirst());
    QPointer<ZVJsonImportApp> self(this);
    m_resultWait = m_timers->startOneShot(resultWaitMs, [self, name] {
        if (!self)
            return;
        // Rounds up to whole seconds, so the message never names a shorter time than was waited:
        // 1500 ms would give 2499 / 1000 = 2, and 2000 ms gives 2999 / 1000 = 2.
        const QString seconds = QString::number((resultWaitMs + 999) / 1000);
        self->_KT_Error(self->isDutch()
                ? QStringLiteral("Geen resultaat van de server voor ") + name + QStringLiteral(" binnen ") + seconds
                    + QStringLiteral(" s")
                : QStringLiteral("No result from the server for ") + name + QStringLiteral(" within ") + seconds
                    + QStringLiteral(" s"));
    });
}

void ZVJsonImportApp::importFile(const TemporaryUploadResponse& file)
{
    trace("importFile");
    // The handler and the timeout are in place before the request goes out, so a result that comes
    // quickly is not missed and a silent server cannot leave the screen busy.
    listen();
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    JsonImporterImportParameters parameters;
    parameters.customer(user ? user->customerId() : QString());
    parameters.targetId(targetId());
    parameters.tempfileId(file.tempfileId());
    parameters.tempfileExtension(file.tempfileExtension());
    parameters.sessionId(user ? user->sessionId() : ServiceUrls::sessionId());
    parameters.signal(_signal);
    parameters.trigger(_trigger);
    parameters.replyAddress(_replyAddress);
    startResultWait();
    // Only a failure of the call is handled here. Success means no more than that the request was
    // answered; the outcome of the import comes as a push to _KW_ImportResultTalkback().
    onSettled(Melvane::_singleton().JsonImporter().Import(parameters), this,
        [this, name = fileNameOf(file)](QFuture<JsonImporterImportResult> answer) {
            try {
                // The future has settled already, so this does not block; it rethrows the stored
                // exception, if there is one.
                answer.waitForFinished();
            } catch (...) {
                // The log does not wrap: what failed and why stand on lines of their own.
                const bool dutch = isDutch();
                _KT_Error(ZVUploadHostTexts::importFailed(name, dutch) + QStringLiteral(":\n")
                    + ZVFailureReport::reasonOf(std::current_exception(), dutch).withDetails());
            }
        });
}

void ZVJsonImportApp::_KW_ImportResultTalkback(const JsonObjectV2& payload)
{
    trace("_KW_ImportResultTalkback");
    // Handler and timeout belong to a single file; importFile() sets up new ones for the next.
    stopListening();
    m_resultWait.reset();
    // A push for a run that has already ended (failed or timed out) changes nothing.
    if (!_isProcessing || _fileInfo.isEmpty())
        return;
    const JsonImporterImportResultMessagePayload result(payload);
    // The log grows by one block per file. With "a.json" and the message "ok" the first block is a
    // line break, the name, an empty line and "ok"; the block of the next file follows it.
    const QString text = _log + u'\n' + fileNameOf(_fileInfo.constFirst()) + u'\n' + u'\n' + result.message();
    _log = text.isEmpty() ? QStringLiteral("--") : text;
    _recordIds << result.ids();
    // The head stays in the queue until its result is in, because its name is needed for the log
    // and the timeout message.
    _fileInfo.removeFirst();
    if (_fileInfo.isEmpty()) {
        _KT_Ready();
        if (!_recordIds.isEmpty())
            _doAfterRun();
        return;
    }
    refresh();
    importFile(_fileInfo.constFirst());
}

// Ends the whole run, not just the current file: the waiting files and the gathered ids are
// dropped, so no templates are handed over. The message takes the place of the log, and the files
// have to be chosen again for another try.
void ZVJsonImportApp::_KT_Error(const QString& message)
{
    trace("_KT_Error");
    stopListening();
    m_resultWait.reset();
    _fileInfo.clear();
    _recordIds.clear();
    _log = message.isEmpty() ? QStringLiteral("--") : message;
    _isProcessing = false;
    refresh();
    emit runEnded();
}

void ZVJsonImportApp::_KT_Ready()
{
    trace("_KT_Ready");
    _isProcessing = false;
    refresh();
    // Emitted before _doAfterRun() starts, so a listener cannot assume that the folder has been
    // reloaded yet.
    emit runEnded();
}

void ZVJsonImportApp::_doAfterRun()
{
    trace("_doAfterRun");
    auto* records = ServiceRegistry::find<RecordStore>();
    auto* files = ServiceRegistry::find<FilesStore>();
    const std::optional<DatabaseObject> folder
        = records && !_target.isEmpty() ? records->fetch(_target.recordId()) : std::nullopt;
    // Without a target folder in the record store, or without a files store, there is nothing to
    // reload and the run ends quietly.
    if (!folder || !files)
        return;
    // A copy, because a new browse clears _recordIds while the reload may still be under way.
    const QStringList changed = _recordIds;
    QPointer<ZVJsonImportApp> self(this);
    onSettled(files->actions.fetch.call(*folder), this, [self, changed](QFuture<void> reloaded) {
        try {
            reloaded.waitForFinished();
        } catch (...) {
            // The files store has reported it; no hand-off without the reloaded files.
            return;
        }
        // The zero timer lets the reload callback return first, so the dialog opens from the event
        // loop. With the screen as its context it does not fire once the screen is gone.
        QTimer::singleShot(0, self, [self, changed] {
            auto* store = ServiceRegistry::find<RecordStore>();
            if (!self || !store)
                return;
            QList<DatabaseObject> templates;
            QStringList ids;
            for (const QString& id : changed) {
                const std::optional<DatabaseObject> record = store->fetch(id);
                // A record changed by several files is handed over once: the ids r1, r2, r1 give
                // r1 and r2, if both are templates. Ids that the store does not hold are passed
                // over.
                if (record && record->fileType() == QLatin1String("pdf-template") && !ids.contains(record->recordId())) {
                    templates << *record;
                    ids << record->recordId();
                }
            }
            qCDebug(lcZVJsonImportApp).noquote() << QStringLiteral(".");
            qCDebug(lcZVJsonImportApp).noquote() << QStringLiteral("Changed record count: ") + QString::number(ids.size());
            qCDebug(lcZVJsonImportApp).noquote() << QStringLiteral(".");
            if (templates.isEmpty())
                return;
            emit self->templatesHandedOver(ids);
            (void)ZVPlumettaFormatterDialog::show(self, PlumettaFormatterDialogPayload(self->id(), templates));
        });
    });
}
