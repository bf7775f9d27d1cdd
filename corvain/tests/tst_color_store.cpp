/*
 * Checks that each store action notifies listeners once, and that random colours keep to their
 * written form and range.
 */
#include "core/flux/color_store.h"

#include <QRegularExpression>
#include <QTest>

class TstColorStore : public QObject
{
    Q_OBJECT

private slots:
    void everyActionNotifiesOnce()
    {
        ColorStore store;
        int notified = 0;
        auto subscription = store.listen([&](ZVStore*) { ++notified; });
        QList<QFuture<void>> calls { store.actions.randomForeground.call(), store.actions.randomBackground.call(),
            store.actions.setForeground.call(QStringLiteral("#ff0000")),
            store.actions.setBackground.call(QStringLiteral("#00ff00")), store.actions.clear.call() };
        // Clear was called last, so its future is the one waited for; the notifications are
        // awaited separately.
        QVERIFY(QTest::qWaitFor([&] { return calls.last().isFinished(); }, 2000));
        // No throttle: five calls, five notifications.
        QTRY_COMPARE(notified, 5);
    }

    void randomColorIsLowerCaseHexWithoutLeadingZeros()
    {
        // Numbers are not padded: 255 would be #ff, and zero is a single 0.
        static const QRegularExpression form(QStringLiteral("\\A#(0|[1-9a-f][0-9a-f]{0,5})\\z"));
        for (int i = 0; i < 2000; ++i) {
            const QString color = ColorStore::_randomColor();
            QVERIFY2(form.match(color).hasMatch(), qPrintable(color));
            // 16777214 is 0xFFFFFE, so white stays out of range.
            QVERIFY(color.mid(1).toLongLong(nullptr, 16) <= 16777214);
        }
    }
};

QTEST_GUILESS_MAIN(TstColorStore)
#include "tst_color_store.moc"
