/*
 * Paints a Qt button whose icon, colours and diameter are given once to the constructor and have
 * no setters; clicks arrive through the signals inherited from QAbstractButton.
 */
#pragma once

#include <pkg_icons/enums/zv_icons.h>

#include <QAbstractButton>
#include <QColor>

// A round, optionally raised button filled with one colour and holding one icon at size 24.
class ZVFabButton : public QAbstractButton
{
    Q_OBJECT

public:
    // Both colours are QColor, so swapping them still compiles.
    ZVFabButton(
        ZVIcons icon, QColor background, QColor iconColor, int diameter, bool raised = true, QWidget* parent = nullptr);

    [[nodiscard]] ZVIcons icon() const { return m_icon; }
    [[nodiscard]] QColor background() const { return m_background; }
    [[nodiscard]] int diameter() const { return m_diameter; }

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Keys not passed on to QAbstractButton lose its built-in handling, such as Space pressing the
    // button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    ZVIcons m_icon;
    QColor m_background;
    QColor m_iconColor;
    int m_diameter;
    bool m_raised;
};
