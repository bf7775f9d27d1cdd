// A Drumm user pages through the two thousand files of Productfoto's, fifty a page: each page opens at its first
// file, whatever the last one was scrolled to, and the keys stay on the pager, so that Enter goes on paging.
#include "journey.h"

#include "file_rows.h"

#include "widgets/lists/zv_record_grid_view.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

namespace {

using namespace fileRows;

// The list view that shows the file's row; null while none does.
ZVRecordGridView* viewOf(Journey& journey, const QString& name)
{
    for (QWidget* up = fileRow(journey, name); up; up = up->parentWidget()) {
        if (auto* view = qobject_cast<ZVRecordGridView*>(up))
            return view;
    }
    return nullptr;
}

// The file row in sight in its list's view, its middle inside the view, as the user sees it without scrolling.
bool inSight(Journey& journey, const QString& name)
{
    QWidget* row = fileRow(journey, name);
    const ZVRecordGridView* view = viewOf(journey, name);
    if (!view || !row->isVisible())
        return false;
    return view->viewport()->rect().contains(row->mapTo(view->viewport(), row->rect().center()));
}

// The name of the pager button that has the keys, or of the control that holds them instead.
QString keysOn(Journey& journey)
{
    QWidget* focused = journey.focused();
    return focused ? describe(focused) : QStringLiteral("nothing");
}

bool keysOnPager(Journey& journey, const QString& button)
{
    QWidget* focused = journey.focused();
    return focused && focused->objectName() == button && focused->isEnabled();
}

} // namespace

class TstJourneyPaging : public QObject
{
    Q_OBJECT

private slots:
    void pagesOpenAtTheirTopAndTheKeysStayOnThePager_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("English") << QStringLiteral("en_US");
        QTest::newRow("Dutch") << QStringLiteral("nl_NL");
    }

    void pagesOpenAtTheirTopAndTheKeysStayOnThePager()
    {
        QFETCH(QString, locale);
        Journey journey({ .locale = locale });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        journey.window().resize(1600, 1000);
        QVERIFY2(journey.logIn(QStringLiteral("drumm"), QStringLiteral("drumm")), qPrintable(journey.why()));
        const bool dutch = locale == QLatin1String("nl_NL");
        QVERIFY2(journey.openApplication(
                     dutch ? QStringLiteral("Bestanden en mappen") : QStringLiteral("Files and folders")),
            qPrintable(journey.why()));
        QVERIFY2(clickInRow(journey, QStringLiteral("Media"), QStringLiteral("folderChildItemsIndicator")),
            qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return rowShowing(journey, QStringLiteral("Productfoto's")) != nullptr; },
                     QStringLiteral("the folders of Media")),
            qPrintable(journey.why()));
        QVERIFY2(journey.click(rowShowing(journey, QStringLiteral("Productfoto's"))), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return fileRow(journey, QStringLiteral("productfoto-10007.jpg")) != nullptr; },
                     QStringLiteral("the first page of Productfoto's")),
            qPrintable(journey.why()));

        // Fifty a page: the first page runs from the two named files to productfoto-10047.jpg.
        QVERIFY2(clickOnTop(
                     journey, [&] { return inApp(journey, QStringLiteral("limitDropdown")); },
                     QStringLiteral("the page size")),
            qPrintable(journey.why()));
        // 10, 15, 20, 25, 50: the fifth entry, the first Down coming onto the first.
        QVERIFY2(journey.waitFor(
                     [] { return QApplication::activePopupWidget() != nullptr; }, QStringLiteral("the page sizes")),
            qPrintable(journey.why()));
        for (int i = 0; i < 5; ++i)
            journey.press(Qt::Key_Down);
        journey.press(Qt::Key_Return);
        QVERIFY2(journey.waitFor([&] { return journey.inApplication(QStringLiteral("value_50")) != nullptr; },
                     QStringLiteral("fifty files a page")),
            qPrintable(journey.why()));
        // The list grows past the window, where ten rows fit: it takes a scroll bar.
        QVERIFY2(journey.waitFor(
                     [&] {
                         const ZVRecordGridView* view = viewOf(journey, QStringLiteral("productfoto-10000.jpg"));
                         return view && view->verticalScrollBar()->maximum() > 0;
                     },
                     QStringLiteral("fifty rows in the list")),
            qPrintable(journey.why()));
        QVERIFY2(journey.waitLoaded(), qPrintable(journey.why()));

        // The keys in the list and down to its last file, which scrolls the view to the page's end.
        QVERIFY2(clickCell(journey, fileRow(journey, QStringLiteral("productfoto-10000.jpg")),
                     QStringLiteral("productfoto-10000.jpg")),
            qPrintable(journey.why()));
        journey.press(Qt::Key_End);
        QVERIFY2(journey.waitFor([&] { return inSight(journey, QStringLiteral("productfoto-10047.jpg")); },
                     QStringLiteral("the first page's last file in sight")),
            qPrintable(journey.why() + QStringLiteral("\nthe keys are on ") + keysOn(journey)));
        QVERIFY(!inSight(journey, QStringLiteral("drumm-logo.svg")));

        // The next page opens at its first file, and the keys wait on Next for the page after.
        QVERIFY2(clickOnTop(
                     journey, [&] { return inApp(journey, QStringLiteral("nextPage")); },
                     QStringLiteral("the next page's button")),
            qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return inSight(journey, QStringLiteral("productfoto-10048.jpg")); },
                     QStringLiteral("the second page's first file in sight")),
            qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return keysOnPager(journey, QStringLiteral("nextPage")); },
                     QStringLiteral("the keys on Next")),
            qPrintable(journey.why() + QStringLiteral("\nthe keys are on ") + keysOn(journey)));

        journey.press(Qt::Key_Return);
        QVERIFY2(journey.waitFor([&] { return inSight(journey, QStringLiteral("productfoto-10098.jpg")); },
                     QStringLiteral("the third page's first file in sight")),
            qPrintable(journey.why() + QStringLiteral("\nthe keys are on ") + keysOn(journey)));

        // A page's own button, once chosen, takes no keys: they go on to the button beside it.
        QVERIFY2(clickOnTop(
                     journey, [&] { return inApp(journey, QStringLiteral("page_1")); },
                     QStringLiteral("the second page's button")),
            qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return inSight(journey, QStringLiteral("productfoto-10048.jpg")); },
                     QStringLiteral("the second page again")),
            qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return keysOnPager(journey, QStringLiteral("page_2")); },
                     QStringLiteral("the keys on the third page's button")),
            qPrintable(journey.why() + QStringLiteral("\nthe keys are on ") + keysOn(journey)));
        journey.press(Qt::Key_Return);
        QVERIFY2(journey.waitFor([&] { return inSight(journey, QStringLiteral("productfoto-10098.jpg")); },
                     QStringLiteral("the third page by the keys")),
            qPrintable(journey.why() + QStringLiteral("\nthe keys are on ") + keysOn(journey)));
    }
};

QTEST_MAIN(TstJourneyPaging)
#include "tst_journey_paging.moc"
