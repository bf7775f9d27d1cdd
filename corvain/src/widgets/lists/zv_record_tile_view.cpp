/*
 * Fills a scrolling page with tiles made on demand for the places near the visible part. Each
 * place starts as a delayed slot, which later builds an empty host, into which a tile from the
 * factory goes. Scrolling, resizing and layout changes set m_followDue and start one zero-length
 * timer. Its turn runs follow(), which deletes far tiles and queues near places, then drain(),
 * which makes queued tiles within a time budget. Both judge by slot geometry, so the flow is
 * activated before they read it. The per-index containers run parallel, indexed by tile number.
 */
#include "widgets/lists/zv_record_tile_view.h"

#include "widgets/zv_file_thumbnail.h"

#include "pkg_widgets/misc/zv_delayed_builder.h"
#include "pkg_widgets/misc/zv_keys_place.h"

#include <QLayout>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Lays its items out left to right and wraps them into runs, spacing apart both ways.
class FlowLayout : public QLayout
{
public:
    FlowLayout(QWidget* parent, int spacing)
        : QLayout(parent)
        , m_spacing(spacing)
    {
        setContentsMargins(spacing, spacing, spacing, spacing);
    }
    ~FlowLayout() override
    {
        // A layout has to delete its own items; the widgets in them belong to the parent widget.
        // The loop ends when takeAt gives null for the emptied list.
        while (QLayoutItem* item = takeAt(0))
            delete item;
    }

    void addItem(QLayoutItem* item) override { m_items.append(item); }
    [[nodiscard]] int count() const override { return int(m_items.size()); }
    // Qt walks a layout until it gets null, so an index past the end must give null and not
    // assert.
    [[nodiscard]] QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override
    {
        return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
    }
    [[nodiscard]] Qt::Orientations expandingDirections() const override { return {}; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override { return run(QRect(0, 0, width, 0), false); }
    void setGeometry(const QRect& rect) override
    {
        QLayout::setGeometry(rect);
        run(rect, true);
    }
    [[nodiscard]] QSize sizeHint() const override { return minimumSize(); }
    [[nodiscard]] QSize minimumSize() const override
    {
        // Room for the largest single item plus margins, so the page can shrink to one column. The
        // height of the wrapped runs comes from heightForWidth instead.
        QSize size;
        for (const QLayoutItem* item : m_items)
            size = size.expandedTo(item->minimumSize());
        const QMargins margins = contentsMargins();
        return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    }

private:
    // Walks the items once for both measuring and placing, so the height reported always matches
    // the placement. With apply false nothing moves; the result is the full height, margins
    // included.
    int run(const QRect& rect, bool apply) const
    {
        const QMargins margins = contentsMargins();
        const QRect area = rect.marginsRemoved(margins);
        int x = area.x();
        int y = area.y();
        int lineHeight = 0;
        for (QLayoutItem* item : m_items) {
            const QSize hint = item->sizeHint();
            // QRect::right() is the last pixel inside, hence the + 1. With spacing 10 and tiles of
            // 400, a width of 830 gives an edge at 820: the second tile spans 420 to 820 and still
            // fits, while at 829 it wraps. An item wider than the area stays in its run when it is
            // the first, since lineHeight is still 0.
            if (x + hint.width() > area.right() + 1 && lineHeight > 0) {
                x = area.x();
                y += lineHeight + m_spacing;
                lineHeight = 0;
            }
            if (apply)
                item->setGeometry(QRect(QPoint(x, y), hint));
            x += hint.width() + m_spacing;
            lineHeight = std::max(lineHeight, hint.height());
        }
        return y + lineHeight - rect.y() + margins.bottom();
    }

    QList<QLayoutItem*> m_items;
    int m_spacing;
};

constexpr int tileWidth = 400;

} // namespace

