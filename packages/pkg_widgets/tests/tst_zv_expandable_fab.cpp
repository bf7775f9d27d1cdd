/*
 * Opens and closes ZVExpandableFab with mouse clicks and direct toggle() calls, and checks where
 * its action buttons come to rest and which of its own buttons take presses. One data-driven test
 * covers the placing in the circular, horizontal and vertical modes. The others follow a fab
 * through a full open and close, turn it round half way, put one fab inside another, and disable
 * one. Because the movement runs in the event loop, the tests wait on progress(),
 * controllerValue() or isAnimating() before they read end values.
 */
#include "pkg_widgets/display/zv_badge.h"
#include "pkg_widgets/fabs/zv_expandable_fab.h"
#include "pkg_widgets/fabs/zv_fab_button.h"

#include <QTest>

namespace {

// The lambda copies the presses pointer, so the counter has to outlive the buttons; with null a
// press counts nothing. The buttons start without a parent.
QList<QWidget*> actions(int count, int* presses = nullptr)
{
    QList<QWidget*> list;
    for (int i = 0; i < count; ++i)
        list << new ZVExpandableFabActionButton(
            [presses] {
                if (presses)
                    ++*presses;
            },
            ZVIcons::shapeRectangle, QColor(0xFF005CB2), QStringLiteral("Vorm %1").arg(i));
    return list;
}

// Distances of a placed button's right and bottom edges from the fab's.
QPoint edges(const ZVExpandableFab& fab, const QWidget* button)
{
    // QRect::right() and bottom() name the last pixel inside, hence the - 1. In a fab of 500 by
    // 500, a button with right() 495 and bottom() 445 gives (4, 54). geometry() is relative to the
    // button's parent, so the result holds as long as that parent shares the fab's origin.
    return QPoint(fab.width() - 1 - button->geometry().right(), fab.height() - 1 - button->geometry().bottom());
}

} // namespace

