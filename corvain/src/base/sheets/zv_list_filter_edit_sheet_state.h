#pragma once

#include "core/mixins/zv_list_filtering_mixin.h"
#include "core/vo/database_object.h"
#include "core/vo/list_filter_object.h"

#include <QList>
#include <QLoggingCategory>
#include <QString>

#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcZVListFilterEditSheet)

// The condition rows of a list filter: matching records against them and their stored form.
class ZVListFilterEditSheetState
{
public:
    using Records = QList<DatabaseObject>;
    using Rows = QList<ListFilterObject>;

    // The records for which every valid row holds, in their order; the very same list without rows.
    [[nodiscard]] static Records doApplyFilter(const Records& records, const std::optional<Rows>& filters = std::nullopt);

    // Field "name", condition "contains", an empty value and a new id: it filters nothing.
    [[nodiscard]] static ListFilterObject defaultRow();
    // "zv-list-filter-" + the host's settings name + "-" + the customer's name.
    [[nodiscard]] static QString settingsName(const QString& hostSettingsName, const QString& customerName);
    // The JSON text of an array of row objects ("field", "condition", "value", "id").
    [[nodiscard]] static QString rowsToJsonText(const Rows& rows);
    // The rows of such a text; none when the text is no array or holds an element that is no object.
    [[nodiscard]] static std::optional<Rows> rowsFromJsonText(const QString& text);
    [[nodiscard]] static JsonValue rowsToJson(const Rows& rows);
    // The rows of a JSON list, or none when it holds an element that is no object.
    [[nodiscard]] static std::optional<Rows> rowsFromJson(const JsonValue& list);
    // A filter function that applies rows bound to it, as a host installs the sheet's rows in its list.
    [[nodiscard]] static ZVListFilteringMixin::RecordFilter bind(ZVListFilteringMixin::RecordFilter filter, Rows rows);
};
