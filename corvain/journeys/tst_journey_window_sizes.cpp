// As demo, in windows of the sizes users have and in both languages: the test bench's page reaches down to the
// footer.
#include "file_rows.h"

#include <QTest>

using namespace fileRows;

namespace {

QRect onWindow(Journey& journey, const QWidget* widget)
{
    return QRect(widget->mapTo(&journey.window(), QPoint()), widget->size());
}

bool demoAt(Journey& journey, QSize window)
{
    if (!journey.start())
        return false;
    journey.window().resize(window);
    return journey.logIn(QStringLiteral("demo"), QStringLiteral("demo"));
}

QString rectText(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// Empty when the widget ends where the footer starts.
QString gapToFooter(Journey& journey, QWidget* widget)
{
    QWidget* footer = journey.window().findChild<QWidget*>(QStringLiteral("desktopFooter"));
    if (!widget || !footer)
        return QStringLiteral("no page or no footer");
    const QRect page = onWindow(journey, widget);
    const QRect foot = onWindow(journey, footer);
    if (page.bottom() + 1 == foot.top())
        return {};
    return QStringLiteral("%1 at %2, the footer at %3 in a window of %4x%5")
        .arg(widget->objectName(), rectText(page), rectText(foot))
        .arg(journey.window().width())
        .arg(journey.window().height());
}

} // namespace

class TstJourneyWindowSizes : public QObject
{
    Q_OBJECT

private slots:
    void testBenchReachesTheFooter_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("application");
        QTest::newRow("English, 1600x700") << "en_US" << QSize(1600, 700) << "Test application";
        QTest::newRow("Dutch, 1280x720") << "nl_NL" << QSize(1280, 720) << "Test applicatie";
        QTest::newRow("English, 1260x768") << "en_US" << QSize(1260, 768) << "Test application";
        QTest::newRow("Dutch, 1600x1000") << "nl_NL" << QSize(1600, 1000) << "Test applicatie";
    }

    // The canvas page fills the page area, and so does the scroll container of the page after it.
    void testBenchReachesTheFooter()
    {
        QFETCH(QString, locale);
        QFETCH(QSize, window);
        QFETCH(QString, application);
        Journey journey({ .locale = locale });
        QVERIFY2(demoAt(journey, window) && journey.openApplication(application) && journey.closeDrawer(),
            qPrintable(said(journey)));
        const auto area = [&] { return journey.find(QStringLiteral("testPageArea")); };
        QVERIFY2(journey.waitFor([&] { return area() && gapToFooter(journey, area()).isEmpty(); },
                     QStringLiteral("the page area down to the footer")),
            qPrintable(gapToFooter(journey, area())));

        QVERIFY2(journey.click(QStringLiteral("testPageNext")), qPrintable(said(journey)));
        const auto scroll = [&] { return journey.find(QStringLiteral("testPageScroll")); };
        QVERIFY2(journey.waitFor([&] { return scroll() && gapToFooter(journey, scroll()).isEmpty(); },
                     QStringLiteral("the scrolled page down to the footer")),
            qPrintable(gapToFooter(journey, scroll())));
    }
};

QTEST_MAIN(TstJourneyWindowSizes)
#include "tst_journey_window_sizes.moc"
