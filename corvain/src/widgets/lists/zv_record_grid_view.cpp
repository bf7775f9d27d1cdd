#include "widgets/lists/zv_record_grid_view.h"

#include "pkg_widgets/input/zv_check_box.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <QToolTip>

#include <algorithm>

namespace {

constexpr int defaultFieldWidth = 160;
constexpr int minimumFieldWidth = 48;
constexpr int checkBoxRoom = 32;
constexpr int cellPadding = 8;

enum class Band
{
    start,
    middle,
    end,
};

Band bandOf(const ZVRecordListColumn& column)
{
    switch (column.frozen) {
    case ZVRecordListColumn::Frozen::start:
        return Band::start;
    case ZVRecordListColumn::Frozen::end:
        return Band::end;
    case ZVRecordListColumn::Frozen::none:
        break;
    }
    return Band::middle;
}

} // namespace

ZVRecordGridView::ZVRecordGridView(Source source, Options options, Callbacks callbacks, QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_source(std::move(source))
    , m_options(std::move(options))
    , m_callbacks(std::move(callbacks))
{
    setObjectName(QStringLiteral("recordGridView"));
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(true);
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(palette);
    verticalScrollBar()->setSingleStep(rowHeight);
    // The frame shows the rows in view first: a zero timer started with the rows would come before the paint,
    // which waits for the window's update request. A view that does not paint fills them a little later.
    m_fill.setSingleShot(true);
    connect(&m_fill, &QTimer::timeout, this, [this] { layoutRows(true); });
    m_header = new ZVRecordGridHeader(this);
    setViewportMargins(0, m_options.headerHeight, 0, 0);
    m_count = m_source.count ? m_source.count() : 0;
    computeWidths();
    updateScrollBars();
}

ZVRecordGridView::~ZVRecordGridView() = default;

void ZVRecordGridView::setOptions(Options options)
{
    // The rows hold the cells of the columns and the check boxes; a sort mark or sideways scrolling leaves them.
    const bool sameRows = options.checkColumn == m_options.checkColumn
        && options.multipleSelect == m_options.multipleSelect && options.columns.size() == m_options.columns.size()
        && std::equal(options.columns.cbegin(), options.columns.cend(), m_options.columns.cbegin(),
            [](const ZVRecordListColumn& a, const ZVRecordListColumn& b) {
                return a.field == b.field && a.isField == b.isField && a.checkBoxes == b.checkBoxes;
            });
    m_options = std::move(options);
    if (!sameRows) {
        qDeleteAll(m_rows);
        m_rows.clear();
        qDeleteAll(m_spare);
        m_spare.clear();
    } else {
        // A column may be centred or frozen otherwise now.
        for (ZVRecordGridRow* row : std::as_const(m_rows))
            row->replaceCells();
    }
    setViewportMargins(0, m_options.headerHeight, 0, 0);
    reload();
}

void ZVRecordGridView::reload()
{
    m_count = m_source.count ? m_source.count() : 0;
    // The keys stay on the record they were on when rows come or go above it, as one that arrives late does.
    if (m_current >= 0 && !m_currentKey.isEmpty() && m_source.key
        && (m_current >= m_count || m_source.key(m_current) != m_currentKey)) {
        for (qsizetype index = 0; index < m_count; ++index) {
            if (m_source.key(index) == m_currentKey) {
                m_current = index;
                break;
            }
        }
    }
    if (m_current >= m_count)
        m_current = m_count - 1;
    m_currentKey = m_current >= 0 && m_source.key ? m_source.key(m_current) : QString();
    computeWidths();
    updateScrollBars();
    layoutRows();
    m_header->relayout();
}

bool ZVRecordGridView::hasCheckBoxes() const
{
    return m_options.checkColumn
        || (m_options.multipleSelect
            && std::any_of(m_options.columns.cbegin(), m_options.columns.cend(),
                [](const ZVRecordListColumn& column) { return column.checkBoxes; }));
}

int ZVRecordGridView::contentWidth() const
{
    int width = firstColumnX();
    for (const int w : m_widths)
        width += w;
    return width;
}

void ZVRecordGridView::computeWidths()
{
    m_widths.clear();
    int total = 0;
    QList<int> fieldIndexes;
    for (qsizetype i = 0; i < m_options.columns.size(); ++i) {
        const ZVRecordListColumn& column = m_options.columns.at(i);
        int width = column.width > 0 ? column.width : defaultFieldWidth;
        if (column.checkBoxes && m_options.multipleSelect)
            width += checkBoxRoom;
        m_widths << width;
        total += width;
        if (column.isField && column.width <= 0)
            fieldIndexes << int(i);
        else if (column.isField)
            fieldIndexes << int(i);
    }
    const int available = viewport()->width() - firstColumnX();
    if (fieldIndexes.isEmpty() || available <= 0)
        return;
    if (total < available) {
        // Field columns share the room that is left.
        const int extra = available - total;
        for (qsizetype n = 0; n < fieldIndexes.size(); ++n)
            m_widths[fieldIndexes.at(n)] += extra / int(fieldIndexes.size()) + (n < extra % fieldIndexes.size() ? 1 : 0);
    } else if (total > available && !m_options.horizontalScroll) {
        int fixed = total;
        int fields = 0;
        for (const int i : std::as_const(fieldIndexes)) {
            fixed -= m_widths.at(i);
            fields += m_widths.at(i);
        }
        const double scale = fields > 0 ? double(std::max(0, available - fixed)) / fields : 1.0;
        for (const int i : std::as_const(fieldIndexes))
            m_widths[i] = std::max(minimumFieldWidth, int(m_widths.at(i) * scale));
    }
}

void ZVRecordGridView::updateScrollBars()
{
    const int height = viewport()->height();
    verticalScrollBar()->setPageStep(std::max(rowHeight, height));
    verticalScrollBar()->setRange(0, std::max<qint64>(0, m_count * rowHeight - height));
    const int overflow = contentWidth() - viewport()->width();
    horizontalScrollBar()->setPageStep(std::max(1, viewport()->width()));
    horizontalScrollBar()->setRange(0, m_options.horizontalScroll ? std::max(0, overflow) : 0);
    setHorizontalScrollBarPolicy(
        m_options.horizontalScroll && overflow > 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

QList<int> ZVRecordGridView::columnPositions() const
{
    // Start-frozen columns from the left edge, end-frozen ones against the right edge, the rest in between,
    // scrolled sideways.
    QList<int> positions(m_widths.size(), 0);
    int startWidth = firstColumnX();
    int endWidth = 0;
    for (qsizetype i = 0; i < m_widths.size(); ++i) {
        const Band band = bandOf(m_options.columns.at(i));
        if (band == Band::start)
            startWidth += m_widths.at(i);
        else if (band == Band::end)
            endWidth += m_widths.at(i);
    }
    int start = firstColumnX();
    int middle = 0;
    int end = 0;
    const int shift = horizontalScrollBar()->value();
    const int middleRoom = std::max(0, viewport()->width() - startWidth - endWidth);
    int middleWidth = 0;
    for (qsizetype i = 0; i < m_widths.size(); ++i) {
        if (bandOf(m_options.columns.at(i)) == Band::middle)
            middleWidth += m_widths.at(i);
    }
    const int endX = startWidth + std::min(middleRoom, middleWidth);
    for (qsizetype i = 0; i < m_widths.size(); ++i) {
        switch (bandOf(m_options.columns.at(i))) {
        case Band::start:
            positions[i] = start;
            start += m_widths.at(i);
            break;
        case Band::middle:
            positions[i] = startWidth + middle - shift;
            middle += m_widths.at(i);
            break;
        case Band::end:
            positions[i] = endX + end;
            end += m_widths.at(i);
            break;
        }
    }
    return positions;
}

void ZVRecordGridView::placeRow(ZVRecordGridRow* row) const
{
    const int top = int(row->index() * rowHeight - verticalScrollBar()->value());
    row->setGeometry(0, top, viewport()->width(), rowHeight);
}

void ZVRecordGridView::layoutRows(bool wholeWindow)
{
    // A view made while an application's page was being switched in can keep its viewport's updates off after
    // the switch, and rows made there would never paint.
    if (updatesEnabled() && !viewport()->updatesEnabled())
        viewport()->setUpdatesEnabled(true);
    const int height = std::max(rowHeight, viewport()->height());
    const qint64 top = verticalScrollBar()->value();
    const qsizetype visible = height / rowHeight + 1;
    const qsizetype first = std::max<qsizetype>(0, qsizetype(top / rowHeight) - visible);
    const qsizetype last = std::min<qsizetype>(m_count - 1, qsizetype(top / rowHeight) + 2 * visible);
    const qsizetype viewFirst = qsizetype(top / rowHeight);
    const qsizetype viewLast = qsizetype((top + viewport()->height() - 1) / rowHeight);
    const QList<int> positions = columnPositions();

    QHash<QString, ZVRecordGridRow*> kept;
    kept.reserve(last - first + 1);
    QList<std::pair<qsizetype, QString>> wanted;
    wanted.reserve(last - first + 1);
    for (qsizetype i = first; i <= last; ++i)
        wanted << std::pair { i, m_source.key(i) };
    // Rows whose record is still in the window stay; those that left it take the records that came in, so that a
    // scroll step moves widgets rather than making them.
    QList<std::pair<qsizetype, QString>> entering;
    for (const auto& [index, key] : std::as_const(wanted)) {
        if (ZVRecordGridRow* row = m_rows.take(key))
            kept.insert(key, row);
        else
            entering << std::pair { index, key };
    }
    QList<ZVRecordGridRow*> spare = m_spare + m_rows.values();
    m_rows.clear();
    m_spare.clear();
    // A control of a row that goes, or that shows another record now, hands the keys to the view: they stay in the
    // list rather than falling to the first control of the screen.
    const QWidget* keys = QApplication::focusWidget();
    const auto keysRow = std::find_if(
        spare.cbegin(), spare.cend(), [keys](const ZVRecordGridRow* row) { return keys && row->isAncestorOf(keys); });
    const QPointer<ZVRecordGridRow> rowWithKeys = keysRow == spare.cend() ? nullptr : *keysRow;
    if (rowWithKeys)
        takeKeys();
    bool later = false;
    for (const auto& [index, key] : std::as_const(entering)) {
        if (!wholeWindow && (index < viewFirst || index > viewLast)) {
            later = true;
            continue;
        }
        ZVRecordGridRow* row = spare.isEmpty() ? nullptr : spare.takeLast();
        if (row) {
            row->setKey(key);
            ++m_rowsRecycled;
        } else {
            row = new ZVRecordGridRow(this, key, viewport());
            ++m_rowsMade;
        }
        row->setIndex(index);
        auto [cells, owner] = m_source.make(index, m_options.columns, row, row->owner());
        row->setCells(std::move(cells), owner);
        kept.insert(key, row);
    }
    for (const auto& [index, key] : std::as_const(wanted)) {
        ZVRecordGridRow* row = kept.value(key);
        if (!row)
            continue;
        row->setIndex(index);
        row->setSelected(m_source.selected(index));
        row->setCurrent(index == m_current);
        placeRow(row);
        row->placeCells(positions, m_widths);
        // Not show(), which asks the platform how a window would open for every row of every step.
        row->setVisible(true);
    }
    m_rows = std::move(kept);
    keepRowsInOrder();
    if (later) {
        // Rows that the next turn fills again wait below the viewport, where nothing shows them, rather than being
        // hidden and shown again: each of those walks all the cells of the row. One that holds the focus is hidden,
        // so that no key reaches a row that is about to show another record.
        const QWidget* focus = QApplication::focusWidget();
        for (ZVRecordGridRow* row : std::as_const(spare)) {
            if ((focus && row->isAncestorOf(focus)) || row == rowWithKeys)
                row->hide();
            else
                row->move(row->x(), viewport()->height() + rowHeight);
        }
        m_spare = std::move(spare);
        m_fillAfterFrame = true;
        m_fill.start(fillWithoutFrameMs);
        return;
    }
    m_fillAfterFrame = false;
    m_fill.stop();
    // Rows nothing took go; their cells' pending layout and polish events are handled first, so that each
    // deletion does not search a long queue of posted events.
    if (!spare.isEmpty()) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::Polish);
    }
    qDeleteAll(spare);
}

void ZVRecordGridView::keepRowsInOrder()
{
    // Tab follows the widget tree, and rows are made as they scroll into view and take other records in turn: the
    // viewport holds them top row first, so that Tab goes down the rows' check boxes and buttons.
    QList<ZVRecordGridRow*> ordered = m_rows.values();
    std::sort(ordered.begin(), ordered.end(),
        [](const ZVRecordGridRow* a, const ZVRecordGridRow* b) { return a->index() < b->index(); });
    const QSet<const QObject*> rows(ordered.cbegin(), ordered.cend());
    qsizetype at = 0;
    for (const QObject* child : viewport()->children()) {
        if (!rows.contains(child))
            continue;
        if (child != ordered.at(at++)) {
            for (ZVRecordGridRow* row : std::as_const(ordered))
                row->raise();
            return;
        }
    }
}

void ZVRecordGridView::refreshSelection()
{
    for (ZVRecordGridRow* row : std::as_const(m_rows))
        row->setSelected(m_source.selected(row->index()));
    m_header->relayout();
}

QList<qsizetype> ZVRecordGridView::builtRows() const
{
    QList<qsizetype> indexes;
    for (const ZVRecordGridRow* row : m_rows)
        indexes << row->index();
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

ZVRecordGridRow* ZVRecordGridView::rowWidget(qsizetype index) const
{
    for (ZVRecordGridRow* row : m_rows) {
        if (row->index() == index)
            return row;
    }
    return nullptr;
}

void ZVRecordGridView::setCurrentRow(qsizetype index)
{
    if (m_count == 0)
        return;
    m_current = std::clamp<qsizetype>(index, 0, m_count - 1);
    m_currentKey = m_source.key ? m_source.key(m_current) : QString();
    ensureVisible(m_current);
    for (ZVRecordGridRow* row : std::as_const(m_rows))
        row->setCurrent(row->index() == m_current);
}

void ZVRecordGridView::placeCurrentRow(qsizetype index, qint64 top)
{
    setCurrentRow(index);
    m_currentTop = top;
    if (isVisible()) {
        verticalScrollBar()->setValue(int(m_current * rowHeight - top));
        m_currentTop.reset();
    }
}

void ZVRecordGridView::startAtTop()
{
    m_currentTop.reset();
    if (m_current >= 0)
        setCurrentRow(0);
    verticalScrollBar()->setValue(0);
}

void ZVRecordGridView::ensureVisible(qsizetype index)
{
    const qint64 top = index * rowHeight;
    QScrollBar* bar = verticalScrollBar();
    if (top < bar->value())
        bar->setValue(int(top));
    else if (top + rowHeight > bar->value() + viewport()->height())
        bar->setValue(int(top + rowHeight - viewport()->height()));
}

void ZVRecordGridView::rowPressed(ZVRecordGridRow* row)
{
    setFocus(Qt::MouseFocusReason);
    const qsizetype index = row->index();
    setCurrentRow(index);
    if (m_callbacks.onRowTap)
        m_callbacks.onRowTap(index);
}

void ZVRecordGridView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    m_header->setGeometry(0, 0, width(), m_options.headerHeight);
    computeWidths();
    updateScrollBars();
    layoutRows();
    m_header->relayout();
}

void ZVRecordGridView::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    // Sized now: the scroll range that holds the row's place is known.
    if (m_currentTop && m_current >= 0)
        verticalScrollBar()->setValue(int(m_current * rowHeight - *m_currentTop));
    m_currentTop.reset();
}

