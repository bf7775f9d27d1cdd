#pragma once

#include "core/flux/record_list_store.h"
#include "core/flux/silent_request.h"

Q_DECLARE_LOGGING_CATEGORY(lcLogEntriesStore)

struct LogEntriesFetchOptions
{
    int count = 500;
};

struct LogEntriesActions
{
    ZVAction<LogEntriesFetchOptions> fetch;
    ZVAction<SilentString> fetchSilent;
    ZVAction<DatabaseObject> store;
    ZVAction<DatabaseObject> remove;
    ZVAction<> clear;
};

// The server log entries of the current customer, at most 500 per load, in the order their answers arrived, with
// the name of each entry's user added. Belongs to the screen that made it; every arriving entry notifies. A load
// that failed, as one made while the connection is away, is made again once a new session follows.
class LogEntriesStore : public RecordListStore
{
    Q_OBJECT

public:
    static constexpr qint64 maximumEntries = 500;

    explicit LogEntriesStore(QObject* parent = nullptr);

    LogEntriesActions actions;

private:
    QFuture<void> _doFetch();
    void _ON_SessionResumed();
    QFuture<void> _doFetchSilent(const SilentString& request);
    void _doStore(DatabaseObject record);

    bool m_loadFailed = false;
};
