/*
 * Shows toasts over a root view and checks their place, movement, stacking and removal. Tests that
 * measure position use a lifetime of 60000 ms so that no toast expires halfway, while the expiry
 * test uses a short one. Movement is animated, so final positions are polled with the QTRY macros,
 * and only the first frame is checked directly after the call. Toasts that can disappear while the
 * event loop runs are held in QPointer, which turns null when the widget is deleted.
 */
#include "widgets/toast/toast_overlay.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

class TstToastOverlay : public QObject
{
    Q_OBJECT

private slots:
    // A toast shows its text literally over the root view, centred, and goes by itself after its time.
    void textToastComesAndGoes()
    {
        ToastOverlay overlay;
        overlay.resize(800, 600);
        auto* root = new QLabel(QStringLiteral("root"));
        overlay.setChild(root);
        overlay.show();
        QSignalSpy dismissed(&overlay, &ToastOverlay::toastDismissed);

        ToastOverlay::Options options;
        options.durationMs = 1500;
        QPointer<QWidget> toast = overlay.showText(QStringLiteral("<b>saved</b>"), options);
        QVERIFY(toast->isVisible());
        QCOMPARE(overlay.toasts(), QList<QWidget*> { toast.data() });
        QCOMPARE(root->geometry(), overlay.rect());
        // QRect::center() works in whole pixels and rounds down for even sizes, so the middle of
        // an 800 wide overlay may come out as 399. Hence the tolerance of 1.
        QVERIFY(qAbs(toast->geometry().center().x() - 400) <= 1);
        // It rises into the middle.
        QTRY_VERIFY(toast && qAbs(toast->geometry().center().y() - 300) <= 1);
        QVERIFY(toast->testAttribute(Qt::WA_TransparentForMouseEvents));
        const auto* text = toast->findChild<QLabel*>(QStringLiteral("toastText"));
        QVERIFY(text);
        QCOMPARE(text->textFormat(), Qt::PlainText);
        QCOMPARE(text->text(), QStringLiteral("<b>saved</b>"));

        // wait() needs a signal that arrives after it is called. The rise polled above must
        // therefore finish within the toast's 1500 ms, or the signal would already have passed.
        QVERIFY(dismissed.wait(5000));
        // The widget must still exist when the signal arrives, otherwise the QPointer would be
        // null and the comparison would fail. It has already left toasts() by then; its deletion
        // is polled separately below.
        QCOMPARE(dismissed.first().first().value<QWidget*>(), toast.data());
        QVERIFY(overlay.toasts().isEmpty());
        QTRY_VERIFY(toast.isNull());
        QCOMPARE(overlay.child(), root);
    }

    // Toasts at the top keep their offset when the window changes size; the root view follows the size too.
    void topToastsAndResize()
    {
        ToastOverlay overlay;
        overlay.resize(800, 600);
        overlay.setChild(new QWidget);
        overlay.show();
        ToastOverlay::Options options;
        options.position = ToastOverlay::Position::Top;
        options.offset = 75;
        options.durationMs = 60000;
        // Switches off the mouse transparency that the previous test finds on a toast with default
        // options.
        options.acceptsInput = true;
        QWidget* toast = overlay.showText(QStringLiteral("File saved"), options);
        // It starts 20 below its place, faint, and rises into it.
        QCOMPARE(toast->y(), 95);
        // Has to be read before the event loop runs again, because the next animation step changes
        // both opacity and position.
        QCOMPARE(qobject_cast<QGraphicsOpacityEffect*>(toast->graphicsEffect())->opacity(), 0.2);
        QTRY_COMPARE(toast->y(), 75);
        QVERIFY(!toast->testAttribute(Qt::WA_TransparentForMouseEvents));

        overlay.resize(1000, 700);
        // The resize is applied without waiting: the offset from the top stays 75, and the toast
        // is centred again at 1000 / 2 = 500.
        QCOMPARE(toast->y(), 75);
        QVERIFY(qAbs(toast->geometry().center().x() - 500) <= 1);
        QCOMPARE(overlay.child()->geometry(), QRect(0, 0, 1000, 700));
    }

    void entryAnimation_data()
    {
        QTest::addColumn<double>("progress");
        QTest::addColumn<double>("opacity");
        QTest::addColumn<double>("offset");
        // The rows fit an opacity of 0.2 + progress, capped at 1, and an offset of 20 * (1 -
        // progress). At 0.8 the toast is fully opaque but still 20 * 0.2 = 4 pixels from its
        // place.
        QTest::newRow("start") << 0.0 << 0.2 << 20.0;
        QTest::newRow("half way") << 0.5 << 0.7 << 10.0;
        QTest::newRow("opaque before the end") << 0.8 << 1.0 << 4.0;
        QTest::newRow("in place") << 1.0 << 1.0 << 0.0;
    }

    // Every toast fades in from 20 % while it rises 20 pixels into place, and leaves the same way back.
    void entryAnimation()
    {
        QFETCH(double, progress);
        QFETCH(double, opacity);
        QFETCH(double, offset);
        const ToastOverlay::AnimationFrame frame = ToastOverlay::_Miui10AnimBuilder(progress);
        // An absolute tolerance is used because the results are rounded floating-point values and
        // some expected values are 0, where a relative comparison is of little use.
        QVERIFY(qAbs(frame.opacity - opacity) < 1e-9);
        QVERIFY(qAbs(frame.offset - offset) < 1e-9);
    }

