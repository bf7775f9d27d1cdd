#pragma once

#include <pkg_icons/enums/zv_icons.h>

#include <QAbstractButton>
#include <QColor>

#include <functional>

// A small filled circle with a white icon at 0.8 of its size, centred in a box 32 wide whose whole area takes taps,
// with a tooltip from a callback. The base of the add, remove and transform buttons of the editors' option rows.
class ZVCircularButton : public QAbstractButton
{
    Q_OBJECT

public:
    using TextFn = std::function<QString()>;

    ZVCircularButton(ZVIcons icon, QColor fill, std::function<void()> onPressed, TextFn tooltip, double size = 22,
        QWidget* parent = nullptr);

    [[nodiscard]] ZVIcons icon() const { return m_icon; }
    [[nodiscard]] QColor fill() const { return m_fill; }
    [[nodiscard]] double diameter() const { return m_size; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ZVIcons m_icon;
    QColor m_fill;
    double m_size;
};

class ZVCircularAddButton : public ZVCircularButton
{
    Q_OBJECT

public:
    ZVCircularAddButton(std::function<void()> onPressed, TextFn tooltip, double size = 22, QWidget* parent = nullptr);
};

class ZVCircularRemoveButton : public ZVCircularButton
{
    Q_OBJECT

public:
    ZVCircularRemoveButton(
        std::function<void()> onPressed, TextFn tooltip, double size = 22, QWidget* parent = nullptr);
};

class ZVCircularTransformButton : public ZVCircularButton
{
    Q_OBJECT

public:
    ZVCircularTransformButton(
        std::function<void()> onPressed, TextFn tooltip, double size = 22, QWidget* parent = nullptr);
};
