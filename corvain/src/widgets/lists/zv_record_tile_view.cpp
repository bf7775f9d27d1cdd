#include "widgets/lists/zv_record_tile_view.h"

#include "pkg_widgets/misc/zv_delayed_builder.h"

#include <QLayout>
#include <QMouseEvent>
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
        while (QLayoutItem* item = takeAt(0))
            delete item;
    }

    void addItem(QLayoutItem* item) override { m_items.append(item); }
    [[nodiscard]] int count() const override { return int(m_items.size()); }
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
        QSize size;
        for (const QLayoutItem* item : m_items)
            size = size.expandedTo(item->minimumSize());
        const QMargins margins = contentsMargins();
        return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    }

private:
    int run(const QRect& rect, bool apply) const
    {
        const QMargins margins = contentsMargins();
        const QRect area = rect.marginsRemoved(margins);
        int x = area.x();
        int y = area.y();
        int lineHeight = 0;
        for (QLayoutItem* item : m_items) {
            const QSize hint = item->sizeHint();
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
    m_content->installEventFilter(this);
    auto* flow = new FlowLayout(m_content, spacing);
    for (qsizetype i = 0; i < count; ++i) {
        auto* slot = new ZVDelayedBuilder(
            [this, i]() -> QWidget* {
                // The slot's wave has come: a host of the tile's width, filled from the queue.
                auto* host = new QWidget;
                host->setObjectName(QStringLiteral("tileHost"));
                host->setFixedWidth(tileWidth);
                auto* layout = new QVBoxLayout(host);
                layout->setContentsMargins(0, 0, 0, 0);
                m_hosts[i] = host;
                enqueue(i, host);
                return host;
            },
            tileDelay(i));
        slot->setObjectName(QStringLiteral("tileSlot"));
        m_slots << slot;
        m_hosts << QPointer<QWidget>();
        flow->addWidget(slot);
    }
    setWidget(m_content);
}

QWidget* ZVRecordTileView::tileAt(qsizetype index) const
{
    QWidget* host = m_hosts.value(index);
    if (!host || !host->layout() || host->layout()->count() == 0)
        return nullptr;
    return host->layout()->itemAt(0)->widget();
}

void ZVRecordTileView::rebuildTile(qsizetype index)
{
    QWidget* host = m_hosts.value(index);
    if (!host || !host->layout())
        return;
    if (QLayoutItem* item = host->layout()->takeAt(0)) {
        // The tile may be inside its own event handler (the tap that changed the selection).
        if (QWidget* tile = item->widget()) {
            tile->hide();
            tile->deleteLater();
        }
        delete item;
        --m_built;
    }
    enqueue(index, host);
}

void ZVRecordTileView::enqueue(qsizetype index, QWidget* host)
{
    m_queue.push_back({ index, host });
    if (!std::exchange(m_drainQueued, true))
        QTimer::singleShot(0, this, &ZVRecordTileView::drain);
}

void ZVRecordTileView::drain()
{
    m_drainQueued = false;
    QElapsedTimer turn;
    turn.start();
    while (!m_queue.empty() && turn.elapsed() < turnBudgetMs) {
        const Pending next = m_queue.front();
        m_queue.pop_front();
        if (!next.host || !next.host->layout())
            continue;
        QWidget* tile = m_factory ? m_factory(next.index) : nullptr;
        if (!tile)
            continue;
        next.host->layout()->addWidget(tile);
        tile->show();
        ++m_built;
    }
    if (!m_queue.empty() && !std::exchange(m_drainQueued, true))
        QTimer::singleShot(0, this, &ZVRecordTileView::drain);
}

bool ZVRecordTileView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_content && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton && m_onTap && !m_content->childAt(press->position().toPoint()))
            m_onTap();
    }
    return QScrollArea::eventFilter(watched, event);
}
