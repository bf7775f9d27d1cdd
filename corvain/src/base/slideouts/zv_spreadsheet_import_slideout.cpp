/*
 * Runs a side panel that uploads spreadsheets and has the server import them one at a time. The
 * constructor reads the parameters, subscribes to a talk-back address of its own, looks up the
 * target folder and builds the widgets; the destructor gives the subscription, the status line and
 * the folder lock back. Handlers change the state fields and then call refresh(), which carries
 * that state to the widgets. _isProcessing is the shared gate: it is up while browsing or
 * importing, and browse, import and close are refused meanwhile. The import itself is a chain in
 * which the answer for one file schedules the request for the next.
 */
#include "base/slideouts/zv_spreadsheet_import_slideout.h"
#include "base/slideouts/zv_record_panel_support.h"

#include "core/factories/zv_widget_factory.h"
#include "core/flux/folders_store.h"
#include "core/flux/future_helpers.h"
#include "core/io/local_event_bus.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "core/mixins/zv_failure_report.h"
#include "core/mixins/zv_status_message_mixin.h"
#include "core/models/zv_shared_models.h"
#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/pickers/zv_import_definition_picker.h"
#include "widgets/platform/zv_browse_file_and_upload_button.h"
#include "widgets/platform/zv_report_view.h"
#include "widgets/platform/zv_upload_host_texts.h"
#include "widgets/slideout/zv_slideout_scaffold.h"
#include "widgets/zv_folder_path.h"
#include "widgets/zv_form_field.h"

#include "pkg_core/extensions/int_extension.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/entity.h"
#include "pkg_melvane_api/api/entity_locks.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/spread_sheet_processor.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"
#include "pkg_melvane_api/services/service_urls.h"
#include "pkg_rate_limit/zv_timer_source.h"
#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/input/zv_check_box.h"

#include <pkg_state_management/zv_provider.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

// The threshold is warning, so the info lines of trace() and the debug lines with paths and
// progress stay silent until the category is enabled.
Q_LOGGING_CATEGORY(lcZVSpreadsheetImportSlideout, "ZVSpreadsheetImportSlideout", QtWarningMsg)

namespace {

const QString kImportTag = QStringLiteral("zv-spreadsheet-import-slideout");

// The constant exists for its initializer: the creator is registered during static initialization,
// before a panel is asked for by its tag. The constructor names the constant once so that it
// counts as used.
const bool zvSpreadsheetImportSlideoutRegistered = ZVWidgetFactory::registerCreator(
    kImportTag, [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
        return ZVSpreadsheetImportSlideout::fromMap(key, parameters);
    });

} // namespace

// The order matters: the target has to be looked up before build(), which makes the folder path
// from it, and build() has to run before the size request, whose answer calls refresh() on the
// finished widgets.
ZVSpreadsheetImportSlideout::ZVSpreadsheetImportSlideout(
    const std::optional<JsonObjectV2>& parameters, ZVTimerSource* timers, QWidget* parent)
    : QWidget(parent)
    , m_parameters(parameters)
    , m_timers(timers ? timers : ZVTimerSource::defaultSource())
    , _talkBackAddress(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    (void)zvSpreadsheetImportSlideoutRegistered;
    setObjectName(QStringLiteral("spreadsheetImportSlideout"));
    trace("initState");
    // Without parameters the id is empty. The id is kept apart from the folder record because the
    // import request and the unlock need it even when the store does not know the folder.
    _targetId = m_parameters ? m_parameters->getString(QStringLiteral("payload")) : QString();

    // The panel listens for server messages only with an open bus and a known customer. Otherwise
    // m_talkBack stays empty, the destructor has nothing to unregister, and imports still run but
    // without progress in the footer.
    const auto* bus = ServiceRegistry::find<VertxEventBus>();
    m_talkBackCustomer = customerId();
    if (bus && bus->isOpen() && !m_talkBackCustomer.isEmpty()) {
        // The handler is held outside the panel and may be called when the panel is already gone,
        // so it holds a QPointer, which turns null with the panel, and not a bare this.
        QPointer<ZVSpreadsheetImportSlideout> self(this);
        m_talkBack = Melvane::_singleton().Entity().OnTalkBack(
            makeVertxHandler([self](const VertxPayload& payload, const VertxReply&) {
                if (self)
                    self->_KW_TalkBack(payload.body);
            }),
            _talkBackAddress);
    }
    if (auto* folders = ServiceRegistry::find<FoldersStore>())
        _target = folders->fetch(_targetId);

    new ZVProvider<ZVFormFieldInfoModel>(this, [](QObject*) { return new ZVFormFieldInfoModel(375, 225); });
    build();

    RecordPanels::answerCaption(this, [this] { return id(); }, [this] { return caption(); });

    // The limit is asked for asynchronously. Until the answer arrives it is 0, and refresh() hands
    // that 0 to the browse button and the size line; the refresh() in the answer replaces it with
    // the real number.
    onSettled(Melvane::_singleton().FilePersister().GetMaximumUploadContentLength(
                  FilePersisterGetMaximumUploadContentLengthParameters()),
        this, [this](QFuture<FilePersisterGetMaximumUploadContentLengthResult> answer) {
            try {
                _maximumContentLength = answer.result().numericValue();
            } catch (...) {
                // The maximum stays 0: the upload refuses every file that is not empty, and says why.
                (void)ZVErrorHandlingMixin::doReportErrorResult(std::current_exception());
            }
            refresh();
        });
}

