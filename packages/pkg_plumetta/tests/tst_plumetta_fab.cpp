// The floating action menu over a real canvas: which buttons it offers in which state, and what its buttons send.
#include "canvas_host.h"

#include "pkg_plumetta/models/element_model.h"
#include "pkg_plumetta/widgets/buttons/plumetta_fab_buttons.h"
#include "pkg_plumetta/widgets/helpers/plumetta_dialogs.h"
#include "pkg_plumetta/widgets/plumetta_fab.h"

#include <QDialog>
#include <QLoggingCategory>
#include <QPushButton>
#include <QWindow>

using CanvasTest::openDialog;

namespace {

// The text gives the rectangle a sibling, which is what brings up the ArrangeMenu, and it is also
// the element that can be edited.
const QString twoOnAPage = QStringLiteral(R"({"type":"plumetta","id":"plumetta","children":[
    {"type":"page","id":"p","size":{"width":210,"height":297},"children":[
        {"type":"rectangle","id":"a","offset":{"dx":10,"dy":10}},
        {"type":"text","id":"t","offset":{"dx":10,"dy":100},"text":"ABC"}]}]})");
// With a single element on the page there is nothing to arrange, so no ArrangeMenu is expected.
const QString lonely = QStringLiteral(R"({"type":"plumetta","id":"plumetta","children":[
    {"type":"page","id":"p","size":{"width":210,"height":297},"children":[{"type":"rectangle","id":"a"}]}]})");

// Object names in the order of the upper row, where they follow AddPageButton as soon as a page or
// an element is selected. The rows are compared as whole lists, so the order counts.
const QStringList addElements { "AddGridButton", "AddLineButton", "AddPlaceholderButton", "AddRectangleButton",
    "AddEllipseButton", "AddCircleButton", "AddTriangleButton", "AddImageButton", "AddTextButton" };

// A canvas host with the menu placed in the same window, so that both work on one bus. The window
// is the parent of the menu and deletes it; "fab" is a plain pointer that is valid as long as the
// host lives.
struct MenuHost
{
    explicit MenuHost(bool disabled = false)
    {
        PlumettaFab::Options options;
        // Makes a new button at each call, so a row that is built again gets one of its own. Its
        // name "host" leads the expected lower rows.
        options.leading = [] {
            auto* demo = new ZVExpandableFabActionButton({}, ZVIcons::file, Qt::magenta, QStringLiteral("demo"));
            demo->setObjectName(QStringLiteral("host"));
            return QList<QWidget*> { demo };
        };
        options.disabled = disabled;
        fab = new PlumettaFab(options, host.window.get());
        fab->setGeometry(0, 300, 800, 300);
        // The menu has to be visible for the case that sends real mouse events through the window.
        fab->show();
        host.settle();
    }

    // Filters the recorded messages down to actions, in the order they were sent. Actions fired by
    // a case itself are recorded too, which is why cases clear the messages right before the press
    // they examine.
    QStringList sent() const
    {
        QStringList actions;
        for (const QString& message : host.messages) {
            if (message.startsWith(QLatin1String("action: ")))
                actions << message;
        }
        return actions;
    }

    void press(const QString& name)
    {
        // The search covers all descendants, so buttons inside the nested ArrangeMenu are found as
        // well.
        auto* button = fab->findChild<ZVExpandableFabActionButton*>(name);
        // A failure here leaves only this helper. The test is marked as failed, but the calling
        // case runs on.
        QVERIFY2(button, qPrintable(name));
        button->button()->click();
    }

    CanvasHost host;
    PlumettaFab* fab = nullptr;
};

// Clicks the dialog button with the given object name, "yes" or "no". The null check comes first
// because openDialog() may be passed straight in; as in press(), a failure does not stop the
// caller.
void answer(QDialog* dialog, const QString& button)
{
    QVERIFY(dialog);
    auto* target = dialog->findChild<QPushButton*>(button);
    QVERIFY(target);
    target->click();
}

} // namespace

