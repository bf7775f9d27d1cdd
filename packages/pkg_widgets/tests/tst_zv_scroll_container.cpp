/*
 * Containers are filled with content larger or smaller than their view, and the tests check where
 * the scroll bar ends up, when the prompt and focus ring show, and how padding and row heights
 * come out. Jumps are first checked as pending with their delay and then awaited in real time, so
 * the QTRY macros, which keep events running, do the waiting. Checks of geometry, focus or pixels
 * wait until the window is exposed or active, because layout and focus are not settled before.
 */
#include "pkg_widgets/scroll/zv_custom_scroll_behavior.h"
#include "pkg_widgets/scroll/zv_scroll_container.h"
#include "pkg_widgets/scroll/zv_scrollbar.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QScroller>
#include <QTest>
#include <QVBoxLayout>

// Qt Test keeps table values as QVariant, so the options must be a known metatype before they can
// be a column.
Q_DECLARE_METATYPE(ZVScrollContainer::Options)

namespace {

// The minimum size keeps a layout from squeezing the content into the view, which gives the bar a
// range. The widget comes back without a parent, so the caller has to hand it to an owner; the
// tests here pass it straight to a container.
QWidget* tallContent(int height = 3000, int width = 200)
{
    auto* content = new QWidget;
    content->setMinimumSize(width, height);
    return content;
}

} // namespace

