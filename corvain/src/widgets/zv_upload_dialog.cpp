/*
 * Runs a batch of uploads from a modal dialog and answers through a future. The drop zone and the
 * browse button get the same callbacks from uploadConfig(); each callback that changes the state
 * ends in render(), which redraws the widgets from the fields. A batch starts in _ON_BrowseStart,
 * which sets _isProcessing, and ends in _ON_BrowseReady or _ON_UploadFailed, which clear it.
 * Cancelling only raises _cancel, which the controls read through shouldCancelUpload. Close,
 * logout and the destructor can each finish the result promise, and the first of them decides the
 * answer.
 */
#include "widgets/zv_upload_dialog.h"

#include "core/flux/folders_store.h"
#include "core/io/local_event_bus.h"
#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/platform/zv_browse_file_and_upload_button.h"
#include "widgets/platform/zv_drag_drop_file_upload.h"
#include "widgets/zv_folder_path.h"
#include "widgets/zv_linear_progress_indicator.h"
#include "widgets/zv_modal_route.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core/extensions/int_extension.h"
#include "pkg_core/mixins/zv_tracer_mixin.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/io/local_api_event_bus.h"
#include "pkg_widgets/animations/zv_circular_progress_indicator.h"
#include "pkg_widgets/dialog/zv_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <limits>

Q_LOGGING_CATEGORY(lcZVUploadDialog, "ZVUploadDialog")

namespace {

QLabel* uploadRowLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLabel* uploadPlainLabel(const QString& name)
{
    auto* label = new QLabel;
    label->setObjectName(name);
    // The file list uses this label too: as plain text, a name such as <b>a</b>.txt is shown as it
    // is and not read as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

ZVUploadDialog::ZVUploadDialog(QString targetId, QWidget* parent)
    : QWidget(parent)
    , m_targetId(std::move(targetId))
    , m_result(std::make_shared<QPromise<bool>>())
{
    setObjectName(QStringLiteral("uploadDialog"));
    // Started at once, so that result() gives a running future until one of the closing paths adds
    // its answer.
    m_result->start();
    const bool dutch = isDutch();

    auto* rows = new QWidget;
    auto* grid = new QGridLayout(rows);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(12);
    grid->setColumnMinimumWidth(0, 110);
    m_size = uploadPlainLabel(QStringLiteral("size"));
    grid->addWidget(uploadRowLabel(dutch ? QStringLiteral("Grootte") : QStringLiteral("Size")), 0, 0);
    grid->addWidget(m_size, 0, 1);
    m_targetBox = new QWidget;
    m_targetBox->setObjectName(QStringLiteral("target"));
    // A layout made with a widget as its parent installs itself there, so it is reached through
    // m_targetBox->layout() from here on.
    new QHBoxLayout(m_targetBox);
    m_targetBox->layout()->setContentsMargins(0, 0, 0, 0);
    m_noTarget = uploadPlainLabel(QStringLiteral("noTarget"));
    m_noTarget->setText(QStringLiteral("--"));
    m_targetBox->layout()->addWidget(m_noTarget);
    grid->addWidget(uploadRowLabel(dutch ? QStringLiteral("Bestemming") : QStringLiteral("Target")), 1, 0);
    grid->addWidget(m_targetBox, 1, 1);
    auto* progressRow = new QWidget;
    auto* progressLayout = new QHBoxLayout(progressRow);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    m_progress = uploadPlainLabel(QStringLiteral("progress"));
    progressLayout->addWidget(m_progress);
    m_bar = new ZVLinearProgressIndicator(0, 1, 150);
    // Both pointers name the same widget: render() sets the progress through one and the
    // visibility through the other.
    m_barBox = m_bar;
    progressLayout->addWidget(m_bar);
    progressLayout->addStretch(1);
    grid->addWidget(uploadRowLabel(dutch ? QStringLiteral("Voortgang") : QStringLiteral("Progress")), 2, 0);
    grid->addWidget(progressRow, 2, 1);
    m_filesCaption = uploadRowLabel(QString());
    m_files = uploadPlainLabel(QStringLiteral("files"));
    m_files->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_filesScroll = new QScrollArea;
    m_filesScroll->setObjectName(QStringLiteral("uploadedFiles"));
    m_filesScroll->setFrameShape(QFrame::NoFrame);
    // The label fills the viewport, so its text needs the alignment to the top left; the height of
    // the area itself comes from fitFileList().
    m_filesScroll->setWidgetResizable(true);
    m_filesScroll->setWidget(m_files);
    m_filesScroll->setFixedWidth(450);
    grid->addWidget(m_filesCaption, 3, 0);
    grid->addWidget(m_filesScroll, 3, 1);
    // The empty row 4 takes the spare height and keeps the four real rows together at the top.
    grid->setRowStretch(4, 1);

    // This first config carries no size limit yet; render() replaces it whenever the state
    // changes.
    m_drop = new ZVDragDropFileUpload(uploadConfig());
    m_drop->setObjectName(QStringLiteral("dropZone"));
    // The body sets its children at the left in their own width: the zone asks for the body's whole width.
    m_drop->setFixedSize(width - 40, 56);

    m_browse = new ZVBrowseFileAndUploadButton(uploadConfig());
    m_spinner = new ZVCircularProgressIndicator();
    m_spinner->setObjectName(QStringLiteral("spinner"));
    m_cancel = new ZVCancelButton({ .onPressed = [this] { _ON_CancelClick(); }, .showLabel = true },
        [dutch] { return dutch ? QStringLiteral("Upload annuleren") : QStringLiteral("Cancel upload"); });
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_close = new ZVCloseButton({ .onPressed = [this] { _ON_CloseClick(); }, .showLabel = true });
    m_close->setObjectName(QStringLiteral("close"));
    auto* buttons = new QWidget;
    // 640 - 40 gives 600, so the stretch in the row has room to push Cancel and Close to the right
    // edge.
    buttons->setMinimumWidth(width - 40);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->addWidget(m_browse);
    buttonRow->addWidget(m_spinner);
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_cancel);
    buttonRow->addWidget(m_close);

    m_frame = new ZVDialog(width, height,
        { new ZVDialogHeader([] { return QStringLiteral("Upload"); }),
            new ZVDialogBody({ rows, m_drop }, std::nullopt, ZVDialogBody::Alignment::start),
            new ZVDialogFooter({ buttons }) });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);

