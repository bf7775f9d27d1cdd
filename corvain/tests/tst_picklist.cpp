/*
 * Drives the picklist, its list box and the turning and mirroring button holders with simulated
 * mouse and key events, then compares record order, selection, button state, callback counts and
 * drawn pixels with what is expected. The helpers build records from bare names and turn record
 * lists back into names, so expectations read as string lists. Tests with several cases fill a
 * table in a _data slot, which Qt Test runs before the slot of the same name. Widgets and counters
 * are locals of a test, so no state passes from one test to the next.
 */
#include "widgets/zv_flipped_horizontal.h"
#include "widgets/zv_listbox.h"
#include "widgets/zv_picklist.h"
#include "widgets/zv_rotated.h"

#include <pkg_widgets/buttons/zv_icon_button.h>

#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The "@rid" is derived from the name: row("A") becomes "#9:A". Two rows with one name therefore
// share their "@rid" and differ only by version, so names in a list must be unique unless a test
// wants that clash.
DatabaseObject row(const QString& name, int version = 1)
{
    DatabaseObject record;
    record.put(QStringLiteral("@rid"), QStringLiteral("#9:") + name);
    record.put(QStringLiteral("@version"), version);
    record.put(QStringLiteral("name"), name);
    return record;
}

QList<DatabaseObject> rows(const QStringList& names)
{
    QList<DatabaseObject> records;
    for (const QString& name : names)
        records << row(name);
    return records;
}

// Keeps the order of the records, so a comparison of the result checks order as well as content.
QStringList namesOf(const QList<DatabaseObject>& records)
{
    QStringList names;
    for (const DatabaseObject& record : records)
        names << record.name();
    return names;
}

