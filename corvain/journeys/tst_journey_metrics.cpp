// The maker's administrator under Metrics: the executions of one workflow in Batch jobs, and a search through the
// server's log in the Log List.
#include "journey.h"

#include "testserver/record_database.h"

#include <QTest>

#include <algorithm>

namespace {

// The value searchLog looks for in an entry's customer field; entries with another customer stay
// out of its expected list.
const QString maker = QStringLiteral("#21:0");

// The cells of the rows, each row read under the given headers.
QList<QStringList> columns(Journey& journey, const QStringList& headers)
{
    // Cells are found by header text, so the order of the columns on screen and extra columns do
    // not matter. With the headers Status, Name on screen and a row A, 12, asking for Name, Status
    // gives 12, A.
    const QStringList shown = journey.listHeaders();
    QList<QStringList> rows;
    for (const QStringList& row : journey.listRows()) {
        QStringList cells;
        for (const QString& header : headers) {
            const qsizetype at = shown.indexOf(header);
            // indexOf gives -1 for a header that is not shown, and a row can be shorter than the
            // headers; both give a marker cell instead of an index out of range. A list that is
            // still being built therefore just compares unequal, and a waiting caller can look
            // again.
            cells << (at >= 0 && at < row.size() ? row.at(at) : QStringLiteral("<no column ") + header + u'>');
        }
        rows.append(cells);
    }
    return rows;
}

QString describe(const QList<QStringList>& rows)
{
    QStringList lines;
    for (const QStringList& row : rows)
        lines << row.join(QStringLiteral(" | "));
    return lines.join(u'\n');
}

} // namespace

