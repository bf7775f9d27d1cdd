/*
 * Plays a one-time entrance for a child widget, chosen by the child's type or dynamic properties.
 * The constructor classifies the child and either lays it out plainly or puts it in a transform
 * box held at the entry's start state. The first show event then runs the entry, and each tick
 * blends opacity, scale and vertical offset towards the resting state.
 */
#include "pkg_widgets/animations/zv_animation_wrapper.h"

#include "pkg_widgets/animations/zv_circular_animator.h"
#include "pkg_widgets/animations/zv_curves.h"
#include "pkg_widgets/animations/zv_transform_box.h"

#include <QDialog>
#include <QVBoxLayout>

namespace {

// Where an entry begins; it ends at opacity 1, scale 1 and offset 0, whatever the kind.
struct Start
{
    double opacity;
    double scale;
    double offset;
};

Start startOf(ZVAnimationWrapper::Kind kind)
{
    switch (kind) {
    case ZVAnimationWrapper::Kind::circularAnimator:
        return { 1, 0, 0 };
    case ZVAnimationWrapper::Kind::dialog:
        return { 0, 0, 150 };
    case ZVAnimationWrapper::Kind::card:
        return { 0, 1, 0 };
    case ZVAnimationWrapper::Kind::other:
        break;
    }
    return { 1, 1, 0 };
}

} // namespace

ZVAnimationWrapper::ZVAnimationWrapper(QWidget* child, bool enabled, QWidget* parent)
    : QWidget(parent)
    , m_child(child)
    , m_enabled(enabled)
    , m_kind(kindOf(child))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!animates()) {
        if (child)
            layout->addWidget(child);
        return;
    }
    m_box = new ZVTransformBox(child);
    layout->addWidget(m_box);
    m_entry.setStartValue(0.0);
    m_entry.setEndValue(1.0);
    m_entry.setDuration(500);
    m_entry.setEasingCurve(ZVCurves::ease());
    connect(&m_entry, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { apply(v.toDouble()); });
    // Sets the start state before the first paint, so the child does not flash up at full size
    // ahead of its entry.
    apply(0);
}

ZVAnimationWrapper::Kind ZVAnimationWrapper::kindOf(const QWidget* child)
{
    if (!child)
        return Kind::other;
    if (qobject_cast<const ZVCircularAnimator*>(child))
        return Kind::circularAnimator;
    if (qobject_cast<const QDialog*>(child) || child->property(dialogProperty).toBool())
        return Kind::dialog;
    if (child->property(cardProperty).toBool())
        return Kind::card;
    return Kind::other;
}

bool ZVAnimationWrapper::animates() const
{
    return m_enabled && m_kind != Kind::other;
}

QSize ZVAnimationWrapper::sizeHint() const
{
    return m_child ? m_child->sizeHint() : QWidget::sizeHint();
}

// Needs m_box, which is made only when animates() holds. Halfway, at t = 0.5, a dialog has opacity
// 0.5, scale 0.5 and sits 75 below its place.
void ZVAnimationWrapper::apply(double t)
{
    const Start start = startOf(m_kind);
    const auto lerp = [t](double from, double to) { return from + (to - from) * t; };
    m_box->setTransform(lerp(start.opacity, 1), lerp(start.scale, 1), 0, QPointF(0, lerp(start.offset, 0)));
}

void ZVAnimationWrapper::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!animates() || m_played)
        return;
    m_played = true;
    m_entry.start();
}
