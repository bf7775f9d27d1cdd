// The demo user opens applications by the keys alone, from the drawer, the app bar's cart and the footer's disk
// space: each new tab has the keys, so that the next key acts in it. Switching tabs, closing the one shown and
// choosing an open application again leave them in the tab that shows.
#include "journey.h"

#include "file_rows.h"

#include <pkg_widgets/drawer/zv_drawer_menu.h>

#include <QLineEdit>
#include <QTest>

namespace {

using fileRows::said;

ZVDrawerMenu* editionDrawer(Journey& journey)
{
    auto* drawer = journey.window().findChild<ZVDrawerMenu*>(QStringLiteral("drawerMenu"));
    return drawer && drawer->isVisible() ? drawer : nullptr;
}

QWidget* container(Journey& journey)
{
    return journey.window().findChild<QWidget*>(QStringLiteral("tabbedApplicationContainer"));
}

bool hasKeys(Journey& journey, const QWidget* root)
{
    return root && root->isAncestorOf(journey.focused());
}

// The widget, or one around it, of that object name or class.
bool within(const QWidget* widget, const QString& name)
{
    for (; widget; widget = widget->parentWidget()) {
        if (widget->objectName() == name || widget->inherits(name.toLatin1().constData()))
            return true;
    }
    return false;
}

// Tab (or Shift+Tab) until the keys are where the function says, at most about a round of the window.
bool tabUntil(Journey& journey, const std::function<bool(QWidget*)>& reached, const QString& what, bool back = false)
{
    for (int i = 0; i < 80; ++i) {
        if (reached(journey.focused()))
            return true;
        journey.press(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    }
    return journey.waitFor([] { return false; },
        QStringLiteral("Tab to reach ") + what + QStringLiteral(", on ") + describe(journey.focused()), 0);
}

// Down through the open drawer until the entry that shows the label has the keys.
bool walkTo(Journey& journey, const QString& label)
{
    for (int i = 0; i < 20; ++i) {
        if (hasKeys(journey, editionDrawer(journey))
            && journey.visibleText(journey.focused()).split(QLatin1Char('\n')).contains(label))
            return true;
        journey.press(Qt::Key_Down);
    }
    return journey.waitFor([] { return false; }, QStringLiteral("Down to reach \"") + label + u'"', 0);
}

// Shift+Tab back to the app bar's menu button, which opens the drawer.
bool toMenuButton(Journey& journey)
{
    const auto onMenu = [&](QWidget* focused) {
        return focused && focused->objectName() == u"menuIcon" && !container(journey)->isAncestorOf(focused);
    };
    return tabUntil(journey, onMenu, QStringLiteral("the drawer's menu button"), true);
}

// The road by keys only: drawer entries and their sub-entries (the drawer opened by its menu button when it is
// closed), "app bar" and the cart popup's launch button, or "footer" for the disk space.
bool openByKeys(Journey& journey, const QStringList& road)
{
    if (road.first() == u"app bar" || road.first() == u"footer") {
        const bool bar = road.first() == u"app bar";
        const QString control = bar ? QStringLiteral("ZVShopCartButton") : QStringLiteral("serverDiskspace");
        if (!journey.closeDrawer()
            || !tabUntil(
                journey, [&](QWidget* focused) { return within(focused, control); }, control, !bar))
            return false;
        journey.press(Qt::Key_Return);
        if (bar
            && (!journey.waitFor([&] { return journey.find(road.last()) != nullptr; }, road.last())
                || !tabUntil(
                    journey, [&](QWidget* focused) { return within(focused, road.last()); }, road.last())))
            return false;
        if (bar)
            journey.press(Qt::Key_Return);
        return true;
    }
    if (!editionDrawer(journey)) {
        if (!toMenuButton(journey))
            return false;
        journey.press(Qt::Key_Return);
        if (!journey.waitFor([&] { return hasKeys(journey, editionDrawer(journey)); }, QStringLiteral("the drawer")))
            return false;
    }
    for (const QString& entry : road) {
        if (!walkTo(journey, entry))
            return false;
        journey.press(Qt::Key_Return);
    }
    return true;
}

bool demoAtDesktop(Journey& journey)
{
    if (!journey.start())
        return false;
    journey.window().resize(1600, 1000);
    return journey.logIn(QStringLiteral("demo"), QStringLiteral("demo"));
}

// The road taken, and the application of another tab shown once it is loaded.
bool opened(Journey& journey, const QStringList& road)
{
    QWidget* before = journey.shownApplication();
    return openByKeys(journey, road)
        && journey.waitFor([&] { return journey.shownApplication() && journey.shownApplication() != before; },
            QStringLiteral("the tab of ") + road.join(QStringLiteral(" / ")))
        && journey.waitLoaded();
}

// Tab goes on to another stop of the application shown.
bool tabGoesOnIn(Journey& journey, QWidget* application)
{
    QWidget* from = journey.focused();
    journey.press(Qt::Key_Tab);
    return journey.waitFor([&] { return journey.focused() != from && hasKeys(journey, application); },
        QStringLiteral("Tab from ") + describe(from) + QStringLiteral(" to go on in the tab, not to ")
            + describe(journey.focused()),
        0);
}

} // namespace

class TstJourneyApplicationTabs : public QObject
{
    Q_OBJECT

private slots:
    void newTabHasTheKeys_data()
    {
        QTest::addColumn<QStringList>("road");
        // What the next keys do: Tab goes on in the application (empty), the text goes into the control that has
        // them, or "bar": the application has nothing to use, and the keys are on its tab.
        QTest::addColumn<QString>("then");
        QTest::newRow("drawer: Files and folders") << QStringList { "Files and folders" } << QString();
        QTest::newRow("drawer: Management / Users") << QStringList { "Management", "Users" } << QString();
        QTest::newRow("drawer: Management / JSON import") << QStringList { "Management", "JSON import" } << QString();
        QTest::newRow("drawer: Metrics / Log List") << QStringList { "Metrics", "Log List" } << QString();
        QTest::newRow("drawer: Chatroom, its message field") << QStringList { "Chatroom" } << "Good morning";
        QTest::newRow("drawer: Webshop, its controls come with its data") << QStringList { "Webshop" } << QString();
        QTest::newRow("drawer: Shop cart, empty") << QStringList { "Shop cart" } << "bar";
        QTest::newRow("drawer: Metrics / Server disk information")
            << QStringList { "Metrics", "Server disk information" } << "bar";
        QTest::newRow("app bar: the cart's Webshop") << QStringList { "app bar", "launchWebShop" } << QString();
        QTest::newRow("footer: the disk space") << QStringList { "footer" } << "bar";
    }

