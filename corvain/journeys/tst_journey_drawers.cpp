// As demo, each drawer of the client opened in a small window: made larger and smaller again with the drawer still
// open, the drawer stays as high as the window.
#include "journey.h"

#include "pkg_widgets/drawer/zv_drawer_menu.h"

#include <QMainWindow>
#include <QTest>

namespace {

// The least the window takes.
const QSize small(1260, 768);
// Wider and higher than small, so going from one to the other changes the height the drawer must
// take: 768, then 1000, then 768 again.
const QSize large(1600, 1000);

// Several widgets may share the object name, so the first visible one counts. The result is null
// while none is shown, and callers have to check for that.
ZVDrawerMenu* shownDrawer(Journey& journey, const QString& name)
{
    for (ZVDrawerMenu* drawer : journey.window().findChildren<ZVDrawerMenu*>(name)) {
        if (drawer->isVisible())
            return drawer;
    }
    return nullptr;
}

} // namespace

class TstJourneyDrawers : public QObject
{
    Q_OBJECT

private slots:
    // The column names and types must match the QFETCH lines of the test. An empty entry selects
    // the desktop's branch there.
    void drawerFollowsTheWindow_data()
    {
        QTest::addColumn<QString>("entry"); // the application whose drawer it is; none for the desktop's own
        QTest::addColumn<QString>("subEntry");
        QTest::addColumn<QString>("drawer");
        QTest::newRow("desktop") << QString() << QString() << QStringLiteral("drawerMenu");
        QTest::newRow("administration") << QStringLiteral("Management") << QStringLiteral("Users")
                                        << QStringLiteral("administrationDrawer");
        QTest::newRow("files and folders")
            << QStringLiteral("Files and folders") << QString() << QStringLiteral("fileSystemDrawer");
    }

    void drawerFollowsTheWindow()
    {
        QFETCH(QString, entry);
        QFETCH(QString, subEntry);
        QFETCH(QString, drawer);
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        journey.window().resize(small);
        QVERIFY2(journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")), qPrintable(journey.why()));
        if (entry.isEmpty()) {
            // The drawer is closed first, so that the click on menuIcon is what opens it.
            QVERIFY2(journey.closeDrawer(), qPrintable(journey.why()));
            QVERIFY2(journey.click(QStringLiteral("menuIcon")), qPrintable(journey.why()));
        } else {
            QVERIFY2(journey.openApplication(entry, subEntry), qPrintable(journey.why()));
            QVERIFY2(journey.clickInApplication(QStringLiteral("menuIcon")), qPrintable(journey.why()));
        }
        // Looks the drawer up anew at each poll, so no pointer outlives a drawer that is replaced.
        // The window's own size is compared too: until the resize has taken effect, a drawer still
        // at the old height must not pass. The last term rejects a drawer whose top lies above the
        // window's.
        const auto asHigh = [&](QSize window) {
            const ZVDrawerMenu* menu = shownDrawer(journey, drawer);
            return journey.window().size() == window && menu && Journey::isOnTop(menu->entryRow(0))
                && menu->height() == window.height() && menu->mapTo(&journey.window(), QPoint()).y() >= 0;
        };
        // For the failure message; a height of -1 means that no drawer was visible.
        const auto where = [&] {
            const ZVDrawerMenu* menu = shownDrawer(journey, drawer);
            return QStringLiteral("drawer %1 high in a window %2 high")
                .arg(menu ? menu->height() : -1)
                .arg(journey.window().height());
        };
        QVERIFY2(
            journey.waitFor([&] { return asHigh(small); }, QStringLiteral("the drawer open")), qPrintable(where()));
        // Starting from small, this grows the window before it shrinks it; a drawer that could
        // only grow would fail the second round, 1000 against 768.
        for (const QSize size : { large, small }) {
            journey.window().resize(size);
            QVERIFY2(journey.waitFor([&] { return asHigh(size); }, QStringLiteral("the drawer as high as the window")),
                qPrintable(where()));
        }
    }
};

QTEST_MAIN(TstJourneyDrawers)
#include "tst_journey_drawers.moc"
