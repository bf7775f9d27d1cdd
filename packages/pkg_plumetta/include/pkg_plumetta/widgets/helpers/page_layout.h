#pragma once

#include <QGraphicsObject>
#include <QList>
#include <QPointer>

class CanvasModel;
class PageMoveNotification;
class PlumettaObject;

// Lays the pages out like words in a paragraph, rows 20 mm apart inside a 10 mm margin, writes their offsets
// into the page models and the arrangement's size into the canvas model, and turns page drags into a swap. It is
// the parent item of the page items; the last page of the given order is drawn on top. It lays out again only when
// the width offered to it changes.
class PageLayout : public QGraphicsObject
{
    Q_OBJECT

public:
    static constexpr double Margin = 10;
    static constexpr double Gap = 20;

    PageLayout(CanvasModel* canvasModel, QObject* parentObject);

    // The page items in drawing order, the last on top.
    void setPages(const QList<PlumettaObject*>& pages);
    [[nodiscard]] const QList<PlumettaObject*>& pages() const { return m_pages; }

    [[nodiscard]] QSizeF arrangedSize() const { return m_arranged; }
    [[nodiscard]] int sourceIndex() const { return m_sourceIndex; }
    [[nodiscard]] int targetIndex() const { return m_targetIndex; }

    // The space offered to the layout: when its width differs from the canvas model's page-layout box, the pages
    // are laid out in a microtask; true when that was scheduled.
    bool _layoutBuilder(QSizeF offered);
    void _layout(QSizeF offered);
    bool _ON_PageMoveNotification(const PageMoveNotification& notification);

    [[nodiscard]] QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void setArranged(QSizeF size);

    QPointer<CanvasModel> m_canvas;
    QList<PlumettaObject*> m_pages;
    QSizeF m_arranged { 0, 0 };
    int m_sourceIndex = 0;
    int m_targetIndex = 0;
};
