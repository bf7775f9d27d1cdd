#pragma once

#include <QTransform>
#include <QWidget>

class ZVIconButton;

// Draws one icon button through a transform about its centre; the button itself stays live under it, so hover,
// clicks and tooltips work as usual.
class ZVTransformedButton : public QWidget
{
    Q_OBJECT

public:
    [[nodiscard]] ZVIconButton* button() const { return m_button; }
    // The transform that the button is drawn with, about the centre of a box of that size.
    [[nodiscard]] QTransform transformFor(const QSizeF& size) const;

protected:
    ZVTransformedButton(ZVIconButton* button, QTransform transform, QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void dimWithButton();

    ZVIconButton* m_button;
    QTransform m_transform;
    bool m_rendering = false;
};

// An icon button turned clockwise about its centre by an angle in degrees.
class ZVRotated : public ZVTransformedButton
{
    Q_OBJECT

public:
    ZVRotated(ZVIconButton* button, double angle, QWidget* parent = nullptr);

    [[nodiscard]] double angle() const { return m_angle; }

private:
    double m_angle;
};
