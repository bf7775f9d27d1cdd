#pragma once

#include "core/mixins/zv_error_handling_mixin.h"
#include "core/vo/database_object.h"
#include "pkg_core/extensions/guarded_future.h"
#include "pkg_vantle_flux/zv_action.h"
#include "pkg_vantle_flux/zv_store.h"

#include <QFuture>
#include <QList>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <optional>
#include <type_traits>

// A store that keeps records in a list of its own rather than in RecordStore (batch jobs, log entries), in the
// order they were stored, with the entity stores' look-ups. Watchers hear of changes through a 100 ms throttle.
class RecordListStore : public ZVStore, protected ZVErrorHandlingMixin
{
    Q_OBJECT

public:
    // The first record with that "@rid".
    [[nodiscard]] std::optional<DatabaseObject> fetch(const QString& id) const;
    [[nodiscard]] const QList<DatabaseObject>& fetchAll() const { return m_records; }
    // The "@rid" of every record that has one, in list order.
    [[nodiscard]] QStringList fetchAllIds() const;

protected:
    explicit RecordListStore(QObject* parent = nullptr);

    // An equal record (same "@rid" and "@version") held already moves to the end: removeAction, then storeAction
    // again once the removal has run. Anything else is appended and the watchers are told.
    void storeOrMove(
        const DatabaseObject& record, ZVAction<DatabaseObject>& removeAction, ZVAction<DatabaseObject>& storeAction);
    // Removes the first equal record.
    void removeFirstEqual(const DatabaseObject& record);

    // Ends a load once every request has: logs "<count> <what> CALLS READY", finishes and triggers. The first
    // failed request, if any, is reported; the records of the others stay.
    // A failed load: reported, and the returned future fails with the same error.
    QFuture<void> reportFailure(QFuture<void> load);
    template <typename T>
    QFuture<void> whenAllSettled(QList<QFuture<T>> requests, const QLoggingCategory& logger, const QString& what);

    QList<DatabaseObject> m_records;
};

template <typename T>
QFuture<void> RecordListStore::whenAllSettled(
    QList<QFuture<T>> requests, const QLoggingCategory& logger, const QString& what)
{
    const qsizetype count = requests.size();
    if (requests.isEmpty()) {
        if constexpr (std::is_void_v<T>)
            requests.append(QtFuture::makeReadyFuture());
        else
            requests.append(QtFuture::makeReadyFuture(T {}));
    }
    return guarded(this, QtFuture::whenAll(requests.begin(), requests.end()))
        .then([this, &logger, what, count](const QList<QFuture<T>>& settled) {
            for (QFuture<T> request : settled) {
                try {
                    request.waitForFinished();
                } catch (...) {
                    doReportErrorResult(std::current_exception());
                    break;
                }
            }
            qCInfo(logger).noquote() << QString::number(count) + QLatin1Char(' ') + what
                    + QStringLiteral(" CALLS READY");
            trigger();
        });
}