// Ends what the panel has open outside itself: the status line, the caption subscription, the
// talk-back handler and the folder lock. The unlock runs on every destruction, whether or not a
// file was imported.
ZVSpreadsheetImportSlideout::~ZVSpreadsheetImportSlideout()
{
    trace("dispose");
    // The waiting status message is given up before the channel is cleared; the other way round it
    // could still be written to the footer of a panel that has gone.
    m_statusDebounce.reset();
    const QString parent = parentId();
    ZVStatusMessageMixin::statusMessageClear(parent, statusChannel);
    if (auto* local = ServiceRegistry::find<LocalEventBus>())
        local->_disconnectNamed(this, "spreadsheetImportCaption");
    if (m_talkBack)
        Melvane::_singleton().Entity().UnregisterOnTalkBack(m_talkBack, _talkBackAddress);
    RecordPanels::unlock(QStringLiteral("Folder"), _targetId);
}

// The key is not used and neither a timer source nor a parent is passed on, so the panel runs on
// the default timers and the caller has to give the widget a parent or delete it.
ZVSpreadsheetImportSlideout* ZVSpreadsheetImportSlideout::fromMap(
    const QString&, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVSpreadsheetImportSlideout(parameters);
}

void ZVSpreadsheetImportSlideout::trace(const char* name) const
{
    qCInfo(lcZVSpreadsheetImportSlideout).noquote() << QStringLiteral("ZVSpreadsheetImportSlideout.") + QLatin1String(name);
}

QString ZVSpreadsheetImportSlideout::id() const
{
    return m_parameters ? m_parameters->getString(QStringLiteral("componentId")) : QString();
}

QString ZVSpreadsheetImportSlideout::parentId() const
{
    return m_parameters ? m_parameters->getString(QStringLiteral("parentId")) : QString();
}

QString ZVSpreadsheetImportSlideout::caption() const
{
    return isDutch() ? QStringLiteral("Spreadsheet importeren") : QStringLiteral("Import spreadsheet");
}

bool ZVSpreadsheetImportSlideout::isDutch() const
{
    return MelvaneText::of(this).isDutch();
}

// Empty when no user model is registered; the constructor takes that as a reason not to listen for
// talk-back.
QString ZVSpreadsheetImportSlideout::customerId() const
{
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    return user ? user->customerId() : QString();
}

// The definition comes first: as long as none is chosen, no file can be uploaded.
bool ZVSpreadsheetImportSlideout::isBrowseEnabled() const
{
    return !_isProcessing && !_importdefinitionId.isEmpty();
}

// _processNextFile() removes each file it has handled, so after a run the list is empty and the
// button stays disabled until new files have been uploaded.
bool ZVSpreadsheetImportSlideout::isImportEnabled() const
{
    return !_isProcessing && !_files.isEmpty() && !_importdefinitionId.isEmpty();
}

