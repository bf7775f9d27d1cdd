#pragma once

#include "pkg_widgets/buttons/zv_icon_button.h"

#include <QVariantAnimation>

// A round icon button whose icon stands at half a turn and turns on to a full turn in 500 ms when the pointer comes
// over it. A turn under way is not restarted; leaving does nothing.
class ZVRotatingIconButton : public ZVIconButton
{
    Q_OBJECT

public:
    ZVRotatingIconButton(
        ZVIcons icon, std::function<void()> onPressed, std::optional<QColor> color = {}, QWidget* parent = nullptr);

    [[nodiscard]] double turns() const { return iconTurns(); }
    [[nodiscard]] bool isTurning() const { return m_animation.state() == QAbstractAnimation::Running; }
    [[nodiscard]] int turnElapsed() const { return m_animation.currentTime(); }

protected:
    void enterEvent(QEnterEvent* event) override;

private:
    QVariantAnimation m_animation;
};
