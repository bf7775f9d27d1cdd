/*
 * Shows a whole colour table as one widget that paints its cells and finds the cell under the
 * mouse by arithmetic. The constructor cuts the table's row numbers into lines and columns and
 * works out each cell's origin and colour once. Painting reads those stored values, while rowAt
 * walks the same columns to turn a point back into a row for clicks and tooltips. Both directions
 * must keep to the same cell size, gap and column widths, or a click would report another colour
 * than the one shown.
 */
#include "widgets/color/zv_color_chooser_grid.h"

#include "widgets/color/zv_color.h"

#include <pkg_colors/models/color_conversions.h>
#include <pkg_colors/models/rgb.h>
#include <pkg_colors/vo/color_table.h>
#include <pkg_core/extensions/list_extension.h>
#include <pkg_core_vantle/extensions/color_extension.h>

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <cmath>

// The table is kept by reference and must outlive the grid. The current hex is kept as given and
// compared with the shortened form of the table's hexes, so it has to come in that form to be
// checked.
ZVColorChooserGrid::ZVColorChooserGrid(const ColorTable& table, const QString& currentHex, QWidget* parent)
    : QWidget(parent)
    , m_table(table)
    , m_current(currentHex)
    , m_columns(layoutOf(int(table.colors().size()), table.uiCellsPerRow(), table.uiColumns()))
{
    setObjectName(QStringLiteral("colorChooserGrid"));
    // The first column is the fullest one; the last may have fewer lines.
    m_linesPerColumn = m_columns.isEmpty() ? 0 : int(m_columns.first().size());
    // Sized up front because the origins are written by row number, not appended.
    m_origins.resize(table.colors().size());
    m_colors.reserve(table.colors().size());
    for (const auto& entry : table.colors())
        m_colors.append(RgbExtension::toColor(RGB::fromString(entry->hex)));
    double x = 0;
    for (const QList<QList<int>>& column : std::as_const(m_columns)) {
        double widest = 0;
        for (qsizetype line = 0; line < column.size(); ++line) {
            const QList<int>& cells = column.at(line);
            for (qsizetype i = 0; i < cells.size(); ++i)
                m_origins[cells.at(i)] = QPointF(x + i * cellSize, line * cellSize);
            // The widest line sets the column's width, so a short last line does not pull the next
            // column to the left.
            widest = std::max(widest, cells.size() * cellSize);
        }
        x += widest + columnGap;
    }
    const QSizeF size = contentSize();
    setFixedSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
}

QList<QList<QList<int>>> ZVColorChooserGrid::layoutOf(int count, int cellsPerRow, int columns)
{
    QList<int> rows(count);
    for (int i = 0; i < count; ++i)
        rows[i] = i;
    const QList<QList<int>> lines = ListExtension::chunk(rows, cellsPerRow);
    // Division rounded up. 100 colours at 12 per row make 9 lines; in 2 columns that is (9 + 1) /
    // 2 = 5 per column, so columns of 5 and 4. There can be fewer columns than asked for: 4 lines
    // in 3 columns give 2 per column and thus 2 columns. Without a positive column count all lines
    // go into one.
    const qsizetype perColumn = columns > 0 ? (lines.size() + columns - 1) / columns : lines.size();
    return ListExtension::chunk(lines, perColumn);
}

QSizeF ZVColorChooserGrid::contentSize() const
{
    double width = 0;
    for (const QList<QList<int>>& column : m_columns) {
        qsizetype widest = 0;
        for (const QList<int>& line : column)
            widest = std::max(widest, line.size());
        width += widest * cellSize;
    }
    // Gaps lie only between columns, and an empty table must not give a negative one. Two columns
    // of 12 cells are 2 x 176.4 + 6.67 = 359.47 wide, which the constructor rounds up to 360.
    width += std::max<qsizetype>(0, m_columns.size() - 1) * columnGap;
    return { width, m_linesPerColumn * cellSize };
}

QPointF ZVColorChooserGrid::cellOrigin(int row) const
{
    // A row out of range gives the point (0, 0), which is also the origin of row 0.
    return m_origins.value(row);
}

QString ZVColorChooserGrid::hexOf(int row) const
{
    // An empty string stands for a row outside the table.
    return row >= 0 && row < m_table.colors().size() ? m_table.colors().at(row)->hex : QString();
}

std::optional<int> ZVColorChooserGrid::rowAt(const QPointF& point) const
{
    if (point.y() < 0 || point.x() < 0)
        return std::nullopt;
    const int line = int(point.y() / cellSize);
    double x = 0;
    for (const QList<QList<int>>& column : m_columns) {
        qsizetype widest = 0;
        for (const QList<int>& cells : column)
            widest = std::max(widest, cells.size());
        const double right = x + widest * cellSize;
        if (point.x() < right) {
            if (line >= column.size())
                return std::nullopt;
            const int cell = int((point.x() - x) / cellSize);
            const QList<int>& cells = column.at(line);
            // The table's last line may be shorter than its column, and the space after it belongs
            // to no cell.
            return cell < cells.size() ? std::optional<int>(cells.at(cell)) : std::nullopt;
        }
        x = right + columnGap;
        // The point lies in the gap before the next column.
        if (point.x() < x)
            return std::nullopt;
    }
    return std::nullopt;
}

bool ZVColorChooserGrid::event(QEvent* event)
{
    // The cells are not widgets, so the tooltip is chosen here by position. Between cells an open
    // one is hidden, so that it does not go on naming the previous colour.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const std::optional<int> row = rowAt(help->pos()))
            QToolTip::showText(help->globalPos(), ZVColor::tooltipText(hexOf(*row)), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void ZVColorChooserGrid::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRectF dirty = event->rect();
    const QSizeF cell(cellSize, cellSize);
    for (qsizetype row = 0; row < m_colors.size(); ++row) {
        const QPointF origin = m_origins.at(row);
        // Only cells touching the area to be repainted are drawn.
        if (!dirty.intersects(QRectF(origin, cell)))
            continue;
        const bool selected = m_current == shortHex(m_table.colors().at(row)->hex);
        // paintSwatch draws at the origin, so the painter is moved to the cell and back again.
        painter.translate(origin);
        ZVColor::paintSwatch(painter, m_colors.at(row), cell, false, selected);
        painter.translate(-origin);
    }
}

void ZVColorChooserGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The point of release alone decides: pressing on one cell and letting go on another reports
    // the second.
    if (const std::optional<int> row = rowAt(event->position()))
        Q_EMIT chosen(hexOf(*row));
}
