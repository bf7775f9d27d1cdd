/*
 * Lines go into a store through its actions, a microtask drain delivers them, and the tests then
 * read what a viewer built on that store shows, how it scrolls and how its text is coloured. A
 * manual timer source stands in for the clock, so delays pass only when a test advances it. Each
 * test declares timers, store and viewer in that order, because the later ones hold pointers to
 * the earlier ones and locals are destroyed in reverse.
 */
#include "pkg_widgets/log/zv_log_viewer.h"

#include <pkg_core_vantle/models/zv_log_viewer_store.h>
#include <pkg_rate_limit/zv_timer_source.h>
#include <pkg_vantle_flux/microtasks.h>

#include <pkg_themes/theme/readable_color.h>
#include <pkg_widgets/display/zv_text.h>
#include <pkg_widgets/scroll/zv_scroll_container.h>

#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <limits>

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills a table first,
// and its namesake then runs once for each row, reading the columns with QFETCH.
class TstZVLogViewer : public QObject
{
    Q_OBJECT

    static void addLines(ZVLogViewerStore& store, int from, int to)
    {
        // Both ends are included, so addLines(store, 4, 4) adds one line. The number becomes the
        // id, which the tests later use to find the row widget by object name.
        for (int i = from; i <= to; ++i)
            store.actions().add.call({ .id = QString::number(i),
                .message = QStringLiteral("line %1").arg(i),
                .time = QStringLiteral("12:00:%1").arg(i % 60),
                .severity = ErrorSeverity::info });
        // Added lines arrive with the microtasks, so the drain lets callers check the viewer right
        // after this returns. One drain serves the whole range.
        Microtasks::drain();
    }

private Q_SLOTS:
    void showsTheLastLinesOldestFirst()
    {
        ZVManualTimerSource timers;
        ZVLogViewerStore store(&timers);
        addLines(store, 1, 150);
        // The store is filled before the viewer exists, so this covers the first fill. Of 150
        // lines with a limit of 100, the first one shown is 150 - 100 + 1 = 51.
        ZVLogViewer viewer(&store, { .maxLines = 100, .showTime = true, .timers = &timers });
        const QStringList shown = viewer.shownMessages();
        QCOMPARE(shown.size(), 100);
        QCOMPARE(shown.first(), QStringLiteral("line 51"));
        QCOMPARE(shown.last(), QStringLiteral("line 150"));
        QVERIFY(viewer.findChild<QWidget*>(QStringLiteral("150")));
    }

    void aNewLineKeepsTheRowsShown_data()
    {
        // The limit is a double so that infinity can stand for no limit.
        QTest::addColumn<double>("maxLines");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("firstKept");
        const double all = std::numeric_limits<double>::infinity();
        QTest::newRow("all lines") << all << QStringList { "line 1", "line 2", "line 3", "line 4" } << true;
        QTest::newRow("the last three") << 3.0 << QStringList { "line 2", "line 3", "line 4" } << false;
    }

    // A long log must not be made anew for every line that joins it.
    void aNewLineKeepsTheRowsShown()
    {
        QFETCH(double, maxLines);
        QFETCH(QStringList, shown);
        QFETCH(bool, firstKept);
        ZVManualTimerSource timers;
        ZVLogViewerStore store(&timers);
        ZVLogViewer viewer(&store, { .maxLines = maxLines, .showTime = true, .timers = &timers });
        addLines(store, 1, 3);
        // A QPointer turns null when its widget is destroyed. That tells a row that was kept from
        // a new one made under the same name, which a second findChild could not.
        const QPointer<QWidget> first = viewer.findChild<QWidget*>(QStringLiteral("1"));
        const QPointer<QWidget> second = viewer.findChild<QWidget*>(QStringLiteral("2"));
        QVERIFY(first && second);
        addLines(store, 4, 4);
        QCOMPARE(viewer.shownMessages(), shown);
        // The row that fell out must already be destroyed here, since one that was merely hidden
        // would leave the pointer set.
        QCOMPARE(bool(first), firstKept);
        QVERIFY(second);
    }

