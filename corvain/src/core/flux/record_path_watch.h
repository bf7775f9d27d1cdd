#pragma once

#include "pkg_vantle_flux/zv_stream.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class JsonObjectV2;

// Tells when a name on the way from the root folder down to a record changes in the record cache: a rename there,
// here or in another session, reaches the cache before anything that shows the way asks the server again.
class RecordPathWatch
{
public:
    RecordPathWatch() = default;
    ~RecordPathWatch();
    RecordPathWatch(const RecordPathWatch&) = delete;
    RecordPathWatch& operator=(const RecordPathWatch&) = delete;

    // From now on changed runs after a change of the cache that gave the way other names than it had when noted;
    // those names count as noted then.
    void start(std::function<void()> changed);
    // The way down to the record with that id, as the cache names it now; an empty id watches nothing. While the
    // cache does not hold the record, the way down to the folder given as its parent stands in for it.
    void note(const QString& id, const QString& parent = {});
    // The same for a record whose way down the server gave, the root folder first, and the names as the server gave
    // them count as noted; the way may end with the record itself, as a folder's does. The cache hears of renames
    // only of what it holds: the folders of the way it does not hold are fetched into it, silently, and until then
    // their names cannot change.
    void noteStack(const QString& id, const QList<JsonObjectV2>& folders);

private:
    [[nodiscard]] QStringList names() const;
    // Tells a change of the names; while the cache holds fewer of the way's folders than the server gave, it waits.
    void compare();

    QString m_id;
    QString m_parent;
    QStringList m_noted;
    // How many names the server's way noted; 0 when the cache alone noted them.
    qsizetype m_stackSize = 0;
    // Ends the fetches' answers with the watch.
    QObject m_context;
    std::function<void()> m_changed;
    ZVStreamSubscription m_watch;
};
