// An order placed from the shop cart whose answer was lost with the connection: read back once the connection is
// back, and never placed twice. An order the office saved whose answer was lost: told so.
#include "shop_cart_steps.h"

#include <QPointer>
#include <QTest>

#include <algorithm>

using namespace shopCartSteps;

namespace {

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

// While the server holds its answers: those before the one to that address let through, until it waits at that one.
bool stalledAt(Journey& journey, const QString& address)
{
    return journey.waitFor(
        [&] {
            const QStringList stalled = journey.server().stalledAddresses();
            if (stalled.contains(address))
                return true;
            if (!stalled.isEmpty())
                journey.server().releaseStalledReply(0);
            return false;
        },
        QStringLiteral("the server at work on the order"));
}

} // namespace

class TstJourneyShopOrderLost : public QObject
{
    Q_OBJECT

private slots:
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
        QVERIFY2(finalizeOpened(journey, cart), qPrintable(journey.why()));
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
        QVERIFY2(stalledAt(journey, save), qPrintable(journey.why()));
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

    void anOrderSavedWhoseAnswerWasLostIsTold_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("orders");
        QTest::addColumn<QString>("told");
        QTest::newRow("en") << QStringLiteral("en_US") << QStringLiteral("Webshop orders")
                            << QStringLiteral("The connection to the server was lost before it answered");
        QTest::newRow("nl") << QStringLiteral("nl_NL") << QStringLiteral("Webwinkel orders")
                            << QStringLiteral("De verbinding met de server is verbroken voordat die antwoordde");
    }

    // The office saves an order, and the connection goes while the server stores it: once it is back the user is
    // told that the save may or may not have been carried out, and Save can be pressed again; the panel does not
    // come back as if nothing had been asked.
    void anOrderSavedWhoseAnswerWasLostIsTold()
    {
        QFETCH(QString, locale);
        QFETCH(QString, orders);
        QFETCH(QString, told);
        const char* const editor = "ZVShopOrderRecordEditorSlideout";
        Journey journey({ .locale = locale });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("torvin"), QStringLiteral("torvin")), qPrintable(journey.why()));
        QVERIFY2(journey.openApplication(orders) && journey.waitLoaded(), qPrintable(journey.why()));
        QVERIFY2(journey.clickInApplication(QStringLiteral("processedFilter")), qPrintable(journey.why()));
        QVERIFY2(journey.editRecord(QStringLiteral("TV000042"), QStringLiteral("#35:3700"), editor),
            qPrintable(journey.why()));
        QWidget* processed = nullptr;
        QVERIFY2(journey.waitFor(
                     [&] {
                         QWidget* row = journey.find(QStringLiteral("field_processed"));
                         processed = row ? Journey::visibleOfClassIn(row, "ZVCheckBox") : nullptr;
                         return processed && processed->isEnabled();
                     },
                     QStringLiteral("the order's form")),
            qPrintable(journey.why()));
        QVERIFY2(journey.click(processed), qPrintable(journey.why()));
        QPointer<QWidget> panel = journey.editorOn(editor);
        QVERIFY(panel);
        QPointer<QWidget> save = panel->findChild<QWidget*>(QStringLiteral("saveButton"));
        QVERIFY(save);

        const QString address = QStringLiteral("zv.shop.cart.persister.save");
        journey.server().setStallReplies(true);
        QVERIFY2(journey.click(save), qPrintable(journey.why()));
        QVERIFY2(stalledAt(journey, address), qPrintable(journey.why()));
        journey.forgetPopups();
        journey.loseConnection();
        journey.server().setStallReplies(false);
        journey.server().releaseStalledReplies();
        QVERIFY2(journey.restoreConnection(), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return ::told(journey, told); }, QStringLiteral("the lost answer told")),
            qPrintable(journey.why() + u'\n' + journey.shownPopups().join(u'|')));
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor([&] { return save && save->isEnabled(); }, QStringLiteral("Save on again")),
            qPrintable(journey.why()));
    }
};

QTEST_MAIN(TstJourneyShopOrderLost)
#include "tst_journey_shop_order_lost.moc"
