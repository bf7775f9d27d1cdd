#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

// A component handed out in a row. Copies share it; when the last copy goes, a component that nothing took over
// (it still has no parent) is deleted with it, so rows that are never shown leave nothing behind.
class ZVRowComponent
{
public:
    ZVRowComponent() = default;
    explicit ZVRowComponent(QWidget* widget);

    // Null once the widget is gone.
    [[nodiscard]] QWidget* widget() const { return m_holder ? m_holder->widget.data() : nullptr; }
    [[nodiscard]] explicit operator bool() const { return widget() != nullptr; }
    bool operator==(const ZVRowComponent& other) const { return widget() == other.widget(); }

private:
    struct Holder
    {
        QPointer<QWidget> widget;
        ~Holder();
    };
    std::shared_ptr<Holder> m_holder;
};

// One row of a data table: its cells in column order, the key that tells rows apart across builds (a new record
// version, field list or selection makes a new key), whether it is selected, and what a change of that calls.
struct ZVDataTableRow
{
    QList<ZVRowComponent> cells;
    QString key;
    bool selected = false;
    std::function<void(bool selected)> onSelectChanged {};
};

// One cell of the data grid: its component and a key of its own, unique among all cells made.
struct ZVDataGridCell
{
    ZVRowComponent component;
    QString key;
};

// One row of the data grid, keyed by the record's "@rid": column name -> cell, in the order the columns were first
// set.
class ZVDataGridRow
{
public:
    ZVDataGridRow() = default;
    explicit ZVDataGridRow(QString key)
        : m_key(std::move(key))
    { }

    [[nodiscard]] const QString& key() const { return m_key; }
    // A later cell of a column replaces the earlier one in its place; the cell gets a new unique key.
    void setCell(const QString& column, ZVRowComponent component);
    // Null when the row has no such column.
    [[nodiscard]] const ZVDataGridCell* cell(const QString& column) const;
    [[nodiscard]] QStringList columns() const;
    [[nodiscard]] qsizetype size() const { return m_cells.size(); }
    [[nodiscard]] const QList<std::pair<QString, ZVDataGridCell>>& cells() const { return m_cells; }

    // Column names of the fixed items; the other columns are named after the fields.
    static const QString resourceLockIcon;
    static const QString folderChildItemsIndicator;
    static const QString itemInfoIcon;
    static const QString fileContentIcon;

private:
    QString m_key;
    QList<std::pair<QString, ZVDataGridCell>> m_cells;
};
