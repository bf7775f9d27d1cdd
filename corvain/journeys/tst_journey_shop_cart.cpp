// The amounts of the shop cart's lines as the user types and steps them, the panel of a line that the program
// cannot show yet, which closes as every side panel does, and the app bar's cart popup: its lines in sight, the
// keys kept in it and handed on when a line goes.
#include "shop_cart_steps.h"

#include "pkg_widgets/buttons/zv_icon_button.h"

#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>

#include <algorithm>

using namespace shopCartSteps;

namespace {

// The stand-in that shows where the panel asked for has no screen yet; null while none is shown.
QWidget* standIn(Journey& journey)
{
    for (QWidget* widget : journey.window().findChildren<QWidget*>(QStringLiteral("unknownApp"))) {
        if (widget->isVisible())
            return widget;
    }
    return nullptr;
}

// The count that the server holds for the cart's line.
qint64 storedCount(Journey& journey, const QString& line)
{
    const std::optional<JsonObjectV2> stored = journey.server().records().record(line);
    return stored ? stored->getInteger(QStringLiteral("count")) : -1;
}

// The article of torvin's first cart line made a PDF template, whose panel the program does not have yet.
void makeFirstLineATemplate(Journey& journey)
{
    JsonObjectV2 article;
    article.put(QStringLiteral("name"), QStringLiteral("aanbieding-a4.pdf"));
    article.put(QStringLiteral("belongsTo"), QStringLiteral("#31:1000"));
    journey.server().records().amend(QStringLiteral("#36:0"), article);
}

// The cart's popup opened from the app bar and its line of aanbieding-a4.pdf clicked.
bool clickTemplateLine(Journey& journey)
{
    return journey.click(QStringLiteral("shopCartIconButton"))
        && journey.clickOnTop(
            [&]() -> QWidget* {
                for (QWidget* line : journey.window().findChildren<QWidget*>(QStringLiteral("orderLine"))) {
                    if (journey.visibleText(line).split(u'\n').contains(QStringLiteral("aanbieding-a4.pdf")))
                        return line;
                }
                return nullptr;
            },
            QStringLiteral("the line of aanbieding-a4.pdf"));
}

bool waitForStandIn(Journey& journey)
{
    return journey.waitFor(
        [&] {
            QWidget* panel = standIn(journey);
            return panel
                && journey.visibleText(panel).contains(QStringLiteral("This application is not available yet"));
        },
        QStringLiteral("the stand-in panel"));
}

// The trash button of the shown cart's line of that name; null while there is none.
QWidget* removeOf(Journey& journey, const QString& name, bool popup = false)
{
    QWidget* cart = cartShown(journey, popup);
    for (auto* line : cart ? cart->findChildren<ZVMetadataOrderLine*>() : QList<ZVMetadataOrderLine*>()) {
        if (line->isVisible() && line->nameLabel()->shownText() == name)
            return line->removeButton();
    }
    return nullptr;
}

// What keeps the open popup's lines from the user's sight: empty when the first `fit` of them lie wholly in sight,
// every corner on top, and its line area shows a scroll bar only when there are more lines than that.
QString popupLinesUnseen(Journey& journey, int fit, bool scrolls)
{
    QWidget* popup = cartShown(journey, true);
    auto* area = popup ? popup->findChild<QScrollArea*>(QStringLiteral("shopCartItemScroll")) : nullptr;
    if (!area || !area->isVisible())
        return QStringLiteral("no line area");
    QStringList unseen;
    const QList<ZVMetadataOrderLine*> lines = popup->findChildren<ZVMetadataOrderLine*>();
    for (int i = 0; i < fit; ++i) {
        ZVMetadataOrderLine* line = lines.value(i);
        if (!line) {
            unseen << QStringLiteral("line %1 missing").arg(i + 1);
            continue;
        }
        const QRect inner = line->rect().adjusted(1, 1, -1, -1);
        for (const QPoint& corner : { inner.topLeft(), inner.topRight(), inner.bottomLeft(), inner.bottomRight() }) {
            QWidget* hit = journey.window().childAt(line->mapTo(&journey.window(), corner));
            if (hit != line && !line->isAncestorOf(hit)) {
                unseen << QStringLiteral("line %1 hidden at its corner %2,%3 by %4")
                              .arg(i + 1)
                              .arg(corner.x())
                              .arg(corner.y())
                              .arg(describe(hit));
                break;
            }
        }
    }
    const QScrollBar* bar = area->verticalScrollBar();
    if (bar->isVisible() != scrolls)
        unseen << QStringLiteral("a scroll bar %1 (range %2, the area %3 high, its lines %4)")
                      .arg(bar->isVisible() ? QStringLiteral("shown") : QStringLiteral("missing"))
                      .arg(bar->maximum())
                      .arg(area->viewport()->height())
                      .arg(area->widget()->height());
    return unseen.join(QStringLiteral("; "));
}

} // namespace

