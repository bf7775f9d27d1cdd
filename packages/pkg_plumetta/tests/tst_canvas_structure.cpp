// New elements and pages, and the stacking order, carried out by a canvas on its bus.
#include "canvas_host.h"

#include "pkg_plumetta/controllers/selection_controller.h"
#include "pkg_plumetta/models/element_model.h"

#include <QLoggingCategory>
#include <QSet>

using CanvasTest::collectIds;
using CanvasTest::ids;
using CanvasTest::onePage;

namespace {

// A bare list of children, without brackets; onePage() puts it inside page p. The position in the
// list is the stacking order, a lowest and d on top.
const QString abcd = QStringLiteral(R"({"type":"rectangle","id":"a","offset":{"dx":10,"dy":10}},
    {"type":"rectangle","id":"b","offset":{"dx":70,"dy":10}},
    {"type":"rectangle","id":"c","offset":{"dx":10,"dy":80}},
    {"type":"rectangle","id":"d","offset":{"dx":70,"dy":80}})");

// The one element of the selection once the deferred selection after the reload has happened.
ElementModel* selectedAfterReload(CanvasHost& host, const QStringList& before)
{
    ElementModel* found = nullptr;
    // before holds the ids that were selected when the action was fired, so the old selection does
    // not count as the answer. An empty selection and a selection of several both keep the wait
    // going.
    const bool ok = QTest::qWaitFor([&] {
        const QList<ElementModel*>& selected = host.canvas->model()->selected();
        if (selected.size() != 1 || before.contains(selected.first()->id()))
            return false;
        found = selected.first();
        return true;
    });
    // Null stands for a timeout, and callers check for it before they use the model.
    return ok ? found : nullptr;
}

// Turns an action type into a plain function, so that different actions share one signature and
// fit in one table column.
template <typename Action> void fire(CanvasHost& host)
{
    host.bus->fire(Action());
}

} // namespace

using SelectionAction = void (*)(CanvasHost&);
// Test columns store their values through Qt's metatype system, which has to know the function
// pointer type.
Q_DECLARE_METATYPE(SelectionAction)

