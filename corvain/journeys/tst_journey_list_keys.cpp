// The maker's lists with a button on every row, walked by the keys: the row chosen with the arrows is the one that
// Enter and the row's own info button open, a click on a row hands the keys to its list, and Refresh on the batch
// jobs while the connection is lost.
#include "file_rows.h"
#include "journey.h"
#include "widgets/lists/zv_record_grid_view.h"

#include <QAbstractItemView>
#include <QTest>

#include <algorithm>

namespace {

// What a record viewer's JSON tree shows, keys and values, collapsed branches too, as a screen reader reads it.
QStringList treeTexts(QWidget* viewer)
{
    QStringList texts;
    const auto* tree = viewer ? viewer->findChild<QAbstractItemView*>() : nullptr;
    if (!tree || !tree->model())
        return texts;
    const QAbstractItemModel* model = tree->model();
    const std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < model->rowCount(parent); ++row) {
            for (int column = 0; column < model->columnCount(parent); ++column)
                texts << model->index(row, column, parent).data(Qt::DisplayRole).toString();
            walk(model->index(row, 0, parent));
        }
    };
    walk(tree->rootIndex());
    return texts;
}

// Whether a record viewer shows the text as one of its lines or in its JSON tree.
bool shows(Journey& journey, QWidget* viewer, const QString& text)
{
    const QStringList lines = journey.visibleText(viewer).split(u'\n');
    const QStringList tree = treeTexts(viewer);
    // The tree shows a text value in quotes.
    return tree.contains(text) || tree.contains(u'"' + text + u'"')
        || std::any_of(lines.cbegin(), lines.cend(), [&](const QString& line) { return line.trimmed() == text; });
}

// Tab until the keys are on a widget that the test accepts, at most a round of the window.
bool tabUntil(Journey& journey, const std::function<bool(QWidget*)>& there)
{
    for (int i = 0; i < 120; ++i) {
        if (QWidget* focused = journey.focused(); focused && there(focused))
            return true;
        journey.press(Qt::Key_Tab);
    }
    return false;
}

bool isList(QWidget* focused)
{
    return focused->inherits("ZVRecordGridView");
}

// The list view that holds the widget, null outside one.
QWidget* listOf(QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (isList(widget))
            return widget;
    }
    return nullptr;
}

bool onRefresh(QWidget* focused)
{
    const QLatin1String refresh("refreshButton");
    return focused->objectName() == refresh
        || (focused->parentWidget() && focused->parentWidget()->objectName() == refresh);
}

// The cell under the header in the list's row, counted from the top of the view.
QString cellOf(Journey& journey, qsizetype row, const QString& header)
{
    const qsizetype column = journey.listHeaders().indexOf(header);
    const QList<QStringList> rows = journey.listRows();
    return column >= 0 && row < rows.size() ? rows.at(row).value(column) : QString();
}

struct Opened
{
    QString entry, application, workflow;
};

// Logged in as the maker, the application opened and, for the batch jobs, the workflow chosen, its list showing
// at least two rows.
bool openList(Journey& journey, const Opened& list)
{
    if (!journey.start())
        return false;
    journey.window().resize(1600, 1000);
    if (!journey.logIn(QStringLiteral("demo"), QStringLiteral("demo"))
        || !journey.openApplication(list.entry, list.application))
        return false;
    if (!list.workflow.isEmpty()
        && (!journey.clickInApplication(QStringLiteral("workflows")) || !journey.pick(list.workflow)))
        return false;
    return journey.waitFor([&] { return journey.listRows().size() >= 2; }, QStringLiteral("the list's rows"))
        && journey.waitLoaded();
}

} // namespace

