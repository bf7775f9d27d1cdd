/*
 * Shows chat rows in a scrolling column, with one row selectable by mouse or arrow keys. New rows
 * replace the old widgets completely, while the selection is kept as an identity rather than a
 * widget or index, so it carries over to the new ones. Row widgets only report presses to the
 * list, which holds the selection and repaints the rows. After new rows the view moves to the
 * bottom if it stood at either end before.
 */
#include "widgets/chat/zv_chat_list.h"

#include "widgets/zv_wrapping_label.h"

#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QColor selectionColor(0xFFCFD8DC);

class ChatRow : public QWidget
{
public:
    // widths: of the cells before the last, so that the columns of all rows line up.
    ChatRow(const ZVChatList::Row& row, const QList<int>& widths, ZVChatList* list)
        : m_identity(row.identity)
        , m_list(list)
    {
        setObjectName(QStringLiteral("chatRow"));
        setAutoFillBackground(true);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(10, 6, 10, 6);
        layout->setSpacing(20);
        QColor text = row.highlighted ? QColor(Qt::red) : QColor::fromRgbF(0, 0, 0, 0.87f);
        for (qsizetype i = 0; i < row.cells.size(); ++i) {
            const bool last = i + 1 == row.cells.size();
            // The text wraps within the row instead of widening it, inside a word that is longer than the row.
            auto* cell = last ? new ZVWrappingLabel(row.cells.at(i), this) : new QLabel(row.cells.at(i), this);
            // Cells may hold text typed by users; as plain text, any markup in it is shown
            // literally.
            cell->setTextFormat(Qt::PlainText);
            QPalette colors = cell->palette();
            colors.setColor(QPalette::WindowText, text);
            cell->setPalette(colors);
            if (last) {
                cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
                // The ignored size hint would let the text shrink to nothing beside wide columns
                // and a note.
                cell->setMinimumWidth(60);
                cell->setObjectName(QStringLiteral("chatRowText"));
            } else if (i < widths.size()) {
                cell->setFixedWidth(widths.at(i));
            }
            layout->addWidget(cell, last ? 1 : 0);
        }
        if (!row.note.isEmpty()) {
            auto* note = new QLabel(row.note, this);
            note->setObjectName(QStringLiteral("chatRowNote"));
            note->setTextFormat(Qt::PlainText);
            QPalette colors = note->palette();
            colors.setColor(QPalette::WindowText, QColor::fromRgbF(0, 0, 0, 0.54f));
            note->setPalette(colors);
            QFont font = note->font();
            font.setItalic(true);
            note->setFont(font);
            layout->addWidget(note);
        }
    }

    const QString& identity() const { return m_identity; }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // Other buttons do nothing here, and the event is not handed on.
        if (event->button() == Qt::LeftButton)
            m_list->_ON_Tap(m_identity);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            m_list->_ON_DoubleTap(m_identity);
    }

private:
    QString m_identity;
    ZVChatList* m_list;
};

} // namespace

ZVChatList::ZVChatList(QWidget* parent)
    : QScrollArea(parent)
    , m_content(new QWidget)
    , m_layout(new QVBoxLayout(m_content))
{
    setFrameShape(QFrame::Box);
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // The stretch stays the last item for good: it pushes a few rows to the top, and rebuild()
    // inserts in front of it.
    m_layout->addStretch(1);
    setWidget(m_content);
    // The scroll bar learns its new maximum only after the layout has run, so the jump waits a
    // little. Starting the timer again while it runs postpones it, so a burst of updates ends in
    // one jump.
    m_follow.setSingleShot(true);
    m_follow.setInterval(100);
    connect(&m_follow, &QTimer::timeout, this, [this] { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); });
}

bool ZVChatList::isAtAnEnd() const
{
    const QScrollBar* bar = verticalScrollBar();
    // A list too short to scroll has equal limits and counts as at an end, so it starts to follow
    // once it overflows. A reader somewhere in the middle is not moved.
    return bar->value() <= bar->minimum() || bar->value() >= bar->maximum();
}

void ZVChatList::setRows(const QList<Row>& rows)
{
    // Asked before the rebuild, which changes the scroll range and would spoil the answer.
    const bool follow = isAtAnEnd();
    m_rows = rows;
    rebuild();
    if (follow && isVisible())
        m_follow.start();
}

QWidget* ZVChatList::rowWidget(int index) const
{
    // Rows and dividers alternate, so row 3 is item 6. In an empty list index 0 meets the stretch,
    // which has no widget, and the result is null.
    QLayoutItem* item = m_layout->itemAt(index * 2);
    return item ? item->widget() : nullptr;
}