class TstZVExpandableFab : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each entry of groups is the size of one inner list, and button counts through all the groups
    // in order: with { 2, 1 }, index 2 is the one button of the second group. edge is what edges()
    // should give once the fab is fully open.
    void unfoldsIntoPlace_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("groups");
        QTest::addColumn<bool>("rotateFirst");
        QTest::addColumn<int>("button");
        QTest::addColumn<QPoint>("edge");
        QTest::addColumn<bool>("rotates");

        QTest::newRow("circular single button lies to the left")
            << int(ZVExpandableFabMode::circular) << QList<int> { 1 } << false << 0 << QPoint(54, 4) << true;
        // The single circular button lay 50 further left than the corner distance of 4; this one
        // lies the same 50 further up.
        QTest::newRow("circular last of three points up")
            << int(ZVExpandableFabMode::circular) << QList<int> { 2, 1 } << false << 2 << QPoint(4, 54) << true;
        // Index 3 opens the second row, 50 above the first (54 against 4). With rotateFirst on,
        // this first button of a row rotates, while index 2 in the next case, the last of its row,
        // does not.
        QTest::newRow("horizontal second row first button")
            << int(ZVExpandableFabMode::horizontal) << QList<int> { 3, 3 } << true << 3 << QPoint(79, 54) << true;
        QTest::newRow("horizontal row end")
            << int(ZVExpandableFabMode::horizontal) << QList<int> { 3, 3 } << true << 2 << QPoint(179, 4) << false;
        // Index 1 also opens a group, but rotateFirst is off here, so it does not rotate.
        QTest::newRow("vertical second button")
            << int(ZVExpandableFabMode::vertical) << QList<int> { 1, 1 } << false << 1 << QPoint(4, 129) << false;
    }

    void unfoldsIntoPlace()
    {
        QFETCH(int, mode);
        QFETCH(QList<int>, groups);
        QFETCH(bool, rotateFirst);
        QFETCH(int, button);
        QFETCH(QPoint, edge);
        QFETCH(bool, rotates);

        QList<QList<QWidget*>> children;
        for (const int size : groups)
            children << actions(size);
        QWidget host;
        host.resize(500, 500);
        auto* fab = new ZVExpandableFab(children, ZVIcons::tool, QColor(0xFF2196F3), ZVExpandableFabMode(mode),
            { .rotateFirst = rotateFirst }, &host);
        // The fab fills the host, so the distances are measured in an area of 500 by 500.
        fab->setGeometry(host.rect());
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        ZVExpandingActionButton* placed = fab->actionButtons().at(button);
        // The slot is known before the fab has ever opened, while the button itself is still
        // hidden.
        QCOMPARE(placed->slot().rotate, rotates);
        QVERIFY(!placed->isVisible());

        QTest::mouseClick(fab->openButton(), Qt::LeftButton);
        QVERIFY(fab->isOpen());
        // isOpen() turns true on the click itself, but the buttons are still under way then.
        // Position, opacity and rotation are final once progress() reaches 1.0.
        QTRY_COMPARE(fab->progress(), 1.0);
        QVERIFY(placed->isVisible());
        QCOMPARE(placed->opacity(), 1.0);
        QCOMPARE(placed->rotationDegrees(), 0.0);
        // The space below a button in rows and columns lies inside its slot.
        QCOMPARE(edges(*fab, placed), edge);
    }

    void foldsBackAndTheOpenButtonGivesWay()
    {
        // Declared before host, so that it is destroyed after the buttons whose lambdas point to
        // it.
        int presses = 0;
        QWidget host;
        host.resize(400, 400);
        auto* fab = new ZVExpandableFab(
            { actions(2, &presses) }, ZVIcons::tool, QColor(0xFF2196F3), ZVExpandableFabMode::circular, {}, &host);
        fab->setGeometry(host.rect());
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QVERIFY(fab->closeButton());
        QCOMPARE(fab->openButtonScale(), 1.0);

        QTest::mouseClick(fab->openButton(), Qt::LeftButton);
        QTRY_VERIFY(!fab->isAnimating());
        // At rest the open button has shrunk to 0.7 and faded out entirely. A widget with opacity
        // 0 would still take clicks, so its layer must also let mouse events through to what lies
        // below.
        QCOMPARE(fab->openButtonScale(), 0.7);
        QCOMPARE(fab->openButtonOpacity(), 0.0);
        QVERIFY(fab->openLayer()->testAttribute(Qt::WA_TransparentForMouseEvents));

        // actionButtons() returns the moving wrappers; child() is the widget that actions() made,
        // and its inner button is what takes the click.
        auto* action = qobject_cast<ZVExpandableFabActionButton*>(fab->actionButtons().at(0)->child());
        QTest::mouseClick(action->button(), Qt::LeftButton);
        QCOMPARE(presses, 1);

        QTest::mouseClick(fab->closeButton(), Qt::LeftButton);
        // The state flips at once, before the buttons have folded back, so the end values need a
        // wait of their own.
        QVERIFY(!fab->isOpen());
        QTRY_VERIFY(!fab->isAnimating());
        QCOMPARE(fab->progress(), 0.0);
        QCOMPARE(fab->openButtonScale(), 1.0);
        QCOMPARE(fab->openButtonOpacity(), 1.0);
        QVERIFY(!fab->openLayer()->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(!fab->actionButtons().at(0)->isVisible());
    }

    void secondPressReversesFromWhereItIs()
    {
        ZVExpandableFab fab({ actions(1) }, ZVIcons::tool, QColor(0xFF2196F3));
        fab.resize(300, 300);
        fab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fab));
        fab.toggle();
        // Past 0.2 the move is clearly away from its start, so a jump to either end would show up
        // in the next comparison.
        QTRY_VERIFY(fab.controllerValue() > 0.2);
        // No events are handled between this reading and the one after the second toggle(), so the
        // two should nearly agree. From 0.25, a jump to 1 would differ by 0.75, far over the 0.02
        // allowed.
        const double turned = fab.controllerValue();
        fab.toggle();
        // The move back starts where the move out was, not at either end.
        QVERIFY(std::abs(fab.controllerValue() - turned) < 0.02);
        QTRY_VERIFY(fab.controllerValue() < turned);
        QTRY_COMPARE(fab.controllerValue(), 0.0);
        QVERIFY(!fab.isOpen());
    }

    void nestedButtonIsSmallBadgedAndStays()
    {
        // Built first and without a parent, because it is handed to the outer fab as one of its
        // actions; that is what makes it nested.
        auto* inner
            = new ZVExpandableFab({ actions(2) }, ZVIcons::layers, QColor(0xFF4CAF50), ZVExpandableFabMode::vertical);
        QWidget host;
        host.resize(500, 500);
        auto* outer = new ZVExpandableFab(
            { { inner }, actions(1) }, ZVIcons::tool, QColor(0xFF2196F3), ZVExpandableFabMode::horizontal, {}, &host);
        outer->setGeometry(host.rect());
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        QVERIFY(inner->isNested());
        QVERIFY(!outer->isNested());
        QVERIFY(!inner->closeButton());
        QCOMPARE(inner->openButton()->diameter(), 42);
        QVERIFY(inner->findChild<ZVBadge*>());
        // Starting from an action of the inner fab, of() finds the inner fab and not the outer one
        // around it.
        QCOMPARE(ZVExpandableFab::of(inner->actionButtons().at(0)->child()), inner);

        // The inner fab is an action of the outer one, so the outer has to be unfolded before its
        // open button can be clicked.
        outer->toggle();
        QTRY_VERIFY(!outer->isAnimating());
        QTest::mouseClick(inner->openButton(), Qt::LeftButton);
        QVERIFY(inner->isOpen());
        QTRY_VERIFY(!inner->isAnimating());
        // Unlike the open button of a fab that stands alone, this one neither fades nor shrinks: a
        // nested fab has no close button to take its place.
        QCOMPARE(inner->openButtonOpacity(), 1.0);
        QCOMPARE(inner->openButtonScale(), 1.0);
        QVERIFY(inner->actionButtons().at(1)->isVisible());
    }

    void disabledNeverOpens()
    {
        // Kept in a variable because a disabled fab lists no action buttons, so the widgets can be
        // reached through this list alone.
        auto children = actions(2);
        ZVExpandableFab fab(
            { children }, ZVIcons::tool, QColor(0xFF2196F3), ZVExpandableFabMode::circular, { .disabled = true });
        fab.resize(300, 300);
        fab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fab));
        QVERIFY(fab.disabledButton());
        QVERIFY(!fab.openButton());
        QCOMPARE(fab.disabledButton()->background(), QColor(0xFFDCDCDC));
        QTest::mouseClick(fab.disabledButton(), Qt::LeftButton);
        // Calling toggle() directly must be refused as well, not just the click.
        fab.toggle();
        QVERIFY(!fab.isOpen());
        QVERIFY(fab.actionButtons().isEmpty());
        QVERIFY(!children.at(0)->isVisible());
    }
};

// The class with Q_OBJECT is declared in a .cpp, so its moc output has to be included at the end.
QTEST_MAIN(TstZVExpandableFab)
#include "tst_zv_expandable_fab.moc"
