#pragma once

#include "core/vo/list_filter_object.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QScrollArea>

#include <functional>

class QVBoxLayout;
#include "widgets/filters/zv_list_filter_list_item.h"

// The bordered, scrolling list of condition row editors. Editors are kept by row id across updates, as long as
// their row is unchanged; a row whose content changed from outside (a load, an undo) gets a new editor.
class ZVListFilterList : public QScrollArea
{
    Q_OBJECT

public:
    using Rows = QList<ListFilterObject>;

    struct Parameters
    {
        Rows filters;
        std::function<void(const Rows&)> onChanged {};
        // May change the rows left after a removal before onChanged receives them.
        std::function<void(Rows&)> onRemoved {};
    };

    explicit ZVListFilterList(Parameters parameters, QWidget* parent = nullptr);

    void setFilters(const Rows& rows);
    [[nodiscard]] const Rows& filters() const { return m_parameters.filters; }
    [[nodiscard]] QList<ZVListFilterListItem*> items() const;

    // The rows as their editors show them, reported at once: an edit whose report is still on its way is not lost.
    void takeEdits();

    void _ON_FilterChanged(const ListFilterObject& row);
    void _ON_FilterRemove(const ListFilterObject& row);

private:
    void rebuild();

    Parameters m_parameters;
    QString m_debounceKey;
    QVBoxLayout* m_column = nullptr;
    QHash<QString, QPointer<ZVListFilterListItem>> m_items;
};
