#pragma once

class CanvasModel;
class ElementModel;
class PlumettaObject;
class QGraphicsItem;
class QObject;

// Builds the scene item of an element model and, for the kinds that show them, of its children, in stacking order.
namespace PlumettaElementFactory {

// Null for the root and for elements of no kind.
[[nodiscard]] PlumettaObject* build(
    ElementModel* model, CanvasModel* canvasModel, QObject* parentObject, QGraphicsItem* parentItem);

} // namespace PlumettaElementFactory