class TestCanvasStructure : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("*.info=false\n*.warning=false")); }

    // Each kind lands on the selected element's page, last, centred by its own size, and is selected after the reload.
    void addElement_data()
    {
        QTest::addColumn<SelectionAction>("add");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<bool>("stroked");
        QTest::addColumn<bool>("withRotate");
        QTest::addColumn<bool>("withAspectRatio");
        // The expected offsets follow from a page of 210 × 297: a 25 × 25 element is centred at
        // ((210 - 25) / 2, (297 - 25) / 2) = (92.5, 136), and one of 50 × 25 at (80, 136).
        QTest::addRow("circle") << SelectionAction(&fire<AddCircleAction>) << "circle" << QSizeF(25, 25)
                                << QPointF(92.5, 136) << true << true << true;
        QTest::addRow("ellipse") << SelectionAction(&fire<AddEllipseAction>) << "ellipse" << QSizeF(50, 25)
                                 << QPointF(80, 136) << true << true << false;
        // The height is the page's less 10 above and 10 below, 297 - 20 = 277, and the width of 50
        // is centred at (210 - 50) / 2 = 80.
        QTest::addRow("grid") << SelectionAction(&fire<AddGridAction>) << "grid" << QSizeF(50, 277) << QPointF(80, 10)
                              << false << false << false;
        QTest::addRow("image") << SelectionAction(&fire<AddImageAction>) << "image" << QSizeF(50, 25)
                               << QPointF(80, 136) << true << true << true;
        QTest::addRow("line") << SelectionAction(&fire<AddLineAction>) << "line" << QSizeF(25, 25)
                              << QPointF(92.5, 136) << true << true << false;
        QTest::addRow("placeholder") << SelectionAction(&fire<AddPlaceholderAction>) << "placeholder"
                                     << QSizeF(50, 25) << QPointF(80, 136) << false << true << false;
        QTest::addRow("rectangle") << SelectionAction(&fire<AddRectangleAction>) << "rectangle" << QSizeF(50, 25)
                                   << QPointF(80, 136) << true << true << false;
        QTest::addRow("text") << SelectionAction(&fire<AddTextAction>) << "text" << QSizeF(50, 25) << QPointF(80, 136)
                              << false << true << false;
        QTest::addRow("triangle") << SelectionAction(&fire<AddTriangleAction>) << "triangle" << QSizeF(25, 25)
                                  << QPointF(92.5, 136) << true << true << true;
    }
    void addElement()
    {
        QFETCH(SelectionAction, add);
        QFETCH(QString, type);
        QFETCH(QSizeF, size);
        QFETCH(QPointF, offset);
        QFETCH(bool, stroked);
        QFETCH(bool, withRotate);
        QFETCH(bool, withAspectRatio);
        CanvasHost host;
        // The test provider draws no pictures: an image counts as done at once.
        host.canvas->setLoadTimeout(50);
        // An element inside a group still gets its new sibling on the page itself.
        QVERIFY(host.loadAndWait(onePage(QStringLiteral(
            R"({"type":"rectangle","id":"r"},{"type":"group","id":"g","children":[{"type":"rectangle","id":"in"}]})"))));
        // Adding needs a selection, because the selected element decides which page receives the
        // new one.
        host.bus->fire(SelectByIdAction(QStringLiteral("r")));
        QTRY_COMPARE(host.canvas->model()->selected().size(), 1);
        add(host);
        // r may still be selected when the wait begins, so its id is excluded.
        ElementModel* added = selectedAfterReload(host, { QStringLiteral("r") });
        QVERIFY(added);
        const ElementProperties& p = *added->properties();
        QCOMPARE(ElementTypeExtension::name(p.type), type);
        QCOMPARE(added->parentModel()->id(), QStringLiteral("p"));
        // Last among the children means on top of the stack.
        QCOMPARE(ids(host.model(QStringLiteral("p"))->children()).last(), added->id());
        QCOMPARE(p.size, size);
        QCOMPARE(p.offset, offset);
        // Five by default for the stroked kinds; the grid, the placeholder and the text start
        // without a stroke.
        QCOMPARE(p.strokeWidth, stroked ? 5.0 : 0.0);
        QCOMPARE(p.withRotate, withRotate);
        QCOMPARE(p.withAspectRatio, withAspectRatio);
        QCOMPARE(p.spacing, type == QStringLiteral("grid") ? 5.0 : 0.0);
        QCOMPARE(p.rotationDuration, 200);
        QCOMPARE(p.fillTints, QList<int> { 255 });
        if (type == QStringLiteral("text"))
            QCOMPARE(p.text, QStringLiteral(R"(<span><fs value="5.0"><ff value="Roboto">ABC</ff></fs></span>)"));
        if (type == QStringLiteral("circle"))
            QCOMPARE(p.fillColors.first().rgba(), 0xFF1E90FFu);
        // A set drops repeated ids, so equal sizes mean that no id occurs twice in the canvas's
        // map.
        QStringList all;
        collectIds(host.canvas->toMap(), all);
        QCOMPARE(QSet<QString>(all.cbegin(), all.cend()).size(), all.size());
    }

    void newElementMapKeepsItsKeyOrder()
    {
        // Works from the element type and the page size alone, so no canvas is set up.
        const JsonMapPtr map = PlumettaCanvas::newElementMap(ElementType::image, QSizeF(210, 297));
        QStringList keys;
        for (const auto& [key, value] : *map)
            keys << key;
        // Lists are compared position by position, so an added, dropped or moved key fails here.
        QCOMPARE(keys,
            QStringList({ "type", "id", "name", "angle", "fillColors", "fillTints", "strokeColor", "strokeWidth",
                "offset", "rotationDuration", "scale", "scaleDuration", "size", "spacing", "imageFit",
                "withAspectRatio", "withMove", "withRotate", "withSelect", "withSize", "children" }));
    }

    void addElementWithoutSelectionChangesNothing()
    {
        CanvasHost host;
        QVERIFY(host.loadAndWait(onePage(QStringLiteral(R"({"type":"rectangle","id":"r"})"))));
        // The version goes up when the canvas reloads, which makes an unchanged number the sign
        // that no reload took place.
        const int version = host.canvas->layoutVersion();
        host.bus->fire(AddRectangleAction());
        // There is no change to poll for, so the canvas gets the chance to finish whatever the
        // action might have started.
        host.settle();
        QCOMPARE(host.canvas->layoutVersion(), version);
        QCOMPARE(ids(host.model(QStringLiteral("p"))->children()), QStringList { "r" });
    }

    void firstPageOnAnEmptyCanvas()
    {
        CanvasHost host;
        // No document is loaded first: the action has to work with no selection and no page.
        host.bus->fire(AddPageAction());
        ElementModel* page = selectedAfterReload(host, {});
        QVERIFY(page);
        QCOMPARE(page->type(), ElementType::page);
        const ElementProperties& p = *page->properties();
        QCOMPARE(p.size, QSizeF(210, 297));
        QCOMPARE(p.offset, QPointF(10, 10));
        QCOMPARE(p.fillColors.first().rgba(), 0xFFFFFFFFu);
        // Selecting a page lets it be dragged; the page itself is made without moving, turning or sizing.
        QVERIFY(p.withSelect && !p.withRotate && !p.withSize);
        // The check above leaves withMove out; here it is read from a fresh map that no selection
        // has touched.
        QCOMPARE(PlumettaCanvas::newPageMap()->value(QStringLiteral("withMove")).toBool(), false);
        QCOMPARE(host.canvas->model()->root()->children().size(), qsizetype(1));
    }

    // A page copied from the selected element's page keeps its look and only its grids; the copied grids and what
    // they hold get ids of their own.
    void pageFromASourcePage()
    {
        CanvasHost host;
        // Five children, two of them grids; g1 holds cell, which shows whether the copy goes
        // deeper than one level.
        QVERIFY(host.loadAndWait(QStringLiteral(R"({"type":"plumetta","id":"plumetta","children":[
            {"type":"page","id":"p","size":{"width":148,"height":210},"fillColors":["FFFFEE00"],"children":[
                {"type":"grid","id":"g1","children":[{"type":"rectangle","id":"cell"}]},
                {"type":"rectangle","id":"r"},{"type":"text","id":"t"},
                {"type":"grid","id":"g2"},{"type":"ellipse","id":"e"}]}]})")));
        host.bus->fire(SelectByIdAction(QStringLiteral("r")));
        QTRY_COMPARE(host.canvas->model()->selected().size(), 1);
        host.bus->fire(AddPageAction());
        ElementModel* page = selectedAfterReload(host, { QStringLiteral("r") });
        QVERIFY(page);
        QCOMPARE(host.canvas->model()->root()->children().last(), page);
        QCOMPARE(page->properties()->size, QSizeF(148, 210));
        QCOMPARE(page->properties()->fillColors.first().rgba(), 0xFFFFEE00u);
        // Of g1, r, t, g2 and e only the two grids come along.
        QCOMPARE(page->children().size(), qsizetype(2));
        for (const ElementModel* grid : page->children())
            QCOMPARE(grid->type(), ElementType::grid);
        QCOMPARE(page->children().first()->children().size(), qsizetype(1));
        QStringList all;
        collectIds(host.canvas->toMap(), all);
        QCOMPARE(QSet<QString>(all.cbegin(), all.cend()).size(), all.size());
        // The root, seven ids of the source page counting the page itself (p, g1, cell, r, t, g2,
        // e) and four new ones (page, two grids, cell): 1 + 7 + 4 = 12.
        QCOMPARE(all.size(), 12);
    }

    void reorder_data()
    {
        using Move = SelectionController::StackingMove;
        QTest::addColumn<int>("move");
        QTest::addColumn<QStringList>("moved");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QStringList>("expected");
        // The first id is at the bottom of the stack, the last on top.
        const QStringList a_d { "a", "b", "c", "d" };
        // Same result as taking the moved ids one after the other: c over d gives a, b, d, c, then
        // d over c gives a, b, c, d.
        QTest::addRow("c d up") << int(Move::up) << QStringList { "c", "d" } << a_d << a_d;
        // d has nothing above it and stays; c then steps over d. The sequence of the moved ids
        // therefore matters.
        QTest::addRow("d c up") << int(Move::up) << QStringList { "d", "c" } << a_d << QStringList { "a", "b", "d", "c" };
        QTest::addRow("b d up") << int(Move::up) << QStringList { "b", "d" } << a_d << QStringList { "a", "c", "b", "d" };
        QTest::addRow("top stays") << int(Move::up) << QStringList { "d" } << a_d << a_d;
        QTest::addRow("b down") << int(Move::down) << QStringList { "b" } << a_d << QStringList { "b", "a", "c", "d" };
        QTest::addRow("bottom stays") << int(Move::down) << QStringList { "a" } << a_d << a_d;
        QTest::addRow("a c down") << int(Move::down) << QStringList { "a", "c" } << a_d << QStringList { "a", "c", "b", "d" };
        // The moved ids arrive at the top in the sequence given, b below a, not in the sequence
        // they had before.
        QTest::addRow("b a top") << int(Move::top) << QStringList { "b", "a" } << a_d << QStringList { "c", "d", "b", "a" };
        // At the bottom too the given sequence is kept. Moving d and then c to the front one by
        // one would give c, d, a, b instead.
        QTest::addRow("d c bottom") << int(Move::bottom) << QStringList { "d", "c" } << a_d << QStringList { "d", "c", "a", "b" };
        // An id the order no longer holds moves nothing; the others keep their places.
        QTest::addRow("missing up") << int(Move::up) << QStringList { "x" } << a_d << a_d;
        QTest::addRow("missing and b up") << int(Move::up) << QStringList { "b", "x" } << a_d << QStringList { "a", "c", "b", "d" };
        QTest::addRow("missing down") << int(Move::down) << QStringList { "x", "c" } << a_d << QStringList { "a", "c", "b", "d" };
    }
    void reorder()
    {
        QFETCH(int, move);
        QFETCH(QStringList, moved);
        QFETCH(QStringList, order);
        QFETCH(QStringList, expected);
        // A static function on plain lists: no canvas, selection or reload is involved, so the
        // rules for order are checked by themselves.
        QCOMPARE(SelectionController::reordered(SelectionController::StackingMove(move), moved, order), expected);
    }

    // One element moves among its siblings, the canvas reloads and selects it again, and its childOrder is empty.
    void singleElementStacking_data()
    {
        QTest::addColumn<SelectionAction>("action");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("expected");
        QTest::addRow("raise b") << SelectionAction(&fire<RaiseElementsAction>) << "b" << QStringList { "a", "c", "b", "d" };
        QTest::addRow("lower c") << SelectionAction(&fire<LowerElementsAction>) << "c" << QStringList { "a", "c", "b", "d" };
        QTest::addRow("top a") << SelectionAction(&fire<RaiseElementsToTopAction>) << "a" << QStringList { "b", "c", "d", "a" };
        QTest::addRow("bottom d") << SelectionAction(&fire<LowerElementsToBottomAction>) << "d" << QStringList { "d", "a", "b", "c" };
        // d is already on top, yet the test still waits for a reload in this row.
        QTest::addRow("raise top") << SelectionAction(&fire<RaiseElementsAction>) << "d" << QStringList { "a", "b", "c", "d" };
    }
    void singleElementStacking()
    {
        QFETCH(SelectionAction, action);
        QFETCH(QString, id);
        QFETCH(QStringList, expected);
        CanvasHost host;
        QVERIFY(host.loadAndWait(onePage(abcd)));
        host.bus->fire(SelectByIdAction(id));
        QTRY_COMPARE(host.canvas->model()->selected().size(), 1);
        // Read after the element has been selected, so that the wait below looks for a reload that
        // follows the action.
        const int version = host.canvas->layoutVersion();
        action(host);
        // The version alone is not enough: the reload comes first and the selection of the element
        // follows it.
        QTRY_VERIFY(host.canvas->layoutVersion() > version && host.canvas->model()->selected().size() == 1);
        QCOMPARE(host.canvas->model()->selected().first()->id(), id);
        QCOMPARE(ids(host.model(QStringLiteral("p"))->children()), expected);
        QVERIFY(host.model(id)->properties()->childOrder.isEmpty());
    }

    void groupChildrenAndPages_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QStringList>("expected");
        QTest::addRow("inside a group") << "g1" << "g" << QStringList { "g2", "g1" };
        // The root's children are the pages, so raising p puts it behind q in the list.
        QTest::addRow("a page") << "p" << "plumetta" << QStringList { "q", "p" };
    }
    void groupChildrenAndPages()
    {
        QFETCH(QString, id);
        QFETCH(QString, parent);
        QFETCH(QStringList, expected);
        CanvasHost host;
        QVERIFY(host.loadAndWait(QStringLiteral(R"({"type":"plumetta","id":"plumetta","children":[
            {"type":"page","id":"p","children":[{"type":"rectangle","id":"x"},
                {"type":"group","id":"g","children":[{"type":"rectangle","id":"g1"},{"type":"rectangle","id":"g2"}]}]},
            {"type":"page","id":"q","offset":{"dx":300,"dy":0}}]})")));
        ElementModel* element = host.model(id);
        QVERIFY(element);
        // A group's members cannot be selected by a tap; the controller moves what is selected, whatever it is.
        host.canvas->model()->setSelected(host.canvas, { element });
        const int version = host.canvas->layoutVersion();
        host.bus->fire(RaiseElementsAction());
        QTRY_VERIFY(host.canvas->layoutVersion() > version);
        // The parent is looked up by id after the reload instead of through element, which belongs
        // to the earlier load.
        QCOMPARE(ids(host.model(parent)->children()), expected);
    }

    // b and d wrapped: one step up moves b over c; the same elements end wrapped again.
    void multipleSelectionStacking_data()
    {
        QTest::addColumn<SelectionAction>("action");
        QTest::addColumn<QStringList>("expected");
        QTest::addRow("up") << SelectionAction(&fire<RaiseElementsAction>) << QStringList { "a", "c", "b", "d" };
        // Up and top agree here because only c lies above b, apart from d, which moves too.
        QTest::addRow("top") << SelectionAction(&fire<RaiseElementsToTopAction>) << QStringList { "a", "c", "b", "d" };
        QTest::addRow("bottom") << SelectionAction(&fire<LowerElementsToBottomAction>) << QStringList { "b", "d", "a", "c" };
        // b steps under a and d under c, each by one place.
        QTest::addRow("down") << SelectionAction(&fire<LowerElementsAction>) << QStringList { "b", "a", "d", "c" };
    }
    void multipleSelectionStacking()
    {
        QFETCH(SelectionAction, action);
        QFETCH(QStringList, expected);
        CanvasHost host;
        QVERIFY(host.loadAndWait(onePage(abcd)));
        host.bus->fire(SelectByIdAction(QStringLiteral("b")));
        host.bus->fire(SelectByIdAction(QStringLiteral("d")));
        QTRY_VERIFY(host.canvas->model()->isSelected(host.model(QStringLiteral("container"))));
        // Taken after the first wrap, so its own reload is not counted among the two.
        const int version = host.canvas->layoutVersion();
        action(host);
        // Dissolved and wrapped again: two reloads.
        QTRY_VERIFY(host.canvas->layoutVersion() >= version + 2 && host.model(QStringLiteral("container"))
            && host.canvas->model()->isSelected(host.model(QStringLiteral("container"))));
        ElementModel* container = host.model(QStringLiteral("container"));
        // The page lists the container in place of b and d, so the moved order is read from
        // childOrder, which holds the page's four ids as if nothing were wrapped.
        QCOMPARE(container->properties()->childOrder, expected);
        QCOMPARE(ids(container->children()), QStringList({ "b", "d" }));
    }
};

// main() comes from the macro; the moc output is included after it because the Q_OBJECT class is
// defined here and not in a header.
QTEST_MAIN(TestCanvasStructure)
#include "tst_canvas_structure.moc"
