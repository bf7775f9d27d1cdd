#pragma once

#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

class QHBoxLayout;

enum class ZVNewsPaperLayoutMode
{
    columns,
};

// Sets blocks of different lengths side by side in columns like a newspaper page: as many columns as the window
// (not the parent) is wide enough for, filled in reading order, then evened out by moving blocks from the end of a
// heavier column to the top of the lighter column on its right.
class ZVNewsPaperLayout : public QWidget
{
    Q_OBJECT

public:
    using ChunkWeight = std::function<int(QWidget*)>;

    ZVNewsPaperLayout(ZVNewsPaperLayoutMode mode, const QList<QWidget*>& children, double columnWidth,
        ChunkWeight chunkWeight, QWidget* parent = nullptr);

    // trunc((windowWidth - 40) / (columnWidth + 20)), at least 1.
    [[nodiscard]] static int columnCount(double windowWidth, double columnWidth);
    // The blocks (by index) of each column: cut into runs of ceil(n / count), then balanced.
    [[nodiscard]] static QList<QList<int>> columnsFor(const QList<int>& weights, int count);

    [[nodiscard]] const QList<QList<int>>& columns() const { return m_columns; }
    // The total weight last stored by the refresh, 0 at first.
    [[nodiscard]] double totalWeight() const { return m_totalWeight; }
    static constexpr int refreshDelayMs = 100;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void watchWindow();
    void storeTotal();
    [[nodiscard]] QList<int> weights() const;

    QList<QPointer<QWidget>> m_children;
    double m_columnWidth;
    ChunkWeight m_chunkWeight;
    QList<QList<int>> m_columns;
    QPointer<QWidget> m_window;
    QWidget* m_row = nullptr;
    int m_builtCount = 0;
    double m_totalWeight = 0;
    double m_pendingTotal = 0;
    QTimer m_refresh;
};