void ZVRecordGridView::scrollContentsBy(int dx, int)
{
    // Scrolling only moves and recycles rows; the owner builds nothing.
    layoutRows();
    if (dx != 0)
        m_header->relayout();
}

void ZVRecordGridView::keyPressEvent(QKeyEvent* event)
{
    const qsizetype page = std::max<qsizetype>(1, viewport()->height() / rowHeight);
    const qsizetype current = std::max<qsizetype>(m_current, 0);
    switch (event->key()) {
    case Qt::Key_Down:
        setCurrentRow(m_current < 0 ? 0 : current + 1);
        break;
    case Qt::Key_Up:
        setCurrentRow(m_current < 0 ? 0 : current - 1);
        break;
    case Qt::Key_PageDown:
        setCurrentRow(current + page);
        break;
    case Qt::Key_PageUp:
        setCurrentRow(current - page);
        break;
    case Qt::Key_Home:
        setCurrentRow(0);
        break;
    case Qt::Key_End:
        setCurrentRow(m_count - 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_current >= 0 && m_current < m_count && m_callbacks.onRowOpen && m_callbacks.onRowOpen(m_current))
            break;
        [[fallthrough]];
    case Qt::Key_Space:
        if (m_current >= 0 && m_current < m_count && m_callbacks.onRowTap)
            m_callbacks.onRowTap(m_current);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void ZVRecordGridView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Keys that come by Tab, or that a dialog hands in or back, need a row to act on, and the user a row that shows
    // it: the top one in view. A press on a row sets its own; the owner that gives the focus sets the one it wants.
    const Qt::FocusReason reason = event->reason();
    if (m_current < 0
        && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::PopupFocusReason))
        setCurrentRow(verticalScrollBar()->value() / rowHeight);
    markCurrentRow();
}