    void burstOfLinesScrollsOnceAfterItEnds()
    {
        ZVManualTimerSource timers;
        ZVLogViewerStore store(&timers);
        ZVLogViewer viewer(&store, { .maxLines = 100, .timers = &timers });
        viewer.resize(400, 200);
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        QSignalSpy scrolls(&viewer, &ZVLogViewer::scrollToBottomRequested);

        // Each line comes 10 ms after the one before, so each must start the wait again. The loop
        // ends 10 ms after the last line: 139 more make 149 with no scroll yet, and one more
        // reaches the 150 at which the single scroll is due.
        for (int i = 1; i <= 10; ++i) {
            addLines(store, i, i);
            timers.advance(10);
        }
        QCOMPARE(viewer.shownMessages().size(), 10);
        timers.advance(139);
        QCOMPARE(scrolls.count(), 0);
        timers.advance(1);
        QCOMPARE(scrolls.count(), 1);
        // The scroll must not repeat while no further line comes.
        timers.advance(1000);
        QCOMPARE(scrolls.count(), 1);

        addLines(store, 11, 60);
        // The new lines are laid out before the scroll comes due.
        QCoreApplication::processEvents();
        timers.advance(150);
        QCOMPARE(scrolls.count(), 2);
        QScrollBar* bar = viewer.scrollContainer()->verticalScrollBar();
        // Without a range to scroll, value and maximum would both be 0 and the next check would
        // pass for nothing.
        QVERIFY(bar->maximum() > 0);
        QTRY_COMPARE(bar->value(), bar->maximum());
    }

    // A screen makes the whole log anew and asks for its newest line before the log is laid out.
    void newestShownAlsoWhenAskedBeforeLaidOut()
    {
        ZVManualTimerSource timers;
        ZVLogViewerStore store(&timers);
        addLines(store, 1, 60);
        ZVLogViewer viewer(&store, { .maxLines = std::numeric_limits<double>::infinity(), .timers = &timers });
        // The viewer has neither its size nor a layout yet, so the request has to last until the
        // scroll range exists. The manual clock is never advanced here, so reaching the end must
        // not depend on it.
        viewer.showNewest();
        viewer.resize(400, 200);
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        QScrollBar* bar = viewer.scrollContainer()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        QTRY_COMPARE(bar->value(), bar->maximum());
    }

    void allLinesStayWhereTheUserLeftThem()
    {
        ZVManualTimerSource timers;
        ZVLogViewerStore store(&timers);
        ZVLogViewer viewer(&store, { .maxLines = std::numeric_limits<double>::infinity(), .timers = &timers });
        QSignalSpy scrolls(&viewer, &ZVLogViewer::scrollToBottomRequested);
        addLines(store, 1, 20);
        // With no limit on the lines the viewer must not ask for a scroll by itself. A second is
        // far beyond the 150 ms after which a limited viewer does.
        timers.advance(1000);
        QCOMPARE(scrolls.count(), 0);
        QCOMPARE(viewer.shownMessages().size(), 20);
    }

    void clearingTheStoreEmptiesTheViewer()
    {
        ZVManualTimerSource timers;
        ZVLogViewerStore store(&timers);
        ZVLogViewer viewer(&store, { .timers = &timers });
        addLines(store, 1, 3);
        QCOMPARE(viewer.shownMessages().size(), 3);
        // Clearing is an action like adding, so it too is followed by a drain before the viewer is
        // read.
        store.actions().clear.call();
        Microtasks::drain();
        QVERIFY(viewer.shownMessages().isEmpty());
    }

    void aViewerMadeMeanwhileShowsWhatTheStoreEndsWith_data()
    {
        QTest::addColumn<double>("maxLines");
        QTest::addColumn<bool>("clear");
        QTest::addColumn<QStringList>("shown");
        const double all = std::numeric_limits<double>::infinity();
        QTest::newRow("a line, all lines") << all << false << QStringList { "line 1", "line 2", "line 3", "line 4" };
        QTest::newRow("a line, the last three") << 3.0 << false << QStringList { "line 2", "line 3", "line 4" };
        QTest::newRow("a clear and a line") << all << true << QStringList { "line 4" };
    }

    // The screen makes its viewer anew as a run ends, while the run's last line is still on its way to the store.
    void aViewerMadeMeanwhileShowsWhatTheStoreEndsWith()
    {
        QFETCH(double, maxLines);
        QFETCH(bool, clear);
        QFETCH(QStringList, shown);
        ZVManualTimerSource timers;
        ZVLogViewerStore store(&timers);
        addLines(store, 1, 3);
        if (clear)
            store.actions().clear.call();
        store.actions().add.call(
            { .id = QStringLiteral("4"), .message = QStringLiteral("line 4"), .time = {}, .severity = {} });
        ZVLogViewer viewer(&store, { .maxLines = maxLines, .timers = &timers });
        Microtasks::drain();
        QCOMPARE(viewer.shownMessages(), shown);
        // What came before the viewer is shown once, and what comes after joins it.
        addLines(store, 5, 5);
        QCOMPARE(viewer.shownMessages().mid(viewer.shownMessages().size() - 2), QStringList({ "line 4", "line 5" }));
    }