// Clicks the rows of the list box with these names, in this order.
void clickRows(ZVListbox* box, const QStringList& names)
{
    // The item is looked up again for each name, so no item pointer is held across a click, which
    // runs the box's handlers.
    QListWidget* list = box->listWidget();
    for (const QString& name : names) {
        const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        // A missing or repeated name fails here. QVERIFY2 returns from this helper only: the
        // remaining names are not clicked, and the calling test goes on with the failure already
        // recorded.
        QVERIFY2(found.size() == 1, qPrintable(name));
        // visualItemRect() answers in viewport coordinates, so the click below goes to the
        // viewport and not to the list widget. A row scrolled out of view would not be hit.
        const QRect at = list->visualItemRect(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
    }
}

void clickButton(ZVPicklist& picklist, const QString& name)
{
    ZVIconButton* button = picklist.button(name);
    // Guards the use of the pointer below. As in clickRows, a failure leaves only this helper, not
    // the calling test.
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

} // namespace

class TstPicklist : public QObject
{
    Q_OBJECT

private slots:
    void moves_data()
    {
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("result");

        const QStringList six { "A", "B", "C", "D", "E", "F" };
        // C stands at index 2, so the block goes to index 1 and B slides in behind it: A, C, D, B,
        // E, F.
        QTest::newRow("up") << six << QStringList { "C", "D" } << "moveUp" << QStringList { "A", "C", "D", "B", "E", "F" };
        QTest::newRow("down") << six << QStringList { "C", "D" } << "moveDown"
                              << QStringList { "A", "B", "E", "C", "D", "F" };
        // To top and to end put the block at the edge and leave the other rows in their order: A,
        // B, E, F stay in sequence in both cases.
        QTest::newRow("to top") << six << QStringList { "C", "D" } << "moveToTop"
                                << QStringList { "C", "D", "A", "B", "E", "F" };
        QTest::newRow("to end") << six << QStringList { "C", "D" } << "moveToEnd"
                                << QStringList { "A", "B", "E", "F", "C", "D" };
        const QStringList five { "A", "B", "C", "D", "E" };
        // D is clicked before B, yet the block is B, D. Its top row B moves from index 1 to 0 and
        // D is drawn up behind it, which leaves A, C, E after them.
        QTest::newRow("up closes the gap") << five << QStringList { "D", "B" } << "moveUp"
                                           << QStringList { "B", "D", "A", "C", "E" };
        // The lowest selected row sets the target here: D goes from index 3 to 4 and B is pulled
        // down to stand before it, so A, C, E come first.
        QTest::newRow("down closes the gap") << five << QStringList { "D", "B" } << "moveDown"
                                             << QStringList { "A", "C", "E", "B", "D" };
        // One row is left below the block, so a single step already brings it to the end: D jumps
        // in front of B and C.
        QTest::newRow("down past one") << QStringList { "A", "B", "C", "D" } << QStringList { "B", "C" } << "moveDown"
                                       << QStringList { "A", "D", "B", "C" };
    }

    // Moves take the selection in list order, close its gaps and keep it selected.
    void moves()
    {
        QFETCH(QStringList, chosen);
        QFETCH(QStringList, selected);
        QFETCH(QString, button);
        QFETCH(QStringList, result);
        // The counters are declared before the picklist, whose callbacks hold references to them,
        // so they are destroyed after it.
        int orderChanges = 0;
        int changes = 0;
        ZVPicklist picklist({ .sortable = true,
            .chosenItems = rows(chosen),
            .onChanged = [&changes] { ++changes; },
            .onOrderChanged = [&orderChanges] { ++orderChanges; } });
        // clickRows needs the rows inside the viewport, so the window gets its size before it is
        // shown.
        picklist.resize(800, 300);
        picklist.show();
        clickRows(picklist.rightList(), selected);
        clickButton(picklist, button);
        QCOMPARE(namesOf(picklist.itemsRight()), result);
        // Moving a block is reported once, not once for each row in it. The chosen set stays the
        // same, so onChanged must stay silent.
        QCOMPARE(orderChanges, 1);
        QCOMPARE(changes, 0);
        // Compares the number of selected rows only; their place is covered by the order check
        // above.
        QCOMPARE(picklist.rightList()->selected().size(), selected.size());
    }

    void moveButtonsFollowTheSelection()
    {
        ZVPicklist picklist({ .sortable = true, .chosenItems = rows({ "A", "B", "C" }) });
        picklist.show();
        // With nothing selected there is nothing to move, so both directions are off.
        QVERIFY(!picklist.canMoveUp() && !picklist.canMoveDown());
        // A is the top row and C the bottom one, so neither direction is open. Closing the gap to
        // A, C, B would change the order, but a selected top row is enough to switch moving up
        // off.
        clickRows(picklist.rightList(), { "A", "C" });
        QVERIFY(picklist.button(QStringLiteral("moveUp"))->isDisabledState());
        QVERIFY(picklist.button(QStringLiteral("moveToTop"))->isDisabledState());
        QVERIFY(picklist.button(QStringLiteral("moveDown"))->isDisabledState());
        // A second click on A deselects it and leaves C alone. C is the last row, so it can go up
        // but not down.
        clickRows(picklist.rightList(), { "A" });
        QVERIFY(!picklist.button(QStringLiteral("moveUp"))->isDisabledState());
        QVERIFY(picklist.button(QStringLiteral("moveDown"))->isDisabledState());
    }

    void limit_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("counter");
        QTest::addColumn<bool>("red");
        QTest::addColumn<bool>("canAdd");

        // 13 chosen plus 2 selected is 15, equal to the maximum and still allowed; 13 plus 3 is
        // 16, which turns the counter red and switches Add off.
        QTest::newRow("reaching the limit is allowed") << 2 << "15/15" << false << true;
        QTest::newRow("passing it is not") << 3 << "16/15" << true << false;
    }

    // Maximum 15 with 13 chosen: the counter adds the selected rows to the chosen ones.
    void limit()
    {
        QFETCH(int, selected);
        QFETCH(QString, counter);
        QFETCH(bool, red);
        QFETCH(bool, canAdd);
        QStringList chosen;
        // Pads the number to two digits, giving c00 to c12: thirteen distinct names and so
        // thirteen distinct record ids.
        for (int i = 0; i < 13; ++i)
            chosen << QStringLiteral("c%1").arg(i, 2, 10, QLatin1Char('0'));
        ZVPicklist picklist({ .maximum = 15, .availableItems = rows({ "x", "y", "z" }), .chosenItems = rows(chosen) });
        picklist.resize(800, 400);
        picklist.show();
        // mid(0, selected) takes names from the front, so 2 selects x and y and leaves z for the
        // check further down.
        clickRows(picklist.leftList(), QStringList { "x", "y", "z" }.mid(0, selected));
        QCOMPARE(picklist.counter()->text(), counter);
        // The counter has no separate state for red, so the test looks for the colour code in its
        // style sheet.
        QCOMPARE(picklist.counter()->styleSheet().contains(QStringLiteral("#dc3545")), red);
        QCOMPARE(!picklist.button(QStringLiteral("add"))->isDisabledState(), canAdd);
        // 3 available and 13 chosen pass the limit, so Add all is off in both rows.
        QVERIFY(picklist.button(QStringLiteral("addAll"))->isDisabledState());
        // Only the allowed case goes on to add. x and y then count as chosen and no longer as
        // selected, so the counter stays at 15/15; if they stayed selected it would read 17/15.
        if (canAdd) {
            clickButton(picklist, QStringLiteral("add"));
            QCOMPARE(picklist.itemsRight().size(), 15);
            QCOMPARE(namesOf(picklist.itemsLeft()), QStringList { "z" });
            QCOMPARE(picklist.counter()->text(), QStringLiteral("15/15"));
        }
    }

    // Add all and Remove all act on the rows the filter lets through; the hidden rows stay where they are.
    void bulkMovesFollowTheFilter()
    {
        int changes = 0;
        ZVPicklist picklist({ .availableItems = rows({ "apple", "banana", "avocado" }),
            .chosenItems = rows({ "apricot", "cherry" }),
            .onChanged = [&changes] { ++changes; } });
        picklist.show();
        // Replaces the function that decides which records a list lets through. The generic second
        // parameter accepts whatever is passed with the records and is not used here.
        picklist.second = [](const QList<DatabaseObject>& records, const auto&) {
            QList<DatabaseObject> kept;
            for (const DatabaseObject& record : records) {
                if (record.name().startsWith(u'a'))
                    kept << record;
            }
            return kept;
        };
        // The function was set after the lists were first drawn, so they are redrawn before the
        // shown rows are read.
        picklist.doRedraw();
        QCOMPARE(namesOf(picklist.leftList()->shownItems()), QStringList({ "apple", "avocado" }));
        clickButton(picklist, QStringLiteral("addAll"));
        // apple and avocado are appended behind the rows already chosen; banana does not start
        // with an a and stays available.
        QCOMPARE(namesOf(picklist.itemsRight()), QStringList({ "apricot", "cherry", "apple", "avocado" }));
        QCOMPARE(namesOf(picklist.itemsLeft()), QStringList({ "banana" }));
        clickButton(picklist, QStringLiteral("removeAll"));
        // The same filter works on the chosen side: cherry is hidden there and survives Remove
        // all, while the other three return behind banana in their chosen order.
        QCOMPARE(namesOf(picklist.itemsRight()), QStringList({ "cherry" }));
        QCOMPARE(namesOf(picklist.itemsLeft()), QStringList({ "banana", "apricot", "apple", "avocado" }));
        // One report for each press of a bulk button, although two rows moved the first time and
        // three the second.
        QCOMPARE(changes, 2);
    }

    // Added rows go to the end of the chosen list in the order they are listed; removed ones to the end of the
    // available list, which the left sort provider then orders for display.
    void addAndRemove()
    {
        int changes = 0;
        ZVPicklist picklist({ .availableItems = rows({ "b", "c", "a" }),
            .chosenItems = rows({ "z" }),
            .sortProviderLeft =
                [](QList<DatabaseObject> records) {
                    // The provider gets its list by value, so sorting here reorders a copy and the
                    // picklist keeps its own order b, c, a.
                    std::sort(records.begin(), records.end(),
                        [](const DatabaseObject& x, const DatabaseObject& y) { return x.name() < y.name(); });
                    return records;
                },
            .onChanged = [&changes] { ++changes; } });
        picklist.show();
        QCOMPARE(namesOf(picklist.leftList()->shownItems()), QStringList({ "a", "b", "c" }));
        QVERIFY(picklist.button(QStringLiteral("add"))->isDisabledState());
        clickRows(picklist.leftList(), { "c", "a" });
        QVERIFY(!picklist.button(QStringLiteral("add"))->isDisabledState());
        clickButton(picklist, QStringLiteral("add"));
        // The list shows a above c, yet c is added first: the display sort does not decide the
        // order in which rows are added.
        QCOMPARE(namesOf(picklist.itemsRight()), QStringList({ "z", "c", "a" }));
        // Rows that were moved leave the selection too, which is why Add switches off again
        // without another click.
        QVERIFY(picklist.leftList()->selected().isEmpty());
        QVERIFY(picklist.button(QStringLiteral("add"))->isDisabledState());
        clickRows(picklist.rightList(), { "z" });
        clickButton(picklist, QStringLiteral("remove"));
        // z lands behind b, the only row left there, and not at a sorted place in the stored list.
        QCOMPARE(namesOf(picklist.itemsLeft()), QStringList({ "b", "z" }));
        QCOMPARE(namesOf(picklist.itemsRight()), QStringList({ "c", "a" }));
        QCOMPARE(changes, 2);
    }

    void systemFieldToggle()
    {
        // Passing the default label provider counts as having no labels of one's own, so there is
        // nothing to toggle and no such button exists.
        ZVPicklist plain({ .availableItems = rows({ "a" }), .labelProviderLeft = &ZVPicklist::defaultLabelProvider });
        QVERIFY(!plain.button(QStringLiteral("toggle")));

        // The return type is spelled out so that the concatenation becomes a QString inside the
        // lambda, also where QStringBuilder is switched on.
        ZVPicklist own({ .availableItems = rows({ "a" }),
            .labelProviderLeft = [](const DatabaseObject& r) -> QString { return QStringLiteral("Label ") + r.name(); } });
        own.show();
        QCOMPARE(own.leftList()->listWidget()->item(0)->text(), QStringLiteral("Label a"));
        QVERIFY(own.button(QStringLiteral("toggle")));
        clickButton(own, QStringLiteral("toggle"));
        // The toggle swaps the label for the plain name. It changes the text of the row only, as
        // the check on the records below shows.
        QCOMPARE(own.leftList()->listWidget()->item(0)->text(), QStringLiteral("a"));
        QCOMPARE(namesOf(own.itemsLeft()), QStringList({ "a" }));
    }

    // The turned and mirrored buttons stay live: a click reaches the button under the drawing.
    void transformedButtonsTakeClicks()
    {
        int clicks = 0;
        auto* turned = new ZVIconButton(ZVIcons::moveOneRight, [&clicks] { ++clicks; });
        ZVRotated rotated(turned, 90);
        auto* mirror = new ZVIconButton(ZVIcons::moveOneRight, [&clicks] { ++clicks; });
        ZVFlippedHorizontal flipped(mirror);
        rotated.show();
        flipped.show();
        // The click is sent to the button in its own coordinates, so this shows that being held
        // leaves it able to react; the mapping is checked apart, below.
        QTest::mouseClick(turned, Qt::LeftButton, {}, turned->rect().center());
        QTest::mouseClick(mirror, Qt::LeftButton, {}, mirror->rect().center());
        QCOMPARE(clicks, 2);
        // A quarter turn clockwise in a 10 by 10 square carries the top left corner to the top
        // right one.
        QCOMPARE(rotated.transformFor(QSizeF(10, 10)).map(QPointF(0, 0)), QPointF(10, 0));
        // Mirroring maps x to 10 - x and keeps y, so this corner lands where the turn puts it as
        // well. The second point tells them apart: (0, 10) goes to (10, 10), where the turn would
        // give (0, 0).
        QCOMPARE(flipped.transformFor(QSizeF(10, 10)).map(QPointF(0, 0)), QPointF(10, 0));
        QCOMPARE(flipped.transformFor(QSizeF(10, 10)).map(QPointF(0, 10)), QPointF(10, 10));
    }

    // A disabled button is drawn dimmed, also where a holder turns or mirrors it.
    void transformedButtonsAreDrawn_data()
    {
        QTest::addColumn<bool>("mirrored");
        QTest::addColumn<bool>("disabled");
        QTest::newRow("turned") << false << false;
        QTest::newRow("turned, disabled") << false << true;
        QTest::newRow("mirrored") << true << false;
        QTest::newRow("mirrored, disabled") << true << true;
    }

    void transformedButtonsAreDrawn()
    {
        QFETCH(bool, mirrored);
        QFETCH(bool, disabled);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* button = new ZVIconButton(ZVIcons::moveOneRight, [] {}, { .disabled = disabled });
        // The two holders are different types, so both branches are cast to QWidget* to give the
        // conditional one type.
        QWidget* holder = mirrored ? static_cast<QWidget*>(new ZVFlippedHorizontal(button))
                                   : static_cast<QWidget*>(new ZVRotated(button, 270));
        layout->addWidget(holder);
        window.setStyleSheet(QStringLiteral("background: white;"));
        window.show();
        // The layout has to be applied and the window exposed before the grab, or the button's
        // place would be read too early.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage shown = window.grab().toImage();
        // button->pos() is relative to the button's parent, so it is mapped from the holder to the
        // window, whose picture is searched.
        const QRect place(holder->mapTo(&window, button->pos()), button->size());
        int inked = 0;
        // Starts at white, the lightest value, and falls to the darkest pixel found. For example,
        // an icon of lightness 80 gives about 168 when dimmed once over white, (80 + 255) / 2, but
        // about 211 when dimmed twice, just outside the range accepted below.
        int darkest = 255;
        // QRect::bottom() and right() name the last pixel inside the rectangle, hence the <= in
        // both loops.
        for (int y = place.top(); y <= place.bottom(); ++y) {
            for (int x = place.left(); x <= place.right(); ++x) {
                const int lightness = QColor(shown.pixel(x, y)).lightness();
                inked += lightness < 230 ? 1 : 0;
                darkest = std::min(darkest, lightness);
            }
        }
        // Requires some drawing at all, so an empty holder fails with its own message before the
        // darkness is judged.
        QVERIFY2(inked > 10, qPrintable(QStringLiteral("%1 dark pixels").arg(inked)));
        // Dimmed once: half way to the white below, not a quarter.
        if (disabled)
            QVERIFY2(darkest > 150 && darkest < 210, qPrintable(QString::number(darkest)));
        else
            QVERIFY2(darkest < 120, qPrintable(QString::number(darkest)));
    }

    void listboxSelection_data()
    {
        QTest::addColumn<bool>("multiple");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("selected");
        // The number of selection reports, one for each click, also for a click that deselects.
        QTest::addColumn<int>("reports");

        QTest::newRow("multiple, bottom-up reported top-down")
            << true << QStringList { "c", "a" } << QStringList { "a", "c" } << 2;
        QTest::newRow("multiple, a second click deselects") << true << QStringList { "b", "c", "b" }
                                                           << QStringList { "c" } << 3;
        // Replacing a by c is one report, not a deselection followed by a selection, so two clicks
        // give two reports.
        QTest::newRow("single, another row replaces") << false << QStringList { "a", "c" } << QStringList { "c" } << 2;
        QTest::newRow("single, a second click deselects") << false << QStringList { "b", "b" } << QStringList {} << 2;
    }

    // The selection is kept in the items' order, also when a sort provider shows them in another.
    void listboxSelection()
    {
        QFETCH(bool, multiple);
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, selected);
        QFETCH(int, reports);
        QStringList clicked;
        QList<QStringList> reported;
        // The provider reverses the rows to c, b, a, so that the shown order and the items' order
        // differ and the test can tell which one the selection follows.
        ZVListbox box({ .multipleSelection = multiple,
            .items = rows({ "a", "b", "c" }),
            .sortProvider = [](QList<DatabaseObject> records) {
                std::reverse(records.begin(), records.end());
                return records;
            },
            .onItemClick = [&clicked](const DatabaseObject& r) { clicked << r.name(); },
            .onSelectionChanged = [&reported](const QList<DatabaseObject>& s) { reported << namesOf(s); } });
        box.show();
        QCOMPARE(box.listWidget()->item(0)->text(), QStringLiteral("c"));
        clickRows(&box, clicks);
        QCOMPARE(namesOf(box.selected()), selected);
        // Comes before the use of last(), which needs a list that is not empty.
        QCOMPARE(reported.size(), reports);
        QCOMPARE(reported.last(), selected);
        // Item clicks are reported in the order they were made and include those that deselect,
        // unlike the selection.
        QCOMPARE(clicked, clicks);
        // The highlight is checked on all rows, so a colour left behind on a deselected row fails
        // too.
        for (int i = 0; i < box.listWidget()->count(); ++i) {
            const bool isSelected = selected.contains(box.listWidget()->item(i)->text());
            QCOMPARE(box.listWidget()->item(i)->background().color() == ZVListbox::selectedColor, isSelected);
        }
        // Clearing from code reports the empty selection just as a click does.
        box.clearSelected();
        QVERIFY(reported.last().isEmpty());
    }

    // Rows are the same row when "@rid" and "@version" agree.
    void listboxRowsByVersion()
    {
        ZVListbox box({ .multipleSelection = true, .items = { row("a", 1), row("a", 2) } });
        box.show();
        // Calls the handler directly, because clickRows would find two rows named a. The record is
        // built anew, so it can match only by its values and not as the same object.
        box._ON_ItemClick(row("a", 2));
        QCOMPARE(box.selected().size(), 1);
        QVERIFY(box.isSelected(row("a", 2)));
        QVERIFY(!box.isSelected(row("a", 1)));
        QCOMPARE(box.listWidget()->item(0)->background().color() == ZVListbox::selectedColor, false);
        QCOMPARE(box.listWidget()->item(1)->background().color() == ZVListbox::selectedColor, true);
    }

    void listboxTooltips()
    {
        ZVListbox box({ .items = rows({ "a", "b" }),
            .tooltipProvider = [](const DatabaseObject& r) {
                return r.name() == QLatin1String("a") ? QStringLiteral("The first") : r.name();
            } });
        QCOMPARE(box.listWidget()->item(0)->toolTip(), QStringLiteral("The first"));
        // For b the provider returns the text that the row already shows, and such a tooltip is
        // left out.
        QVERIFY(box.listWidget()->item(1)->toolTip().isEmpty());
    }

    void listboxKeyboard()
    {
        ZVListbox box({ .items = rows({ "a", "b" }) });
        box.show();
        box.listWidget()->setFocus();
        // Space acts on the current row, so the second row is made current first; a result of a
        // would mean the key ignored it.
        box.listWidget()->setCurrentRow(1);
        QTest::keyClick(box.listWidget(), Qt::Key_Space);
        QCOMPARE(namesOf(box.selected()), QStringList({ "b" }));
    }
};

// Makes the main function with its application object. The class declares Q_OBJECT in a source
// file, so the moc output is included after it.
QTEST_MAIN(TstPicklist)
#include "tst_picklist.moc"