    // Logging out dismisses every toast at once; screens find the overlay above them.
    // Two toasts at one position both stay readable: the newer stands beside the older, not over it, and moves
    // into its place when it goes. A short text stays on one line; a long one wraps within the toast's width.
    void toastsStandApartAndFitTheirText_data()
    {
        QTest::addColumn<ToastOverlay::Position>("position");
        QTest::newRow("centre") << ToastOverlay::Position::Center;
        QTest::newRow("top") << ToastOverlay::Position::Top;
        QTest::newRow("bottom") << ToastOverlay::Position::Bottom;
    }

    void toastsStandApartAndFitTheirText()
    {
        QFETCH(ToastOverlay::Position, position);
        ToastOverlay overlay;
        overlay.resize(1600, 1000);
        overlay.setChild(new QWidget);
        overlay.show();
        ToastOverlay::Options options;
        options.position = position;
        options.offset = 75;
        options.durationMs = 60000;
        QPointer<QWidget> older = overlay.showText(QStringLiteral("Batch job 'Drukproef' verzonden"), options);
        QPointer<QWidget> newer = overlay.showText(QStringLiteral("Batch job 'drukworkflow' uitgevoerd"), options);
        QPointer<QWidget> longer = overlay.showText(QString(QStringLiteral("lange melding ")).repeated(40), options);

        // A toast counts as settled once it has no child object named "toastAnimation". Geometry
        // compared earlier would be that of toasts still on the move.
        const auto settled = [&] {
            const QString animation = QStringLiteral("toastAnimation");
            return !older->findChild<QObject*>(animation) && !newer->findChild<QObject*>(animation)
                && !longer->findChild<QObject*>(animation);
        };
        QTRY_VERIFY(settled());
        QVERIFY(!older->geometry().intersects(newer->geometry()));
        QVERIFY(!newer->geometry().intersects(longer->geometry()));
        // The stack grows away from its edge: at the bottom a newer toast goes above the older
        // one, in the other positions below it.
        if (position == ToastOverlay::Position::Bottom)
            QVERIFY(newer->y() < older->y());
        else
            QVERIFY(newer->y() > older->y());

        const auto* shortText = newer->findChild<QLabel*>(QStringLiteral("toastText"));
        // Less than two line spacings means the text did not wrap; the long text below must take
        // at least two.
        QVERIFY(shortText->height() < 2 * shortText->fontMetrics().lineSpacing());
        const auto* longText = longer->findChild<QLabel*>(QStringLiteral("toastText"));
        QVERIFY(longText->height() >= 2 * longText->fontMetrics().lineSpacing());
        // At the top and in the centre a toast may take 80 % of the overlay, 0.8 * 1600 = 1280. At
        // the bottom it may use the full width.
        QVERIFY(longer->width() <= (position == ToastOverlay::Position::Bottom ? 1600 : 1280));
        // The label must be at least as tall as its wrapped text needs at this width, or the last
        // lines would be cut off.
        QVERIFY(longText->heightForWidth(longText->width()) <= longText->height());

        const QRect olderPlace = older->geometry();
        overlay.dismiss(older);
        // Each position is compared by the edge that holds it: the bottom edge, the top edge, or
        // the middle at 1000 / 2 = 500. The heights of the two toasts then don't matter.
        if (position == ToastOverlay::Position::Bottom)
            QTRY_COMPARE(newer->geometry().bottom(), olderPlace.bottom());
        else if (position == ToastOverlay::Position::Top)
            QTRY_COMPARE(newer->y(), olderPlace.y());
        else
            QTRY_VERIFY(qAbs(newer->geometry().center().y() - 500) <= 1);
    }

    void dismissAllAndLookUp()
    {
        ToastOverlay overlay;
        overlay.resize(400, 300);
        auto* root = new QWidget;
        auto* inner = new QWidget(root);
        overlay.setChild(root);
        QSignalSpy dismissed(&overlay, &ToastOverlay::toastDismissed);
        ToastOverlay::Options options;
        options.durationMs = 60000;
        overlay.showText(QStringLiteral("one"), options);
        overlay.showWidget(new QLabel(QStringLiteral("two")), options);
        QCOMPARE(overlay.toasts().size(), 2);

        overlay.dismissAll();
        // Both signals are counted without running the event loop, so dismissAll() reports each
        // toast before it returns. The second call finds nothing left and adds no signal.
        QCOMPARE(dismissed.count(), 2);
        QVERIFY(overlay.toasts().isEmpty());
        overlay.dismissAll();
        QCOMPARE(dismissed.count(), 2);

        // The lookup starts two levels down, so it has to climb through the parents rather than
        // check just the direct one. A widget outside any overlay gives null, which callers must
        // expect.
        QCOMPARE(ToastOverlay::of(inner), &overlay);
        QWidget elsewhere;
        QCOMPARE(ToastOverlay::of(&elsewhere), nullptr);
    }
};

QTEST_MAIN(TstToastOverlay)
#include "tst_toast_overlay.moc"
