/*
 * Sends one uploaded spreadsheet to the server's briefing mapper and presents the answer as a
 * report with an archive to download. An upload fills _fileInfo, a click in the sheet sets the
 * rows to skip, and the process button starts a timer whose callback sends the request. An answer
 * ends in _KT_Ready, with _KT_Error before it on failure. The handlers change the state members
 * and call refresh, which brings the widgets in line with them. _isProcessing is shared by
 * browsing and running.
 */
#include "base/applications/zv_vissel_briefing_mapper_app.h"

#include "core/factories/zv_widget_factory.h"
#include "core/flux/future_helpers.h"
#include "core/io/local_event_bus.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_download_buttons.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/platform/zv_browse_file_and_upload_button.h"
#include "widgets/platform/zv_drag_drop_file_upload.h"
#include "widgets/platform/zv_report_view.h"
#include "widgets/platform/zv_upload_host_texts.h"
#include "widgets/zv_form_field.h"
#include "widgets/zv_spreadsheet_viewer.h"

#include "pkg_core/extensions/int_extension.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/vissel.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"
#include "pkg_melvane_api/services/service_urls.h"
#include "pkg_rate_limit/zv_timer_source.h"
#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/display/zv_label.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

// The threshold is warning, so the info lines of trace and the debug lines stay out of the log
// unless logging rules enable them.
Q_LOGGING_CATEGORY(lcZVVisselBriefingMapperApp, "ZVVisselBriefingMapperApp", QtWarningMsg)

namespace {

const bool zvVisselBriefingMapperAppRegistered = ZVWidgetFactory::registerCreator(
    ZVVisselBriefingMapperApp::tag, [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
        return ZVVisselBriefingMapperApp::create(key, parameters);
    });

// What a failed run shows: the "message" of the reply's "result" object, else the failure's own text.
QString failureReport(const std::exception_ptr& error)
{
    // The type behind an exception_ptr can only be reached by throwing it again and letting the
    // catch clauses sort it.
    try {
        std::rethrow_exception(error);
    } catch (const ErrorResult& failure) {
        const JsonValue result = failure.json()[QStringLiteral("result")];
        // A result that is not a map, or one with an empty message, falls through to the general
        // text at the end, as does an error of another type.
        if (result.isMapLike()) {
            const QString message = JsonObjectV2(result).getString(QStringLiteral("message"));
            if (!message.isEmpty())
                return message;
        }
    } catch (...) {
    }
    return ZVErrorHandlingMixin::failureMessage(error);
}

} // namespace

ZVVisselBriefingMapperApp::ZVVisselBriefingMapperApp(const QString& key, ZVTimerSource* timers, QWidget* parent)
    : ZVScaffoldedApplication(key, std::nullopt, parent)
    , m_timers(timers ? timers : ZVTimerSource::defaultSource())
{
    (void)zvVisselBriefingMapperAppRegistered;
    trace("initState");
    // The answer comes later, possibly before the body exists. Until it arrives the size text and
    // the upload controls work with the initial value of _maximumContentLength.
    onSettled(Melvane::_singleton().FilePersister().GetMaximumUploadContentLength(
                  FilePersisterGetMaximumUploadContentLengthParameters()),
        this, [this](QFuture<FilePersisterGetMaximumUploadContentLengthResult> answer) {
            // Asking for the result throws if the call failed. That is only logged, and the page
            // goes on with the limit it had.
            try {
                _maximumContentLength = answer.result().numericValue();
            } catch (...) {
                qCWarning(lcZVVisselBriefingMapperApp).noquote()
                    << ZVErrorHandlingMixin::failureMessage(std::current_exception());
            }
            refresh();
        });
    buildWhenPlaced();
}

ZVVisselBriefingMapperApp::~ZVVisselBriefingMapperApp()
{
    trace("dispose");
    // Lets go of a start that is still pending. The timer's callback also checks its guarded
    // pointer, so it does nothing for a page that is gone.
    m_startTimer.reset();
}

