#pragma once

#include "core/vo/database_object.h"

#include <QFuture>
#include <QList>
#include <QLoggingCategory>
#include <QStringList>
#include <QWidget>

#include <functional>

Q_DECLARE_LOGGING_CATEGORY(lcZVHistoryNavigator)

class QLabel;
class ZVFileContentIcon;
class ZVIconButton;

// Steps through the stored versions of one record, from the current record (index 0) to the oldest, shows the
// version number and time of the version shown, and reports each version it shows to its host with the history
// report of the differences to the version shown before. Its content button opens the shown version's content.
class ZVHistoryNavigator : public QWidget
{
    Q_OBJECT

public:
    using HistoryInfo = std::function<void(const DatabaseObject& version, const QList<JsonObjectV2>& report)>;

    struct Parameters
    {
        DatabaseObject record {};
        HistoryInfo onHistoryInfo {};
        QString contentViewerTag = QStringLiteral("zv-file-content-viewer-app");
    };

    explicit ZVHistoryNavigator(Parameters parameters, QWidget* parent = nullptr);

    [[nodiscard]] bool isAtFirstPage() const { return _historyIds.size() == _historyIndex + 1; }
    [[nodiscard]] bool isAtLastPage() const { return _historyIndex == 0; }
    [[nodiscard]] const DatabaseObject& entity() const { return _entity; }
    [[nodiscard]] const QStringList& historyIds() const { return _historyIds; }
    [[nodiscard]] qsizetype historyIndex() const { return _historyIndex; }
    [[nodiscard]] qint64 historyCount() const { return _historyCount; }
    [[nodiscard]] const QString& timestamp() const { return _timestamp; }
    [[nodiscard]] const QList<JsonObjectV2>& historyReport() const { return _historyReport; }
    // ":  v", the version, ", " and "Current" or the entry's time.
    [[nodiscard]] QString versionText() const;
    [[nodiscard]] bool isLoading() const { return m_pendingSteps > 0; }

    void _ON_OldestClick();
    void _ON_OlderClick();
    void _ON_NewerClick();
    void _ON_NewestClick();
    // Finishes once the viewer is launched or the user told why not.
    QFuture<void> _ON_FileContentClick();
    // The differences from previous to current, "@" and "_" keys left out by the caller.
    [[nodiscard]] static QList<JsonObjectV2> _diff(const JsonObjectV2& previous, const JsonObjectV2& current);

signals:
    // After the count and identifiers came in, and after each step was applied or failed.
    void historyLoaded();
    void stepFinished();

protected:
    void changeEvent(QEvent* event) override;

private:
    void _update();
    void _history(qint64 step);
    void applyHistorical(const JsonObjectV2& object, const QString& timestamp);
    void refresh();
    void reportStepFailure(std::exception_ptr error);

    Parameters m_parameters;
    DatabaseObject _entity;
    JsonObjectV2 _previousEntity;
    QStringList _historyIds;
    qsizetype _historyIndex = 0;
    // The index of the version shown, which a failed step returns to.
    qsizetype m_shownIndex = 0;
    qint64 _historyCount = 0;
    QString _timestamp;
    QList<JsonObjectV2> _historyReport;
    // Only the answer of the latest step applies.
    int m_stepGeneration = 0;
    int m_pendingSteps = 0;

    QWidget* m_bar = nullptr;
    ZVIconButton* m_oldest = nullptr;
    ZVIconButton* m_older = nullptr;
    ZVIconButton* m_newer = nullptr;
    ZVIconButton* m_newest = nullptr;
    QLabel* m_version = nullptr;
    QLabel* m_versionCaption = nullptr;
    ZVFileContentIcon* m_content = nullptr;
};
