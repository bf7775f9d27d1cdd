/*
 * Drives a ZVSpreadsheetViewer through its configuration or through rows handed straight to
 * showRows(), then compares what its model and table hold. The fixture behind requestsTo() carries
 * the loopback server and the login and is made anew around each test, so the requests it recorded
 * belong to the running test alone. Tests with a record or an upload wait for the server's
 * answers; those on shading, focus and keys fill the sheet themselves and need no answer.
 * Throughout, model column 0 is the row number and the sheet's own columns start at 1, so column 2
 * is the one headed B.
 */
#include "demo_login.h"
#include "screen_checks.h"
#include "server_round_trip.h"
#include "store_fixture.h"
#include "timer_waits.h"
#include "widgets/zv_spreadsheet_viewer.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The id decides which file the server is asked for, and the name gives the viewer the extension
// to send along, so a record for these tests needs both.
DatabaseObject fileRecord(const QString& rid, const QString& name)
{
    DatabaseObject record = DatabaseObject::forKlass(QStringLiteral("File"));
    record.setRecordId(rid);
    record.setName(name);
    return record;
}

// Reads the headings the way a header view does, through headerData() with the display role. The
// first text is that of the row number column and is empty, so a sheet of three columns gives four
// texts.
QStringList headings(const ZVSpreadsheetModel& model)
{
    QStringList texts;
    for (int column = 0; column < model.columnCount(); ++column)
        texts << model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    return texts;
}

// Takes the model's column number, not the sheet's: 0 gives the row numbers as text and 3 gives
// the column headed C. A cell without a value comes back as an empty string, since an empty
// QVariant converts to one.
QStringList column(const ZVSpreadsheetModel& model, int at)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, at).data().toString();
    return texts;
}

} // namespace

// Sample rows of Torvin's spreadsheets from the loopback server.
class TstSpreadsheetViewer : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreFixture> m_fixture;

    QList<TestRequest> requestsTo(const QString& address) const { return m_fixture->requestsTo(address); }