    // The size is only shown: a failed question leaves it at 0.
    guarded(this,
        Melvane::_singleton().FilePersister().GetMaximumUploadContentLength(
            FilePersisterGetMaximumUploadContentLengthParameters()))
        .then([this](const FilePersisterGetMaximumUploadContentLengthResult& answer) {
            // A positive answer is also the limit in the config that render() hands to both
            // controls.
            _maximumContentLength = answer.numericValue();
            render();
        })
        .onFailed([](const std::exception&) { });
    // The target is looked up only here. Without a store or a matching folder it stays empty, and
    // the row shows "--".
    if (const auto* folders = ServiceRegistry::find<FoldersStore>())
        _target = folders->fetch(m_targetId).value_or(DatabaseObject());
    if (auto* events = ServiceRegistry::find<LocalApiEventBus>())
        events->UserEventHandling.OnUserLoggedOut(this, &ZVUploadDialog::_EB_UserLoggedOut);
    // Needs all the widgets above, since render() uses them without a null check. It also hides
    // the spinner and Cancel before the dialog is first seen.
    render();
}

// Whoever waits on result() gets an answer even when the dialog is destroyed without being closed:
// false. An answer given earlier stands, because a finished promise is left alone.
ZVUploadDialog::~ZVUploadDialog()
{
    if (auto* events = ServiceRegistry::find<LocalApiEventBus>())
        events->_disconnect(this, &ZVUploadDialog::_EB_UserLoggedOut);
    if (!m_result->future().isFinished()) {
        m_result->addResult(false);
        m_result->finish();
    }
}

ZVUploadDialog* ZVUploadDialog::open(QWidget* context, const QString& targetId)
{
    auto* dialog = new ZVUploadDialog(targetId);
    // The colour is ARGB: alpha 0x8A is 138 of 255, a black of about 54 percent. fromRgba keeps
    // that alpha, where the QColor constructor taking a QRgb would make it opaque.
    ZVModalRoute* route = ZVModalRoute::open(
        context, dialog, { .barrierColor = QColor::fromRgba(0x8A000000), .barrierDismissible = false, .animate = false });
    connect(dialog, &ZVUploadDialog::closed, route, &ZVModalRoute::dismiss);
    return dialog;
}

bool ZVUploadDialog::isDutch() const
{
    return MelvaneText::of(this).isDutch();
}

