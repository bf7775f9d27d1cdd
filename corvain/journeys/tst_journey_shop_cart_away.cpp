// The shop cart while the server is away: a step of a line's amount that the server never got, and what another
// session changed in the cart meanwhile.
#include "shop_cart_steps.h"

#include <QTest>

#include <algorithm>

using namespace shopCartSteps;

namespace {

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

} // namespace

class TstJourneyShopCartAway : public QObject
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
};

QTEST_MAIN(TstJourneyShopCartAway)
#include "tst_journey_shop_cart_away.moc"
