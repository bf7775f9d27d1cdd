/*
 * Draws dropdown rows straight onto a scrolling viewport, so that a long list costs no widget per
 * row. The vertical scroll bar's value is the pixel offset that painting, hit testing and
 * scrolling all work from. Labels are fetched when a row first comes into view and kept from then
 * on. Mouse and keys move the same current row, and a choice leaves as a row index for the owner
 * to act on, disabled rows included.
 */
#include "pkg_widgets/dropdown/zv_dropdown_painted_list.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

namespace {
constexpr int padding = 12;
constexpr int swatchSize = 18;
const QColor greyed(0xFF9E9E9E);
} // namespace

// m_labels gets one slot per entry, empty until paintEvent needs it.
ZVDropdownPaintedList::ZVDropdownPaintedList(const QList<ZVDropdownEntryData>& entries, bool colors, QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_entries(entries)
    , m_colors(colors)
    , m_labels(entries.size())
{
    setObjectName(QStringLiteral("zvDropdownPaintedList"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bar is always present, so the room reserved for it in m_width is always used.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Without tracking, move events would come only with a button held, and the highlight would
    // not follow the pointer.
    viewport()->setMouseTracking(true);
    viewport()->setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Wide enough for the longest of the first labels; the rest are read as they scroll in.
    const QFontMetrics metrics(font());
    // The limit of 64 keeps opening quick when label functions are many. Texts read here are only
    // measured, not stored.
    for (qsizetype i = 0; i < std::min<qsizetype>(entries.size(), 64); ++i) {
        if (entries.at(i).label)
            m_width = std::max(m_width, metrics.horizontalAdvance(entries.at(i).label()));
    }
    // If the loop leaves m_width at 100, a colour list gets 100 + 24 + 28 + 40 = 192 pixels plus
    // the scroll bar.
    m_width += 2 * padding + (m_colors ? swatchSize + 10 : 0) + verticalScrollBar()->sizeHint().width() + 40;
    // The keys start from the current choice.
    const auto selected
        = std::find_if(entries.begin(), entries.end(), [](const ZVDropdownEntryData& entry) { return entry.selected; });
    if (selected != entries.end())
        m_current = selected - entries.begin();
    updateRange();
}

// Moves by the least needed to show the whole row. With rows of 40, a viewport of 200 and the bar
// at 0, row 5 spans 200 to 240, so the bar goes to 40 and the row sits at the bottom edge.
void ZVDropdownPaintedList::scrollToCurrent()
{
    if (m_current < 0)
        return;
    const int top = int(m_current * rowHeight);
    if (top < verticalScrollBar()->value())
        verticalScrollBar()->setValue(top);
    else if (top + rowHeight > verticalScrollBar()->value() + viewport()->height())
        verticalScrollBar()->setValue(top + rowHeight - viewport()->height());
}

QSize ZVDropdownPaintedList::sizeHint() const
{
    int height = int(std::min<qsizetype>(m_entries.size() * rowHeight, ZVDropdownMenu::maximumHeight));
    // Also held to two thirds of the primary screen's free height: 720 out of 1080.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        height = std::min(height, screen->availableGeometry().height() * 2 / 3);
    return { m_width, height };
}

// Turns a viewport y into an entry index. With the bar at 100 and rows of 40, y = 30 gives 130 /
// 40 = 3. Space below the last row gives -1.
qsizetype ZVDropdownPaintedList::rowAt(int y) const
{
    const qsizetype row = (y + verticalScrollBar()->value()) / rowHeight;
    return row >= 0 && row < m_entries.size() ? row : -1;
}

void ZVDropdownPaintedList::updateRange()
{
    const int total = int(m_entries.size() * rowHeight);
    // A list shorter than the viewport would give a negative maximum; 0 means there is nothing to
    // scroll.
    verticalScrollBar()->setRange(0, std::max(0, total - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(rowHeight);
}

// The range is renewed first because the bar clamps its value to it; scrolling against the old
// range could stop short of the current row.
void ZVDropdownPaintedList::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateRange();
    scrollToCurrent();
}

void ZVDropdownPaintedList::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const int offset = verticalScrollBar()->value();
    const qsizetype first = offset / rowHeight;
    // Includes a row that is only partly visible. With the bar at 100, a viewport of 200 and rows
    // of 40, rows 2 to 7 are drawn, row 2 starting at -20. An empty list gives -1, and the loop
    // does not run.
    const qsizetype last = std::min<qsizetype>(m_entries.size() - 1, (offset + viewport()->height()) / rowHeight);
    const QColor text = palette().color(QPalette::Text);
    for (qsizetype i = first; i <= last; ++i) {
        const ZVDropdownEntryData& entry = m_entries.at(i);
        const QRect row(0, int(i * rowHeight) - offset, viewport()->width(), rowHeight);
        if (i == m_current && !entry.disabled)
            painter.fillRect(row, QColor(0, 0, 0, 10));
        int x = padding;
        if (m_colors) {
            const QRect swatch(x, row.center().y() - swatchSize / 2, swatchSize, swatchSize);
            const QColor color = QColor::fromString(u'#' + entry.colorText);
            // Text that is not a valid colour leaves just the outline of the swatch.
            painter.fillRect(swatch, color.isValid() ? color : QColor(Qt::transparent));
            painter.setPen(QColor(0xFFCFD8DC));
            // drawRect with a one pixel pen reaches one pixel beyond the given size, so the
            // rectangle is shrunk to keep the outline on the swatch.
            painter.drawRect(swatch.adjusted(0, 0, -1, -1));
            x += swatchSize + 10;
        }
        // An entry without a label function stores an empty string, so it too is dealt with once.
        if (!m_labels[i])
            m_labels[i] = entry.label ? entry.label() : QString();
        painter.setPen(entry.selected || entry.disabled ? greyed : text);
        painter.drawText(QRect(x, row.top(), row.width() - x - padding, rowHeight), Qt::AlignVCenter | Qt::AlignLeft,
            *m_labels[i]);
    }
}

// Leaving the rows for the space below them sets m_current to -1, which clears the highlight and
// makes Enter do nothing. The repaint goes to the viewport, where the rows are drawn.
void ZVDropdownPaintedList::mouseMoveEvent(QMouseEvent* event)
{
    const qsizetype row = rowAt(int(event->position().y()));
    if (row != m_current) {
        m_current = row;
        viewport()->update();
    }
}

void ZVDropdownPaintedList::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const qsizetype row = rowAt(int(event->position().y()));
    if (row >= 0)
        Q_EMIT chosen(row);
}

void ZVDropdownPaintedList::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up: {
        const qsizetype step = event->key() == Qt::Key_Down ? 1 : -1;
        // Stops at both ends without wrapping. From -1, either key lands on row 0.
        m_current = std::clamp<qsizetype>(m_current + step, 0, m_entries.size() - 1);
        scrollToCurrent();
        viewport()->update();
        return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_current >= 0)
            Q_EMIT chosen(m_current);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}