void ZVRecordGridView::takeKeys()
{
    setFocus(Qt::OtherFocusReason);
    if (m_current < 0)
        setCurrentRow(verticalScrollBar()->value() / rowHeight);
}

void ZVRecordGridView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    markCurrentRow();
}

QList<QWidget*> ZVRecordGridView::focusStops()
{
    QList<QWidget*> stops = FocusCycle::stopsIn(m_header);
    if ((focusPolicy() & Qt::TabFocus) && isEnabled() && !focusProxy())
        stops << this;
    const ZVRecordGridRow* row = rowWidget(m_current);
    if (!row || !row->isVisible())
        return stops;
    // The row's check box is raised over its cells, and cells come in the order they were made: the tree's order is
    // not the one the user sees.
    QList<QWidget*> inRow = FocusCycle::stopsIn(row);
    std::stable_sort(inRow.begin(), inRow.end(), [row](const QWidget* a, const QWidget* b) {
        return a->mapTo(row, QPoint(0, 0)).x() < b->mapTo(row, QPoint(0, 0)).x();
    });
    return stops << inRow;
}

bool ZVRecordGridView::focusNextPrevChild(bool next)
{
    // A control of another row that took the keys, as a check box clicked, makes that row the current one: Tab goes
    // on from there through that row's controls.
    for (QWidget* keys = QApplication::focusWidget(); keys && viewport()->isAncestorOf(keys);
         keys = keys->parentWidget()) {
        if (auto* row = qobject_cast<ZVRecordGridRow*>(keys)) {
            if (row->index() != m_current)
                setCurrentRow(row->index());
            break;
        }
    }
    return QAbstractScrollArea::focusNextPrevChild(next);
}