private slots:
    // QtTest calls this before every test function and again before every data row. The login has
    // to come before a viewer is made, as a viewer with a record sends its requests on behalf of
    // the demo user.
    void init()
    {
        m_fixture = std::make_unique<StoreFixture>(false);
        connectAsDemoUser(*m_fixture, QStringLiteral("torvin"), QStringLiteral("#25:1"), QStringLiteral("#21:1"));
    }

    // The viewers are locals of the tests, or children of a local window, so they are gone by the
    // time the server goes down here.
    void cleanup() { m_fixture.reset(); }

    void fileRecordShowsItsRows()
    {
        // The row count is set to 128 so that the request for samples can be told to carry the
        // number from the configuration; it is a limit on what is asked for, and the sheet itself
        // has four rows.
        ZVSpreadsheetViewer viewer({ .record = fileRecord(QStringLiteral("#31:6"), QStringLiteral("prijslijst.xlsx")),
            .rowCount = 128 });
        // Watches the model's signals and indexes while the rows come in and fails the test on an
        // inconsistent change, which comparing the final cells would not reveal.
        QAbstractItemModelTester tester(viewer.model());
        viewer.show();
        QTRY_VERIFY(viewer.hasTable());
        QVERIFY(!viewer.isLoading());
        QCOMPARE(headings(*viewer.model()), (QStringList { "", "A", "B", "C" }));
        QCOMPARE(column(*viewer.model(), 0), (QStringList { "1", "2", "3", "4" }));
        // Row 1, column 2 is cell B2 of the sheet: rows count from 0 and the number column shifts
        // the sheet's columns by one.
        QCOMPARE(viewer.model()->index(1, 2).data().toString(), QStringLiteral("Poster A2"));
        QCOMPARE(viewer.table()->horizontalHeader()->height(), 32);
        // With value(0) an absent request gives a default one with an empty body, so the
        // comparison below fails instead of the list being read out of bounds.
        const TestRequest copy = requestsTo(QStringLiteral("zv.temp.file.create.from.file.id")).value(0);
        // The extension goes out with its dot, in the form extensionOf() returns it.
        QCOMPARE(JsonObjectV2::fromJsonUtf8(copy.body).getString(QStringLiteral("tempfileExtension")),
            QStringLiteral(".xlsx"));
        const TestRequest samples = requestsTo(QStringLiteral("zv.spreadsheet.processor.get.row.samples")).value(0);
        QCOMPARE(JsonObjectV2::fromJsonUtf8(samples.body).getInteger(QStringLiteral("rows")), 128);
    }

    // The rows of this sheet differ in length, and the longest sets the number of columns. Its
    // five cells give the headings A to E behind the number column.
    void unequalRowsTakeTheLongest()
    {
        ZVSpreadsheetViewer viewer({ .record = fileRecord(QStringLiteral("#31:203"), QStringLiteral("voorraad.xlsx")) });
        QAbstractItemModelTester tester(viewer.model());
        viewer.show();
        QTRY_VERIFY(viewer.hasTable());
        QCOMPARE(headings(*viewer.model()), (QStringList { "", "A", "B", "C", "D", "E" }));
        // Column 5 is E, which exists because this longest row reaches it.
        QCOMPARE(viewer.model()->index(2, 5).data().toString(), QStringLiteral("laatste levering"));
        // A cell without text must still have a valid place in the table and read as empty.
        QCOMPARE(viewer.model()->index(3, 2).data().toString(), QString());
    }

    // An upload is already a temporary file on the server, so the viewer can ask for its rows at
    // once. The last check holds it to that: no request to copy a file from a record may have been
    // sent.
    void uploadShowsItsRows()
    {
        const TestTempFile upload = m_fixture->server.addTempFile(
            "Filiaal;Plaats\nNoord;Groningen\n", QStringLiteral("csv"), QStringLiteral("filialen.csv"));
        JsonObjectV2 answer;
        answer.put(QStringLiteral("tempfileId"), upload.id);
        answer.put(QStringLiteral("tempfileExtension"), QStringLiteral("csv"));
        ZVSpreadsheetViewer viewer({ .upload = TemporaryUploadResponse(answer) });
        viewer.show();
        QTRY_VERIFY(viewer.hasTable());
        // The first line of the file is shown as row 1 like the others, not turned into headings,
        // so column B starts with its text.
        QCOMPARE(column(*viewer.model(), 2), (QStringList { "Plaats", "Groningen" }));
        QVERIFY(requestsTo(QStringLiteral("zv.temp.file.create.from.file.id")).isEmpty());
    }

    void placeholderAndEmpty()
    {
        // Without a record or an upload the placeholder is a blank sheet of five numbered rows and
        // columns A to E.
        ZVSpreadsheetViewer placeholder({ .showPlaceholder = true });
        QTRY_VERIFY(placeholder.hasTable());
        QCOMPARE(headings(*placeholder.model()), (QStringList { "", "A", "B", "C", "D", "E" }));
        QCOMPARE(column(*placeholder.model(), 0), (QStringList { "1", "2", "3", "4", "5" }));
        QCOMPARE(column(*placeholder.model(), 3), QStringList(5, QString()));

        ZVSpreadsheetViewer nothing({});
        nothing.setLocale(QLocale(QLocale::English));
        nothing.show();
        // The work the viewer queued as it was made has run.
        QVERIFY(timerAfter(0));
        QVERIFY(!nothing.hasTable());
        // isVisible() is true only when the parents are shown as well, which is why the viewer was
        // shown above.
        QVERIFY(nothing.emptyLabel()->isVisible());
    }

    // The rows above the selected one share its light shade, the selected row has the darker one
    // and the rows below are white. With row 2 selected that makes 0 and 1 light, 2 dark and 3
    // white; a click on row 4 turns 0 to 3 light and 4 dark.
    void shadingAndClicks()
    {
        QList<int> clicked;
        ZVSpreadsheetViewer viewer(
            { .selectedRow = 2, .selectable = true, .onRowClick = [&clicked](int row) { clicked << row; } });
        viewer.showRows(QList<QStringList>(6, QStringList { "a", "b" }));
        const auto shade = [&viewer](int row) { return viewer.model()->index(row, 1).data(Qt::BackgroundRole).value<QColor>(); };
        QCOMPARE(shade(0), QColor(0xFFE3F2FD));
        QCOMPARE(shade(1), QColor(0xFFE3F2FD));
        QCOMPARE(shade(2), QColor(0xFF90CAF9));
        // White is an explicit colour here: a model that returned nothing for this role would give
        // an invalid QColor, which does not equal white.
        QCOMPARE(shade(3), QColor(Qt::white));
        viewer._ON_RowClick(4);
        QCOMPARE(clicked, QList<int> { 4 });
        for (int row = 0; row < 4; ++row)
            QCOMPARE(shade(row), QColor(0xFFE3F2FD));
        QCOMPARE(shade(4), QColor(0xFF90CAF9));
        // The selected row again: nothing.
        viewer._ON_RowClick(4);
        QCOMPARE(clicked, QList<int> { 4 });

        // This viewer is not selectable, so the click must neither move the selection from row 1
        // nor reach the callback. The list is shared with the first viewer and therefore keeps its
        // single entry.
        ZVSpreadsheetViewer fixed({ .selectedRow = 1, .onRowClick = [&clicked](int row) { clicked << row; } });
        fixed.showRows(QList<QStringList>(3, QStringList { "a" }));
        fixed._ON_RowClick(0);
        QCOMPARE(fixed.selectedRow(), 1);
        QCOMPARE(clicked.size(), 1);
    }

    void tabReachesOnlyPickableRows_data()
    {
        QTest::addColumn<bool>("selectable");
        QTest::newRow("rows to pick") << true;
        QTest::newRow("rows only shown") << false;
    }

    // Between two fields, Tab stops at a sheet whose row can be picked, shows there that it has the focus and goes
    // on to the next field with the next Tab; a sheet only shown is passed over.
    void tabReachesOnlyPickableRows()
    {
        QFETCH(bool, selectable);
        // The layout makes the three widgets children of this window, which deletes them with it.
        // Being on the stack, it also takes them along when a check returns early.
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* before = new QLineEdit;
        auto* viewer = new ZVSpreadsheetViewer({ .selectedRow = 1, .selectable = selectable });
        auto* after = new QLineEdit;
        layout->addWidget(before);
        layout->addWidget(viewer);
        layout->addWidget(after);
        viewer->showRows(QList<QStringList>(4, QStringList { "a", "b" }));
        window.show();
        window.activateWindow();
        // Keyboard focus exists only in an active window; without this wait focusWidget() could be
        // null and the key would have no receiver.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        before->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The focus lands on the table inside the viewer, not on the viewer itself. The cast gives
        // both branches one pointer type, as QTableView and QLineEdit pointers have no common one
        // of their own.
        QCOMPARE(QApplication::focusWidget(), selectable ? static_cast<QWidget*>(viewer->table()) : after);
        // For a sheet that is only shown, the first Tab has already reached the last field.
        if (!selectable)
            return;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), after);
        QVERIFY(ScreenChecks::showsFocus(viewer->table()));
    }

    void keysPickTheRow_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QList<int>>("told");
        const int up = Qt::Key_Up;
        const int down = Qt::Key_Down;
        QTest::newRow("up from the third row") << 2 << QList<int> { up } << QList<int> { 1 };
        QTest::newRow("down twice") << 2 << QList<int> { down, down } << QList<int> { 3, 4 };
        QTest::newRow("up at the first row stays") << 0 << QList<int> { up } << QList<int> {};
        QTest::newRow("down at the last row stays") << 5 << QList<int> { down } << QList<int> {};
        // A selection of -1 means no row, so Down moves to row 0.
        QTest::newRow("down with no row picked takes the first") << -1 << QList<int> { down } << QList<int> { 0 };
        // The sheet of this test has six rows, 0 to 5. A selection of 8 lies below them: Up is
        // brought back to 5, while Down finds no row to go to and reports nothing.
        QTest::newRow("up from below a short sheet takes its last row") << 8 << QList<int> { up } << QList<int> { 5 };
        QTest::newRow("down from below a short sheet stays") << 8 << QList<int> { down } << QList<int> {};
    }

    // Up and Down on the focused sheet pick the row above or below, as a click on that row does: the shading moves
    // and the host is told.
    void keysPickTheRow()
    {
        QFETCH(int, start);
        QFETCH(QList<int>, keys);
        QFETCH(QList<int>, told);
        QList<int> clicked;
        ZVSpreadsheetViewer viewer(
            { .selectedRow = start, .selectable = true, .onRowClick = [&clicked](int row) { clicked << row; } });
        viewer.showRows(QList<QStringList>(6, QStringList { "a", "b" }));
        viewer.show();
        viewer.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&viewer));
        viewer.table()->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(viewer.table()->hasFocus());
        // The receiver is looked up again for each key, so a pick that moved the focus away would
        // show as a missing entry in the list.
        for (const int key : std::as_const(keys))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(clicked, told);
        // The last row reported must be the one selected. Where nothing was reported the start
        // stays, even the 8 that lies outside the sheet.
        const int picked = told.isEmpty() ? start : told.constLast();
        QCOMPARE(viewer.selectedRow(), picked);
        QCOMPARE(viewer.model()->index(0, 1).data(Qt::BackgroundRole).value<QColor>(),
            ZVSpreadsheetModel::rowColor(0, picked));
    }

    void failureThenEmpty()
    {
        // Fails the first step, the copy to a temporary file. The text of the error must reach the
        // user once, and the viewer must leave its loading state for the empty label.
        m_fixture->server.setFixedReply(
            QStringLiteral("zv.temp.file.create.from.file.id"), R"({"status":"error","result":"No space left"})");
        ZVSpreadsheetViewer viewer({ .record = fileRecord(QStringLiteral("#31:6"), QStringLiteral("prijslijst.xlsx")) });
        viewer.setLocale(QLocale(QLocale::Dutch, QLocale::Netherlands));
        viewer.show();
        QTRY_COMPARE(m_fixture->fatalErrors, QStringList { QStringLiteral("No space left") });
        QVERIFY(!viewer.isLoading());
        QVERIFY(!viewer.hasTable());
        QVERIFY(viewer.emptyLabel()->isVisible());
    }

    void lateAnswerIsDropped()
    {
        // The server is slow to answer the first sample request only.
        const QString address = QStringLiteral("zv.spreadsheet.processor.get.row.samples");
        const TestServer::AsyncHandler original = m_fixture->server.handler(address);
        // Both flags are shared pointers because the handler that captures them lives in the
        // server, which outlasts this function.
        auto first = std::make_shared<bool>(true);
        auto late = std::make_shared<std::function<void()>>();
        m_fixture->server.setAsyncHandler(
            address, [original, first, late](const TestRequest& request, TestServer::Replier reply) {
                // exchange() gives true on the first call and false from then on, so the first
                // request is stored unanswered and the second goes straight to the original
                // handler.
                if (std::exchange(*first, false))
                    *late = [original, request, reply] { original(request, reply); };
                else
                    original(request, reply);
            });
        ZVSpreadsheetViewer viewer({ .record = fileRecord(QStringLiteral("#31:6"), QStringLiteral("prijslijst.xlsx")) });
        viewer.show();
        // The first request must have arrived before the configuration changes, or there would be
        // no late answer to hold back.
        QTRY_COMPARE(requestsTo(address).size(), 1);
        viewer.setConfig({ .record = fileRecord(QStringLiteral("#31:203"), QStringLiteral("voorraad.xlsx")) });
        QTRY_VERIFY(viewer.hasTable());
        // Column 4 is D. The first file has columns A to C only, so if its rows replaced these the
        // cell would be gone and read as empty.
        QCOMPARE(viewer.model()->index(0, 4).data().toString(), QStringLiteral("Locatie"));
        QVERIFY(*late);
        (*late)();
        // Gives the late answer time to travel to the client; checked at once, the cell would be
        // unchanged even if the answer were used.
        QVERIFY(serverRoundTrip());
        QCOMPARE(viewer.model()->index(0, 4).data().toString(), QStringLiteral("Locatie"));
    }

    void nameWithoutDotHasNoExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extension");
        QTest::newRow("with extension") << "prijslijst.xlsx"
                                        << ".xlsx";
        QTest::newRow("last dot") << "lijst.2026.ods"
                                  << ".ods";
        QTest::newRow("no dot") << "prijslijst"
                                << "";
    }

    // The extension runs from the last dot and includes it: "lijst.2026.ods" gives ".ods". Without
    // a dot the result is empty, not the whole name.
    void nameWithoutDotHasNoExtension()
    {
        QFETCH(QString, name);
        QFETCH(QString, extension);
        QCOMPARE(ZVSpreadsheetViewer::extensionOf(name), extension);
    }
};

QTEST_MAIN(TstSpreadsheetViewer)
#include "tst_spreadsheet_viewer.moc"
