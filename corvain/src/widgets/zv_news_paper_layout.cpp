/*
 * Spreads child widgets over columns that read top to bottom, then left to right. The window's
 * width sets the number of columns and the weights decide where they break. build() does the whole
 * arrangement anew; it runs at construction, when showing or a window resize changes the column
 * count, and shortly after a resize of this widget if the total weight changed. Columns hold
 * indexes into m_children, so that list keeps its order and its places.
 */
#include "widgets/zv_news_paper_layout.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QSet>
#include <QVBoxLayout>

#include <cmath>

ZVNewsPaperLayout::ZVNewsPaperLayout(ZVNewsPaperLayoutMode, const QList<QWidget*>& children, double columnWidth,
    ChunkWeight chunkWeight, QWidget* parent)
    : QWidget(parent)
    , m_columnWidth(columnWidth)
    , m_chunkWeight(std::move(chunkWeight))
{
    for (QWidget* child : children) {
        child->setParent(this);
        m_children.append(child);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_refresh.setSingleShot(true);
    m_refresh.setInterval(refreshDelayMs);
    connect(&m_refresh, &QTimer::timeout, this, &ZVNewsPaperLayout::storeTotal);
    build();
}

int ZVNewsPaperLayout::columnCount(double windowWidth, double columnWidth)
{
    // Each column counts with the 20 of spacing that build() puts between columns. With columns of
    // 300, a window of 1000 gives 960 / 320 = 3 and one of 999 gives 2; a narrow window still gets
    // one.
    const double count = std::trunc((windowWidth - 40) / (columnWidth + 20));
    return count >= 1 ? int(count) : 1;
}

QList<QList<int>> ZVNewsPaperLayout::columnsFor(const QList<int>& weights, int count)
{
    QList<QList<int>> columns;
    const int n = int(weights.size());
    if (n == 0 || count < 1)
        return columns;
    // Rounded up, so there can be fewer columns than asked for: 7 children in 3 columns start as
    // 3, 3 and 1, but 4 children in 3 columns as 2 and 2.
    const int perColumn = (n + count - 1) / count;
    for (int at = 0; at < n; at += perColumn) {
        QList<int> column;
        for (int i = at; i < std::min(n, at + perColumn); ++i)
            column.append(i);
        columns.append(column);
    }
    QList<long long> totals;
    for (const QList<int>& column : std::as_const(columns)) {
        long long total = 0;
        for (int i : column)
            total += weights.at(i);
        totals.append(total);
    }
    // Evens out neighbours by moving the last child of a column to the head of the next, which
    // keeps the reading order. Weights 5, 2, 1, 1 in two columns start at 7 and 2; moving the 2
    // gives 5 and 4, and moving the 5 as well would overshoot. Children only ever move to the
    // right, so the loop ends.
    bool moved = true;
    while (moved) {
        moved = false;
        for (qsizetype i = columns.size() - 1; i >= 1 && !moved; --i) {
            if (totals[i] >= totals[i - 1] || columns[i - 1].isEmpty())
                continue;
            const long long c = weights.at(columns[i - 1].last());
            if (totals[i] + c < totals[i - 1] - c) {
                columns[i].prepend(columns[i - 1].takeLast());
                totals[i] += c;
                totals[i - 1] -= c;
                moved = true;
            }
        }
    }
    return columns;
}

QList<int> ZVNewsPaperLayout::weights() const
{
    QList<int> result;
    for (const QPointer<QWidget>& child : m_children)
        result.append(child && m_chunkWeight ? m_chunkWeight(child) : 0);
    return result;
}

void ZVNewsPaperLayout::build()
{
    const double windowWidth = window() ? window()->width() : width();
    const int count = columnCount(windowWidth, m_columnWidth);
    m_builtCount = count;
    m_columns = columnsFor(weights(), count);
    // The children move into a new row; the old row and its column boxes go. A block its owner hid stays hidden.
    QSet<QWidget*> hidden;
    for (const QPointer<QWidget>& child : m_children) {
        if (!child)
            continue;
        // Read before setParent(), which hides a widget by itself. Both attributes are needed: a
        // child that was merely not shown yet is hidden too, but not by an explicit call.
        if (child->testAttribute(Qt::WA_WState_ExplicitShowHide) && child->testAttribute(Qt::WA_WState_Hidden))
            hidden.insert(child);
        // Takes the child out of the old row, which would otherwise delete it along with itself.
        child->setParent(this);
    }
    delete m_row;
    m_row = new QWidget(this);
    auto* row = new QHBoxLayout(m_row);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(20);
    for (const QList<int>& column : std::as_const(m_columns)) {
        auto* box = new QVBoxLayout;
        box->setSpacing(0);
        for (int i : column) {
            if (QWidget* child = m_children.at(i)) {
                box->addWidget(child, 0, Qt::AlignLeft);
                child->setVisible(!hidden.contains(child));
            }
        }
        // The stretch takes up spare height so that blocks stay at the top; the one after the loop
        // keeps the columns at the left.
        box->addStretch(1);
        row->addLayout(box);
    }
    row->addStretch(1);
    layout()->addWidget(m_row);
}

void ZVNewsPaperLayout::watchWindow()
{
    QWidget* top = window();
    if (top == m_window)
        return;
    // The top-level window can change when this widget is moved elsewhere, so the filter moves
    // along with it.
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = top;
    if (m_window && m_window != this)
        m_window->installEventFilter(this);
}

void ZVNewsPaperLayout::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    watchWindow();
    // The constructor may have built for another width, before the widget was placed in its final
    // window.
    if (columnCount(window()->width(), m_columnWidth) != m_builtCount)
        build();
}

bool ZVNewsPaperLayout::eventFilter(QObject* watched, QEvent* event)
{
    // Most resizes leave the count alone: with columns of 300, going from 1000 to 1200 stays at 3,
    // and 1320 makes it 4.
    if (watched == m_window && event->type() == QEvent::Resize
        && columnCount(m_window->width(), m_columnWidth) != m_builtCount)
        build();
    return QWidget::eventFilter(watched, event);
}

void ZVNewsPaperLayout::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A new size: the total weight is stored a little later, and the columns are built afresh when it changed.
    long long total = 0;
    for (int weight : weights())
        total += weight;
    m_pendingTotal = double(total);
    // Starting again resets the countdown, so a run of resizes ends in one check.
    m_refresh.start();
}

void ZVNewsPaperLayout::storeTotal()
{
    // Also stops a loop: a rebuild may resize this widget, but with the same total it goes no
    // further.
    if (m_pendingTotal == m_totalWeight)
        return;
    m_totalWeight = m_pendingTotal;
    build();
}
