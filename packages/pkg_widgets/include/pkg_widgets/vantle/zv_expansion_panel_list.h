#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

// One panel of a ZVExpansionPanelList: the header is built for the panel's expanded state.
struct ZVExpansionPanel
{
    std::function<QWidget*(QWidget* context, bool isExpanded)> headerBuilder {};
    QWidget* body = nullptr;
    bool isExpanded = false;
};

// A vertical stack of panels that open and close with a cross-fade. The whole header row is the click target;
// the owner keeps which panels are open: a click reports the panel's index and its state before the click, and
// the owner flips it and hands the panels back with setChildren. Expanded panels stand apart with gaps; the
// slices between gaps form one rounded group with grey dividers.
class ZVExpansionPanelList : public QWidget
{
    Q_OBJECT

public:
    using ExpansionCallback = std::function<void(int index, bool isExpanded)>;

    explicit ZVExpansionPanelList(
        QList<ZVExpansionPanel> children, ExpansionCallback expansionCallback, QWidget* parent = nullptr);

    // Rebuilds with the owner's new panels; bodies that change state animate from the last state.
    void setChildren(QList<ZVExpansionPanel> children);

    // The keys of the surface's slices and gaps, top to bottom: "slice:2i" for panel i, "gap:2i-1" / "gap:2i+1"
    // for the gaps before and after it.
    [[nodiscard]] QStringList keys() const { return m_keys; }
    [[nodiscard]] QWidget* headerRow(int index) const;
    // The index of the header that has the keyboard, or -1.
    [[nodiscard]] int focusedHeader() const;

    static constexpr int animationMs = 200;
    static constexpr int minHeaderHeight = 24;
    static constexpr int gapHeight = 16;

private:
    void rebuild();

    QList<ZVExpansionPanel> m_children;
    QList<bool> m_lastExpanded;
    ExpansionCallback m_callback;
    QWidget* m_surface = nullptr;
    QList<QPointer<QWidget>> m_headerRows;
    QStringList m_keys;
};