    void linesReadOnTheirBackground_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::addColumn<int>("severity");
        // The severity's own colour reads there as it is.
        QTest::addColumn<bool>("kept");
        const QColor white(Qt::white), dark(0xFF121212);
        // False in the last column means that the severity's own colour lacks contrast on this
        // background, so the text must be shown in another one.
        QTest::newRow("alert on white") << white << int(ErrorSeverity::warning) << false;
        QTest::newRow("print on white") << white << int(ErrorSeverity::info) << false;
        QTest::newRow("error on white") << white << int(ErrorSeverity::error) << true;
        QTest::newRow("done on white") << white << int(ErrorSeverity::ok) << true;
        QTest::newRow("alert on dark") << dark << int(ErrorSeverity::warning) << true;
        QTest::newRow("error on dark") << dark << int(ErrorSeverity::error) << false;
    }

    // A line before the background changed and one after it: both, and their times, read where they are shown.
    void linesReadOnTheirBackground()
    {
        QFETCH(QColor, background);
        QFETCH(int, severity);
        QFETCH(bool, kept);
        ZVManualTimerSource timers;
        ZVLogViewerStore store(&timers);
        ZVLogViewer viewer(&store, { .showTime = true, .timers = &timers });
        const auto add = [&](const QString& id) {
            store.actions().add.call({ .id = id,
                .message = QStringLiteral("No media file for ") + id,
                .time = QStringLiteral("12:00:00"),
                .severity = ErrorSeverity(severity) });
            Microtasks::drain();
        };
        add(QStringLiteral("before"));
        // The first line already has its row when the palette changes, so that row has to be
        // coloured again, while the second row is made on the new background.
        QPalette palette = viewer.palette();
        palette.setColor(QPalette::Window, background);
        viewer.setPalette(palette);
        add(QStringLiteral("after"));
        QCOMPARE(viewer.shownMessages().size(), 2);
        for (const QString& id : { QStringLiteral("before"), QStringLiteral("after") }) {
            const QWidget* row = viewer.findChild<QWidget*>(id);
            QVERIFY(row);
            for (const QString& part : { QStringLiteral("message"), QStringLiteral("time") }) {
                const auto* text = row->findChild<ZVText*>(part);
                QVERIFY(text);
                const QColor shown = text->palette().color(QPalette::WindowText);
                // The contrast ratio is measured on the palette colour of each text, and a failure
                // prints it with two decimals, as in 3.20:1.
                QVERIFY2(ReadableColor::contrast(shown, background) >= ReadableColor::bodyText,
                    qPrintable(QStringLiteral("%1 %2 in %3 on %4: %5:1")
                                   .arg(id, part, shown.name(), background.name())
                                   .arg(ReadableColor::contrast(shown, background), 0, 'f', 2)));
            }
            const QColor message
                = row->findChild<ZVText*>(QStringLiteral("message"))->palette().color(QPalette::WindowText);
            // This works both ways: a colour that reads well must be left alone, and one that does
            // not must have been changed.
            QCOMPARE(message == ZVLogViewer::severityColor(ErrorSeverity(severity)), kept);
        }
    }

    void viewerGoneBeforeItsScrollDropsIt()
    {
        ZVManualTimerSource timers;
        ZVLogViewerStore store(&timers);
        // The viewer lives on the heap so that it can be destroyed before the store and the
        // timers. Its options type is spelled out because make_unique cannot deduce it from
        // braces.
        auto viewer = std::make_unique<ZVLogViewer>(&store, ZVLogViewer::Options { .maxLines = 5, .timers = &timers });
        addLines(store, 1, 2);
        // A scroll must be pending at this point, or destroying the viewer would prove nothing
        // about dropping it.
        QVERIFY(timers.activeTimerCount() > 0);
        viewer.reset();
        // New lines and the passing of the due time must not reach the destroyed viewer, while the
        // store goes on collecting and ends with four lines.
        addLines(store, 3, 4);
        timers.advance(1000);
        QCOMPARE(store.fetchAll().size(), 4);
    }
};

QTEST_MAIN(TstZVLogViewer)
#include "tst_zv_log_viewer.moc"
