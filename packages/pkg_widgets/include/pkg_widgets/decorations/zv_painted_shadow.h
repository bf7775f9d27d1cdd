#pragma once

#include "pkg_widgets/decorations/zv_border_decoration.h"

#include <QPointer>
#include <QWidget>

// A soft shadow around a widget, painted by a sibling just beneath it as rings of falling opacity outside the
// widget's rectangle. A graphics effect would render the widget and everything in it again, and blur the result, at
// every repaint of any part of it: a keystroke in a field of a shadowed panel paid for the whole panel.
class ZVPaintedShadow : public QWidget
{
    Q_OBJECT

public:
    // The shadow of target, a child of target's parent that follows target's place, size and visibility and goes
    // with it, for a target with corners of the given radius. Target must have a parent.
    static ZVPaintedShadow* attach(QWidget* target, const ZVBoxShadow& shadow, double radius = 0);

    [[nodiscard]] QWidget* target() const { return m_target; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ZVPaintedShadow(QWidget* target, const ZVBoxShadow& shadow, double radius);
    void follow();
    [[nodiscard]] int reach() const;

    QPointer<QWidget> m_target;
    ZVBoxShadow m_shadow;
    double m_radius;
};
