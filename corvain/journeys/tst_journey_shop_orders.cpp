// An order placed from the shop cart by a Torvin manager with a reference and a delivery address, and then found
// by the maker's administrator among Torvin's webshop orders by that reference. Then what the office decides about
// an order, offered to the office only.
#include "journey.h"

#include "testserver/record_database.h"
#include "widgets/buttons/zv_item_info_icon.h"
#include "widgets/zv_resource_lock_icon.h"

#include "pkg_widgets/third_party/touch_spin/touch_spin.h"

#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

namespace {

// The words the tests look for in the window, in one language, with the locale that makes the
// application show them. The fields are filled by position in texts(), and since they are all
// strings, two of them swapped would still compile: a field added or moved here must be added or
// moved in both lists there.
struct Texts
{
    QString locale;
    QString cart;
    QString thanks;
    QString metrics;
    // The second step of the administrator's way to the list, opened below the metrics text. It is
    // in the singular, unlike ordersApp, which opens the orders directly for Torvin's own users.
    QString orders;
    // This text and the next are looked up among the list's headers as whole strings, so they must
    // equal the header exactly.
    QString user;
    QString time;
    QString ordersApp;
};

// The expected words for Dutch, or else for English. The locale comes from the same list as the
// words, so a test that starts its Journey with t.locale can't look for Dutch words in an English
// window.
Texts texts(bool dutch)
{
    if (dutch)
        return { QStringLiteral("nl_NL"), QStringLiteral("Winkelwagen"), QStringLiteral("Bedankt voor uw bestelling."),
            QStringLiteral("Statistieken"), QStringLiteral("Webwinkel order"), QStringLiteral("Gebruiker"),
            QStringLiteral("Laatste bewerking"), QStringLiteral("Webwinkel orders") };
    return { QStringLiteral("en_US"), QStringLiteral("Shop cart"), QStringLiteral("Thank you for your order."),
        QStringLiteral("Metrics"), QStringLiteral("Webshop order"), QStringLiteral("User"),
        QStringLiteral("Last modified"), QStringLiteral("Webshop orders") };
}

// The shop's tile that shows the name, null while there is none.
QWidget* tileOf(Journey& journey, const QString& name)
{
    // The name must be a whole line of the tile's text: "affiche" finds a tile with the line
    // "affiche", but not one that merely shows "affiche.pdf". Hidden tiles are passed over, since
    // findChildren returns them as well.
    for (QWidget* tile : journey.window().findChildren<QWidget*>(QStringLiteral("tile"))) {
        if (tile->isVisible() && journey.visibleText(tile).split(u'\n').contains(name))
            return tile;
    }
    return nullptr;
}

// The entry of the shop's folder drawer whose text ends with the folder's name.
QWidget* folderEntry(Journey& journey, const QString& folder)
{
    auto* folders = journey.window().findChild<QWidget*>(QStringLiteral("shopFolders"));
    if (!folders || !folders->isVisible())
        return nullptr;
    // findChildren goes down through all levels, so containers and labels are looked at along with
    // the entries. The first text a widget shows decides, and since its end alone is compared,
    // text in front of the folder's name does no harm.
    for (QWidget* entry : folders->findChildren<QWidget*>()) {
        const QStringList shown = shownTextsOf(entry);
        if (entry->isVisible() && !shown.isEmpty() && shown.first().endsWith(folder))
            return entry;
    }
    return nullptr;
}

// torvin's cart given a second line after the one it holds.
void addSecondLine(Journey& journey)
{
    // The line is written straight into the server's records, past the client. Call this after
    // start() and before the cart is opened, so that the cart reads both lines when it loads. The
    // name regel-2.pdf is what the test later recognises the line by.
    JsonObjectV2 line;
    line.put(QStringLiteral("customer"), QStringLiteral("#21:1"));
    line.put(QStringLiteral("shopCart"), QStringLiteral("#35:0"));
    line.put(QStringLiteral("name"), QStringLiteral("regel-2.pdf"));
    line.put(QStringLiteral("count"), 2);
    line.put(QStringLiteral("active"), 1);
    journey.server().records().create(QStringLiteral("ShopCartItem"), line);
}

// The finalisation panel's delivery address once it is there.
QPlainTextEdit* addressBox(Journey& journey)
{
    // Looked up afresh on each call and null while either the input or the text box inside it is
    // missing. It doesn't look at whether the box is enabled: a caller that is going to type must
    // check that itself.
    QWidget* input = journey.find(QStringLiteral("addressInput"));
    return input ? input->findChild<QPlainTextEdit*>() : nullptr;
}

// The finalisation panel's reference once it takes typing; null before.
QLineEdit* enabledReference(Journey& journey)
{
    // A missing field and a disabled one both give null, so a test can wait for one condition, not
    // null, before it clicks and types.
    QWidget* input = journey.find(QStringLiteral("referenceInput"));
    auto* line = input ? input->findChild<QLineEdit*>() : nullptr;
    return line && line->isEnabled() ? line : nullptr;
}

// torvin logged in, his cart opened with the line it holds, and its Place order clicked.
bool openTorvinsOrderPanel(Journey& journey, const Texts& t)
{
    // The steps stop at the first that fails, and the caller then prints journey.why(). The line
    // is waited for before the button is clicked, so that the order is made from a loaded cart.
    // True means that the button was clicked, not that the panel is ready: callers wait for the
    // panel's fields themselves.
    return journey.logIn(QStringLiteral("torvin"), QStringLiteral("torvin")) && journey.openApplication(t.cart)
        && journey.waitFor(
            [&] { return journey.shows(QStringLiteral("affiche.pdf")); }, QStringLiteral("the cart's line"))
        && journey.clickInApplication(QStringLiteral("placeOrderButton"));
}

} // namespace