    void newTabHasTheKeys()
    {
        QFETCH(QStringList, road);
        QFETCH(QString, then);
        Journey journey;
        QVERIFY2(demoAtDesktop(journey), qPrintable(said(journey)));
        QVERIFY2(opened(journey, road), qPrintable(said(journey)));
        QWidget* application = journey.shownApplication();
        if (then == u"bar") {
            QVERIFY2(journey.waitFor(
                         [&] {
                             QWidget* focused = journey.focused();
                             return focused && focused->objectName() == u"tabBar"
                                 && within(focused, container(journey)->objectName());
                         },
                         QStringLiteral("the keys on the new tab")),
                qPrintable(said(journey) + QStringLiteral("\nthe focus on ") + describe(journey.focused())));
            return;
        }
        QVERIFY2(
            journey.waitFor([&] { return hasKeys(journey, application); }, QStringLiteral("the keys in the new tab")),
            qPrintable(said(journey) + QStringLiteral("\nthe focus on ") + describe(journey.focused())));
        if (then.isEmpty()) {
            QVERIFY2(tabGoesOnIn(journey, application), qPrintable(said(journey)));
            return;
        }
        journey.type(then);
        auto* field = qobject_cast<QLineEdit*>(journey.focused());
        QVERIFY2(field && hasKeys(journey, application), qPrintable(describe(journey.focused())));
        QCOMPARE(field->text(), then);
    }

    void shownTabHasTheKeys_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("a click on its tab, the keys on the app bar") << "click";
        QTest::newRow("Ctrl+Tab") << "ctrl+tab";
        QTest::newRow("the shown tab closed by a click") << "close click";
        QTest::newRow("the shown tab closed by the keys") << "close keys";
        QTest::newRow("chosen again in the drawer") << "drawer";
    }