// isHidden() tells whether the button itself was hidden. isVisible() would also be false while the
// panel as a whole is not on screen, and the answer would then depend on more than the report.
ZVIconButton* ZVSpreadsheetImportSlideout::copyButton() const
{
    return m_copy && !m_copy->isHidden() ? m_copy : nullptr;
}

QString ZVSpreadsheetImportSlideout::sizeText() const
{
    return ZVUploadHostTexts::sizeText(_maximumContentLength, isDutch());
}

QString ZVSpreadsheetImportSlideout::filesLabel() const
{
    return ZVUploadHostTexts::filesLabel(_files.size(), isDutch());
}

QString ZVSpreadsheetImportSlideout::filesText() const
{
    return ZVUploadHostTexts::filesText(_files);
}

// The path widget exists even without a target, made from a blank Folder object, so its text is
// read only when there is a real one.
QString ZVSpreadsheetImportSlideout::targetText() const
{
    return _target ? m_targetPath->text() : QStringLiteral("--");
}

// Asks for the row's own hidden flag, for the same reason as copyButton().
bool ZVSpreadsheetImportSlideout::isProgressShown() const
{
    return m_progress && !m_progress->isHidden();
}

// Called once, by the constructor. It creates the widgets with their callbacks and leaves the
// changing values to the refresh() at its end, so a value that can change later belongs there and
// not here.
void ZVSpreadsheetImportSlideout::build()
{
    const auto picked
        = [this](const QString& english, const QString& dutch) { return MelvaneText::picked(this, english, dutch); };
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_size = ZVUploadHostTexts::plainLabel(QStringLiteral("importSize"));
    column->addWidget(new ZVFormField(picked(QStringLiteral("Size"), QStringLiteral("Grootte")), m_size,
        { .dividerLines = ZVFormFieldDividerLines::both }));

    auto* targetBox = new QWidget;
    auto* targetLayout = new QHBoxLayout(targetBox);
    targetLayout->setContentsMargins(0, 0, 0, 0);
    // A blank Folder object stands in for a missing target, which keeps m_targetPath from being
    // null.
    m_targetPath = new ZVFolderPath(_target.value_or(DatabaseObject::forKlass(QStringLiteral("Folder"))));
    m_targetPath->setObjectName(QStringLiteral("importTarget"));
    m_noTarget = ZVUploadHostTexts::plainLabel(QStringLiteral("importNoTarget"));
    m_noTarget->setText(QStringLiteral("--"));
    targetLayout->addWidget(m_targetPath);
    targetLayout->addWidget(m_noTarget);
    // Exactly one of the two widgets shows. This is settled here for good, because _target is
    // assigned only in the constructor; refresh() does not look at it again.
    m_targetPath->setVisible(_target.has_value());
    m_noTarget->setVisible(!_target.has_value());
    column->addWidget(new ZVFormField(picked(QStringLiteral("Target"), QStringLiteral("Bestemming")), targetBox));

    m_picker = new ZVImportDefinitionPicker(false, [this](const QString& id) { _ON_ImportDefinitionSelected(id); });
    m_picker->setObjectName(QStringLiteral("importDefinitionPicker"));
    column->addWidget(
        new ZVFormField(picked(QStringLiteral("Import definition"), QStringLiteral("Import definitie")), m_picker));

    m_dryRunBox = new ZVCheckBox(_dryRun, { .onChanged = [this](bool value) { _ON_DryRunChanged(value); } });
    m_dryRunBox->setObjectName(QStringLiteral("dryRunBox"));
    column->addWidget(new ZVFormField(picked(QStringLiteral("Dry-run (no records are stored or modified)"),
                                          QStringLiteral("Dry-run (geen records worden bewaard of aangepast)")),
        m_dryRunBox));

    m_filesText = new ZVReportView(QStringLiteral("importFiles"), ZVReportView::Kind::fileNames);
    // The label is passed as a function because it depends on the number of files; refresh() has
    // the label widget ask for it anew after the list has changed.
    auto* filesRow = new ZVFormField([this] { return filesLabel(); }, m_filesText);
    m_filesRow = filesRow;
    column->addWidget(filesRow);

    m_progress = new QWidget;
    m_progress->setObjectName(QStringLiteral("importProgress"));
    // The margins take 24 of the 42 pixels, which leaves 18 for the bar of 6 and the line below
    // it.
    m_progress->setFixedHeight(42);
    // Lets the plain QWidget paint the background and border of its style sheet. The selector
    // names the widget's id, so the bar inside does not get a border too.
    m_progress->setAttribute(Qt::WA_StyledBackground);
    m_progress->setStyleSheet(QStringLiteral("#importProgress { border-bottom: 1px solid #9E9E9E; }"));
    auto* progressLayout = new QVBoxLayout(m_progress);
    progressLayout->setContentsMargins(0, 12, 0, 12);
    auto* bar = new QProgressBar;
    // Minimum and maximum both 0 make Qt show a busy indicator without a percentage: how far an
    // import is comes only as text, through the talk-back messages.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(6);
    progressLayout->addWidget(bar);
    column->addWidget(m_progress);

    auto* resultBox = new QWidget;
    auto* resultLayout = new QHBoxLayout(resultBox);
    resultLayout->setContentsMargins(0, 0, 0, 0);
    m_result = new ZVReportView(QStringLiteral("importResult"));
    resultLayout->addWidget(m_result, 1);
    m_copy = new ZVIconButton(ZVIcons::copy, [this] { _ON_CopyClick(); },
        { .tooltip = [this] { return isDutch() ? QStringLiteral("Kopiëren") : QStringLiteral("Copy"); } });
    m_copy->setObjectName(QStringLiteral("copyReport"));
    resultLayout->addWidget(m_copy, 0, Qt::AlignTop | Qt::AlignRight);
    column->addWidget(new ZVFormField(picked(QStringLiteral("Result"), QStringLiteral("Resultaat")), resultBox));
    column->addStretch();

    // Takes the spare width of the footer, so that the buttons stand together at its end.
    auto* gap = new QWidget;
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    ZVFileUploadConfig upload;
    // Only a starting configuration: the callbacks, file types and limit come with the first
    // refresh(), at the end of this method.
    upload.showLabel = true;
    m_browse = new ZVBrowseFileAndUploadButton(upload);
    m_browse->setObjectName(QStringLiteral("browseSpreadsheets"));
    m_import = new ZVImportButton({ .onPressed = [this] { _ON_Import(); }, .showLabel = true });
    m_import->setObjectName(QStringLiteral("importButton"));
    m_close = new ZVCloseButton({ .onPressed = [this] { _ON_CloseClick(); }, .showLabel = true });
    m_close->setObjectName(QStringLiteral("closeButton"));
    // Makes a new spacer on each call, since one widget can stand in only one place of a layout.
    const auto spacing = [] {
        auto* space = new QWidget;
        space->setFixedWidth(10);
        return space;
    };

    m_frame = new ZVSlideoutScaffold({ .componentId = id(),
        .modal = m_parameters && m_parameters->getBoolean(QStringLiteral("modal")),
        .fullWidth = m_parameters && m_parameters->getBoolean(QStringLiteral("fullWidth")),
        .scrollable = true,
        .padded = true,
        .animated = true,
        .content = body,
        .footer = { gap, m_browse, spacing(), m_import, spacing(), m_close } });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    refresh();
}