void ZVChatList::rebuild()
{
    // Stops at the one remaining item, the stretch. Deleting a layout item does not delete its
    // widget, hence the two deletes.
    while (m_layout->count() > 1) {
        QLayoutItem* item = m_layout->takeAt(0);
        delete item->widget();
        delete item;
    }
    // Each column but the last is as wide as its widest cell.
    QList<int> widths;
    const QFontMetrics metrics(m_content->font());
    for (const Row& row : std::as_const(m_rows)) {
        for (qsizetype i = 0; i + 1 < row.cells.size(); ++i) {
            // Rows may differ in their number of cells; the list of widths grows to the longest
            // one.
            if (widths.size() <= i)
                widths.append(0);
            widths[i] = std::max(widths.at(i), metrics.horizontalAdvance(row.cells.at(i)) + 2);
        }
    }
    int at = 0;
    for (const Row& row : std::as_const(m_rows)) {
        // A divider goes before each row but the first, never after the last. rowWidget() counts
        // on exactly this order.
        if (at > 0) {
            auto* divider = new QFrame(m_content);
            divider->setFixedHeight(1);
            divider->setStyleSheet(QStringLiteral("background-color: #dcdcdc;"));
            m_layout->insertWidget(at++, divider);
        }
        m_layout->insertWidget(at++, new ChatRow(row, widths, this));
    }
    // The new row widgets know nothing of the selection, so it has to be painted again. A selected
    // identity that no longer occurs simply colours no row.
    paintSelection();
}

void ZVChatList::paintSelection()
{
    for (int i = 0; i < m_layout->count(); ++i) {
        // Dividers fail the cast and the stretch has no widget; both are passed over.
        auto* row = dynamic_cast<ChatRow*>(m_layout->itemAt(i)->widget());
        if (!row)
            continue;
        QPalette colors = row->palette();
        colors.setColor(QPalette::Window, m_selected == row->identity() ? selectionColor : QColor(Qt::white));
        row->setPalette(colors);
    }
}

void ZVChatList::_ON_Tap(const QString& identity)
{
    // A press on the selected row clears the selection.
    if (m_selected == identity)
        m_selected.reset();
    else
        m_selected = identity;
    paintSelection();
}

void ZVChatList::_ON_DoubleTap(const QString& identity)
{
    // The first press of a double click has already gone through _ON_Tap() and may have cleared
    // the selection, so it is set here, not toggled.
    m_selected = identity;
    paintSelection();
    if (!onDoubleTap)
        return;
    for (const Row& row : std::as_const(m_rows)) {
        if (row.identity == identity) {
            onDoubleTap(row.userName);
            return;
        }
    }
}

void ZVChatList::moveSelection(int step)
{
    // The rows must not be empty, which keyPressEvent() checks; the clamp would otherwise get an
    // upper limit of -1.
    qsizetype at = -1;
    for (qsizetype i = 0; m_selected && i < m_rows.size(); ++i) {
        if (m_rows.at(i).identity == *m_selected)
            at = i;
    }
    // With five rows and no selection, Down picks row 0 and Up row 4. From row 4 Down stays there,
    // as the selection does not wrap around. A selected identity that has left the list counts as
    // no selection.
    at = at < 0 ? (step > 0 ? 0 : m_rows.size() - 1) : std::clamp<qsizetype>(at + step, 0, m_rows.size() - 1);
    m_selected = m_rows.at(at).identity;
    paintSelection();
    if (QWidget* row = rowWidget(int(at)))
        ensureWidgetVisible(row, 0, 0);
}

void ZVChatList::keyPressEvent(QKeyEvent* event)
{
    // Keys on the number pad carry their own modifier and count as plain; with Shift, Ctrl or the
    // like the key goes to the scroll area.
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if (plain && !m_rows.isEmpty() && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        moveSelection(event->key() == Qt::Key_Down ? 1 : -1);
        return;
    }
    if (plain && m_selected && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // Enter acts like a double click on the selected row, so the callback is reached without a
        // mouse.
        _ON_DoubleTap(*m_selected);
        return;
    }
    QScrollArea::keyPressEvent(event);
}

// The frame thickens while the list has the keys, as nothing else on it shows that.
void ZVChatList::focusInEvent(QFocusEvent* event)
{
    setLineWidth(2);
    QScrollArea::focusInEvent(event);
}

void ZVChatList::focusOutEvent(QFocusEvent* event)
{
    setLineWidth(1);
    QScrollArea::focusOutEvent(event);
}