class TstJourneyListKeys : public QObject
{
    Q_OBJECT

private slots:
    void theRowChosenByTheArrowsIsOpened_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("application");
        QTest::addColumn<QString>("workflow"); // chosen first, when the list needs one
        QTest::addColumn<QString>("header"); // the column whose text the row's viewer shows
        QTest::addColumn<QString>("viewer");
        QTest::addColumn<QString>("how"); // "Enter" on the row, "info button": Tab to it and Space, "Tab": only Tab
        const auto row = [](const char* tag, const char* entry, const char* application, const char* workflow,
                             const char* header, const char* viewer, const char* how) {
            QTest::newRow(tag) << QString::fromLatin1(entry) << QString::fromLatin1(application)
                               << QString::fromLatin1(workflow) << QString::fromLatin1(header)
                               << QString::fromLatin1(viewer) << QString::fromLatin1(how);
        };
        row("batch jobs, Enter", "Metrics", "Batch jobs", "Drukproef", "Name", "ZVBatchJobRecordViewerSlideout",
            "Enter");
        row("batch jobs, info button", "Metrics", "Batch jobs", "Drukproef", "Name", "ZVBatchJobRecordViewerSlideout",
            "info button");
        row("log, Enter", "Metrics", "Log List", "", "Description", "ZVLogEntryRecordViewerSlideout", "Enter");
        row("log, info button", "Metrics", "Log List", "", "Description", "ZVLogEntryRecordViewerSlideout",
            "info button");
        // Enter selects a user, for the buttons that act on the selection; Tab goes to the chosen row's own buttons.
        row("users, Tab", "Management", "Users", "", "Name", "", "Tab");
        row("batch jobs, Tab", "Metrics", "Batch jobs", "Drukproef", "Name", "", "Tab");
        row("log, Tab", "Metrics", "Log List", "", "Description", "", "Tab");
    }

    // The list has the keys, Home and Down choose its second row: Enter there, or Tab to that row's own info button
    // and Space, opens the viewer of that row's record, not of the first row's.
    void theRowChosenByTheArrowsIsOpened()
    {
        QFETCH(QString, entry);
        QFETCH(QString, application);
        QFETCH(QString, workflow);
        QFETCH(QString, header);
        QFETCH(QString, viewer);
        QFETCH(QString, how);
        Journey journey;
        QVERIFY2(openList(journey, { entry, application, workflow }), qPrintable(journey.why()));
        QVERIFY2(tabUntil(journey, isList), qPrintable(describe(journey.focused())));
        QPointer<QWidget> list = journey.focused();
        journey.press(Qt::Key_Home);
        journey.press(Qt::Key_Down);
        const QString first = cellOf(journey, 0, header);
        const QString chosen = cellOf(journey, 1, header);
        QVERIFY2(!chosen.isEmpty() && chosen != first,
            qPrintable(
                journey.listHeaders().join(u'|') + QStringLiteral(": ") + first + QStringLiteral(" / ") + chosen));

        if (how == u"Tab") {
            // Tab walks the chosen row's own controls left to right, its info button last, and then leaves the list
            // for what follows it; Shift+Tab from there comes back to that row's last control and walks them back
            // to the list, and from the list out of the rows.
            QPointer<QWidget> row = journey.listRowWidget(chosen);
            QVERIFY(row);
            QList<QPointer<QWidget>> stops;
            const QString fault = journey.tabThroughRow(row, list, stops);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            QVERIFY2(stops.last() && stops.last()->objectName() == u"itemInfoIcon",
                qPrintable(QStringLiteral("the row's last stop: ") + describe(stops.last())));
            journey.press(Qt::Key_Tab, Qt::ShiftModifier);
            QVERIFY2(journey.focused() == list, qPrintable(QStringLiteral("back on ") + describe(journey.focused())));
            journey.press(Qt::Key_Tab, Qt::ShiftModifier);
            const auto inARow = [&](QWidget* widget) {
                for (; widget && widget != list; widget = widget->parentWidget()) {
                    if (widget->objectName() == u"row")
                        return true;
                }
                return false;
            };
            QVERIFY2(journey.focused() && !inARow(journey.focused()),
                qPrintable(QStringLiteral("before the list: ") + describe(journey.focused())));
            return;
        }
        if (how == u"info button") {
            // Tab goes on in that row: past its other buttons, if any, to its info button.
            QWidget* row = journey.listRowWidget(chosen);
            QWidget* button = nullptr;
            for (int i = 0; i < 3 && !(button && button->objectName() == u"itemInfoIcon"); ++i) {
                journey.press(Qt::Key_Tab);
                button = journey.focused();
                QVERIFY2(button && row && row->isAncestorOf(button),
                    qPrintable(QStringLiteral("the keys on ") + describe(button)
                        + QStringLiteral(", not in the row of ") + chosen));
            }
            QVERIFY2(button->objectName() == u"itemInfoIcon", qPrintable(describe(button)));
            journey.press(Qt::Key_Space);
        } else {
            journey.press(Qt::Key_Return);
        }
        QPointer<QWidget> shown;
        QVERIFY2(journey.waitFor(
                     [&] {
                         shown = journey.visibleOfClass(viewer.toLatin1().constData());
                         return shown && shows(journey, shown, chosen);
                     },
                     QStringLiteral("the viewer of ") + chosen),
            qPrintable(journey.why() + QStringLiteral("\nthe viewer shows: ") + treeTexts(shown).join(u'|')
                + journey.visibleText(shown)));

        // Escape closes it, and the keys are back in the list, on the same row.
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor(
                     [&] {
                         return !journey.visibleOfClass(viewer.toLatin1().constData()) && list
                             && (journey.focused() == list || list->isAncestorOf(journey.focused()));
                     },
                     QStringLiteral("the viewer closed, the keys in the list")),
            qPrintable(journey.why() + QStringLiteral("\nfocus: ") + describe(journey.focused())));
    }

    void aClickOnARowGivesTheListTheKeys_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("application");
        QTest::addColumn<QString>("workflow");
        QTest::addColumn<QString>("header"); // the column of the text clicked
        QTest::newRow("users") << "Management"
                               << "Users"
                               << ""
                               << "Name";
        QTest::newRow("batch jobs") << "Metrics"
                                    << "Batch jobs"
                                    << "Drukproef"
                                    << "Name";
        QTest::newRow("log") << "Metrics"
                             << "Log List"
                             << ""
                             << "Description";
    }

    // A click on a row's text, not on its controls, gives the keys to the list with that row chosen: Down chooses
    // the row below, and Tab goes on from there into that row's own controls, not from the app bar.
    void aClickOnARowGivesTheListTheKeys()
    {
        QFETCH(QString, entry);
        QFETCH(QString, application);
        QFETCH(QString, workflow);
        QFETCH(QString, header);
        Journey journey;
        QVERIFY2(openList(journey, { entry, application, workflow }), qPrintable(journey.why()));
        const QString clicked = cellOf(journey, 0, header);
        const QString below = cellOf(journey, 1, header);
        QVERIFY2(!clicked.isEmpty() && !below.isEmpty() && clicked != below, qPrintable(clicked + u'/' + below));
        QWidget* row = journey.listRowWidget(clicked);
        QVERIFY2(fileRows::clickCell(journey, row, clicked), qPrintable(journey.why()));
        QPointer<QWidget> list = listOf(row);
        QVERIFY2(list && journey.focused() == list,
            qPrintable(QStringLiteral("the keys on ") + describe(journey.focused())));
        journey.press(Qt::Key_Down);
        journey.press(Qt::Key_Tab);
        QPointer<QWidget> next = journey.listRowWidget(below);
        QVERIFY2(next && next->isAncestorOf(journey.focused()),
            qPrintable(QStringLiteral("Tab after Down on ") + describe(journey.focused())));
    }

    void aClickOnAFileRowGivesTheListTheKeys_data()
    {
        QTest::addColumn<QString>("pane");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("view"); // the file list's view, picked first when not the table
        QTest::newRow("file, table") << "filePane"
                                     << "affiche.pdf"
                                     << "";
        QTest::newRow("file, grid") << "filePane"
                                    << "affiche.pdf"
                                    << "Grid";
        QTest::newRow("folder") << "folderPane"
                                << "DNA"
                                << "";
    }

    // The same in the files application, in its file list and its folder pane.
    void aClickOnAFileRowGivesTheListTheKeys()
    {
        QFETCH(QString, pane);
        QFETCH(QString, clicked);
        QFETCH(QString, view);
        Journey journey;
        // DNA is a folder at the root, shown in the folder pane when the application opens; the file is in Posters,
        // a subfolder of Shop.
        QVERIFY2(fileRows::torvinLoggedIn(journey)
                && (pane == u"folderPane" ? journey.openApplication(QStringLiteral("Files and folders"))
                                          : fileRows::openPosters(journey))
                && journey.waitFor([&] { return fileRows::rowShowing(journey, clicked); }, clicked),
            qPrintable(fileRows::said(journey)));
        if (!view.isEmpty()) {
            QVERIFY2(journey.clickInApplication(QStringLiteral("viewTypes")) && journey.pick(view)
                    && journey.waitFor([&] { return fileRows::rowShowing(journey, clicked); }, clicked),
                qPrintable(fileRows::said(journey)));
        }
        QWidget* row = fileRows::rowIn(journey, journey.window().findChild<QWidget*>(pane), clicked);
        QVERIFY2(fileRows::clickCell(journey, row, clicked), qPrintable(journey.why()));
        QPointer<QWidget> list = listOf(row);
        QVERIFY2(list && journey.waitLoaded() && journey.focused() == list,
            qPrintable(QStringLiteral("the keys on ") + describe(journey.focused())));
        journey.press(Qt::Key_Down);
        QVERIFY2(journey.waitLoaded() && journey.focused() == list,
            qPrintable(QStringLiteral("after Down the keys on ") + describe(journey.focused())));
        journey.press(Qt::Key_Tab);
        QVERIFY2(list && list->isAncestorOf(journey.focused()),
            qPrintable(QStringLiteral("Tab from the list on ") + describe(journey.focused())));
    }

    void refreshWhileTheConnectionIsLost_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("metrics");
        QTest::addColumn<QString>("batchJobs");
        QTest::addColumn<QString>("told");
        QTest::newRow("en") << QStringLiteral("en_US") << QStringLiteral("Metrics") << QStringLiteral("Batch jobs")
                            << QStringLiteral(
                                   "The batch jobs were not refreshed: there is no connection to the server.");
        QTest::newRow("nl") << QStringLiteral("nl_NL") << QStringLiteral("Statistieken")
                            << QStringLiteral("Batch opdrachten")
                            << QStringLiteral(
                                   "De batch opdrachten zijn niet ververst: er is geen verbinding met de server.");
    }

    // Refresh pressed while the connection is lost says that the list was not refreshed, and why; the list keeps
    // its rows, which still open by the keys. Once the connection is back, Refresh reads the list again.
    void refreshWhileTheConnectionIsLost()
    {
        QFETCH(QString, locale);
        QFETCH(QString, metrics);
        QFETCH(QString, batchJobs);
        QFETCH(QString, told);
        Journey journey({ .locale = locale });
        QVERIFY2(openList(journey, { metrics, batchJobs, QStringLiteral("Drukproef") }), qPrintable(journey.why()));
        const QList<QStringList> rows = journey.listRows();

        QVERIFY2(journey.loseConnectionSeen(), qPrintable(journey.why()));
        journey.forgetPopups();
        QVERIFY2(tabUntil(journey, onRefresh), qPrintable(describe(journey.focused())));
        journey.press(Qt::Key_Space);
        QVERIFY2(journey.waitFor(
                     [&] {
                         const QStringList said = journey.shownPopups();
                         return std::any_of(
                             said.cbegin(), said.cend(), [&](const QString& popup) { return popup.contains(told); });
                     },
                     told),
            qPrintable(journey.why() + u'\n' + journey.shownPopups().join(u'|')));
        QCOMPARE(journey.listRows(), rows);
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the message put away")),
            qPrintable(journey.why()));
        QVERIFY2(tabUntil(journey, isList), qPrintable(describe(journey.focused())));
        journey.press(Qt::Key_Home);
        journey.press(Qt::Key_Return);
        QVERIFY2(journey.waitFor([&] { return journey.visibleOfClass("ZVBatchJobRecordViewerSlideout") != nullptr; },
                     QStringLiteral("the first row's viewer")),
            qPrintable(journey.why()));
        journey.press(Qt::Key_Escape);

        QVERIFY2(journey.restoreConnection(), qPrintable(journey.why()));
        // The user waits until the banner is gone.
        QVERIFY2(journey.waitFor(
                     [&] {
                         return !journey.shows(QStringLiteral("The connection to the server is lost. Reconnecting…"))
                             && !journey.shows(
                                 QStringLiteral("De verbinding met de server is verbroken. Opnieuw verbinden…"));
                     },
                     QStringLiteral("the banner gone"), 60000),
            qPrintable(journey.why()));
        const auto counted = [&] {
            const QList<TestRequest> received = journey.server().receivedRequests();
            return std::count_if(received.cbegin(), received.cend(),
                [](const TestRequest& request) { return request.address == u"zv.batch.info.get.job.instance.count"; });
        };
        const qsizetype before = counted();
        QVERIFY2(tabUntil(journey, onRefresh), qPrintable(describe(journey.focused())));
        journey.press(Qt::Key_Space);
        const auto ringTurns = [&] {
            QWidget* shown = journey.shownApplication();
            const QWidget* ring = shown ? shown->findChild<QWidget*>(QStringLiteral("fetchingRing")) : nullptr;
            return ring && ring->isVisible();
        };
        QVERIFY2(journey.waitFor([&] { return counted() > before && !ringTurns() && journey.listRows() == rows; },
                     QStringLiteral("the list read again")),
            qPrintable(QStringLiteral("the ring turns: %1, %2 rows").arg(ringTurns()).arg(journey.listRows().size())));
        // The message of the refresh that could not be made, and no other.
        const QStringList said = journey.shownPopups();
        QVERIFY2(
            std::count_if(said.cbegin(), said.cend(), [&](const QString& popup) { return popup.contains(told); }) == 1,
            qPrintable(said.join(QStringLiteral("\n---\n"))));
    }

    // The webshop orders' Refresh pressed while the connection is lost says so; the orders are read once it is back.
    void refreshOfTheOrdersWhileTheConnectionIsLost()
    {
        const QString told = QStringLiteral("The orders were not refreshed: there is no connection to the server.");
        Journey journey;
        QVERIFY2(journey.start() && journey.logIn(QStringLiteral("torvin"), QStringLiteral("torvin"))
                && journey.openApplication(QStringLiteral("Webshop orders"))
                && journey.waitFor([&] { return !journey.listRows().isEmpty(); }, QStringLiteral("the orders")),
            qPrintable(journey.why()));
        QVERIFY2(journey.loseConnectionSeen(), qPrintable(journey.why()));
        journey.forgetPopups();
        QVERIFY2(tabUntil(journey, onRefresh), qPrintable(describe(journey.focused())));
        journey.press(Qt::Key_Space);
        QVERIFY2(journey.waitFor([&] { return journey.shownPopups().join(u'|').contains(told); }, told),
            qPrintable(journey.why() + u'\n' + journey.shownPopups().join(u'|')));
    }
};

QTEST_MAIN(TstJourneyListKeys)
#include "tst_journey_list_keys.moc"