// m_size is null until build() has run, so the test also keeps refresh() away from widgets that do
// not exist yet.
void ZVSpreadsheetImportSlideout::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The size line is set, not asked for: it follows a change of language here.
    if (event->type() == QEvent::LanguageChange && m_size)
        refresh();
}

// The one place where state reaches the widgets. A handler that changes _files, _log, _dryRun,
// _importdefinitionId or _isProcessing has to call it afterwards, or the buttons keep their old
// enabled state. It must not run before build().
void ZVSpreadsheetImportSlideout::refresh()
{
    m_size->setText(sizeText());
    m_picker->setDisabledState(_isProcessing);
    m_dryRunBox->setValue(_dryRun);
    m_dryRunBox->setEnabled(!_isProcessing);
    m_filesText->setText(filesText());
    if (auto* row = qobject_cast<ZVFormField*>(m_filesRow); row && row->labelWidget())
        row->labelWidget()->refresh();
    m_progress->setVisible(_isProcessing);
    m_result->setText(_log);
    // A report of just "--" counts as empty, so there is nothing to copy.
    m_copy->setVisible(!_log.isEmpty() && _log != QLatin1String("--"));

    // The callbacks live in the browse button's configuration and can be called from an upload
    // still under way, so each tests the QPointer before it touches the panel.
    QPointer<ZVSpreadsheetImportSlideout> self(this);
    ZVFileUploadConfig upload;
    upload.onFilename = [self](const QString& path) {
        if (self)
            self->_ON_Filename(path);
    };
    upload.onUpload = [self](const TemporaryUploadResponse& uploaded, const TempfileUploadResponse&) {
        if (self)
            self->_ON_Upload(uploaded);
    };
    upload.onBrowseStart = [self] {
        if (self)
            self->_ON_BrowseStart();
    };
    upload.onBrowseReady = [self] {
        if (self)
            self->_ON_BrowseReady();
    };
    upload.onProgress = [self](int number, int total) {
        if (self)
            self->_ON_Progress(number, total);
    };
    // The configuration is made whole on each refresh, because this flag and the maximum length
    // below change during the panel's life.
    upload.disabled = !isBrowseEnabled();
    upload.allowMultiple = true;
    upload.allowedExtensions = { QStringLiteral(".ods"), QStringLiteral(".xls"), QStringLiteral(".xlsx"),
        QStringLiteral(".xlsm"), QStringLiteral(".csv"), QStringLiteral(".tsv") };
    upload.maximumContentLength = _maximumContentLength;
    upload.uploadMode = UploadMode::volatile_;
    upload.showLabel = true;
    m_browse->setConfig(upload);
    m_import->setDisabledState(!isImportEnabled());
    m_close->setDisabledState(!isCloseEnabled());
}

