#pragma once

#include "pkg_plumetta/elements/plumetta_object.h"

#include <QColor>

// A page: its sheet in the page colour 10 mm inside the item, the outline and crop marks in that margin, the guide
// lines of a selected child, and the children on the sheet, cut at its edge unless one of them is selected.
class PlumettaPage : public PlumettaObject
{
    Q_OBJECT

public:
    static constexpr double Margin = 10;

    PlumettaPage(ElementModel* model, CanvasModel* canvasModel, QObject* parentObject, QGraphicsItem* parentItem);

    [[nodiscard]] QGraphicsItem* contentItem() override;
    [[nodiscard]] bool showsChildren() const override { return true; }
    [[nodiscard]] QRectF contentRect() const override;
    void canvasChanged() override;

    // The first fill colour (white without one) lightened by 255 - the first tint.
    [[nodiscard]] static QColor pageColor(const ElementProperties& p);
    // Whether the sheet cuts its children at its edge now.
    [[nodiscard]] bool clipsChildren() const;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void modelChanged() override;
    [[nodiscard]] double paintMargin() const override { return 0.5; }

private:
    class Sheet;
    class Marks;
    Sheet* m_sheet;
    Marks* m_marks;
    bool m_guides = false;
};
