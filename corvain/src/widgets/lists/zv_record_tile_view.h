#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>

#include <deque>
#include <functional>
#include <vector>

class ZVDelayedBuilder;

// The record list's tiles and shop tiles: tiles of a page in a flow, 10 apart. Tile i comes 50 + (i mod 3) ms after
// the page was built, in quick waves; the heavy part of each tile is then made from a queue that stops each turn of
// the event loop after a few milliseconds, so a wave of hundreds of tiles never holds up a frame.
//
// A page may hold hundreds of tiles of which a user sees a few: a tile is made only while its place lies within a
// viewport of the visible area, and given back once it is farther than two viewports away. Its place keeps the
// height of the tile it held (or, before it held one, that of the tiles made so far), so nothing moves.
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
    // The tile made for index, or null while it is waiting or out of reach.
    [[nodiscard]] QWidget* tileAt(qsizetype index) const;
    // The tiles that exist now.
    [[nodiscard]] qsizetype builtCount() const { return m_built; }
    // Every tile near the visible area is made.
    [[nodiscard]] bool isSettled() const;
    // Makes the tile of index again (its record's selection changed). The new tile shows the pictures the old one
    // had; when the keys were in the old one, it is made at once and its control in their place takes them, so
    // that keys typed after the click that changed the selection land there.
    void rebuildTile(qsizetype index);
    // Called with a tile that is about to be given back or made again, while it still shows what the user did on it.
    void setOnTileGoing(std::function<void(QWidget* tile)> onGoing) { m_onTileGoing = std::move(onGoing); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The visible part of the tiles, widened by that many viewport heights above and below.
    [[nodiscard]] QRect reach(int viewports) const;
    [[nodiscard]] bool isWithin(qsizetype index, const QRect& area) const;
    void enqueue(qsizetype index);
    // Makes the tile of index in its host; null when the factory gives none.
    QWidget* fill(qsizetype index);
    void work();
    void drain();
    // Makes what came near and gives back what went far, once the events already posted are done.
    void followSoon();
    void follow();
    // Takes the tile out of its host, which keeps the tile's height; the tile goes now, or once the event loop
    // comes back when it may be inside its own event handler.
    void takeTile(QWidget* host, bool later);
    void placeholdersFollow(int height);

    TileFactory m_factory;
    std::function<void()> m_onTap;
    std::function<void(QWidget* tile)> m_onTileGoing;
    QWidget* m_content;
    QList<ZVDelayedBuilder*> m_slots;
    QList<QPointer<QWidget>> m_hosts;
    // Whether the host of an index has been given a tile since it was made.
    std::vector<bool> m_everMade;
    std::vector<bool> m_queued;
    std::deque<qsizetype> m_queue;
    // The pictures of the tiles being made again, until their new tiles take them.
    QHash<qsizetype, QHash<QString, QImage>> m_pictures;
    QTimer m_work;
    bool m_followDue = false;
    qsizetype m_built = 0;
    // The height an empty host takes: that of the tiles made so far.
    int m_placeholderHeight = 150;
};
