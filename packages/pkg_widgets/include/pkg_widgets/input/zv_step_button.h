#pragma once

#include <pkg_icons/enums/zv_icons.h>

#include <QColor>
#include <QTimer>
#include <QWidget>

#include <functional>

// One icon that steps a number: a click steps once; holding it pressed, when repeating is on, starts stepping
// every 100 ms after the long-press time until it is let go.
class ZVStepButton : public QWidget
{
    Q_OBJECT

public:
    ZVStepButton(ZVIcons icon, double iconSize, double padding, QWidget* parent = nullptr);

    void setColors(QColor active, QColor inactive);
    void setActive(bool active);
    [[nodiscard]] bool isActive() const { return m_active; }
    [[nodiscard]] QColor currentColor() const { return m_active ? m_activeColor : m_inactiveColor; }

    void setOnClick(std::function<void()> onClick) { m_onClick = std::move(onClick); }
    // Called on every tick of a held button; no repeating when absent.
    void setOnRepeat(std::function<void()> onRepeat) { m_onRepeat = std::move(onRepeat); }
    [[nodiscard]] bool isRepeating() const { return m_repeat.isActive(); }

    static constexpr int longPressMs = 500;
    static constexpr int repeatMs = 100;

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void stop();

    ZVIcons m_icon;
    double m_iconSize;
    double m_padding;
    QColor m_activeColor;
    QColor m_inactiveColor = QColor(0xFF9E9E9E);
    bool m_active = true;
    bool m_pressed = false;
    bool m_longPressed = false;
    QTimer m_longPress;
    QTimer m_repeat;
    std::function<void()> m_onClick;
    std::function<void()> m_onRepeat;
};