// Gives a snapshot: disabled and the size limit are copied as they are now, so a change of either
// reaches the controls only through the setConfig calls in render().
ZVFileUploadConfig ZVUploadDialog::uploadConfig()
{
    ZVFileUploadConfig config;
    config.onFilename = [this](const QString& name) { _ON_Filename(name); };
    config.onUpload = [this](const TemporaryUploadResponse& temporary, const TempfileUploadResponse& tempfile) {
        _ON_Upload(temporary, tempfile);
    };
    config.onBrowseStart = [this] { _ON_BrowseStart(); };
    config.onBrowseReady = [this] { _ON_BrowseReady(); };
    config.onUploadFailed = [this](const QString& message) { _ON_UploadFailed(message); };
    config.onProgress = [this](int current, int total) { _ON_Progress(current, total); };
    // Reads _cancel at the moment it is called, so a click in the middle of a batch counts without
    // a new config.
    config.shouldCancelUpload = [this] { return _shouldCancelUpload(); };
    config.disabled = _isProcessing;
    config.allowMultiple = true;
    config.showLabel = true;
    // Until the server has told its maximum, the server alone decides what it takes.
    config.maximumContentLength = _maximumContentLength > 0 ? _maximumContentLength : std::numeric_limits<qint64>::max();
    config.uploadMode = UploadMode::persistent;
    config.folderId = m_targetId;
    return config;
}

QString ZVUploadDialog::sizeText() const
{
    const QString size = IntExtension::formatBytes(_maximumContentLength);
    return isDutch() ? QStringLiteral("Maximale bestandsgrootte is ") + size + QStringLiteral(" per bestand")
                     : QStringLiteral("Maximum upload size is ") + size + QStringLiteral(" per file");
}

QString ZVUploadDialog::progressText() const
{
    return QString::number(m_current) + QStringLiteral(" / ") + QString::number(m_batchSize);
}

QString ZVUploadDialog::filesLabel() const
{
    const bool one = _fileInfo.size() == 1;
    if (isDutch())
        return one ? QStringLiteral("Bestand") : QStringLiteral("Bestanden");
    return one ? QStringLiteral("File") : QStringLiteral("Files");
}

// Keeps what follows the last slash: for "a/b/report.pdf" that slash is at 3 and the name starts
// at 4. Without a slash lastIndexOf gives -1, and mid(0) keeps the whole path.
QStringList ZVUploadDialog::fileLines() const
{
    QStringList lines;
    for (const TempfileUploadResponse& answer : _fileInfo) {
        const QString path = answer.path();
        lines << QStringLiteral("\u2022\u2002") + path.mid(path.lastIndexOf(u'/') + 1);
    }
    return lines;
}

// Can be called at any time and as often as needed: it derives what is shown from the fields and
// changes none of the upload state.
void ZVUploadDialog::render()
{
    m_size->setText(sizeText());
    // The path widget is made once, at the first render with a known target; later renders only
    // switch its visibility against the "--" label.
    if (!_target.isEmpty() && !m_targetPath) {
        m_targetPath = new ZVFolderPath(_target, { .skipRoot = true });
        m_targetBox->layout()->addWidget(m_targetPath);
    }
    if (m_targetPath)
        m_targetPath->setVisible(!_target.isEmpty());
    m_noTarget->setVisible(_target.isEmpty());
    m_progress->setText(progressText());
    // Before the first progress report the batch size is 0; the total of at least 1 makes that 0
    // of 1, an empty bar.
    m_bar->setProgress(m_current, std::max(1, m_batchSize));
    m_barBox->setVisible(_isProcessing);
    m_filesCaption->setText(filesLabel());
    const QStringList lines = fileLines();
    m_files->setText(lines.isEmpty() ? QStringLiteral("--") : lines.join(u'\n'));
    // Must follow the setText above, because it measures the label's size hint.
    fitFileList();
    m_drop->setVisible(!_isProcessing);
    const ZVFileUploadConfig config = uploadConfig();
    m_drop->setConfig(config);
    m_browse->setConfig(config);
    m_spinner->setVisible(_isProcessing);
    m_cancel->setVisible(_isProcessing);
    // After a click Cancel stays visible but disabled until the batch has ended and _cancel is
    // cleared.
    m_cancel->setDisabledState(_cancel);
    m_close->setVisible(!_isProcessing);
}

// Sets the height of the file list from its text and must run again whenever that text changes.
void ZVUploadDialog::fitFileList()
{
    // The scroll area keeps the height it first had for its text: the lines decide it here, and a name wider than
    // the list adds the bar below them. Past the largest height the list scrolls in whole lines, so that at its end
    // no line is cut at the top.
    const int line = m_files->fontMetrics().lineSpacing();
    const QSize content = m_files->sizeHint();
    const int barHeight = m_filesScroll->horizontalScrollBar()->sizeHint().height();
    const int barWidth = m_filesScroll->verticalScrollBar()->sizeHint().width();
    // Each bar takes room from the other's direction: a second look settles both.
    bool wide = false;
    bool scrolls = false;
    // With bars 15 thick and content 440 wide and 300 high, the first look finds 440 within 450
    // but 300 above 224, so it scrolls. The second has only 435 of width left and finds that the
    // list is wide as well.
    for (int look = 0; look < 2; ++look) {
        wide = content.width() > m_filesScroll->width() - (scrolls ? barWidth : 0);
        scrolls = content.height() + (wide ? barHeight : 0) > filesMaxHeight;
    }
    const int below = wide ? barHeight : 0;
    // With that bar and lines of 17, (224 - 15) / 17 is 12 whole lines, so 204 is shown and the
    // area becomes 219 high.
    const int shown = scrolls ? (filesMaxHeight - below) / line * line : content.height();
    // A single line of 17 is raised to the minimum of 42.
    m_filesScroll->setFixedHeight(std::clamp(shown + below, filesMinHeight, filesMaxHeight));
}

