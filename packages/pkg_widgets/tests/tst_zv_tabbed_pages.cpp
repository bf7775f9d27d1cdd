/*
 * Tests a tabbed page widget through its public calls and its child widgets: label colours, the
 * tab bar, the page stack and the controller behind them. The helpers build pages with ids "p0",
 * "p1" and so on, and the tests find a page's container again as "page_" plus that id. Most tests
 * start from given pages and an index, act as a user (click, key) or as the owner (new pages, new
 * size), then compare the index, the shown page, the focus or the calls to the owner's callback.
 * Tests that depend on focus first wait for an active window.
 */
#include "pkg_widgets/tabs/zv_tabbed_pages.h"

#include "pkg_widgets/display/zv_label.h"

#include <pkg_core_vantle/models/zv_history_diff_model.h>
#include <pkg_core_vantle/models/zv_validation_report_model.h>
#include <pkg_state_management/zv_provider.h>
#include <pkg_themes/qt/zv_active_theme.h>
#include <pkg_themes/themes/theme_default.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

using Diff = QList<QPair<QString, QString>>;

namespace {

// Builds one object with "op" and "path" per pair, in the order given, so a row can put a weaker
// operation ahead of a stronger one.
QList<JsonObjectV2> differences(const QList<QPair<QString, QString>>& opsAndPaths)
{
    QList<JsonObjectV2> result;
    for (const auto& [op, path] : opsAndPaths) {
        JsonObjectV2 difference;
        difference.put(QStringLiteral("op"), op);
        difference.put(QStringLiteral("path"), path);
        result << difference;
    }
    return result;
}

// The key goes to page 0 alone and the others get none, which leaves tab 1 as an unaffected
// neighbour. The label is a function, not a text; it captures i by value because it may be called
// after the loop has ended.
QList<ZVTabPagePtr> pages(int count, std::optional<QString> key = {})
{
    QList<ZVTabPagePtr> result;
    for (int i = 0; i < count; ++i) {
        result << std::make_shared<ZVTabPage>(
            QStringLiteral("p%1").arg(i), [i] { return QStringLiteral("Tab %1").arg(i); },
            new QLabel(QStringLiteral("Pagina %1").arg(i)), i == 0 ? key : std::nullopt);
    }
    return result;
}

// Pages that each hold a field, named "field" + index, for the keys to start from.
QList<ZVTabPagePtr> fieldPages(int count)
{
    QList<ZVTabPagePtr> result;
    for (int i = 0; i < count; ++i) {
        auto* field = new QLineEdit;
        field->setObjectName(QStringLiteral("field%1").arg(i));
        result << std::make_shared<ZVTabPage>(
            QStringLiteral("p%1").arg(i), [i] { return QStringLiteral("Tab %1").arg(i); }, field);
    }
    return result;
}

// Reads the colour from the label's options instead of from pixels, so the tab need not be
// painted. A style without a colour gives an invalid QColor, which equals none of the expected
// ones. The tab must contain a ZVLabel named "tabLabel".
QColor shownLabelColor(QWidget* tab)
{
    return tab->findChild<ZVLabel*>(QStringLiteral("tabLabel"))->textWidget()->options().style.color.value_or(QColor());
}

} // namespace