class TestPlumettaFab : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("*.info=false\n*.warning=false")); }

    // An empty "document" or "select" skips that step. "edit" needs an id in "select", since the
    // same id is used to start editing.
    void rowsByState_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("select");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QStringList>("lower");
        QTest::addColumn<QStringList>("upper");
        QTest::addRow("before any event") << QString() << QString() << false << QStringList { "host" }
                                          << QStringList { "AddPageButton" };
        // For a page the menu offers RemovePageButton where an element gets RemoveElementsButton,
        // and it leaves out the snap toggle, duplicating and straightening.
        QTest::addRow("a page of one") << lonely << "p" << false
                                       << QStringList { "host", "ClearCanvasButton", "RemovePageButton",
                                              "CanvasZoomToggleButton", "CanvasZoomInButton", "CanvasZoomOutButton",
                                              "ReloadButton", "ReformatButton" }
                                       << QStringList { "AddPageButton" } + addElements;
        QTest::addRow("a lone rectangle") << lonely << "a" << false
                                          << QStringList { "host", "ClearCanvasButton", "RemoveElementsButton",
                                                 "CanvasWithSnapToggleButton", "CanvasZoomToggleButton",
                                                 "CanvasZoomInButton", "CanvasZoomOutButton", "DuplicateElementsButton",
                                                 "StraightenElementsButton", "ReloadButton", "ReformatButton" }
                                          << QStringList { "AddPageButton" } + addElements;
        // Differs from the lone rectangle only by ArrangeMenu, which comes between straightening
        // and reloading.
        QTest::addRow("a rectangle with a sibling")
            << twoOnAPage << "a" << false
            << QStringList { "host", "ClearCanvasButton", "RemoveElementsButton", "CanvasWithSnapToggleButton",
                   "CanvasZoomToggleButton", "CanvasZoomInButton", "CanvasZoomOutButton", "DuplicateElementsButton",
                   "StraightenElementsButton", "ArrangeMenu", "ReloadButton", "ReformatButton" }
            << QStringList { "AddPageButton" } + addElements;
        // While text is edited, the rich text toolbar replaces all commands and the upper row is
        // empty; only the host's own button stays.
        QTest::addRow("a text being typed") << twoOnAPage << "t" << true << QStringList { "host", "ZVRichTextToolbar" }
                                            << QStringList {};
    }
    void rowsByState()
    {
        QFETCH(QString, document);
        QFETCH(QString, select);
        QFETCH(bool, edit);
        QFETCH(QStringList, lower);
        QFETCH(QStringList, upper);
        MenuHost menu;
        if (!document.isEmpty())
            QVERIFY(menu.host.loadAndWait(document));
        if (!select.isEmpty()) {
            menu.host.bus->fire(SelectByIdAction(select));
            // The bus reaches the menu with a delay. Starting to edit before the selection has
            // arrived would mix up the two steps.
            QTRY_VERIFY(menu.fab->conditions().anySelected);
        }
        if (edit) {
            menu.host.bus->fire(EditByIdAction(select));
            QTRY_VERIFY(menu.fab->conditions().editing);
        }
        // Only the lower row is awaited. The upper row is compared at once, so both have to change
        // in the same rebuild.
        QTRY_COMPARE(menu.fab->lowerRow(), lower);
        QCOMPARE(menu.fab->upperRow(), upper);
        // item() gives null for a name that is not in the row, so the checks of the nested menu
        // run only where ArrangeMenu is present.
        if (QWidget* arrange = menu.fab->item(QStringLiteral("ArrangeMenu"))) {
            auto* nested = arrange->findChild<ZVExpandableFab*>();
            QVERIFY(nested && nested->isNested());
            // Its place in the row takes its size.
            QCOMPARE(arrange->sizeHint().width(), 50);
            QVERIFY(arrange->sizeHint().height() >= 200);
            QStringList names;
            for (const ZVExpandingActionButton* action : nested->actionButtons())
                names << action->child()->objectName();
            QCOMPARE(names, QStringList({ "LowerElementsButton", "LowerElementsToBottomButton",
                                "RaiseElementsToTopButton", "RaiseElementsButton" }));
        }
        // The event with a null controller marks the end of editing. The text stays selected, so
        // the commands for elements return without another selection.
        if (edit) {
            // Editing ends: the element commands are back.
            menu.host.bus->fire(TextEditingControllerEvent(nullptr));
            QTRY_VERIFY(menu.fab->lowerRow().contains(QStringLiteral("DuplicateElementsButton")));
        }
    }

    void disabledMenuShowsOneGreyButton()
    {
        MenuHost menu(true);
        QVERIFY(menu.host.loadAndWait(lonely));
        menu.host.bus->fire(SelectByIdAction(QStringLiteral("a")));
        // The disabled menu still follows the selection. Waiting for it shows that the rows are
        // empty because of the option and not because the event has yet to arrive.
        QTRY_VERIFY(menu.fab->conditions().anySelected);
        QVERIFY(menu.fab->lowerRow().isEmpty() && menu.fab->upperRow().isEmpty());
        QVERIFY(menu.fab->fab()->disabledButton());
        // toggle() is called directly, so the refusal to open has to sit in the menu itself and
        // not just in a button that takes no clicks.
        menu.fab->fab()->toggle();
        QVERIFY(!menu.fab->fab()->isOpen());
    }

    // An unselected event of any element empties the menu's selection.
    void anyUnselectionForgetsTheElement()
    {
        MenuHost menu;
        QVERIFY(menu.host.loadAndWait(twoOnAPage));
        menu.host.bus->fire(SelectByIdAction(QStringLiteral("a")));
        QTRY_VERIFY(menu.fab->conditions().anySelected);
        // The event names t while a is the selected element. A menu that compared the two would
        // keep its selection and fail here.
        menu.host.bus->fire(ElementUnselectedEvent(menu.host.model(QStringLiteral("t"))));
        QTRY_VERIFY(!menu.fab->conditions().anySelected);
    }

    // A confirming button asks, titled with its tooltip and "?"; anything but "Yes" sends CloseFabAction alone.
    void confirmations_data()
    {
        // "answer" is the object name of the button to click. Empty means that the dialog is
        // rejected without a click, which is what the Escape key does.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("sent");
        QTest::addRow("no") << "RemovePageButton" << "no" << "Remove page?" << QStringList { "action: CloseFabAction()" };
        QTest::addRow("escape") << "ClearCanvasButton" << "" << "Clear the canvas?"
                                << QStringList { "action: CloseFabAction()" };
        QTest::addRow("yes") << "RemovePageButton" << "yes" << "Remove page?"
                             << QStringList { "action: CloseFabAction()", "action: RemovePageAction()" };
    }
    void confirmations()
    {
        QFETCH(QString, button);
        // This variable hides the helper of the same name, so the helper has to be called as
        // ::answer.
        QFETCH(QString, answer);
        QFETCH(QString, title);
        QFETCH(QStringList, sent);
        MenuHost menu;
        QVERIFY(menu.host.loadAndWait(lonely));
        menu.host.bus->fire(SelectByIdAction(QStringLiteral("p")));
        QTRY_VERIFY(menu.fab->conditions().anySelected);
        // The selection can be known before the button is there, and press() does not wait for it.
        QTRY_VERIFY(menu.fab->lowerRow().contains(button));
        menu.host.messages.clear();
        menu.press(button);
        // The press returns while the dialog is still open, which allows the case to inspect and
        // answer it from outside.
        QDialog* dialog = openDialog();
        QVERIFY(dialog);
        QVERIFY(dialog->isModal());
        QCOMPARE(dialog->property("title").toString(), title);
        const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 2);
        QCOMPARE(buttons.first()->text(), QStringLiteral("No"));
        QCOMPARE(buttons.last()->text(), QStringLiteral("Yes"));
        if (answer.isEmpty())
            dialog->reject();
        else
            ::answer(dialog, answer);
        menu.host.settle();
        QStringList actions = menu.sent();
        // Load actions are taken out before the comparison, so that they cannot shift the
        // positions of the others.
        actions.removeAll(QStringLiteral("action: LoadAction(json: json))"));
        // Compares the start of the list only, as a confirmed command may be followed by further
        // actions.
        QCOMPARE(actions.mid(0, sent.size()), sent);
        // After a refusal nothing may follow CloseFabAction, so here the total counts too.
        if (sent.size() == 1)
            QCOMPARE(actions.size(), 1);
    }

    // Yes to the copy: the canvas duplicates and each new id is selected, one after the other.
    void duplicateSelectsEachCopy()
    {
        MenuHost menu;
        QVERIFY(menu.host.loadAndWait(lonely));
        menu.host.bus->fire(SelectByIdAction(QStringLiteral("a")));
        QTRY_VERIFY(menu.fab->lowerRow().contains(QStringLiteral("DuplicateElementsButton")));
        menu.host.messages.clear();
        menu.press(QStringLiteral("DuplicateElementsButton"));
        answer(openDialog(), QStringLiteral("yes"));
        // The page starts with one child. The copy is appended, so the second and last child
        // carries the new id.
        QTRY_COMPARE(menu.host.model(QStringLiteral("p"))->children().size(), qsizetype(2));
        const QString copy = menu.host.model(QStringLiteral("p"))->children().last()->id();
        QTRY_VERIFY(menu.host.messages.contains(QStringLiteral("action: SelectByIdAction(id: %1)").arg(copy)));
        QTRY_VERIFY(menu.host.canvas->model()->isSelected(menu.host.model(copy)));
    }

    // The zoom buttons send their action alone; every other button sends CloseFabAction first.
    void whatAPressSends_data()
    {
        // RaiseElementsButton sits in the nested ArrangeMenu, so its row also covers a press one
        // level down.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("sent");
        QTest::addRow("zoom in") << "CanvasZoomInButton" << QStringList { "action: ZoomAction()" };
        QTest::addRow("zoom toggle") << "CanvasZoomToggleButton" << QStringList { "action: CanvasToggleZoomAction()" };
        QTest::addRow("add circle") << "AddCircleButton"
                                    << QStringList { "action: CloseFabAction()", "action: AddCircleAction()" };
        QTest::addRow("add text") << "AddTextButton"
                                  << QStringList { "action: CloseFabAction()", "action: AddTextAction()" };
        QTest::addRow("raise") << "RaiseElementsButton"
                               << QStringList { "action: CloseFabAction()", "action: RaiseElementsAction()" };
        QTest::addRow("straighten") << "StraightenElementsButton"
                                    << QStringList { "action: CloseFabAction()", "action: StraightenElementsAction()" };
    }
    void whatAPressSends()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, sent);
        MenuHost menu;
        QVERIFY(menu.host.loadAndWait(twoOnAPage));
        menu.host.bus->fire(SelectByIdAction(QStringLiteral("a")));
        // ArrangeMenu appears only for an element with siblings. Once it is in the row, the
        // buttons of all table rows can be found.
        QTRY_VERIFY(menu.fab->lowerRow().contains(QStringLiteral("ArrangeMenu")));
        menu.host.messages.clear();
        menu.press(button);
        menu.host.settle();
        // mid() returns fewer entries when too few actions were sent, so the comparison fails
        // cleanly. Actions beyond the expected ones are not looked at.
        QCOMPARE(menu.sent().mid(0, sent.size()), sent);
    }

    // The menu folds in on CloseFabAction, and a rebuild while it is open keeps it open.
    void closeFoldsTheMenu()
    {
        MenuHost menu;
        QVERIFY(menu.host.loadAndWait(lonely));
        menu.fab->fab()->toggle();
        QVERIFY(menu.fab->fab()->isOpen());
        // The selection changes the rows and so forces a rebuild while the menu is open.
        menu.host.bus->fire(SelectByIdAction(QStringLiteral("a")));
        QTRY_VERIFY(menu.fab->conditions().anySelected);
        QVERIFY(menu.fab->fab()->isOpen());
        menu.host.bus->fire(CloseFabAction());
        QTRY_VERIFY(!menu.fab->fab()->isOpen());
    }

    // A selection that changes while a button of the menu is held down makes the menu anew only once the press
    // has ended: the click that began on the button still acts.
    void aPressOutlivesARebuild_data()
    {
        // An empty name stands for the main button, which is not an item of either row.
        QTest::addColumn<QString>("button");
        QTest::addRow("the main button opens") << QString();
        QTest::addRow("an action button runs") << "AddCircleButton";
    }
    void aPressOutlivesARebuild()
    {
        QFETCH(QString, button);
        MenuHost menu;
        QVERIFY(menu.host.loadAndWait(lonely));
        menu.host.bus->fire(SelectByIdAction(QStringLiteral("a")));
        QTRY_VERIFY(menu.fab->upperRow().contains(QStringLiteral("AddCircleButton")));
        // An action button can be hit only when the menu is unfolded, and its position is final
        // only after the animation. The main button is pressed with the menu closed, so that the
        // click opens it.
        if (!button.isEmpty()) {
            menu.fab->fab()->toggle();
            QTRY_VERIFY(!menu.fab->fab()->isAnimating());
        }
        auto* action = qobject_cast<ZVExpandableFabActionButton*>(menu.fab->item(button));
        // An item that is missing or of another type ends up as null here and is caught by the
        // next check.
        QWidget* target = button.isEmpty() ? menu.fab->fab()->openButton() : action ? action->button() : nullptr;
        QVERIFY(target);
        // Through the window, as the window system delivers a press and its release.
        QWindow* window = menu.host.window->windowHandle();
        QVERIFY(window);
        // Worked out once before the press. The release goes to the same point, even if the menu
        // were to change its layout in between.
        const QPoint spot = target->mapTo(menu.host.window.get(), target->rect().center());
        menu.host.messages.clear();
        QTest::mousePress(window, Qt::LeftButton, {}, spot);
        // Fired between press and release. The wait below makes sure that the menu has learned of
        // the change while the button is still down.
        menu.host.bus->fire(UnselectAllAction());
        QTRY_VERIFY(!menu.fab->conditions().anySelected);
        QTest::mouseRelease(window, Qt::LeftButton, {}, spot);
        menu.host.settle();
        if (button.isEmpty()) {
            // The click has to open the menu first; then the held-back rebuild reduces the upper
            // row to AddPageButton, as nothing is selected any more, and must leave the menu open.
            QTRY_VERIFY(menu.fab->fab()->isOpen());
            // The menu of the new selection follows the press.
            QTRY_COMPARE(menu.fab->upperRow(), QStringList { QStringLiteral("AddPageButton") });
            QVERIFY(menu.fab->fab()->isOpen());
        } else {
            // AddCircleButton is not part of the menu for an empty selection, so the action
            // arrives only if the pressed button outlived the change.
            QVERIFY2(
                menu.sent().contains(QStringLiteral("action: AddCircleAction()")), qPrintable(menu.sent().join(u'\n')));
        }
    }

    void snapToggleFollowsTheCanvas()
    {
        MenuHost menu;
        // Switched off before the toggle exists, so the button has to pick up the present state
        // when it is made and cannot rely on a later change.
        menu.host.canvas->model()->setWithSnap(menu.host.canvas, false);
        QVERIFY(menu.host.loadAndWait(lonely));
        menu.host.bus->fire(SelectByIdAction(QStringLiteral("a")));
        QTRY_VERIFY(menu.fab->lowerRow().contains(QStringLiteral("CanvasWithSnapToggleButton")));
        CanvasWithSnapToggleButton* toggle = nullptr;
        // Searches again at each attempt and keeps the button that is finally found.
        QTRY_VERIFY((toggle = menu.fab->findChild<CanvasWithSnapToggleButton*>()) != nullptr);
        QTRY_VERIFY(!toggle->withSnap());
        menu.host.messages.clear();
        // Two clicks from off: the first sends true, the second false, and the canvas ends with
        // snapping off as it began. If the toggle did not keep up with its own first click, both
        // would send true.
        toggle->_ON_Click();
        toggle->_ON_Click();
        menu.host.settle();
        const QStringList sent = menu.sent();
        // Other actions may come in between; only the two about snapping are compared, in their
        // order.
        QCOMPARE(sent.filter(QStringLiteral("action: WithSnapAction(")),
            QStringList({ "action: WithSnapAction(withSnap: true)", "action: WithSnapAction(withSnap: false)" }));
        QVERIFY(!menu.host.canvas->model()->withSnap());
    }
};

QTEST_MAIN(TestPlumettaFab)
#include "tst_plumetta_fab.moc"
