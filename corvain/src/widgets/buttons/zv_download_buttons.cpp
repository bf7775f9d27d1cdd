/*
 * Download buttons for a stored file, a folder and a temporary file that already exists. The first
 * two ask the server to make a temporary file and pass the answer through saveAnswer() to
 * zvSaveTempfile(); the third calls zvSaveTempfile() directly with the values it was built with.
 * All three get their inner button from downloadButton(), and every download ends in FileIo, which
 * writes to the download folder.
 */
#include "widgets/buttons/zv_download_buttons.h"

#include "core/flux/applications_store.h"
#include "core/io/file_io.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "l10n/melvane_text.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/temp_file.h"
#include "pkg_melvane_api/services/service_urls.h"
#include "pkg_widgets/buttons/zv_icon_button.h"

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcZVFileDownloadButton, "ZVFileDownloadButton", QtWarningMsg)
Q_LOGGING_CATEGORY(lcZVFolderDownloadButton, "ZVFolderDownloadButton", QtWarningMsg)
Q_LOGGING_CATEGORY(lcZVTempFileDownloadButton, "ZVTempFileDownloadButton", QtWarningMsg)

namespace {

const QColor green(0xFF198754);

// Makes the button a child of owner and fills owner with it through a layout without margins. The
// tooltip is there in both forms, so a button without a label still says what it does.
ZVIconButton* downloadButton(QWidget* owner, ZVIcons icon, bool withLabel, bool disabled, std::function<void()> pressed)
{
    ZVIconButtonOptions options;
    options.tooltip = [] { return QStringLiteral("Download"); };
    if (withLabel)
        options.label = [] { return QStringLiteral("Download"); };
    options.color = green;
    options.uppercase = true;
    options.disabled = disabled;
    auto* button = new ZVIconButton(icon, std::move(pressed), options, owner);
    button->setObjectName(QStringLiteral("downloadButton"));
    auto* layout = new QHBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(button);
    return button;
}

// Saves the temporary file a server answer describes; a failed answer goes to the error handling.
template <typename R> QFuture<void> saveAnswer(QWidget* context, QFuture<R> call)
{
    // The widget may be destroyed while the server works. The guard is then null instead of
    // dangling.
    QPointer<QWidget> guard(context);
    return guarded(context, call).then([guard](QFuture<R> done) {
        try {
            // result() throws again what made the call fail, so a failed request and an error
            // while the save is being started reach the same catch.
            const R answer = done.result();
            // The save is started and not waited for: the returned future completes before the
            // file is written.
            static_cast<void>(zvSaveTempfile(guard.data(), answer.tempfileId(), answer.tempfileExtension(),
                answer.targetFilename(), answer.tempfileSize()));
        } catch (...) {
            static_cast<void>(ZVErrorHandlingMixin::doReportErrorResult(std::current_exception()));
        }
    });
}

} // namespace

QFuture<QString> zvSaveTempfile(const QWidget* context, const QString& tempfileId, const QString& tempfileExtension,
    const QString& targetFilename, qint64 tempfileSize)
{
    // Without a store or an active application the channel is an empty string, and the save still
    // goes ahead.
    const ApplicationsStore* applications = ServiceRegistry::find<ApplicationsStore>();
    const QString channel = applications ? applications->activeApplicationId().value_or(QString()) : QString();
    return FileIo::instance().writeTempfileToDownloadFolder(
        channel, MelvaneText::of(context), targetFilename, tempfileExtension, tempfileId, tempfileSize);
}

// m_button is built from m_config, so m_config has to be declared before it in the class: members
// are initialised in the order of declaration, not of this list.
ZVFileDownloadButton::ZVFileDownloadButton(Config config, QWidget* parent)
    : QWidget(parent)
    , m_config(std::move(config))
    , m_button(downloadButton(this, ZVIcons::fileDownload, m_config.showLabel, m_config.disabled, [this] {
        // A handler from the configuration replaces the download, it does not run in addition to
        // it. It is looked up at the press.
        if (m_config.onPressed)
            m_config.onPressed();
        else
            static_cast<void>(_ON_Pressed());
    }))
{ }

QFuture<void> ZVFileDownloadButton::_ON_Pressed()
{
    qCInfo(lcZVFileDownloadButton) << "ZVFileDownloadButton._ON_Pressed";
    TempFileCreateFromFileIdParameters parameters;
    parameters.file(m_config.fileId);
    // Read at the press and not when the button is made, so the request carries the session of
    // that moment.
    parameters.sessionId(ServiceUrls::sessionId());
    parameters.tempfileExtension(QStringLiteral("download"));
    return saveAnswer(this, Melvane::_singleton().TempFile().CreateFromFileId(parameters));
}

ZVFolderDownloadButton::ZVFolderDownloadButton(QString folderId, bool disabled, QWidget* parent)
    : QWidget(parent)
    , m_folderId(std::move(folderId))
    , m_button(downloadButton(this, ZVIcons::folderDownload, false, disabled, [this] { static_cast<void>(_ON_Pressed()); }))
{ }

QFuture<void> ZVFolderDownloadButton::_ON_Pressed()
{
    qCInfo(lcZVFolderDownloadButton) << "ZVFolderDownloadButton._ON_Pressed";
    TempFileCreateFromFolderIdParameters parameters;
    parameters.folder(m_folderId);
    parameters.sessionId(ServiceUrls::sessionId());
    parameters.tempfileExtension(QStringLiteral("download"));
    return saveAnswer(this, Melvane::_singleton().TempFile().CreateFromFolderId(parameters));
}

ZVTempFileDownloadButton::ZVTempFileDownloadButton(QString tempfileId, QString tempfileExtension,
    QString targetFilename, qint64 tempfileSize, QWidget* parent)
    : QWidget(parent)
    , m_tempfileId(std::move(tempfileId))
    , m_tempfileExtension(std::move(tempfileExtension))
    , m_targetFilename(std::move(targetFilename))
    , m_tempfileSize(tempfileSize)
    , m_button(downloadButton(this, ZVIcons::fileDownload, true, false, [this] { static_cast<void>(_ON_Pressed()); }))
{ }

// Needs no request for a temporary file and so no saveAnswer(); the future is the one of the save
// itself.
QFuture<QString> ZVTempFileDownloadButton::_ON_Pressed()
{
    qCInfo(lcZVTempFileDownloadButton) << "ZVTempFileDownloadButton._ON_Pressed";
    return zvSaveTempfile(this, m_tempfileId, m_tempfileExtension, m_targetFilename, m_tempfileSize);
}