// The class keeps no state: each test builds its own Journey and reaches the window and the
// server's records through it. The steps return a bool that QVERIFY2 checks, with journey.why() as
// the message. Those macros leave just the function they stand in, which is why the helpers above
// return a result and leave the checking to the test.
class TstJourneyShopOrders : public QObject
{
    Q_OBJECT

private slots:
    void placeOrderAndFindItByReference_data()
    {
        // QFETCH finds a column by its name and type, so both must stay the same here and in the
        // test.
        QTest::addColumn<bool>("dutch");
        QTest::newRow("en") << false;
        QTest::newRow("nl") << true;
    }

    // The reference ties the three parts together: it is typed into the panel, picks the stored
    // order out of the server's records, and is what the administrator searches for. The order
    // number read from that record gives the name under which the list shows the order.
    void placeOrderAndFindItByReference()
    {
        QFETCH(bool, dutch);
        const Texts t = texts(dutch);
        const QString reference = QStringLiteral("Zomeractie 2027");
        // Three lines, because the line breaks are tested too: they must survive the typing, the
        // storing and the showing in the order's information.
        const QString address = QStringLiteral("Torvin Oost\nHavenweg 3\n1237 GH Torvin");
        Journey journey({ .locale = t.locale });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(openTorvinsOrderPanel(journey, t), qPrintable(journey.why()));

        // The panel by the keyboard from the reference on: its text, Tab to the address, the address's lines.
        QVERIFY2(journey.waitFor([&] { return enabledReference(journey) != nullptr; }, QStringLiteral("the reference")),
            qPrintable(journey.why()));
        QVERIFY2(journey.click(enabledReference(journey)), qPrintable(journey.why()));
        journey.type(reference);
        // Filled in by the wait below, whose lambda holds it by reference. It may be used only
        // after that wait has succeeded.
        QPlainTextEdit* addressText = nullptr;
        QVERIFY2(journey.waitFor(
                     [&] {
                         QWidget* input = journey.find(QStringLiteral("addressInput"));
                         addressText = input ? input->findChild<QPlainTextEdit*>() : nullptr;
                         return addressText != nullptr;
                     },
                     QStringLiteral("the delivery address")),
            qPrintable(journey.why()));
        QVERIFY2(journey.click(addressText), qPrintable(journey.why()));
        // Whatever the box already holds is selected and removed first. Text left in it would make
        // the exact comparison below fail.
        journey.press(Qt::Key_A, Qt::ControlModifier);
        journey.press(Qt::Key_Backspace);
        for (const QString& line : address.split(u'\n')) {
            // Return goes before each line but the first: "Torvin Oost" is typed as it is,
            // "Havenweg 3" and "1237 GH Torvin" each after a Return. The first line is known by
            // its text, so no later line of the address may equal it.
            if (line != address.section(u'\n', 0, 0))
                journey.press(Qt::Key_Return);
            journey.type(line);
        }
        // Checked before the order is placed, so that a fault in the typing shows here and not as
        // a wrong address in the stored order.
        QCOMPARE(addressText->toPlainText(), address);
        QVERIFY2(journey.click(QStringLiteral("confirmBox")), qPrintable(journey.why()));
        // Popups from before this point are forgotten, so that the thanks found below belong to
        // this order. It has to come before the click, or the thanks themselves could be
        // forgotten.
        journey.forgetPopups();
        QVERIFY2(journey.click(QStringLiteral("placeOrderButton")), qPrintable(journey.why()));
        // The thanks, then the panel closes by itself.
        const auto thanked = [&] {
            // Looks at the popups shown since forgetPopups as well as at the window's present
            // text, so a message that has already gone by the time of the check still counts.
            const QStringList said = journey.shownPopups();
            return std::any_of(said.begin(), said.end(), [&](const QString& text) { return text.contains(t.thanks); })
                || journey.visibleText().contains(t.thanks);
        };
        QVERIFY2(journey.waitFor(thanked, QStringLiteral("the thanks for the order")), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return !journey.shows(QStringLiteral("ZVShopCartFinalizeSlideout")); },
                     QStringLiteral("the panel to close")),
            qPrintable(journey.why()));

        // The server's own record is checked, not what the window says. The panel has closed by
        // now, and the reference is the one thing known about the order, as its number is given
        // out by the application.
        const std::optional<JsonObjectV2> order = journey.server().records().first(QStringLiteral("ShopCart"),
            [&](const JsonObjectV2& cart) { return cart.getString(QStringLiteral("reference")) == reference; });
        QVERIFY(order);
        QVERIFY(order->getBoolean(QStringLiteral("finalized")));
        QCOMPARE(order->getString(QStringLiteral("address")), address);
        const qint64 number = order->getInteger(QStringLiteral("orderNumber"));
        // The list's name for the order is built from this number further down, so it must have
        // been given out by now.
        QVERIFY(number > 0);

        // The maker's administrator, for Torvin.
        QVERIFY2(journey.click(QStringLiteral("logoutButton")), qPrintable(journey.why()));
        // The login screen must be back before the next user's name is typed.
        QVERIFY2(journey.waitForLogin(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")), qPrintable(journey.why()));
        QVERIFY2(journey.switchCustomer(QStringLiteral("Torvin")), qPrintable(journey.why()));
        QVERIFY2(journey.openApplication(t.metrics, t.orders), qPrintable(journey.why()));
        // A new order is not processed yet: once the list shows, the processed filter goes off.
        QVERIFY2(journey.waitFor([&] { return !journey.listRows().isEmpty(); }, QStringLiteral("the orders")),
            qPrintable(journey.why()));
        QVERIFY2(journey.clickInApplication(QStringLiteral("processedFilter")), qPrintable(journey.why()));
        // The number is padded with zeros to six digits: 42 gives TV000042. A number of more than
        // six digits is shown whole, as the width is a minimum.
        const QString name = QStringLiteral("TV%1").arg(number, 6, 10, QLatin1Char('0'));
        QStringList row;
        QVERIFY2(journey.waitFor(
                     [&] {
                         // The cells are kept as they were when the row was first found. The
                         // checks below read them, and the row left by the search is compared with
                         // them.
                         row = journey.listRow(name);
                         return !row.isEmpty();
                     },
                     QStringLiteral("the order ") + name),
            qPrintable(journey.why()));
        // Who placed it and when, under their headers.
        const QStringList headers = journey.listHeaders();
        // Gives the cell below a header by the header's position. A header that isn't there gives
        // index -1, and a row may have fewer cells than there are headers. Both yield an empty
        // string, so the comparison fails with a message instead of reading outside the list.
        const auto under = [&](const QStringList& cells, const QString& header) {
            const qsizetype at = headers.indexOf(header);
            return at >= 0 && at < cells.size() ? cells.at(at) : QString();
        };
        QVERIFY2(row.contains(reference), qPrintable(row.join(u'|')));
        QCOMPARE(under(row, t.user), QStringLiteral("torvin"));
        // The record is read again by its id, because the order fetched above is from before the
        // logout. The time counts milliseconds since 1970 and becomes local time here. Only the
        // day is compared, as the start of the cell, so the time of day may follow in any form.
        const QDateTime placed = QDateTime::fromMSecsSinceEpoch(journey.server()
                                                                    .records()
                                                                    .record(order->getString(QStringLiteral("@rid")))
                                                                    ->getInteger(QStringLiteral("_persistTime")));
        QVERIFY2(under(row, t.time).startsWith(placed.toString(QStringLiteral("yyyy-MM-dd"))),
            qPrintable(headers.join(u'|') + u'\n' + row.join(u'|')));

        QVERIFY2(journey.search(reference), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor(
                     [&] { return journey.listRows().size() == 1; }, QStringLiteral("the search to leave one order")),
            qPrintable(journey.why()));
        // The same cells as before the search: the one row left is that very order, and searching
        // has changed nothing in it.
        QCOMPARE(journey.listRows().first(), row);

        // Its delivery address in the order's information.
        QWidget* shown = journey.listRowWidget(name);
        QVERIFY2(journey.click(shown ? shown->findChild<ZVItemInfoIcon*>() : nullptr), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor(
                     [&] {
                         const QWidget* viewer
                             = journey.window().findChild<QWidget*>(QStringLiteral("ZVShopOrderRecordViewerSlideout"));
                         // The panel may exist while hidden, so its text counts only when it is
                         // visible; until then the text is empty and the wait goes on.
                         const QString text = viewer && viewer->isVisible() ? journey.visibleText(viewer) : QString();
                         // The information may show the address on separate lines or on one, as
                         // "Torvin Oost Havenweg 3 1237 GH Torvin". Since replace() changes the
                         // string it is called on, it works on a copy.
                         return text.contains(address) || text.contains(QString(address).replace(u'\n', u' '));
                     },
                     QStringLiteral("the address in the order's information")),
            qPrintable(journey.why()));
    }

    void theAddressShowsItsFiveLines_data()
    {
        QTest::addColumn<bool>("dutch");
        QTest::newRow("en") << false;
        QTest::newRow("nl") << true;
    }

    // Five lines typed into the delivery address: the box shows them all, whole, with nothing scrolled away; a sixth
    // scrolls.
    void theAddressShowsItsFiveLines()
    {
        QFETCH(bool, dutch);
        const Texts t = texts(dutch);
        // The lines must differ from the first one, because the loop below tells by the text
        // whether a Return has to come before a line.
        const QStringList lines { QStringLiteral("Torvin Filiaal 0042, Centrum"), QStringLiteral("Marktstraat 12"),
            QStringLiteral("1234 AB Zwolle"), QStringLiteral("038-1234567"), QStringLiteral("Achterdeur") };
        Journey journey({ .locale = t.locale });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(openTorvinsOrderPanel(journey, t), qPrintable(journey.why()));
        // The box must be enabled as well as present, since a disabled one would take neither the
        // click nor the keys.
        QVERIFY2(journey.waitFor([&] { return addressBox(journey) && addressBox(journey)->isEnabled(); },
                     QStringLiteral("the delivery address")),
            qPrintable(journey.why()));
        QPlainTextEdit* address = addressBox(journey);
        QVERIFY2(journey.click(address), qPrintable(journey.why()));
        journey.press(Qt::Key_A, Qt::ControlModifier);
        journey.press(Qt::Key_Backspace);
        for (const QString& line : lines) {
            if (line != lines.first())
                journey.press(Qt::Key_Return);
            journey.type(line);
        }
        QCOMPARE(address->toPlainText(), lines.join(u'\n'));
        // A maximum of 0 means that the scroll bar has no range, so nothing lies outside the box.
        // It is waited for, as the layout may still be settling after the last key.
        QVERIFY2(journey.waitFor([&] { return address->verticalScrollBar()->maximum() == 0; },
                     QStringLiteral("all five lines in view")),
            qPrintable(QStringLiteral("it scrolls by %1 of %2 pixels")
                           .arg(address->verticalScrollBar()->maximum())
                           .arg(address->viewport()->height())));
        QVERIFY(!address->verticalScrollBar()->isVisible());
        // The caret's place on the first and the last line, in the box.
        const QRect first = address->cursorRect(QTextCursor(address->document()->firstBlock()));
        const QRect last = address->cursorRect(QTextCursor(address->document()->lastBlock()));
        // cursorRect() counts from the top of the viewport, so the two carets can be held against
        // its height directly. In a viewport 100 high, the first may start at 0 at the least and
        // the last may end at 99 at the most. This also catches a line that is partly cut off.
        QVERIFY2(first.top() >= 0 && last.bottom() < address->viewport()->height(),
            qPrintable(QStringLiteral("the lines lie from %1 to %2 in a box of %3")
                           .arg(first.top())
                           .arg(last.bottom())
                           .arg(address->viewport()->height())));

        // A sixth line scrolls within the box, which grows no further.
        const int height = address->height();
        journey.press(Qt::Key_Return);
        journey.type(QStringLiteral("Zesde regel"));
        QVERIFY2(journey.waitFor([&] { return address->verticalScrollBar()->maximum() > 0; },
                     QStringLiteral("the sixth line to scroll")),
            qPrintable(journey.why()));
        QCOMPARE(address->height(), height);
    }

    void theKeysComeBackFromTheShopPicker_data()
    {
        QTest::addColumn<bool>("choose"); // a shop chosen and applied, else the picker put away by Escape
        QTest::addColumn<QString>("address"); // what the delivery address then starts with
        // The address is compared only in a row that applies a shop, so this row leaves it empty.
        QTest::newRow("Escape") << false << QString();
        QTest::newRow("a shop applied") << true << QStringLiteral("Torvin Filiaal 0043");
    }

    // The order's shop browsed by the keyboard, then a shop applied or the picker put away by Escape: the keys are
    // on the shop's browse button again, and Tab goes on to the delivery address, not out of the panel.
    void theKeysComeBackFromTheShopPicker()
    {
        QFETCH(bool, choose);
        QFETCH(QString, address);
        const Texts t = texts(false);
        Journey journey({ .locale = t.locale });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(openTorvinsOrderPanel(journey, t), qPrintable(journey.why()));
        // Both fields are needed before the first key: the reference is where the keys start, and
        // the browse button is where Tab has to arrive.
        QVERIFY2(journey.waitFor([&] { return enabledReference(journey) && journey.find(QStringLiteral("browse")); },
                     QStringLiteral("the reference and the shop")),
            qPrintable(journey.why()));
        QVERIFY2(journey.click(enabledReference(journey)), qPrintable(journey.why()));

        // Whether the keys are on the widget of that name, or inside it, below the widget of the name within.
        const auto keysIn = [&](const QString& name, const QString& within) {
            QWidget* focused = journey.focused();
            auto* outer = journey.window().findChild<QWidget*>(within);
            // The keys must be inside a visible outer widget. isAncestorOf() is false for the
            // widget itself, so focus on the outer widget is let through separately.
            if (!focused || !outer || !outer->isVisible() || (focused != outer && !outer->isAncestorOf(focused)))
                return false;
            // Climbs from the focused widget to the outer one and tests that one too, since the
            // loop ends at its parent. This lets the same name be given twice, as for the dialog:
            // any focus inside it then counts.
            for (QWidget* at = focused; at && at != outer->parentWidget(); at = at->parentWidget()) {
                // A name may be an object name, such as "browse", or a class name, such as
                // "ZVRecordGridView", which also matches classes derived from it.
                if (at->objectName() == name || at->inherits(name.toLatin1().constData()))
                    return true;
            }
            return false;
        };
        const auto tabTo = [&](const QString& name, const QString& within) {
            // Presses Tab until the keys are there, 20 times at the most, so a widget that can't
            // be reached ends in a failure and not in an endless loop. Nothing is pressed if the
            // keys are there already, and the check after the loop takes in the last press.
            for (int i = 0; i < 20 && !keysIn(name, within); ++i)
                journey.press(Qt::Key_Tab);
            return keysIn(name, within);
        };
        const QString shop = QStringLiteral("shopEditor");
        const QString dialog = QStringLiteral("fixedFolderFileSelectDialog");
        QVERIFY2(tabTo(QStringLiteral("browse"), shop), qPrintable(describe(journey.focused())));
        journey.press(Qt::Key_Space);
        // The picker must hold the keys before the test goes on, or the next ones would go to the
        // order panel behind it. An Escape could then close that panel instead.
        QVERIFY2(journey.waitFor([&] { return keysIn(dialog, dialog); }, QStringLiteral("the shop picker")),
            qPrintable(journey.why() + QStringLiteral("; the keys are on ") + describe(journey.focused())));
        if (choose) {
            // The shops must be in the list before a key can choose one.
            QVERIFY2(journey.waitFor([&] { return journey.rowShowing(QStringLiteral("0042"), dialog); },
                         QStringLiteral("the picker's shops")),
                qPrintable(journey.why()));
            QVERIFY2(tabTo(QStringLiteral("ZVRecordGridView"), dialog), qPrintable(describe(journey.focused())));
            // Down moves to the shop and Space chooses it. Which shop that is depends on the order
            // of the picker's list, and the data row expects 0043: a change to the shops in the
            // test data may need a change there too.
            journey.press(Qt::Key_Down);
            journey.press(Qt::Key_Space);
            // Tab passes over a disabled button, so tabTo() would miss Apply if it started before
            // the choice had enabled it.
            QVERIFY2(journey.waitFor(
                         [&] {
                             QWidget* apply = journey.find(QStringLiteral("apply"));
                             return apply && apply->isEnabled();
                         },
                         QStringLiteral("Apply to be enabled")),
                qPrintable(journey.why()));
            QVERIFY2(tabTo(QStringLiteral("apply"), dialog), qPrintable(describe(journey.focused())));
            journey.press(Qt::Key_Return);
        } else {
            journey.press(Qt::Key_Escape);
        }
        QVERIFY2(journey.waitFor(
                     [&] {
                         // The dialog may be deleted or merely hidden when it closes; either
                         // counts as closed.
                         auto* open = journey.window().findChild<QWidget*>(dialog);
                         return !open || !open->isVisible();
                     },
                     QStringLiteral("the picker to close")),
            qPrintable(journey.why()));
        if (choose) {
            QVERIFY2(journey.waitFor([&] { return addressBox(journey)->toPlainText().startsWith(address); }, address),
                qPrintable(journey.why() + QStringLiteral("; the address is ") + addressBox(journey)->toPlainText()));
        }
        // Waited for, because the picker being gone doesn't yet mean that the focus has been
        // handed back.
        QVERIFY2(journey.waitFor([&] { return keysIn(QStringLiteral("browse"), shop); },
                     QStringLiteral("the keys on the shop's browse button")),
            qPrintable(journey.why() + QStringLiteral("; the keys are on ") + describe(journey.focused())));
        // A single Tab and not tabTo(): the address must be the very next stop, and a loop would
        // hide any other stop on the way.
        journey.press(Qt::Key_Tab);
        QVERIFY2(keysIn(QStringLiteral("addressInput"), QStringLiteral("addressInput")),
            qPrintable(QStringLiteral("Tab went to ") + describe(journey.focused())));
    }

    // Tab from the last line's amount: its trash, then the cart's own order button. After an order placed from there
    // the keys are in the cart again, where the next key acts, not on the footer's indicators.
    void theKeysGoThroughTheCartAndComeBackAfterAnOrder()
    {
        const Texts t = texts(false);
        Journey journey({ .locale = t.locale });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        // Put in before the login, so that the cart has two lines from the moment it is opened and
        // "last" differs from "first".
        addSecondLine(journey);
        QVERIFY2(journey.logIn(QStringLiteral("torvin"), QStringLiteral("torvin")), qPrintable(journey.why()));
        QVERIFY2(journey.openApplication(t.cart), qPrintable(journey.why()));
        QVERIFY2(journey.closeDrawer(), qPrintable(journey.why()));
        QWidget* last = nullptr;
        QVERIFY2(journey.waitFor(
                     [&] {
                         QWidget* cart = journey.shownApplication();
                         const QList<QWidget*> lines
                             = cart ? cart->findChildren<QWidget*>(QStringLiteral("orderLine")) : QList<QWidget*>();
                         // Set only while there are exactly two lines and back to null otherwise,
                         // so no pointer is kept from a cart still being filled. The text then
                         // confirms that this is the line added above, as the order of the widgets
                         // alone wouldn't.
                         last = lines.size() == 2 ? lines.last() : nullptr;
                         return last && journey.visibleText(last).contains(QStringLiteral("regel-2.pdf"));
                     },
                     QStringLiteral("the cart's two lines")),
            qPrintable(journey.why()));
        auto* amount = last->findChild<TouchSpin*>();
        QVERIFY(amount);
        // A click on the amount's text puts the keys there, which is where the tabbing starts.
        QVERIFY2(journey.click(amount->valueText()), qPrintable(journey.why()));
        // One Tab for each name, in this order. A further stop between them fails the test.
        const QStringList expected { QStringLiteral("remove"), QStringLiteral("placeOrderButton") };
        for (const QString& name : expected) {
            journey.press(Qt::Key_Tab);
            QWidget* focused = journey.focused();
            // The name alone isn't enough, as the order panel has a placeOrderButton of its own.
            // The focused widget must also lie in the cart.
            QVERIFY2(focused && focused->objectName() == name && journey.shownApplication()->isAncestorOf(focused),
                qPrintable(QStringLiteral("Tab went to ") + describe(focused) + QStringLiteral(", not ") + name));
        }
        journey.press(Qt::Key_Tab, Qt::ShiftModifier);
        // Both lines may have a "remove", so the one reached must lie in the last line. The Tab
        // that follows returns to the order button, which the Return after it presses.
        QVERIFY2(
            journey.focused() && journey.focused()->objectName() == u"remove" && last->isAncestorOf(journey.focused()),
            qPrintable(QStringLiteral("Shift+Tab went to ") + describe(journey.focused())));
        journey.press(Qt::Key_Tab);

        journey.press(Qt::Key_Return);
        QVERIFY2(journey.waitFor(
                     [&] {
                         // An enabled confirmBox tells that the panel is ready. No reference is
                         // typed in this test: it is about the keys, not about what is stored.
                         QWidget* box = journey.find(QStringLiteral("confirmBox"));
                         return box && box->isEnabled();
                     },
                     QStringLiteral("the order panel")),
            qPrintable(journey.why() + QStringLiteral("; the keys are on ") + describe(journey.focused())));
        QVERIFY2(journey.click(QStringLiteral("confirmBox")), qPrintable(journey.why()));
        QVERIFY2(journey.click(QStringLiteral("placeOrderButton")), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return !journey.shows(QStringLiteral("ZVShopCartFinalizeSlideout")); },
                     QStringLiteral("the panel to close")),
            qPrintable(journey.why()));
        // Any widget inside the applications' tabs will do; which one gets the keys is left open.
        const auto inCart = [&] {
            QWidget* focused = journey.focused();
            auto* tabs = journey.window().findChild<QWidget*>(QStringLiteral("tabbedApplicationContainer"));
            return focused && tabs && tabs->isAncestorOf(focused);
        };
        QVERIFY2(journey.waitFor(inCart, QStringLiteral("the keys in the cart")),
            qPrintable(journey.why() + QStringLiteral("; the keys are on ") + describe(journey.focused())));
        // The thanks for the order are forgotten first, so a popup found below can only come from
        // the Return pressed next.
        journey.forgetPopups();
        journey.press(Qt::Key_Return);
        QVERIFY2(journey.waitFor(inCart, QStringLiteral("the keys still in the cart")),
            qPrintable(journey.why() + QStringLiteral("; the keys are on ") + describe(journey.focused())));
        QVERIFY2(journey.shownPopups().isEmpty(), qPrintable(journey.shownPopups().join(u'|')));
    }

    // Ann's open cart is an order the office once processed and set back. What she orders in it now is a new
    // order: stored finalized and not processed, so that the office finds it among the orders still to process.
    void anOrderFromASetBackCartWaitsForTheOffice()
    {
        const Texts t = texts(false);
        const QString rid = QStringLiteral("#35:3704");
        const QString reference = QStringLiteral("Nabestelling");
        Journey journey({ .locale = t.locale });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        // Read before Ann logs in, for two uses: to make sure that the test data really has a cart
        // that is open and yet processed, without which the test would prove nothing, and to
        // compare the stored order with afterwards.
        const std::optional<JsonObjectV2> before = journey.server().records().record(rid);
        QVERIFY(before && !before->getBoolean(QStringLiteral("finalized"))
            && before->getBoolean(QStringLiteral("processed")));
        QVERIFY2(journey.logIn(QStringLiteral("ann.dewit"), QStringLiteral("ann")), qPrintable(journey.why()));

        // A poster into the cart from the webshop.
        QVERIFY2(journey.openApplication(QStringLiteral("Webshop")), qPrintable(journey.why()));
        QVERIFY2(journey.clickOnTop([&] { return folderEntry(journey, QStringLiteral("Posters")); },
                     QStringLiteral("the folder Posters")),
            qPrintable(journey.why()));
        QVERIFY2(journey.clickOnTop(
                     [&]() -> QWidget* {
                         QWidget* tile = tileOf(journey, QStringLiteral("affiche"));
                         return tile ? tile->findChild<QWidget*>(QStringLiteral("order")) : nullptr;
                     },
                     QStringLiteral("the order button of affiche")),
            qPrintable(journey.why()));
        QVERIFY2(
            journey.waitFor(
                [&] {
                    // The server's records are asked, not the window: the line must be stored in
                    // this cart before the cart is opened and the order placed.
                    return journey.server()
                        .records()
                        .first(QStringLiteral("ShopCartItem"),
                            [&](const JsonObjectV2& line) { return line.getString(QStringLiteral("shopCart")) == rid; })
                        .has_value();
                },
                QStringLiteral("the line in Ann's cart")),
            qPrintable(journey.why()));

        // The order placed from the cart.
        QVERIFY2(journey.openApplication(t.cart), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return journey.inApplication(QStringLiteral("orderLine")) != nullptr; },
                     QStringLiteral("the cart's line")),
            qPrintable(journey.why()));
        QVERIFY2(journey.clickInApplication(QStringLiteral("placeOrderButton")), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return enabledReference(journey) != nullptr; }, QStringLiteral("the reference")),
            qPrintable(journey.why()));
        QVERIFY2(journey.click(enabledReference(journey)), qPrintable(journey.why()));
        journey.type(reference);
        QVERIFY2(journey.click(QStringLiteral("confirmBox")), qPrintable(journey.why()));
        QVERIFY2(journey.click(QStringLiteral("placeOrderButton")), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return !journey.shows(QStringLiteral("ZVShopCartFinalizeSlideout")); },
                     QStringLiteral("the panel to close")),
            qPrintable(journey.why()));

        // Stored as a new order: the rest of what the cart held stays as it was.
        const std::optional<JsonObjectV2> order = journey.server().records().record(rid);
        QVERIFY(order);
        QCOMPARE(order->getString(QStringLiteral("reference")), reference);
        QVERIFY(order->getBoolean(QStringLiteral("finalized")));
        // The heart of the test: the flag was true in the cart, as checked at the start, and
        // placing the order must have cleared it.
        QVERIFY2(!order->getBoolean(QStringLiteral("processed")), qPrintable(order->toString()));
        // A missing field reads as true on both sides, so a record without it equals one that has
        // it set to true.
        QCOMPARE(order->getBoolean(QStringLiteral("sendProcessedMail"), true),
            before->getBoolean(QStringLiteral("sendProcessedMail"), true));
        // The cart's record itself becomes the order, so it keeps its number. That is why the list
        // below is searched for a fixed name: number 7 is shown as TV000007.
        QCOMPARE(order->getInteger(QStringLiteral("orderNumber")), before->getInteger(QStringLiteral("orderNumber")));
        for (const QString& kept :
            { QStringLiteral("productionPath"), QStringLiteral("customer"), QStringLiteral("user") })
            QCOMPARE(order->getString(kept), before->getString(kept));

        // The office's list of orders still to process shows it.
        QVERIFY2(journey.click(QStringLiteral("logoutButton")), qPrintable(journey.why()));
        QVERIFY2(journey.waitForLogin(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("torvin"), QStringLiteral("torvin")), qPrintable(journey.why()));
        QVERIFY2(journey.openApplication(t.ordersApp), qPrintable(journey.why()));
        QVERIFY2(journey.waitLoaded(), qPrintable(journey.why()));
        // One click takes the filter off, so that orders not yet processed are listed. It waits
        // for the list to have loaded.
        QVERIFY2(journey.clickInApplication(QStringLiteral("processedFilter")), qPrintable(journey.why()));
        QStringList row;
        QVERIFY2(journey.waitFor(
                     [&] {
                         row = journey.listRow(QStringLiteral("TV000007"));
                         return !row.isEmpty();
                     },
                     QStringLiteral("the order TV000007 among the unprocessed")),
            qPrintable(journey.why()));
        // The number alone could belong to the cart as it was before. The reference shows that the
        // row holds what Ann has just ordered.
        QVERIFY2(row.contains(reference), qPrintable(row.join(u'|')));
    }

    void officeDecisionsOnlyForTheOffice_data()
    {
        QTest::addColumn<bool>("dutch");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        // Used twice as the expected outcome: whether the two decisions can be ticked, and whether
        // the order is stored as processed at the end.
        QTest::addColumn<bool>("office");
        QTest::newRow("manager en") << false << QStringLiteral("torvin") << QStringLiteral("torvin") << true;
        QTest::newRow("user nl") << true << QStringLiteral("ann.dewit") << QStringLiteral("ann") << false;
        QTest::newRow("user en") << false << QStringLiteral("ann.dewit") << QStringLiteral("ann") << false;
    }

    // Ann's order TV000042, placed and not processed: a Torvin manager may mark it processed, Ann herself may not.
    void officeDecisionsOnlyForTheOffice()
    {
        QFETCH(bool, dutch);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, office);
        const Texts t = texts(dutch);
        const QString rid = QStringLiteral("#35:3700");
        Journey journey({ .locale = t.locale });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(user, password), qPrintable(journey.why()));
        QVERIFY2(journey.openApplication(t.ordersApp), qPrintable(journey.why()));
        QVERIFY2(journey.waitLoaded(), qPrintable(journey.why()));
        QVERIFY2(journey.clickInApplication(QStringLiteral("processedFilter")), qPrintable(journey.why()));
        QVERIFY2(journey.editRecord(QStringLiteral("TV000042"), rid, "ZVShopOrderRecordEditorSlideout"),
            qPrintable(journey.why()));
        // While his editor holds the order's lock, its row shows the closed lock, as other users' clients do.
        const auto lockTip = [&] {
            // The row and its icon are looked up on each call, so a list that rebuilds its rows
            // does no harm. Without a row or an icon the tip is empty, which matches neither of
            // the expected texts, and the wait goes on.
            QWidget* row = journey.listRowWidget(QStringLiteral("TV000042"));
            const auto* lock = row ? row->findChild<ZVResourceLockIcon*>() : nullptr;
            return lock ? lock->toolTip() : QString();
        };
        // Only the start of the tip, as the holder's name comes after it. The tip for the open
        // lock, further down, has nothing after it and is compared whole.
        const QString closed
            = dutch ? QStringLiteral("Element is vergrendeld door ") : QStringLiteral("Item is locked by ");
        QVERIFY2(journey.waitFor([&] { return lockTip().startsWith(closed); }, QStringLiteral("the closed lock")),
            qPrintable(journey.why() + QStringLiteral("\nthe lock tells: ") + lockTip()));
        // A box the user can tick, for each decision; read-only fields show their value without one.
        const auto tickable = [&](const QString& field) -> QWidget* {
            // Null when the field isn't there, has no visible box, or has one that is disabled.
            // That one answer covers each way in which the form can keep a decision from the user.
            QWidget* row = journey.find(QStringLiteral("field_") + field);
            QWidget* box = row ? Journey::visibleOfClassIn(row, "ZVCheckBox") : nullptr;
            return box && box->isEnabled() ? box : nullptr;
        };
        // Waited for with either user, before the boxes are looked for. For Ann the test expects
        // no box, and a form that hadn't loaded yet would give the same answer.
        QVERIFY2(journey.waitFor([&] { return journey.find(QStringLiteral("field_sendProcessedMail")) != nullptr; },
                     QStringLiteral("the order's form")),
            qPrintable(journey.why()));
        QWidget* processed = tickable(QStringLiteral("processed"));
        // Compares whether there is a box with whether there should be one, so the test fails both
        // when the manager lacks it and when Ann has it.
        QCOMPARE(processed != nullptr, office);
        QCOMPARE(tickable(QStringLiteral("sendProcessedMail")) != nullptr, office);
        if (office)
            QVERIFY2(journey.click(processed), qPrintable(journey.why()));

        // Ann saves too, though she has ticked nothing: her save must go through without a popup
        // and leave the order unprocessed. Closing the editor is also what should open the lock
        // again, which the last wait looks for.
        QVERIFY2(journey.saveAndClose("ZVShopOrderRecordEditorSlideout"), qPrintable(journey.why()));
        QVERIFY2(journey.shownPopups().isEmpty(), qPrintable(journey.shownPopups().join(u'|')));
        // The order starts unprocessed, so the stored flag must equal "office": true after the
        // manager's tick, still false after Ann's save.
        QCOMPARE(journey.server().records().record(rid)->getBoolean(QStringLiteral("processed")), office);
        const QString open
            = dutch ? QStringLiteral("Element is niet vergrendeld") : QStringLiteral("Item is not locked");
        QVERIFY2(journey.waitFor([&] { return lockTip() == open; }, QStringLiteral("the open lock once he is done")),
            qPrintable(journey.why() + QStringLiteral("\nthe lock tells: ") + lockTip()));
    }
};

// Makes the main function that runs the tests with their data rows. The class is declared in a
// .cpp file, so the moc output has to be included after it, or the code that Q_OBJECT declares
// would be missing at link time.
QTEST_MAIN(TstJourneyShopOrders)
#include "tst_journey_shop_orders.moc"
