/*
 * Keeps records in a plain list that each look-up and each test for an equal record walks from the
 * front. Storing an equal record goes round through two actions instead of touching the list
 * directly.
 */
#include "core/flux/record_list_store.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_rate_limit/zv_throttler.h"

RecordListStore::RecordListStore(QObject* parent)
    : ZVStore(std::make_unique<ZVThrottler<ZVStore*>>(), parent)
{ }

std::optional<DatabaseObject> RecordListStore::fetch(const QString& id) const
{
    for (const DatabaseObject& record : m_records) {
        if (record.recordId() == id)
            return record;
    }
    return std::nullopt;
}

QStringList RecordListStore::fetchAllIds() const
{
    QStringList ids;
    for (const DatabaseObject& record : m_records) {
        if (const QString id = record.recordId(); !id.isEmpty())
            ids << id;
    }
    return ids;
}

void RecordListStore::storeOrMove(
    const DatabaseObject& record, ZVAction<DatabaseObject>& removeAction, ZVAction<DatabaseObject>& storeAction)
{
    if (m_records.contains(record)) {
        // storeAction is captured by reference, so it must outlive the removal; the record is
        // captured as a copy.
        guarded(this, removeAction.call(record)).then([&storeAction, record] { storeAction.call(record); });
        return;
    }
    m_records.append(record);
    trigger();
}

void RecordListStore::removeFirstEqual(const DatabaseObject& record)
{
    m_records.removeOne(record);
}

QFuture<void> RecordListStore::reportFailure(QFuture<void> load)
{
    return guarded(this, load).then([this](QFuture<void> finished) {
        try {
            // waitForFinished rethrows the load's error, which is reported and then thrown on into
            // the returned future.
            finished.waitForFinished();
        } catch (...) {
            doReportErrorResult(std::current_exception());
            throw;
        }
    });
}
