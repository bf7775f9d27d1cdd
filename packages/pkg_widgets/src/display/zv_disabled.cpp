/*
 * Dims a disabled widget to half opacity and lets the mouse pass through it, with the wanted state
 * and the applied opacity kept as dynamic properties on the widget itself. apply stores the wish,
 * and reevaluate decides whether this widget carries the effect or a dimmed ancestor already does.
 * When the applied opacity changes, the widgets below are evaluated again.
 */
#include "pkg_widgets/display/zv_disabled.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QVBoxLayout>

namespace {

constexpr char kOpacity[] = "zvAppliedOpacity";
constexpr char kDisabled[] = "zvDisabledWanted";

void reevaluate(QWidget* widget);

// Dimmed subtrees below widget follow a change of its opacity.
void reevaluateBelow(QWidget* widget)
{
    const auto children = widget->findChildren<QWidget*>();
    for (QWidget* child : children) {
        // Only widgets that went through apply have this property; the others are passed over.
        if (child->property(kDisabled).isValid())
            reevaluate(child);
    }
}

void reevaluate(QWidget* widget)
{
    const bool disabled = widget->property(kDisabled).toBool();
    const double before = ZVDisabled::appliedOpacity(widget);
    // The effect of a parent at 0.5 covers its whole subtree, so a second one here would give
    // 0.25.
    const bool dim = disabled && ZVDisabled::inheritedOpacity(widget) == 1.0;
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
    if (dim && !effect) {
        effect = new QGraphicsOpacityEffect(widget);
        effect->setOpacity(0.5);
        widget->setGraphicsEffect(effect);
    } else if (!dim && effect) {
        // Qt deletes the old effect when another or none is set.
        widget->setGraphicsEffect(nullptr);
    }
    widget->setProperty(kOpacity, dim ? 0.5 : 1.0);
    // This follows the wish and not the dimming: inside a dimmed parent a disabled widget still
    // lets the mouse through.
    widget->setAttribute(Qt::WA_TransparentForMouseEvents, disabled);
    if (before != ZVDisabled::appliedOpacity(widget))
        reevaluateBelow(widget);
}

// Widgets are often built before they are put into their final parent: a dimmed widget checks again when it is
// shown or moved, so that it is not dimmed a second time inside a dimmed parent.
class Rechecker : public QObject
{
public:
    explicit Rechecker(QWidget* widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange)
            reevaluate(static_cast<QWidget*>(watched));
        return false;
    }
};

} // namespace

ZVDisabled::ZVDisabled(QWidget* child, bool disabled, QWidget* parent)
    : QWidget(parent)
    , m_disabled(disabled)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        layout->addWidget(child);
    apply(this, disabled);
}

void ZVDisabled::setDisabledState(bool disabled)
{
    m_disabled = disabled;
    apply(this, disabled);
}

void ZVDisabled::apply(QWidget* widget, bool disabled)
{
    // Tested before the property is set below, so that a widget gets a single Rechecker however
    // often apply runs.
    if (!widget->property(kDisabled).isValid())
        new Rechecker(widget);
    widget->setProperty(kDisabled, disabled);
    reevaluate(widget);
}

double ZVDisabled::appliedOpacity(const QWidget* widget)
{
    const QVariant value = widget->property(kOpacity);
    return value.isValid() ? value.toDouble() : 1.0;
}

double ZVDisabled::inheritedOpacity(const QWidget* widget)
{
    for (const QWidget* above = widget->parentWidget(); above; above = above->parentWidget()) {
        if (appliedOpacity(above) != 1.0)
            return appliedOpacity(above);
    }
    return 1.0;
}