void ZVUploadDialog::_ON_BrowseStart()
{
    ZVTracerMixin::trace(lcZVUploadDialog());
    _isProcessing = true;
    // A cancel left over from before would stop the new batch at its first check.
    _cancel = false;
    _fileInfo.clear();
    render();
}

// The name is only traced; the list takes its names from the upload answers.
void ZVUploadDialog::_ON_Filename(const QString& name)
{
    ZVTracerMixin::trace(lcZVUploadDialog(), name);
}

void ZVUploadDialog::_ON_Progress(int current, int total)
{
    ZVTracerMixin::trace(lcZVUploadDialog(), QString::number(current) + u'/' + QString::number(total));
    m_current = current;
    m_batchSize = total;
    render();
}

void ZVUploadDialog::_ON_Upload(const TemporaryUploadResponse&, const TempfileUploadResponse& tempfile)
{
    ZVTracerMixin::trace(lcZVUploadDialog());
    _fileInfo << tempfile;
    render();
    // Keeps the newest file in view. The range of the bar may still be the old one here, as the
    // scroll area can update it with later layout events.
    m_filesScroll->verticalScrollBar()->setValue(m_filesScroll->verticalScrollBar()->maximum());
    // Runs once the event loop is reached again, when the new range is known. With the scroll area
    // as context the call is dropped if that widget is gone by then.
    QTimer::singleShot(0, m_filesScroll, [scroll = m_filesScroll] {
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    });
}

bool ZVUploadDialog::_shouldCancelUpload() const
{
    return _cancel;
}

void ZVUploadDialog::_ON_BrowseReady()
{
    ZVTracerMixin::trace(lcZVUploadDialog());
    const bool dutch = isDutch();
    if (auto* bus = ServiceRegistry::find<LocalEventBus>()) {
        // _cancel decides between the two notices, so it must be read before it is cleared below.
        // Without a bus no notice is given, but the state is still reset.
        if (_cancel)
            bus->AlertEventHandling.FireAlert(dutch ? QStringLiteral("Upload geannuleerd")
                                                    : QStringLiteral("Upload cancelled"),
                {}, NotificationSeverity::warning);
        else
            bus->ErrorEventHandling.FireOk(dutch ? QStringLiteral("Klaar") : QStringLiteral("Ready"));
    }
    _isProcessing = false;
    _cancel = false;
    render();
}

// Gives no notice of its own. The files uploaded before the refusal stay in the list until the
// next batch starts.
void ZVUploadDialog::_ON_UploadFailed(const QString& message)
{
    ZVTracerMixin::trace(lcZVUploadDialog(), message);
    _isProcessing = false;
    _cancel = false;
    render();
}

// Stops nothing by itself: _isProcessing stays true, and Close stays hidden, until the controls
// report the end of the batch.
void ZVUploadDialog::_ON_CancelClick()
{
    ZVTracerMixin::trace(lcZVUploadDialog());
    _cancel = true;
    render();
}

void ZVUploadDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Accepted during a batch too, so that Escape does not travel on to the parent widgets.
    event->accept();
    if (!_isProcessing)
        _ON_CloseClick();
}

void ZVUploadDialog::_ON_CloseClick()
{
    ZVTracerMixin::trace(lcZVUploadDialog());
    // The promise is finished before the signal goes out: if closing leads to the destructor, that
    // finds the answer given and does not write false. The answer is true even when no file was
    // uploaded.
    if (!m_result->future().isFinished()) {
        m_result->addResult(true);
        m_result->finish();
    }
    emit closed(true);
}

// Unlike Escape, this closes the dialog during a batch as well.
void ZVUploadDialog::_EB_UserLoggedOut(const UserLoggedOutEvent&)
{
    ZVTracerMixin::trace(lcZVUploadDialog());
    if (!m_result->future().isFinished()) {
        m_result->addResult(false);
        m_result->finish();
    }
    emit closed(false);
}
