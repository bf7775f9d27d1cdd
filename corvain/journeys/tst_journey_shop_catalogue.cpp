// A Torvin manager in the webshop: a folder chosen from the drawer by the keyboard, a poster's PDF opened from its
// tile and shown page by page, the drawer closed again on Escape, and the tiles in the other language once the
// flag is switched. An amount typed into a poster's stepper after a click on its number, and put into the cart; an
// amount set on a tile stays when the tile is made anew, and the keys stay where they were when it is ordered. A
// trunk's groups opened and its amounts set and ordered by the keys alone. An order whose answer the connection lost.
#include "journey.h"

#include "testserver/record_database.h"
#include "widgets/zv_file_content_icon.h"

#include "pkg_widgets/input/zv_step_button.h"
#include "pkg_widgets/third_party/touch_spin/touch_spin.h"

#include <QAbstractButton>
#include <QGraphicsPixmapItem>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

namespace {

struct Texts
{
    QString locale;
    QString shop;
    QString quantity;
    // The other language, as the flag's list names it, and what the tiles say then.
    QString otherLanguage;
    QString otherQuantity;
};

QWidget* shopFolders(Journey& journey)
{
    auto* shown = journey.window().findChild<QWidget*>(QStringLiteral("shopFolders"));
    return shown && shown->isVisible() ? shown : nullptr;
}

// The tile that shows the name, null while there is none.
QWidget* tileOf(Journey& journey, const QString& name)
{
    for (QWidget* tile : journey.window().findChildren<QWidget*>(QStringLiteral("tile"))) {
        if (tile->isVisible() && journey.visibleText(tile).split(u'\n').contains(name))
            return tile;
    }
    return nullptr;
}

// The entry of the shop's folder drawer whose text ends with the folder's name.
QWidget* folderEntry(Journey& journey, const QString& folder)
{
    QWidget* folders = shopFolders(journey);
    if (!folders)
        return nullptr;
    for (QWidget* entry : folders->findChildren<QWidget*>()) {
        const QStringList shown = shownTextsOf(entry);
        if (entry->isVisible() && !shown.isEmpty() && shown.first().endsWith(folder))
            return entry;
    }
    return nullptr;
}

// The stepper and the order button of the tile that shows the name; null while there is none.
TouchSpin* stepperOf(Journey& journey, const QString& name)
{
    QWidget* tile = tileOf(journey, name);
    return tile ? tile->findChild<TouchSpin*>() : nullptr;
}

QWidget* orderButtonOf(Journey& journey, const QString& name)
{
    QWidget* tile = tileOf(journey, name);
    return tile ? tile->findChild<QWidget*>(QStringLiteral("order")) : nullptr;
}

// What the stepper of the tile shows; empty while there is none.
QString amountOn(Journey& journey, const QString& name)
{
    const TouchSpin* stepper = stepperOf(journey, name);
    return stepper ? stepper->valueText()->text() : QString();
}

// The count that the server holds for the cart's line.
qint64 storedCount(Journey& journey, const QString& line)
{
    const std::optional<JsonObjectV2> stored = journey.server().records().record(line);
    return stored ? stored->getInteger(QStringLiteral("count")) : -1;
}

// Logged in as the Torvin manager, in the webshop's Posters with the tile of the name shown with its stepper.
bool atPosters(Journey& journey, const QString& name)
{
    return journey.start() && journey.logIn(QStringLiteral("torvin"), QStringLiteral("torvin"))
        && journey.openApplication(QStringLiteral("Webshop"))
        && journey.clickOnTop(
            [&] { return folderEntry(journey, QStringLiteral("Posters")); }, QStringLiteral("the folder Posters"))
        && journey.waitFor(
            [&] { return stepperOf(journey, name) != nullptr; }, QStringLiteral("the stepper of ") + name);
}

// The PDF viewer's first page showing a picture, not a message.
bool showsPage(Journey& journey)
{
    auto* page = journey.window().findChild<QWidget*>(QStringLiteral("pdfPage0"));
    if (!page || !page->isVisible())
        return false;
    for (const QGraphicsView* view : page->findChildren<QGraphicsView*>()) {
        if (!view->isVisible() || !view->scene())
            continue;
        for (const QGraphicsItem* item : view->scene()->items()) {
            const auto* picture = dynamic_cast<const QGraphicsPixmapItem*>(item);
            if (picture && !picture->pixmap().isNull())
                return true;
        }
    }
    return false;
}

// The trunk form's group header that has the keys and shows the label; null when the keys are elsewhere.
QWidget* focusedHeaderOf(Journey& journey, const QString& label)
{
    QWidget* focus = journey.focused();
    auto* form = journey.window().findChild<QWidget*>(QStringLiteral("ZVShopOrderTrunkFormSlideout"));
    if (!focus || !form || !form->isAncestorOf(focus) || focus->findChild<QWidget*>(QStringLiteral("trunkAmount")))
        return nullptr;
    return journey.visibleText(focus).split(u'\n') == QStringList { label } ? focus : nullptr;
}

// The amount inputs of the trunk form that show, top to bottom.
QList<QWidget*> trunkAmounts(Journey& journey)
{
    QList<QWidget*> shown;
    for (QWidget* input : journey.window().findChildren<QWidget*>(QStringLiteral("trunkAmount"))) {
        if (input->isVisible())
            shown << input;
    }
    std::sort(shown.begin(), shown.end(),
        [](QWidget* a, QWidget* b) { return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y(); });
    return shown;
}

// The "amounts" of the cart's line of the trunk file, empty while there is none.
JsonObjectV2 storedTrunkAmounts(Journey& journey, const QString& trunk)
{
    const QList<JsonObjectV2> lines = journey.server().records().records(QStringLiteral("ShopCartItem"),
        [&](const JsonObjectV2& line) { return line.getString(QStringLiteral("belongsTo")) == trunk; });
    return lines.size() == 1 ? lines.first().getJsonObject(QStringLiteral("amounts")) : JsonObjectV2();
}

// The count of the cart's line of the article; -1 while there is none.
qint64 countOf(Journey& journey, const QString& article)
{
    const std::optional<JsonObjectV2> line = journey.server().records().first(QStringLiteral("ShopCartItem"),
        [&](const JsonObjectV2& stored) { return stored.getString(QStringLiteral("belongsTo")) == article; });
    return line ? line->getInteger(QStringLiteral("count")) : -1;
}

// The poster's order button there and on again, once the order is over.
bool orderButtonBack(Journey& journey, const QString& poster)
{
    return journey.waitFor(
        [&] {
            QWidget* button = orderButtonOf(journey, poster);
            return button && button->isEnabled();
        },
        QStringLiteral("the order button back"));
}

// The warnings shown since the last forgetPopups() that say the text.
qsizetype timesTold(Journey& journey, const QString& text)
{
    const QStringList shown = journey.shownPopups();
    return std::count_if(shown.begin(), shown.end(), [&](const QString& popup) { return popup.contains(text); });
}

} // namespace

