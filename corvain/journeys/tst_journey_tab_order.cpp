// Tab round each screen as the user walks it by the keyboard alone: every stop shows that it has the keys, and the
// stops follow the screen's order, also once a part of it is made anew.
#include "file_rows.h"
#include "journey.h"

#include <pkg_widgets/input/zv_check_box.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTest>

#include <algorithm>

using namespace fileRows;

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

// Where on screen the stop lies, as the user reads the window: "bar <name>" for the app bar's controls, then the
// tab bar, the application's own bar, its folder pane, its file pane and the footer.
QString regionOf(const QWidget* stop)
{
    QStringList names;
    for (const QWidget* widget = stop; widget; widget = widget->parentWidget())
        names << widget->objectName();
    if (names.contains(QStringLiteral("fileSystemFab")))
        return QStringLiteral("floating");
    for (const char* pane : { "folderPane", "filePane" }) {
        if (names.contains(QLatin1String(pane)))
            return QLatin1String(pane);
    }
    if (names.contains(QStringLiteral("applicationScaffold")))
        return QStringLiteral("application");
    if (names.contains(QStringLiteral("tabbedPages")))
        return QStringLiteral("tabs");
    if (names.contains(QStringLiteral("desktopFooter")))
        return QStringLiteral("footer");
    if (names.contains(QStringLiteral("appBar"))) {
        // A control made of several widgets counts by its own name: the picker's box by the box's.
        for (const QWidget* widget = stop; widget; widget = widget->parentWidget()) {
            if (!widget->objectName().isEmpty())
                return QStringLiteral("bar ") + widget->objectName();
        }
    }
    return QStringLiteral("elsewhere");
}

QStringList described(const QList<QPointer<QWidget>>& stops)
{
    QStringList names;
    for (const QPointer<QWidget>& stop : stops)
        names << (stop ? regionOf(stop) + QStringLiteral(": ") : QString()) + describe(stop);
    return names;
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

// The row of a list that holds the stop, or null.
const QWidget* rowOf(const QWidget* stop)
{
    for (const QWidget* widget = stop; widget; widget = widget->parentWidget()) {
        if (widget->objectName() == QLatin1String("row"))
            return widget;
    }
    return nullptr;
}

// The file list's row boxes on screen.
QList<QWidget*> fileRowBoxes(Journey& journey)
{
    QList<QWidget*> boxes;
    if (QWidget* pane = journey.window().findChild<QWidget*>(QStringLiteral("filePane"))) {
        for (QWidget* box : pane->findChildren<QWidget*>(QStringLiteral("rowCheckBox"))) {
            if (box->isVisible())
                boxes << box;
        }
    }
    return boxes;
}

// What breaks the screen's order in the round from the menu button: it goes down the screen's regions in order,
// each list's rows top to bottom, and stops at one file row's box, that of the row chosen. Empty when nothing does.
QString screenOrderFault(Journey& journey, const QList<QPointer<QWidget>>& stops)
{
    const QStringList order { QStringLiteral("bar"), QStringLiteral("tabs"), QStringLiteral("application"),
        QStringLiteral("folderPane"), QStringLiteral("filePane"), QStringLiteral("footer") };
    qsizetype region = 0;
    int rowTop = -1;
    QSet<QWidget*> boxes;
    for (qsizetype i = 0; i < stops.size(); ++i) {
        QWidget* stop = stops.at(i);
        if (!stop)
            return QStringLiteral("a stop went during the round");
        // The floating button floats over the lists; where it stands in the round is its own matter.
        if (regionOf(stop) == QLatin1String("floating"))
            continue;
        const qsizetype at = order.indexOf(regionOf(stop).section(u' ', 0, 0));
        const QString step = describe(stops.value(i - 1)) + QStringLiteral(" in ") + order.value(region)
            + QStringLiteral(" leads to ") + describe(stop) + QStringLiteral(" in ") + regionOf(stop);
        if (at < region)
            return step;
        if (at > region)
            rowTop = -1;
        region = at;
        if (const QWidget* row = rowOf(stop)) {
            const int top = row->mapTo(&journey.window(), QPoint(0, 0)).y();
            if (top < rowTop)
                return step + QStringLiteral(", a row higher up");
            rowTop = top;
        }
        for (QWidget* widget = stop; widget; widget = widget->parentWidget()) {
            if (widget->objectName() == QLatin1String("rowCheckBox"))
                boxes.insert(widget);
        }
    }
    if (region != order.size() - 1)
        return QStringLiteral("the round ends in ") + order.value(region);
    // The arrows choose the row; Tab stops at its controls alone.
    const QList<QWidget*> shown = fileRowBoxes(journey);
    if (shown.isEmpty() ? !boxes.isEmpty() : boxes.size() != 1 || !shown.contains(*boxes.cbegin()))
        return QStringLiteral("%1 of the %2 file rows' boxes reached, not the chosen row's alone")
            .arg(boxes.size())
            .arg(shown.size());
    return {};
}

// Tab until the control of that object name, or one inside it, has the keys.
bool tabTo(Journey& journey, const QString& name)
{
    const auto there = [&] {
        for (const QWidget* widget = journey.focused(); widget; widget = widget->parentWidget()) {
            if (widget->objectName() == name)
                return true;
        }
        return false;
    };
    for (int i = 0; i < 80 && !there(); ++i)
        journey.press(Qt::Key_Tab);
    return there();
}

// The app bar's button clicked and the keys in what it opens: a dialog of its own window has them there, a popup
// over the desktop in itself, after the first Tab where it holds them on its barrier.
bool keysInOpened(Journey& journey, const QString& opener, const QString& opened)
{
    const auto keysThere = [&] {
        QWidget* shown = journey.find(opened);
        QWidget* keys = journey.focused();
        return shown && shown->isVisible() && keys
            && (keys->window() != &journey.window() || shown->isAncestorOf(keys));
    };
    if (!journey.click(opener)
        || !journey.waitFor([&] { return journey.find(opened) && journey.find(opened)->isVisible(); }, opened))
        return false;
    if (!keysThere())
        journey.press(Qt::Key_Tab);
    return journey.waitFor(keysThere, QStringLiteral("the keys in ") + opened);
}

} // namespace

