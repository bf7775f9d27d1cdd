/*
 * Shares widgets among the rows that carry them and keeps a grid row's cells in a list searched by
 * column name, which preserves column order.
 */
#include "widgets/metadata/zv_metadata_rows.h"

#include <atomic>

namespace {

QString nextCellKey()
{
    // Atomic, so that two threads never draw the same number; the first key is "cell_1".
    static std::atomic<quint64> counter { 0 };
    return QStringLiteral("cell_") + QString::number(++counter);
}

} // namespace

ZVRowComponent::ZVRowComponent(QWidget* widget)
    : m_holder(widget ? std::make_shared<Holder>() : nullptr)
{
    if (m_holder)
        m_holder->widget = widget;
}

ZVRowComponent::Holder::~Holder()
{
    // A widget with a parent belongs to that parent, and the QPointer is null if Qt already
    // deleted it.
    if (widget && !widget->parent())
        delete widget.data();
}

const QString ZVDataGridRow::resourceLockIcon = QStringLiteral("resourceLockIcon");
const QString ZVDataGridRow::folderChildItemsIndicator = QStringLiteral("folderChildItemsIndicator");
const QString ZVDataGridRow::itemInfoIcon = QStringLiteral("itemInfoIcon");
const QString ZVDataGridRow::fileContentIcon = QStringLiteral("fileContentIcon");

void ZVDataGridRow::setCell(const QString& column, ZVRowComponent component)
{
    ZVDataGridCell cell { std::move(component), nextCellKey() };
    // Setting A, B and then A again leaves the order A, B, with a new key for A.
    for (auto& entry : m_cells) {
        if (entry.first == column) {
            entry.second = std::move(cell);
            return;
        }
    }
    m_cells.append({ column, std::move(cell) });
}

const ZVDataGridCell* ZVDataGridRow::cell(const QString& column) const
{
    for (const auto& entry : m_cells) {
        if (entry.first == column)
            return &entry.second;
    }
    return nullptr;
}

QStringList ZVDataGridRow::columns() const
{
    QStringList names;
    for (const auto& entry : m_cells)
        names << entry.first;
    return names;
}
