// The amounts of the shop cart's lines as the user types and steps them, also when the server has gone away, and
// the panel of a line that the program cannot show yet, which closes as every side panel does.
#include "journey.h"

#include "pkg_core/vo/json_object_v2.h"
#include "testserver/record_database.h"

#include "widgets/metadata/zv_metadata_order_line.h"

#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/input/zv_step_button.h"
#include "pkg_widgets/third_party/touch_spin/touch_spin.h"

#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>

#include <algorithm>

namespace {

// The stepper of the cart's line that shows the name; null while there is none.
TouchSpin* stepperOf(Journey& journey, const QString& name)
{
    for (QWidget* line : journey.window().findChildren<QWidget*>(QStringLiteral("orderLine"))) {
        if (line->isVisible() && journey.visibleText(line).split(u'\n').contains(name))
            return line->findChild<TouchSpin*>();
    }
    return nullptr;
}

// Whether the cart's line that shows the name pictures its file: its thumbnail is more than the grey square that
// stands in while no picture is there.
bool showsPicture(Journey& journey, const QString& name)
{
    for (QWidget* line : journey.window().findChildren<QWidget*>(QStringLiteral("orderLine"))) {
        if (!line->isVisible() || !journey.visibleText(line).split(u'\n').contains(name))
            continue;
        return ::showsPicture(Journey::visibleOfClassIn(line, "ZVFileThumbnail"));
    }
    return false;
}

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

// Where the cart's lines are shown: the shown application, or the app bar cart's popup while it is open.
QWidget* cartShown(Journey& journey, bool popup)
{
    if (!popup)
        return journey.shownApplication();
    for (QWidget* panel : journey.window().findChildren<QWidget*>(QStringLiteral("shopCartPopup"))) {
        if (panel->isVisible())
            return panel;
    }
    return nullptr;
}

// The names of the lines that the shown cart lists, top to bottom.
QStringList shownLines(Journey& journey, bool popup = false)
{
    QStringList names;
    QWidget* cart = cartShown(journey, popup);
    for (auto* line : cart ? cart->findChildren<ZVMetadataOrderLine*>() : QList<ZVMetadataOrderLine*>()) {
        if (line->isVisible())
            names << line->nameLabel()->shownText();
    }
    return names;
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

// torvin's cart filled up to that many lines, after the one it holds.
void fillCart(Journey& journey, int count)
{
    for (int i = 2; i <= count; ++i) {
        JsonObjectV2 line;
        line.put(QStringLiteral("customer"), QStringLiteral("#21:1"));
        line.put(QStringLiteral("shopCart"), QStringLiteral("#35:0"));
        line.put(QStringLiteral("name"), QStringLiteral("regel-%1.pdf").arg(i));
        line.put(QStringLiteral("count"), i);
        line.put(QStringLiteral("active"), 1);
        journey.server().records().create(QStringLiteral("ShopCartItem"), line);
    }
}

// torvin's orders placed with that reference.
qsizetype ordersWithReference(Journey& journey, const QString& reference)
{
    return journey.server()
        .records()
        .records(QStringLiteral("ShopCart"),
            [&](const JsonObjectV2& cart) {
                return cart.getBoolean(QStringLiteral("finalized"))
                    && cart.getString(QStringLiteral("reference")) == reference;
            })
        .size();
}

// Whether any popup said the text or the window shows it.
bool told(Journey& journey, const QString& text)
{
    const QStringList said = journey.shownPopups();
    return std::any_of(said.begin(), said.end(), [&](const QString& popup) { return popup.contains(text); })
        || journey.visibleText().contains(text);
}

} // namespace

class TstJourneyShopCart : public QObject
{
    Q_OBJECT

private slots:
    // "+" on a line while the server is away: the user is told, in the user's language, that the server cannot be
    // reached and nothing was changed, and the line shows its stored amount again, in its field as in its text, with
    // the picture it had.
    void aStepWithoutTheServerLeavesTheStoredAmount_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("cart");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("told");
        QTest::newRow("en") << QStringLiteral("en_US") << QStringLiteral("Shop cart") << QStringLiteral("Quantity: 25")
                            << QStringLiteral("The server cannot be reached: nothing was changed.");
        QTest::newRow("nl") << QStringLiteral("nl_NL") << QStringLiteral("Winkelwagen") << QStringLiteral("Aantal: 25")
                            << QStringLiteral("De server is niet bereikbaar: er is niets gewijzigd.");
    }
    void aStepWithoutTheServerLeavesTheStoredAmount()
    {
        QFETCH(QString, locale);
        QFETCH(QString, cart);
        QFETCH(QString, quantity);
        QFETCH(QString, told);
        const QString name = QStringLiteral("affiche.pdf");
        Journey journey({ .locale = locale });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("torvin"), QStringLiteral("torvin")), qPrintable(journey.why()));
        QVERIFY2(journey.openApplication(cart), qPrintable(journey.why()));
        QVERIFY2(journey.closeDrawer(), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor(
                     [&] {
                         const TouchSpin* stepper = stepperOf(journey, name);
                         return stepper && stepper->value() == 25 && journey.shows(quantity)
                             && showsPicture(journey, name);
                     },
                     QStringLiteral("the line at 25 with its picture")),
            qPrintable(journey.why()));
        journey.forgetPopups();

        // The server goes; the user sees the banner that says so, and steps the line.
        journey.stopServer();
        QVERIFY2(journey.waitFor([&] { return journey.find(QStringLiteral("connectionBanner")) != nullptr; },
                     QStringLiteral("the word that the connection is lost")),
            qPrintable(journey.why()));
        QVERIFY2(journey.click(stepperOf(journey, name)->addButton()), qPrintable(journey.why()));
        QVERIFY2(
            journey.waitFor([&] { return !journey.shownPopups().isEmpty(); }, QStringLiteral("the message"), 60000),
            qPrintable(journey.why()));
        const QStringList said = journey.shownPopups();
        QVERIFY2(std::any_of(said.begin(), said.end(), [&](const QString& text) { return text.contains(told); }),
            qPrintable(said.join(QStringLiteral(" | "))));
        QVERIFY2(journey.waitFor(
                     [&] {
                         const TouchSpin* stepper = stepperOf(journey, name);
                         return stepper && stepper->value() == 25;
                     },
                     QStringLiteral("the field back at 25")),
            qPrintable(journey.why() + QStringLiteral(" (it shows %1)").arg(stepperOf(journey, name)->value())));
        QVERIFY(journey.shows(quantity));
        QVERIFY2(showsPicture(journey, name), "the line's picture gave way to the grey square");
    }
    void anOrderWhoseAnswerWasLostIsNotPlacedTwice_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("cart");
        QTest::addColumn<bool>("carriedOut"); // the server placed the order before the connection went
        QTest::addColumn<QString>("told");
        QTest::addColumn<bool>("cancel"); // Cancel clicked while the cart is read back
        const QString thanks = QStringLiteral("Thank you for your order.");
        const QString notPlaced = QStringLiteral("The order did not reach the server: it has not been placed");
        QTest::newRow("placed, en") << QStringLiteral("en_US") << QStringLiteral("Shop cart") << true << thanks
                                    << false;
        QTest::newRow("placed, nl") << QStringLiteral("nl_NL") << QStringLiteral("Winkelwagen") << true
                                    << QStringLiteral("Bedankt voor uw bestelling.") << false;
        QTest::newRow("not placed, en") << QStringLiteral("en_US") << QStringLiteral("Shop cart") << false << notPlaced
                                        << false;
        QTest::newRow("not placed, nl") << QStringLiteral("nl_NL") << QStringLiteral("Winkelwagen") << false
                                        << QStringLiteral("De bestelling heeft de server niet bereikt: ze is niet "
                                                          "geplaatst")
                                        << false;
        QTest::newRow("placed, cancelled while read back")
            << QStringLiteral("en_US") << QStringLiteral("Shop cart") << true << thanks << true;
        QTest::newRow("not placed, cancelled while read back")
            << QStringLiteral("en_US") << QStringLiteral("Shop cart") << false << notPlaced << true;
    }

    // The connection goes while the server works on the order and comes back: "Place order" stays off while the
    // panel reads the cart back to learn whether the order arrived, and Cancel closes the panel all the same. An order
    // that arrived is thanked for and the panel closes; one that did not is told so, and "Place order" places it.
    // Either way the server holds the order once.
    void anOrderWhoseAnswerWasLostIsNotPlacedTwice()
    {
        QFETCH(QString, locale);
        QFETCH(QString, cart);
        QFETCH(bool, carriedOut);
        QFETCH(QString, told);
        QFETCH(bool, cancel);
        const QString reference = QStringLiteral("Lost answer 1");
        Journey journey({ .locale = locale });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("torvin"), QStringLiteral("torvin")), qPrintable(journey.why()));
        QVERIFY2(journey.openApplication(cart), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor(
                     [&] { return journey.shows(QStringLiteral("affiche.pdf")); }, QStringLiteral("the cart's line")),
            qPrintable(journey.why()));
        QVERIFY2(journey.clickInApplication(QStringLiteral("placeOrderButton")), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor(
                     [&] {
                         QWidget* input = journey.find(QStringLiteral("referenceInput"));
                         return input && input->isEnabled() && journey.focused()
                             && input->isAncestorOf(journey.focused());
                     },
                     QStringLiteral("the keys in the reference")),
            qPrintable(journey.why()));
        journey.type(reference);
        QVERIFY2(journey.click(QStringLiteral("confirmBox")), qPrintable(journey.why()));
        QPointer<QWidget> panel = journey.window().findChild<QWidget*>(QStringLiteral("ZVShopCartFinalizeSlideout"));
        QVERIFY(panel);
        QPointer<QWidget> place = panel->findChild<QWidget*>(QStringLiteral("placeOrderButton"));
        QVERIFY(place);

        const QString save = QStringLiteral("zv.shop.cart.persister.save");
        const QString readBack = QStringLiteral("zv.shop.cart.persister.get.shop.cart.by.id");
        journey.server().setStallReplies(true);
        QVERIFY2(journey.click(place), qPrintable(journey.why()));
        // The calls before the save are answered; the save waits.
        QVERIFY2(journey.waitFor(
                     [&] {
                         const QStringList stalled = journey.server().stalledAddresses();
                         if (stalled.contains(save))
                             return true;
                         if (!stalled.isEmpty())
                             journey.server().releaseStalledReply(0);
                         return false;
                     },
                     QStringLiteral("the server at work on the order")),
            qPrintable(journey.why()));
        journey.forgetPopups();
        journey.loseConnection();
        journey.server().setStallReplies(false);
        if (carriedOut)
            journey.server().releaseStalledReplies();
        QCOMPARE(ordersWithReference(journey, reference), qsizetype(carriedOut ? 1 : 0));
        journey.server().setHoldReplies({ readBack });
        QVERIFY2(journey.restoreConnection(), qPrintable(journey.why()));

        // While the panel reads the cart back, "Place order" takes no click.
        QVERIFY2(journey.waitFor([&] { return journey.server().heldReplyCount() > 0; },
                     QStringLiteral("the cart read back"), 30000),
            qPrintable(journey.why() + u'\n' + journey.shownPopups().join(u'|')));
        QVERIFY(place && !place->isEnabled());
        if (cancel) {
            // A server that keeps the answer does not keep the user in the panel.
            QVERIFY2(
                journey.click(panel->findChild<QWidget*>(QStringLiteral("cancelButton"))), qPrintable(journey.why()));
            QVERIFY2(
                journey.waitFor([&] { return !panel || !panel->isVisible(); }, QStringLiteral("the panel to close")),
                qPrintable(journey.why()));
            journey.server().setHoldReplies({});
            journey.server().releaseHeldReplies();
            QCOMPARE(ordersWithReference(journey, reference), qsizetype(carriedOut ? 1 : 0));
            if (carriedOut) {
                QVERIFY2(journey.waitFor([&] { return !journey.shows(QStringLiteral("affiche.pdf")); },
                             QStringLiteral("the ordered line gone from the cart")),
                    qPrintable(journey.why()));
            }
            return;
        }
        journey.server().setHoldReplies({});
        journey.server().releaseHeldReplies();
        QVERIFY2(journey.waitFor([&] { return ::told(journey, told); }, QStringLiteral("the outcome told")),
            qPrintable(journey.why() + u'\n' + journey.shownPopups().join(u'|')));
        if (carriedOut) {
            QVERIFY2(
                journey.waitFor([&] { return !panel || !panel->isVisible(); }, QStringLiteral("the panel to close")),
                qPrintable(journey.why()));
        } else {
            journey.press(Qt::Key_Escape);
            QVERIFY2(journey.waitFor([&] { return !journey.popupTexts().join(u'|').contains(told); },
                         QStringLiteral("the message put away")),
                qPrintable(journey.why()));
            QVERIFY2(journey.waitFor([&] { return place && place->isEnabled(); }, QStringLiteral("Place order on")),
                qPrintable(journey.why()));
            QVERIFY2(journey.click(place), qPrintable(journey.why()));
            QVERIFY2(journey.waitFor([&] { return ordersWithReference(journey, reference) == 1; },
                         QStringLiteral("the order placed")),
                qPrintable(journey.why()));
            QVERIFY2(
                journey.waitFor([&] { return !panel || !panel->isVisible(); }, QStringLiteral("the panel to close")),
                qPrintable(journey.why()));
        }
        QCOMPARE(ordersWithReference(journey, reference), qsizetype(1));
        // The cart reads the new, empty cart: nothing is left to order again.
        QVERIFY2(journey.waitFor([&] { return !journey.shows(QStringLiteral("affiche.pdf")); },
                     QStringLiteral("the ordered line gone from the cart")),
            qPrintable(journey.why()));
    }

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

    void theCartFollowsWhatChangedWhileAway_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("lines"); // what the cart lists once the connection is back, sorted
        const QString first = QStringLiteral("affiche.pdf");
        const QString second = QStringLiteral("regel-2.pdf");
        const QString added = QStringLiteral("regel-3.pdf");
        QTest::newRow("line added") << QStringLiteral("add") << QStringList { first, second, added };
        QTest::newRow("line removed") << QStringLiteral("remove") << QStringList { second };
        QTest::newRow("order placed") << QStringLiteral("order") << QStringList();
    }

    // Another session of the same user changes the cart while the connection is away: once it is back, the cart lists
    // what the server holds, though the pushes of the change went nowhere.
    void theCartFollowsWhatChangedWhileAway()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, lines);
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        fillCart(journey, 2);
        QVERIFY2(journey.logIn(QStringLiteral("torvin"), QStringLiteral("torvin")), qPrintable(journey.why()));
        QVERIFY2(journey.openApplication(QStringLiteral("Shop cart")), qPrintable(journey.why()));
        QVERIFY2(journey.closeDrawer(), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return shownLines(journey).size() == 2; }, QStringLiteral("the cart's lines")),
            qPrintable(journey.why()));

        QVERIFY2(journey.loseConnectionSeen(), qPrintable(journey.why()));
        RecordDatabase& records = journey.server().records();
        if (change == u"add") {
            JsonObjectV2 line;
            line.put(QStringLiteral("customer"), QStringLiteral("#21:1"));
            line.put(QStringLiteral("shopCart"), QStringLiteral("#35:0"));
            line.put(QStringLiteral("name"), lines.last());
            line.put(QStringLiteral("count"), 3);
            line.put(QStringLiteral("active"), 1);
            records.create(QStringLiteral("ShopCartItem"), line);
        } else if (change == u"remove") {
            QVERIFY(records.remove(QStringLiteral("#36:0")));
        } else {
            JsonObjectV2 ordered;
            ordered.put(QStringLiteral("finalized"), true);
            records.amend(QStringLiteral("#35:0"), ordered);
        }
        QVERIFY2(journey.restoreConnection(), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return journey.shows(QStringLiteral("The connection to the server is back.")); },
                     QStringLiteral("the banner to say the connection is back"), 30000),
            qPrintable(journey.why()));
        QVERIFY2(journey.waitFor(
                     [&] {
                         QStringList shown = shownLines(journey);
                         shown.sort();
                         return shown == lines
                             && (!lines.isEmpty() || journey.shows(QStringLiteral("Shop cart is empty")));
                     },
                     QStringLiteral("the cart as the server holds it")),
            qPrintable(journey.why() + QStringLiteral("\nthe cart lists: ") + shownLines(journey).join(u',')));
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
