/*
 * Builds a card's table as a grid of labels: the constructor fixes the columns and their
 * alignment, and each added row is kept as data and also turned into labels, so the number of kept
 * rows tells where the next one goes.
 */
#include "base/applications/zv_metrics_table.h"

#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/display/zv_text.h"

#include <QGridLayout>
#include <QPainter>

ZVMetricsTable::ZVMetricsTable(QList<std::function<QString()>> header, QList<bool> numeric, QWidget* parent)
    : QWidget(parent)
    , m_header(std::move(header))
    , m_numeric(std::move(numeric))
    , m_grid(new QGridLayout(this))
{
    setObjectName(QStringLiteral("metricsTable"));
    m_grid->setContentsMargins(0, 4, 0, 6);
    m_grid->setHorizontalSpacing(16);
    m_grid->setVerticalSpacing(4);
    for (qsizetype column = 0; column < m_header.size(); ++column) {
        // A column beyond the end of the numeric list reads as false and is aligned left, so a
        // short list is enough when the last columns hold text.
        const bool right = m_numeric.value(column);
        auto* label = new ZVLabel(m_header.at(column), ViewType::form,
            { .textAlign = right ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter });
        m_grid->addWidget(label, 0, int(column), right ? Qt::AlignRight : Qt::AlignLeft);
    }
}

QStringList ZVMetricsTable::headerTexts() const
{
    QStringList texts;
    for (const auto& text : m_header)
        texts << text();
    return texts;
}

void ZVMetricsTable::addRow(const QList<Cell>& cells)
{
    // Must be read before the cells are kept: the first data row goes to grid row 1 below a header
    // and to row 0 without one.
    const int row = int(m_rows.size()) + (m_header.isEmpty() ? 0 : 1);
    m_rows << cells;
    for (qsizetype column = 0; column < cells.size(); ++column) {
        const Cell& cell = cells.at(column);
        const bool right = m_numeric.value(column);
        auto* text = new ZVText(cell.text, { .style = { .weight = cell.weight, .color = cell.color } });
        text->setIndent(cell.indent);
        text->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        m_grid->addWidget(text, row, int(column));
    }
}

void ZVMetricsTable::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QColor(0xFFCFD8DC));
    // The last pixel row is height() - 1; a line at height() would fall outside the widget.
    painter.drawLine(0, height() - 1, width(), height() - 1);
}
