/*
 * Keeps log lines in memory, changed by the add and clear actions and read back through fetchAll.
 */
#include "pkg_core_vantle/models/zv_log_viewer_store.h"

#include "pkg_core_vantle/flux/zv_flux_store_trigger_extension.h"
#include "pkg_rate_limit/zv_throttler.h"

#include <cmath>
#include <stdexcept>

ZVLogViewerStore::ZVLogViewerStore(ZVTimerSource* timers, QObject* parent)
    : ZVStore(std::make_unique<ZVThrottler<ZVStore*>>(timers), parent)
{
    ZVFluxStoreTriggerExtension::triggerOnActionV2(
        this, m_actions.add, [this](const ZVLogInfo& line) { m_lines.append(line); });
    ZVFluxStoreTriggerExtension::triggerOnActionV2(this, m_actions.clear, [this] { m_lines.clear(); });
}

// Returns the newest lines, oldest first: with 10 stored and a limit of 3, the last three from
// index 7. NaN or positive infinity means no limit; a fraction is cut off, so 2.9 gives 2.
QList<ZVLogInfo> ZVLogViewerStore::fetchAll(double limit) const
{
    if (std::isnan(limit) || limit == std::numeric_limits<double>::infinity())
        return m_lines;
    // Checked before the cast, because converting an out-of-range double to an integer is
    // undefined.
    if (limit < 0 || limit >= static_cast<double>(std::numeric_limits<qsizetype>::max()))
        throw std::out_of_range("fetchAll: limit out of range");
    const auto count = static_cast<qsizetype>(limit);
    return count >= m_lines.size() ? m_lines : m_lines.sliced(m_lines.size() - count);
}
