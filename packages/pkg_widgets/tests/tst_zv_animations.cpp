/*
 * Exercises the animated widgets of the package in real windows: it builds a widget, reads its
 * start state, shows it, and then either waits for time to pass or moves the animation clock by
 * hand. Functions ending in _data fill the table for the test of the same name, which runs once
 * per row and fetches its columns. PaintRecorder serves the repaint test only: as an event filter
 * it notes which parts of a widget are painted. Start values have to be read before show(), since
 * the animation runs from there.
 */
#include "pkg_widgets/animations/zv_animation_wrapper.h"
#include "pkg_widgets/animations/zv_circular_animator.h"
#include "pkg_widgets/animations/zv_circular_progress_indicator.h"
#include "pkg_widgets/animations/zv_empty_list_animation.h"
#include "pkg_widgets/animations/zv_spinner.h"
#include "pkg_widgets/animations/zv_tetris_animation.h"
#include "pkg_widgets/animations/zv_transform_box.h"
#include "pkg_widgets/display/zv_label.h"

#include <pkg_icons/widgets/zv_icon.h>

#include <QDialog>
#include <QLabel>
#include <QMovie>
#include <QPaintEvent>
#include <QTest>

namespace {

// The rectangles of the paint events a widget gets.
class PaintRecorder : public QObject
{
public:
    // In order of arrival and in the watched widget's own coordinates, so they can be compared
    // with a rectangle the widget reports about itself.
    QList<QRect> rects;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The cast holds only because the type is checked first; other events are not QPaintEvent
        // objects.
        if (event->type() == QEvent::Paint)
            rects << static_cast<QPaintEvent*>(event)->rect();
        // The base class returns false, which lets the event go on to the widget. Returning true
        // here would swallow the paint and change what is being measured.
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class TstZVAnimations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Parameters set after the spinner has been shown must not take effect. All four values are
    // given differently the second time, so a single one slipping through fails its own check.
    void spinnerKeepsWhatItFirstShowed()
    {
        ZVSpinner spinner(ZVIcons::vertx, 1800, 22.0, QColor(Qt::red));
        QVERIFY(!spinner.isStarted());
        spinner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&spinner));
        QVERIFY(spinner.isTurning());
        spinner.setParameters(ZVIcons::gear, 100, 60.0, QColor(Qt::blue));
        QVERIFY(spinner.shownIcon() == ZVIcons::vertx);
        QCOMPARE(spinner.shownSize(), 22.0);
        QCOMPARE(spinner.shownColor(), QColor(Qt::red));
        QCOMPARE(spinner.turnDuration(), 1800);
        QCOMPARE(spinner.sizeHint(), QSize(22, 22));
        const double before = spinner.turns();
        // The turn is polled until it differs from the sample above, so the test depends on the
        // spinner moving and not on how fast the machine draws.
        QTRY_VERIFY(spinner.turns() != before);
    }

    void processingAnimationScales()
    {
        ZVProcessingAnimation half(0.5);
        half.show();
        QVERIFY(QTest::qWaitForWindowExposed(&half));
        // Half of a full size of 141 gives 70.5. The size hint is in whole pixels and goes up to
        // 71, so that the last half pixel is not cut off.
        QCOMPARE(half.shownSize(), 70.5);
        QCOMPARE(half.turnDuration(), 3600);
        QVERIFY(half.shownIcon() == ZVIcons::gear);
        QCOMPARE(half.sizeHint(), QSize(71, 71));
    }

    void emptyListIconPerViewType_data()
    {
        QTest::addColumn<int>("viewType");
        QTest::addColumn<int>("icon");

        QTest::newRow("list") << int(ViewType::list) << int(ZVIcons::viewList);
        QTest::newRow("order line") << int(ViewType::orderLine) << int(ZVIcons::shoppingCart);
        QTest::newRow("table") << int(ViewType::table) << int(ZVIcons::viewTable);
        QTest::newRow("tile") << int(ViewType::tile) << int(ZVIcons::viewTile);
        // Grid, form and shop have no icon of their own and share viewUnhandled.
        QTest::newRow("grid") << int(ViewType::grid) << int(ZVIcons::viewUnhandled);
        QTest::newRow("form") << int(ViewType::form) << int(ZVIcons::viewUnhandled);
        QTest::newRow("shop") << int(ViewType::shop) << int(ZVIcons::viewUnhandled);
    }

    void emptyListIconPerViewType()
    {
        QFETCH(int, viewType);
        QFETCH(int, icon);

        // Declared before the widget because the callback holds a reference to it, and locals are
        // destroyed in reverse order.
        QList<int> counts;
        ZVEmptyListAnimation empty(ViewType(viewType), [&counts](QWidget*, int count) {
            counts << count;
            return QStringLiteral("Geen records");
        });
        const auto icons = empty.findChildren<ZVIcon*>();
        // The widget may hold more than one icon, so it is enough that one of them is the expected
        // one.
        QVERIFY(std::any_of(icons.begin(), icons.end(), [icon](const ZVIcon* i) { return int(i->icon()) == icon; }));
        // One call with a count of 0. Asking for the text twice while building would give two
        // zeros and fail here.
        QCOMPARE(counts, QList<int> { 0 });
        QCOMPARE(empty.label()->shownText(), QStringLiteral("Geen records"));
        QVERIFY(!empty.searchMark());
        QVERIFY(empty.wrapper()->animates());
    }

    void emptySearchResultAddsTheSearchMark()
    {
        ZVEmptySearchResultAnimation empty(ViewType::table, [](QWidget*, int) { return QStringLiteral("Niets"); });
        auto* mark = qobject_cast<ZVIcon*>(empty.searchMark());
        QVERIFY(mark);
        QVERIFY(mark->icon() == ZVIcons::search);
        // The colour is written as alpha, red, green, blue: alpha 0x55 is 85 of 255, so the mark
        // is one third opaque.
        QCOMPARE(mark->color(), std::optional<QColor>(QColor::fromRgba(0x55DC3545)));
        // The mark overhangs the 96 view icon's bottom-right corner by 10.
        QCOMPARE(mark->geometry().bottomRight() + QPoint(1, 1), QPoint(106, 106));
    }

    void wrapperAnimatesByKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("animates");
        // The last three columns are the values of the wrapper's box before anything has played;
        // 1.0, 1.0 and 0.0 mean the child stands there unchanged.
        QTest::addColumn<double>("opacity");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("offset");

        QTest::newRow("circular animator grows") << "animator" << true << true << 1.0 << 0.0 << 0.0;
        QTest::newRow("dialog fades and rises") << "dialog" << true << true << 0.0 << 0.0 << 150.0;
        QTest::newRow("card fades") << "card" << true << true << 0.0 << 1.0 << 0.0;
        QTest::newRow("plain text is shown at once") << "text" << true << false << 1.0 << 1.0 << 0.0;
        QTest::newRow("not enabled") << "animator" << false << false << 1.0 << 1.0 << 0.0;
    }

    void wrapperAnimatesByKind()
    {
        QFETCH(QString, kind);
        QFETCH(bool, enabled);
        QFETCH(bool, animates);
        QFETCH(double, opacity);
        QFETCH(double, scale);
        QFETCH(double, offset);

        QWidget* child = nullptr;
        if (kind == QLatin1String("animator")) {
            child = new ZVCircularAnimator(new QLabel(QStringLiteral("x")));
        } else if (kind == QLatin1String("dialog")) {
            auto* dialog = new QDialog;
            // A QDialog is a window of its own by default. As a plain widget it can stand inside
            // the wrapper and be shown along with it.
            dialog->setWindowFlags(Qt::Widget);
            child = dialog;
        } else {
            child = new QLabel(QStringLiteral("x"));
            if (kind == QLatin1String("card"))
                child->setProperty(ZVAnimationWrapper::cardProperty, true);
        }
        ZVAnimationWrapper wrapper(child, enabled);
        QCOMPARE(wrapper.animates(), animates);
        if (!animates) {
            // Without an animation there is no box in between: the child sits directly in the
            // wrapper, and the rest of the test does not apply.
            QVERIFY(!wrapper.box());
            QCOMPARE(child->parentWidget(), &wrapper);
            return;
        }
        // Read before show(), because playing moves these values away from their start.
        QCOMPARE(wrapper.box()->opacity(), opacity);
        QCOMPARE(wrapper.box()->scale(), scale);
        QCOMPARE(wrapper.box()->offset().y(), offset);
        wrapper.resize(240, 240);
        wrapper.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wrapper));
        QVERIFY(wrapper.hasPlayed());
        // hasPlayed() already holds once the wrapper is exposed, while the animation may still be
        // running, so its end is waited for separately.
        QTRY_VERIFY(!wrapper.isAnimating());
        QVERIFY(wrapper.box()->isIdentity());
        QVERIFY(child->isVisible());
        // Played once per wrapper.
        wrapper.hide();
        wrapper.show();
        QVERIFY(!wrapper.isAnimating());
    }

    // An empty list shows the turning rings for as long as it stays empty: they repaint their own square, and only
    // when the rim has moved half a pixel, not the whole area every frame.
    void animatorRepaintsWhereItsRingsMove()
    {
        ZVCircularAnimator animator(new QLabel(QStringLiteral("x")));
        // Far larger than the rings, so that a repaint of the whole widget would fall outside
        // ringsRect() and be noticed.
        animator.resize(900, 500);
        animator.show();
        QVERIFY(QTest::qWaitForWindowExposed(&animator));
        // The clock is stopped so that only the steps below move the rings. Pending paints are
        // then handled before the recorder is installed, or they would be counted as well.
        animator.turn().pause();
        QCoreApplication::processEvents();
        PaintRecorder recorder;
        animator.installEventFilter(&recorder);
        // One second of frames 10 ms apart: the rings turn 12 degrees, 0.12 a frame, the rim half a pixel in 0.29.
        for (int ms = 10; ms <= 1000; ms += 10) {
            animator.turn().setCurrentTime(ms);
            // Qt merges update requests until events are handled. Without this call in each step
            // the 100 frames could end in a single paint.
            QCoreApplication::processEvents();
        }
        QVERIFY(!recorder.rects.isEmpty());
        for (const QRect& rect : std::as_const(recorder.rects))
            QVERIFY2(animator.ringsRect().contains(rect), qPrintable(QStringLiteral("%1 x %2").arg(rect.width()).arg(rect.height())));
        // Half a pixel in 0.29 degrees means a rim radius of about 99, so the rings are some 198
        // across.
        QVERIFY(animator.ringsRect().width() < 220);
        // At 0.12 degrees a frame the 0.29 is passed on the third frame, which gives about 33
        // repaints in 100 frames. Painting every frame would give 100, and rings that hardly move
        // would stay under 20.
        QVERIFY2(recorder.rects.size() >= 20 && recorder.rects.size() <= 50, qPrintable(QString::number(recorder.rects.size())));
    }

    void progressAndLoadingImage()
    {
        ZVCircularProgressIndicator ring;
        QCOMPARE(ring.size(), QSize(24, 24));
        QVERIFY(ring.isIndeterminate());
        QCOMPARE(ring.color(), QColor(0xFF4CAF50));

        QMovie movie(QString::fromLatin1(ZVTetrisAnimation::assetPath));
        // Fails when the file cannot be found or no image plugin can read it; more than one frame
        // shows that it is an animation.
        QVERIFY(movie.isValid());
        QVERIFY(movie.frameCount() > 1);
        // Of 200 by 100 the part keeps 13 free on the left and on the right (13 + 174 = 187), 19
        // above and 20 below (19 + 61 = 80).
        QCOMPARE(ZVTetrisAnimation::visiblePart(QSize(200, 100)), QRect(13, 19, 174, 61));
        ZVTetrisAnimation tetris;
        QVERIFY(tetris.isPlaying());
    }
};

// The class with Q_OBJECT stands in a .cpp file, so the moc output has to be included after it;
// without that its meta-object is missing at link time.
QTEST_MAIN(TstZVAnimations)
#include "tst_zv_animations.moc"
