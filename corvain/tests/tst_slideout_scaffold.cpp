/*
 * Builds the frame of a side panel inside a real 1200 by 700 window and checks the geometry,
 * visibility and focus of its parts. Qt Test runs init() and cleanup() around each test and data
 * row, so place() puts its scaffold in a fresh window. Layout, scroll ranges and the width
 * animation settle only in the event loop; results that depend on them are read with the QTRY_
 * macros, which process events until the value fits or a timeout passes.
 */
#include "widgets/slideout/zv_slideout_scaffold.h"

#include "pkg_widgets/scroll/zv_scroll_container.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

// The frame of the side panels: header, content or loading indicator, footer, width and scrolling.
class TstSlideoutScaffold : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;

    // The window becomes the parent and deletes the scaffold, so the returned pointer is valid
    // until cleanup(). The window has no layout, hence the explicit geometry. The child is made
    // before show(), because Qt does not show a child that is added to an already visible window.
    ZVSlideoutScaffold* place(ZVSlideoutScaffold::Config config)
    {
        auto* scaffold = new ZVSlideoutScaffold(std::move(config), m_window.get());
        scaffold->setGeometry(0, 0, m_window->width(), m_window->height());
        m_window->show();
        return scaffold;
    }

private slots:
    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(1200, 700);
    }

    void cleanup() { m_window.reset(); }

    void loadingShowsTheIndicatorInPlaceOfTheContent()
    {
        auto* content = new QLabel(QStringLiteral("Formulier"));
        auto* save = new QPushButton(QStringLiteral("Opslaan"));
        ZVSlideoutScaffold* scaffold
            = place({ .componentId = QStringLiteral("c1"), .isLoading = true, .content = content, .footer = { save } });
        // Loading replaces only the content: header and footer keep their place and their height
        // of 56.
        QVERIFY(scaffold->header()->isVisible());
        QVERIFY(scaffold->footerBar() && scaffold->footerBar()->isVisible());
        QVERIFY(scaffold->progressIndicator()->isVisible());
        QVERIFY(!content->isVisible());
        QCOMPARE(scaffold->header()->height(), 56);
        QCOMPARE(scaffold->footerBar()->height(), 56);
        scaffold->setLoading(false);
        QVERIFY(content->isVisible());
        QVERIFY(!scaffold->progressIndicator()->isVisible());
        QVERIFY(save->isVisible());
    }

    void withoutFooterTheContentReachesTheBottom()
    {
        auto* content = new QLabel(QStringLiteral("Formulier"));
        content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        ZVSlideoutScaffold* scaffold = place({ .componentId = QStringLiteral("c2"), .content = content });
        QVERIFY(!scaffold->footerBar());
        // Maps the label's bottom edge into window coordinates; with no footer it has to land on
        // 700.
        QTRY_COMPARE(content->mapTo(m_window.get(), QPoint(0, content->height())).y(), m_window->height());
    }

    void widthFollowsFullWidth_data()
    {
        QTest::addColumn<bool>("animated");
        QTest::addColumn<bool>("modal");
        QTest::newRow("animated") << true << false;
        QTest::newRow("at once") << false << false;
        QTest::newRow("modal at the right edge") << false << true;
    }

    void widthFollowsFullWidth()
    {
        QFETCH(bool, animated);
        QFETCH(bool, modal);
        ZVSlideoutScaffold* scaffold
            = place({ .componentId = QStringLiteral("c3"), .modal = modal, .animated = animated });
        QTRY_COMPARE(scaffold->panel()->width(), 640);
        // The panel's right edge, local x 640, must meet the window's at 1200, so a modal panel
        // starts at x 560.
        if (modal)
            QCOMPARE(scaffold->panel()->mapTo(m_window.get(), QPoint(640, 0)).x(), m_window->width());
        scaffold->setFullWidth(true);
        if (animated) {
            // Checked without waiting: no events have run since setFullWidth(), so the animation
            // cannot have finished and the width is still below its end value.
            QCOMPARE(scaffold->widthAnimation()->state(), QAbstractAnimation::Running);
            QCOMPARE(scaffold->widthAnimation()->duration(), 300);
            QCOMPARE(scaffold->widthAnimation()->endValue().toInt(), 1200);
            QVERIFY(scaffold->panel()->width() < 1200);
        }
        QTRY_COMPARE(scaffold->panel()->width(), 1200);
    }

    void scrollToTop()
    {
        auto* tall = new QWidget;
        tall->setMinimumHeight(3000);
        ZVSlideoutScaffold* scrolling
            = place({ .componentId = QStringLiteral("c4"), .scrollable = true, .padded = true, .content = tall });
        // setValue() clamps to the scroll range. Before the 3000 high content is laid out the
        // maximum is 0, the bar would stay at 0 and the last check would pass without any
        // scrolling.
        QTRY_VERIFY(scrolling->scrollContainer()->verticalScrollBar()->maximum() > 0);
        scrolling->scrollContainer()->verticalScrollBar()->setValue(1000);
        scrolling->doScrollToTop();
        QTRY_COMPARE(scrolling->scrollContainer()->verticalScrollBar()->value(), 0);

        ZVSlideoutScaffold* fixed = place({ .componentId = QStringLiteral("c5"), .content = new QLabel });
        QVERIFY(!fixed->scrollContainer());
        // Has no scroll area to act on; the test passes if the call simply returns.
        fixed->doScrollToTop();
    }

    // The content moves out of the frame's scroll area and back: the same widgets, shown again, and with the focus
    // they had while on screen; also while the frame shows its loading indicator.
    void scrollableCanBeSwitched_data()
    {
        QTest::addColumn<bool>("loading");
        QTest::newRow("content shown") << false;
        QTest::newRow("while loading") << true;
    }
    void scrollableCanBeSwitched()
    {
        QFETCH(bool, loading);
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        auto* input = new QLineEdit;
        layout->addWidget(input);
        content->setMinimumHeight(3000);
        ZVSlideoutScaffold* scaffold = place(
            { .componentId = QStringLiteral("c6"), .scrollable = true, .padded = true, .content = content });
        // hasFocus() is true only in the active window, so activation has to come before the focus
        // checks.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        input->setFocus();
        QTRY_VERIFY(input->hasFocus());
        scaffold->setLoading(loading);

        scaffold->setScrollable(false);
        QVERIFY(!scaffold->isScrollable());
        QVERIFY(!scaffold->scrollContainer());
        // The old scroll area must be gone from the object tree at once, not just hidden.
        QVERIFY(!scaffold->findChild<QScrollArea*>());
        QVERIFY(scaffold->isAncestorOf(content));
        scaffold->doScrollToTop();
        scaffold->setLoading(false);
        QVERIFY(content->isVisible());
        // Hiding the content while loading takes the focus from the input, so the focus is
        // demanded only in the other row.
        QVERIFY(loading || input->hasFocus());
        // Without the scroll area the content stands inside the padding on all four sides.
        QTRY_COMPARE(content->mapTo(scaffold, QPoint(0, 0)), QPoint(20, ZVSlideoutScaffold::barHeight + 20));
        // 20 of padding on the left and on the right: a panel of 640 leaves 600.
        QCOMPARE(content->width(), scaffold->panel()->width() - 40);

        scaffold->setLoading(loading);
        scaffold->setScrollable(true);
        scaffold->setLoading(false);
        QVERIFY(scaffold->scrollContainer());
        // Comparing pointers shows that the very same widget went back in.
        QCOMPARE(scaffold->scrollContainer()->child(), content);
        QVERIFY(content->isVisible());
        QVERIFY(loading || input->hasFocus());
        QTRY_VERIFY(scaffold->scrollContainer()->verticalScrollBar()->maximum() > 0);
    }
};

QTEST_MAIN(TstSlideoutScaffold)
#include "tst_slideout_scaffold.moc"
