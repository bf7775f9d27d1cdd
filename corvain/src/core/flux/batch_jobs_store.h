#pragma once

#include "core/flux/record_list_store.h"
#include "core/flux/silent_request.h"

Q_DECLARE_LOGGING_CATEGORY(lcBatchJobsStore)

struct BatchJobsFetchOptions
{
    // The most executions to load.
    qint64 count = 0;
    // The job whose executions are loaded; empty loads nothing.
    QString jobName;
};

struct BatchJobsActions
{
    ZVAction<BatchJobsFetchOptions> fetch;
    ZVAction<SilentInt> fetchSilent;
    ZVAction<DatabaseObject> store;
    ZVAction<DatabaseObject> remove;
    ZVAction<> clear;
};

// The executions of one server batch job, one record per execution, with the customer's name and the run time
// added. Belongs to the screen that made it; it follows no pushes.
class BatchJobsStore : public RecordListStore
{
    Q_OBJECT

public:
    explicit BatchJobsStore(QObject* parent = nullptr);

    BatchJobsActions actions;

    // The run time in milliseconds: start to end, to the last update while running, or to now.
    [[nodiscard]] static qint64 _calculateDuration(const DatabaseObject& record, qint64 nowMilliseconds);
    // The record of one execution built from the server's job information.
    [[nodiscard]] static DatabaseObject makeRecord(const JsonObjectV2& jobInfo, qint64 nowMilliseconds);

private:
    QFuture<void> _doFetch(const BatchJobsFetchOptions& options);
    QFuture<void> _doFetchSilent(const SilentInt& request);
    void _doStore(const DatabaseObject& record);

    quint64 m_fetchGeneration = 0;
};
