#pragma once

#include "pkg_plumetta/handlers/element_size_handler.h"

#include <QGraphicsObject>
#include <QList>
#include <QMetaObject>
#include <QPointer>

#include <optional>

class PlumettaCanvas;
class PlumettaObject;

// The layer above the pages: it paints the selection frames and the size and rotate handles of the selected
// elements, following each element's live transform (animations included), and it is what the canvas hits first,
// also where a handle or a selected element's band lies outside its element or under another one.
class PlumettaHandleLayer : public QGraphicsObject
{
    Q_OBJECT

public:
    struct HandleHit
    {
        QPointer<PlumettaObject> item;
        // none for the rotation handle
        std::optional<ElementSizeHandler::Handle> size;
    };

    explicit PlumettaHandleLayer(PlumettaCanvas* canvas);

    // Follows the selection, zoom and element changes.
    void sync();
    [[nodiscard]] const QList<QPointer<PlumettaObject>>& tracked() const { return m_items; }

    // The handle under a scene point, rotation handle first.
    [[nodiscard]] std::optional<HandleHit> handleAt(QPointF scenePosition) const;
    // The selected element with a move handler whose band contains the scene point.
    [[nodiscard]] PlumettaObject* moveAreaAt(QPointF scenePosition) const;
    // The element's box with its band, in the element's own units.
    [[nodiscard]] static QRectF paddedBox(const PlumettaObject& item);

    [[nodiscard]] bool showsFrame(const PlumettaObject& item) const;
    [[nodiscard]] bool showsSizeHandles(const PlumettaObject& item) const;
    [[nodiscard]] bool showsRotateHandle(const PlumettaObject& item) const;

    [[nodiscard]] QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void track();
    void refresh();

    QPointer<PlumettaCanvas> m_canvas;
    QList<QPointer<PlumettaObject>> m_items;
    QList<QMetaObject::Connection> m_connections;
    QRectF m_bounds;
};