void ZVSpreadsheetImportSlideout::_ON_ImportDefinitionSelected(const QString& id)
{
    trace("_ON_ImportDefinitionSelected");
    _importdefinitionId = id;
    refresh();
}

void ZVSpreadsheetImportSlideout::_ON_DryRunChanged(std::optional<bool> value)
{
    trace("_ON_DryRunChanged");
    // Without a value the option stays as it was, and the refresh() that follows sets the box back
    // to it.
    if (value)
        _dryRun = *value;
    refresh();
}

// A new browse replaces the earlier selection instead of adding to it. From here the panel is
// locked, close button included, until _ON_BrowseReady() lowers the flag.
void ZVSpreadsheetImportSlideout::_ON_BrowseStart()
{
    trace("_ON_BrowseStart");
    _isProcessing = true;
    _files.clear();
    refresh();
}

void ZVSpreadsheetImportSlideout::_ON_Filename(const QString& path)
{
    trace("_ON_Filename");
    qCDebug(lcZVSpreadsheetImportSlideout).noquote() << path;
}

void ZVSpreadsheetImportSlideout::_ON_Progress(int number, int total)
{
    trace("_ON_Progress");
    qCDebug(lcZVSpreadsheetImportSlideout).noquote() << QString::number(number) + u'/' + QString::number(total);
}

// Called once for each uploaded file. Files are appended, and the import takes them from the
// front, so they are imported in the order in which their uploads were reported.
void ZVSpreadsheetImportSlideout::_ON_Upload(const TemporaryUploadResponse& uploaded)
{
    trace("_ON_Upload");
    _files << uploaded;
    refresh();
}

void ZVSpreadsheetImportSlideout::_ON_BrowseReady()
{
    trace("_ON_BrowseReady");
    _isProcessing = false;
    // The report of the previous import goes when a browse ends, so that the next report holds
    // only the files of its own run.
    _log.clear();
    refresh();
}

void ZVSpreadsheetImportSlideout::_ON_CopyClick()
{
    trace("_ON_CopyClick");
    ZVUploadHostTexts::copyReport(_log, isDutch());
}