ZVVisselBriefingMapperApp* ZVVisselBriefingMapperApp::create(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return fromMap(key, parameters);
}

ZVVisselBriefingMapperApp* ZVVisselBriefingMapperApp::fromMap(const QString& key, const std::optional<JsonObjectV2>&)
{
    return new ZVVisselBriefingMapperApp(key);
}

std::function<QString()> ZVVisselBriefingMapperApp::caption(QWidget* context) const
{
    // Guarded, since the caption function can be called after either widget is destroyed.
    QPointer<QWidget> where(context);
    QPointer<const ZVVisselBriefingMapperApp> self(this);
    return [where, self] {
        const QWidget* reference = where ? where.data() : self.data();
        return pick(reference, QStringLiteral("Briefing mapper"), QStringLiteral("Briefing Mapper"));
    };
}

void ZVVisselBriefingMapperApp::trace(const char* name) const
{
    qCInfo(lcZVVisselBriefingMapperApp).noquote() << QStringLiteral("ZVVisselBriefingMapperApp.") + QLatin1String(name);
}

bool ZVVisselBriefingMapperApp::isDutch() const
{
    return MelvaneText::of(this).isDutch();
}

QString ZVVisselBriefingMapperApp::sizeText() const
{
    return ZVUploadHostTexts::sizeText(_maximumContentLength, isDutch());
}

QString ZVVisselBriefingMapperApp::filesLabel() const
{
    return ZVUploadHostTexts::filesLabel(_fileInfo.size(), isDutch());
}

QString ZVVisselBriefingMapperApp::filesText() const
{
    return ZVUploadHostTexts::filesText(_fileInfo);
}

ZVIconButton* ZVVisselBriefingMapperApp::copyButton() const
{
    // The button exists as long as the body does and is hidden through its row, so null here means
    // that it is not on offer now.
    return m_copy && m_resultRow && !m_resultRow->isHidden() ? m_copy : nullptr;
}

bool ZVVisselBriefingMapperApp::isProgressShown() const
{
    // isHidden tells what refresh decided for the bar, even while the page itself is not on
    // screen; isVisible would be false then.
    return m_progress && !m_progress->isHidden();
}

