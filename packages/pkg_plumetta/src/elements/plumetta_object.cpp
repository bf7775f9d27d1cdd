/*
 * Ties a graphics item to an element model and carries the model's changes over to the item's
 * position, rotation and scale. The model's changed signal leads to modelChanged(), which checks
 * the bounds, sets or animates the geometry and asks for a repaint. The properties are shared with
 * the model, so m_bounds keeps the last known rectangle to compare against. initialize() makes the
 * first placement, without animation.
 */
#include "pkg_plumetta/elements/plumetta_object.h"

#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/models/element_model.h"

#include <QPainterPath>
#include <QPropertyAnimation>

PlumettaObject::PlumettaObject(
    ElementModel* model, CanvasModel* canvasModel, QObject* parentObject, QGraphicsItem* parentItem)
    : QGraphicsObject(parentItem)
    , m_model(model)
    , m_properties(model->properties())
    , m_canvas(canvasModel)
{
    setParent(parentObject);
    setObjectName(m_properties->id);
    connect(model, &ElementModel::changed, this, &PlumettaObject::modelChanged);
}

// Separate from the constructor, where virtual calls would not yet reach a derived class's
// contentRect() or boundingRect(). It has to run once the object is complete.
void PlumettaObject::initialize()
{
    prepareGeometryChange();
    m_bounds = boundingRect();
    syncGeometry(false);
}

PlumettaObject::~PlumettaObject() = default;

QList<PlumettaObject::Handler> PlumettaObject::handlers() const
{
    const ElementProperties& p = *m_properties;
    if (!p.withSelect)
        return { Handler::numb, Handler::inset };
    QList<Handler> layers { Handler::numb };
    const bool withMove = m_model && m_model->withMove();
    const bool withSize = m_model && m_model->withSize();
    const bool withRotate = m_model && m_model->withRotate();
    if (withRotate && !p.locked && !p.lockRotation)
        layers.append(Handler::rotate);
    if (withSize && !p.locked && !p.lockSizing)
        layers.append(Handler::size);
    // One locked axis still leaves the move handler in place; it goes only when both axes are
    // locked.
    if (withMove && !p.locked && !(p.lockMovementX && p.lockMovementY))
        layers.append(Handler::move);
    layers.append(Handler::select);
    return layers;
}

bool PlumettaObject::sizeHandlesOnSides() const
{
    const ElementType type = m_properties->type;
    return type != ElementType::container && type != ElementType::group && type != ElementType::circle;
}

QRectF PlumettaObject::contentRect() const
{
    return QRectF(QPointF(0, 0), m_properties->size);
}

double PlumettaObject::paintMargin() const
{
    // A stroke of 2 gives a margin of 2.5 on each side; a negative stroke counts as 0, so the
    // margin is at least 0.5.
    return std::max(0.0, m_properties->strokeWidth) + 0.5;
}

QRectF PlumettaObject::boundingRect() const
{
    const double m = paintMargin();
    return contentRect().adjusted(-m, -m, m, m);
}

QPainterPath PlumettaObject::shape() const
{
    QPainterPath path;
    path.addRect(contentRect());
    return path;
}

double PlumettaObject::canvasScale() const
{
    // The result is positive in every case, so callers can divide by it.
    return m_canvas && m_canvas->scale() > 0 ? m_canvas->scale() : 1;
}

void PlumettaObject::refreshBounds()
{
    const QRectF bounds = boundingRect();
    if (bounds != m_bounds) {
        prepareGeometryChange();
        m_bounds = bounds;
    }
}

void PlumettaObject::modelChanged()
{
    refreshBounds();
    syncGeometry(true);
    update();
}

void PlumettaObject::animate(QPropertyAnimation*& animation, const QByteArray& name, const QVariant& to, int duration)
{
    // A running animation towards the same value goes on undisturbed; otherwise each further model
    // change would start its duration over.
    if (animation && animation->state() == QAbstractAnimation::Running && animation->endValue() == to)
        return;
    // An animation left running would overwrite the value set directly below.
    if (animation)
        animation->stop();
    if (duration <= 0 || property(name.constData()) == to) {
        setProperty(name.constData(), to);
        return;
    }
    if (!animation) {
        animation = new QPropertyAnimation(this, name, this);
        animation->setEasingCurve(QEasingCurve::Linear);
    }
    animation->setDuration(duration);
    // Starting from the current value lets a change of target halfway continue from where the item
    // stands, without a jump.
    animation->setStartValue(property(name.constData()));
    animation->setEndValue(to);
    animation->start();
}

void PlumettaObject::syncGeometry(bool withAnimation)
{
    const ElementProperties& p = *m_properties;
    const QPointF snap = m_model ? m_model->moveSnap() : QPointF();
    // Rotation and scale turn on the centre of the content, which moves with the size and is
    // therefore set anew each time.
    setTransformOriginPoint(contentRect().center());
    animate(m_positionAnimation, "pos", p.offset + snap, withAnimation ? p.positioningDuration : 0);
    animate(m_rotationAnimation, "rotation", p.angle, withAnimation ? p.rotationDuration : 0);
    animate(m_scaleAnimation, "scale", p.scale, withAnimation ? p.scaleDuration : 0);
}
