#pragma once

#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/models/element_model.h"
#include "pkg_plumetta/vo/element_properties.h"

#include <QGraphicsObject>
#include <QList>
#include <QPointer>

class QPropertyAnimation;

// The scene item of one canvas element, bound to its ElementModel. It places the element at offset + moveSnap in
// its parent's content (mm), rotates and scales it about its centre, animated over the element's durations, and
// follows every change of the model; it never writes the animated values back. Its QObject parent is the item or
// page layout above it, so providers above the canvas are found from it. Each element kind paints its own content.
class PlumettaObject : public QGraphicsObject
{
    Q_OBJECT

public:
    // The layers around an element's content, outside in.
    enum class Handler
    {
        numb,
        rotate,
        size,
        move,
        select,
        inset
    };

    PlumettaObject(ElementModel* model, CanvasModel* canvasModel, QObject* parentObject, QGraphicsItem* parentItem);
    ~PlumettaObject() override;

    // Takes the first geometry; the factory calls it once the item is complete.
    void initialize();

    [[nodiscard]] ElementModel* model() const { return m_model; }
    [[nodiscard]] const ElementPropertiesPtr& properties() const { return m_properties; }
    [[nodiscard]] CanvasModel* canvasModel() const { return m_canvas; }
    [[nodiscard]] QString id() const { return m_properties->id; }

    // Where the children's offsets count from.
    [[nodiscard]] virtual QGraphicsItem* contentItem() { return this; }
    // Whether the children of this kind are shown at all.
    [[nodiscard]] virtual bool showsChildren() const { return false; }

    // The handler layers that the element gets now, by its flags, locks and the selection.
    [[nodiscard]] QList<Handler> handlers() const;
    // Whether the size handler has side handles as well as corner ones.
    [[nodiscard]] bool sizeHandlesOnSides() const;

    // The element's box, (0, 0, size).
    [[nodiscard]] virtual QRectF contentRect() const;
    [[nodiscard]] QRectF boundingRect() const override;
    [[nodiscard]] QPainterPath shape() const override;

    // Called by the canvas after its model changed (selection, scale, snapping).
    virtual void canvasChanged() { }

protected:
    // Position, rotation and scale from the properties, animated when the element's durations say so.
    void syncGeometry(bool animate);
    virtual void modelChanged();
    // Tells the scene before the bounding rectangle changes.
    void refreshBounds();
    // Extra room that painting needs outside the box (outlines centred on an edge).
    [[nodiscard]] virtual double paintMargin() const;
    [[nodiscard]] double canvasScale() const;

    QPointer<ElementModel> m_model;
    ElementPropertiesPtr m_properties;
    QPointer<CanvasModel> m_canvas;

private:
    void animate(QPropertyAnimation*& animation, const QByteArray& name, const QVariant& to, int duration);

    QPropertyAnimation* m_positionAnimation = nullptr;
    QPropertyAnimation* m_rotationAnimation = nullptr;
    QPropertyAnimation* m_scaleAnimation = nullptr;
    QRectF m_bounds;
};
