/*
 * Drives ZVDrawerMenu by clicking its rows and checks where the sub-drawer opens, when it closes
 * and which entry is reported. MenuFixture builds a menu with fixed measures, so the expected
 * positions can be worked out: the top of entry i is 100 + 56 * i, less the distance scrolled.
 * Clicks come back as tags in the fixture's list, through a callback shared by entries and
 * sub-entries. The constructor returns once the layout is in place, so a test can tap at once.
 */
#include "pkg_widgets/drawer/zv_drawer_menu.h"

#include "pkg_widgets/display/zv_label.h"

#include <pkg_themes/qt/zv_active_theme.h>
#include <pkg_themes/themes/theme_default.h>

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

// The value an entry carries and hands to its callback; the tag tells which row was clicked.
struct Info
{
    QString tag;
};

// A menu of count entries under a header 100 high in a window 700 high; the entry at withSubs has subs sub-entries.
struct MenuFixture
{
    // Tags in the order of the clicks: "entry3" for an entry, "sub1" for a sub-entry.
    QStringList chosen;
    std::unique_ptr<ZVDrawerMenu> menu;

    MenuFixture(int count, int withSubs, int subs, const QString& entryLabel = {}, const QString& subLabel = {})
    {
        const ZVToolkitTheme& theme = ZVActiveTheme::theme();
        // The callback keeps the address of this fixture, so a fixture must stay where it was
        // built and outlive the clicks on its menu.
        const auto onClick = [this](const Info& info) { chosen << info.tag; };
        QList<std::optional<ZVDrawerMenuItem>> entries;
        for (int i = 0; i < count; ++i) {
            QList<std::optional<ZVDrawerSubMenuItem>> subEntries;
            // The first condition makes the loop run for one entry only; the others get an empty
            // list and are chosen directly when tapped.
            for (int s = 0; i == withSubs && s < subs; ++s) {
                // render() gives an optional, and present() below turns the list of them into the
                // entries that are there. An empty label means the default text.
                subEntries << ZVDrawerSubMenuItem::render<Info>(
                    ZVIcons::add, Info { QStringLiteral("sub%1").arg(s) },
                    [subLabel] { return subLabel.isEmpty() ? QStringLiteral("Sub") : subLabel; },
                    onClick, true, theme);
            }
            entries << ZVDrawerMenuItem::render<Info>(
                ZVIcons::add, Info { QStringLiteral("entry%1").arg(i) },
                [i, entryLabel] { return entryLabel.isEmpty() ? QStringLiteral("Entry %1").arg(i) : entryLabel; },
                onClick, true, ZVDrawerMenuItem::present(subEntries),
                theme);
        }
        auto* header = new QWidget;
        header->setFixedHeight(100);
        // The rows are 56 high and the window is 500 by 700, which leaves 600 below the header,
        // room for ten rows and a bit.
        menu = std::make_unique<ZVDrawerMenu>(
            header, ZVDrawerMenuItem::present(entries), QColor(0xFFCFD8DC), 56, QSize(500, 700));
        menu->show();
        QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
        // The second entry stands at 100 + 56 = 156 once the layout is done. Before that value(1)
        // may give 0, so it is waited for. This needs a count of at least two.
        QTRY_COMPARE(menu->positions().value(1), 156.0);
    }

    void tap(QWidget* row) { QTest::mouseClick(row, Qt::LeftButton); }
};

} // namespace

class TstZVDrawerMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { ZVActiveTheme::instance().setTheme(ThemeDefault::instance().light()); }

    void subDrawerStandsLevelWithItsEntry_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("subs");
        QTest::addColumn<int>("top");
        QTest::addColumn<bool>("flipped");
        QTest::newRow("first entry opens downwards") << 0 << 3 << 100 << false;
        // Entry 8 starts at 100 + 8 * 56 = 548; two subs take 112 and end at 660, within the 700.
        QTest::newRow("room just enough below") << 8 << 2 << 548 << false;
        // Entry 9 starts at 604, and three subs would end at 772. Upwards the last sub shares the
        // entry's lower edge at 660, so the top is 660 - 168 = 492.
        QTest::newRow("last entry, three subs, upwards") << 9 << 3 << 492 << true;
        // Downwards it would end at 604 + 112 = 716, just 16 too far, so it turns as well: 660 -
        // 112 = 548.
        QTest::newRow("last entry, two subs, upwards") << 9 << 2 << 548 << true;
        // One row ends at 660 with the entry itself, so there is no reason to turn.
        QTest::newRow("one sub always fits") << 9 << 1 << 604 << false;
    }
    void subDrawerStandsLevelWithItsEntry()
    {
        QFETCH(int, index);
        QFETCH(int, subs);
        QFETCH(int, top);
        QFETCH(bool, flipped);
        MenuFixture f(10, index, subs);
        f.tap(f.menu->entryRow(index));
        QVERIFY(f.menu->subDrawer());
        // The sub-drawer takes the right half of the 500 wide window and is exactly as high as its
        // rows.
        QCOMPARE(f.menu->subDrawer()->geometry(), QRect(250, top, 250, subs * 56));
        QCOMPARE(f.menu->isSubDrawerFlipped(), flipped);
        // Its last (flipped) or first row is level with the entry.
        QWidget* level = f.menu->subEntryRow(flipped ? subs - 1 : 0);
        // The row lies inside the sub-drawer, so its place is mapped to the menu before it is
        // compared with that of the entry.
        QCOMPARE(level->mapTo(f.menu.get(), QPoint(0, 0)).y(), 100 + index * 56);
    }

    void tappingEntriesTogglesAndMovesTheSubDrawer()
    {
        MenuFixture f(5, 1, 2);
        f.tap(f.menu->entryRow(1));
        QCOMPARE(f.menu->openIndex(), 1);
        f.tap(f.menu->entryRow(1));
        QCOMPARE(f.menu->openIndex(), -1);
        QVERIFY(!f.menu->subDrawer());
        // An entry with subs only opens and closes its drawer; its own callback is not run.
        QVERIFY(f.chosen.isEmpty());

        f.tap(f.menu->entryRow(1));
        f.tap(f.menu->entryRow(3));
        // Entry 3 has no subs: tapping it runs its callback and also closes the drawer of entry 1,
        // which is still remembered as the last one open.
        QCOMPARE(f.chosen, QStringList { QStringLiteral("entry3") });
        QCOMPARE(f.menu->openIndex(), -1);
        QCOMPARE(f.menu->lastOpenIndex(), 1);
    }

    void subEntryRunsAndCloses()
    {
        MenuFixture f(5, 2, 3);
        f.tap(f.menu->entryRow(2));
        // Index 1 is the second sub-entry, since they are numbered from 0; choosing it closes the
        // drawer as well.
        f.tap(f.menu->subEntryRow(1));
        QCOMPARE(f.chosen, QStringList { QStringLiteral("sub1") });
        QCOMPARE(f.menu->openIndex(), -1);
        QVERIFY(!f.menu->subDrawer());
    }

    void longLabelsShowAllTheirWords_data()
    {
        // An empty string in either column leaves that label at the fixture's default.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("sub");
        QTest::newRow("a long sub-entry") << QString() << QStringLiteral("Webwinkel dubbele artikelen rapport");
        QTest::newRow("a long entry") << QStringLiteral("Importeren en exporteren van metadata") << QString();
        QTest::newRow("short ones") << QStringLiteral("Beheer") << QStringLiteral("Metadata");
    }

    // A label longer than its cell is not cut off: it goes on over a second line inside its row.
    void longLabelsShowAllTheirWords()
    {
        QFETCH(QString, entry);
        QFETCH(QString, sub);
        MenuFixture f(3, 1, 2, entry, sub);
        f.tap(f.menu->entryRow(1));
        QVERIFY(f.menu->subDrawer());
        for (QWidget* row : { f.menu->entryRow(1), f.menu->subEntryRow(0) }) {
            auto* label = row->findChild<ZVLabel*>();
            QVERIFY(label);
            ZVText* text = label->textWidget();
            QVERIFY(text && text->isVisible());
            // The row has just been opened and may not be laid out yet; at width 0 the measuring
            // below would mean nothing.
            QTRY_VERIFY(text->width() > 0);
            const QFontMetrics metrics(text->font());
            // Measures the text wrapped to the width it really has, with 1000 as ample height, so
            // that only the wrapping decides how high it gets. A single word wider than the cell
            // cannot be wrapped and shows up as too great a width.
            const QRect needed = metrics.boundingRect(
                QRect(0, 0, text->contentsRect().width(), 1000), int(Qt::TextWordWrap), text->text());
            QVERIFY2(needed.width() <= text->contentsRect().width() && needed.height() <= text->contentsRect().height(),
                qPrintable(QStringLiteral("%1 needs %2 x %3 in %4 x %5")
                               .arg(text->text())
                               .arg(needed.width())
                               .arg(needed.height())
                               .arg(text->contentsRect().width())
                               .arg(text->contentsRect().height())));
            // Inside its label, its row, and clear of the arrow's cell.
            QVERIFY(label->rect().contains(text->geometry()));
            // The text sits in the label and the label in the row, so it is mapped to the row to
            // compare it with the row and the arrow.
            const QRect inRow(text->mapTo(row, QPoint()), text->size());
            QVERIFY(row->rect().contains(inRow));
            // Only a row that has such a cell is checked against it. right() is the last column of
            // the text itself, so "less than" means that the two do not overlap.
            if (auto* trailing = row->findChild<QWidget*>(QStringLiteral("trailing")))
                QVERIFY(inRow.right() < trailing->mapTo(row, QPoint()).x());
        }
    }

    void scrollingClosesTheSubDrawer()
    {
        // Thirty rows take 1680, far more than the 600 below the header, so there is something to
        // scroll.
        MenuFixture f(30, 2, 3);
        f.tap(f.menu->entryRow(2));
        QVERIFY(f.menu->subDrawer());
        QScrollBar* bar = f.menu->list()->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        // Moves the list by one row. The drawer has to be closed when this call returns, as no
        // events are handled before the next check.
        bar->setValue(56);
        QCOMPARE(f.menu->openIndex(), -1);
        QVERIFY(!f.menu->subDrawer());
        // Opened again, the sub-drawer stands level with the entry where the scroll has moved it.
        f.tap(f.menu->entryRow(2));
        // 100 + 112 - 56 = 156. The second comparison asks the row itself, so the sum and the real
        // place must agree.
        QCOMPARE(f.menu->subDrawer()->y(), 100 + 2 * 56 - 56);
        QCOMPARE(f.menu->subDrawer()->y(), f.menu->entryRow(2)->mapTo(f.menu.get(), QPoint(0, 0)).y());
    }

    void hiddenEntriesAreLeftOut()
    {
        const auto noop = [](const Info&) {};
        const ZVToolkitTheme& theme = ZVActiveTheme::theme();
        // Both entries are rendered as not visible, so present() leaves none of them.
        QList<std::optional<ZVDrawerMenuItem>> entries {
            ZVDrawerMenuItem::render<Info>(
                ZVIcons::add, {}, [] { return QString(); }, noop, false, {}, theme),
            ZVDrawerMenuItem::render<Info>(
                ZVIcons::add, {}, [] { return QString(); }, noop, false, {}, theme),
        };
        auto* header = new QWidget;
        header->setObjectName(QStringLiteral("onlyHeader"));
        ZVDrawerMenu menu(header, ZVDrawerMenuItem::present(entries));
        QCOMPARE(menu.entryCount(), 0);
        // With no entries the menu is still built and still has its header part, looked up by a
        // name other than the one given to the header above.
        QVERIFY(menu.findChild<QWidget*>(QStringLiteral("drawerHeader")));
    }
};

QTEST_MAIN(TstZVDrawerMenu)
#include "tst_zv_drawer_menu.moc"
