/*
 * Reports a message as new when inserting it makes m_written grow.
 */
#include "pkg_core/mixins/zv_once_log.h"

bool ZVOnceLog::isFirst(const QString& message)
{
    const qsizetype before = m_written.size();
    m_written.insert(message);
    return m_written.size() != before;
}
