#pragma once

#include "base/dialogs/zv_record_export_dialog.h"

#include <pkg_melvane_api/io/vertx_event_bus.h>

#include <QDateTime>
#include <QLoggingCategory>
#include <QStringList>

#include <memory>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcZVDnaHistoryExportDialog)

class ZVOneShotTimer;
class ZVStatusMessageModel;
class QLabel;

// Exports the changes of records over a period of days to a spreadsheet: the user picks a start and an end date and
// a format, the server reports its progress on a talk-back address of this dialog and pushes the spreadsheet's
// temporary file to a reply address of its own, and the dialog saves it into the Downloads folder.
class ZVDnaHistoryExportDialog : public ZVRecordExportDialog
{
    Q_OBJECT

public:
    static constexpr int width = 640;
    static constexpr int height = 310;
    static constexpr double processingHeight = 310 + 112.5;
    static constexpr int statusDebounceMs = 30;
    static inline const QString statusChannelName = QStringLiteral("history-changes");

    explicit ZVDnaHistoryExportDialog(QStringList recordIds, QWidget* parent = nullptr);
    ~ZVDnaHistoryExportDialog() override;

    // Opens a new dialog over the window of context.
    static ZVDnaHistoryExportDialog* openOver(QWidget* context, QStringList recordIds);

    [[nodiscard]] const QString& talkBackAddress() const { return _talkBackAddress; }
    [[nodiscard]] const QString& replyAddress() const { return _replyAddress; }
    [[nodiscard]] const QString& dayCountText() const { return _dayCountText; }
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] QString selectedText() const;

    // The four formats, tsv first; the spreadsheet export offers them too.
    [[nodiscard]] static JsonObjectV2 _optionsForSheets();
    // The settings of a format definition over the options.
    [[nodiscard]] static JsonObjectV2 formatSettings(const QList<std::pair<QString, QString>>& options);
    // customer name, "_", the DNA root folder's name, "_", the time in path-suitable form, ".", extension.
    [[nodiscard]] static QString _getExportFilename(const QString& extension, const QDateTime& time = QDateTime::currentDateTime());
    // The period of two chosen dates (0 for today): from the start of the earlier day to the end of the later one,
    // and the number of calendar days it spans.
    struct Period
    {
        qint64 start = 0;
        qint64 end = 0;
        qint64 days = 0;
    };
    [[nodiscard]] static Period periodOf(qint64 start, qint64 end, const QDateTime& now = QDateTime::currentDateTime());

    void _ON_ExportClick() override;
    void _ON_ValueChanged() override;
    void _KW_GetHistoryChangesTalkBack(const VertxPayload& payload);
    void _KW_GetHistoryChangesReplyTalkBack(const VertxPayload& payload);

protected:
    [[nodiscard]] QList<DatabaseObject> pseudoDefinitions() const override;
    [[nodiscard]] bool formDisabled() const override { return _isProcessing; }
    void refresh() override;

private:
    QStringList m_recordIds;
    QString _talkBackAddress;
    QString _replyAddress;
    QString _dayCountText;
    // The days of the chosen period, once there is one; its text is made in the dialog's language of the moment.
    std::optional<qint64> m_dayCount;
    ZVStatusMessageModel* _statusMessageModel = nullptr;
    VertxHandler m_onTalkBack;
    VertxHandler m_onReply;
    QString m_lastStatus;
    std::unique_ptr<ZVOneShotTimer> m_statusDebounce;
    QWidget* m_progress = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_selected = nullptr;
    QLabel* m_days = nullptr;
};
