#pragma once

#include <pkg_icons/enums/zv_icons.h>

#include <QColor>
#include <QImage>
#include <QVariantAnimation>
#include <QWidget>

#include <optional>

// An icon turning clockwise at a fixed speed. Icon, colour, size and speed are taken when the spinner is first
// shown; later changes of them are kept but not used, and the icon is drawn once, not on every frame.
class ZVSpinner : public QWidget
{
    Q_OBJECT

public:
    ZVSpinner(ZVIcons icon, int durationMs, std::optional<double> size = {}, std::optional<QColor> color = {},
        QWidget* parent = nullptr);

    void setParameters(ZVIcons icon, int durationMs, std::optional<double> size, std::optional<QColor> color);

    [[nodiscard]] bool isStarted() const { return m_started; }
    // What the spinner draws since it was first shown.
    [[nodiscard]] ZVIcons shownIcon() const { return m_shownIcon; }
    [[nodiscard]] double shownSize() const { return m_shownSize; }
    [[nodiscard]] QColor shownColor() const { return m_shownColor; }
    [[nodiscard]] int turnDuration() const { return m_controller.duration(); }
    [[nodiscard]] bool isTurning() const { return m_controller.state() == QAbstractAnimation::Running; }
    // The current angle as a fraction of a full turn.
    [[nodiscard]] double turns() const;

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] double effectiveSize() const;

    ZVIcons m_icon;
    int m_duration;
    std::optional<double> m_size;
    std::optional<QColor> m_color;

    bool m_started = false;
    ZVIcons m_shownIcon;
    double m_shownSize = 24;
    QColor m_shownColor;
    QImage m_child;
    QVariantAnimation m_controller;
};

// A turning gear for dialogs and panels that wait for the server: 141 × scale across, one turn in 3.6 s, in the
// theme's primary colour.
class ZVProcessingAnimation : public ZVSpinner
{
    Q_OBJECT

public:
    explicit ZVProcessingAnimation(double scale = 1, QWidget* parent = nullptr);

    [[nodiscard]] double scaleFactor() const { return m_scale; }

private:
    double m_scale;
};
