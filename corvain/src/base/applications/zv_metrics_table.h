#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QGridLayout;

// The data table of a metrics card: an optional header row of labels, then rows of plain-text cells, with no
// margin at the sides and a line along its bottom. Columns marked numeric align their cells to the right.
class ZVMetricsTable : public QWidget
{
    Q_OBJECT

public:
    struct Cell
    {
        QString text;
        QColor color = QColor(0xFF000000);
        int weight = 400;
        int indent = 0;
    };

    // Header texts are read again when the language changes; no header means no heading row.
    ZVMetricsTable(QList<std::function<QString()>> header, QList<bool> numeric, QWidget* parent = nullptr);

    void addRow(const QList<Cell>& cells);
    [[nodiscard]] int rowCount() const { return int(m_rows.size()); }
    [[nodiscard]] const QList<QList<Cell>>& rows() const { return m_rows; }
    [[nodiscard]] QStringList headerTexts() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<std::function<QString()>> m_header;
    QList<bool> m_numeric;
    QList<QList<Cell>> m_rows;
    QGridLayout* m_grid;
};