class TstZVScrollContainer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scrollToBottom_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("force");
        QTest::addColumn<int>("delay");

        // A delay of 0 marks the case where no jump is expected. Without force only a bar at
        // either end may jump, so a reader in the middle is left alone.
        QTest::newRow("middle without force stays") << "middle" << false << 0;
        QTest::newRow("top without force") << "top" << false << 250;
        QTest::newRow("bottom without force") << "bottom" << false << 250;
        QTest::newRow("middle with force") << "middle" << true << 50;
        QTest::newRow("top with force") << "top" << true << 50;
    }

    void scrollToBottom()
    {
        QFETCH(QString, from);
        QFETCH(bool, force);
        QFETCH(int, delay);

        ZVScrollContainer container(tallContent());
        container.resize(300, 400);
        container.show();
        QVERIFY(QTest::qWaitForWindowExposed(&container));
        QScrollBar* bar = container.verticalScrollBar();
        // A long range keeps the middle position well away from both ends, so the three starting
        // points are clearly different cases.
        QVERIFY(bar->maximum() > 1000);
        const int start = from == QLatin1String("top") ? 0
            : from == QLatin1String("bottom")          ? bar->maximum()
                                                       : bar->maximum() / 2;
        bar->setValue(start);

        container.doScrollToBottom(force);
        if (delay == 0) {
            // No pending jump means an empty optional, which differs from a jump with a delay of
            // 0.
            QVERIFY(!container.pendingJumpDelay());
            QCOMPARE(bar->value(), start);
            return;
        }
        // The planned delay is compared rather than measured, so a slow machine cannot upset the
        // test. The bar must not have moved yet, as no events have run since the call.
        QCOMPARE(container.pendingJumpDelay(), std::optional<int>(delay));
        QCOMPARE(bar->value(), start);
        QTRY_COMPARE(bar->value(), bar->maximum());
    }

    void scrollToTopAfterAMoment()
    {
        ZVScrollContainer container(tallContent());
        container.resize(300, 400);
        container.show();
        QVERIFY(QTest::qWaitForWindowExposed(&container));
        container.verticalScrollBar()->setValue(700);
        container.doScrollToTop();
        QCOMPARE(container.pendingJumpDelay(), std::optional<int>(50));
        QCOMPARE(container.verticalScrollBar()->value(), 700);
        QTRY_COMPARE(container.verticalScrollBar()->value(), 0);
    }

    void promptOfferedFarDownAndScrollsBack()
    {
        ZVScrollContainer container(tallContent());
        container.resize(300, 400);
        container.show();
        QVERIFY(QTest::qWaitForWindowExposed(&container));
        ZVScrollToTopPrompt* prompt = container.prompt();
        // The limit is exclusive: at 500 the prompt is not yet offered, one pixel further it is.
        container.verticalScrollBar()->setValue(500);
        QVERIFY(!prompt->isOffered());
        container.verticalScrollBar()->setValue(501);
        QVERIFY(prompt->isOffered());
        // The prompt grows in over time, so the click waits until it has its full size.
        QTRY_COMPARE(prompt->growth(), 1.0);
        QVERIFY(prompt->isVisible());
        QTest::mouseClick(prompt, Qt::LeftButton);
        // The click must start the way back at once. The bar then reaches 0 over time, and the
        // prompt hides after that.
        QVERIFY(prompt->isScrollingBack());
        QTRY_COMPARE(container.verticalScrollBar()->value(), 0);
        QTRY_VERIFY(!prompt->isVisible());
    }

    // The ring shows while the area has the keys and goes with them, also when the area was resized meanwhile.
    void focusRingGoesWithTheKeys()
    {
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* container = new ZVScrollContainer(tallContent());
        // A second widget that can take the focus lets it leave the container while the window
        // stays active.
        auto* other = new QLabel(QStringLiteral("other"));
        other->setFocusPolicy(Qt::StrongFocus);
        column->addWidget(container);
        column->addWidget(other);
        container->setFocusPolicy(Qt::StrongFocus);
        window.resize(300, 400);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The ring is recognised as one more visible direct child, so the test needs no knowledge
        // of its type. Children deeper down, such as the content, are not counted.
        const auto shownChildren = [container] {
            qsizetype shown = 0;
            for (const QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                shown += child->isVisible() ? 1 : 0;
            return shown;
        };
        // The count without a ring is only valid while the container lacks the focus, so the focus
        // is moved away explicitly first.
        other->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(other->hasFocus());
        const qsizetype without = shownChildren();
        container->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(container->hasFocus());
        QTRY_COMPARE(shownChildren(), without + 1);
        // The new size has to reach the container through the layout before the focus moves on, or
        // the resize would not be part of what is tested.
        window.resize(320, 420);
        QTRY_COMPARE(container->width(), window.width() - column->contentsMargins().left()
                - column->contentsMargins().right());
        other->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(other->hasFocus());
        QCOMPARE(shownChildren(), without);
    }

    // A click beside the content gives the area the keys and its ring, which must leave the content's first and
    // last letters readable, whatever padding the area was asked for.
    void ringStandsClearOfTheContent_data()
    {
        QTest::addColumn<ZVScrollContainer::Options>("options");
        QTest::newRow("vertical") << ZVScrollContainer::Options {};
        // An explicit QMargins() asks for zero padding, which is a different case from the row
        // above, where none is asked for.
        QTest::newRow("no padding") << ZVScrollContainer::Options { .padding = QMargins() };
        QTest::newRow("padding of its own") << ZVScrollContainer::Options { .padding = QMargins(20, 20, 20, 20) };
        QTest::newRow("both axes") << ZVScrollContainer::Options { .bothAxes = true };
    }
    void ringStandsClearOfTheContent()
    {
        QFETCH(ZVScrollContainer::Options, options);
        auto* column = new QWidget;
        auto* layout = new QVBoxLayout(column);
        // With no margins of its own the column puts its labels right at the edge of the content,
        // where a ring would cover them first.
        layout->setContentsMargins(0, 0, 0, 0);
        QList<QLabel*> labels;
        for (int n = 1; n <= 30; ++n) {
            labels << new QLabel(QStringLiteral("Wwww field %1").arg(n));
            layout->addWidget(labels.last());
        }
        QWidget window;
        auto* container = new ZVScrollContainer(column, options, &window);
        container->resize(300, 200);
        window.resize(300, 200);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QColor ring = container->palette().color(QPalette::Highlight);
        // The region is grabbed from the window rather than from the widget alone, so that a ring
        // lying over the widget is in the picture. Pixels count when they match the highlight
        // colour exactly; the mask leaves out alpha.
        const auto ringOver = [&](const QWidget* widget) {
            const QImage image = window.grab(QRect(widget->mapTo(&window, QPoint()), widget->size())).toImage();
            int count = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x)
                    count += (image.pixel(x, y) & 0xFFFFFF) == (ring.rgb() & 0xFFFFFF) ? 1 : 0;
            }
            return count;
        };
        // A plain label ignores the press, so it travels up through the parents and gives the area
        // the focus.
        QTest::mouseClick(labels.first(), Qt::LeftButton, {}, QPoint(labels.first()->width() - 2, 2));
        QTRY_VERIFY(container->hasFocus());
        // The ring must really be painted, or finding none of its colour over the labels would
        // prove nothing.
        QTRY_VERIFY(ringOver(container) > 100);
        const QRect view(QPoint(), container->viewport()->size());
        for (const QLabel* label : std::as_const(labels)) {
            // Labels cut off by the edge of the view are skipped, since the ring may run across
            // them there.
            if (view.contains(QRect(label->mapTo(container->viewport(), QPoint()), label->size())))
                QVERIFY2(
                    ringOver(label) == 0, qPrintable(QStringLiteral("the ring lies over '%1'").arg(label->text())));
        }
        // At the end of the range the last label comes closest to the lower edge, so it is checked
        // once it is wholly in view.
        container->verticalScrollBar()->setValue(container->verticalScrollBar()->maximum());
        QTRY_VERIFY(view.contains(QRect(labels.last()->mapTo(container->viewport(), QPoint()), labels.last()->size())));
        QVERIFY2(ringOver(labels.last()) == 0, "the ring lies over the last line");
    }

    void axesAndPadding()
    {
        ZVScrollContainer vertical(tallContent());
        QCOMPARE(vertical.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(vertical.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(qobject_cast<ZVScrollbar*>(vertical.verticalScrollBar()));
        // Without padding the content stands clear of the ring, the bar at its right.
        const int ring = ZVScrollContainer::ringRoom;
        QCOMPARE(vertical.padding(), QMargins(ring, ring, 0, ring));
        // Content is dragged with the mouse as well as by touch.
        QVERIFY(QScroller::hasScroller(vertical.viewport()));

        // The content is 800 high and 900 wide, larger than the 300 by 300 view in both
        // directions, so both bars get a range.
        ZVScrollContainer both(tallContent(800, 900), { .bothAxes = true });
        QCOMPARE(both.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        both.resize(300, 300);
        both.show();
        QVERIFY(QTest::qWaitForWindowExposed(&both));
        // Without padding 20 stays free below the content.
        QCOMPARE(both.widget()->height() - both.child()->geometry().bottom() - 1, 20);
        QVERIFY(both.horizontalScrollBar()->maximum() > 0);

        ZVScrollContainer padded(tallContent(), { .padding = QMargins(5, 6, 7, 8) });
        padded.resize(300, 300);
        padded.show();
        QVERIFY(QTest::qWaitForWindowExposed(&padded));
        QCOMPARE(padded.child()->geometry().topLeft(), QPoint(5, 6));
    }

    // Rows that may shrink below what they show keep their natural height once the content is taller than the view.
    void rowsKeepTheirHeightWhenTheContentScrolls_data()
    {
        QTest::addColumn<bool>("wrapped");
        // Wrapped labels get their height from their width, a different path through the layout
        // than plain ones, so both are tried.
        QTest::newRow("lines") << false;
        QTest::newRow("wrapped lines") << true;
    }
    void rowsKeepTheirHeightWhenTheContentScrolls()
    {
        QFETCH(bool, wrapped);
        auto* column = new QWidget;
        auto* layout = new QVBoxLayout(column);
        QList<QLabel*> rows;
        for (int i = 0; i < 12; ++i) {
            auto* row = new QLabel(QStringLiteral("first line\nsecond line\nthird line"));
            row->setWordWrap(wrapped);
            // The explicit minimum replaces the label's own, so the layout is allowed to squeeze
            // three lines of text into 10 pixels. Twelve such rows would then fit the view if the
            // container did not hold them at their natural height.
            row->setMinimumHeight(10);
            layout->addWidget(row);
            rows << row;
        }
        ZVScrollContainer container(column);
        container.resize(300, 200);
        container.show();
        QVERIFY(QTest::qWaitForWindowExposed(&container));
        for (QLabel* row : std::as_const(rows))
            QVERIFY2(row->height() >= 3 * row->fontMetrics().lineSpacing(), qPrintable(QString::number(row->height())));
        QVERIFY(container.verticalScrollBar()->maximum() > 0);

        // Content shorter than the view still fills it.
        ZVScrollContainer roomy(new QLabel(QStringLiteral("one line")));
        roomy.resize(300, 400);
        roomy.show();
        QVERIFY(QTest::qWaitForWindowExposed(&roomy));
        QCOMPARE(roomy.widget()->height(), roomy.viewport()->height());
        QCOMPARE(roomy.verticalScrollBar()->maximum(), 0);
    }
};

QTEST_MAIN(TstZVScrollContainer)
#include "tst_zv_scroll_container.moc"
