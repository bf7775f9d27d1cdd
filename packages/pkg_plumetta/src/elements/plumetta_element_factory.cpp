/*
 * Builds the graphics items for an element model and, by recursion, for its children. The model's
 * type picks the class; each item is initialized before its children are built, and it becomes
 * their QObject parent while its contentItem() becomes their graphics parent.
 */
#include "pkg_plumetta/elements/plumetta_element_factory.h"

#include "pkg_plumetta/elements/plumetta_image.h"
#include "pkg_plumetta/elements/plumetta_page.h"
#include "pkg_plumetta/elements/plumetta_shapes.h"
#include "pkg_plumetta/elements/plumetta_text.h"
#include "pkg_plumetta/models/element_model.h"

namespace PlumettaElementFactory {

namespace {

PlumettaObject* make(ElementModel* m, CanvasModel* c, QObject* o, QGraphicsItem* i)
{
    switch (m->type()) {
    case ElementType::page:
        return new PlumettaPage(m, c, o, i);
    case ElementType::line:
        return new PlumettaLine(m, c, o, i);
    case ElementType::rectangle:
        return new PlumettaRectangle(m, c, o, i);
    case ElementType::ellipse:
        return new PlumettaEllipse(m, c, o, i);
    case ElementType::circle:
        return new PlumettaCircle(m, c, o, i);
    case ElementType::triangle:
        return new PlumettaTriangle(m, c, o, i);
    case ElementType::grid:
        return new PlumettaGrid(m, c, o, i);
    case ElementType::placeholder:
        return new PlumettaPlaceholder(m, c, o, i);
    case ElementType::container:
        return new PlumettaContainer(m, c, o, i);
    case ElementType::group:
        return new PlumettaGroup(m, c, o, i);
    case ElementType::image:
        return new PlumettaImage(m, c, o, i);
    case ElementType::text:
        return new PlumettaText(m, c, o, i);
    // Named instead of covered by a default, so that compilers can warn when a new element type
    // has no case here.
    case ElementType::none:
    case ElementType::plumetta:
        break;
    }
    return nullptr;
}

} // namespace

PlumettaObject* build(ElementModel* model, CanvasModel* canvasModel, QObject* parentObject, QGraphicsItem* parentItem)
{
    PlumettaObject* item = make(model, canvasModel, parentObject, parentItem);
    // A type without an item ends the branch: its children are not built either.
    if (!item)
        return nullptr;
    item->initialize();
    // Asked after initialize(), as is contentItem(). When it is false, the model's children get no
    // items.
    if (item->showsChildren()) {
        // The results can be dropped because the parents passed in hold the items; a child that
        // yields null does not stop its siblings.
        for (ElementModel* child : model->children())
            (void)build(child, canvasModel, item, item->contentItem());
    }
    return item;
}

} // namespace PlumettaElementFactory
