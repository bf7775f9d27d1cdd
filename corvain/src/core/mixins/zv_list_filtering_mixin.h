#pragma once

#include "core/vo/database_object.h"
#include "core/vo/list_filter_object.h"

#include <QList>

#include <functional>
#include <optional>

// Applies a screen's optional record filter functions in their fixed order: first, second, third.
class ZVListFilteringMixin
{
public:
    using RecordFilter = std::function<QList<DatabaseObject>(
        const QList<DatabaseObject>& records, const std::optional<QList<ListFilterObject>>& filters)>;

    RecordFilter first {};
    RecordFilter second {};
    RecordFilter third {};

    // A new list from the records, through each set function in turn, without filter rows.
    [[nodiscard]] QList<DatabaseObject> listFilter(const QList<DatabaseObject>& records) const;
};