void ZVRecordGridView::markCurrentRow()
{
    // The current row is marked only while the view has the keys.
    if (ZVRecordGridRow* row = rowWidget(m_current))
        row->update();
}

void ZVRecordGridView::framePainted()
{
    if (!m_fillAfterFrame)
        return;
    m_fillAfterFrame = false;
    m_fill.start(0);
}

bool ZVRecordGridView::viewportEvent(QEvent* event)
{
    // The viewport has no layout, and a row shown in it asks for one. The scroll area would lay out its bars again
    // and raise them over the header, which repaints both; their places depend on the view's size alone.
    if (event->type() == QEvent::LayoutRequest)
        return true;
    if (event->type() == QEvent::Paint)
        framePainted();
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const qint64 y = qint64(press->position().y()) + verticalScrollBar()->value();
        if (y >= m_count * rowHeight && m_callbacks.onFreeTap)
            m_callbacks.onFreeTap();
        setFocus(Qt::MouseFocusReason);
    }
    return QAbstractScrollArea::viewportEvent(event);
}

ZVRecordGridRow::ZVRecordGridRow(ZVRecordGridView* view, QString key, QWidget* parent)
    : QWidget(parent)
    , m_view(view)
    , m_key(std::move(key))
{
    setObjectName(QStringLiteral("row"));
    // The row paints all of itself: the viewport paints nothing below it and does not look into its cells for the
    // parts it covers.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (view->hasCheckBoxes()) {
        ZVCheckBoxOptions options;
        options.onChanged = [this](bool checked) {
            if (m_view->m_callbacks.onRowChecked)
                m_view->m_callbacks.onRowChecked(m_index, checked);
        };
        m_checkBox = new ZVCheckBox(false, options, this);
        m_checkBox->setObjectName(QStringLiteral("rowCheckBox"));
    }
}

