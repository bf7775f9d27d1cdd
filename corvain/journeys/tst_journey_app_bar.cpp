// The app bar as each edition draws it after a login, read from its pixels as the user sees them.
#include "journey.h"
#include "screen_checks.h"

#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QTest>

#include <cstdlib>

namespace {

QWidget* visibleNamed(QWidget* root, const QString& name)
{
    for (QWidget* widget : root->findChildren<QWidget*>(name)) {
        if (widget->isVisible())
            return widget;
    }
    return nullptr;
}

// How many pixels of the column, from the top, are of that colour.
int runOf(const QImage& image, int x, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        count += QColor(image.pixel(x, y)) == colour ? 1 : 0;
    return count;
}

// Whether a pixel stands out from the colour, as ink on it does.
bool standsOut(QRgb pixel, const QColor& colour)
{
    return std::abs(qRed(pixel) - colour.red()) + std::abs(qGreen(pixel) - colour.green())
        + std::abs(qBlue(pixel) - colour.blue())
        > 90;
}

// What the window shows where the widget lies.
QImage shownAt(QWidget* widget)
{
    QWidget* window = widget->window();
    return window->grab(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size())).toImage();
}

} // namespace

class TstJourneyAppBar : public QObject
{
    Q_OBJECT

private slots:
    // Each action stands after a line of the edition's colour, 1 wide and 10 short of both edges of the bar.
    void dividersStandBetweenTheActions_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("the maker's white") << QStringLiteral("demo") << QString() << QColor(Qt::white);
        QTest::newRow("Torvin's grey") << QStringLiteral("torvin") << QString() << QColor(Qt::gray);
        // The bar is built anew for the customer picked in it.
        QTest::newRow("the maker's user on Torvin")
            << QStringLiteral("demo") << QStringLiteral("Torvin") << QColor(Qt::gray);
    }

    void dividersStandBetweenTheActions()
    {
        QFETCH(QString, user);
        QFETCH(QString, customer);
        QFETCH(QColor, colour);
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(user, user), qPrintable(journey.why()));
        if (!customer.isEmpty())
            QVERIFY2(journey.switchCustomer(customer), qPrintable(journey.why()));
        QVERIFY2(journey.closeDrawer(), qPrintable(journey.why()));
        QWidget* bar = visibleNamed(&journey.window(), QStringLiteral("appBar"));
        QVERIFY(bar);
        QList<QWidget*> dividers;
        for (QWidget* divider : bar->findChildren<QWidget*>(QStringLiteral("divider"))) {
            if (divider->isVisible())
                dividers << divider;
        }
        // The user info, the account button, the logout button and the language picker at least.
        QVERIFY2(dividers.size() >= 4, qPrintable(QString::number(dividers.size())));
        const QImage image = bar->grab().toImage();
        for (const QWidget* divider : std::as_const(dividers)) {
            const QRect box(divider->mapTo(bar, QPoint(0, 0)), divider->size());
            QCOMPARE(box.width(), 20);
            // The line is the only one of its colour in its column, where the bar's colour shows above and below.
            int line = -1;
            for (int x = box.left(); x <= box.right() && line < 0; ++x) {
                if (runOf(image, x, colour) > 0)
                    line = x;
            }
            QVERIFY2(line >= 0, qPrintable(QStringLiteral("no line in the divider at %1").arg(box.x())));
            QCOMPARE(runOf(image, line, colour), bar->height() - 20);
            QCOMPARE(QColor(image.pixel(line, 9)), QColor(image.pixel(box.left(), 9)));
            QCOMPARE(QColor(image.pixel(line, 10)), colour);
            QCOMPARE(QColor(image.pixel(line + 1, 28)), QColor(image.pixel(box.left(), 28)));
        }
    }
    void barButtonsShowTheKeys_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("button");
        // The maker's bar is in the colour that the ring is drawn in elsewhere.
        QTest::newRow("the maker's menu") << QStringLiteral("demo") << QStringLiteral("menuIcon");
        QTest::newRow("the maker's account") << QStringLiteral("demo") << QStringLiteral("userRecordEditButton");
        QTest::newRow("the maker's logout") << QStringLiteral("demo") << QStringLiteral("logoutButton");
        QTest::newRow("Torvin's account") << QStringLiteral("torvin") << QStringLiteral("userRecordEditButton");
        // The dropdowns, whose own mark of the keys is a thin line of a shade of that colour on the bar.
        QTest::newRow("the maker's customers") << QStringLiteral("demo") << QStringLiteral("customerDropdown");
        QTest::newRow("the maker's language") << QStringLiteral("demo") << QStringLiteral("localePicker");
        QTest::newRow("Pellmark's language") << QStringLiteral("pellmark") << QStringLiteral("localePicker");
    }

    // Tab from the desktop to a button of the bar: its focus ring shows on the bar while it has the keys, and goes
    // with them.
    void barButtonsShowTheKeys()
    {
        QFETCH(QString, user);
        QFETCH(QString, button);
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(user, user), qPrintable(journey.why()));
        QVERIFY2(journey.closeDrawer(), qPrintable(journey.why()));
        QWidget* bar = visibleNamed(&journey.window(), QStringLiteral("appBar"));
        QVERIFY(bar);
        QWidget* target = visibleNamed(bar, button);
        QVERIFY(target);
        QStringList stops;
        for (int i = 0; i < 30 && journey.focused() != target; ++i) {
            journey.press(Qt::Key_Tab);
            stops << describe(journey.focused());
        }
        QVERIFY2(journey.focused() == target, qPrintable(stops.join(u'|')));
        const int withKeys = ScreenChecks::ringPixelsOnScreen(target);
        journey.press(Qt::Key_Tab);
        QVERIFY2(journey.waitFor([&] { return !target->hasFocus(); }, QStringLiteral("the keys gone on")),
            qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return ScreenChecks::ringPixelsOnScreen(target) + 10 < withKeys; },
                     QStringLiteral("the ring shown with the keys, not without them")),
            qPrintable(journey.why()
                + QStringLiteral(": %1 pixels of its colour with the keys, %2 without")
                      .arg(withKeys)
                      .arg(ScreenChecks::ringPixelsOnScreen(target))));
    }

    // The maker's "Show inactive items" box, reached by Tab on the bar: its focus ring stands apart from the box's
    // own outline, with the bar's colour between them, as a ring in another colour stands apart elsewhere.
    void inactiveBoxRingStandsApart()
    {
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")), qPrintable(journey.why()));
        QVERIFY2(journey.closeDrawer(), qPrintable(journey.why()));
        QWidget* bar = visibleNamed(&journey.window(), QStringLiteral("appBar"));
        QVERIFY(bar);
        QPointer<QWidget> box = visibleNamed(bar, QStringLiteral("customerShowInactive"));
        QVERIFY(box);
        const QColor barColour = bar->palette().color(QPalette::Window);
        const QImage without = shownAt(box);
        QStringList stops;
        for (int i = 0; i < 30 && !(box && box->isAncestorOf(journey.focused())); ++i) {
            journey.press(Qt::Key_Tab);
            stops << describe(journey.focused());
        }
        QVERIFY2(box && box->isAncestorOf(journey.focused()), qPrintable(stops.join(u'|')));
        QImage with;
        QVERIFY2(journey.waitFor(
                     [&] {
                         with = box ? shownAt(box) : QImage();
                         return with.size() == without.size() && with != without;
                     },
                     QStringLiteral("the ring drawn")),
            qPrintable(journey.why()));
        // Every pixel the ring changed lies clear of the box's outline: no pixel of that outline touches it.
        int ring = 0;
        QStringList touching;
        for (int y = 0; y < with.height(); ++y) {
            for (int x = 0; x < with.width(); ++x) {
                if (!standsOut(with.pixel(x, y), QColor(without.pixel(x, y))))
                    continue;
                ++ring;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint near(x + dx, y + dy);
                        if (without.rect().contains(near) && standsOut(without.pixel(near), barColour))
                            touching << QStringLiteral("%1,%2").arg(x).arg(y);
                    }
                }
            }
        }
        QVERIFY2(ring > 40, qPrintable(QStringLiteral("%1 pixels of ring").arg(ring)));
        touching.removeDuplicates();
        QVERIFY2(touching.isEmpty(), qPrintable(QStringLiteral("the ring on the outline at ") + touching.join(u' ')));
    }

    // The maker's user picks a customer from the app bar's list with the pointer, and the maker again from the list
    // of the bar built for that customer.
    void customerPickedAndBack()
    {
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")), qPrintable(journey.why()));
        for (const QString& customer : { QStringLiteral("Torvin"), QStringLiteral("Morvelt") })
            QVERIFY2(journey.switchCustomer(customer), qPrintable(journey.why()));
    }
};

QTEST_MAIN(TstJourneyAppBar)
#include "tst_journey_app_bar.moc"
