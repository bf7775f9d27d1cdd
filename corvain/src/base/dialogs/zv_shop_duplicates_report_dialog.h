#pragma once

#include <pkg_core/enums/error_severity.h>
#include <pkg_core_vantle/models/zv_log_viewer_store.h>
#include <pkg_melvane_api/io/local_api_events.h>

#include <QFuture>
#include <QHash>
#include <QList>
#include <QLoggingCategory>
#include <QPointer>
#include <QPromise>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <exception>
#include <memory>
#include <optional>
#include <utility>

Q_DECLARE_LOGGING_CATEGORY(lcZVShopDuplicatesReportDialog)

class QLabel;
class ZVCloseButton;
class ZVDialog;
class ZVDuplicatesButton;
class ZVExportButton;
class ZVLogViewer;
class ZVOneShotTimer;
class ZVStatusMessageModel;
class ZVTimerSource;

// What one duplicate name's files lead to: per file (in file order) the media record id, "" where that could not be
// resolved; and per media id its content hash, "" where the server had none.
struct ZVShopDuplicatesLinks
{
    QList<std::pair<QString, QString>> links;
    QHash<QString, QString> hashes;
};

// The verdict on one duplicate name.
enum class ZVShopDuplicatesVerdict
{
    inOrder, // every file leads to the same media, or the same content
    notChecked, // some file could not be resolved: nothing can be said
    linkToNothing, // the media have no content hash
    different, // not all files lead to the same content
};

// The state of the duplicates report: the run over the shop's duplicate file names, the log it writes and the flags
// the dialog shows.
class _ZVShopDuplicatesReportDialogState : public QObject
{
    Q_OBJECT

public:
    static constexpr int closeDelayMs = 500;

    explicit _ZVShopDuplicatesReportDialogState(ZVTimerSource* timers = nullptr, QObject* parent = nullptr);
    ~_ZVShopDuplicatesReportDialogState() override;

    [[nodiscard]] bool isProcessing() const { return m_processing; }
    [[nodiscard]] bool isClosing() const { return m_closing; }
    [[nodiscard]] ZVLogViewerStore* log() const { return m_log; }
    [[nodiscard]] ZVStatusMessageModel* statusMessage() const { return m_status; }
    // The log's messages, in order.
    [[nodiscard]] QStringList messages() const;

    // Whether links and hashes request the hashes at all (some file leads elsewhere than the others), and what
    // the name's files come to once they have.
    [[nodiscard]] static bool needsHashes(const ZVShopDuplicatesLinks& links);
    [[nodiscard]] static ZVShopDuplicatesVerdict decide(const ZVShopDuplicatesLinks& links);
    // The log as text for a plain file: em spaces as two blanks, en spaces as one, bullets as "*".
    [[nodiscard]] static QString exportText(const QList<ZVLogInfo>& lines);
    // "<customer>_shop_report_<date-time>.txt"
    [[nodiscard]] static QString _getExportFilename();

    void _ON_DuplicatesReport();
    void _ON_ExportClick();
    void _ON_CloseClick();
    void _EB_UserLoggedOut(const UserLoggedOutEvent& event);

signals:
    void changed();
    // The dialog is to close with this answer.
    void closeRequested(const QString& answer);
    // A run has ended: completed, or stopped by a failure.
    void runEnded();

private:
    struct Run;

    void addLine(const QString& message, ErrorSeverity severity);
    void setStatus(const QString& message);
    void setProcessing(bool processing);
    void fail(const std::exception_ptr& error);
    void nextName(const std::shared_ptr<Run>& run);
    void resolveFile(const std::shared_ptr<Run>& run);
    void nextHash(const std::shared_ptr<Run>& run, QStringList media);
    void nextStack(const std::shared_ptr<Run>& run, qsizetype index, bool withHashes);
    void finish(const std::shared_ptr<Run>& run);
    void reportMultipleLinks(const QString& fileId, const QString& fileName, const QStringList& definitionNames);
    [[nodiscard]] bool isCurrent(const std::shared_ptr<Run>& run) const { return run && run->generation == m_generation; }

    ZVTimerSource* m_timers;
    bool m_processing = false;
    bool m_closing = false;
    ZVStatusMessageModel* m_status;
    ZVLogViewerStore* m_log;
    int m_generation = 0;
    std::unique_ptr<ZVOneShotTimer> m_closeTimer;

    struct Run
    {
        int generation = 0;
        QSet<QString> fileLinkDefinitions;
        QSet<QString> trunkDefinitions;
        QString shopRoot;
        QStringList treeIds;
        QStringList names;
        qsizetype nameIndex = 0;
        QStringList fileIds;
        qsizetype fileIndex = 0;
        ZVShopDuplicatesLinks current;
        int lineCount = 0;
    };
};

// The modal dialog that reports the shop's file names that occur more than once without all leading to the same
// media, with its log and the export of the log to a text file. It closes with "no".
class ZVShopDuplicatesReportDialog : public QWidget
{
    Q_OBJECT

public:
    explicit ZVShopDuplicatesReportDialog(QSize window, ZVTimerSource* timers = nullptr, QWidget* parent = nullptr);
    ~ZVShopDuplicatesReportDialog() override;

    // Opened over the window of context; a click beside it does not close it.
    static ZVShopDuplicatesReportDialog* open(QWidget* context, ZVTimerSource* timers = nullptr);

    [[nodiscard]] _ZVShopDuplicatesReportDialogState* state() const { return m_state; }
    [[nodiscard]] QFuture<QString> result() const { return m_result->future(); }
    [[nodiscard]] bool isClosed() const { return m_closed; }
    [[nodiscard]] ZVDialog* frame() const { return m_frame; }
    [[nodiscard]] ZVLogViewer* logViewer() const { return m_viewer; }
    [[nodiscard]] ZVExportButton* exportButton() const { return m_export; }
    [[nodiscard]] ZVCloseButton* closeButton() const { return m_close; }
    [[nodiscard]] ZVDuplicatesButton* duplicatesButton() const { return m_duplicates; }
    [[nodiscard]] QString statusText() const;

    void cancel();

signals:
    void closed(const QString& answer);

private:
    void render();
    [[nodiscard]] QWidget* makeBusyBox();

    _ZVShopDuplicatesReportDialogState* m_state;
    std::shared_ptr<QPromise<QString>> m_result;
    bool m_closed = false;
    ZVDialog* m_frame = nullptr;
    ZVLogViewer* m_viewer = nullptr;
    QPointer<QWidget> m_busyBox;
    QPointer<QLabel> m_statusLabel;
    ZVExportButton* m_export = nullptr;
    ZVCloseButton* m_close = nullptr;
    ZVDuplicatesButton* m_duplicates = nullptr;
};
