#pragma once

#include "pkg_vantle_flux/zv_stream.h"

#include <QString>
#include <QStringList>

#include <functional>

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

private:
    [[nodiscard]] QStringList names() const;

    QString m_id;
    QString m_parent;
    QStringList m_noted;
    std::function<void()> m_changed;
    ZVStreamSubscription m_watch;
};
