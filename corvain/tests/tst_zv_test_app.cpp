/*
 * Drives the whole test bench on screen and checks which page it shows, whether that page was
 * chosen by name, in the dropdown or with the previous and next buttons. One table of names and
 * page classes supplies the expected order and the expected page of each name. Most tests share an
 * application that app() builds on first use, on top of a store fixture that init() has already
 * connected. The window test instead swaps that fixture for a full desktop shell and starts the
 * bench from there. Selections are compared at once, while most geometry is polled, since layout
 * settles only as events are processed.
 */
#include "demo_login.h"
#include "shell_fixture.h"
#include "store_fixture.h"

#include "base/applications/zv_test_app/widgets/zv_test_co_log_viewer.h"
#include "base/applications/zv_test_app/widgets/zv_test_co_plumetta.h"
#include "base/applications/zv_test_app/zv_test_app.h"
#include "base/applications/zv_test_app/zv_test_pages.h"
#include "core/factories/zv_widget_factory.h"
#include "customer/zv_edition_scaffold.h"

#include "pkg_core_vantle/models/zv_log_viewer_store.h"
#include "pkg_plumetta/events/canvas_events.h"
#include "pkg_plumetta/events/plumetta_event_bus.h"
#include "pkg_plumetta/widgets/plumetta_fab.h"
#include "pkg_vantle_flux/microtasks.h"
#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/dropdown/zv_dropdown.h"
#include "pkg_widgets/fabs/zv_expandable_fab.h"
#include "pkg_widgets/log/zv_log_viewer.h"
#include "pkg_widgets/scroll/zv_scroll_container.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLoggingCategory>
#include <QScrollBar>
#include <QTest>

#include <memory>

namespace {

// The table: each name and the class of its page.
const QList<std::pair<QString, QString>>& table()
{
    // The order counts: tableOrder() compares it entry by entry with ZVTestPages::testPageNames()
    // and with the dropdown. ends_data() spells out the first and last names again, so a new first
    // or last row has to be changed there too.
    static const QList<std::pair<QString, QString>> rows {
        { "CO buttons", "ZVTestCoButtons" },
        { "CO chart", "ZVTestCoChart" },
        { "CO color", "ZVTestCoColor" },
        { "CO localeTextInput", "ZVTestCoLocaleTextInput" },
        { "CO logViewer", "ZVTestCoLogViewer" },
        { "CO plumetta", "ZVTestCoPlumetta" },
        { "CO tabbedPages", "ZVTestCoTabbedPages" },
        { "IO vertx", "ZVTestIoVertx" },
        { "MD checkBox", "ZVTestMdCheckBox" },
        { "MD comboBox", "ZVTestMdComboBox" },
        { "MD currencyInput", "ZVTestMdCurrencyInput" },
        { "MD dateInput", "ZVTestMdDateInput" },
        { "MD emailInput", "ZVTestMdEmailInput" },
        { "MD fileLink", "ZVTestMdFileLink" },
        { "MD floatInput", "ZVTestMdFloatInput" },
        { "MD folderLink", "ZVTestMdFolderLink" },
        { "MD integerCheckbox", "ZVTestMdIntegerCheckBox" },
        { "MD integerInput", "ZVTestMdIntegerInput" },
        { "MD jsonProperty", "ZVTestMdJsonProperty" },
        { "MD localeTextAreaInput", "ZVTestMdLocaleTextAreaInput" },
        { "MD localeTextInput", "ZVTestMdLocaleTextInput" },
        { "MD readOnlyJsonProperty", "ZVTestMdReadOnlyJsonProperty" },
        { "MD shopTrunkOrderButton", "ZVTestMdShopTrunkOrderButton" },
        { "MD stockItem", "ZVTestMdStockItem" },
        { "MD stockItemViewer", "ZVTestMdStockItemViewer" },
        { "MD textArea", "ZVTestMdTextArea" },
        { "MD textInput", "ZVTestMdTextInput" },
        { "MD workflowSelect", "ZVTestMdWorkflowSelect" },
        { "RS icons", "ZVTestRsIcons" },
    };
    return rows;
}

// The name the page carries: its class, or the fallback's box.
QString pageName(const QWidget* page)
{
    if (!page)
        return QStringLiteral("<none>");
    // The object name is tested before the class, so a fallback is reported as such whatever its
    // widget class is.
    if (page->objectName() == QLatin1String("testPageFallback"))
        return QStringLiteral("<fallback>");
    // The meta object knows only classes that carry Q_OBJECT; a page class without the macro would
    // report its base's name here and fail to match the table.
    return QString::fromLatin1(page->metaObject()->className());
}

} // namespace

