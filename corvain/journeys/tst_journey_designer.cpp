// The template designer as users walk it: its floating menu opens with its buttons, a click on an element of the
// selected page selects that element, and a design that cannot be read stays stored until the user replaces it. And
// the test application's canvas, whose menu is in reach in a small window too.
#include "designer_steps.h"
#include "file_rows.h"

#include "core/application/unsaved_work.h"
#include "core/providers/melvane_providers.h"
#include "widgets/plumetta/zv_plumetta_metadata_form.h"
#include "widgets/zv_user_groups_field.h"

#include "pkg_core/vo/json_object_v2.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_plumetta/elements/plumetta_object.h"
#include "pkg_plumetta/events/plumetta_event_bus.h"
#include "pkg_plumetta/widgets/plumetta_canvas.h"
#include "pkg_plumetta/widgets/plumetta_fab.h"
#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/fabs/zv_expandable_fab.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QWindow>

using namespace designerSteps;
using namespace fileRows;

namespace {

const QString unreadableRid = QStringLiteral("#31:2102");
const QString unreadableDesign = QStringLiteral("{\"type\":\"fabric\",\"id\":\"x\"}");

PlumettaFab* menuOf(Journey& journey)
{
    return journey.window().findChild<PlumettaFab*>();
}

// The wrench that opens the menu.
QWidget* wrench(Journey& journey)
{
    PlumettaFab* menu = menuOf(journey);
    return menu && menu->fab() ? menu->fab()->openButton() : nullptr;
}

// The round button of that name in the open menu.
QWidget* menuButton(Journey& journey, const QString& name)
{
    PlumettaFab* menu = menuOf(journey);
    auto* item = menu ? qobject_cast<ZVExpandableFabActionButton*>(menu->item(name)) : nullptr;
    return item ? item->button() : nullptr;
}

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

bool menuOpened(Journey& journey)
{
    PlumettaFab* menu = menuOf(journey);
    return clickOnTop(
               journey, [&] { return wrench(journey); }, QStringLiteral("the wrench"))
        && journey.waitFor(
            [&] { return menu->fab()->isOpen() && !menu->fab()->isAnimating(); }, QStringLiteral("the menu open"));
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

// The pages the canvas shows.
qsizetype pageCount(Journey& journey)
{
    auto* canvas = journey.window().findChild<PlumettaCanvas*>();
    return canvas ? canvas->pageOrder().size() : 0;
}

QString storedDesign(Journey& journey)
{
    const std::optional<JsonObjectV2> stored = journey.server().records().record(unreadableRid);
    return stored ? stored->getString(QStringLiteral("_plumettaDefinition")) : QString();
}

// The user-groups row of the template's form that is shown.
ZVUserGroupsField* groupsField(Journey& journey)
{
    for (QWidget* row : journey.window().findChildren<QWidget*>(QStringLiteral("userGroupsRow"))) {
        auto* field = row->isVisible() ? row->findChild<ZVUserGroupsField*>() : nullptr;
        if (field && field->isVisible())
            return field;
    }
    return nullptr;
}

// The groups' picker, once the keys are in it.
QWidget* groupsPicker(Journey& journey)
{
    QWidget* window = journey.focused() ? journey.focused()->window() : nullptr;
    return window && window->objectName() == u"userGroupsPickerDialog" ? window : nullptr;
}

// The names that the picker's list of chosen groups shows, sorted.
QStringList chosenGroups(QWidget* picker)
{
    QWidget* chosen = picker->findChild<QWidget*>(QStringLiteral("chosen"));
    auto* list = chosen ? chosen->findChild<QListWidget*>() : nullptr;
    QStringList names;
    for (int row = 0; list && row < list->count(); ++row)
        names << list->item(row)->text();
    names.sort();
    return names;
}

// The picker closed by the keys on its Close button.
bool closePicker(Journey& journey, QWidget* picker)
{
    QPointer<QWidget> dialog(picker);
    if (!tabTo(journey, picker, "ZVCloseButton"))
        return false;
    journey.press(Qt::Key_Space);
    return journey.waitFor([&] { return !dialog || !dialog->isVisible(); }, QStringLiteral("the picker to close"));
}

// In the groups' picker that is opening, every group chosen by the keys and the picker closed; what it chose, sorted,
// or nothing when a step failed.
QStringList chooseAllGroups(Journey& journey)
{
    if (!journey.waitFor([&] { return groupsPicker(journey) != nullptr; }, QStringLiteral("the groups' picker")))
        return {};
    QWidget* picker = groupsPicker(journey);
    if (!tabTo(journey, picker, "addAll"))
        return {};
    journey.press(Qt::Key_Space);
    if (!journey.waitFor([&] { return !chosenGroups(picker).isEmpty(); }, QStringLiteral("the groups chosen")))
        return {};
    const QStringList chosen = chosenGroups(picker);
    return closePicker(journey, picker) ? chosen : QStringList();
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

    // The template's groups chosen in the picker of its form: the row is made anew from the record and shows them,
    // the keys stay on its picker, and the picker opens again on the groups chosen.
    void theFormShowsTheGroupsChosen()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^QObject::connect")));
        Journey journey;
        QVERIFY2(openTemplate(journey, QStringLiteral("demo"), QString(), QStringLiteral("bestelkaart.pdf")),
            qPrintable(said(journey)));
        QVERIFY2(designCame(journey), qPrintable(said(journey)));
        // The form is made anew once it has found the root folder above the template.
        QVERIFY2(journey.waitFor(
                     [&] {
                         auto* form = journey.window().findChild<ZVPlumettaMetadataForm*>();
                         return form && !form->isLoading() && !form->rootFolderName().isEmpty() && groupsField(journey)
                             && groupsField(journey)->pickerButton();
                     },
                     QStringLiteral("the template's form with its user-groups picker")),
            qPrintable(said(journey)));
        QPointer<ZVUserGroupsField> before = groupsField(journey);
        QCOMPARE(before->shownLines(), QStringList { QStringLiteral("--") });

        QVERIFY2(journey.click(before->pickerButton()), qPrintable(said(journey)));
        const QStringList chosen = chooseAllGroups(journey);
        QVERIFY2(!chosen.isEmpty(), qPrintable(journey.why() + u'\n' + said(journey)));

        QVERIFY2(journey.waitFor([&] { return !before && groupsField(journey); }, QStringLiteral("the row made anew")),
            qPrintable(said(journey)));
        ZVUserGroupsField* after = groupsField(journey);
        QStringList shown;
        for (const QString& line : after->shownLines())
            shown << line.mid(2);
        shown.sort();
        QCOMPARE(shown, chosen);
        QVERIFY2(journey.waitFor([&] { return journey.focused() == after->pickerButton(); },
                     QStringLiteral("the keys on the row's picker")),
            qPrintable(said(journey) + QStringLiteral("\nthe keys are on ") + describe(journey.focused())));

        journey.press(Qt::Key_Space);
        QVERIFY2(journey.waitFor(
                     [&] { return groupsPicker(journey) != nullptr; }, QStringLiteral("the groups' picker again")),
            qPrintable(said(journey)));
        QCOMPARE(chosenGroups(groupsPicker(journey)), chosen);
        QVERIFY(closePicker(journey, groupsPicker(journey)));
    }

    // The picker opened as soon as the form shows it, before the form has found the root folder above the template:
    // the groups chosen there still reach the form.
    void theGroupsPickedAtOnceReachTheForm()
    {
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        journey.window().resize(1600, 1000);
        QVERIFY2(journey.logIn(QStringLiteral("demo"), QStringLiteral("demo"))
                && journey.openApplication(QStringLiteral("Files and folders"))
                && openChildren(journey, QStringLiteral("Shop")),
            qPrintable(said(journey)));
        const QString file = QStringLiteral("bestelkaart.pdf");
        QVERIFY2(clickOnTop(
                     journey,
                     [&] {
                         QWidget* row = fileRow(journey, file);
                         return row ? row->findChild<QWidget*>(QStringLiteral("value")) : nullptr;
                     },
                     file),
            qPrintable(said(journey)));
        QVERIFY2(clickOnTop(
                     journey,
                     [&]() -> QWidget* {
                         QAbstractButton* button = editButton(journey);
                         return button && button->text().startsWith(QLatin1Char('1')) ? button : nullptr;
                     },
                     QStringLiteral("the Edit button")),
            qPrintable(said(journey)));
        QVERIFY2(clickOnTop(
                     journey,
                     [&]() -> QWidget* {
                         ZVUserGroupsField* field = groupsField(journey);
                         return field ? field->pickerButton() : nullptr;
                     },
                     QStringLiteral("the user-groups picker of the form")),
            qPrintable(said(journey)));
        const QStringList chosen = chooseAllGroups(journey);
        QVERIFY2(!chosen.isEmpty(), qPrintable(journey.why() + u'\n' + said(journey)));

        const auto shown = [&] {
            ZVUserGroupsField* field = groupsField(journey);
            QStringList names;
            for (const QString& line : field ? field->shownLines() : QStringList())
                names << line.mid(2);
            names.sort();
            return names;
        };
        QVERIFY2(journey.waitFor(
                     [&] {
                         auto* form = journey.window().findChild<ZVPlumettaMetadataForm*>();
                         return form && !form->isLoading() && form->rootFolderName() == u"Shop" && shown() == chosen;
                     },
                     QStringLiteral("the groups chosen in the form: ") + chosen.join(u", ")),
            qPrintable(said(journey) + QStringLiteral("\nthe form shows: ") + shown().join(u", ")));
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

    // A design the client cannot read is said so on opening and stays stored: Save stays off over the empty canvas;
    // once the user has made a page, Save asks first, "No" keeps the stored design and "Yes" replaces it.
    void anUnreadableDesignIsKeptUntilTheUserReplacesIt()
    {
        Journey journey;
        QVERIFY2(openTemplate(
                     journey, QStringLiteral("torvin"), QStringLiteral("Posters"), QStringLiteral("ander-type.pdf")),
            qPrintable(said(journey)));
        QVERIFY2(designCame(journey), qPrintable(said(journey)));
        QVERIFY2(
            journey.waitFor([&] { return journey.shownPopups().join(u'\n').contains(QLatin1String("cannot be read")); },
                QStringLiteral("the word that the design cannot be read")),
            qPrintable(said(journey)));
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the popup to go")),
            qPrintable(said(journey)));
        QVERIFY(saveButton(journey));
        QVERIFY(saveButton(journey)->isDisabledState());

        QVERIFY2(menuOpened(journey), qPrintable(said(journey)));
        QVERIFY2(clickOnTop(
                     journey, [&] { return menuButton(journey, QStringLiteral("AddPageButton")); },
                     QStringLiteral("add a page")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor(
                     [&] {
                         auto* canvas = journey.window().findChild<PlumettaCanvas*>();
                         return canvas && canvas->isNotEmpty() && !saveButton(journey)->isDisabledState();
                     },
                     QStringLiteral("a page, and Save on")),
            qPrintable(said(journey)));

        QVERIFY2(journey.click(saveButton(journey)), qPrintable(said(journey)));
        QVERIFY2(journey.click(QStringLiteral("no")), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the question to go")),
            qPrintable(said(journey)));
        QCOMPARE(storedDesign(journey), unreadableDesign);
        QVERIFY(journey.editorOn("ZVPlumettaRecordEditor"));

        QVERIFY2(journey.click(saveButton(journey)), qPrintable(said(journey)));
        QVERIFY2(journey.click(QStringLiteral("yes")), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return !journey.editorOn("ZVPlumettaRecordEditor"); },
                     QStringLiteral("the editor to close"), 60000),
            qPrintable(said(journey)));
        const JsonObjectV2 design = JsonObjectV2::fromJsonString(storedDesign(journey));
        QCOMPARE(design.getString(QStringLiteral("type")), QStringLiteral("plumetta"));
        const JsonValue pages = design[QStringLiteral("children")];
        QVERIFY(pages.isList());
        QCOMPARE(pages.toList()->size(), qsizetype(1));
    }

