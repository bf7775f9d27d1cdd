// The footer's build line after a login, in windows of the sizes users have and in both languages: where the bar
// has no room for the whole line it ends in "…", never in a word cut off, and the mouse over it reads it whole. The
// status line of the application beside it reads whole before the build line gets more than its version.
#include "journey.h"

#include "base/desktop/footer/zv_status_panel.h"
#include "base/desktop/zv_build_version.h"

#include <QMainWindow>
#include <QTest>
#include <QToolTip>

namespace {

// The widget in the line that shows its text, and the text.
QWidget* lineText(QWidget* line, QString* shown)
{
    QList<QWidget*> widgets { line };
    widgets << line->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        const QStringList texts = shownTextsOf(widget);
        if (widget->isVisible() && !texts.isEmpty() && !texts.first().isEmpty()) {
            *shown = texts.first();
            return widget;
        }
    }
    return nullptr;
}

} // namespace

class TstJourneyFooter : public QObject
{
    Q_OBJECT

private slots:
    void buildLineEndsInAnEllipsis_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QSize>("window");
        QTest::newRow("English, wide") << QStringLiteral("en_US") << QSize(1600, 1000);
        QTest::newRow("Dutch, wide") << QStringLiteral("nl_NL") << QSize(1600, 1000);
        QTest::newRow("English, small") << QStringLiteral("en_US") << QSize(1260, 768);
        QTest::newRow("Dutch, small") << QStringLiteral("nl_NL") << QSize(1260, 768);
    }

    void buildLineEndsInAnEllipsis()
    {
        QFETCH(QString, locale);
        QFETCH(QSize, window);
        Journey journey({ .locale = locale });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        journey.window().resize(window);
        QVERIFY2(journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")), qPrintable(journey.why()));
        QVERIFY2(journey.closeDrawer(), qPrintable(journey.why()));
        QWidget* line = journey.find(QStringLiteral("buildVersion"));
        QVERIFY(line);
        const QString whole = ZVBuildVersion::text();
        QString shown;
        QWidget* text = nullptr;
        const auto settled = [&] {
            text = lineText(line, &shown);
            return text && journey.window().size() == window;
        };
        QVERIFY2(journey.waitFor(settled, QStringLiteral("the build line")), qPrintable(journey.why()));
        const int room = text->contentsRect().width();
        const QString state = QStringLiteral("shown \"%1\", %2 wide in %3")
                                  .arg(shown)
                                  .arg(text->fontMetrics().horizontalAdvance(shown))
                                  .arg(room);
        // What is drawn fits the line's box: nothing of it is cut off at the box's edge.
        QVERIFY2(text->fontMetrics().horizontalAdvance(shown) <= room, qPrintable(state));
        if (shown == whole)
            return;
        QVERIFY2(shown.endsWith(QChar(0x2026)) && whole.startsWith(shown.chopped(1)), qPrintable(state));

        // Onto the line from elsewhere: the mouse may still stand there from the row before, and would not move.
        QTest::mouseMove(&journey.window(), journey.window().rect().center());
        QTest::mouseMove(text, text->rect().center());
        QVERIFY2(journey.waitFor([&] { return QToolTip::isVisible() && QToolTip::text() == whole; },
                     QStringLiteral("the whole line as the tooltip")),
            qPrintable(QStringLiteral("tooltip \"%1\"").arg(QToolTip::text())));
    }

    void statusLineReadsWholeBesideTheBuildLine_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("management");
        QTest::addColumn<QString>("users");
        QTest::addColumn<QString>("selected");
        // Whether the build line keeps its version beside the whole status line.
        QTest::addColumn<bool>("version");
        QTest::newRow("English, wide") << QStringLiteral("en_US") << QSize(1600, 1000) << QStringLiteral("Management")
                                       << QStringLiteral("Users") << QStringLiteral(", 1 Selected") << true;
        QTest::newRow("Dutch, wide") << QStringLiteral("nl_NL") << QSize(1600, 1000) << QStringLiteral("Beheer")
                                     << QStringLiteral("Gebruikers") << QStringLiteral(", 1 Geselecteerd") << true;
        QTest::newRow("English, small") << QStringLiteral("en_US") << QSize(1260, 768) << QStringLiteral("Management")
                                        << QStringLiteral("Users") << QStringLiteral(", 1 Selected") << false;
        QTest::newRow("Dutch, small") << QStringLiteral("nl_NL") << QSize(1260, 768) << QStringLiteral("Beheer")
                                      << QStringLiteral("Gebruikers") << QStringLiteral(", 1 Geselecteerd") << false;
    }

    void statusLineReadsWholeBesideTheBuildLine()
    {
        QFETCH(QString, locale);
        QFETCH(QSize, window);
        QFETCH(QString, management);
        QFETCH(QString, users);
        QFETCH(QString, selected);
        QFETCH(bool, version);
        Journey journey({ .locale = locale });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        journey.window().resize(window);
        QVERIFY2(journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")), qPrintable(journey.why()));
        QVERIFY2(journey.openApplication(management, users), qPrintable(journey.why()));
        QVERIFY2(journey.clickOnTop([&] { return journey.rowShowing(QStringLiteral("Lotte Bakker")); },
                     QStringLiteral("the row of Lotte Bakker")),
            qPrintable(journey.why()));
        auto* panel = journey.window().findChild<ZVStatusPanel*>();
        QWidget* line = journey.find(QStringLiteral("buildVersion"));
        QVERIFY(panel && line);
        QString status;
        QString build;
        QWidget* statusText = nullptr;
        QWidget* buildText = nullptr;
        const auto state = [&] {
            if (!statusText || !buildText)
                return QStringLiteral("status \"%1\"").arg(status);
            return QStringLiteral("status \"%1\", %2 wide in %3; build line \"%4\", %5 wide")
                .arg(status)
                .arg(statusText->fontMetrics().horizontalAdvance(status))
                .arg(statusText->contentsRect().width())
                .arg(build)
                .arg(buildText->contentsRect().width());
        };
        // Once the row has laid out the count and the selection, the line shows them whole, without a tooltip.
        const auto readsWhole = [&] {
            statusText = lineText(panel, &status);
            buildText = lineText(line, &build);
            return statusText && buildText && status.endsWith(selected) && journey.window().size() == window
                && statusText->fontMetrics().horizontalAdvance(status) <= statusText->contentsRect().width()
                && panel->toolTip().isEmpty();
        };
        QVERIFY2(journey.waitFor(readsWhole, QStringLiteral("the count and the selection read whole")),
            qPrintable(journey.why() + QStringLiteral("; ") + state()));
        // The build line gave way for it, cut cleanly; in a wide window no further than after its version.
        const QString whole = ZVBuildVersion::text();
        const QString throughVersion
            = whole.left(whole.indexOf(ZVBuildVersion::version()) + ZVBuildVersion::version().size());
        QVERIFY2(build == whole || (build.endsWith(QChar(0x2026)) && whole.startsWith(build.chopped(1))),
            qPrintable(state()));
        if (version)
            QVERIFY2(build.startsWith(throughVersion), qPrintable(state()));
    }
};

QTEST_MAIN(TstJourneyFooter)
#include "tst_journey_footer.moc"
