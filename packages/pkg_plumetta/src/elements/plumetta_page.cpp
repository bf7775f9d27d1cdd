/*
 * Builds a page from an item that paints nothing itself and two child items: a sheet in the page
 * colour that carries the page's elements, and marks drawn above it. The page's content rectangle
 * is larger than the sheet by Margin on every side. canvasChanged() adapts clipping to the
 * selection and repaints the marks when guide lines call for it, while modelChanged() passes a new
 * size on to both children.
 */
#include "pkg_plumetta/elements/plumetta_page.h"

#include "pkg_core_vantle/extensions/color_extension.h"
#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/models/element_model.h"
#include "pkg_plumetta/painters/page_painters.h"

#include <QGraphicsItem>
#include <QPainter>

// The sheet in the page colour; the page's children are its child items.
class PlumettaPage::Sheet : public QGraphicsItem
{
public:
    Sheet(PlumettaPage* page)
        : QGraphicsItem(page)
        , m_page(page)
    {
        setPos(Margin, Margin);
        setFlag(ItemClipsChildrenToShape);
    }
    [[nodiscard]] QRectF boundingRect() const override { return QRectF(QPointF(0, 0), m_page->properties()->size); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        painter->fillRect(boundingRect(), PlumettaPage::pageColor(*m_page->properties()));
    }
    // The bounds are read from the shared properties and no size is stored here, so the scene has
    // to be told when they change.
    void resized() { prepareGeometryChange(); }

private:
    PlumettaPage* m_page;
};

// The outline, crop marks and guide lines, over the children.
class PlumettaPage::Marks : public QGraphicsItem
{
public:
    Marks(PlumettaPage* page)
        : QGraphicsItem(page)
        , m_page(page)
    {
        // The sheet keeps the default z value of 0, so 1 puts the marks above it and all its
        // children. Taking no mouse buttons lets clicks through to the elements underneath.
        setZValue(1);
        setAcceptedMouseButtons(Qt::NoButton);
    }
    [[nodiscard]] QRectF boundingRect() const override { return m_page->contentRect().adjusted(-1, -1, 1, 1); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        const QSizeF size = m_page->contentRect().size();
        GuideLinesPainter(m_page->canvasModel(), m_page->model()).paint(painter, size);
        RegistrationMarksPainter().paint(painter, size);
    }
    void resized() { prepareGeometryChange(); }

private:
    PlumettaPage* m_page;
};

PlumettaPage::PlumettaPage(ElementModel* model, CanvasModel* canvasModel, QObject* parentObject, QGraphicsItem* parentItem)
    : PlumettaObject(model, canvasModel, parentObject, parentItem)
    , m_sheet(new Sheet(this))
    , m_marks(new Marks(this))
{
    setFlag(ItemHasNoContents);
}

QGraphicsItem* PlumettaPage::contentItem()
{
    return m_sheet;
}

QRectF PlumettaPage::contentRect() const
{
    const QSizeF size = m_properties->size;
    return QRectF(0, 0, size.width() + 2 * Margin, size.height() + 2 * Margin);
}

QColor PlumettaPage::pageColor(const ElementProperties& p)
{
    const QColor color = p.fillColors.isEmpty() ? QColor(Qt::white) : p.fillColors.first();
    // A tint of 255 or a missing one leaves the colour as it is; a tint of 200 lightens it by 55.
    return ColorExtension::lighten(color, 255 - p.fillTints.value(0, 255));
}

bool PlumettaPage::clipsChildren() const
{
    if (!m_canvas || !m_model || m_canvas->selected().isEmpty())
        return true;
    // While the first selected element lies directly on this page, clipping is off and its parts
    // beyond the sheet stay visible. Elements deeper down or on other pages leave it on.
    return m_canvas->selected().first()->parentModel() != m_model;
}

void PlumettaPage::canvasChanged()
{
    m_sheet->setFlag(ItemClipsChildrenToShape, clipsChildren());
    // The marks change only with the guide lines; a zoom alone leaves the page's picture as it is.
    const bool guides = GuideLinesPainter(m_canvas, m_model).isShowing();
    // The former state counts too: when the guide lines have just gone, one more repaint is needed
    // to wipe them out.
    if (guides || m_guides)
        m_marks->update();
    m_guides = guides;
}

void PlumettaPage::modelChanged()
{
    m_sheet->resized();
    m_marks->resized();
    PlumettaObject::modelChanged();
    m_sheet->update();
}

void PlumettaPage::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) { }
