/*
 * Fills a two-column grid with sample buttons so that they can be compared side by side. The
 * constructor calls testButtonColumn twice, with labels for column 0 and without for column 1;
 * both lists have the same order, so a row holds the same kind on either side. entry() reads the
 * grid back by row and column. entryCount in the header has to be kept equal to the length of the
 * list, which is 31 with the gap included.
 */
#include "base/applications/zv_test_app/widgets/zv_test_co_buttons.h"

#include "core/vo/database_object.h"
#include "widgets/buttons/zv_download_buttons.h"
#include "widgets/buttons/zv_flat_button.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/buttons/zv_logout_button.h"
#include "widgets/buttons/zv_user_record_edit_button.h"
#include "widgets/buttons/zv_workflow_executor_button.h"
#include "widgets/platform/zv_browse_file_and_upload_button.h"

#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/buttons/zv_rotating_icon_button.h"

#include <QGridLayout>

#include <functional>

namespace {

void nothing() { }

// Fits the button types whose constructor takes one options aggregate with these three fields; the
// designated initialisers must follow the order of declaration. Types that need other arguments
// are built by hand in the list below.
template <typename Button> QWidget* labelledButton(bool showLabel)
{
    return new Button({ .onPressed = nothing, .disabled = false, .showLabel = showLabel });
}

// The entries of one column, top to bottom.
QList<QWidget*> testButtonColumn(bool showLabel)
{
    ZVFileUploadConfig upload;
    upload.onFilename = [](const QString&) { };
    upload.onUpload = [](const TemporaryUploadResponse&, const TempfileUploadResponse&) { };
    upload.onBrowseStart = [] { };
    upload.onBrowseReady = [] { };
    upload.onProgress = [](int, int) { };
    upload.allowMultiple = true;
    upload.allowedExtensions = {};
    upload.maximumContentLength = 100;
    upload.uploadMode = UploadMode::volatile_;
    upload.showLabel = showLabel;

    // A plain spacer that takes row 1 like any entry, so ZVApplyButton comes in row 2. It is made
    // on each call because a widget can sit in only one cell.
    auto* gap = new QWidget;
    gap->setObjectName(QStringLiteral("buttonsGap"));
    gap->setFixedHeight(40);

    // The widgets start without a parent; adding them to the grid hands them to the page. The
    // flat, icon and rotating icon buttons get no showLabel, so they are built alike for both
    // columns.
    return {
        new ZVFlatButton([] { return QStringLiteral("flat button"); }, nothing),
        gap,
        labelledButton<ZVApplyButton>(showLabel),
        new ZVBrowseFileAndUploadButton(upload),
        labelledButton<ZVCancelButton>(showLabel),
        labelledButton<ZVClearButton>(showLabel),
        labelledButton<ZVCloseButton>(showLabel),
        labelledButton<ZVCopyButton>(showLabel),
        labelledButton<ZVExecuteButton>(showLabel),
        new ZVExpandContractSlideoutButton(false, { .onPressed = nothing, .showLabel = showLabel }),
        new ZVExpandContractSlideoutButton(true, { .onPressed = nothing, .showLabel = showLabel }),
        new ZVFileDownloadButton({ .fileId = QStringLiteral("#0:1"), .onPressed = nothing, .showLabel = showLabel }),
        new ZVIconButton(ZVIcons::settings, nothing),
        labelledButton<ZVImportButton>(showLabel),
        labelledButton<ZVLoadButton>(showLabel),
        new ZVLogoutButton(showLabel),
        labelledButton<ZVMoveButton>(showLabel),
        labelledButton<ZVNoButton>(showLabel),
        labelledButton<ZVOverwriteButton>(showLabel),
        labelledButton<ZVPasteButton>(showLabel),
        labelledButton<ZVProcessButton>(showLabel),
        labelledButton<ZVRefreshButton>(showLabel),
        labelledButton<ZVRenameButton>(showLabel),
        new ZVRotatingIconButton(ZVIcons::settings, nothing, QColor::fromRgbF(0, 0, 0, 0.87)),
        labelledButton<ZVSaveButton>(showLabel),
        labelledButton<ZVSkipButton>(showLabel),
        labelledButton<ZVUndoButton>(showLabel),
        new ZVUserRecordEditButton(showLabel),
        labelledButton<ZVValidateButton>(showLabel),
        new ZVWorkflowExecutorButton(QStringLiteral("test"), DatabaseObject(), DatabaseObject(), false, showLabel),
        labelledButton<ZVYesButton>(showLabel),
    };
}

} // namespace

ZVTestCoButtons::ZVTestCoButtons(QWidget* parent)
    : QWidget(parent)
    , m_grid(new QGridLayout(this))
{
    setObjectName(QStringLiteral("ZVTestCoButtons"));
    setFixedWidth(600);
    m_grid->setContentsMargins(0, 0, 0, 0);
    for (const bool showLabel : { true, false }) {
        const QList<QWidget*> entries = testButtonColumn(showLabel);
        for (int row = 0; row < entries.size(); ++row)
            m_grid->addWidget(entries.at(row), row, showLabel ? 0 : 1, Qt::AlignLeft | Qt::AlignTop);
    }
    m_grid->setColumnStretch(0, 1);
    m_grid->setColumnStretch(1, 1);
}

// A row outside 0 to 30 has no layout item and gives null. Row 1 gives the gap, a plain QWidget
// and not a button.
QWidget* ZVTestCoButtons::entry(int row, bool labelled) const
{
    QLayoutItem* item = m_grid->itemAtPosition(row, labelled ? 0 : 1);
    return item ? item->widget() : nullptr;
}
