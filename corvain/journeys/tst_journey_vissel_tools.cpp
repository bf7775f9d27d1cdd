// A Vissel user with the edition's two tools: the briefing mapper takes a briefing picked from disk, its start row
// picked by the keys, keeps the keys while it runs and shows the whole report; the simple order processor's tabs are
// walked by the keys.
#include "journey.h"

#include "screen_checks.h"

#include <pkg_widgets/tabs/zv_tabbed_pages.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

namespace {

// Three header rows above three data rows.
const QByteArray briefing = "Briefing voorjaar;;\nWeek 12;;\nFiliaal;Artikel;Aantal\n"
                            "12;Poster A2;40\n14;Poster A1;25\n31;Raamsticker;60\n";

// The briefing written as briefing.csv in the folder; its path, empty when it could not be written.
QString briefingOn(const QTemporaryDir& disk)
{
    QFile file(disk.filePath(QStringLiteral("briefing.csv")));
    return file.open(QIODevice::WriteOnly) && file.write(briefing) == briefing.size() ? file.fileName() : QString();
}

QString said(Journey& journey)
{
    return journey.why() + QStringLiteral("\nthe focus on ") + describe(journey.focused());
}

bool visselIn(Journey& journey, const QString& application)
{
    return journey.start() && journey.logIn(QStringLiteral("vissel"), QStringLiteral("vissel"))
        && journey.openApplication(application);
}

template <typename T = QWidget> T* shown(Journey& journey, const QString& name)
{
    auto* widget = journey.window().findChild<T*>(name);
    return widget && widget->isVisible() ? widget : nullptr;
}

// Tab pressed until the widget has the keyboard, as the user reaches a control on a screen; empty when it does, else
// where the focus stopped on the way.
QString tabTo(Journey& journey, const std::function<QWidget*()>& target)
{
    QStringList stops;
    for (int presses = 0; presses < 60; ++presses) {
        if (target() && journey.focused() == target())
            return {};
        stops << describe(journey.focused());
        journey.press(Qt::Key_Tab);
    }
    return QStringLiteral("Tab never got there; it stopped at:\n") + stops.join(u'\n');
}

QTableView* sheet(Journey& journey)
{
    QWidget* viewer = shown(journey, QStringLiteral("briefingSheet"));
    auto* table = viewer ? viewer->findChild<QTableView*>() : nullptr;
    return table && table->isVisible() ? table : nullptr;
}

// The briefing chosen through the file dialog that the Browse button opens, by its path, and its sample shown.
bool uploadBriefing(Journey& journey, const QString& path)
{
    if (!journey.clickInApplication(QStringLiteral("browseButton")))
        return false;
    if (!journey.waitFor(
            [&] {
                auto* picker = journey.window().findChild<QFileDialog*>();
                return picker && picker->isVisible() && picker->isAncestorOf(journey.focused());
            },
            QStringLiteral("the file dialog with the keyboard focus")))
        return false;
    journey.type(path);
    journey.press(Qt::Key_Return);
    return journey.waitFor(
        [&] {
            // The window system gives the activation back to the window under the dialog; the offscreen one does not.
            if (!QApplication::activeWindow())
                journey.window().activateWindow();
            return sheet(journey) != nullptr;
        },
        QStringLiteral("the sample of the briefing"));
}

ZVTabbedPages* processorTabs(Journey& journey)
{
    return shown<ZVTabbedPages>(journey, QStringLiteral("processorTabs"));
}

// The id of the processor's page on screen, empty while none is.
QString shownPage(Journey& journey)
{
    ZVTabbedPages* tabs = processorTabs(journey);
    QWidget* page = tabs ? tabs->stack()->currentWidget() : nullptr;
    return page && page->isVisible() ? page->objectName().mid(5) : QString();
}

} // namespace

class TstJourneyVisselTools : public QObject
{
    Q_OBJECT

private slots:
    void briefingStartRowAndReport_data()
    {
        QTest::addColumn<QList<int>>("keys"); // pressed on the sheet, reached by Tab; none leaves the sheet alone
        QTest::addColumn<QString>("report");
        QTest::newRow("start row as offered")
            << QList<int> {}
            << "Briefing briefing.csv: 3 rows mapped, 3 header rows skipped\nFirst row: 12 | Poster A2 | 40";
        QTest::newRow("Up: one header row less")
            << QList<int> { Qt::Key_Up }
            << "Briefing briefing.csv: 4 rows mapped, 2 header rows skipped\nFirst row: Filiaal | Artikel | Aantal";
        QTest::newRow("Down twice: two header rows more")
            << QList<int> { Qt::Key_Down, Qt::Key_Down }
            << "Briefing briefing.csv: 1 rows mapped, 5 header rows skipped\nFirst row: 31 | Raamsticker | 60";
    }

