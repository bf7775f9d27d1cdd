// The template designer's canvas and its floating menu as users walk them: the menu opens with its buttons and folds
// in with Escape, and a click on an element of the selected page selects that element. And the test application's
// canvas, whose menu is in reach in a small window too.
#include "designer_steps.h"
#include "file_rows.h"

#include "core/application/unsaved_work.h"

#include "pkg_core/vo/json_object_v2.h"
#include "pkg_plumetta/elements/plumetta_object.h"
#include "pkg_plumetta/widgets/plumetta_canvas.h"
#include "pkg_plumetta/widgets/plumetta_fab.h"
#include "pkg_widgets/fabs/zv_expandable_fab.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QGraphicsView>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

using namespace designerSteps;
using namespace fileRows;

namespace {

// Shown whole: a click lands on it at its middle and just inside each of its four edges.
bool shownWhole(QWidget* widget)
{
    if (!onTop(widget))
        return false;
    QWidget* top = widget->window();
    const QRect inside = widget->rect().adjusted(4, 4, -4, -4);
    for (const QPoint spot : { QPoint(inside.left(), inside.center().y()), QPoint(inside.right(), inside.center().y()),
             QPoint(inside.center().x(), inside.top()), QPoint(inside.center().x(), inside.bottom()) }) {
        QWidget* hit = top->childAt(widget->mapTo(top, spot));
        if (hit != widget && !widget->isAncestorOf(hit))
            return false;
    }
    return true;
}

// What the properties panel shows, its title first; empty while it is hidden.
QString panelText(Journey& journey)
{
    for (QWidget* panel : journey.window().findChildren<QWidget*>(QStringLiteral("plumettaProperties"))) {
        if (panel->isVisible())
            return journey.visibleText(panel);
    }
    return {};
}

// A click where the canvas shows that point of the page, in millimetres.
bool clickOnPage(Journey& journey, const QString& pageId, QPointF point, const QString& what)
{
    auto* canvas = journey.window().findChild<PlumettaCanvas*>();
    PlumettaObject* page = canvas ? canvas->itemById(pageId) : nullptr;
    if (!page)
        return journey.waitFor([] { return false; }, what + QStringLiteral(" on the canvas"), 0);
    const QPoint spot = canvas->view()->mapFromScene(page->mapToScene(point));
    return clickAt(journey, canvas->view()->viewport(), spot, what);
}

// The left mouse button pressed or let go at the middle of the widget, through the window as a window system
// delivers it: a release goes to the widget that took the press, while that is there.
bool mouseAt(Journey& journey, QWidget* widget, bool press, const QString& what)
{
    QWindow* window = journey.window().windowHandle();
    if (!window || !onTop(widget))
        return journey.waitFor([] { return false; }, what + QStringLiteral(" in its place"), 0);
    if (QApplication::activeWindow() != &journey.window()) {
        journey.window().activateWindow();
        (void)QTest::qWaitForWindowActive(&journey.window());
    }
    const QPoint spot = widget->mapTo(&journey.window(), widget->rect().center());
    if (press)
        QTest::mousePress(window, Qt::LeftButton, {}, spot);
    else
        QTest::mouseRelease(window, Qt::LeftButton, {}, spot);
    return true;
}

// The scroll bars round the test application's canvas clicked at their far ends until the wrench is in sight.
bool scrolledToTheWrench(Journey& journey)
{
    for (int click = 0; click < 100 && !onTop(wrench(journey)); ++click) {
        QScrollBar* bar = nullptr;
        // A bar comes once the canvas has been laid out in the window.
        const auto barOrWrench = [&] {
            auto* scroll = journey.window().findChild<QAbstractScrollArea*>(QStringLiteral("plumettaScroll"));
            for (QScrollBar* each :
                { scroll ? scroll->horizontalScrollBar() : nullptr, scroll ? scroll->verticalScrollBar() : nullptr }) {
                if (!bar && each && each->isVisible() && each->value() < each->maximum())
                    bar = each;
            }
            return bar || onTop(wrench(journey));
        };
        if (!journey.waitFor(barOrWrench, QStringLiteral("a scroll bar towards the wrench")) || !bar)
            break;
        const QPoint end = bar->orientation() == Qt::Horizontal ? QPoint(bar->width() - 3, bar->height() / 2)
                                                                : QPoint(bar->width() / 2, bar->height() - 3);
        if (!clickAt(journey, bar, end, QStringLiteral("the far end of the scroll bar")))
            return false;
    }
    return journey.waitFor([&] { return onTop(wrench(journey)); }, QStringLiteral("the wrench in sight"));
}

} // namespace