void ZVSpreadsheetImportSlideout::_ON_Import()
{
    trace("_ON_Import");
    // The handler is public and can be called without the button, so it tests the condition
    // itself; a second call during a run would otherwise start a second chain on the same list.
    if (!isImportEnabled())
        return;
    _isProcessing = true;
    refresh();
    _processNextFile();
}

// Imports the first file and comes back for the next one, so one request at most is under way.
// With files A and B: the first call sends A, its answer removes A and schedules a call that sends
// B, and the call after B finds the list empty and lowers _isProcessing.
void ZVSpreadsheetImportSlideout::_processNextFile()
{
    if (_files.isEmpty()) {
        _isProcessing = false;
        refresh();
        return;
    }
    // A reference into the list, valid only until the list changes. It is used while the request
    // is filled in; the answer gets a copy of the file name instead.
    const TemporaryUploadResponse& file = _files.constFirst();
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    SpreadSheetProcessorImportParameters parameters;
    parameters.customer(customerId());
    parameters.importDefinition(_importdefinitionId);
    parameters.targetId(_targetId);
    parameters.tempfileId(file.tempfileId());
    parameters.tempfileExtension(file.tempfileExtension());
    parameters.sessionId(user ? user->sessionId() : ServiceUrls::sessionId());
    parameters.dryRun(_dryRun);
    // The server sends its progress messages to this address, where _KW_TalkBack() receives them.
    parameters.talkBackAddress(_talkBackAddress);
    onSettled(Melvane::_singleton().SpreadSheetProcessor().Import(parameters), this,
        [this, name = ZVUploadHostTexts::fileName(file)](QFuture<SpreadSheetProcessorImportResult> answer) {
            try {
                const SpreadSheetProcessorImportResult result = answer.result();
                QString block;
                block += QStringLiteral("Ok\n");
                block += QStringLiteral("Rows read: ") + QString::number(result.rows()) + u'\n';
                block += QStringLiteral("Items created: ") + QString::number(result.newRecords()) + u'\n';
                block += QStringLiteral("Items updated: ") + QString::number(result.updatedRecords()) + u'\n';
                block += QStringLiteral("Items skipped: ") + QString::number(result.skippedRecords()) + u'\n';
                block += result.message() + u'\n';
                block += QString(80, u'-') + u'\n';
                // Blocks are appended, each closed by a line of 80 dashes, so three imported files
                // give three blocks in one report.
                _log += block;
                // The file leaves the list only after its success has been recorded, and the test
                // covers a list that was emptied while the request was out.
                if (!_files.isEmpty())
                    _files.removeFirst();
                refresh();
            } catch (...) {
                // A failure ends the whole run: the files still waiting are dropped, while the
                // blocks of files already imported stay in the report. The call scheduled below
                // then finds an empty list and sends nothing.
                _isProcessing = false;
                _files.clear();
                refresh();
                const bool dutch = isDutch();
                ZVFailureReport::tellWithin(
                    ZVUploadHostTexts::importFailed(name, dutch), std::current_exception(), dutch);
            }
            // A new task: the answer's handling has ended before the next request goes out.
            QTimer::singleShot(0, this, [this] { _processNextFile(); });
        });
}

// The panel does not close itself: it announces the stop under its component id and leaves the
// removal to whoever listens.
void ZVSpreadsheetImportSlideout::_ON_CloseClick()
{
    trace("_ON_CloseClick");
    if (!isCloseEnabled())
        return;
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->ApplicationEventHandling.FireApplicationStop(id());
}

void ZVSpreadsheetImportSlideout::_KW_TalkBack(const JsonObjectV2& message)
{
    trace("_KW_TalkBack");
    const QString text = message.getString(QStringLiteral("message"));
    // The parent id and text are copied into the timer's callback, which therefore needs nothing
    // from the panel when it fires. With messages at 0, 10 and 20 ms each start replaces the timer
    // before it, and only the third is shown, at about 50 ms.
    const QString parent = parentId();
    // Of a quick burst only the last message reaches the footer.
    m_statusDebounce = m_timers->startOneShot(
        statusDebounceMs, [parent, text] { ZVStatusMessageMixin::statusMessageUpdate(parent, text, statusChannel); });
}