class TstJourneyTabOrder : public QObject
{
    Q_OBJECT

private slots:
    // A stop the user cannot see is no stop: each control that Tab reaches looks otherwise while it has the keys,
    // also in what the app bar's buttons open over the desktop, and by the keys alone where no window manager makes
    // the window the active one.
    void everyStopShowsTheKeys_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("opener"); // the app bar's button clicked first, if any
        QTest::addColumn<QString>("opened"); // what it opens, which has the keys then
        QTest::addColumn<bool>("windowManager");
        QTest::newRow("login dialog") << QString() << QString() << QString() << true;
        QTest::newRow("the maker's desktop") << QStringLiteral("demo") << QString() << QString() << true;
        QTest::newRow("Drumm's desktop") << QStringLiteral("drumm") << QString() << QString() << true;
        QTest::newRow("user settings dialog") << QStringLiteral("demo") << QStringLiteral("userRecordEditButton")
                                              << QStringLiteral("passwordField") << true;
        QTest::newRow("Torvin's cart popup") << QStringLiteral("torvin") << QStringLiteral("shopCartIconButton")
                                             << QStringLiteral("shopCartPopup") << true;
        QTest::newRow("login dialog, no window manager") << QString() << QString() << QString() << false;
        QTest::newRow("the maker's desktop, no window manager")
            << QStringLiteral("demo") << QString() << QString() << false;
    }

    void everyStopShowsTheKeys()
    {
        QFETCH(QString, user);
        QFETCH(QString, opener);
        QFETCH(QString, opened);
        QFETCH(bool, windowManager);
        Journey journey({ .windowManager = windowManager });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        if (!user.isEmpty()) {
            QVERIFY2(journey.logIn(user, user), qPrintable(journey.why()));
            QVERIFY2(journey.closeDrawer(), qPrintable(journey.why()));
        }
        if (!opener.isEmpty()) {
            QVERIFY2(keysInOpened(journey, opener, opened), qPrintable(journey.why()));
        } else {
            journey.press(Qt::Key_Tab);
        }
        // The control the first keys went to has them as the user sees it.
        QVERIFY2(journey.focused() && journey.focused()->hasFocus(),
            qPrintable(
                QStringLiteral("the keys are on ") + describe(journey.focused()) + QStringLiteral(", unmarked")));
        const QStringList unmarked = unmarkedStops(journey);
        QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(QStringLiteral(" | "))));
    }

    void aScrollAreaGivesTheKeysToItsControls_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("opened");
        QTest::newRow("user settings dialog")
            << QStringLiteral("demo") << QStringLiteral("userRecordEditButton") << QStringLiteral("passwordField");
        QTest::newRow("Torvin's cart popup")
            << QStringLiteral("torvin") << QStringLiteral("shopCartIconButton") << QStringLiteral("shopCartPopup");
    }

    // A form or a list of lines that scrolls is no stop of its own: Tab goes from the control before it to its
    // first field, as the window and the panels over it step.
    void aScrollAreaGivesTheKeysToItsControls()
    {
        QFETCH(QString, user);
        QFETCH(QString, opener);
        QFETCH(QString, opened);
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(user, user) && journey.closeDrawer() && keysInOpened(journey, opener, opened),
            qPrintable(journey.why() + QStringLiteral(": ") + describe(journey.focused())));
        const QList<QPointer<QWidget>> stops = tabRound(journey);
        QVERIFY2(!stops.isEmpty(), "the keys never came back");
        for (const QPointer<QWidget>& stop : stops) {
            const auto* area = qobject_cast<QScrollArea*>(stop.data());
            const bool holdsStops = area
                && std::any_of(stops.cbegin(), stops.cend(),
                    [&](const QPointer<QWidget>& other) { return other && area->isAncestorOf(other); });
            QVERIFY2(!holdsStops, qPrintable(described(stops).join(u'|')));
        }
    }

    void aTextViewerShowsTheKeys_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("view"); // the object name of the viewer's text, or of what holds it
        QTest::newRow("Pellmark's XML") << QStringLiteral("pellmark") << QStringLiteral("xmlViewer");
        QTest::newRow("the maker's text") << QStringLiteral("demo") << QStringLiteral("textView");
    }

    // The image bank's file opened by the keys in its content viewer: the text, which its arrows and page keys
    // scroll, shows that it has the keys as the viewer's buttons do.
    void aTextViewerShowsTheKeys()
    {
        QFETCH(QString, user);
        QFETCH(QString, view);
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(user, user), qPrintable(journey.why()));
        QVERIFY2(journey.openApplication(QStringLiteral("Imagebank")), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor(
                     [&] {
                         const QWidget* button = journey.find(QStringLiteral("fileContentButton"));
                         return button && button->isEnabled();
                     },
                     QStringLiteral("the file's content button")),
            qPrintable(journey.why()));
        QVERIFY2(tabTo(journey, QStringLiteral("fileContentButton")), qPrintable(journey.why()));
        journey.press(Qt::Key_Return);
        const auto text = [&] {
            const QWidget* shown = journey.find(view);
            const auto* edit = shown ? qobject_cast<const QPlainTextEdit*>(shown) : nullptr;
            if (shown && !edit)
                edit = shown->findChild<QPlainTextEdit*>();
            return edit && edit->isVisible() && !edit->toPlainText().isEmpty();
        };
        QVERIFY2(journey.waitFor(text, QStringLiteral("the file's text in the viewer")), qPrintable(journey.why()));
        QVERIFY2(tabTo(journey, view), qPrintable(describe(journey.focused())));
        const QStringList unmarked = unmarkedStops(journey);
        QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(QStringLiteral(" | "))));
    }

    // The maker's bar: Tab goes left to right through all of it, the customer picker and its box included, on into
    // the desktop and the footer, also once the picker is made again; the picker works by the keys there.
    void appBarInItsOrder_data()
    {
        QTest::addColumn<bool>("showInactive");
        QTest::newRow("after the login") << false;
        QTest::newRow("after Space on the box") << true;
    }

    void appBarInItsOrder()
    {
        QFETCH(bool, showInactive);
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")), qPrintable(journey.why()));
        QVERIFY2(journey.closeDrawer(), qPrintable(journey.why()));
        QVERIFY2(tabTo(journey, QStringLiteral("menuIcon")), qPrintable(journey.why()));
        if (showInactive) {
            QVERIFY2(tabTo(journey, QStringLiteral("customerShowInactive")), qPrintable(journey.why()));
            journey.press(Qt::Key_Space);
            QVERIFY2(journey.waitFor(
                         [&] {
                             const auto* box = journey.window().findChild<ZVCheckBox*>(u"customerShowInactive"_qs);
                             return box && box->isVisible() && box->value();
                         },
                         QStringLiteral("the box ticked")),
                qPrintable(journey.why()));
            QVERIFY2(tabTo(journey, QStringLiteral("menuIcon")), qPrintable(journey.why()));
        }
        const QList<QPointer<QWidget>> stops = tabRound(journey);
        QVERIFY2(!stops.isEmpty(), "the keys never came back to the menu button");
        const QStringList bar { QStringLiteral("menuIcon"), QStringLiteral("customerDropdown"),
            QStringLiteral("customerShowInactive"), QStringLiteral("shopCartIconButton"),
            QStringLiteral("debugUserGroupsPicker"), QStringLiteral("userRecordEditButton"),
            QStringLiteral("logoutButton"), QStringLiteral("localePicker") };
        QStringList regions;
        for (const QPointer<QWidget>& stop : stops)
            regions << regionOf(stop);
        QStringList expected;
        for (const QString& control : bar)
            expected << QStringLiteral("bar ") + control;
        QVERIFY2(regions.mid(0, bar.size()) == expected, qPrintable(described(stops).join(u'|')));
        // Past the bar the keys go down the screen and end in the footer.
        for (qsizetype i = bar.size(); i < regions.size(); ++i)
            QVERIFY2(!regions.at(i).startsWith(QLatin1String("bar")), qPrintable(described(stops).join(u'|')));
        QVERIFY2(regions.last() == QLatin1String("footer"), qPrintable(described(stops).join(u'|')));

        // Space opens the customers' list, Down and Enter choose the next one: the desktop is made for it.
        QVERIFY2(tabTo(journey, QStringLiteral("customerDropdown")), qPrintable(journey.why()));
        journey.press(Qt::Key_Space);
        QVERIFY2(journey.waitFor([&] { return QApplication::activePopupWidget() != nullptr; },
                     QStringLiteral("the list of customers")),
            qPrintable(journey.why()));
        const auto* dropdown = journey.window().findChild<QComboBox*>(u"customerDropdown"_qs);
        QVERIFY(dropdown);
        const QString next = dropdown->itemText(dropdown->currentIndex() + 1);
        journey.press(Qt::Key_Down);
        journey.press(Qt::Key_Return);
        QVERIFY2(journey.waitFor(
                     [&] {
                         const auto* shown = journey.window().findChild<QComboBox*>(u"customerDropdown"_qs);
                         return shown && shown->isVisible() && shown->currentText() == next && journey.isAtDesktop();
                     },
                     QStringLiteral("the desktop of ") + next),
            qPrintable(journey.why()));
    }

    // Files and folders: Tab goes from the bars through the folder pane, then the file pane, row by row, to the
    // footer, also once a folder was opened, another chosen and the lists made anew.
    void filesAndFoldersInScreenOrder()
    {
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        journey.window().resize(1600, 1000);
        QVERIFY2(journey.logIn(QStringLiteral("drumm"), QStringLiteral("drumm")), qPrintable(journey.why()));
        QVERIFY2(journey.openApplication(QStringLiteral("Files and folders")), qPrintable(journey.why()));
        const auto walked = [&](const QString& step) -> QString {
            if (!tabTo(journey, QStringLiteral("menuIcon")))
                return step + QStringLiteral(": ") + journey.why();
            const QList<QPointer<QWidget>> stops = tabRound(journey);
            if (stops.isEmpty())
                return step + QStringLiteral(": the keys never came back to the menu button");
            const QString fault = screenOrderFault(journey, stops);
            return fault.isEmpty() ? fault : step + QStringLiteral(": ") + fault;
        };
        QString fault = walked(QStringLiteral("opened"));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));

        QVERIFY2(clickInRow(journey, QStringLiteral("Media"), QStringLiteral("folderChildItemsIndicator")),
            qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return rowShowing(journey, QStringLiteral("Productfoto's")) != nullptr; },
                     QStringLiteral("the folders of Media")),
            qPrintable(journey.why()));
        fault = walked(QStringLiteral("Media opened"));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));

        QVERIFY2(journey.click(rowShowing(journey, QStringLiteral("Productfoto's"))), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return fileRow(journey, QStringLiteral("productfoto-10007.jpg")) != nullptr; },
                     QStringLiteral("the files of Productfoto's")),
            qPrintable(journey.why()));
        QVERIFY2(journey.waitLoaded(), qPrintable(journey.why()));
        fault = walked(QStringLiteral("Productfoto's chosen"));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));

        // The next page takes the rows of the first for its own files.
        QVERIFY2(clickOnTop(
                     journey, [&] { return journey.inApplication(QStringLiteral("page_1")); },
                     QStringLiteral("the second page's button")),
            qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return fileRow(journey, QStringLiteral("productfoto-10008.jpg")) != nullptr; },
                     QStringLiteral("the second page of Productfoto's")),
            qPrintable(journey.why()));
        QVERIFY2(journey.waitLoaded(), qPrintable(journey.why()));
        fault = walked(QStringLiteral("the second page"));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

QTEST_MAIN(TstJourneyTabOrder)
#include "tst_journey_tab_order.moc"