// Builds the fixed part of the screen once: the scrolling content above a footer, in a panel
// centred by a stretch on either side. Texts, states and upload settings are left to the refresh
// at the end. The two slot layouts start empty and receive the viewer and the download button when
// there is something to show.
QWidget* ZVVisselBriefingMapperApp::renderBody()
{
    QPointer<ZVVisselBriefingMapperApp> self(this);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("briefingContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 10, 20, 10);
    column->setSpacing(8);

    m_size = ZVUploadHostTexts::plainLabel(QStringLiteral("briefingSize"));
    column->addWidget(new ZVFormField(picked(QStringLiteral("Size"), QStringLiteral("Grootte")), m_size,
        { .dividerLines = ZVFormFieldDividerLines::both }));
    m_filesText = new ZVReportView(QStringLiteral("briefingFiles"), ZVReportView::Kind::fileNames);
    // The label depends on the number of files, so it is passed as a function that can be asked
    // again on each refresh.
    m_filesRow = new ZVFormField([this] { return filesLabel(); }, m_filesText);
    column->addWidget(m_filesRow);

    // Starts with an empty configuration; refresh gives it the callbacks and limits before the
    // body is handed out.
    m_drop = new ZVDragDropFileUpload(ZVFileUploadConfig {});
    m_drop->setObjectName(QStringLiteral("briefingDropZone"));
    column->addWidget(m_drop);

    m_viewerSlot = new QVBoxLayout;
    m_viewerSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_viewerSlot);

    m_progress = new QWidget;
    m_progress->setObjectName(QStringLiteral("briefingProgress"));
    auto* progressLayout = new QVBoxLayout(m_progress);
    progressLayout->setContentsMargins(0, 8, 0, 8);
    auto* bar = new QProgressBar;
    // A range of 0 to 0 puts the bar in its busy state: it moves without showing a share done.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(4);
    bar->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: #4CAF50; }"));
    progressLayout->addWidget(bar);
    column->addWidget(m_progress);

    auto* resultBox = new QWidget;
    auto* resultLayout = new QHBoxLayout(resultBox);
    resultLayout->setContentsMargins(0, 0, 0, 0);
    m_result = new ZVWrappedReport(QStringLiteral("briefingReport"));
    resultLayout->addWidget(m_result, 1);
    m_copy = new ZVIconButton(ZVIcons::copy, [self] {
        if (self)
            self->_ON_CopyClick();
    },
        { .tooltip = [self] { return self && self->isDutch() ? QStringLiteral("Kopiëren") : QStringLiteral("Copy"); } });
    m_copy->setObjectName(QStringLiteral("copyReport"));
    resultLayout->addWidget(m_copy, 0, Qt::AlignTop | Qt::AlignRight);
    m_resultRow = new ZVFormField(picked(QStringLiteral("Result"), QStringLiteral("Resultaat")), resultBox);
    column->addWidget(m_resultRow);
    column->addStretch();

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("briefingScroll"));
    // Makes the content follow the width of the viewport instead of staying at its own size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    m_scroll = scroll;

    ZVFileUploadConfig upload;
    upload.showLabel = true;
    m_browse = new ZVBrowseFileAndUploadButton(upload);
    m_browse->setObjectName(QStringLiteral("browseBriefing"));
    m_process = new ZVProcessButton({ .onPressed = [self] {
        if (self)
            self->_ON_ProcessClick();
    },
        .showLabel = true });
    m_process->setObjectName(QStringLiteral("processBriefing"));
    auto* footer = new QWidget;
    footer->setObjectName(QStringLiteral("briefingFooter"));
    footer->setFixedHeight(64);
    footer->setAttribute(Qt::WA_StyledBackground);
    // The selector on the object name keeps the colour to the footer; a bare declaration would
    // apply to the buttons in it too.
    footer->setStyleSheet(QStringLiteral("#briefingFooter { background: #CFD8DC; }"));
    auto* footerLayout = new QHBoxLayout(footer);
    footerLayout->setContentsMargins(16, 4, 16, 4);
    footerLayout->addWidget(m_browse);
    footerLayout->addStretch(1);
    footerLayout->addWidget(m_process);
    m_downloadSlot = new QVBoxLayout;
    m_downloadSlot->setContentsMargins(0, 0, 0, 0);
    footerLayout->addLayout(m_downloadSlot);

    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("briefingPanel"));
    panel->setFixedWidth(680);
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("#briefingPanel { background: #F5F5F5; }"));
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);
    panelLayout->addWidget(scroll, 1);
    panelLayout->addWidget(footer);

    auto* body = new QWidget;
    auto* bodyLayout = new QHBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addStretch(1);
    bodyLayout->addWidget(panel);
    bodyLayout->addStretch(1);
    // Must stay after the last widget is made: refresh takes m_size as the sign that the whole
    // body exists and uses the other pointers without a test.
    refresh();
    return body;
}