class TstJourneyDesigner : public QObject
{
    Q_OBJECT

private slots:
    // Opened by its wrench, the menu shows its buttons in full and keeps showing them: the host's own and "add a
    // page" at least, also over a canvas without pages.
    void theMenuShowsItsButtons_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("file");
        // What the panel shows once the design has come: the order card's logo selects itself when its picture
        // has come.
        QTest::addColumn<QString>("settled");
        QTest::newRow("demo's order card") << "demo" << QString() << "bestelkaart.pdf"
                                           << "Image";
        QTest::newRow("torvin's empty canvas") << "torvin"
                                               << "Posters"
                                               << "ander-type.pdf" << QString();
    }
    void theMenuShowsItsButtons()
    {
        QFETCH(QString, user);
        QFETCH(QString, folder);
        QFETCH(QString, file);
        QFETCH(QString, settled);
        Journey journey;
        QVERIFY2(openTemplate(journey, user, folder, file), qPrintable(said(journey)));
        QVERIFY2(designCame(journey)
                && journey.waitFor(
                    [&] { return panelText(journey).startsWith(settled); }, QStringLiteral("the design settled")),
            qPrintable(said(journey)));
        // Loading, pictures and the logo's own selection included, is no change of the user's.
        QVERIFY2(UnsavedWork::descriptions().isEmpty(), qPrintable(UnsavedWork::descriptions().join(u'|')));
        // What the editor had to say on opening, read and put away.
        if (!journey.popups().isEmpty()) {
            journey.press(Qt::Key_Escape);
            QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the popup to go")),
                qPrintable(said(journey)));
        }
        QVERIFY2(menuOpened(journey), qPrintable(said(journey)));
        for (const QString& name : { QStringLiteral("loadDemoDesign"), QStringLiteral("AddPageButton") })
            QVERIFY2(shownWhole(menuButton(journey, name)), qPrintable(name + QStringLiteral(" is not shown whole")));
    }

    // The wrench held down while the order card's picture comes: the logo selects itself and the menu changes
    // under the press, and letting go still opens the menu, with the logo's buttons.
    void theWrenchOpensThoughTheMenuChangesUnderThePress()
    {
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(said(journey)));
        // The logo is the customer's picture file, which the server sends when the test lets it.
        const QString orderCard = QStringLiteral("#31:402");
        QString design = journey.server().records().record(orderCard)->getString(QStringLiteral("_plumettaDefinition"));
        QVERIFY(design.contains(QLatin1String("\"imageId\":\"logo.png\"")));
        design.replace(QLatin1String("\"imageId\":\"logo.png\""), QLatin1String("\"imageId\":\"#31:41\""));
        JsonObjectV2 changes;
        changes.put(QStringLiteral("_plumettaDefinition"), design);
        journey.server().records().amend(orderCard, changes);
        journey.server().setHoldPreviews(true);
        QVERIFY2(openStartedTemplate(journey, QStringLiteral("demo"), QString(), QStringLiteral("bestelkaart.pdf")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return journey.server().heldPreviewCount() > 0 && onTop(wrench(journey)); },
                     QStringLiteral("the wrench, the picture still on its way")),
            qPrintable(said(journey)));
        QVERIFY(panelText(journey).isEmpty());

        QVERIFY2(mouseAt(journey, wrench(journey), true, QStringLiteral("the wrench")), qPrintable(said(journey)));
        QVERIFY(journey.server().releaseHeldPreviews() > 0);
        QVERIFY2(journey.waitFor([&] { return panelText(journey).startsWith(QLatin1String("Image")); },
                     QStringLiteral("the logo selected")),
            qPrintable(said(journey)));
        QVERIFY2(mouseAt(journey, wrench(journey), false, QStringLiteral("the wrench")), qPrintable(said(journey)));

        PlumettaFab* menu = menuOf(journey);
        QVERIFY2(journey.waitFor([&] { return menu->fab()->isOpen() && !menu->fab()->isAnimating(); },
                     QStringLiteral("the menu open")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor(
                     [&] { return shownWhole(menuButton(journey, QStringLiteral("RestoreImageAspectRatioButton"))); },
                     QStringLiteral("the logo's buttons in the menu")),
            qPrintable(said(journey)));
    }

    // Escape folds the open menu in, the arrange sub-menu first when it is open, and leaves the editor as it was.
    void escapeFoldsTheMenuIn_data()
    {
        QTest::addColumn<bool>("arranging");
        QTest::newRow("the menu") << false;
        QTest::newRow("the arrange sub-menu open in it") << true;
    }
    void escapeFoldsTheMenuIn()
    {
        QFETCH(bool, arranging);
        Journey journey;
        QVERIFY2(openTemplate(journey, QStringLiteral("demo"), QString(), QStringLiteral("bestelkaart.pdf")),
            qPrintable(said(journey)));
        QVERIFY2(designCame(journey)
                && journey.waitFor([&] { return panelText(journey).startsWith(QLatin1String("Image")); },
                    QStringLiteral("the logo selected")),
            qPrintable(said(journey)));
        if (!journey.popups().isEmpty()) {
            journey.press(Qt::Key_Escape);
            QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the popup to go")),
                qPrintable(said(journey)));
        }
        QVERIFY2(menuOpened(journey), qPrintable(said(journey)));
        ZVExpandableFab* menu = menuOf(journey)->fab();
        const auto shut = [&](ZVExpandableFab* fab) { return !fab->isOpen() && !fab->isAnimating(); };
        if (arranging) {
            QWidget* box = menuOf(journey)->item(QStringLiteral("ArrangeMenu"));
            QVERIFY(box);
            auto* arrange = box->findChild<ZVExpandableFab*>();
            QVERIFY2(clickOnTop(
                         journey, [&] { return arrange->openButton(); }, QStringLiteral("the arrange button"))
                    && journey.waitFor([&] { return arrange->isOpen() && !arrange->isAnimating(); },
                        QStringLiteral("the arrange sub-menu open")),
                qPrintable(said(journey)));
            journey.press(Qt::Key_Escape);
            QVERIFY2(journey.waitFor([&] { return shut(arrange); }, QStringLiteral("the arrange sub-menu folded in")),
                qPrintable(said(journey)));
            QVERIFY(menu->isOpen());
        }
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor([&] { return shut(menu); }, QStringLiteral("the menu folded in")),
            qPrintable(said(journey)));
        QVERIFY(panelText(journey).startsWith(QLatin1String("Image")));
        QVERIFY2(onTop(wrench(journey)), "the wrench is not there to open the menu again");
    }

    // With its page selected, a click on an element of that page selects the element instead, as it does with
    // nothing selected.
    void aClickOnAnElementOfTheSelectedPageSelectsIt()
    {
        const QString page = QStringLiteral("a4000000-0000-4000-8000-000000001000");
        Journey journey;
        QVERIFY2(openTemplate(
                     journey, QStringLiteral("torvin"), QStringLiteral("Posters"), QStringLiteral("aanbieding-a4.pdf")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor(
                     [&] {
                         auto* canvas = journey.window().findChild<PlumettaCanvas*>();
                         return canvas && canvas->itemById(page);
                     },
                     QStringLiteral("the page on the canvas")),
            qPrintable(said(journey)));
        // Below the pictures and above the circle, the page shows nothing but itself.
        QVERIFY2(
            clickOnPage(journey, page, QPointF(60, 170), QStringLiteral("the bare page")), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return panelText(journey).startsWith(QLatin1String("Page")); },
                     QStringLiteral("the page in the panel")),
            qPrintable(said(journey) + QStringLiteral("\npanel: ") + panelText(journey)));
        QVERIFY2(clickOnPage(journey, page, QPointF(40, 220), QStringLiteral("the circle")), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return panelText(journey).startsWith(QLatin1String("Circle")); },
                     QStringLiteral("the circle in the panel")),
            qPrintable(said(journey) + QStringLiteral("\npanel: ") + panelText(journey)));
    }

    // In a window of 1024 by 700 the test application's canvas keeps its box, wider than the window: the scroll bars
    // round it bring the wrench in its bottom right corner into sight, and its menu loads the demo design.
    void theTestBenchMenuIsInReachInASmallWindow()
    {
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(said(journey)));
        QVERIFY2(journey.logIn(QStringLiteral("demo"), QStringLiteral("demo"))
                && journey.openApplication(QStringLiteral("Test application")) && journey.closeDrawer(),
            qPrintable(said(journey)));
        // Smaller than the window asks to be, as a window manager on a small screen makes it.
        journey.window().windowHandle()->resize(1024, 700);
        QVERIFY2(journey.waitFor([&] { return journey.window().size() == QSize(1024, 700); },
                     QStringLiteral("the window at 1024 by 700")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return wrench(journey) != nullptr; }, QStringLiteral("the canvas page")),
            qPrintable(said(journey)));
        QVERIFY2(scrolledToTheWrench(journey) && menuOpened(journey), qPrintable(said(journey)));
        QVERIFY2(clickOnTop(
                     journey, [&] { return menuButton(journey, QStringLiteral("loadDemoDesign")); },
                     QStringLiteral("Load demo design")),
            qPrintable(said(journey)));
        QVERIFY2(
            journey.waitFor([&] { return pageCount(journey) == 3; }, QStringLiteral("the demo design's three pages")),
            qPrintable(said(journey) + QStringLiteral("\npages: ") + QString::number(pageCount(journey))));
    }
};

QTEST_MAIN(TstJourneyDesigner)
#include "tst_journey_designer.moc"