    // Files and folders and then JSON import opened by the keys; the files application comes forward again and has
    // the keys, where Tab goes on in it.
    void shownTabHasTheKeys()
    {
        QFETCH(QString, way);
        Journey journey;
        QVERIFY2(demoAtDesktop(journey), qPrintable(said(journey)));
        QVERIFY2(opened(journey, { QStringLiteral("Files and folders") }), qPrintable(said(journey)));
        QWidget* files = journey.shownApplication();
        QVERIFY2(opened(journey, { QStringLiteral("Management"), QStringLiteral("JSON import") }),
            qPrintable(said(journey)));
        QWidget* import = journey.shownApplication();
        QVERIFY2(journey.waitFor([&] { return hasKeys(journey, import); }, QStringLiteral("the keys in JSON import")),
            qPrintable(said(journey) + QStringLiteral("\nthe focus on ") + describe(journey.focused())));
        const auto tabOf = [&](QWidget* application) -> QWidget* {
            // Each tab is named after the page that holds its application.
            for (QWidget* up = application; up; up = up->parentWidget()) {
                if (up->objectName().startsWith(u"page_"))
                    return container(journey)->findChild<QWidget*>(u"tab_" + up->objectName().mid(5));
            }
            return nullptr;
        };

        if (way == u"click") {
            QVERIFY2(toMenuButton(journey), qPrintable(said(journey)));
            QVERIFY2(journey.click(tabOf(files)), qPrintable(said(journey)));
        } else if (way == u"ctrl+tab") {
            journey.press(Qt::Key_Tab, Qt::ControlModifier);
        } else if (way == u"close click") {
            QVERIFY2(journey.click(tabOf(import)->findChild<QWidget*>(QStringLiteral("closeTab"))),
                qPrintable(said(journey)));
        } else if (way == u"close keys") {
            QWidget* close = tabOf(import)->findChild<QWidget*>(QStringLiteral("closeTab"));
            QVERIFY2(tabUntil(
                         journey, [&](QWidget* focused) { return focused == close; },
                         QStringLiteral("the close button"), true),
                qPrintable(said(journey)));
            journey.press(Qt::Key_Return);
        } else {
            QVERIFY2(openByKeys(journey, { QStringLiteral("Files and folders") }), qPrintable(said(journey)));
        }
        QVERIFY2(journey.waitFor([&] { return journey.shownApplication() == files && hasKeys(journey, files); },
                     QStringLiteral("the files application with the keys")),
            qPrintable(said(journey) + QStringLiteral("\nthe focus on ") + describe(journey.focused())));
        QVERIFY2(tabGoesOnIn(journey, files), qPrintable(said(journey)));
    }

    void closingTheLastTabLeavesTheKeysOnTheAppBar_data()
    {
        QTest::addColumn<bool>("byKeys");
        QTest::newRow("closed by a click") << false;
        QTest::newRow("closed by the keys") << true;
    }

    // The only open application closed: the keys go to the app bar's menu button, where Enter opens the drawer
    // again, not to the footer's disk space.
    void closingTheLastTabLeavesTheKeysOnTheAppBar()
    {
        QFETCH(bool, byKeys);
        Journey journey;
        QVERIFY2(demoAtDesktop(journey), qPrintable(said(journey)));
        QVERIFY2(opened(journey, { QStringLiteral("Files and folders") }), qPrintable(said(journey)));
        QWidget* files = journey.shownApplication();
        QVERIFY2(journey.waitFor([&] { return hasKeys(journey, files); }, QStringLiteral("the keys in the files")),
            qPrintable(said(journey) + QStringLiteral("\nthe focus on ") + describe(journey.focused())));
        QWidget* close = container(journey)->findChild<QWidget*>(QStringLiteral("closeTab"));
        if (byKeys) {
            QVERIFY2(tabUntil(
                         journey, [&](QWidget* focused) { return focused == close; },
                         QStringLiteral("the close button"), true),
                qPrintable(said(journey)));
            journey.press(Qt::Key_Return);
        } else {
            QVERIFY2(journey.click(close), qPrintable(said(journey)));
        }
        QVERIFY2(journey.waitFor(
                     [&] {
                         QWidget* focused = journey.focused();
                         return !journey.shownApplication() && focused && focused->objectName() == u"menuIcon"
                             && focused->isVisible() && !container(journey)->isAncestorOf(focused);
                     },
                     QStringLiteral("the keys on the app bar's menu button")),
            qPrintable(said(journey) + QStringLiteral("\nthe focus on ") + describe(journey.focused())));
        journey.press(Qt::Key_Return);
        QVERIFY2(
            journey.waitFor([&] { return hasKeys(journey, editionDrawer(journey)); }, QStringLiteral("the drawer")),
            qPrintable(said(journey) + QStringLiteral("\nthe focus on ") + describe(journey.focused())));
    }
};

QTEST_MAIN(TstJourneyApplicationTabs)
#include "tst_journey_application_tabs.moc"
