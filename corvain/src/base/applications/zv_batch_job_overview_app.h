#pragma once

#include "base/applications/zv_list_overview_app.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_workflow_select.h"

class BatchJobsStore;
class ZVCircularProgressIndicator;
class IMetadataEditorComponent;
class IMetadataEditorState;

// The executions of one server workflow, chosen in the app bar and remembered per user and customer, with their
// customer, status, times and running time; reloaded by Refresh or another choice, each row opened in the batch
// job viewer by its information button.
class ZVBatchJobOverviewApp : public ZVListOverviewApp
{
    Q_OBJECT

public:
    static constexpr char tag[] = "zv-batch-job-overview-app";
    static constexpr char viewerTag[] = "zv-batch-job-record-viewer-slideout";
    static constexpr int startCount = 1500;
    static constexpr int updateCount = 500;

    [[nodiscard]] static ZVBatchJobOverviewApp* create(
        const QString& key, const std::optional<JsonObjectV2>& parameters);
    [[nodiscard]] static ZVBatchJobOverviewApp* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);
    ~ZVBatchJobOverviewApp() override;

    [[nodiscard]] BatchJobsStore* datastore() const { return _datastore.get(); }
    [[nodiscard]] const QString& jobName() const { return _jobName; }
    [[nodiscard]] const DatabaseObject& workflowEntity() const { return _workflowEntity; }
    // Null before the settings are loaded.
    [[nodiscard]] ZVMetadataEditorWorkflowSelect* workflowSelect() const { return m_workflowSelect; }
    [[nodiscard]] ZVRefreshButton* refreshButton() const { return m_refresh; }
    // Whether a fetch of the executions is under way, which the ring beside Refresh shows.
    [[nodiscard]] bool isFetching() const { return m_fetching > 0; }

    // The list's own column definitions and the selector's, made anew for every use.
    [[nodiscard]] static QList<DatabaseObject> columnDefinitions();
    [[nodiscard]] DatabaseObject workflowDefinition() const;
    [[nodiscard]] QString _ON_Label(const DatabaseObject& definition) const;

    void _ON_Refresh();
    void _ON_WorkflowChanged(IMetadataEditorComponent* component, IMetadataEditorState* state);
    void _doUpdateStore();
    void _doSaveCookieSettings();

protected:
    ZVBatchJobOverviewApp(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);

    [[nodiscard]] RecordListStore* store() const override;
    void configureList(ZVRecordList::Parameters& parameters) const override;
    [[nodiscard]] QList<QWidget*> renderActions() override;
    void applySettings(const JsonObjectV2& settings) override;

private:
    // asked: the user waits on this fetch, and is told when it cannot reach the server.
    void fetch(int count, bool asked = false);
    void showFetching();

    std::unique_ptr<BatchJobsStore> _datastore;
    QString _jobName = QStringLiteral("--");
    DatabaseObject _workflowEntity;
    QPointer<ZVRefreshButton> m_refresh;
    QPointer<QWidget> m_refreshBox;
    QPointer<ZVCircularProgressIndicator> m_fetchingRing;
    int m_fetching = 0;
    QPointer<QWidget> m_workflowLabel;
    QPointer<ZVMetadataEditorWorkflowSelect> m_workflowSelect;
};
