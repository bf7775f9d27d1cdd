// Tab round each screen as the user walks it by the keyboard alone: every stop shows that it has the keys.
#include "journey.h"

#include <QImage>
#include <QPointer>
#include <QTest>

namespace {

// The stops of one Tab round from the widget with the keys until they come back to it; empty when they never do.
QList<QPointer<QWidget>> tabRound(Journey& journey, int limit = 60)
{
    QList<QPointer<QWidget>> stops { journey.focused() };
    for (int i = 0; i < limit; ++i) {
        journey.press(Qt::Key_Tab);
        if (journey.focused() == stops.first())
            return stops;
        stops << journey.focused();
    }
    return {};
}

// What the window shows where the widget lies, a little around it.
QImage shot(QWidget* widget)
{
    QWidget* top = widget->window();
    const QRect box = QRect(widget->mapTo(top, QPoint(0, 0)), widget->size()).adjusted(-2, -2, 2, 2) & top->rect();
    return top->grab(box).toImage();
}

// The stops of the round whose place on screen looks the same with the keys as with the keys elsewhere: on a
// control that neither lies inside it nor holds it, so that a field that lights up inside a container does not count
// for the container.
QStringList unmarkedStops(Journey& journey)
{
    const QList<QPointer<QWidget>> stops = tabRound(journey);
    if (stops.isEmpty())
        return { QStringLiteral("the keys never came back") };
    QList<QImage> withKeys;
    for (const QPointer<QWidget>& stop : stops) {
        if (!stop || journey.focused() != stop)
            return { QStringLiteral("the round changed at ") + describe(stop) };
        withKeys << shot(stop);
        journey.press(Qt::Key_Tab);
    }
    const auto apart
        = [](const QWidget* a, const QWidget* b) { return a != b && !a->isAncestorOf(b) && !b->isAncestorOf(a); };
    QList<bool> marked(stops.size(), false);
    const auto compare = [&] {
        const QWidget* keys = journey.focused();
        for (qsizetype i = 0; i < stops.size(); ++i) {
            if (!marked.at(i) && stops.at(i) && keys && apart(stops.at(i), keys) && shot(stops.at(i)) != withKeys.at(i))
                marked[i] = true;
        }
        return !marked.contains(false);
    };
    for (qsizetype i = 0; i < stops.size() && !compare(); ++i)
        journey.press(Qt::Key_Tab);
    (void)journey.waitFor(compare, QStringLiteral("every stop to look otherwise without the keys"), 2000);
    QStringList unmarked;
    for (qsizetype i = 0; i < stops.size(); ++i) {
        if (!marked.at(i))
            unmarked << describe(stops.at(i));
    }
    return unmarked;
}

} // namespace

class TstJourneyTabOrder : public QObject
{
    Q_OBJECT

private slots:
    // A stop the user cannot see is no stop: each control that Tab reaches looks otherwise while it has the keys.
    void everyStopShowsTheKeys_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("account");
        QTest::newRow("login dialog") << QString() << false;
        QTest::newRow("the maker's desktop") << QStringLiteral("demo") << false;
        QTest::newRow("Drumm's desktop") << QStringLiteral("drumm") << false;
        QTest::newRow("user settings dialog") << QStringLiteral("demo") << true;
    }

    void everyStopShowsTheKeys()
    {
        QFETCH(QString, user);
        QFETCH(bool, account);
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        if (!user.isEmpty()) {
            QVERIFY2(journey.logIn(user, user), qPrintable(journey.why()));
            QVERIFY2(journey.closeDrawer(), qPrintable(journey.why()));
        }
        if (account) {
            QVERIFY2(journey.click(QStringLiteral("userRecordEditButton")), qPrintable(journey.why()));
            QVERIFY2(journey.waitFor(
                         [&] {
                             QWidget* field = journey.find(QStringLiteral("passwordField"));
                             return field && field->isVisible();
                         },
                         QStringLiteral("the password field")),
                qPrintable(journey.why() + QStringLiteral(": ") + describe(journey.focused())));
        } else if (!user.isEmpty()) {
            journey.press(Qt::Key_Tab);
        }
        const QStringList unmarked = unmarkedStops(journey);
        QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(QStringLiteral(" | "))));
    }

};

QTEST_MAIN(TstJourneyTabOrder)
#include "tst_journey_tab_order.moc"
