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

    [[nodiscard]] QWidget* content() const { return m_content; }
    // The rings' angles in degrees, clockwise positive.
    [[nodiscard]] double innerAngle() const;
    [[nodiscard]] double outerAngle() const;

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_content;
    QVariantAnimation m_turn;
};
