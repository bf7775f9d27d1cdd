/*
 * Runs the records through up to three filter functions, each set one working on the previous
 * one's result.
 */
#include "core/mixins/zv_list_filtering_mixin.h"

QList<DatabaseObject> ZVListFilteringMixin::listFilter(const QList<DatabaseObject>& records) const
{
    QList<DatabaseObject> result = records;
    for (const RecordFilter* filter : { &first, &second, &third }) {
        if (*filter)
            result = (*filter)(result, std::nullopt);
    }
    return result;
}
