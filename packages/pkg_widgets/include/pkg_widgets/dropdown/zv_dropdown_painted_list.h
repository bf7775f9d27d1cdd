#pragma once

#include "pkg_widgets/dropdown/zv_dropdown.h"

#include <QAbstractScrollArea>

// The rows of a long dropdown menu, 48 high, painted as they scroll into view: the label, in colour mode after
// the swatch of "#" and the value. Selected and disabled rows are greyed. A click or Enter chooses the row.
class ZVDropdownPaintedList : public QAbstractScrollArea
{
    Q_OBJECT

public:
    ZVDropdownPaintedList(const QList<ZVDropdownEntryData>& entries, bool colors, QWidget* parent = nullptr);

    static constexpr int rowHeight = 48;

    [[nodiscard]] qsizetype rowAt(int y) const;
    [[nodiscard]] qsizetype currentRow() const { return m_current; }
    [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
    void chosen(qsizetype index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void updateRange();
    void scrollToCurrent();

    const QList<ZVDropdownEntryData>& m_entries;
    bool m_colors;
    // Labels are read once, when first painted.
    mutable QList<std::optional<QString>> m_labels;
    qsizetype m_current = -1;
    int m_width = 0;
};
