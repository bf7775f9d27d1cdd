#pragma once

#include <QVariantAnimation>
#include <QWidget>

// Its content in the middle of two concentric dotted rings that turn without end: the inner ring (170 across, the
// theme's error colour) clockwise, the outer one (200 across, the theme's primary colour) the other way, each one
// turn in 30 s.
class ZVCircularAnimator : public QWidget
{
    Q_OBJECT

public:
    explicit ZVCircularAnimator(QWidget* content, QWidget* parent = nullptr);

    static constexpr double innerDiameter = 170;
    static constexpr double outerDiameter = 200;
    static constexpr int turnMs = 30000;
    // Half a pixel on the outer rim.
    static constexpr double repaintStepDegrees = 0.5 / (outerDiameter / 2) * 180 / 3.14159265358979;

    [[nodiscard]] QWidget* content() const { return m_content; }
    // The rings' angles in degrees, clockwise positive.
    [[nodiscard]] double innerAngle() const;
    [[nodiscard]] double outerAngle() const;
    // What the rings cover, the part repainted as they turn.
    [[nodiscard]] QRect ringsRect() const;
    [[nodiscard]] QVariantAnimation& turn() { return m_turn; }

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_content;
    QVariantAnimation m_turn;
    double m_paintedAngle = 0;
};
