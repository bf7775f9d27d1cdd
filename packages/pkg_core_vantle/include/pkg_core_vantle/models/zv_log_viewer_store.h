#pragma once

#include "pkg_core/enums/error_severity.h"
#include "pkg_vantle_flux/zv_action.h"
#include "pkg_vantle_flux/zv_store.h"

#include <QList>
#include <QString>

#include <limits>

class ZVTimerSource;

// One line of a running log.
struct ZVLogInfo
{
    QString id; // unique key, a version 4 UUID
    QString message;
    QString time; // as the caller formatted it
    ErrorSeverity severity = ErrorSeverity::ok;

    // The time, two blanks and the message.
    [[nodiscard]] QString toString() const { return time + u"  " + message; }
};

// The actions of a log-viewer store.
struct ZVLogViewerActions
{
    ZVAction<ZVLogInfo> add;
    ZVAction<> clear;
};

// The lines a screen adds to a running log, for the log viewer; watchers are told at most twice per 100 ms.
class ZVLogViewerStore : public ZVStore
{
    Q_OBJECT

public:
    // timers: where the throttle's window timers come from (tests); the default source when null.
    explicit ZVLogViewerStore(ZVTimerSource* timers = nullptr, QObject* parent = nullptr);

    [[nodiscard]] ZVLogViewerActions& actions() { return m_actions; }

    // The store's own list, in the order added (later additions show in it).
    [[nodiscard]] const QList<ZVLogInfo>& fetchAll() const { return m_lines; }
    // The last limit lines (truncated to an integer), oldest first; infinity or NaN give all lines. A negative
    // limit or one too large for an integer throws std::out_of_range.
    [[nodiscard]] QList<ZVLogInfo> fetchAll(double limit) const;

    [[nodiscard]] bool isEmpty() const { return m_lines.isEmpty(); }
    [[nodiscard]] bool isNotEmpty() const { return !m_lines.isEmpty(); }

private:
    ZVLogViewerActions m_actions;
    QList<ZVLogInfo> m_lines;
};
