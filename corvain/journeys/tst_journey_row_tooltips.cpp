// A Drumm administrator opens Media by the subfolder button of its row and leaves the pointer where it clicked: the
// row that the new list puts under the pointer shows no tooltip until the pointer moves, and then its own count.
#include "file_rows.h"

#include "pkg_widgets/display/zv_tooltip.h"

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
        QTest::addColumn<QStringList>("texts"); // application, Media's tooltip, Productfoto's tooltip
        QTest::newRow("en") << QStringLiteral("en_US")
                            << QStringList { QStringLiteral("Files and folders"), QStringLiteral("2 Folders"),
                                   QStringLiteral("3 Folders") };
        QTest::newRow("nl") << QStringLiteral("nl_NL")
                            << QStringList { QStringLiteral("Bestanden en mappen"), QStringLiteral("2 Mappen"),
                                   QStringLiteral("3 Mappen") };
    }

    void rowUnderARestingPointerWaitsForAMove()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, texts);
        Journey journey({ .locale = locale });
        QVERIFY2(journey.start(), qPrintable(said(journey)));
        journey.window().resize(1600, 1000);
        QVERIFY2(journey.logIn(QStringLiteral("drumm.admin"), QStringLiteral("drumm.admin"))
                && journey.openApplication(texts.at(0)),
            qPrintable(said(journey)));
        QWidget* media = nullptr;
        QVERIFY2(journey.waitFor([&] { return (media = subfoldersButton(journey, QStringLiteral("Media"))); },
                     QStringLiteral("the subfolder button of Media")),
            qPrintable(said(journey)));
        QTest::mouseMove(media, media->rect().center());
        QVERIFY2(journey.waitFor([&] { return tooltipShows(texts.at(1)); }, texts.at(1)),
            qPrintable(QStringLiteral("the tooltip shows ") + QToolTip::text()));

        QVERIFY2(journey.click(media), qPrintable(said(journey)));
        QWidget* next = nullptr;
        QVERIFY2(journey.waitFor(
                     [&] {
                         next = subfoldersButton(journey, QStringLiteral("Productfoto's"));
                         return next && next->underMouse();
                     },
                     QStringLiteral("Productfoto's under the pointer")),
            qPrintable(said(journey)));
        const ZVTooltip* tooltip = ZVTooltip::of(next);
        QVERIFY(tooltip);
        QVERIFY2(!tooltip->isComing() && !QToolTip::isVisible(), qPrintable(QToolTip::text()));

        QTest::mouseMove(next, next->rect().center() + QPoint(2, 0));
        QVERIFY2(journey.waitFor([&] { return tooltipShows(texts.at(2)); }, texts.at(2)),
            qPrintable(QStringLiteral("the tooltip shows ") + QToolTip::text()));
    }
};

QTEST_MAIN(TstJourneyRowTooltips)
#include "tst_journey_row_tooltips.moc"