class TstJourneyShopCart : public QObject
{
    Q_OBJECT

private slots:
    // A line whose article is a PDF template opens a panel that the program does not have yet: its stand-in says so,
    // and goes by Escape as by its Close. The line opens it again in the open shop, whether the shop came from the
    // drawer or from the line itself.
    void thePanelOfALineWithoutAScreenCloses_data()
    {
        QTest::addColumn<bool>("shopFromTheDrawer");
        QTest::newRow("shop from the drawer") << true;
        QTest::newRow("shop from the line") << false;
    }
    void thePanelOfALineWithoutAScreenCloses()
    {
        QFETCH(bool, shopFromTheDrawer);
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        makeFirstLineATemplate(journey);
        QVERIFY2(journey.logIn(QStringLiteral("torvin"), QStringLiteral("torvin")), qPrintable(journey.why()));
        if (shopFromTheDrawer)
            QVERIFY2(journey.openApplication(QStringLiteral("Webshop")), qPrintable(journey.why()));
        QVERIFY2(journey.closeDrawer(), qPrintable(journey.why()));
        for (const bool byEscape : { true, false }) {
            const QString how = byEscape ? QStringLiteral(" (by Escape)") : QStringLiteral(" (by Close)");
            QVERIFY2(clickTemplateLine(journey), qPrintable(journey.why() + how));
            QVERIFY2(waitForStandIn(journey), qPrintable(journey.why() + how));
            if (byEscape) {
                journey.press(Qt::Key_Escape);
            } else {
                QVERIFY2(journey.clickOnTop(
                             [&]() -> QWidget* {
                                 QWidget* panel = standIn(journey);
                                 return panel ? panel->findChild<QWidget*>(QStringLiteral("closeButton")) : nullptr;
                             },
                             QStringLiteral("the panel's Close")),
                    qPrintable(journey.why()));
            }
            QVERIFY2(journey.waitFor([&] { return standIn(journey) == nullptr; }, QStringLiteral("the panel to close")),
                qPrintable(journey.why() + how + QStringLiteral("\nthe keys are with ") + describe(journey.focused())));
            // The shop it stood beside stays open.
            QVERIFY(journey.shownApplication());
            QVERIFY(journey.shows(QStringLiteral("Webshop")));
        }
        // Still the one shop, not a second one beside it.
        int shops = 0;
        for (const QWidget* widget : journey.window().findChildren<QWidget*>())
            shops += widget->inherits("ZVShopApp") ? 1 : 0;
        QCOMPARE(shops, 1);
    }