// The test bench application: its page table, its header and the frame the pages are shown in, as a demo tester
// uses it against the loopback server.
class TestZVTestApp : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreFixture> m_fixture;
    // Declared after the fixture: members are destroyed in reverse order, so the application goes
    // first even when cleanup() has not run.
    std::unique_ptr<ZVTestApp> m_app;

    // The first call in a test builds and shows the application, later calls return the same one
    // until cleanup(). A test that never calls it, such as canvasFitsTheWindow(), gets no such
    // window.
    ZVTestApp& app()
    {
        if (!m_app) {
            m_app.reset(ZVTestApp::create(QStringLiteral("testApp"), std::nullopt));
            // The height also decides how far pages scroll: scrollOffsetCarriesOver() needs a
            // range above 300 for "CO buttons" at this size.
            m_app->resize(1366, 1000);
            m_app->show();
        }
        return *m_app;
    }

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false")); }

    // Qt Test runs this before each data row as well as each plain test, so no row inherits a
    // selection or a connection from the one before.
    void init()
    {
        m_fixture = std::make_unique<StoreFixture>(false);
        connectAsDemoUser(*m_fixture, QStringLiteral("demo"), QStringLiteral("#25:0"), QStringLiteral("#21:0"));
    }

    void cleanup()
    {
        // The application goes before the fixture it was created on; the drain comes last so that
        // it also covers what either teardown has queued.
        m_app.reset();
        m_fixture.reset();
        Microtasks::drain();
    }

    // The registry makes the application under its tag, whatever the parameters; it opens on the canvas page,
    // which fills the page area without a scroll container.
    void opensOnTheCanvas()
    {
        const std::optional<ZVWidgetFactory::Creator> creator = ZVWidgetFactory().factory(QStringLiteral("zv-test-app"));
        QVERIFY(creator);
        std::unique_ptr<QWidget> made((*creator)(QStringLiteral("k"), JsonObjectV2::fromJsonString(QStringLiteral("{\"x\":1}"))));
        QVERIFY(qobject_cast<ZVTestApp*>(made.get()));
        std::unique_ptr<QWidget> bare((*creator)(QString(), std::nullopt));
        QVERIFY(qobject_cast<ZVTestApp*>(bare.get()));
        QCOMPARE(app().selectedPage(), QStringLiteral("CO plumetta"));
        QCOMPARE(pageName(app().page()), QStringLiteral("ZVTestCoPlumetta"));
        QVERIFY(!app().scrollContainer());
        QCOMPARE(app().page()->parentWidget(), app().pageArea());
        // The search stops at direct children, because only a container wrapped around the page
        // matters; one deeper inside the page's own widgets would not count.
        QVERIFY(!app().pageArea()->findChild<ZVScrollContainer*>(QString(), Qt::FindDirectChildrenOnly));
        // The page area takes the body below the header, down to its foot.
        QTRY_VERIFY(app().pageArea()->height() > 0);
        // The point (0, height) is the area's lower edge, mapped into the body. With a header of
        // 60 in a body of 1000, an area of 940 gives 60 + 940 = 1000 and matches; a gap at the
        // foot would give less.
        QTRY_COMPARE(
            app().pageArea()->mapTo(app().body(), QPoint(0, app().pageArea()->height())).y(), app().body()->height());
    }

    void canvasFitsTheWindow_data()
    {
        QTest::addColumn<int>("windowHeight");
        // The two heights are named for the two outcomes of the std::min in the test: the box cut
        // to the page area, and the box at its own height.
        QTest::newRow("lower than the box") << 950;
        QTest::newRow("room for the box") << 1200;
    }

    // Opened from the drawer in the desktop, the canvas page's box stands whole in the page area, at most its own
    // height: the menu at its foot opens inside the window and its "Load demo design" loads the design.
    void canvasFitsTheWindow()
    {
        QFETCH(int, windowHeight);
        // Releases the fixture from init() before the shell logs in on its own, so the two never
        // exist together; cleanup() then resets an empty pointer, which does nothing.
        m_fixture.reset();
        ShellFixture shell;
        shell.window->resize(1366, windowHeight);
        shell.root->resize(shell.window->size());
        QVERIFY(shell.login(QStringLiteral("demo"), QStringLiteral("#25:0"), QStringLiteral("#21:0"),
            QStringLiteral("Morvelt"), { QStringLiteral("tester") }));
        auto* scaffold = qobject_cast<ZVEditionScaffold*>(shell.root->scaffold());
        QVERIFY(scaffold);
        // Not an assertion: an open drawer is closed before the bench starts, and if none opens
        // within three seconds the test simply goes on.
        if (QTest::qWaitFor([scaffold] { return scaffold->isDrawerOpen(); }, 3000))
            scaffold->closeDrawer();
        scaffold->_ON_StartApplication(ZVApplicationInfo { .componentTag = QStringLiteral("zv-test-app") });
        ZVTestApp* bench = nullptr;
        // Each poll searches again, since the bench may appear only some time after the start. The
        // inner parentheses make the assignment happen before the &&, which in turn keeps page()
        // from being called on a null pointer.
        QTRY_VERIFY((bench = shell.window->findChild<ZVTestApp*>()) && bench->page());
        auto* canvas = qobject_cast<ZVTestCoPlumetta*>(bench->page());
        QVERIFY(canvas);
        QTRY_COMPARE(bench->pageArea()->mapTo(bench->body(), QPoint(0, bench->pageArea()->height())).y(),
            bench->body()->height());
        // The cast gives std::min two arguments of one type. Were boxHeight 900, an area of 800
        // would expect a box of 800, and an area of 1050 a box of 900.
        QTRY_COMPARE(canvas->box()->height(), std::min(bench->pageArea()->height(), int(ZVTestCoPlumetta::boxHeight)));
        QCOMPARE(canvas->box()->width(), int(ZVTestCoPlumetta::boxWidth));
        // The box's rectangle is moved into the area's coordinates first; its own rectangle starts
        // at 0,0 and would hide any offset.
        QVERIFY(bench->pageArea()->rect().contains(
            QRect(canvas->box()->mapTo(bench->pageArea(), QPoint()), canvas->box()->size())));

        ZVExpandableFab* menu = canvas->fab()->fab();
        QVERIFY(menu);
        menu->toggle();
        // Waits for the animation to end as well, because the button's position is measured next
        // and would otherwise be taken on the way.
        QTRY_VERIFY(menu->isOpen() && !menu->isAnimating());
        auto* action = qobject_cast<ZVExpandableFabActionButton*>(canvas->fab()->item(QStringLiteral("loadDemoDesign")));
        QVERIFY(action);
        QAbstractButton* load = action->button();
        QVERIFY(load->isVisible());
        const QRect shown(load->mapTo(shell.window.get(), QPoint()), load->size());
        QVERIFY2(shell.window->rect().contains(shown) && bench->rect().contains(load->mapTo(bench, load->rect().bottomRight())),
            qPrintable(QStringLiteral("%1,%2 %3x%4").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
        int ready = 0;
        // Subscribed before the click so that the event cannot be missed, and cancelled at the end
        // because the handler holds a reference to the local counter.
        auto subscription
            = canvas->bus()->subscribe<CanvasLoadReadyEvent>(canvas, [&ready](const CanvasLoadReadyEvent&) { ++ready; });
        QTest::mouseClick(load, Qt::LeftButton, {}, load->rect().center());
        QTRY_VERIFY_WITH_TIMEOUT(ready > 0, 10000);
        subscription.cancel();
    }

    // The dropdown lists the table in order, the shown page marked; stepping with next visits it in order to the
    // end, and previous back to the start.
    void tableOrder()
    {
        QStringList names;
        for (const auto& [name, page] : table())
            names << name;
        QCOMPARE(ZVTestPages::testPageNames(), names);
        ZVDropdownBase* dropdown = app().dropdown();
        dropdown->open();
        QTRY_VERIFY(dropdown->menu());
        QStringList listed;
        QStringList marked;
        for (const ZVDropdownEntryData& entry : dropdown->menu()->entryData()) {
            listed << entry.label();
            if (entry.selected)
                marked << entry.label();
        }
        QCOMPARE(listed, names);
        // Compared as a list, so that no marked entry or two marked entries fail as well as a
        // wrong one.
        QCOMPARE(marked, QStringList { QStringLiteral("CO plumetta") });
        // The application opens on the sixth entry, so the walk with next has to be brought to the
        // first one before it can cover the whole table.
        dropdown->menu()->choose(0);
        QCOMPARE(app().selectedPage(), names.first());

        // Starts with the page already shown: the 29 rows take 28 clicks. The disabled state of
        // the button is what ends each loop.
        QStringList visited { app().selectedPage() };
        while (!app().nextButton()->isDisabledState()) {
            QTest::mouseClick(app().nextButton(), Qt::LeftButton);
            visited << app().selectedPage();
        }
        QCOMPARE(visited, names);
        QStringList back { app().selectedPage() };
        while (!app().previousButton()->isDisabledState()) {
            QTest::mouseClick(app().previousButton(), Qt::LeftButton);
            back << app().selectedPage();
        }
        // Collected from last to first, so it is turned round before the comparison.
        std::reverse(back.begin(), back.end());
        QCOMPARE(back, names);
    }

    void pages_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("page");
        // The expected class travels as text, so pages() can check a page without including its
        // header.
        for (const auto& [name, page] : table())
            QTest::newRow(qPrintable(name)) << name << page;
    }

    // Every name shows its own page, none the fallback; all but the canvas inside the one scroll container.
    void pages()
    {
        QFETCH(QString, name);
        QFETCH(QString, page);
        // Each row starts from a new application on the canvas page, so the "CO plumetta" row
        // selects the page that is already shown.
        app()._ON_PageSelected(name);
        QCOMPARE(pageName(app().page()), page);
        QCOMPARE(bool(app().scrollContainer()), name != QLatin1String("CO plumetta"));
        // The canvas row ends here, since the checks below need a viewport.
        if (!app().scrollContainer())
            return;
        QVERIFY(app().scrollContainer()->isAncestorOf(app().page()));
        // Whole across: not squeezed, and nothing under the scrollbar or beyond the window.
        QWidget* shown = app().page();
        QWidget* viewport = app().scrollContainer()->viewport();
        QTRY_VERIFY(shown->width() >= shown->sizeHint().width());
        if (name.startsWith(QLatin1String("MD ")))
            QTRY_VERIFY(shown->height() >= shown->sizeHint().height());
        // Maps the page's right edge into the viewport. On failure the message gives the
        // overshoot: a right edge at 1010 in a viewport of 1000 prints 10.
        QTRY_VERIFY2(shown->mapTo(viewport, QPoint(shown->width(), 0)).x() <= viewport->width(),
            qPrintable(QString::number(shown->mapTo(viewport, QPoint(shown->width(), 0)).x() - viewport->width())));
        QVERIFY(viewport->mapTo(&app(), QPoint(viewport->width(), 0)).x() <= app().width());
    }

    void ends_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("previousDisabled");
        QTest::addColumn<bool>("nextDisabled");
        QTest::newRow("first") << QStringLiteral("CO buttons") << true << false;
        QTest::newRow("middle") << QStringLiteral("IO vertx") << false << false;
        QTest::newRow("last") << QStringLiteral("RS icons") << false << true;
    }

    // Previous stands disabled on the first page, next on the last; a disabled button's click changes nothing.
    void ends()
    {
        QFETCH(QString, name);
        QFETCH(bool, previousDisabled);
        QFETCH(bool, nextDisabled);
        app()._ON_PageSelected(name);
        QCOMPARE(app().previousButton()->isDisabledState(), previousDisabled);
        QCOMPARE(app().nextButton()->isDisabledState(), nextDisabled);
        // Only a button expected to be disabled is clicked; the middle row clicks neither, so its
        // last comparison just confirms the selection.
        if (previousDisabled)
            QTest::mouseClick(app().previousButton(), Qt::LeftButton);
        if (nextDisabled)
            QTest::mouseClick(app().nextButton(), Qt::LeftButton);
        QCOMPARE(app().selectedPage(), name);
    }

    // In a window of the least width the header's buttons stand whole on screen, and every page lies within it.
    void theHeaderFitsTheLeastWindow()
    {
        app().resize(1260, 768);
        app()._ON_PageSelected(QStringLiteral("MD checkBox"));
        // The casts give both buttons one pointer type, without which the element type of the
        // braced list could not be deduced.
        for (const QWidget* button :
            { static_cast<QWidget*>(app().previousButton()), static_cast<QWidget*>(app().nextButton()) }) {
            const QRect shown(button->mapTo(&app(), QPoint(0, 0)), button->size());
            QTRY_VERIFY2(app().rect().contains(shown),
                qPrintable(QStringLiteral("%1,%2 %3x%4")
                               .arg(shown.x())
                               .arg(shown.y())
                               .arg(shown.width())
                               .arg(shown.height())));
        }
    }

    // The pages that scroll share one container: its offset carries over, limited to the next page's length;
    // the canvas page drops it, and the container after it starts at the top.
    void scrollOffsetCarriesOver()
    {
        app()._ON_PageSelected(QStringLiteral("CO buttons"));
        // The guarded pointer turns null when the container is destroyed, which the check after
        // the canvas page relies on. The bar below is a raw pointer and must not be used from that
        // point on.
        QPointer<ZVScrollContainer> scroll = app().scrollContainer();
        QScrollBar* bar = scroll->verticalScrollBar();
        // A scroll bar clamps its value to its maximum, so setting 300 before the layout has given
        // it that range would store less.
        QTRY_VERIFY(bar->maximum() > 300);
        bar->setValue(300);
        app()._ON_PageSelected(QStringLiteral("CO color"));
        QCOMPARE(app().scrollContainer(), scroll.data());
        // The maximum is read anew on each poll while the new page is laid out: a range of 500
        // keeps 300, a range of 180 cuts it to 180.
        QTRY_COMPARE(bar->value(), std::min(300, bar->maximum()));
        app()._ON_PageSelected(QStringLiteral("CO tabbedPages"));
        // Holds for a page whose range is no longer than the offset carried over; if the page fits
        // entirely, both sides are 0.
        QTRY_COMPARE(bar->value(), bar->maximum());
        app()._ON_PageSelected(QStringLiteral("CO plumetta"));
        // Checked without waiting, so the container has to be gone by the time the handler
        // returns.
        QVERIFY(!scroll);
        app()._ON_PageSelected(QStringLiteral("CO buttons"));
        QVERIFY(app().scrollContainer());
        QCOMPARE(app().scrollContainer()->verticalScrollBar()->value(), 0);
    }

    // A switch disposes the page shown (the log page's timer with it); choosing the shown page again keeps it.
    void switchDisposesThePage()
    {
        app()._ON_PageSelected(QStringLiteral("CO logViewer"));
        QPointer<QWidget> logPage = app().page();
        QVERIFY(qobject_cast<ZVTestCoLogViewer*>(logPage.data()));
        QTRY_VERIFY(qobject_cast<ZVTestCoLogViewer*>(logPage.data())->timer().isActive());
        app()._ON_PageSelected(QStringLiteral("CO logViewer"));
        QCOMPARE(app().page(), logPage.data());
        app()._ON_PageSelected(QStringLiteral("CO chart"));
        QVERIFY(!logPage);
        app()._ON_PageSelected(QStringLiteral("CO logViewer"));
        QVERIFY(app().page() != nullptr);
        // Read straight after the switch, before the event loop can deliver a tick of the new
        // page's timer; lines here would mean that the old store was still in use.
        QVERIFY(qobject_cast<ZVTestCoLogViewer*>(app().page())->store()->isEmpty());
    }

    // The log page shows the lines it makes, each at its full height below the one before, from the top of its box.
    void logPageShowsItsLines()
    {
        app()._ON_PageSelected(QStringLiteral("CO logViewer"));
        auto* page = qobject_cast<ZVTestCoLogViewer*>(app().page());
        QVERIFY(page);
        // At one line per 50 ms, forty lines take about two seconds. The layout check below
        // requires the same number of message widgets.
        QTRY_VERIFY_WITH_TIMEOUT(page->viewer()->shownMessages().size() >= 40, 10000);
        QWidget* box = page->findChild<QWidget*>(QStringLiteral("logViewerBox"));
        QVERIFY(box);
        // Returns the reason as text, so a failed comparison prints what was wrong; an empty
        // string means that all is in place. Lines keep arriving, so each poll measures afresh.
        const auto laidOut = [page, box]() -> QString {
            QList<QWidget*> messages = page->viewer()->findChildren<QWidget*>(QStringLiteral("message"));
            if (messages.size() < 40)
                return QStringLiteral("fewer than forty lines");
            // Starting at -1 lets the first line begin at 0. A line of height 18 at 0 has its
            // bottom at 17, so the next passes at 18 and is refused at 17. This relies on child
            // order being the order on screen.
            int bottom = -1;
            for (QWidget* message : std::as_const(messages)) {
                if (!message->isVisible())
                    return QStringLiteral("a hidden line");
                const QRect place(message->mapTo(box, QPoint(0, 0)), message->size());
                if (place.top() <= bottom)
                    return QStringLiteral("a line over the one before");
                // A widget whose height does not depend on its width answers -1 here, so the
                // font's height serves as the lower bound.
                const int needed = message->heightForWidth(message->width());
                if (place.height() < std::max(needed, message->fontMetrics().height()))
                    return QStringLiteral("a line cut to %1 px").arg(place.height());
                bottom = place.bottom();
            }
            // Only the first line has to lie inside the box; later ones may run past its foot.
            const QRect first(messages.first()->mapTo(box, QPoint(0, 0)), messages.first()->size());
            return box->rect().contains(first) ? QString() : QStringLiteral("the first line outside the box");
        };
        QTRY_COMPARE(laidOut(), QString());
    }

    // A name without a page shows the red box with the name and " not implemented yet"; the header still works.
    void fallback()
    {
        QVERIFY(!ZVTestPages::createTestPage(QStringLiteral("CO nothing"), nullptr));
        // The lookup is case-sensitive: the lower-case spelling of an existing name finds no page.
        QVERIFY(!ZVTestPages::createTestPage(QStringLiteral("co buttons"), nullptr));
        app()._ON_PageSelected(QStringLiteral("CO nothing"));
        QCOMPARE(pageName(app().page()), QStringLiteral("<fallback>"));
        QCOMPARE(app().page()->size(), QSize(400, 100));
        const QLabel* text = app().page()->findChild<QLabel*>();
        QCOMPARE(text->text(), QStringLiteral("CO nothing not implemented yet"));
        app()._ON_PageSelected(QStringLiteral("CO chart"));
        QCOMPARE(pageName(app().page()), QStringLiteral("ZVTestCoChart"));
    }

    void caption_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Dutch") << QStringLiteral("nl_NL") << QStringLiteral("Test applicatie");
        QTest::newRow("English") << QStringLiteral("en_US") << QStringLiteral("Test application");
    }

    void caption()
    {
        QFETCH(QString, locale);
        QFETCH(QString, caption);
        QWidget context;
        context.setLocale(QLocale(locale));
        // caption() returns a callable, hence the second pair of parentheses; it is called while
        // the context widget that supplies the locale is still alive.
        QCOMPARE(app().caption(&context)(), caption);
    }
};

// Supplies main() with the application object that the widgets need. The moc file is included
// after it because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestZVTestApp)
#include "tst_zv_test_app.moc"
