/*
 * Holds the simple canvas elements, which keep little or no state and hand their drawing to
 * painter classes fed with the current properties. The grid also remembers the line alpha it last
 * drew, to tell whether a canvas change calls for a repaint. Container and group paint only an
 * untinted background and take over the pointer events of their children, and the group clips
 * these children as well.
 */
#include "pkg_plumetta/elements/plumetta_shapes.h"

#include "pkg_core_vantle/extensions/color_extension.h"
#include "pkg_plumetta/painters/shape_painters.h"

#include <QEvent>
#include <QGraphicsRectItem>
#include <QPainter>

namespace {

void antialiased(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
}

// The box in the first fill colour as it stands, without tint.
void fillUntinted(QPainter* painter, const ElementProperties& p, const QRectF& box)
{
    if (!p.fillColors.isEmpty())
        painter->fillRect(box, p.fillColors.first());
}

// An empty item that only moves its children.
class OriginItem : public QGraphicsItem
{
public:
    OriginItem(QGraphicsItem* parent, QPointF origin)
        : QGraphicsItem(parent)
    {
        setPos(origin);
        setFlag(ItemHasNoContents);
    }
    [[nodiscard]] QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override { }
};

} // namespace

void PlumettaLine::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    antialiased(painter);
    LinePainter(*m_properties).paint(painter, m_properties->size);
}

PlumettaRectangle::PlumettaRectangle(
    ElementModel* model, CanvasModel* canvasModel, QObject* parentObject, QGraphicsItem* parentItem)
    : PlumettaObject(model, canvasModel, parentObject, parentItem)
{
    // Children are cut off at shape(), not at the wider bounding rectangle that leaves room for
    // the stroke.
    setFlag(ItemClipsChildrenToShape);
}

void PlumettaRectangle::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    antialiased(painter);
    RectanglePainter(*m_properties).paint(painter, m_properties->size);
}

void PlumettaEllipse::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    antialiased(painter);
    CirclePainter(*m_properties).paint(painter, m_properties->size);
}

void PlumettaTriangle::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    antialiased(painter);
    TrianglePainter(*m_properties).paint(painter, m_properties->size);
}

void PlumettaGrid::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // The background is filled before antialiasing is switched on, so that its edges are not
    // blended when they fall between pixels.
    fillUntinted(painter, *m_properties, contentRect());
    antialiased(painter);
    const GridPainter grid(m_canvas, m_model);
    // Kept for canvasChanged(), which compares against what is on screen; a canvas change that
    // leaves the line alpha as it was costs no repaint.
    m_alpha = grid.lineAlpha();
    grid.paint(painter, m_properties->size);
}

void PlumettaGrid::canvasChanged()
{
    if (GridPainter(m_canvas, m_model).lineAlpha() != m_alpha)
        update();
}

PlumettaPlaceholder::PlumettaPlaceholder(
    ElementModel* model, CanvasModel* canvasModel, QObject* parentObject, QGraphicsItem* parentItem)
    : PlumettaObject(model, canvasModel, parentObject, parentItem)
    , m_inset(new OriginItem(this, QPointF(Inset, Inset)))
{ }

void PlumettaPlaceholder::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const ElementProperties& p = *m_properties;
    const QColor fill = p.fillColors.isEmpty() ? QColor(Qt::white) : p.fillColors.first();
    // Unlike grid and container, the placeholder applies the first tint: 155 lightens the fill by
    // 100, and a missing tint counts as 255, the full colour. Without a fill colour the ground is
    // white.
    painter->fillRect(contentRect(), ColorExtension::lighten(fill, 255 - p.fillTints.value(0, 255)));
    antialiased(painter);
    ShapePaint::paintPlaceholderFigure(
        painter, contentRect().adjusted(Inset, Inset, -Inset, -Inset), QColor(0xFF455A64u));
}

PlumettaContainer::PlumettaContainer(
    ElementModel* model, CanvasModel* canvasModel, QObject* parentObject, QGraphicsItem* parentItem)
    : PlumettaObject(model, canvasModel, parentObject, parentItem)
{
    // Without this flag Qt would not pass the events of child items to sceneEventFilter().
    setFiltersChildEvents(true);
}

void PlumettaContainer::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    fillUntinted(painter, *m_properties, contentRect());
}

// A result of true keeps the event from the child. For pointer events the answer is that of the
// container's own sceneEvent(), so a child still receives what the container does not handle.
bool PlumettaContainer::sceneEventFilter(QGraphicsItem*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::GraphicsSceneMousePress:
    case QEvent::GraphicsSceneMouseMove:
    case QEvent::GraphicsSceneMouseRelease:
    case QEvent::GraphicsSceneMouseDoubleClick:
    case QEvent::GraphicsSceneHoverEnter:
    case QEvent::GraphicsSceneHoverMove:
    case QEvent::GraphicsSceneHoverLeave:
    case QEvent::GraphicsSceneWheel:
        // The container takes its children's pointer events as its own.
        return sceneEvent(event);
    default:
        // Other events, such as key and focus events, go to the child as usual.
        return false;
    }
}

PlumettaGroup::PlumettaGroup(ElementModel* model, CanvasModel* canvasModel, QObject* parentObject, QGraphicsItem* parentItem)
    : PlumettaContainer(model, canvasModel, parentObject, parentItem)
{
    // Added to the inherited fill and event handling: parts of children that reach beyond the
    // group are not drawn.
    setFlag(ItemClipsChildrenToShape);
}
