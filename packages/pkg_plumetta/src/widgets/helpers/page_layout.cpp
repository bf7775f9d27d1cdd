/*
 * Arranges the pages of the canvas in rows, left to right and top to bottom, within the offered
 * width. The canvas offers a size through _layoutBuilder(), which defers the work to _layout();
 * that writes the page offsets and the arranged size into the model. While a page is dragged, its
 * move notifications run _layout() again, which opens a gap where the page would land and
 * remembers source and target index. The notification without an id ends the drag and turns those
 * two indexes into a PageSwapNotification for the canvas.
 */
#include "pkg_plumetta/widgets/helpers/page_layout.h"

#include "pkg_plumetta/actions/canvas_actions.h"
#include "pkg_plumetta/elements/plumetta_object.h"
#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/models/element_model.h"
#include "pkg_plumetta/notifications/canvas_notifications.h"
#include "pkg_state_management/zv_provider.h"
#include "pkg_vantle_flux/microtasks.h"

#include <algorithm>

PageLayout::PageLayout(CanvasModel* canvasModel, QObject* parentObject)
    : m_canvas(canvasModel)
{
    setParent(parentObject);
    setFlag(ItemHasNoContents);
    PlumettaNotificationListener::listen<PageMoveNotification>(
        this, [this](const PageMoveNotification& n) { return _ON_PageMoveNotification(n); });
}

// The list order becomes the drawing order: a later page lies above an earlier one. The canvas
// passes the page of the first selected element last to bring it to the front.
void PageLayout::setPages(const QList<PlumettaObject*>& pages)
{
    m_pages = pages;
    for (qsizetype i = 0; i < pages.size(); ++i)
        pages.at(i)->setZValue(double(i));
}

QRectF PageLayout::boundingRect() const
{
    return QRectF(QPointF(0, 0), m_arranged);
}

void PageLayout::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) { }

void PageLayout::setArranged(QSizeF size)
{
    if (size != m_arranged) {
        // Qt needs this call before boundingRect() starts to give another value, or the scene's
        // index goes stale.
        prepareGeometryChange();
        m_arranged = size;
    }
    m_canvas->setLayoutSize(this, size);
}

// Just the width is compared, since row breaks depend on it; a change of height alone starts no
// layout. Gives true when a layout was scheduled.
bool PageLayout::_layoutBuilder(QSizeF offered)
{
    if (!m_canvas || m_canvas->pageLayoutBox().width() == offered.width())
        return false;
    Microtasks::schedule(this, [this, offered] { _layout(offered); });
    return true;
}

// With an id, something is being moved, and a new layout is made if it is a page. Without an id
// the drag is over.
bool PageLayout::_ON_PageMoveNotification(const PageMoveNotification& notification)
{
    if (!m_canvas)
        return false;
    if (!notification.id) {
        if (auto* bus = ZVProvider<PlumettaEventBus>::maybeOf(this))
            bus->fire(UnselectAllAction());
        // The page was dropped where it came from. The layout waits for a microtask, after the
        // unselect message was fired, because a page that is still selected counts as dragged and
        // is left where the pointer put it.
        if (m_sourceIndex == m_targetIndex)
            Microtasks::schedule(this, [this] { _layout(m_canvas->pageLayoutBox()); });
        else
            (void)PageSwapNotification(m_sourceIndex, m_targetIndex).dispatch(this);
        return false;
    }
    const ElementModel* model = m_canvas->modelById(*notification.id);
    if (model && model->type() == ElementType::page)
        _layout(m_canvas->pageLayoutBox());
    return false;
}

namespace {

// The lower edge of the lowest page plus one gap, or 0 for no pages.
double lowestBottom(const QList<ElementModel*>& pages)
{
    double bottom = 0;
    for (const ElementModel* page : pages) {
        const ElementProperties& p = *page->properties();
        bottom = std::max(bottom, p.offset.y() + p.size.height() + PageLayout::Gap);
    }
    return bottom;
}

} // namespace

void PageLayout::_layout(QSizeF offered)
{
    // One pass with the stored positions first when the document says they are laid out already.
    for (int pass = 0; pass < 2; ++pass) {
        if (!m_canvas || m_canvas->elementModels().isEmpty())
            return;
        m_canvas->setPageLayoutBox(offered);
        const double left = Margin;
        const double top = Margin;
        const double right = offered.width() - Margin;
        const QList<ElementModel*> pages = m_canvas->elementModels().first()->children();
        if (pages.isEmpty()) {
            setArranged(QSizeF(offered.width() + Gap, offered.height()));
            return;
        }
        if (m_canvas->skipLayout()) {
            // The stored offsets are kept and just the total size is worked out from them. The
            // loop then goes on to a second pass, and its bound of two ends it even if the flag
            // stays set.
            setArranged(QSizeF(offered.width() + Gap, lowestBottom(pages)));
            m_canvas->setSkipLayout(this);
            continue;
        }
        double x = left;
        double y = top;
        double rowHeight = 0;
        double extra = 0;
        bool found = false;
        const QList<ElementModel*>& selected = m_canvas->selected();
        // Counts as a drag just when the first selected element is itself a page; a selected
        // element inside a page moves nothing here.
        ElementModel* dragged = !selected.isEmpty() && pages.contains(selected.first()) ? selected.first() : nullptr;
        for (qsizetype index = 0; index < pages.size(); ++index) {
            ElementModel* page = pages.at(index);
            const ElementProperties& p = *page->properties();
            if (dragged) {
                const ElementProperties& d = *dragged->properties();
                if (d.id == p.id) {
                    // The dragged page keeps its own offset and takes no place in the rows. The
                    // height is stretched to reach below it.
                    extra = std::max(offered.height(), p.offset.y() + p.size.height() + Gap);
                    continue;
                }
                // The first page whose height spans the dragged page's centre, and whose right
                // edge lies beyond the dragged left edge, marks the target. Its offset is still
                // that of the layout before. Moving x on leaves the gap in front of it.
                if (!found) {
                    const double centre = d.offset.y() + d.size.height() / 2;
                    if (d.offset.x() < p.offset.x() + p.size.width() && centre >= p.offset.y()
                        && centre <= p.offset.y() + p.size.height()) {
                        m_sourceIndex = int(pages.indexOf(dragged));
                        m_targetIndex = int(index);
                        found = true;
                        x += d.size.width() + Gap;
                    }
                }
            }
            // Suppose Margin and Gap were 10 and the offered width 500. Pages of 210 by 297 then
            // go to x 10 and x 230; the third would end at 660, past 490, so it starts a new row
            // at x 10, y 317.
            const double w = p.size.width();
            const double h = p.size.height();
            if (w >= right - left) {
                // A page as wide as the space gets a row of its own, so a row already begun is
                // closed first.
                if (rowHeight > 0) {
                    y += rowHeight + Gap;
                    x = left;
                }
                page->setOffset(this, QPointF(x, y));
                x = left;
                y += h + Gap;
                rowHeight = 0;
            } else if (x + w > right) {
                page->setOffset(this, QPointF(left, y + rowHeight + Gap));
                x = left + w + Gap;
                y += rowHeight + Gap;
                rowHeight = h;
            } else {
                page->setOffset(this, QPointF(x, y));
                x += w + Gap;
                rowHeight = std::max(rowHeight, h);
            }
        }
        // y is the top of the row still open, so the bottoms of its pages have to be measured
        // separately.
        extra = std::max(extra, lowestBottom(pages));
        setArranged(QSizeF(offered.width() + Gap, y + std::max(offered.height(), extra)));
        return;
    }
}