Q_DECLARE_METATYPE(Texts)

// How a tile comes to be made anew.
enum class Remake
{
    clickOnTile,
    serverChange,
};
Q_DECLARE_METATYPE(Remake)

class TstJourneyShopCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void folderPdfAndLanguage_data()
    {
        QTest::addColumn<Texts>("texts");
        QTest::newRow("en") << Texts { QStringLiteral("en_US"), QStringLiteral("Webshop"), QStringLiteral("Quantity:"),
            QStringLiteral("Nederlands"), QStringLiteral("Aantal:") };
        QTest::newRow("nl") << Texts { QStringLiteral("nl_NL"), QStringLiteral("Webwinkel"), QStringLiteral("Aantal:"),
            QStringLiteral("English"), QStringLiteral("Quantity:") };
    }

    void folderPdfAndLanguage()
    {
        QFETCH(Texts, texts);
        Journey journey({ .locale = texts.locale });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("torvin"), QStringLiteral("torvin")), qPrintable(journey.why()));
        QVERIFY2(journey.openApplication(texts.shop), qPrintable(journey.why()));

        // The folder drawer opens by itself with the keyboard in it; Tab walks to the folder, Enter opens it.
        QVERIFY2(journey.waitFor(
                     [&] {
                         const QWidget* focus = journey.focused();
                         return shopFolders(journey) && focus && shopFolders(journey)->isAncestorOf(focus)
                             && !shownTextsOf(focus).isEmpty();
                     },
                     QStringLiteral("the keyboard in the folder drawer")),
            qPrintable(journey.why() + QStringLiteral("; the focus is on ") + describe(journey.focused())));
        const auto onFolder = [&] {
            const QStringList shown = shownTextsOf(journey.focused());
            return !shown.isEmpty() && shown.first().endsWith(QStringLiteral("Stoepborden"));
        };
        for (int step = 0; step < 20 && !onFolder(); ++step)
            journey.press(Qt::Key_Tab);
        QVERIFY2(onFolder(), qPrintable(describe(journey.focused())));
        journey.press(Qt::Key_Return);
        QVERIFY2(journey.waitFor([&] { return !shopFolders(journey) && tileOf(journey, QStringLiteral("stoepbord")); },
                     QStringLiteral("the tiles of Stoepborden")),
            qPrintable(journey.why() + u'\n' + journey.visibleText()));
        // The status line counts the tiles as every list counts its items.
        QVERIFY2(journey.waitFor(
                     [&] {
                         return journey.visibleText().contains(
                             QRegularExpression(QStringLiteral("(^|\\s)\\d+ Items?(\\s|,|$)")));
                     },
                     QStringLiteral("the count of the tiles")),
            qPrintable(journey.why() + u'\n' + journey.visibleText()));

        // The poster's PDF from the button on its tile.
        QVERIFY2(journey.clickOnTop(
                     [&]() -> QWidget* {
                         // The button shows once the server has said that the file has its content.
                         QWidget* tile = tileOf(journey, QStringLiteral("stoepbord"));
                         auto* icon = tile ? tile->findChild<ZVFileContentIcon*>() : nullptr;
                         auto* button = icon ? icon->findChild<QAbstractButton*>() : nullptr;
                         return button && button->isEnabled() ? button : nullptr;
                     },
                     QStringLiteral("the PDF button of stoepbord")),
            qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return showsPage(journey); }, QStringLiteral("the PDF's first page")),
            qPrintable(journey.why() + u'\n' + journey.shownPopups().join(u'\n')));
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor(
                     [&] {
                         const auto* page = journey.window().findChild<QWidget*>(QStringLiteral("pdfPage0"));
                         return !page || !page->isVisible();
                     },
                     QStringLiteral("the viewer to close on Escape")),
            qPrintable(journey.why()));

        // The drawer again from the menu button; Escape closes it and gives the keyboard back to the button.
        QVERIFY2(journey.clickInApplication(QStringLiteral("menuIcon")), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return shopFolders(journey) != nullptr; }, QStringLiteral("the folder drawer")),
            qPrintable(journey.why()));
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor(
                     [&] {
                         const QWidget* focus = journey.focused();
                         return !shopFolders(journey) && focus && focus->objectName() == QLatin1String("menuIcon");
                     },
                     QStringLiteral("the drawer to close on Escape")),
            qPrintable(journey.why() + QStringLiteral("; the focus is on ") + describe(journey.focused())));

        // The other language from the flag: the tiles built before say it too.
        QVERIFY2(journey.visibleText().contains(texts.quantity), qPrintable(journey.visibleText()));
        QVERIFY2(journey.click(QStringLiteral("localePicker")), qPrintable(journey.why()));
        // The flag's list holds Dutch above English.
        journey.press(texts.locale == QLatin1String("en_US") ? Qt::Key_Up : Qt::Key_Down);
        journey.press(Qt::Key_Return);
        QVERIFY2(journey.waitFor(
                     [&] {
                         const QString shown = journey.visibleText();
                         return shown.contains(texts.otherQuantity) && !shown.contains(texts.quantity);
                     },
                     QStringLiteral("the tiles in ") + texts.otherLanguage),
            qPrintable(journey.why() + u'\n' + journey.visibleText()));
    }

    // A click on the number of a poster's stepper, then digits: they land in the stepper, which the tile keeps
    // with its picture also when the click selects the tile, and the cart gets that amount.
    void anAmountTypedAfterAClickOnTheNumber()
    {
        const QString poster = QStringLiteral("affiche");
        const QString line = QStringLiteral("#36:0");
        Journey journey;
        QVERIFY2(atPosters(journey, poster), qPrintable(journey.why()));
        const auto stepper = [&] { return stepperOf(journey, poster); };
        const auto picture = [&]() -> QWidget* {
            QWidget* tile = tileOf(journey, poster);
            return tile ? Journey::visibleOfClassIn(tile, "ZVFilePreview") : nullptr;
        };
        QVERIFY2(journey.waitFor([&] { return stepper() && showsPicture(picture()); },
                     QStringLiteral("the stepper and the picture of affiche")),
            qPrintable(journey.why()));
        QCOMPARE(amountOn(journey, poster), QStringLiteral("1"));

        QVERIFY2(journey.click(stepper()->valueText()), qPrintable(journey.why()));
        journey.type(QStringLiteral("5"));
        QVERIFY2(journey.waitFor([&] { return amountOn(journey, poster) == QLatin1String("5"); },
                     QStringLiteral("the typed 5 in the stepper")),
            qPrintable(journey.why() + QStringLiteral("; it shows ") + amountOn(journey, poster)
                + QStringLiteral(", the focus is on ") + describe(journey.focused())));
        QVERIFY2(journey.focused() == stepper(), qPrintable(describe(journey.focused())));
        QVERIFY2(showsPicture(picture()), "the tile's picture gave way to the grey square");

        QVERIFY2(journey.clickOnTop(
                     [&] { return orderButtonOf(journey, poster); }, QStringLiteral("the order button of affiche")),
            qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return storedCount(journey, line) == 5; },
                     QStringLiteral("the cart's line of affiche at 5")),
            qPrintable(journey.why()));
    }

    void anAmountSetOnATileOutlivesTheTileMadeAnew_data()
    {
        QTest::addColumn<Remake>("remake");
        QTest::newRow("the tile selected by a click") << Remake::clickOnTile;
        QTest::newRow("the article changed on the server") << Remake::serverChange;
    }

    // "+" twice on a poster's tile, which is then made anew: it shows 3 still, and the cart gets 3.
    void anAmountSetOnATileOutlivesTheTileMadeAnew()
    {
        QFETCH(Remake, remake);
        const QString poster = QStringLiteral("affiche");
        Journey journey;
        QVERIFY2(atPosters(journey, poster), qPrintable(journey.why()));
        for (const QString& shown : { QStringLiteral("2"), QStringLiteral("3") }) {
            QVERIFY2(journey.click(stepperOf(journey, poster)->addButton()), qPrintable(journey.why()));
            QVERIFY2(
                journey.waitFor([&] { return amountOn(journey, poster) == shown; }, shown + QStringLiteral(" shown")),
                qPrintable(journey.why() + QStringLiteral("; it shows ") + amountOn(journey, poster)));
        }

        const QPointer<QWidget> before = tileOf(journey, poster);
        if (remake == Remake::clickOnTile) {
            QVERIFY2(journey.clickOnTop(
                         [&]() -> QWidget* {
                             QWidget* tile = tileOf(journey, poster);
                             for (QWidget* text : tile ? tile->findChildren<QWidget*>() : QList<QWidget*>()) {
                                 if (text->isVisible() && shownTextsOf(text) == QStringList { poster })
                                     return text;
                             }
                             return nullptr;
                         },
                         QStringLiteral("the name on the tile of affiche")),
                qPrintable(journey.why()));
        } else {
            JsonObjectV2 change;
            change.put(QStringLiteral("prijs"), 13.5);
            QVERIFY(journey.server().records().update(QStringLiteral("#31:2"), change)
                == RecordDatabase::SaveOutcome::Saved);
        }
        QVERIFY2(journey.waitFor(
                     [&] {
                         QWidget* tile = tileOf(journey, poster);
                         return tile && tile != before && stepperOf(journey, poster);
                     },
                     QStringLiteral("the tile of affiche made anew")),
            qPrintable(journey.why()));
        QCOMPARE(amountOn(journey, poster), QStringLiteral("3"));

        QVERIFY2(journey.clickOnTop(
                     [&] { return orderButtonOf(journey, poster); }, QStringLiteral("the order button of affiche")),
            qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return storedCount(journey, QStringLiteral("#36:0")) == 3; },
                     QStringLiteral("the cart's line of affiche at 3")),
            qPrintable(journey.why() + QStringLiteral("; it holds ")
                + QString::number(storedCount(journey, QStringLiteral("#36:0")))));
    }

    // An amount typed, Tab to the order button and Space: once the order is in, the keys are still on the button,
    // so that Shift+Tab, another amount, Tab and Space order that amount.
    void theKeysStayOnTheTileAfterAnOrderByKeys()
    {
        const QString poster = QStringLiteral("affiche");
        const QString line = QStringLiteral("#36:0");
        Journey journey;
        QVERIFY2(atPosters(journey, poster), qPrintable(journey.why()));
        QVERIFY2(journey.click(stepperOf(journey, poster)->valueText()), qPrintable(journey.why()));
        journey.type(QStringLiteral("4"));
        journey.press(Qt::Key_Tab);
        QVERIFY2(journey.focused() && journey.focused() == orderButtonOf(journey, poster),
            qPrintable(describe(journey.focused())));
        journey.press(Qt::Key_Space);
        QVERIFY2(journey.waitFor(
                     [&] {
                         QWidget* order = orderButtonOf(journey, poster);
                         return storedCount(journey, line) == 4 && order && order->isEnabled();
                     },
                     QStringLiteral("the cart's line of affiche at 4 and the order button back")),
            qPrintable(journey.why() + QStringLiteral("; it holds ") + QString::number(storedCount(journey, line))));
        QVERIFY2(journey.focused() && journey.focused() == orderButtonOf(journey, poster),
            qPrintable(QStringLiteral("the keys are on ") + describe(journey.focused())));

        journey.press(Qt::Key_Tab, Qt::ShiftModifier);
        journey.type(QStringLiteral("6"));
        QCOMPARE(amountOn(journey, poster), QStringLiteral("6"));
        journey.press(Qt::Key_Tab);
        journey.press(Qt::Key_Space);
        QVERIFY2(journey.waitFor([&] { return storedCount(journey, line) == 6; },
                     QStringLiteral("the cart's line of affiche at 6")),
            qPrintable(journey.why() + QStringLiteral("; it holds ") + QString::number(storedCount(journey, line))
                + QStringLiteral(", the keys are on ") + describe(journey.focused())));
    }

    // A poster ordered, and the connection goes while the server looks for the cart: once it is back the user is
    // told that the order may or may not have been carried out, and the order button is there again.
    void anOrderWhoseAnswerWasLostIsTold()
    {
        const QString poster = QStringLiteral("affiche");
        Journey journey;
        QVERIFY2(atPosters(journey, poster), qPrintable(journey.why()));
        QPointer<QWidget> order = orderButtonOf(journey, poster);
        QVERIFY(order);
        journey.server().setStallReplies(true);
        QVERIFY2(journey.click(order), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor(
                     [&] {
                         return journey.server().stalledAddresses().contains(
                             QStringLiteral("zv.shop.cart.persister.exists"));
                     },
                     QStringLiteral("the server looking for the cart")),
            qPrintable(journey.why()));
        journey.forgetPopups();
        journey.loseConnection();
        journey.server().setStallReplies(false);
        journey.server().releaseStalledReplies();
        QVERIFY2(journey.restoreConnection(), qPrintable(journey.why()));
        const QString lost = QStringLiteral("The connection to the server was lost before it answered");
        QVERIFY2(journey.waitFor([&] { return timesTold(journey, lost) > 0; }, QStringLiteral("the lost answer told")),
            qPrintable(journey.why() + u'\n' + journey.shownPopups().join(u'|')));
        QCOMPARE(timesTold(journey, lost), qsizetype(1));
        QVERIFY2(orderButtonBack(journey, poster), qPrintable(journey.why()));
    }

    // A poster ordered while the connection is away: the order does not leave, and the user is told that nothing was
    // changed, beside the banner, rather than seeing the button come back as if the article were in the cart.
    void anOrderThatCannotBeSentIsTold()
    {
        const QString poster = QStringLiteral("affiche");
        Journey journey;
        QVERIFY2(atPosters(journey, poster), qPrintable(journey.why()));
        QVERIFY2(journey.loseConnectionSeen(), qPrintable(journey.why()));
        journey.forgetPopups();
        QPointer<QWidget> order = orderButtonOf(journey, poster);
        QVERIFY(order);
        QVERIFY2(journey.click(order), qPrintable(journey.why()));
        const QString unreached = QStringLiteral("The server cannot be reached: nothing was changed.");
        QVERIFY2(journey.waitFor(
                     [&] { return timesTold(journey, unreached) > 0; }, QStringLiteral("the order not sent told")),
            qPrintable(journey.why() + u'\n' + journey.shownPopups().join(u'|')));
        QCOMPARE(timesTold(journey, unreached), qsizetype(1));
        QVERIFY2(orderButtonBack(journey, poster), qPrintable(journey.why()));
        QVERIFY2(journey.restoreConnection(), qPrintable(journey.why()));
    }

    void anAmountBeyondTheBoundsIsRefused_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("shop");
        QTest::addColumn<QString>("folder"); // empty: the shop's top, where it opens
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("article");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("warning");
        // The count the cart's line holds after a second click; -1: none, the warning again.
        QTest::addColumn<qint64>("then");
        QTest::newRow("digits past the stepper's maximum") << "torvin"
                                                           << "en_US"
                                                           << "Webshop"
                                                           << "Posters"
                                                           << "kalender"
                                                           << "#31:200"
                                                           << "9999"
                                                           << "Maximum order amount is 500" << qint64(99);
        QTest::newRow("digits past the stepper's maximum, in Dutch")
            << "torvin"
            << "nl_NL"
            << "Webwinkel"
            << "Posters"
            << "kalender"
            << "#31:200"
            << "9999"
            << "Maximale bestel hoeveelheid is 500" << qint64(99);
        QTest::newRow("below the stepper's minimum, raised as the keys leave")
            << "torvin"
            << "en_US"
            << "Webshop"
            << "Posters"
            << "affiche"
            << "#31:2"
            << "0"
            << "Minimum order amount is 1" << qint64(1);
        QTest::newRow("more than a line counts, the maximum switched off")
            << "demo"
            << "en_US"
            << "Webshop"
            << ""
            << "banier"
            << "#31:3032"
            << "99999999999"
            << "Maximum order amount is 2147483647" << qint64(-1);
    }

    // An amount typed beyond the bounds and the order button clicked: the user is told of the bound and nothing
    // is sent, not an amount other than the one typed. The amount the box shows then is what a second click orders.
    void anAmountBeyondTheBoundsIsRefused()
    {
        QFETCH(QString, user);
        QFETCH(QString, locale);
        QFETCH(QString, shop);
        QFETCH(QString, folder);
        QFETCH(QString, tile);
        QFETCH(QString, article);
        QFETCH(QString, typed);
        QFETCH(QString, warning);
        QFETCH(qint64, then);
        Journey journey({ .locale = locale });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        const qint64 before = countOf(journey, article);
        QVERIFY2(journey.logIn(user, user) && journey.openApplication(shop), qPrintable(journey.why()));
        if (!folder.isEmpty())
            QVERIFY2(journey.clickOnTop(
                         [&] { return folderEntry(journey, folder); }, QStringLiteral("the folder ") + folder),
                qPrintable(journey.why()));
        QVERIFY2(journey.search(tile)
                && journey.waitFor(
                    [&] {
                        QWidget* order = orderButtonOf(journey, tile);
                        return order && order->isEnabled();
                    },
                    QStringLiteral("the order button of ") + tile),
            qPrintable(journey.why()));
        QWidget* amount = tileOf(journey, tile)->findChild<QWidget*>(QStringLiteral("amount"));
        QVERIFY(amount);
        if (TouchSpin* stepper = amount->findChild<TouchSpin*>()) {
            QVERIFY2(journey.click(stepper->valueText()), qPrintable(journey.why()));
        } else {
            QVERIFY2(journey.click(amount->findChild<QLineEdit*>()), qPrintable(journey.why()));
            journey.press(Qt::Key_A, Qt::ControlModifier);
        }
        journey.type(typed);
        journey.forgetPopups();
        QVERIFY2(journey.clickOnTop([&] { return orderButtonOf(journey, tile); }, QStringLiteral("the order button")),
            qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return timesTold(journey, warning) == 1; }, warning),
            qPrintable(journey.why() + QStringLiteral("; shown: ") + journey.shownPopups().join(u'|')
                + QStringLiteral("; the line holds ") + QString::number(countOf(journey, article))));
        QCOMPARE(countOf(journey, article), before);
        QVERIFY(orderButtonOf(journey, tile)->isEnabled());
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the warning to close")),
            qPrintable(journey.why()));

        QVERIFY2(journey.clickOnTop([&] { return orderButtonOf(journey, tile); }, QStringLiteral("the order button")),
            qPrintable(journey.why()));
        if (then < 0) {
            QVERIFY2(
                journey.waitFor([&] { return timesTold(journey, warning) == 2; }, warning + QStringLiteral(" again")),
                qPrintable(journey.why() + QStringLiteral("; shown: ") + journey.shownPopups().join(u'|')));
            QCOMPARE(countOf(journey, article), before);
            return;
        }
        QVERIFY2(journey.waitFor([&] { return countOf(journey, article) == then; },
                     QStringLiteral("the line at ") + QString::number(then)),
            qPrintable(journey.why() + QStringLiteral("; it holds ") + QString::number(countOf(journey, article))));
        QCOMPARE(timesTold(journey, warning), 1);
    }

    void aTrunkAmountBeyondTheBoundsIsRefused_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("shop");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("row"); // of the posters' amounts, top to bottom
        QTest::addColumn<QString>("typed");
        // The group opened after typing, which closes the posters' group; none: it stays open.
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("warning");
        // The item's amount in the cart's line after a second click, which orders what the stepper shows.
        QTest::addColumn<qint64>("then");
        QTest::newRow("digits past the stepper's maximum") << "en_US"
                                                           << "Webshop"
                                                           << "#31:3601" << 0 << "9999"
                                                           << ""
                                                           << "Maximum order amount is 130" << qint64(99);
        QTest::newRow("digits past the stepper's maximum, in Dutch")
            << "nl_NL"
            << "Webwinkel"
            << "#31:3601" << 0 << "9999"
            << ""
            << "Maximale bestel hoeveelheid is 130" << qint64(99);
        QTest::newRow("below the minimum, raised as the keys leave") << "en_US"
                                                                     << "Webshop"
                                                                     << "#31:3602" << 1 << "0"
                                                                     << ""
                                                                     << "Minimum order amount is 1" << qint64(1);
        QTest::newRow("below the minimum, in a group closed since") << "en_US"
                                                                    << "Webshop"
                                                                    << "#31:3602" << 1 << "0"
                                                                    << "Flyers"
                                                                    << "Minimum order amount is 1" << qint64(1);
    }

    // The spring trunk's form, an amount typed beyond its bounds and the order button clicked: the user is told of
    // the bound and no line is made. The amount the stepper shows then is what a second click orders.
    void aTrunkAmountBeyondTheBoundsIsRefused()
    {
        QFETCH(QString, locale);
        QFETCH(QString, shop);
        QFETCH(QString, item);
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QString, opened);
        QFETCH(QString, warning);
        QFETCH(qint64, then);
        const QString trunk = QStringLiteral("#31:3600");
        Journey journey({ .locale = locale });
        const auto orderButton = [&] {
            auto* form = journey.window().findChild<QWidget*>(QStringLiteral("ZVShopOrderTrunkFormSlideout"));
            return form ? form->findChild<QWidget*>(QStringLiteral("trunkOrderButton")) : nullptr;
        };
        const auto header = [&](const QString& label) -> QWidget* {
            auto* form = journey.window().findChild<QWidget*>(QStringLiteral("ZVShopOrderTrunkFormSlideout"));
            for (QWidget* header :
                form ? form->findChildren<QWidget*>(QStringLiteral("trunkGroupHeader")) : QList<QWidget*>()) {
                if (journey.visibleText(header) == label)
                    return header;
            }
            return nullptr;
        };
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        journey.window().resize(1600, 1000);
        QVERIFY2(journey.logIn(QStringLiteral("torvin"), QStringLiteral("torvin")) && journey.openApplication(shop)
                && journey.clickOnTop(
                    [&] { return folderEntry(journey, QStringLiteral("Sets")); }, QStringLiteral("the folder Sets"))
                && journey.clickOnTop(
                    [&]() -> QWidget* {
                        QWidget* tile = tileOf(journey, QStringLiteral("voorjaarskoffer"));
                        QWidget* viewer
                            = tile ? Journey::visibleOfClassIn(tile, "ZVMetadataViewerShopTrunkOrderButton") : nullptr;
                        return viewer ? viewer->findChild<QWidget*>(QStringLiteral("order")) : nullptr;
                    },
                    QStringLiteral("the trunk button of voorjaarskoffer"))
                && journey.clickOnTop(
                    [&] { return header(QStringLiteral("Posters")); }, QStringLiteral("the posters' header"))
                && journey.waitFor(
                    [&] { return trunkAmounts(journey).size() == 2; }, QStringLiteral("the posters' amounts")),
            qPrintable(journey.why()));
        // The rows are drawn anew as the trunk's parts come in: the amount is looked up at each try.
        QVERIFY2(journey.clickOnTop(
                     [&]() -> QWidget* {
                         const QList<QWidget*> amounts = trunkAmounts(journey);
                         auto* stepper = amounts.size() > row ? amounts.at(row)->findChild<TouchSpin*>() : nullptr;
                         return stepper ? stepper->valueText() : nullptr;
                     },
                     QStringLiteral("the amount")),
            qPrintable(journey.why()));
        journey.type(typed);
        journey.forgetPopups();
        if (!opened.isEmpty()) {
            QVERIFY2(journey.clickOnTop([&] { return header(opened); }, opened)
                    && journey.waitFor([&] { return trunkAmounts(journey).size() == 1; }, opened),
                qPrintable(journey.why()));
        }
        QVERIFY2(journey.clickOnTop(orderButton, QStringLiteral("the order button")), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return timesTold(journey, warning) == 1; }, warning),
            qPrintable(journey.why() + QStringLiteral("; shown: ") + journey.shownPopups().join(u'|')
                + QStringLiteral("; the line holds ")
                + QString::number(storedTrunkAmounts(journey, trunk).getInteger(item))));
        QVERIFY(storedTrunkAmounts(journey, trunk).keys().isEmpty());
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor([&] { return !journey.popupTexts().join(u'|').contains(warning); },
                     QStringLiteral("the warning to close")),
            qPrintable(journey.why()));

        QVERIFY2(journey.clickOnTop(orderButton, QStringLiteral("the order button")), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return storedTrunkAmounts(journey, trunk).keys().size() == 3; },
                     QStringLiteral("the trunk's line in the cart")),
            qPrintable(journey.why()));
        QCOMPARE(storedTrunkAmounts(journey, trunk).getInteger(item), then);
        QCOMPARE(timesTold(journey, warning), 1);
    }

    void aTrunkOrderedByKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }

    // The spring trunk's form from its tile: Tab to the posters' group, the key opens it and leaves the keys on its
    // header, Tab goes on into the first amount, and the order by Tab and Space carries the typed amount.
    void aTrunkOrderedByKeys()
    {
        QFETCH(int, key);
        const QString trunk = QStringLiteral("#31:3600");
        Journey journey;
        QVERIFY2(journey.start() && journey.logIn(QStringLiteral("torvin"), QStringLiteral("torvin"))
                && journey.openApplication(QStringLiteral("Webshop"))
                && journey.clickOnTop(
                    [&] { return folderEntry(journey, QStringLiteral("Sets")); }, QStringLiteral("the folder Sets"))
                && journey.clickOnTop(
                    [&]() -> QWidget* {
                        QWidget* tile = tileOf(journey, QStringLiteral("voorjaarskoffer"));
                        QWidget* viewer
                            = tile ? Journey::visibleOfClassIn(tile, "ZVMetadataViewerShopTrunkOrderButton") : nullptr;
                        return viewer ? viewer->findChild<QWidget*>(QStringLiteral("order")) : nullptr;
                    },
                    QStringLiteral("the trunk button of voorjaarskoffer"))
                && journey.waitFor([&] { return journey.visibleText().contains(QStringLiteral("Flyers")); },
                    QStringLiteral("the trunk's groups")),
            qPrintable(journey.why()));

        const QString posters = QStringLiteral("Posters");
        for (int step = 0; step < 30 && !focusedHeaderOf(journey, posters); ++step)
            journey.press(Qt::Key_Tab);
        QVERIFY2(focusedHeaderOf(journey, posters), qPrintable(describe(journey.focused())));
        journey.press(Qt::Key(key));
        QVERIFY2(journey.waitFor([&] { return trunkAmounts(journey).size() == 2 && focusedHeaderOf(journey, posters); },
                     QStringLiteral("the posters' amounts with the keys on their header")),
            qPrintable(journey.why() + QStringLiteral("; the keys are on ") + describe(journey.focused())));

        journey.press(Qt::Key_Tab);
        QWidget* first = trunkAmounts(journey).first();
        QVERIFY2(first->isAncestorOf(journey.focused()) || first == journey.focused(),
            qPrintable(describe(journey.focused())));
        journey.type(QStringLiteral("5"));
        QVERIFY2(journey.visibleText(first).contains(QStringLiteral("5")), qPrintable(journey.visibleText(first)));

        const auto onOrder = [&] {
            const QWidget* focus = journey.focused();
            return focus && focus->objectName() == QLatin1String("trunkOrderButton");
        };
        for (int step = 0; step < 30 && !onOrder(); ++step)
            journey.press(Qt::Key_Tab);
        QVERIFY2(onOrder(), qPrintable(describe(journey.focused())));
        journey.press(Qt::Key_Space);
        QVERIFY2(journey.waitFor([&] { return storedTrunkAmounts(journey, trunk).keys().size() == 3; },
                     QStringLiteral("the trunk's line in the cart")),
            qPrintable(journey.why()));
        const JsonObjectV2 amounts = storedTrunkAmounts(journey, trunk);
        QCOMPARE(amounts.getInteger(QStringLiteral("#31:3601")), qint64(5));
        QCOMPARE(amounts.getInteger(QStringLiteral("#31:3602")), qint64(1));
        QCOMPARE(amounts.getInteger(QStringLiteral("#31:3603")), qint64(50));
    }
};

QTEST_MAIN(TstJourneyShopCatalogue)
#include "tst_journey_shop_catalogue.moc"