void ZVRecordGridRow::setCells(QList<QWidget*> cells, QObject* owner)
{
    if (m_owner != owner)
        delete m_owner.data();
    m_owner = owner;
    if (owner)
        owner->setParent(this);
    const QSet<QWidget*> shown(cells.cbegin(), cells.cend());
    QList<QPointer<QWidget>> gone;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child != m_checkBox && !shown.contains(child))
            gone << child;
    }
    for (const QPointer<QWidget>& child : std::as_const(gone))
        delete child.data();
    m_cells = std::move(cells);
    m_placed = false;
    // A widget given a parent again is hidden, even the same one; placeCells() shows the cells in view.
    for (QWidget* cell : std::as_const(m_cells)) {
        if (cell && cell->parentWidget() != this)
            cell->setParent(this);
    }
    if (m_checkBox)
        m_checkBox->raise();
}

void ZVRecordGridRow::setSelected(bool selected)
{
    if (m_checkBox && m_checkBox->value() != selected)
        m_checkBox->setValue(selected);
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

void ZVRecordGridRow::setCurrent(bool current)
{
    if (m_current == current)
        return;
    m_current = current;
    update();
}

void ZVRecordGridRow::placeCells(const QList<int>& positions, const QList<int>& widths)
{
    if (m_placed && size() == m_placedSize && positions == m_placedPositions && widths == m_placedWidths)
        return;
    m_placed = true;
    m_placedSize = size();
    m_placedPositions = positions;
    m_placedWidths = widths;
    const QList<ZVRecordListColumn>& columns = m_view->m_options.columns;
    int startWidth = m_view->firstColumnX();
    int endWidth = 0;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (columns.at(i).frozen == ZVRecordListColumn::Frozen::start)
            startWidth += widths.at(i);
        else if (columns.at(i).frozen == ZVRecordListColumn::Frozen::end)
            endWidth += widths.at(i);
    }
    const int right = width() - endWidth;
    if (m_checkBox && m_view->m_options.checkColumn)
        m_checkBox->setGeometry((ZVRecordGridView::checkColumnWidth - 24) / 2, (height() - 24) / 2, 24, 24);
    for (qsizetype i = 0; i < columns.size() && i < positions.size(); ++i) {
        const ZVRecordListColumn& column = columns.at(i);
        int x = positions.at(i);
        int w = widths.at(i);
        if (column.checkBoxes && m_checkBox && !m_view->m_options.checkColumn) {
            m_checkBox->setGeometry(x + 4, (height() - 24) / 2, 24, 24);
            m_checkBox->setVisible(column.frozen != ZVRecordListColumn::Frozen::none || (x >= startWidth && x < right));
            x += checkBoxRoom;
            w -= checkBoxRoom;
        }
        QWidget* cell = i < m_cells.size() ? m_cells.at(i) : nullptr;
        if (!cell)
            continue;
        QRect box(x + cellPadding / 2, 0, std::max(0, w - cellPadding), height());
        if (column.frozen == ZVRecordListColumn::Frozen::none) {
            // Scrolled columns are cut where the frozen ones begin.
            box = box.intersected(QRect(startWidth, 0, std::max(0, right - startWidth), height()));
        }
        if (box.isEmpty()) {
            cell->hide();
            continue;
        }
        const int hint = column.isField ? box.width() : std::min(box.width(), std::max(24, cell->sizeHint().width()));
        const int cellHeight = std::min(height(), std::max(24, cell->sizeHint().height()));
        int left = box.left();
        if (column.centred || (!column.isField && column.field.isEmpty() == false))
            left = box.left() + (box.width() - hint) / 2;
        cell->setGeometry(left, (height() - cellHeight) / 2, hint, cellHeight);
        cell->setVisible(true);
    }
}