ZVRecordTileView::ZVRecordTileView(qsizetype count, TileFactory factory, std::function<void()> onTap, QWidget* parent)
    : QScrollArea(parent)
    , m_factory(std::move(factory))
    , m_onTap(std::move(onTap))
    , m_content(new QWidget)
    , m_everMade(size_t(count), false)
    , m_queued(size_t(count), false)
{
    setObjectName(QStringLiteral("recordTileView"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_content->setObjectName(QStringLiteral("tiles"));
    m_content->setAutoFillBackground(true);
    QPalette palette = m_content->palette();
    palette.setColor(QPalette::Window, Qt::white);
    m_content->setPalette(palette);
    // The content reports presses beside the tiles and changes of layout through eventFilter.
    m_content->installEventFilter(this);
    auto* flow = new FlowLayout(m_content, spacing);
    for (qsizetype i = 0; i < count; ++i) {
        auto* slot = new ZVDelayedBuilder(
            [this, i]() -> QWidget* {
                // The slot's wave has come: a host of the tile's width, filled from the queue once it is near.
                auto* host = new QWidget;
                host->setObjectName(QStringLiteral("tileHost"));
                host->setFixedWidth(tileWidth);
                host->setMinimumHeight(m_placeholderHeight);
                auto* layout = new QVBoxLayout(host);
                layout->setContentsMargins(0, 0, 0, 0);
                // From here on the host's minimum height holds the place. If the slot kept its own
                // minimum, a tile shorter than the placeholder would leave a gap below it.
                m_slots[i]->setMinimumSize(0, 0);
                // Stored before enqueue, because drain drops an index that has no host.
                m_hosts[i] = host;
                enqueue(i);
                return host;
            },
            tileDelay(i));
        slot->setObjectName(QStringLiteral("tileSlot"));
        // Until its wave the slot holds the place of a tile.
        slot->setMinimumSize(tileWidth, m_placeholderHeight);
        m_slots << slot;
        m_hosts << QPointer<QWidget>();
        flow->addWidget(slot);
    }
    setWidget(m_content);
    // A timer of 0 ms waits for the events already posted: tiles are made between frames, not inside one.
    m_work.setSingleShot(true);
    m_work.setInterval(0);
    connect(&m_work, &QTimer::timeout, this, &ZVRecordTileView::work);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ZVRecordTileView::followSoon);
}

QWidget* ZVRecordTileView::tileAt(qsizetype index) const
{
    QWidget* host = m_hosts.value(index);
    if (!host || !host->layout() || host->layout()->count() == 0)
        return nullptr;
    return host->layout()->itemAt(0)->widget();
}

bool ZVRecordTileView::isSettled() const
{
    if (!m_queue.empty() || m_work.isActive())
        return false;
    // A near slot still waiting for its wave has no tile either, so it counts as unsettled even
    // with an empty queue.
    const QRect near = reach(1);
    for (qsizetype i = 0; i < m_slots.size(); ++i) {
        if (isWithin(i, near) && !tileAt(i))
            return false;
    }
    return true;
}

void ZVRecordTileView::rebuildTile(qsizetype index)
{
    QWidget* host = m_hosts.value(index);
    if (!host || !host->layout())
        return;
    QWidget* old = tileAt(index);
    if (old) {
        // Called before the factory runs for the new tile. takeTile calls it again for the same
        // old tile, so the callback has to bear a second call.
        if (m_onTileGoing)
            m_onTileGoing(old);
        const QHash<QString, QImage> pictures = ZVFileImage::picturesIn(old);
        if (!pictures.isEmpty())
            m_pictures.insert(index, pictures);
    }
    const ZVKeysPlace keys = ZVKeysPlace::in(old);
    if (keys.isEmpty()) {
        // The tile may be inside its own event handler (the tap that changed the selection).
        takeTile(host, true);
        enqueue(index);
        return;
    }
    // The new tile comes in before the old one goes, so that the keys never pass to a control outside.
    QWidget* made = fill(index);
    // The old tile is still item 0 of the host's layout and the new one item 1, so the takeTile
    // below removes the old one and tileAt then finds the new.
    keys.handTo(made);
    takeTile(host, true);
    // takeTile has just fixed the minimum at the height of both tiles together; the new tile alone
    // should decide it.
    if (made)
        host->setMinimumHeight(0);
    else
        enqueue(index);
}

void ZVRecordTileView::takeTile(QWidget* host, bool later)
{
    // Measured before the tile leaves the layout, as the empty host would have no height to keep
    // and the places below would jump.
    const int height = host->sizeHint().height();
    QLayoutItem* item = host->layout()->takeAt(0);
    if (!item)
        return;
    if (QWidget* tile = item->widget()) {
        if (m_onTileGoing)
            m_onTileGoing(tile);
        if (later) {
            tile->hide();
            tile->deleteLater();
        } else {
            delete tile;
        }
    }
    delete item;
    --m_built;
    host->setMinimumHeight(height);
}

QRect ZVRecordTileView::reach(int viewports) const
{
    const int height = viewport()->height();
    // The content's y is minus the scroll offset. Scrolled by 1000 in a viewport 600 high, one
    // viewport of reach covers 400 to 2200 and two cover -200 to 2800.
    return { 0, -m_content->y() - viewports * height, std::max(1, m_content->width()), (2 * viewports + 1) * height };
}

bool ZVRecordTileView::isWithin(qsizetype index, const QRect& area) const
{
    const QWidget* slot = m_slots.value(index);
    if (!slot)
        return false;
    const QRect place = slot->geometry();
    // A null rectangle intersects nothing, so a slot without a size is taken as one pixel at its
    // position.
    return QRect(place.topLeft(), place.size().expandedTo(QSize(1, 1))).intersects(area);
}

void ZVRecordTileView::enqueue(qsizetype index)
{
    if (m_queued[size_t(index)])
        return;
    m_queued[size_t(index)] = true;
    m_queue.push_back(index);
    m_work.start();
}

void ZVRecordTileView::work()
{
    // The flag is cleared before follow() runs, so a request that arrives during the pass survives
    // and gets another turn.
    if (std::exchange(m_followDue, false))
        follow();
    drain();
}

void ZVRecordTileView::drain()
{
    QElapsedTimer turn;
    turn.start();
    QLayout* flow = m_content->layout();
    bool made = false;
    bool placed = false;
    QRect near;
    // The time is checked between tiles, so one slow tile can overrun the budget, but each turn
    // gets at least one index off the queue.
    while (!m_queue.empty() && turn.elapsed() < turnBudgetMs) {
        const qsizetype index = m_queue.front();
        m_queue.pop_front();
        // Cleared first, so that the index can be queued again if it is skipped or its tile is
        // taken later.
        m_queued[size_t(index)] = false;
        QWidget* host = m_hosts.value(index);
        if (!host || !host->layout() || tileAt(index))
            continue;
        if (!placed) {
            // Each tile made moves the places after it by what its height differs from its placeholder's.
            flow->activate();
            near = reach(1);
            placed = true;
        }
        // One that is not near waits until scrolling brings it there.
        if (!isWithin(index, near))
            continue;
        // An index for which the factory gives nothing leaves the queue; the next follow() queues
        // it again if it is still near.
        if (!fill(index))
            continue;
        made = true;
        placed = false;
    }
    // The heights just made may have moved others near.
    if (made && m_queue.empty())
        m_followDue = true;
    if (!m_queue.empty() || m_followDue)
        m_work.start();
}

QWidget* ZVRecordTileView::fill(qsizetype index)
{
    QWidget* host = m_hosts.value(index);
    QWidget* tile = m_factory ? m_factory(index) : nullptr;
    if (!host || !tile)
        return nullptr;
    // Taken only once there is a tile, so a failed attempt leaves the pictures for the next one.
    ZVFileImage::carryPictures(tile, m_pictures.take(index));
    host->layout()->addWidget(tile);
    tile->show();
    host->setMinimumHeight(0);
    m_slots[index]->updateGeometry();
    // Only a first-time tile made while no other exists sets the placeholder height. Doing this
    // for each tile would shift all waiting places every time heights differ.
    if (m_built == 0 && !m_everMade[size_t(index)])
        placeholdersFollow(host->sizeHint().height());
    m_everMade[size_t(index)] = true;
    ++m_built;
    return tile;
}

void ZVRecordTileView::placeholdersFollow(int height)
{
    if (height <= 0 || height == m_placeholderHeight)
        return;
    m_placeholderHeight = height;
    for (qsizetype i = 0; i < m_slots.size(); ++i) {
        // A place that has held a tile keeps the height takeTile gave it.
        if (m_everMade[size_t(i)])
            continue;
        // Before its wave a place is held open by the slot's minimum size, afterwards by the
        // host's.
        if (QWidget* host = m_hosts.value(i))
            host->setMinimumHeight(height);
        else
            m_slots[i]->setMinimumSize(tileWidth, height);
    }
}

void ZVRecordTileView::followSoon()
{
    m_followDue = true;
    // Many scroll steps before the timer fires lead to one pass.
    if (!m_work.isActive())
        m_work.start();
}

void ZVRecordTileView::follow()
{
    if (QLayout* flow = m_content->layout())
        flow->activate();
    const QRect near = reach(1);
    const QRect far = reach(2);
    for (qsizetype i = 0; i < m_slots.size(); ++i) {
        // A slot before its wave needs nothing here: its builder queues the index itself.
        if (!m_hosts.value(i))
            continue;
        if (tileAt(i)) {
            // Tiles are made within one viewport but dropped only beyond two, so scrolling back
            // and forth over an edge does not make and delete the same tile repeatedly.
            if (!isWithin(i, far))
                takeTile(m_hosts.value(i), false);
        } else if (isWithin(i, near)) {
            enqueue(i);
        }
    }
}


bool ZVRecordTileView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_content) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* press = static_cast<QMouseEvent*>(event);
            // A press that a tile ignores travels up to the content, so childAt is needed to tell
            // it from one on the bare background.
            if (press->button() == Qt::LeftButton && m_onTap && !m_content->childAt(press->position().toPoint()))
                m_onTap();
            break;
        }
        case QEvent::LayoutRequest:
        case QEvent::Resize:
            // The places moved.
            followSoon();
            break;
        default:
            break;
        }
    }
    // QScrollArea watches its widget's resizes and layout requests here to update the scroll bars,
    // so the event must go on to it.
    return QScrollArea::eventFilter(watched, event);
}

void ZVRecordTileView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // A taller viewport extends the reach even when the content keeps its size and eventFilter
    // sees no change.
    followSoon();
}
