#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class ColorTable;

// The whole table of a colour space as the chooser dialog shows it, painted cell by cell: lines of uiCellsPerRow
// cells of 14.7 x 14.7, set in up to uiColumns columns of ceil(lines / uiColumns) lines, 20/3 apart. The cell whose
// normalised hex equals the current hex is checked. A click reports the cell's hex as the table stores it.
class ZVColorChooserGrid : public QWidget
{
    Q_OBJECT

public:
    ZVColorChooserGrid(const ColorTable& table, const QString& currentHex, QWidget* parent = nullptr);

    static constexpr double cellSize = 14.7;
    static constexpr double columnGap = 20.0 / 3;

    // The table's rows cut into lines, and the lines into columns.
    [[nodiscard]] static QList<QList<QList<int>>> layoutOf(int count, int cellsPerRow, int columns);
    [[nodiscard]] const QList<QList<QList<int>>>& columns() const { return m_columns; }
    [[nodiscard]] int linesPerColumn() const { return m_linesPerColumn; }
    [[nodiscard]] QSizeF contentSize() const;
    // The row under a point of the widget, or none.
    [[nodiscard]] std::optional<int> rowAt(const QPointF& point) const;
    // The top-left corner of a row's cell.
    [[nodiscard]] QPointF cellOrigin(int row) const;
    [[nodiscard]] QString hexOf(int row) const;

Q_SIGNALS:
    void chosen(const QString& hex);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const ColorTable& m_table;
    QString m_current;
    QList<QList<QList<int>>> m_columns;
    QList<QPointF> m_origins;
    QList<QColor> m_colors;
    int m_linesPerColumn = 0;
};
