#pragma once

#include "core/mixins/zv_list_filtering_mixin.h"
#include "core/vo/database_object.h"

#include <QList>
#include <QLoggingCategory>
#include <QWidget>

#include <functional>

Q_DECLARE_LOGGING_CATEGORY(lcZVListbox)

class QListWidget;
class QListWidgetItem;

struct ZVListboxOptions
{
    using Records = QList<DatabaseObject>;

    bool multipleSelection = false;
    Records items {};
    // The order the rows are shown in; the items' own order without one.
    std::function<Records(const Records&)> sortProvider {};
    std::function<QString(const DatabaseObject&)> labelProvider {};
    // "" shows no tooltip.
    std::function<QString(const DatabaseObject&)> tooltipProvider {};
    std::function<void(const DatabaseObject&)> onItemClick {};
    std::function<void(const Records&)> onSelectionChanged {};
};

// A bordered, scrolling list of records with single or multiple selection. The selection is kept in the items'
// own order, whatever order the rows are shown in; records are the same row when "@rid" and "@version" agree.
class ZVListbox : public QWidget, public ZVListFilteringMixin
{
    Q_OBJECT

public:
    using Options = ZVListboxOptions;
    using Records = ZVListboxOptions::Records;

    explicit ZVListbox(Options options, QWidget* parent = nullptr);

    static Records _sortProvider(const Records& records) { return records; }
    static QString _tooltipProvider(const DatabaseObject&) { return {}; }
    static const QColor selectedColor;

    // The owner rebuilt the list with other rows or labels; the selection stays.
    void setItems(const Records& items);
    void setLabelProvider(std::function<QString(const DatabaseObject&)> labelProvider);
    [[nodiscard]] const Records& items() const { return m_options.items; }
    // The rows as shown, in the shown order.
    [[nodiscard]] const Records& shownItems() const { return m_shown; }
    [[nodiscard]] const Records& selected() const { return m_selected; }
    [[nodiscard]] bool isSelected(const DatabaseObject& record) const { return m_selected.contains(record); }

    void clearSelected();
    // A click on the row of the record.
    void _ON_ItemClick(const DatabaseObject& record);
    void _ON_ItemLongPress(const DatabaseObject& record);

    [[nodiscard]] QListWidget* listWidget() const { return m_list; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void redraw();

    Options m_options;
    Records m_shown;
    Records m_selected;
    QListWidget* m_list;
};
