// A user opens a folder by the subfolder button of its row and leaves the pointer where it clicked: the
// row that the new list puts under the pointer shows no tooltip until the pointer moves, and then its own count.
#include "file_rows.h"

#include "pkg_widgets/display/zv_tooltip.h"

#include <QApplication>
#include <QCursor>
#include <QTest>
#include <QToolTip>

namespace {

using namespace fileRows;

// The subfolder button of the folder's row, once it is there to be pointed at.
QWidget* subfoldersButton(Journey& journey, const QString& folder)
{
    QWidget* button = buttonIn(rowShowing(journey, folder), QStringLiteral("folderChildItemsIndicator"));
    return button && onTop(button) ? button : nullptr;
}

// The subfolder button under the resting pointer, in whichever row the list put there.
QWidget* subfoldersButtonUnderPointer()
{
    for (QWidget* at = QApplication::widgetAt(QCursor::pos()); at; at = at->parentWidget())
        if (QWidget* button = buttonIn(at, QStringLiteral("folderChildItemsIndicator"));
            button && button->underMouse() && ZVTooltip::of(button))
            return button;
    return nullptr;
}

bool tooltipShows(const QString& text)
{
    return QToolTip::isVisible() && QToolTip::text() == text;
}

} // namespace

class TstJourneyRowTooltips : public QObject
{
    Q_OBJECT

private slots:
    void rowUnderARestingPointerWaitsForAMove_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("application");
        QTest::newRow("en") << QStringLiteral("en_US") << QStringLiteral("Files and folders");
        QTest::newRow("nl") << QStringLiteral("nl_NL") << QStringLiteral("Bestanden en mappen");
    }

    void rowUnderARestingPointerWaitsForAMove()
    {
        QFETCH(QString, locale);
        QFETCH(QString, application);
        Journey journey({ .locale = locale });
        QVERIFY2(journey.start(), qPrintable(said(journey)));
        journey.window().resize(1600, 1000);
        QVERIFY2(journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")) && journey.openApplication(application),
            qPrintable(said(journey)));
        QWidget* opened = nullptr;
        QVERIFY2(journey.waitFor([&] { return (opened = subfoldersButton(journey, QStringLiteral("Beeldbank"))); },
                     QStringLiteral("the subfolder button of Beeldbank")),
            qPrintable(said(journey)));
        QTest::mouseMove(opened, opened->rect().center());
        const QString first = ZVTooltip::of(opened)->message();
        QVERIFY2(journey.waitFor([&] { return tooltipShows(first); }, first),
            qPrintable(QStringLiteral("the tooltip shows ") + QToolTip::text()));

        QVERIFY2(journey.click(opened), qPrintable(said(journey)));
        QWidget* next = nullptr;
        QVERIFY2(journey.waitFor(
                     [&] {
                         next = subfoldersButtonUnderPointer();
                         return next && next != opened && next->underMouse();
                     },
                     QStringLiteral("a subfolder's button under the pointer")),
            qPrintable(said(journey)));
        const ZVTooltip* tooltip = ZVTooltip::of(next);
        QVERIFY(tooltip);
        QVERIFY2(!tooltip->isComing() && !QToolTip::isVisible(), qPrintable(QToolTip::text()));

        QTest::mouseMove(next, next->rect().center() + QPoint(2, 0));
        const QString count = tooltip->message();
        QVERIFY2(journey.waitFor([&] { return tooltipShows(count); }, count),
            qPrintable(QStringLiteral("the tooltip shows ") + QToolTip::text()));
    }
};

QTEST_MAIN(TstJourneyRowTooltips)
#include "tst_journey_row_tooltips.moc"