// Both tests work out the expected rows from the server's own records and then wait until the list
// on screen equals them, so changed demo data needs no change here as long as two matching records
// remain. The column headers come from the data rows because they differ by locale.
class TstJourneyMetrics : public QObject
{
    Q_OBJECT

private slots:
    void listExecutionsOfWorkflow_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("metrics");
        QTest::addColumn<QString>("batchJobs");
        QTest::addColumn<QString>("execution");
        QTest::addColumn<QString>("status");
        QTest::newRow("en") << QStringLiteral("en_US") << QStringLiteral("Metrics") << QStringLiteral("Batch jobs")
                            << QStringLiteral("Name") << QStringLiteral("Status");
        QTest::newRow("nl") << QStringLiteral("nl_NL") << QStringLiteral("Statistieken")
                            << QStringLiteral("Batch opdrachten") << QStringLiteral("Naam") << QStringLiteral("Status");
    }

    void listExecutionsOfWorkflow()
    {
        QFETCH(QString, locale);
        QFETCH(QString, metrics);
        QFETCH(QString, batchJobs);
        QFETCH(QString, execution);
        QFETCH(QString, status);
        Journey journey({ .locale = locale });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")), qPrintable(journey.why()));
        QVERIFY2(journey.openApplication(metrics, batchJobs), qPrintable(journey.why()));

        // What the server holds of the workflow, newest execution first as the list sorts them.
        QList<QStringList> stored;
        // The cells go in as id, then status, the same order in which the headers are asked for
        // below; the two must change together.
        for (const JsonObjectV2& execution :
            journey.server().records().records(QStringLiteral("JobExecution"), [](const JsonObjectV2& record) {
                return record.getString(QStringLiteral("jobName")) == QStringLiteral("Drukproef");
            }))
            stored.append({ QString::number(execution.getInteger(QStringLiteral("executionId"))),
                execution.getString(QStringLiteral("batchStatus")) });
        std::sort(stored.begin(), stored.end(), [](const QStringList& a, const QStringList& b) { return a > b; });
        // An empty expectation would be met by a list that has not loaded yet, and a single row
        // would say nothing about the order.
        QVERIFY(stored.size() >= 2);

        QVERIFY2(journey.clickInApplication(QStringLiteral("workflows")), qPrintable(journey.why()));
        QVERIFY2(journey.pick(QStringLiteral("Drukproef")), qPrintable(journey.why()));
        // The whole list has to match: the number of rows, their order and both cells. The
        // argument only extends the text of what is waited for, which tells the second wait from
        // the first.
        const auto showsExecutions = [&](const QString& when) {
            return journey.waitFor([&] { return columns(journey, { execution, status }) == stored; },
                QStringLiteral("the executions of Drukproef") + when);
        };
        // A lambda, so that the headers and rows are read when the message is made and not here,
        // before the wait.
        const auto shown = [&]() -> QString {
            return journey.why() + u'\n' + journey.listHeaders().join(u'|') + u'\n' + describe(journey.listRows());
        };
        QVERIFY2(showsExecutions(QString()), qPrintable(shown()));

        // Closed and opened again in the same session, the screen comes back on the workflow chosen.
        QVERIFY2(journey.clickOnTop(
                     [&]() -> QWidget* {
                         // The loop runs on past the first match, so the last visible button in
                         // child order is taken; it stays null when none is visible.
                         QWidget* newest = nullptr;
                         for (QWidget* close : journey.window().findChildren<QWidget*>(QStringLiteral("closeTab"))) {
                             if (close->isVisible())
                                 newest = close;
                         }
                         return newest;
                     },
                     QStringLiteral("the tab's close button")),
            qPrintable(journey.why()));
        // Without this wait the old screen, still open with the right rows, could satisfy the
        // second check.
        QVERIFY2(journey.waitFor(
                     [&] { return !journey.shows(QStringLiteral("workflows")); }, QStringLiteral("the tab to close")),
            qPrintable(journey.why()));
        QVERIFY2(journey.openApplication(metrics, batchJobs), qPrintable(journey.why()));
        // No workflow is picked this time, so the rows match only if the screen has restored the
        // choice itself.
        QVERIFY2(showsExecutions(QStringLiteral(" once more")), qPrintable(shown()));
        // The two columns compared do not hold the workflow's name, so it is looked for
        // separately.
        QVERIFY2(journey.inApplication(QStringLiteral("Drukproef")), qPrintable(journey.visibleText()));
        QVERIFY2(journey.shownPopups().isEmpty(), qPrintable(journey.shownPopups().join(u'|')));
    }

    void searchLog_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("metrics");
        QTest::addColumn<QString>("logList");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("userName");
        QTest::newRow("en") << QStringLiteral("en_US") << QStringLiteral("Metrics") << QStringLiteral("Log List")
                            << QStringLiteral("Description") << QStringLiteral("Username");
        QTest::newRow("nl") << QStringLiteral("nl_NL") << QStringLiteral("Statistieken")
                            << QStringLiteral("Logboekvermeldingen") << QStringLiteral("Omschrijving")
                            << QStringLiteral("Gebruikersnaam");
    }

    void searchLog()
    {
        QFETCH(QString, locale);
        QFETCH(QString, metrics);
        QFETCH(QString, logList);
        QFETCH(QString, description);
        QFETCH(QString, userName);
        Journey journey({ .locale = locale });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")), qPrintable(journey.why()));
        QVERIFY2(journey.openApplication(metrics, logList), qPrintable(journey.why()));
        // The log has to be filled before the search, so that the search narrows a list that is
        // already there.
        QVERIFY2(journey.waitFor([&] { return journey.listRows().size() >= 2; }, QStringLiteral("the log's rows")),
            qPrintable(journey.why()));

        // The server's entries of the maker that speak of the workflow, newest first, with their user's name.
        QList<std::pair<qint64, QStringList>> stored;
        for (const JsonObjectV2& entry :
            journey.server().records().records(QStringLiteral("LogEntry"), [](const JsonObjectV2& record) {
                return record.getString(QStringLiteral("customer")) == maker
                    && record.getString(QStringLiteral("log"))
                           .contains(QStringLiteral("drukproef"), Qt::CaseInsensitive);
            })) {
            // An entry refers to its user by record id, while the list shows a name. A user
            // without a record is expected as an empty cell.
            const std::optional<JsonObjectV2> user
                = journey.server().records().record(entry.getString(QStringLiteral("user")));
            stored.append({ entry.getInteger(QStringLiteral("timestamp")),
                { entry.getString(QStringLiteral("log")),
                    user ? user->getString(QStringLiteral("name")) : QString() } });
        }
        // The time serves only as the sort key and is dropped below, as it is not among the
        // columns compared.
        std::sort(stored.begin(), stored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        QList<QStringList> expected;
        for (const auto& [time, cells] : std::as_const(stored))
            expected.append(cells);
        QVERIFY(expected.size() >= 2);

        // Typed in another case than the lower-case text used for the expectation, which ignores
        // case too: the search must do the same to find these entries.
        QVERIFY2(journey.search(QStringLiteral("drukPROEF")), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor(
                     [&] {
                         // Rows from before the search may still be shown at first; they compare
                         // unequal as long as they hold anything beyond the expected entries, and
                         // the wait goes on.
                         return columns(journey, { description, userName }) == expected;
                     },
                     QStringLiteral("the entries of the workflow, newest first")),
            qPrintable(journey.why() + u'\n' + journey.listHeaders().join(QStringLiteral(" | ")) + u'\n'
                + describe(journey.listRows())));
        QVERIFY2(journey.shownPopups().isEmpty(), qPrintable(journey.shownPopups().join(u'|')));
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(TstJourneyMetrics)
#include "tst_journey_metrics.moc"