    // A change to the design, on the canvas or in its form, counts as unsaved work from the moment it is made until
    // it is saved or given up; when the session ends under it, the message names the design's file.
    void designChangesCountAsUnsavedWork_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("onCanvas");
        QTest::addColumn<QString>("end");
        QTest::newRow("a page added, saved") << QStringLiteral("en_US") << true << QStringLiteral("save");
        QTest::newRow("a page added, cancelled") << QStringLiteral("en_US") << true << QStringLiteral("cancel");
        QTest::newRow("a page added, session ends") << QStringLiteral("en_US") << true << QStringLiteral("restart");
        QTest::newRow("the name typed over, session ends, nl")
            << QStringLiteral("nl_NL") << false << QStringLiteral("restart");
    }
    void designChangesCountAsUnsavedWork()
    {
        QFETCH(QString, locale);
        QFETCH(bool, onCanvas);
        QFETCH(QString, end);
        const bool dutch = locale == QLatin1String("nl_NL");
        const QString file = QStringLiteral("aanbieding-a4.pdf");
        const QString caption = (dutch ? QStringLiteral("Bestand '") : QStringLiteral("File '")) + file + u'\'';
        Journey journey({ .locale = locale });
        QVERIFY2(journey.start(), qPrintable(said(journey)));
        QVERIFY2(openStartedTemplate(journey, QStringLiteral("torvin"), QStringLiteral("Posters"), file,
                     dutch ? QStringLiteral("Bestanden en mappen") : QStringLiteral("Files and folders")),
            qPrintable(said(journey)));
        QVERIFY2(
            designCame(journey) && journey.waitFor([&] { return pageCount(journey) == 1; }, QStringLiteral("the page")),
            qPrintable(said(journey)));
        QVERIFY2(menuOpened(journey), qPrintable(said(journey)));
        // Opened and loaded, nothing is changed yet.
        QVERIFY2(UnsavedWork::descriptions().isEmpty(), qPrintable(UnsavedWork::descriptions().join(u'|')));

        if (onCanvas) {
            QVERIFY2(clickOnTop(
                         journey, [&] { return menuButton(journey, QStringLiteral("AddPageButton")); },
                         QStringLiteral("add a page")),
                qPrintable(said(journey)));
            QVERIFY2(journey.waitFor([&] { return pageCount(journey) == 2; }, QStringLiteral("a second page")),
                qPrintable(said(journey)));
        } else {
            QWidget* name = nullptr;
            QVERIFY2(journey.waitFor(
                         [&] {
                             name = journey.find(file);
                             return name && name->inherits("QLineEdit");
                         },
                         QStringLiteral("the name in the form")),
                qPrintable(said(journey)));
            QVERIFY2(journey.click(name), qPrintable(said(journey)));
            journey.press(Qt::Key_A, Qt::ControlModifier);
            journey.type(QStringLiteral("najaar-a4.pdf"));
        }
        QVERIFY2(journey.waitFor([&] { return UnsavedWork::descriptions() == QStringList { caption }; },
                     QStringLiteral("the design among the unsaved work")),
            qPrintable(said(journey) + u'\n' + UnsavedWork::descriptions().join(u'|')));

        if (end == QLatin1String("restart")) {
            journey.forgetPopups();
            QVERIFY2(journey.restartServer(), qPrintable(said(journey)));
            QVERIFY2(journey.waitFor([&] { return !journey.popups().isEmpty(); }, QStringLiteral("the message")),
                qPrintable(said(journey)));
            const QString told = journey.popupTexts().join(u'\n');
            QVERIFY2(
                told.contains((dutch ? QStringLiteral("Niet opgeslagen: ") : QStringLiteral("Not saved: ")) + caption),
                qPrintable(told));
            return;
        }
        if (end == QLatin1String("save")) {
            QVERIFY2(journey.saveAndClose("ZVPlumettaRecordEditor", 60000), qPrintable(said(journey)));
        } else {
            QVERIFY2(journey.click(visibleOfClass(&journey.window(), "ZVCancelButton")), qPrintable(said(journey)));
            QVERIFY2(journey.waitFor([&] { return !journey.editorOn("ZVPlumettaRecordEditor"); },
                         QStringLiteral("the editor to close"), 60000),
                qPrintable(said(journey)));
        }
        QVERIFY2(UnsavedWork::descriptions().isEmpty(), qPrintable(UnsavedWork::descriptions().join(u'|')));
        if (end == QLatin1String("save")) {
            const JsonValue pages = JsonObjectV2::fromJsonString(
                journey.server()
                    .records()
                    .record(QStringLiteral("#31:1000"))
                    ->getString(QStringLiteral("_plumettaDefinition")))[QStringLiteral("children")];
            QVERIFY(pages.isList());
            QCOMPARE(pages.toList()->size(), qsizetype(2));
        }
    }

    // The fonts of a customer go with its session: after torvin, whose customer has fonts, has logged out, demo's
    // template saved with the demo design makes its PDF, and the job names none of torvin's fonts.
    void aTemplateSavedAfterAnotherCustomersSessionMakesItsPdf()
    {
        const QString file = QStringLiteral("oude-flyer.pdf");
        const QString pdf = QStringLiteral("oude-flyer-1.pdf");
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(said(journey)));
        journey.window().resize(1600, 1000);
        QVERIFY2(journey.logIn(QStringLiteral("torvin"), QStringLiteral("torvin")), qPrintable(said(journey)));
        // Torvin's fonts in, as after a while at work.
        QVERIFY2(journey.waitFor([] { return !ServiceRegistry::get<MelvaneProviders>().loadedFontFiles.isEmpty(); },
                     QStringLiteral("torvin's fonts")),
            qPrintable(said(journey)));
        QVERIFY2(journey.closeDrawer() && journey.click(QStringLiteral("logoutButton")) && journey.waitForLogin(),
            qPrintable(said(journey)));

        QVERIFY2(openStartedTemplate(journey, QStringLiteral("demo"), QString(), file), qPrintable(said(journey)));
        // The demo design: its text in Roboto, its picture the built-in one.
        QVERIFY2(journey.waitFor([&] { return wrench(journey) != nullptr; }, QStringLiteral("the canvas")),
            qPrintable(said(journey)));
        QVERIFY2(menuOpened(journey), qPrintable(said(journey)));
        QVERIFY2(clickOnTop(
                     journey, [&] { return menuButton(journey, QStringLiteral("loadDemoDesign")); },
                     QStringLiteral("Load demo design")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor(
                     [&] {
                         auto* canvas = journey.window().findChild<PlumettaCanvas*>();
                         return canvas && canvas->itemById(QStringLiteral("839c085b-8726-4bc7-932c-d11cbd00e742"));
                     },
                     QStringLiteral("the demo design's page")),
            qPrintable(said(journey)));
        journey.forgetPopups();
        QVERIFY2(clickOnTop(
                     journey, [&]() -> QWidget* { return saveButton(journey); }, QStringLiteral("Save")),
            qPrintable(said(journey)));
        const auto refused
            = [&] { return journey.shownPopups().join(u'\n').contains(QStringLiteral("The PDF could not be made")); };
        QVERIFY2(journey.waitFor([&] { return refused() || fileRow(journey, pdf) != nullptr; },
                     QStringLiteral("the PDF beside the template"), 60000),
            qPrintable(said(journey)));
        QVERIFY2(!refused(), qPrintable(journey.shownPopups().join(QStringLiteral("\n---\n"))));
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