bool ZVRecordGridRow::event(QEvent* event)
{
    // A cell's size hint changed: the row has no layout of its own, so it places its cells again as one would.
    if (event->type() == QEvent::LayoutRequest && m_placed) {
        m_placed = false;
        placeCells(m_placedPositions, m_placedWidths);
    }
    return QWidget::event(event);
}

void ZVRecordGridRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_selected ? m_view->m_options.selectedColor : QColor(Qt::white));
    // The rule under the row as a one-pixel fill: a line of the pen's width is blended pixel by pixel.
    painter.fillRect(0, height() - 1, width(), 1, QColor(0xE0, 0xE0, 0xE0));
    if (m_current && m_view->hasFocus()) {
        painter.setPen(QPen(m_view->palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
    m_view->framePainted();
}

void ZVRecordGridRow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_view->rowPressed(this);
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

ZVRecordGridHeader::ZVRecordGridHeader(ZVRecordGridView* view)
    : QWidget(view)
    , m_view(view)
{
    setObjectName(QStringLiteral("header"));
    setMouseTracking(true);
    if (view->hasCheckBoxes()) {
        ZVCheckBoxOptions options;
        options.onChanged = [this](bool checked) {
            if (m_view->m_callbacks.onCheckAll)
                m_view->m_callbacks.onCheckAll(checked);
        };
        m_checkAll = new ZVCheckBox(false, options, this);
        m_checkAll->setObjectName(QStringLiteral("checkAll"));
    }
}

void ZVRecordGridHeader::setCheckAll(bool checked)
{
    if (m_checkAll && m_checkAll->value() != checked)
        m_checkAll->setValue(checked);
}

void ZVRecordGridHeader::relayout()
{
    setVisible(m_view->m_options.headerHeight > 0);
    setGeometry(0, 0, m_view->width(), m_view->m_options.headerHeight);
    if (m_checkAll) {
        const QList<int> positions = m_view->columnPositions();
        int x = (ZVRecordGridView::checkColumnWidth - 24) / 2;
        if (!m_view->m_options.checkColumn) {
            for (qsizetype i = 0; i < m_view->m_options.columns.size(); ++i) {
                if (m_view->m_options.columns.at(i).checkBoxes)
                    x = positions.value(i) + 4;
            }
        }
        m_checkAll->setGeometry(x, (height() - 24) / 2, 24, 24);
        // Checked while every row is selected.
        bool all = m_view->m_count > 0;
        for (qsizetype i = 0; all && i < m_view->m_count; ++i)
            all = m_view->m_source.selected(i);
        setCheckAll(all);
    }
    update();
}

int ZVRecordGridHeader::columnAt(int x) const
{
    const QList<int> positions = m_view->columnPositions();
    for (qsizetype i = 0; i < positions.size(); ++i) {
        if (x >= positions.at(i) && x < positions.at(i) + m_view->m_widths.value(i))
            return int(i);
    }
    return -1;
}

void ZVRecordGridHeader::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(0, height() - 1, width(), 1, QColor(0xE0, 0xE0, 0xE0));
    // Titles outside the part being painted are left as they are; a vertical step repaints the scroll bar corner.
    const QRect dirty = event->rect();
    const QList<ZVRecordListColumn>& columns = m_view->m_options.columns;
    const QList<int> positions = m_view->columnPositions();
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const ZVRecordListColumn& column = columns.at(i);
        int x = positions.value(i);
        int w = m_view->m_widths.value(i);
        if (column.checkBoxes && m_checkAll && !m_view->m_options.checkColumn) {
            x += checkBoxRoom;
            w -= checkBoxRoom;
        }
        QRect box(x + cellPadding / 2, 0, std::max(0, w - cellPadding), height());
        if (!box.intersects(dirty))
            continue;
        const bool marked = int(i) == m_view->m_options.sortColumn && column.sortable;
        QRect text = marked ? box.adjusted(0, 0, -16, 0) : box;
        painter.setPen(QColor(0x21, 0x21, 0x21));
        // Field cells fill their column from its start, so their titles begin there too.
        const Qt::Alignment align = column.centred ? Qt::AlignHCenter : Qt::AlignLeft;
        painter.drawText(text, int(align | Qt::AlignVCenter),
            painter.fontMetrics().elidedText(column.title, Qt::ElideRight, text.width()));
        if (marked) {
            // A small triangle: up for ascending, down for descending.
            const QPointF c(box.right() - 6, box.center().y());
            QPolygonF arrow;
            if (m_view->m_options.sortAscending)
                arrow << QPointF(c.x() - 5, c.y() + 3) << QPointF(c.x() + 5, c.y() + 3) << QPointF(c.x(), c.y() - 4);
            else
                arrow << QPointF(c.x() - 5, c.y() - 3) << QPointF(c.x() + 5, c.y() - 3) << QPointF(c.x(), c.y() + 4);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0x60, 0x7D, 0x8B));
            painter.drawPolygon(arrow);
        }
    }
}

void ZVRecordGridHeader::mousePressEvent(QMouseEvent* event)
{
    const int column = columnAt(int(event->position().x()));
    if (column >= 0 && m_view->m_options.columns.at(column).sortable && m_view->m_callbacks.onSortClick)
        m_view->m_callbacks.onSortClick(column);
    event->accept();
}

bool ZVRecordGridHeader::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int column = columnAt(help->pos().x());
        const QString tip = column >= 0 ? m_view->m_options.columns.at(column).tooltip : QString();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        return true;
    }
    return QWidget::event(event);
}