// Qt Test runs the private slots as tests and calls a slot once per row of its "_data" twin. A
// failed QCOMPARE or QVERIFY returns from the slot at once, so the steps after it do not run.
class TstZVTabbedPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and each data row. The theme is shared by the whole process, so a test
    // that stops while another theme is set would otherwise pass it on to the next.
    void init() { ZVActiveTheme::instance().setTheme(ThemeDefault::instance().light()); }

    void labelColourFollowsReportAndDifferences_data()
    {
        QTest::addColumn<bool>("withReport");
        QTest::addColumn<Diff>("diff");
        QTest::addColumn<bool>("withKey");
        QTest::addColumn<QColor>("expected");
        const QColor red(0xFFDC3545), green(0xFF198754), amber(0xFFFFC107), blue(0xFF2196F3), plain(0xDD000000);
        // Both sources of colour are present here, yet without a key the tab has nothing to match
        // them against.
        QTest::newRow("no key ignores everything") << true << Diff { { "add", "/address/street" } } << false << plain;
        QTest::newRow("report wins over an add") << true << Diff { { "add", "/address/street" } } << true << red;
        // The replace is listed first, so a rule that took the first match would give amber. Green
        // shows that an add outranks it.
        QTest::newRow("add beats replace")
            << false << Diff { { "replace", "/address/a" }, { "add", "/address/b" } } << true << green;
        QTest::newRow("remove beats replace")
            << false << Diff { { "replace", "/address/a" }, { "remove", "/address/b" } } << true << red;
        // The path is the key itself, not something below it, and has to match as well.
        QTest::newRow("replace alone") << false << Diff { { "replace", "/address" } } << true << amber;
        QTest::newRow("other operation under the key") << false << Diff { { "move", "/address/x" } } << true << blue;
        QTest::newRow("differences elsewhere") << false << Diff { { "add", "/name" } } << true << plain;
        QTest::newRow("nothing set") << false << Diff {} << true << plain;
    }
    void labelColourFollowsReportAndDifferences()
    {
        QFETCH(bool, withReport);
        QFETCH(Diff, diff);
        QFETCH(bool, withKey);
        QFETCH(QColor, expected);

        // The tab finds the models of the screen above it and recolours when they change.
        QWidget screen;
        auto* report
            = new ZVProvider<ZVValidationReportModel>(&screen, [](QObject*) { return new ZVValidationReportModel; });
        auto* history = new ZVProvider<ZVHistoryDiffModel>(&screen, [](QObject*) { return new ZVHistoryDiffModel; });
        auto* tabs = new ZVTabbedPages(
            pages(2, withKey ? std::optional(QStringLiteral("address")) : std::nullopt), 0, {}, &screen);
        screen.show();
        // The starting colour is checked with both models still empty, so a different colour later
        // must come from the change made below.
        QCOMPARE(shownLabelColor(tabs->tab(0)), QColor(0xDD000000));

        if (withReport) {
            JsonObjectV2 map = JsonObjectV2::fromJsonString(QStringLiteral("{\"address\": \"missing\"}"));
            report->value()->setReport(map);
        }
        // An empty list is not handed over, so the row "nothing set" checks a history model that
        // was left untouched.
        if (!diff.isEmpty())
            history->value()->setDiff(differences(diff));
        // Compared without waiting: the label has to be recoloured by the time setReport or
        // setDiff returns.
        QCOMPARE(shownLabelColor(tabs->tab(0)), expected);
        QCOMPARE(shownLabelColor(tabs->tab(1)), QColor(0xDD000000));
    }

    void plainLabelsFollowTheBrightness()
    {
        ZVTabbedPages tabs(pages(2), 0);
        // The tabs are neither shown nor rebuilt between the two themes, so the existing labels
        // must pick up the new colour from the theme change itself.
        ZVActiveTheme::instance().setTheme(ZVToolkitTheme::base(true));
        QCOMPARE(shownLabelColor(tabs.tab(0)), QColor(0xB3FFFFFF));
        ZVActiveTheme::instance().setTheme(ThemeDefault::instance().light());
        QCOMPARE(shownLabelColor(tabs.tab(0)), QColor(0xDD000000));
    }

    // A single page needs no choice, so tabBar() is null, but the page still gets its named
    // container. With two pages the bar exists and is 56 high.
    void onePageHasNoTabBar()
    {
        ZVTabbedPages tabs(pages(1), 0);
        QVERIFY(!tabs.tabBar());
        QVERIFY(tabs.findChild<QWidget*>(QStringLiteral("page_p0")));
        ZVTabbedPages two(pages(2), 0);
        QVERIFY(two.tabBar());
        QCOMPARE(two.tabBar()->height(), 56);
    }

    void clickingATabShowsItsPageAndTellsTheOwner()
    {
        QList<int> told;
        // The callback writes to told by reference; told is declared first so that it outlives the
        // tabs.
        ZVTabbedPages tabs(pages(3), 0, [&told](int index) { told << index; });
        tabs.resize(600, 400);
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        QWidget* third = tabs.tab(2);
        // The click goes to the bar, at the tab's centre in the bar's coordinates, since the bar
        // is the widget that turns a position into a tab.
        QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, {}, third->mapTo(tabs.tabBar(), third->rect().center()));
        QCOMPARE(told, QList<int> { 2 });
        QCOMPARE(tabs.stack()->currentWidget()->objectName(), QStringLiteral("page_p2"));
        QVERIFY(tabs.controller()->lastMoveAnimated());
        // Every page stays built.
        QCOMPARE(tabs.stack()->count(), 3);
    }

    // Tab from the field above the tabs stops at the tab bar, which then shows that it has the focus; the next Tab
    // goes into the shown page.
    void tabBarIsATabStop()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* above = new QLineEdit;
        // Starts on page 1, so that ending in "field1" shows that the focus entered the shown page
        // and not merely the first one.
        auto* tabs = new ZVTabbedPages(fieldPages(3), 1);
        layout->addWidget(above);
        layout->addWidget(tabs);
        window.resize(600, 400);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        above->setFocus();
        // Taken while the field above has the focus, as the picture to compare with. The window
        // keeps its size, so a difference comes from how the bar draws its focus.
        const QImage unfocused = tabs->tabBar()->grab().toImage();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), tabs->tabBar());
        QVERIFY(tabs->tabBar()->grab().toImage() != unfocused);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("field1"));
    }

    // With three tabs the arrows stop at the ends (Left on 0 stays 0), while Ctrl+Tab wraps around
    // (from 2 to 0, and with Shift from 0 to 2).
    void keysMoveBetweenTabs_data()
    {
        QTest::addColumn<bool>("onBar");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("shown");
        const Qt::KeyboardModifiers none = Qt::NoModifier;
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        QTest::newRow("Right on the bar") << true << 0 << int(Qt::Key_Right) << none << 1;
        QTest::newRow("Left on the bar") << true << 2 << int(Qt::Key_Left) << none << 1;
        QTest::newRow("Left on the first tab stays") << true << 0 << int(Qt::Key_Left) << none << 0;
        QTest::newRow("Right on the last tab stays") << true << 2 << int(Qt::Key_Right) << none << 2;
        QTest::newRow("Ctrl+Tab on the bar") << true << 1 << int(Qt::Key_Tab) << ctrl << 2;
        QTest::newRow("Ctrl+Tab in the page") << false << 0 << int(Qt::Key_Tab) << ctrl << 1;
        QTest::newRow("Ctrl+Tab on the last page wraps") << false << 2 << int(Qt::Key_Tab) << ctrl << 0;
        QTest::newRow("Ctrl+Shift+Tab on the first page wraps") << false << 0 << int(Qt::Key_Tab) << ctrlShift << 2;
        // Shift+Tab can arrive from Qt as Key_Backtab instead of Key_Tab with Shift, so both forms
        // must move back.
        QTest::newRow("Ctrl+Shift+Tab as backtab") << false << 1 << int(Qt::Key_Backtab) << ctrlShift << 0;
        QTest::newRow("Right in the page is the field's") << false << 0 << int(Qt::Key_Right) << none << 0;
    }

    // The keys switch tabs as a click does: the page shows and the owner is told; the focus stays on the bar, or
    // goes from the page it was in into the page shown.
    void keysMoveBetweenTabs()
    {
        QFETCH(bool, onBar);
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, shown);
        QList<int> told;
        ZVTabbedPages tabs(fieldPages(3), start, [&told](int index) { told << index; });
        tabs.resize(600, 400);
        tabs.show();
        tabs.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&tabs));
        QWidget* from = onBar ? tabs.tabBar() : tabs.findChild<QWidget*>(QStringLiteral("field%1").arg(start));
        from->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(from->hasFocus());
        QTest::keyClick(from, Qt::Key(key), modifiers);
        QCOMPARE(tabs.currentIndex(), shown);
        QCOMPARE(tabs.stack()->currentWidget()->objectName(), QStringLiteral("page_p%1").arg(shown));
        // A key that leaves the tab where it was must not call the owner: Left on tab 0 gives an
        // empty list, Ctrl+Tab on tab 2 gives {0}.
        QCOMPARE(told, shown == start ? QList<int> {} : QList<int> { shown });
        QCOMPARE(QApplication::focusWidget()->objectName(),
            onBar ? QStringLiteral("tabBar") : QStringLiteral("field%1").arg(shown));
    }

    void selectedTabStaysInSight_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("shown");
        QTest::newRow("Right on the bar to the last tab") << "keys" << 9;
        QTest::newRow("the owner's rebuild on the last tab") << "owner" << 9;
        QTest::newRow("the bar made narrower") << "narrower" << 9;
        QTest::newRow("the arrows back to the first tab, clicked") << "arrows" << 0;
    }

    // Tabs that do not fit at their least width: the bar shows part of them, always with the selected tab wholly in
    // sight, and its arrows bring in the others for a click.
    void selectedTabStaysInSight()
    {
        QFETCH(QString, how);
        QFETCH(int, shown);
        QList<ZVTabPagePtr> ten;
        for (int i = 0; i < 10; ++i)
            ten << std::make_shared<ZVTabPage>(
                QStringLiteral("p%1").arg(i), [i] { return QStringLiteral("A rather long tab label %1").arg(i); },
                new QLabel);
        // The row "arrows" begins at the far end, so the first tab is out of sight and has to be
        // brought back.
        ZVTabbedPages tabs(ten, how == u"arrows" ? 9 : 0);
        tabs.resize(how == u"narrower" ? 2400 : 500, 300);
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        // visibleRegion() leaves out what parents clip, so it equals the full rectangle only when
        // no part of the tab is cut off.
        const auto inSight = [&](int index) {
            QWidget* tab = tabs.tab(index);
            return tab->visibleRegion() == QRegion(tab->rect());
        };
        if (how == u"keys") {
            tabs.tabBar()->setFocus(Qt::TabFocusReason);
            // Nine presses lead from tab 0 to tab 9, one tab per press.
            for (int i = 0; i < 9; ++i)
                QTest::keyClick(tabs.tabBar(), Qt::Key_Right);
        } else if (how == u"owner") {
            tabs.setPages(ten, 9);
        } else if (how == u"narrower") {
            // At 2400 wide the last tab is in sight before it is selected. Narrowing to 500
            // afterwards makes the resize alone responsible for keeping it there.
            QVERIFY(inSight(9));
            tabs.setPages(ten, 9);
            tabs.resize(500, 300);
        } else {
            QTRY_VERIFY(inSight(9));
            auto* back = tabs.tabBar()->findChild<QAbstractButton*>(QStringLiteral("tabsBack"));
            QVERIFY(back && back->isVisible());
            // The limit of 20 clicks ends the loop even if the button does not move the tabs; the
            // checks below then fail instead of the test hanging.
            for (int i = 0; i < 20 && !inSight(0); ++i)
                QTest::mouseClick(back, Qt::LeftButton);
            // Bringing a tab into sight does not select it; this click does.
            QWidget* first = tabs.tab(0);
            QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, {}, first->mapTo(tabs.tabBar(), first->rect().center()));
        }
        QTRY_COMPARE(tabs.currentIndex(), shown);
        QTRY_VERIFY2(inSight(shown),
            qPrintable(QStringLiteral("tab %1 at %2 in a bar %3 wide")
                           .arg(shown)
                           .arg(tabs.tab(shown)->mapTo(tabs.tabBar(), QPoint()).x())
                           .arg(tabs.tabBar()->width())));
        // Not every tab fits: the first or the last is out of sight.
        QVERIFY(!inSight(0) || !inSight(9));
    }

    // Tabs inside a page of other tabs: Ctrl+Tab in the inner page moves the inner tabs only.
    void ctrlTabMovesTheInnermostTabs()
    {
        auto* innerTabs = new ZVTabbedPages(fieldPages(2), 0);
        QList<ZVTabPagePtr> outerPages { std::make_shared<ZVTabPage>(
            QStringLiteral("nested"), [] { return QStringLiteral("Nested"); }, innerTabs) };
        // The second outer page gives Ctrl+Tab somewhere to go in the outer tabs. With one page,
        // the index staying 0 would prove nothing.
        outerPages << pages(1);
        ZVTabbedPages outer(outerPages, 0);
        outer.resize(600, 400);
        outer.show();
        outer.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&outer));
        QWidget* field = innerTabs->findChild<QWidget*>(QStringLiteral("field0"));
        field->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClick(field, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(innerTabs->currentIndex(), 1);
        QCOMPARE(outer.currentIndex(), 0);
    }

    void ownerRebuildMovesOrReplacesTheController()
    {
        QList<int> told;
        ZVTabbedPages tabs(pages(3), 0, [&told](int index) { told << index; });
        // The QPointer turns null when the controller is deleted, which tells a kept controller
        // from a replaced one.
        QPointer<ZVTabController> first = tabs.controller();

        // With the same number of pages the controller is kept and moved, without animation but
        // with a call to the owner.
        tabs.setPages(pages(3), 1);
        QCOMPARE(tabs.controller(), first);
        QCOMPARE(tabs.currentIndex(), 1);
        QVERIFY(!first->lastMoveAnimated());
        QCOMPARE(told, QList<int> { 1 });
        QCOMPARE(tabs.stack()->currentWidget()->objectName(), QStringLiteral("page_p1"));

        // A different number of pages, 3 to 4, replaces the controller. The old one must be gone
        // as soon as setPages returns, since nothing here runs the event loop.
        tabs.setPages(pages(4), 2);
        QVERIFY(!first);
        QCOMPARE(tabs.controller()->length(), 4);
        QCOMPARE(tabs.currentIndex(), 2);
        QCOMPARE(tabs.stack()->currentWidget()->objectName(), QStringLiteral("page_p2"));

        // The same index again changes nothing.
        tabs.setPages(pages(4), 2);
        // The list still holds the first move alone, so neither the replacement that went to index
        // 2 nor the repeated call told the owner.
        QCOMPARE(told, QList<int> { 1 });
    }

    void rebuildKeepsTheKeys_data()
    {
        QTest::addColumn<QString>("keys"); // "bar", or the name of the field on the shown page
        QTest::addColumn<bool>("pagesAgain"); // the owner hands the pages back, else the bar is made always shown
        QTest::newRow("on the bar, pages handed back") << "bar" << true;
        QTest::newRow("on the bar, bar always shown") << "bar" << false;
        QTest::newRow("in the page, pages handed back") << "field1" << true;
        QTest::newRow("in the page, bar always shown") << "field1" << false;
    }

    // The tabs are made anew while the user has the keys on them: the keys stay on the bar or on the page's field,
    // instead of going on to the next control of the window as the old bar or page is taken away.
    void rebuildKeepsTheKeys()
    {
        QFETCH(QString, keys);
        QFETCH(bool, pagesAgain);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* tabs = new ZVTabbedPages(fieldPages(3), 1);
        layout->addWidget(tabs);
        // This field comes after the tabs in the window, so it is where the focus could end up if
        // the rebuild let go of it.
        layout->addWidget(new QLineEdit);
        window.resize(600, 400);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Looked up anew at each call, because the rebuild may replace the bar and a pointer kept
        // from before would then dangle.
        const auto target
            = [&]() -> QWidget* { return keys == u"bar" ? tabs->tabBar() : window.findChild<QWidget*>(keys); };
        target()->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), target());
        if (pagesAgain)
            tabs->setPages(tabs->pages(), 1);
        else
            tabs->setAlwaysShowTabBar(true);
        QTRY_VERIFY(target()->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), target());
    }

    // The ring that Tab puts around the selected tab runs along the tab's edges; the label's text stands clear of it,
    // also in a bar too narrow for all its tabs.
    void labelsStandClearOfTheFocusRing_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("room to spare") << 800;
        QTest::newRow("too narrow") << 200;
    }

    void labelsStandClearOfTheFocusRing()
    {
        QFETCH(int, width);
        ZVTabbedPages tabs(pages(4), 0);
        tabs.resize(width, 300);
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        // The loop ends when tab(i) gives null, here at i = 4.
        for (int i = 0; QWidget* tab = tabs.tab(i); ++i) {
            const auto* label = tab->findChild<ZVLabel*>(QStringLiteral("tabLabel"));
            QTRY_VERIFY(label->isVisible());
            const QRect text(label->mapTo(tab, QPoint()), label->size());
            // Leaves 4 pixels free on both sides. QRect::right() is the last column inside, so in
            // a tab 100 wide the text may end at 95, with 96 to 99 left for the ring.
            QVERIFY2(text.left() >= 4 && text.right() <= tab->width() - 5,
                qPrintable(QStringLiteral("tab %1: text at %2..%3 of %4")
                               .arg(i)
                               .arg(text.left())
                               .arg(text.right())
                               .arg(tab->width())));
        }
    }

    void pagesHandedBackStayAlive()
    {
        auto list = pages(2);
        // Watches the page widget itself: handing the same list back must move it into a
        // container, not delete it along with the old one.
        QPointer<QWidget> page = list[1]->page();
        ZVTabbedPages tabs(list, 0);
        tabs.setPages(list, 0);
        QVERIFY(page);
        QCOMPARE(page->parentWidget()->objectName(), QStringLiteral("page_p1"));
    }
};

// Supplies main() with an application object and runs the class above. The moc output is included
// after it because a Q_OBJECT class declared in a .cpp file needs its generated code in the same
// file.
QTEST_MAIN(TstZVTabbedPages)
#include "tst_zv_tabbed_pages.moc"
