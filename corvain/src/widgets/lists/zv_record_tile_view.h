#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QScrollArea>

#include <deque>
#include <functional>

class ZVDelayedBuilder;

// The record list's tiles and shop tiles: tiles of a page in a flow, 10 apart. Tile i comes 50 + (i mod 3) ms after
// the page was built, in quick waves; the heavy part of each tile is then made from a queue that stops each turn of
// the event loop after a few milliseconds, so a wave of hundreds of tiles never holds up a frame.
class ZVRecordTileView : public QScrollArea
{
    Q_OBJECT

public:
    using TileFactory = std::function<QWidget*(qsizetype index)>;

    static constexpr int spacing = 10;
    // The work one turn of the event loop may spend on tiles.
    static constexpr int turnBudgetMs = 8;

    ZVRecordTileView(qsizetype count, TileFactory factory, std::function<void()> onTap, QWidget* parent = nullptr);

    [[nodiscard]] static int tileDelay(qsizetype index) { return 50 + int(index % 3); }
    [[nodiscard]] qsizetype count() const { return m_slots.size(); }
    [[nodiscard]] ZVDelayedBuilder* slotAt(qsizetype index) const { return m_slots.value(index); }
    // The tile made for index, or null while it is still waiting.
    [[nodiscard]] QWidget* tileAt(qsizetype index) const;
    [[nodiscard]] qsizetype builtCount() const { return m_built; }
    // Makes the tile of index again (its record's selection changed).
    void rebuildTile(qsizetype index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Pending
    {
        qsizetype index;
        QPointer<QWidget> host;
    };

    void enqueue(qsizetype index, QWidget* host);
    void drain();

    TileFactory m_factory;
    std::function<void()> m_onTap;
    QWidget* m_content;
    QList<ZVDelayedBuilder*> m_slots;
    QList<QPointer<QWidget>> m_hosts;
    std::deque<Pending> m_queue;
    bool m_drainQueued = false;
    qsizetype m_built = 0;
};