    // A click on a line's amount, then digits and Up, each key after the line was made anew for the change before,
    // as at a user's pace: the keys stay in the amount, the digits make one number, every step counts, and the
    // server holds what the field shows.
    void theKeysStayInTheAmountOfALineMadeAnew()
    {
        const QString name = QStringLiteral("affiche.pdf");
        const QString line = QStringLiteral("#36:0");
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("torvin"), QStringLiteral("torvin")), qPrintable(journey.why()));
        QVERIFY2(journey.openApplication(QStringLiteral("Shop cart")), qPrintable(journey.why()));
        QVERIFY2(journey.closeDrawer(), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor(
                     [&] {
                         const TouchSpin* stepper = stepperOf(journey, name);
                         return stepper && stepper->value() == 25;
                     },
                     QStringLiteral("the line at 25")),
            qPrintable(journey.why()));
        QVERIFY2(journey.click(stepperOf(journey, name)->valueText()), qPrintable(journey.why()));

        struct Key
        {
            Qt::Key key;
            qint64 amount;
        };
        const QList<Key> keys { { Qt::Key_1, 1 }, { Qt::Key_2, 12 }, { Qt::Key_0, 120 }, { Qt::Key_Up, 121 },
            { Qt::Key_Up, 122 }, { Qt::Key_Up, 123 } };
        for (const Key& key : keys) {
            const QPointer<TouchSpin> before = stepperOf(journey, name);
            journey.press(key.key);
            const QString amount = QString::number(key.amount);
            const QString quantity = QStringLiteral("Quantity: ") + amount;
            QVERIFY2(journey.waitFor(
                         [&] {
                             const TouchSpin* stepper = stepperOf(journey, name);
                             return storedCount(journey, line) == key.amount && stepper && stepper != before
                                 && journey.shows(quantity);
                         },
                         QStringLiteral("the server at ") + amount + QStringLiteral(" and the line made anew")),
                qPrintable(journey.why() + QStringLiteral("; the server holds ")
                    + QString::number(storedCount(journey, line)) + QStringLiteral(", the field shows ")
                    + stepperOf(journey, name)->valueText()->text() + QStringLiteral(", the keys are on ")
                    + describe(journey.focused())));
            QCOMPARE(stepperOf(journey, name)->valueText()->text(), amount);
            QVERIFY2(journey.focused() == stepperOf(journey, name),
                qPrintable(QStringLiteral("the keys are on ") + describe(journey.focused())));
        }
    }

    // A line of the largest count a line holds, as the shop orders it: its amount keeps both steps in reach, and
    // "-" takes one off.
    void theStepsOfALargeCountStayInReach()
    {
        const QString name = QStringLiteral("affiche.pdf");
        const QString line = QStringLiteral("#36:0");
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        JsonObjectV2 count;
        count.put(QStringLiteral("count"), qint64(2147483647));
        journey.server().records().amend(line, count);
        QVERIFY2(journey.logIn(QStringLiteral("torvin"), QStringLiteral("torvin")), qPrintable(journey.why()));
        QVERIFY2(journey.openApplication(QStringLiteral("Shop cart")), qPrintable(journey.why()));
        QVERIFY2(journey.closeDrawer(), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor(
                     [&] {
                         const TouchSpin* stepper = stepperOf(journey, name);
                         return stepper && journey.shows(QStringLiteral("Quantity: 2147483647"));
                     },
                     QStringLiteral("the line at 2147483647")),
            qPrintable(journey.why()));
        TouchSpin* stepper = stepperOf(journey, name);
        const QRect box = stepper->rect();
        for (QWidget* part : { static_cast<QWidget*>(stepper->subtractButton()),
                 static_cast<QWidget*>(stepper->addButton()), static_cast<QWidget*>(stepper->valueText()) }) {
            const QRect at(part->mapTo(stepper, QPoint()), part->size());
            QVERIFY2(box.contains(at) && at.width() >= part->sizeHint().width() && Journey::isOnTop(part),
                qPrintable(describe(part)
                    + QStringLiteral(" lies at %1,%2 %3x%4 in a box of %5x%6")
                          .arg(at.x())
                          .arg(at.y())
                          .arg(at.width())
                          .arg(at.height())
                          .arg(box.width())
                          .arg(box.height())));
        }

        QVERIFY2(journey.click(stepper->subtractButton()), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return storedCount(journey, line) == 2147483646; },
                     QStringLiteral("the server at 2147483646")),
            qPrintable(journey.why() + QStringLiteral("; it holds ") + QString::number(storedCount(journey, line))));
    }

    void aRemovedLineHandsTheKeysOn_data()
    {
        QTest::addColumn<bool>("popup"); // the app bar cart's popup, else the shop cart application
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("key");
        // The line whose trash button then has the keys, counted in the cart as it was; -1: the cart's own tab, or
        // the popup's entry that opens the cart.
        QTest::addColumn<int>("then");
        QTest::newRow("the first of three by Enter: the next") << false << 3 << 0 << int(Qt::Key_Return) << 1;
        QTest::newRow("the middle one by Space: the next") << false << 3 << 1 << int(Qt::Key_Space) << 2;
        QTest::newRow("the last of three by Enter: the one before") << false << 3 << 2 << int(Qt::Key_Return) << 1;
        QTest::newRow("the only one by Enter: the cart's tab") << false << 1 << 0 << int(Qt::Key_Return) << -1;
        QTest::newRow("popup, the first of three by Enter: the next") << true << 3 << 0 << int(Qt::Key_Return) << 1;
        QTest::newRow("popup, the last of three by Space: the one before") << true << 3 << 2 << int(Qt::Key_Space) << 1;
        QTest::newRow("popup, the only one by Enter: Shop cart") << true << 1 << 0 << int(Qt::Key_Return) << -1;
        QTest::newRow("popup, the only one by Space: Shop cart") << true << 1 << 0 << int(Qt::Key_Space) << -1;
    }

    // The app bar's cart popup shows its lines whole, up to ten of them, without a scroll bar while they fit, in
    // both languages and in the smaller window; beyond ten the area scrolls.
    void thePopupShowsItsLines_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("lines");
        const QSize large(1600, 1000);
        const QSize small(1260, 768);
        QTest::newRow("one line, en") << QStringLiteral("en_US") << large << 1;
        QTest::newRow("one line, nl") << QStringLiteral("nl_NL") << large << 1;
        QTest::newRow("three lines, nl") << QStringLiteral("nl_NL") << large << 3;
        QTest::newRow("three lines, en, 1260x768") << QStringLiteral("en_US") << small << 3;
        QTest::newRow("ten lines, en") << QStringLiteral("en_US") << large << 10;
        QTest::newRow("ten lines, nl, 1260x768") << QStringLiteral("nl_NL") << small << 10;
        QTest::newRow("twelve lines, en, 1260x768: ten and a scroll bar") << QStringLiteral("en_US") << small << 12;
    }

    void thePopupShowsItsLines()
    {
        QFETCH(QString, locale);
        QFETCH(QSize, window);
        QFETCH(int, lines);
        const int fit = std::min(lines, 10);
        Journey journey({ .locale = locale });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        journey.window().resize(window);
        fillCart(journey, lines);
        QVERIFY2(journey.logIn(QStringLiteral("torvin"), QStringLiteral("torvin")), qPrintable(journey.why()));
        QVERIFY2(journey.closeDrawer(), qPrintable(journey.why()));
        QVERIFY2(journey.click(QStringLiteral("shopCartIconButton")), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return shownLines(journey, true).size() == lines; },
                     QStringLiteral("the popup's %1 lines").arg(lines)),
            qPrintable(journey.why()));
        QString unseen;
        QVERIFY2(journey.waitFor(
                     [&] {
                         unseen = popupLinesUnseen(journey, fit, lines > fit);
                         return unseen.isEmpty();
                     },
                     QStringLiteral("the lines in sight")),
            qPrintable(unseen));
    }

    // A line's trash button reached by Tab and pressed: the line goes, and the keys go on to the line after it, the
    // one before when it was the last, or, when none is left, the cart's tab or the popup's entry that opens the
    // cart, where the next key acts.
    void aRemovedLineHandsTheKeysOn()
    {
        QFETCH(bool, popup);
        QFETCH(int, lines);
        QFETCH(int, removed);
        QFETCH(int, key);
        QFETCH(int, then);
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        fillCart(journey, lines);
        QVERIFY2(journey.logIn(QStringLiteral("torvin"), QStringLiteral("torvin")), qPrintable(journey.why()));
        if (!popup)
            QVERIFY2(journey.openApplication(QStringLiteral("Shop cart")), qPrintable(journey.why()));
        QVERIFY2(journey.closeDrawer(), qPrintable(journey.why()));
        if (popup)
            QVERIFY2(journey.click(QStringLiteral("shopCartIconButton")), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return shownLines(journey, popup).size() == lines; },
                     QStringLiteral("the cart's %1 lines").arg(lines)),
            qPrintable(journey.why()));
        const QStringList before = shownLines(journey, popup);
        const QString gone = before.at(removed);
        for (int i = 0; i < 80 && journey.focused() != removeOf(journey, gone, popup); ++i)
            journey.press(Qt::Key_Tab);
        QVERIFY2(journey.focused() == removeOf(journey, gone, popup),
            qPrintable(QStringLiteral("Tab did not reach the trash of ") + gone + QStringLiteral(", the keys are on ")
                + describe(journey.focused())));
        journey.press(Qt::Key(key));
        QVERIFY2(journey.waitFor(
                     [&] {
                         QWidget* focused = journey.focused();
                         if (shownLines(journey, popup).contains(gone) || !focused)
                             return false;
                         if (then < 0 && popup)
                             return focused->objectName() == u"launchShopCart"
                                 && cartShown(journey, true)->isAncestorOf(focused);
                         if (then < 0)
                             return focused->objectName() == u"tabBar"
                                 && journey.window()
                                        .findChild<QWidget*>(QStringLiteral("tabbedApplicationContainer"))
                                        ->isAncestorOf(focused);
                         return focused == removeOf(journey, before.at(then), popup);
                     },
                     QStringLiteral("the line gone and the keys handed on")),
            qPrintable(journey.why() + QStringLiteral("\nthe keys are on ") + describe(journey.focused())));
        if (then < 0 && popup) {
            // The next key opens the cart.
            journey.press(Qt::Key(key));
            QVERIFY2(
                journey.waitFor(
                    [&] { return !cartShown(journey, true) && journey.shows(QStringLiteral("Shop cart is empty")); },
                    QStringLiteral("the popup gone and the shop cart open")),
                qPrintable(journey.why() + QStringLiteral("\nthe keys are on ") + describe(journey.focused())));
        }
        if (then < 0)
            return;
        // The next key removes the line that has them.
        journey.press(Qt::Key(key));
        QVERIFY2(journey.waitFor([&] { return !shownLines(journey, popup).contains(before.at(then)); },
                     QStringLiteral("the next line gone too")),
            qPrintable(journey.why() + QStringLiteral("\nthe keys are on ") + describe(journey.focused())));
    }

    // The open popup keeps the keys: Tab runs round its lines and entries and never reaches the desktop behind it,
    // and Escape closes it, giving the keys back to the cart button.
    void theKeysStayInTheOpenPopup()
    {
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        fillCart(journey, 2);
        QVERIFY2(journey.logIn(QStringLiteral("torvin"), QStringLiteral("torvin")), qPrintable(journey.why()));
        QVERIFY2(journey.closeDrawer(), qPrintable(journey.why()));
        QVERIFY2(journey.click(QStringLiteral("shopCartIconButton")), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return shownLines(journey, true).size() == 2; }, QStringLiteral("the popup")),
            qPrintable(journey.why()));
        QSet<QString> reached;
        for (int i = 0; i < 16; ++i) {
            journey.press(Qt::Key_Tab);
            QWidget* focused = journey.focused();
            QVERIFY2(focused && cartShown(journey, true)->isAncestorOf(focused),
                qPrintable(QStringLiteral("Tab %1 left the popup for ").arg(i + 1) + describe(focused)));
            reached.insert(focused->objectName());
        }
        QVERIFY2(
            reached.contains(QStringLiteral("launchShopCart")) && reached.contains(QStringLiteral("launchWebShop")),
            qPrintable(QStringLiteral("Tab reached only ") + QStringList(reached.begin(), reached.end()).join(u',')));
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor(
                     [&] {
                         QWidget* focused = journey.focused();
                         return !cartShown(journey, true) && focused && focused->objectName() == u"shopCartIconButton";
                     },
                     QStringLiteral("the popup closed and the keys on the cart button")),
            qPrintable(journey.why() + QStringLiteral("\nthe keys are on ") + describe(journey.focused())));
    }
};

QTEST_MAIN(TstJourneyShopCart)
#include "tst_journey_shop_cart.moc"
