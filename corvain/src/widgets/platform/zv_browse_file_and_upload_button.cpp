/*
 * Shows a browse button, asks for files through the file-dialog channel and passes the chosen
 * paths to an upload sequence. A press calls onBrowseStart and sends the request; the answer comes
 * back later in _ON_Chosen(), which cleans and filters the paths before they are queued and run. A
 * cancelled or failed dialog ends with onBrowseReady, which the sequence otherwise calls when its
 * queue is empty. The outer widget only wraps the desktop one and forwards its configuration.
 */
#include "widgets/platform/zv_browse_file_and_upload_button.h"

#include "l10n/melvane_text.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core_vantle/channels/message_channel.h"
#include "pkg_core_vantle/channels/message_channel_names.h"
#include "pkg_widgets/buttons/zv_icon_button.h"

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QPointer>
#include <QStandardPaths>

// From warning level up by default, so the debug line about a failed dialog shows only when the
// category is turned on.
Q_LOGGING_CATEGORY(lcZVBrowseFileAndUploadButton, "ZVBrowseFileAndUploadButton", QtWarningMsg)

namespace {

// The wait before each file of a batch, in milliseconds.
constexpr int buttonDelayMs = 100;

} // namespace

ZVBrowseFileAndUploadButtonDesktop::ZVBrowseFileAndUploadButtonDesktop(ZVFileUploadConfig config, QWidget* parent)
    : QWidget(parent)
    , m_config(std::move(config))
    , m_sequence(new ZVFileUploadSequence(this, buttonDelayMs, false))
{
    // Kept as a function, so the language is looked up when the text is asked for and not fixed
    // here.
    const auto browse = [this] {
        return MelvaneText::of(this).isDutch() ? QStringLiteral("Bladeren") : QStringLiteral("Browse");
    };
    ZVIconButtonOptions options;
    options.tooltip = browse;
    if (m_config.showLabel)
        options.label = browse;
    options.color = QColor(0xFF198754);
    options.uppercase = true;
    options.disabled = m_config.disabled;
    m_button = new ZVIconButton(ZVIcons::fileUpload, [this] { _ON_Pressed(); }, options, this);
    m_button->setObjectName(QStringLiteral("browseButton"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
}

void ZVBrowseFileAndUploadButtonDesktop::setConfig(const ZVFileUploadConfig& config)
{
    // A batch already running keeps the copy it was given by run(); the new configuration counts
    // from the next press or dialog answer.
    m_config = config;
    m_button->setDisabledState(m_config.disabled);
}

void ZVBrowseFileAndUploadButtonDesktop::_ON_Pressed()
{
    if (m_config.disabled)
        return;
    if (m_config.onBrowseStart)
        m_config.onBrowseStart();
    QString directory = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (directory.isEmpty())
        directory = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QStringList extensions;
    // The dialog gets its extensions without the dot: ".pdf" becomes "pdf", and "pdf" stays as it
    // is.
    for (const QString& extension : std::as_const(m_config.allowedExtensions))
        extensions << (extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension);
    const QVariantMap arguments { { QStringLiteral("directory"), directory },
        { QStringLiteral("extensions"), extensions }, { QStringLiteral("allowMultiple"), m_config.allowMultiple } };
    // The dialog can stay open longer than this widget lives, so the answer goes through a guarded
    // pointer.
    QPointer<ZVBrowseFileAndUploadButtonDesktop> self(this);
    guarded(this, MessageChannels::invoke(MessageChannelNames::fileDialog, QStringLiteral("pickFiles"), arguments))
        .then([self](QFuture<QVariant> done) {
            if (!self)
                return;
            std::optional<QStringList> chosen;
            try {
                // result() throws again what made the call fail. chosen then stays empty, so a
                // failure is handled just like a cancelled dialog.
                const QStringList paths = done.result().toStringList();
                if (!paths.isEmpty())
                    chosen = paths;
            } catch (const std::exception& error) {
                qCDebug(lcZVBrowseFileAndUploadButton).noquote() << QString::fromUtf8(error.what());
            }
            self->_ON_Chosen(chosen);
        });
}

void ZVBrowseFileAndUploadButtonDesktop::_ON_Chosen(const std::optional<QStringList>& chosen)
{
    if (!chosen) {
        if (m_config.onBrowseReady)
            m_config.onBrowseReady();
        return;
    }
    QStringList paths;
    for (const QString& item : *chosen) {
        if (!item.isEmpty())
            paths << ZVFileUploadSequence::localPath(item);
    }
    paths = ZVFileUploadSequence::withExtensions(paths, m_config.allowedExtensions);
    // Cut to one only after the filter: from a.txt and b.pdf with ".pdf" allowed, b.pdf is taken
    // and not nothing.
    if (!m_config.allowMultiple && !paths.isEmpty())
        paths = paths.mid(0, 1);
    // Added behind files still waiting from an earlier choice, which are therefore kept.
    m_sequence->append(paths);
    // If no path is left and none was waiting, run() goes straight to onBrowseReady.
    m_sequence->run(m_config, m_config.folderId.value_or(QString()), bool(m_config.shouldCancelUpload));
}

ZVBrowseFileAndUploadButton::ZVBrowseFileAndUploadButton(ZVFileUploadConfig config, QWidget* parent)
    : QWidget(parent)
    , m_desktop(new ZVBrowseFileAndUploadButtonDesktop(std::move(config), this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_desktop);
}

void ZVBrowseFileAndUploadButton::setConfig(const ZVFileUploadConfig& config)
{
    m_desktop->setConfig(config);
}