void ZVVisselBriefingMapperApp::changeEvent(QEvent* event)
{
    ZVScaffoldedApplication::changeEvent(event);
    // The size and file texts are computed here and not translated by themselves, so a change of
    // language has to set them again.
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

// Brings the widgets in line with the state and may be called as often as needed. Parts that hold
// something of the user's, such as the viewer and the selection in the report, are replaced only
// when their content changed; the others are simply set again.
void ZVVisselBriefingMapperApp::refresh()
{
    // Calls that come before the body, such as the answer about the size limit, may be dropped:
    // renderBody ends with a refresh of its own.
    if (!m_size)
        return;
    m_size->setText(sizeText());
    m_filesText->setText(filesText());
    if (auto* row = qobject_cast<ZVFormField*>(m_filesRow); row && row->labelWidget())
        row->labelWidget()->refresh();

    // The upload controls can call back at a later time, so each callback checks that the page is
    // still there.
    QPointer<ZVVisselBriefingMapperApp> self(this);
    ZVFileUploadConfig upload;
    upload.onFilename = [self](const QString& name) {
        if (self)
            self->_ON_Filename(name);
    };
    upload.onUpload = [self](const TemporaryUploadResponse& uploaded, const TempfileUploadResponse& stored) {
        if (self)
            self->_ON_Upload(uploaded, stored);
    };
    upload.onBrowseStart = [self] {
        if (self)
            self->_ON_BrowseStart();
    };
    upload.onBrowseReady = [self] {
        if (self)
            self->_ON_BrowseReady();
    };
    upload.onProgress = [self](int sent, int total) {
        if (self)
            self->_ON_Progress(sent, total);
    };
    // Gives false once the page is gone, so its end does not by itself ask for a cancel.
    upload.shouldCancelUpload = [self] { return self && self->_shouldCancelUpload(); };
    // The flag is set by _ON_BrowseStart as well, so both controls are disabled during an upload
    // and not only during a run.
    upload.disabled = _isProcessing;
    upload.allowMultiple = false;
    // The drop zone takes what the button offers: only spreadsheets reach the mapper.
    upload.allowedExtensions = sheetExtensions;
    upload.maximumContentLength = _maximumContentLength;
    upload.uploadMode = UploadMode::volatile_;
    upload.showLabel = true;
    m_browse->setConfig(upload);
    // The drop zone gets the button's settings and differs only in having no label.
    upload.showLabel = false;
    m_drop->setConfig(upload);

    // A new first file gets a new viewer: the viewer loads its sample only when it is made.
    const QString first = _fileInfo.isEmpty() ? QString() : _fileInfo.constFirst().tempfileId();
    // Comparing the identifier keeps the viewer, with its scroll position and selection, through
    // refreshes that concern something else.
    if (first != m_viewerFile) {
        // Deleting a widget also removes it from its layout, so the slot is empty for the next
        // viewer.
        delete m_viewer;
        m_viewer = nullptr;
        m_viewerFile = first;
        // A cleared list gives an empty identifier: the old viewer is gone by now and none takes
        // its place.
        if (!first.isEmpty()) {
            ZVSpreadsheetViewerConfig config;
            config.upload = _fileInfo.constFirst();
            config.rowCount = 10;
            // Browsing clears the file list but not the start row, so a new viewer opens with the
            // row chosen earlier.
            config.selectedRow = _skipHeaderRows;
            config.showDividers = true;
            config.selectable = true;
            config.onRowClick = [self](int row) {
                // The request reads _skipHeaderRows only when the start timer fires. Without this
                // test, a click during the delay would change a run that was already asked for.
                if (self && !self->_isProcessing)
                    self->_ON_RowClick(row);
            };
            m_viewer = new ZVSpreadsheetViewer(config);
            m_viewer->setObjectName(QStringLiteral("briefingSheet"));
            m_viewer->setMinimumHeight(320);
            // Its sample rows, not the room the window has to spare.
            m_viewer->setSizePolicy(m_viewer->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
            m_viewerSlot->addWidget(m_viewer);
        }
    }
    m_progress->setVisible(_isProcessing);
    // Set anew only when it changed: a selection made in it stays through the screen's rebuilds.
    if (m_result->toPlainText() != _report)
        m_result->setPlainText(_report);
    m_resultRow->setVisible(_shouldRenderResult());
    m_process->setDisabledState(!isProcessEnabled());

    const QString tempfileId = _downloadParameters.getString(QStringLiteral("tempfileId"));
    // The button carries the identifier it was made for as a property. If it was made for "a1" and
    // a new run gives "b2", the next block deletes it and the one after makes a button for "b2",
    // both in the same refresh.
    const QString shown = m_download ? m_download->property("tempfileId").toString() : QString();
    if (!_shouldRenderDownloadButton() || shown != tempfileId) {
        delete m_download;
        m_download = nullptr;
    }
    if (_shouldRenderDownloadButton() && !m_download) {
        m_download = new ZVTempFileDownloadButton(tempfileId, _downloadParameters.getString(QStringLiteral("tempfileExtension")),
            _downloadParameters.getString(QStringLiteral("targetFilename")), 0);
        m_download->setObjectName(QStringLiteral("downloadArchive"));
        m_download->setProperty("tempfileId", tempfileId);
        m_downloadSlot->addWidget(m_download);
    }
}

void ZVVisselBriefingMapperApp::scrollToEnd()
{
    if (!m_scroll)
        return;
    QPointer<QScrollArea> scroll = m_scroll;
    // After the rebuild has laid the content out.
    QTimer::singleShot(0, scroll, [scroll] {
        if (scroll)
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    });
}

void ZVVisselBriefingMapperApp::_ON_Filename(const QString& name)
{
    trace("_ON_Filename");
    qCDebug(lcZVVisselBriefingMapperApp).noquote() << name;
}

void ZVVisselBriefingMapperApp::_ON_Upload(const TemporaryUploadResponse& uploaded, const TempfileUploadResponse&)
{
    trace("_ON_Upload");
    // An empty file has no rows to show or map: it is not kept, and nothing is offered to process.
    const QFileInfo local(uploaded.path());
    // Only a file found on this machine can be tested for its size; if the path does not exist
    // here, the upload is kept.
    if (local.exists() && local.size() == 0) {
        // Without a registered bus no message appears, but the file is dropped all the same.
        if (auto* bus = ServiceRegistry::find<LocalEventBus>())
            bus->ErrorEventHandling.FireError(
                (isDutch() ? QStringLiteral("Het bestand is leeg: ") : QStringLiteral("The file is empty: "))
                + local.fileName());
        return;
    }
    // Adds to the list without clearing it, while the viewer and the request use the first
    // element. A new file comes first because _ON_BrowseStart emptied the list before.
    _fileInfo << uploaded;
    refresh();
}

// Opens a round of browsing by dropping what belonged to the previous file: the empty list removes
// the viewer, and the empty parameters remove the old download button.
void ZVVisselBriefingMapperApp::_ON_BrowseStart()
{
    trace("_ON_BrowseStart");
    _isProcessing = true;
    _report = QStringLiteral("--");
    _fileInfo.clear();
    _downloadParameters = JsonObjectV2();
    refresh();
}

void ZVVisselBriefingMapperApp::_ON_BrowseReady()
{
    trace("_ON_BrowseReady");
    // Must follow every _ON_BrowseStart, since the upload controls stay disabled while the flag is
    // set.
    _isProcessing = false;
    refresh();
}

// Progress goes to the log only; the bar on the screen shows activity, not an amount.
void ZVVisselBriefingMapperApp::_ON_Progress(int sent, int total)
{
    trace("_ON_Progress");
    qCDebug(lcZVVisselBriefingMapperApp).noquote() << QString::number(sent) + u'/' + QString::number(total);
}

void ZVVisselBriefingMapperApp::_ON_RowClick(int index)
{
    trace("_ON_RowClick");
    // A cleared selection keeps the last start row: the server cannot skip a negative number of rows.
    if (index < 0)
        return;
    // The index is sent unchanged as the number of rows to skip: a click on index 3 becomes
    // skipRows(3).
    _skipHeaderRows = index;
    refresh();
}

// Starts a run in two steps. The flag, the report and the screen change at once, and the request
// follows when the timer fires after startDelayMs.
void ZVVisselBriefingMapperApp::_ON_ProcessClick()
{
    trace("_ON_ProcessClick");
    // The same condition that sets the button's state in refresh, tested again at the moment of
    // the click.
    if (!isProcessEnabled())
        return;
    _isProcessing = true;
    _report = QStringLiteral("--");
    refresh();
    // The progress bar and the result stand at the end of the content and may be out of view below
    // a sheet.
    scrollToEnd();
    QPointer<ZVVisselBriefingMapperApp> self(this);
    m_startTimer = m_timers->startOneShot(startDelayMs, [self] {
        // The page may be gone when the timer fires, and constFirst must not be called on an empty
        // list.
        if (!self || self->_fileInfo.isEmpty())
            return;
        const TemporaryUploadResponse file = self->_fileInfo.constFirst();
        // Without a registered user the session comes from ServiceUrls, and customer and user are
        // sent as empty strings.
        const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
        VisselBriefingMapperParameters parameters;
        parameters.tempfileId(file.tempfileId());
        parameters.tempfileExtension(file.tempfileExtension());
        parameters.sessionId(user ? user->sessionId() : ServiceUrls::sessionId());
        parameters.performClusterCheck();
        parameters.skipRows(self->_skipHeaderRows);
        parameters.customer(user ? user->customerId() : QString());
        parameters.user(user ? user->userId() : QString());
        onSettled(Melvane::_singleton().Vissel().BriefingMapper(parameters), self.data(),
            [self](QFuture<VisselBriefingMapperResult> answer) {
                if (!self)
                    return;
                // Asking for the result throws if the call failed. Errors while reading the reply
                // end in the same handler, so both are reported in one way.
                try {
                    const VisselBriefingMapperResult result = answer.result();
                    const JsonObjectV2 value = result.objectValue();
                    // Looked up again instead of keeping the pointer from the start of the run, as
                    // the registered user may have changed while the server worked.
                    const ZVApiUserModel* session = ServiceRegistry::find<ZVApiUserModel>();
                    // Filled as a local first, so that an error halfway through the reply leaves
                    // no partly filled parameters behind.
                    JsonObjectV2 download;
                    download.put(QStringLiteral("sessionId"), session ? session->sessionId() : ServiceUrls::sessionId());
                    // The archive is offered under the name of its folder: an enclosingfolder of
                    // "north" gives "north.zip".
                    download.put(QStringLiteral("targetFilename"),
                        value.getString(QStringLiteral("enclosingfolder")) + QStringLiteral(".zip"));
                    download.put(QStringLiteral("tempfileExtension"), value.getString(QStringLiteral("archive")));
                    download.put(QStringLiteral("tempfileId"), value.getString(QStringLiteral("tempfileId")));
                    self->_report = result.report();
                    self->_downloadParameters = download;
                    self->refresh();
                } catch (...) {
                    self->_KT_Error(std::current_exception());
                }
                // Reached after success and after _KT_Error alike, so an answered run clears the
                // flag and reports its end in one place.
                self->_KT_Ready();
            });
    });
}

void ZVVisselBriefingMapperApp::_ON_CopyClick()
{
    trace("_ON_CopyClick");
    // Copies the whole report from the state, whatever is selected in the view.
    ZVUploadHostTexts::copyReport(_report, isDutch());
}

// Puts the reason of the failure where the report would stand and empties the download parameters,
// so that an archive from an earlier run is not offered beside an error.
void ZVVisselBriefingMapperApp::_KT_Error(const std::exception_ptr& error)
{
    trace("_KT_Error");
    // Cleared here already, although _KT_Ready does it again, so that the refresh below shows the
    // error without the progress bar.
    _isProcessing = false;
    _report = failureReport(error);
    _downloadParameters = JsonObjectV2();
    refresh();
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->ErrorEventHandling.FireError(
            isDutch() ? QStringLiteral("Verwerkt met fouten") : QStringLiteral("Completed with errors"));
}

void ZVVisselBriefingMapperApp::_KT_Ready()
{
    trace("_KT_Ready");
    _isProcessing = false;
    refresh();
    scrollToEnd();
    // Comes last, so that a listener finds the flag cleared and the widgets up to date. The
    // scrolling is still to come then, because scrollToEnd leaves it to the event loop.
    emit runEnded();
}