    // The briefing goes up, the start row is picked on the sheet by the keys, Process runs it, and the Result field
    // shows every line of the server's report.
    void briefingStartRowAndReport()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, report);
        QTemporaryDir disk;
        const QString path = briefingOn(disk);
        QVERIFY(!path.isEmpty());
        Journey journey;
        QVERIFY2(visselIn(journey, QStringLiteral("Briefing mapper")), qPrintable(said(journey)));
        QVERIFY2(uploadBriefing(journey, path), qPrintable(said(journey)));
        if (!keys.isEmpty()) {
            const QString missed = tabTo(journey, [&] { return sheet(journey); });
            QVERIFY2(missed.isEmpty(), qPrintable(missed));
            for (const int key : std::as_const(keys))
                journey.press(Qt::Key(key));
        }
        QVERIFY2(journey.clickInApplication(QStringLiteral("processBriefing")), qPrintable(said(journey)));
        QTextEdit* shownReport = nullptr;
        QVERIFY2(journey.waitFor(
                     [&] {
                         shownReport = shown<QTextEdit>(journey, QStringLiteral("briefingReport"));
                         return shownReport && shownReport->toPlainText() == report;
                     },
                     QStringLiteral("the report")),
            qPrintable(said(journey)));
        // Whole, where the user reads it: all on screen, its lines wrapped within it.
        QVERIFY2(journey.waitFor(
                     [&] {
                         return ScreenChecks::unwrapped(shownReport).isEmpty()
                             && shownReport->visibleRegion() == QRegion(shownReport->rect());
                     },
                     QStringLiteral("the whole report on screen")),
            qPrintable(said(journey) + u'\n' + ScreenChecks::unwrapped(shownReport)));
    }

    // Process reached by Tab and pressed by Return: while the briefing runs the keys wait on the mapper, where a
    // Return typed meanwhile does nothing, and once the report is there they are on Process again.
    void keysWaitOnTheMapperWhileItProcesses()
    {
        QTemporaryDir disk;
        const QString path = briefingOn(disk);
        QVERIFY(!path.isEmpty());
        Journey journey;
        QVERIFY2(visselIn(journey, QStringLiteral("Briefing mapper")), qPrintable(said(journey)));
        QVERIFY2(uploadBriefing(journey, path), qPrintable(said(journey)));
        const auto process = [&] { return shown(journey, QStringLiteral("processBriefing")); };
        const QString missed = tabTo(journey, process);
        QVERIFY2(missed.isEmpty(), qPrintable(missed));
        QWidget* application = journey.shownApplication();
        journey.press(Qt::Key_Return);
        QVERIFY2(journey.waitFor([&] { return !process()->isEnabled(); }, QStringLiteral("Process off while it runs")),
            qPrintable(said(journey)));
        QVERIFY2(application && journey.focused() && application->isAncestorOf(journey.focused())
                && (journey.focused()->focusPolicy() & Qt::TabFocus) == 0,
            qPrintable(said(journey)));
        journey.press(Qt::Key_Return);
        QVERIFY2(journey.waitFor(
                     [&] {
                         const auto* report = shown<QTextEdit>(journey, QStringLiteral("briefingReport"));
                         return report && report->toPlainText().startsWith(u"Briefing briefing.csv: 3 rows mapped");
                     },
                     QStringLiteral("the report")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return journey.focused() == process(); }, QStringLiteral("the keys on Process")),
            qPrintable(said(journey)));
        QCOMPARE(journey.shownApplication(), application);
    }

    // The processor's tabs, opened beside the briefing mapper: Tab reaches their bar, Left and Right go from tab to
    // tab there, and Ctrl+Tab and Ctrl+Shift+Tab go round them, also from within a page; the application stays.
    void processorTabsByKeys()
    {
        Journey journey;
        QVERIFY2(visselIn(journey, QStringLiteral("Briefing mapper")), qPrintable(said(journey)));
        QVERIFY2(journey.openApplication(QStringLiteral("Simple order processor")), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return shownPage(journey) == u"parameters"; }, QStringLiteral("the tabs")),
            qPrintable(said(journey)));
        QWidget* application = journey.shownApplication();
        const QString missedBar = tabTo(journey, [&] { return processorTabs(journey)->tabBar(); });
        QVERIFY2(missedBar.isEmpty(), qPrintable(missedBar));

        const auto walk = [&](Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& page) {
            journey.press(key, modifiers);
            return journey.waitFor([&] { return shownPage(journey) == page; }, QStringLiteral("the page ") + page);
        };
        QVERIFY2(walk(Qt::Key_Right, Qt::NoModifier, QStringLiteral("spreadsheet")), qPrintable(said(journey)));
        QVERIFY2(walk(Qt::Key_Right, Qt::NoModifier, QStringLiteral("noodpakketten")), qPrintable(said(journey)));
        QVERIFY2(walk(Qt::Key_Right, Qt::NoModifier, QStringLiteral("output")), qPrintable(said(journey)));
        QVERIFY2(walk(Qt::Key_Right, Qt::NoModifier, QStringLiteral("output")), qPrintable(said(journey)));
        QVERIFY2(walk(Qt::Key_Left, Qt::NoModifier, QStringLiteral("noodpakketten")), qPrintable(said(journey)));
        QVERIFY2(walk(Qt::Key_Tab, Qt::ControlModifier, QStringLiteral("output")), qPrintable(said(journey)));
        QVERIFY2(walk(Qt::Key_Tab, Qt::ControlModifier, QStringLiteral("parameters")), qPrintable(said(journey)));
        QVERIFY2(walk(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("output")),
            qPrintable(said(journey)));
        QVERIFY2(walk(Qt::Key_Tab, Qt::ControlModifier, QStringLiteral("parameters")), qPrintable(said(journey)));
        QVERIFY(journey.focused() == processorTabs(journey)->tabBar());

        // Into the parameters, and on from there.
        QWidget* page = processorTabs(journey)->stack()->currentWidget();
        const QString missedField = tabTo(
            journey, [&]() -> QWidget* { return page->isAncestorOf(journey.focused()) ? journey.focused() : nullptr; });
        QVERIFY2(missedField.isEmpty(), qPrintable(missedField));
        QVERIFY2(walk(Qt::Key_Tab, Qt::ControlModifier, QStringLiteral("spreadsheet")), qPrintable(said(journey)));
        QCOMPARE(journey.shownApplication(), application);
    }
};

QTEST_MAIN(TstJourneyVisselTools)
#include "tst_journey_vissel_tools.moc"
