#pragma once

#include "pkg_plumetta/elements/plumetta_object.h"

// The shape elements: one family, each painting its content from the element's properties in its box (mm).

class PlumettaLine : public PlumettaObject
{
public:
    using PlumettaObject::PlumettaObject;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};

// Children are cut at the box.
class PlumettaRectangle : public PlumettaObject
{
public:
    PlumettaRectangle(ElementModel* model, CanvasModel* canvasModel, QObject* parentObject, QGraphicsItem* parentItem);
    [[nodiscard]] bool showsChildren() const override { return true; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};

class PlumettaEllipse : public PlumettaObject
{
public:
    using PlumettaObject::PlumettaObject;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};

class PlumettaCircle : public PlumettaEllipse
{
public:
    using PlumettaEllipse::PlumettaEllipse;
};

class PlumettaTriangle : public PlumettaObject
{
public:
    using PlumettaObject::PlumettaObject;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};

// The box in the untinted fill colour with the grid lines in front; children are not shown.
class PlumettaGrid : public PlumettaObject
{
public:
    using PlumettaObject::PlumettaObject;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // The lines follow the selection; the zoom repaints the view as it is.
    void canvasChanged() override;

private:
    int m_alpha = -1;
};

// A tinted box crossed by its diagonals; children sit 0.25 mm inside.
class PlumettaPlaceholder : public PlumettaObject
{
public:
    static constexpr double Inset = 0.25;
    PlumettaPlaceholder(ElementModel* model, CanvasModel* canvasModel, QObject* parentObject, QGraphicsItem* parentItem);
    [[nodiscard]] bool showsChildren() const override { return true; }
    [[nodiscard]] QGraphicsItem* contentItem() override { return m_inset; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QGraphicsItem* m_inset;
};

// The untinted box with its children, which take no pointer input of their own: the container is one piece.
class PlumettaContainer : public PlumettaObject
{
public:
    PlumettaContainer(ElementModel* model, CanvasModel* canvasModel, QObject* parentObject, QGraphicsItem* parentItem);
    [[nodiscard]] bool showsChildren() const override { return true; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    bool sceneEventFilter(QGraphicsItem* watched, QEvent* event) override;
};

// A container whose children are cut at its box.
class PlumettaGroup : public PlumettaContainer
{
public:
    PlumettaGroup(ElementModel* model, CanvasModel* canvasModel, QObject* parentObject, QGraphicsItem* parentItem);
};
