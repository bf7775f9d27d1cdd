#pragma once

#include <QMargins>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVariantAnimation>

#include <optional>

class ZVFocusMark;
class ZVScrollToTopPrompt;

struct ZVScrollContainerOptions
{
    bool bothAxes = false;
    // Space around the child; with both axes 20 below it when absent. Where the ring that the area draws while it
    // has the keys lies over the content, at the left and top and, without a bar there, the bottom, the space is
    // at least the ring's room.
    std::optional<QMargins> padding {};
    // Off for an area as high as the lines it holds, which take the keys themselves: it never shows its ring.
    bool ringRoom = true;
};

// A scrollable area for one child, vertical or in both directions, with scrollbars always shown and a prompt that
// scrolls back to the top once the content is scrolled more than 500 down. Content can be dragged with the mouse.
class ZVScrollContainer : public QScrollArea
{
    Q_OBJECT

public:
    using Options = ZVScrollContainerOptions;

    explicit ZVScrollContainer(QWidget* child, Options options = {}, QWidget* parent = nullptr);

    static constexpr int promptOffset = 500;
    // What the focus ring takes inside the area's edge, its rounded corners included.
    static constexpr int ringRoom = 4;
    static constexpr int promptMs = 500;

    // After 50 ms, jumps to the top.
    void doScrollToTop();
    // With force, or while the content is at its top or bottom, jumps to the bottom after 50 ms (force) or 250 ms;
    // otherwise the user is reading somewhere in the middle and nothing happens.
    void doScrollToBottom(bool force = false);

    [[nodiscard]] QWidget* child() const { return m_child; }
    // The child given way to another in its place, the content scrolled as it was as far as the new child reaches.
    // The old child stays until the caller deletes it, so that the keys can pass to the new one first.
    [[nodiscard]] QWidget* replaceChild(QWidget* child);
    // The delay of a jump that is on its way, or none.
    [[nodiscard]] std::optional<int> pendingJumpDelay() const;
    [[nodiscard]] QMargins padding() const;
    [[nodiscard]] ZVScrollToTopPrompt* prompt() const { return m_prompt; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void jump(int to);
    void placePrompt();

    QWidget* m_child;
    Options m_options;
    QTimer m_jump;
    int m_jumpTo = 0;
    ZVScrollToTopPrompt* m_prompt;
    ZVFocusMark* m_focusMark;
};

// The round prompt that grows into view when the content is scrolled far down and scrolls it back to the top.
class ZVScrollToTopPrompt : public QWidget
{
    Q_OBJECT

public:
    explicit ZVScrollToTopPrompt(QScrollBar* bar, QWidget* parent = nullptr);

    static constexpr int diameter = 40;

    [[nodiscard]] bool isOffered() const { return m_offered; }
    [[nodiscard]] double growth() const { return m_growth; }
    [[nodiscard]] bool isScrollingBack() const { return m_scrollBack.state() == QAbstractAnimation::Running; }
    void scrollBack();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void follow(int value);

    QPointer<QScrollBar> m_bar;
    bool m_offered = false;
    double m_growth = 0;
    QVariantAnimation m_grow;
    QVariantAnimation m_scrollBack;
};
