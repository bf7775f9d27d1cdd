/*
 * Tests the record history widgets against a test server: the JSON diff between two versions, the
 * navigator that steps through versions, the button that opens file content, and the legend that
 * counts changes. A navigator test usually calls makeHistory() to save new versions and refresh
 * the store, builds a navigator on the stored record, waits for historyLoaded and then clicks.
 * Steps are answered asynchronously, so results are checked after stepFinished or by polling. The
 * fixture, the stores and the host widget are rebuilt for each test, which keeps saved versions
 * and collected errors from leaking into the next one.
 */
#include "demo_login.h"
#include "server_round_trip.h"
#include "store_fixture.h"

#include "application/zv_application_events.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/providers/melvane_providers.h"
#include "widgets/history/json_patch_diff.h"
#include "widgets/history/zv_history_legend.h"
#include "widgets/history/zv_history_navigator.h"
#include "widgets/zv_file_content_icon.h"

#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/display/zv_tooltip.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace {

// The same id serves for the login, the expected content request and the metadata definitions, so
// these have to agree.
const QString torvinCustomer = QStringLiteral("#21:1");
// prijslijst.xlsx of Torvin.
const QString sheet = QStringLiteral("#31:6");

JsonObjectV2 json(const char* text)
{
    return JsonObjectV2::fromJsonString(QString::fromUtf8(text));
}

// Puts one operation on a line in report order, so a comparison checks order as well as content.
// An empty report gives an empty string.
QString ops(const QList<JsonObjectV2>& report)
{
    QStringList lines;
    for (const JsonObjectV2& entry : report)
        lines << entry.toString();
    return lines.join(u'\n');
}

// The report's operations on record fields; the cache's own lock flag left out.
QString fieldOps(const QList<JsonObjectV2>& report)
{
    QList<JsonObjectV2> fields;
    for (const JsonObjectV2& entry : report) {
        // The match is on the whole path, so a field whose path merely begins with the same
        // letters stays in.
        if (entry.getString(QStringLiteral("path")) != QLatin1String("/locked"))
            fields << entry;
    }
    return ops(fields);
}

} // namespace

class TstRecordHistory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void diffGivesPatchOperations_data();
    void diffGivesPatchOperations();
    void navigatorWalksNewestToOldest();
    void oldestFromCurrentIsOneReport();
    void onlyTheLatestStepApplies();
    void failedStepReturnsAndIsReported_data();
    void failedStepReturnsAndIsReported();
    void noHistoryShowsNoBar();
    void versionLineFollowsLanguage_data();
    void versionLineFollowsLanguage();
    void contentButtonAsksForTheShownVersion_data();
    void contentButtonAsksForTheShownVersion();
    void contentButtonIsBusyUntilTheServerAnswers_data();
    void contentButtonIsBusyUntilTheServerAnswers();
    void legendCountsAndTooltips();

private:
    // Three saves of the sheet: versions 1 (the fixture), 2, 3 and the current 4, each under its own time.
    void makeHistory();
    // The navigator returned is a child of m_host, which deletes it; callers must not. With null
    // for reports, the operations are not recorded.
    ZVHistoryNavigator* navigator(QList<std::pair<DatabaseObject, QList<JsonObjectV2>>>* reports = nullptr);

    std::unique_ptr<StoreFixture> m_fixture;
    // Not owned here: init() hands the store to the ServiceRegistry and keeps the pointer that
    // comes back.
    RecordStore* m_records = nullptr;
    // Parent of the navigators, and the place where a test sets the locale they inherit.
    std::unique_ptr<QWidget> m_host;
};

void TstRecordHistory::initTestCase()
{
    // Silences debug and info messages; warnings still reach the test output.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
}

void TstRecordHistory::init()
{
    m_fixture = std::make_unique<StoreFixture>(false);
    connectAsDemoUser(*m_fixture, QStringLiteral("torvin"), QStringLiteral("#25:1"), torvinCustomer);
    m_fixture->user->setCustomerName(QStringLiteral("Torvin"));
    // The record store comes first because MetadataDefinitionsStore is constructed with a pointer
    // to it.
    m_records = ServiceRegistry::registerSingleton<RecordStore>(std::make_unique<RecordStore>());
    m_records->doConnect();
    ServiceRegistry::registerSingleton<MetadataDefinitionsStore>(std::make_unique<MetadataDefinitionsStore>(m_records));
    ServiceRegistry::registerSingleton<MelvaneProviders>(std::make_unique<MelvaneProviders>());
    m_host = std::make_unique<QWidget>();
}

void TstRecordHistory::cleanup()
{
    // The host goes first, so its navigators are destroyed while the fixture and server they work
    // with still exist.
    m_host.reset();
    m_fixture.reset();
}

void TstRecordHistory::makeHistory()
{
    RecordDatabase& db = m_fixture->server.records();
    int minute = 0;
    db.setClock([&minute] { return QDateTime(QDate(2026, 3, 5), QTime(10, minute)); });
    for (const char* changes : { R"({"titel":"Old"})", R"({"titel":"Mid","prijs":10})", R"({"titel":"New","prijs":12})" }) {
        // Raising the minute before the save puts the three saves at 10:01, 10:02 and 10:03. The
        // first of them moves the fixture's version 1 into the history, which is why that version
        // is later expected to show 10:01:00.
        ++minute;
        QVERIFY(db.update(sheet, json(changes)) == RecordDatabase::SaveOutcome::Saved);
    }
    // The saves go straight into the server's database. Waiting for this fetch makes sure that
    // navigator() reads version 4 from the store and not an earlier copy.
    QVERIFY(::settle(m_records->actions.fetch.call(sheet)));
}

ZVHistoryNavigator* TstRecordHistory::navigator(QList<std::pair<DatabaseObject, QList<JsonObjectV2>>>* reports)
{
    // The record must have been fetched before; if the store does not hold it, the navigator gets
    // an empty record.
    const DatabaseObject record = m_records->fetch(sheet).value_or(DatabaseObject());
    auto* widget = new ZVHistoryNavigator({ .record = record,
                                              .onHistoryInfo =
                                                  [reports](const DatabaseObject& version, const QList<JsonObjectV2>& report) {
                                                      if (reports)
                                                          *reports << std::pair { version, report };
                                                  } },
        m_host.get());
    return widget;
}

void TstRecordHistory::diffGivesPatchOperations_data()
{
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("report");
    // Key order and the spelling of a number do not count as changes: 2 equals 2.0, also inside an
    // object within a list.
    QTest::newRow("equal, keys in another order") << R"({"a":1,"b":[1,{"c":2}]})" << R"({"b":[1,{"c":2.0}],"a":1})" << "";
    QTest::newRow("replace carries previous") << R"({"title":"Old"})" << R"({"title":"New"})"
                                              << R"({"op":"replace","path":"/title","value":"New","previous":"Old"})";
    // Going from a to b is a removal followed by an addition, in that order. A removal carries the
    // lost value in "value".
    QTest::newRow("add and remove") << R"({"a":1})" << R"({"b":2})"
                                    << "{\"op\":\"remove\",\"path\":\"/a\",\"value\":1}\n"
                                       "{\"op\":\"add\",\"path\":\"/b\",\"value\":2}";
    // The diff goes down into objects, so the path names the inner field and the unchanged unit is
    // left out.
    QTest::newRow("nested object") << R"({"stock":{"actual":3,"unit":"doos"}})" << R"({"stock":{"actual":5,"unit":"doos"}})"
                                   << R"({"op":"replace","path":"/stock/actual","value":5,"previous":3})";
    // Lists are compared by position. For l, index 0 is equal, index 1 goes from 2 to 9 and index
    // 2 is removed; for m, indexes 1 and 2 are added.
    QTest::newRow("list grows and shrinks")
        << R"({"l":[1,2,3],"m":[1]})" << R"({"l":[1,9],"m":[1,2,3]})"
        << "{\"op\":\"replace\",\"path\":\"/l/1\",\"value\":9,\"previous\":2}\n"
           "{\"op\":\"remove\",\"path\":\"/l/2\",\"value\":3}\n"
           "{\"op\":\"add\",\"path\":\"/m/1\",\"value\":2}\n"
           "{\"op\":\"add\",\"path\":\"/m/2\",\"value\":3}";
    // In a JSON Pointer path a slash inside a key is written ~1 and a tilde ~0, so "a/b" is not
    // read as two segments.
    QTest::newRow("tilde and slash escaped") << R"({"a/b":1,"c~d":1})" << R"({"a/b":2,"c~d":2})"
                                             << "{\"op\":\"replace\",\"path\":\"/a~1b\",\"value\":2,\"previous\":1}\n"
                                                "{\"op\":\"replace\",\"path\":\"/c~0d\",\"value\":2,\"previous\":1}";
    // A list against an object is replaced as a whole, even though the object's key "0" would give
    // the same path as the list's first index.
    QTest::newRow("kind change replaces") << R"({"v":[1]})" << R"({"v":{"0":1}})"
                                          << R"({"op":"replace","path":"/v","value":{"0":1},"previous":[1]})";
    // A null value is a field that exists, so its absence is reported as a removal and not as
    // equality.
    QTest::newRow("null against missing") << R"({"v":null})" << R"({})" << R"({"op":"remove","path":"/v","value":null})";
}

void TstRecordHistory::diffGivesPatchOperations()
{
    QFETCH(QString, previous);
    QFETCH(QString, current);
    QFETCH(QString, report);
    const QList<JsonObjectV2> got = JsonPatchDiff::diff(
        JsonValue(JsonObjectV2::fromJsonString(previous)), JsonValue(JsonObjectV2::fromJsonString(current)));
    QCOMPARE(ops(got), report);
    // Checks the way back as well: fieldOf() gives the plain name of the top field, and escaping
    // it must return the first raw segment. "/a~1b" gives "a/b" and then "a~1b" again;
    // "/stock/actual" gives "stock".
    for (const JsonObjectV2& entry : got)
        QCOMPARE(JsonPatchDiff::escapeSegment(JsonPatchDiff::fieldOf(entry.getString(QStringLiteral("path")))),
            entry.getString(QStringLiteral("path")).mid(1).section(u'/', 0, 0));
}

void TstRecordHistory::navigatorWalksNewestToOldest()
{
    makeHistory();
    QList<std::pair<DatabaseObject, QList<JsonObjectV2>>> reports;
    ZVHistoryNavigator* nav = navigator(&reports);
    // The answer arrives through the event loop, which next runs in wait(), so a spy attached here
    // is in time for the signal.
    QSignalSpy loaded(nav, &ZVHistoryNavigator::historyLoaded);
    QVERIFY(loaded.wait());
    // The count covers the history entries alone; the list of ids has one more because it starts
    // with the current record.
    QCOMPARE(nav->historyCount(), 3);
    // The record itself, then its entries newest first.
    QCOMPARE(nav->historyIds(),
        (QStringList { sheet, sheet + QStringLiteral("/3"), sheet + QStringLiteral("/2"), sheet + QStringLiteral("/1") }));
    // "Last page" is the newest version and "first page" the oldest, so the newer buttons are the
    // ones disabled at the start.
    QVERIFY(nav->isAtLastPage());
    auto* newer = nav->findChild<ZVIconButton*>(QStringLiteral("historyNewer"));
    auto* newest = nav->findChild<ZVIconButton*>(QStringLiteral("historyNewest"));
    auto* older = nav->findChild<ZVIconButton*>(QStringLiteral("historyOlder"));
    auto* oldest = nav->findChild<ZVIconButton*>(QStringLiteral("historyOldest"));
    QVERIFY(newer->isDisabledState() && newest->isDisabledState());
    QVERIFY(!older->isDisabledState() && !oldest->isDisabledState());
    QCOMPARE(nav->versionText(), QStringLiteral(":  v4, Current"));

    QSignalSpy stepped(nav, &ZVHistoryNavigator::stepFinished);
    nav->_ON_OlderClick();
    QVERIFY(stepped.wait());
    QCOMPARE(nav->entity().version(), 3);
    QVERIFY2(nav->versionText().startsWith(QStringLiteral(":  v3, 2026-03-05 - ")), qPrintable(nav->versionText()));
    // Loading the history reports nothing; this one report comes from the step.
    QCOMPARE(reports.size(), 1);
    // Version 3 was saved at the third minute, with the price still 10.
    QCOMPARE(fieldOps(reports.last().second),
        QStringLiteral(R"({"op":"replace","path":"/titel","value":"Mid","previous":"New"})") + u'\n'
            + QStringLiteral(R"({"op":"replace","path":"/prijs","value":10,"previous":12})"));

    // Jumps from version 3 past version 2 to version 1. The same spy serves again, since wait()
    // looks for a further signal.
    nav->_ON_OldestClick();
    QVERIFY(stepped.wait());
    QVERIFY(nav->isAtFirstPage());
    QVERIFY(older->isDisabledState() && oldest->isDisabledState());
    QVERIFY(!newer->isDisabledState() && !newest->isDisabledState());
    QCOMPARE(nav->entity().version(), 1);
    QVERIFY(nav->timestamp().endsWith(QLatin1String("10:01:00")));

    // Back to the current record: "Current", and the host shown the current record with an empty report.
    nav->_ON_NewestClick();
    QVERIFY(stepped.wait());
    QVERIFY(nav->isAtLastPage());
    QCOMPARE(nav->versionText(), QStringLiteral(":  v4, Current"));
    // Three steps gave three reports. The last is empty although versions 1 and 4 differ, because
    // the current record is shown without changes marked.
    QCOMPARE(reports.size(), 3);
    QCOMPARE(reports.last().first.version(), 4);
    QVERIFY(reports.last().second.isEmpty());
}

// A jump over several versions gives a single report that compares the version shown before with
// the one shown now, not a report for each version in between.
void TstRecordHistory::oldestFromCurrentIsOneReport()
{
    makeHistory();
    QList<std::pair<DatabaseObject, QList<JsonObjectV2>>> reports;
    ZVHistoryNavigator* nav = navigator(&reports);
    QSignalSpy loaded(nav, &ZVHistoryNavigator::historyLoaded);
    QVERIFY(loaded.wait());
    QSignalSpy stepped(nav, &ZVHistoryNavigator::stepFinished);
    nav->_ON_OldestClick();
    QVERIFY(stepped.wait());
    QCOMPARE(reports.size(), 1);
    // The fixture's version had no title and no price: both were added since, so going back removes them.
    QCOMPARE(fieldOps(reports.first().second),
        QStringLiteral(R"({"op":"remove","path":"/titel","value":"New"})") + u'\n'
            + QStringLiteral(R"({"op":"remove","path":"/prijs","value":12})"));
}

// Two quick clicks leave two requests open, and their answers may arrive in either order. Whatever
// comes back, the version of the last click must stay on screen.
void TstRecordHistory::onlyTheLatestStepApplies()
{
    makeHistory();
    QList<std::pair<DatabaseObject, QList<JsonObjectV2>>> reports;
    ZVHistoryNavigator* nav = navigator(&reports);
    QSignalSpy loaded(nav, &ZVHistoryNavigator::historyLoaded);
    QVERIFY(loaded.wait());
    // Stalling starts after the history has loaded, so the two step requests are the ones held
    // back.
    m_fixture->server.setStallReplies(true);
    nav->_ON_OlderClick();
    nav->_ON_OlderClick();
    QTRY_COMPARE(m_fixture->server.stalledAddresses().size(), 2);
    // The index moves at the click and not at the answer: it is already 2 while neither version
    // has arrived.
    QCOMPARE(nav->historyIndex(), 2);
    // The later step's answer first, then the earlier one's, which changes nothing any more.
    QSignalSpy stepped(nav, &ZVHistoryNavigator::stepFinished);
    // Position 1 is the second click's request, for version 2. The first click's request, for
    // version 3, stays at position 0 and is released below.
    QVERIFY(m_fixture->server.releaseStalledReply(1));
    QVERIFY(stepped.wait());
    QCOMPARE(nav->entity().version(), 2);
    QVERIFY(m_fixture->server.releaseStalledReply(0));
    m_fixture->server.setStallReplies(false);
    // An answer that must have no effect gives no signal to wait for. A full round trip gives it
    // time to be handled before the state is checked again.
    QVERIFY(serverRoundTrip());
    QCOMPARE(nav->entity().version(), 2);
    QCOMPARE(nav->historyIndex(), 2);
    // The dropped answer must not reach the host either: one report, and it is for version 2.
    QCOMPARE(reports.size(), 1);
    QCOMPARE(reports.first().first.version(), 2);
}

void TstRecordHistory::failedStepReturnsAndIsReported_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("details");
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
    // Where the server's own text is part of the message, the details stay empty so that it is not
    // shown twice.
    QTest::newRow("gone, en") << english << QByteArray(R"({"status":"unavailable","result":"No history entry"})")
                              << "This version of the record could not be loaded: No history entry"
                              << "";
    // For a refusal the message gives a translated reason, and the server's text moves to the
    // details.
    QTest::newRow("no rights, nl") << dutch
                                   << QByteArray(R"({"status":"denied","result":"No access to customer #21:1"})")
                                   << "Deze versie van het record kon niet worden geladen: U hebt hiervoor niet de "
                                      "rechten."
                                   << "No access to customer #21:1";
    // A status without a reason of its own falls back to a general sentence; the details still
    // carry what the server said.
    QTest::newRow("a reason not known, nl")
        << dutch << QByteArray(R"({"status":"error","result":"History store offline"})")
        << "Deze versie van het record kon niet worden geladen: De server kon dit niet uitvoeren."
        << "History store offline";
}

void TstRecordHistory::failedStepReturnsAndIsReported()
{
    QFETCH(QLocale, locale);
    QFETCH(QByteArray, answer);
    QFETCH(QString, message);
    QFETCH(QString, details);
    // Set before the navigator is built, so that it starts out in the language the message is
    // expected in.
    m_host->setLocale(locale);
    makeHistory();
    QList<std::pair<DatabaseObject, QList<JsonObjectV2>>> reports;
    ZVHistoryNavigator* nav = navigator(&reports);
    QSignalSpy loaded(nav, &ZVHistoryNavigator::historyLoaded);
    QVERIFY(loaded.wait());
    // Put in place after the history has loaded, so that the step is what fails and not the
    // loading.
    m_fixture->server.setFixedReply(QStringLiteral("zv.history.persister.get.history.by.id"), answer);
    QSignalSpy stepped(nav, &ZVHistoryNavigator::stepFinished);
    nav->_ON_OlderClick();
    // stepFinished comes after a failed step too, so a waiting caller is not left hanging.
    QVERIFY(stepped.wait());
    // The click had moved the index to 1. The failure puts it back to 0, with version 4 still
    // shown and nothing reported to the host.
    QCOMPARE(nav->historyIndex(), 0);
    QVERIFY(nav->isAtLastPage());
    QCOMPARE(nav->entity().version(), 4);
    QVERIFY(reports.isEmpty());
    QTRY_COMPARE(m_fixture->errors, QStringList { message });
    QCOMPARE(m_fixture->errorDetails, QStringList { details });
}

void TstRecordHistory::noHistoryShowsNoBar()
{
    // Fetches the fixture's record without calling makeHistory(), so it has no earlier versions
    // and no history flag.
    QVERIFY(::settle(m_records->actions.fetch.call(sheet)));
    QVERIFY(!m_records->fetch(sheet)->hasHistory());
    m_host->show();
    ZVHistoryNavigator* nav = navigator();
    QSignalSpy loaded(nav, &ZVHistoryNavigator::historyLoaded);
    QVERIFY(loaded.wait());
    QCOMPARE(nav->historyCount(), 0);
    // isVisibleTo() asks whether the button would show along with the host, so a hidden bar is
    // told apart from a window that is not yet on screen.
    QVERIFY(!nav->findChild<ZVIconButton*>(QStringLiteral("historyOlder"))->isVisibleTo(m_host.get()));
    // A save gives the record its flag.
    makeHistory();
    QTRY_VERIFY(m_records->fetch(sheet)->hasHistory());
}

void TstRecordHistory::versionLineFollowsLanguage_data()
{
    QTest::addColumn<QLocale>("from");
    QTest::addColumn<QLocale>("to");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("line");
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
    QTest::newRow("en to nl") << english << dutch << QStringLiteral("Versie") << QStringLiteral(":  v4, Huidig");
    QTest::newRow("nl to en") << dutch << english << QStringLiteral("Version") << QStringLiteral(":  v4, Current");
}

void TstRecordHistory::versionLineFollowsLanguage()
{
    QFETCH(QLocale, from);
    QFETCH(QLocale, to);
    QFETCH(QString, caption);
    QFETCH(QString, line);
    makeHistory();
    m_host->setLocale(from);
    m_host->show();
    ZVHistoryNavigator* nav = navigator();
    QSignalSpy loaded(nav, &ZVHistoryNavigator::historyLoaded);
    QVERIFY(loaded.wait());
    // Looks the labels up again on every call, so the check also holds if a language change
    // replaces them.
    const auto shown = [nav] {
        QStringList texts;
        for (const QLabel* label : nav->findChildren<QLabel*>())
            texts << label->text();
        return texts;
    };
    // Makes sure the target text is not there beforehand; without this the later match would prove
    // nothing.
    QVERIFY(!shown().contains(line));
    // The flag of the app bar changes the language of the whole window while the panel stays open.
    m_host->setLocale(to);
    // The event queue takes ownership of a posted event, so it must be created with new. It is
    // handled once the polling below runs the event loop.
    QCoreApplication::postEvent(qApp, new QEvent(QEvent::LanguageChange));
    // The whole list is compared: the bar has exactly these two labels, the caption before the
    // version line.
    QTRY_COMPARE(shown(), (QStringList { caption, line }));
}

void TstRecordHistory::contentButtonAsksForTheShownVersion_data()
{
    QTest::addColumn<bool>("historical");
    QTest::newRow("current record") << false;
    QTest::newRow("historical version") << true;
}

void TstRecordHistory::contentButtonAsksForTheShownVersion()
{
    QFETCH(bool, historical);
    makeHistory();
    ZVHistoryNavigator* nav = navigator();
    QSignalSpy loaded(nav, &ZVHistoryNavigator::historyLoaded);
    QVERIFY(loaded.wait());
    // One step back from version 4 shows version 3, the number expected in the request below.
    if (historical) {
        QSignalSpy stepped(nav, &ZVHistoryNavigator::stepFinished);
        nav->_ON_OlderClick();
        QVERIFY(stepped.wait());
    }
    QList<ZVApplicationStartEvent> starts;
    m_fixture->localBus->ApplicationEventHandling.OnApplicationStart(
        this, "start", [&starts](const ZVApplicationStartEvent& event) { starts << event; });
    nav->_ON_FileContentClick();
    const QString address = QStringLiteral("zv.file.persister.exists");
    QTRY_COMPARE(m_fixture->requestsTo(address).size(), 1);
    const JsonObjectV2 sent = JsonObjectV2::fromJsonUtf8(m_fixture->requestsTo(address).first().body);
    QCOMPARE(sent.getString(QStringLiteral("customer")), torvinCustomer);
    QCOMPARE(sent.getString(QStringLiteral("name")), QStringLiteral("prijslijst.xlsx"));
    // For the current record the version is left empty and _withVersion is false; a historical one
    // sends "3" and true.
    QCOMPARE(sent.getString(QStringLiteral("version")), historical ? QStringLiteral("3") : QString());
    QCOMPARE(sent.getBoolean(QStringLiteral("_withVersion")), historical);
    QVERIFY(sent.getBoolean(QStringLiteral("_withPhysicalFile")));
    if (historical) {
        // The server keeps only the current content: the historical version is missing and said so.
        QTRY_COMPARE(m_fixture->errors,
            QStringList { QStringLiteral("Version 3 of physical file 'prijslijst.xlsx' does not exist") });
        // Gives a start event sent by mistake time to arrive before the list is found empty.
        QVERIFY(serverRoundTrip());
        QVERIFY(starts.isEmpty());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(starts.size(), 1, 3000);
        QCOMPARE(starts.first().info.componentTag, QStringLiteral("zv-file-content-viewer-app"));
        // The viewer is started with the id of the record, not with the file name.
        QCOMPARE(starts.first().info.payload, sheet);
        QVERIFY(!starts.first().info.modal && !starts.first().info.fullWidth);
    }
    // The handler refers to the local list of starts, so it has to be removed from the bus before
    // that list goes out of scope.
    m_fixture->localBus->_disconnectNamed(this, "start");
}

void TstRecordHistory::contentButtonIsBusyUntilTheServerAnswers_data()
{
    QTest::addColumn<bool>("fails");
    QTest::newRow("the file is there") << false;
    QTest::newRow("the check fails") << true;
}

// While the server has not answered whether the content is there, the button shows a ring in place of its icon,
// keeps the keys and takes no second press; the answer ends that, whatever it is.
void TstRecordHistory::contentButtonIsBusyUntilTheServerAnswers()
{
    QFETCH(bool, fails);
    makeHistory();
    m_host->setLocale(QLocale(QLocale::English));
    ZVHistoryNavigator* nav = navigator();
    m_host->show();
    // Keyboard focus needs an active window; without it the focus checks and key presses below
    // would mean little.
    QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
    auto* icon = nav->findChild<ZVFileContentIcon*>(QStringLiteral("historyContent"));
    QVERIFY(icon);
    // The button may not be there or enabled at once, so this polls, testing the pointer before
    // using it.
    QTRY_VERIFY(icon->button() && icon->button()->isEnabled());
    QList<ZVApplicationStartEvent> starts;
    m_fixture->localBus->ApplicationEventHandling.OnApplicationStart(
        this, "start", [&starts](const ZVApplicationStartEvent& event) { starts << event; });
    const QString address = QStringLiteral("zv.file.persister.exists");
    TestServer& server = m_fixture->server;
    // Holds back answers for this address alone. Other requests are still answered, which the
    // round trip below depends on.
    server.setHoldReplies({ address });
    ZVIconButton* button = icon->button();
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    QTRY_COMPARE(server.heldReplyCount(), 1);
    QVERIFY(icon->isBusy());
    QVERIFY(icon->busyIndicator() && icon->busyIndicator()->isVisible());
    QCOMPARE(icon->tooltipText(), QStringLiteral("Opening file content…"));
    QVERIFY(button->hasFocus());
    // A second key press and a mouse click while busy must send nothing: after a round trip there
    // is still one held request.
    QTest::keyClick(button, Qt::Key_Space);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(serverRoundTrip());
    QCOMPARE(server.heldReplyCount(), 1);

    // The failing answer is set before the release, so that the held request is the one that
    // receives it.
    if (fails)
        server.setFixedReply(address, R"({"status":"error","result":"Disk not mounted"})");
    server.setHoldReplies({});
    server.releaseHeldReplies();
    QTRY_VERIFY(!icon->isBusy());
    // The ring is gone when the answer is in, not merely hidden: the pointer is null again.
    QVERIFY(!icon->busyIndicator());
    QCOMPARE(icon->tooltipText(), QStringLiteral("Display file content"));
    QVERIFY(button->hasFocus());
    if (fails) {
        // A failed check is shown to the user as a missing file; the server's "Disk not mounted"
        // is not in the message. The viewer does not start.
        QTRY_COMPARE(
            m_fixture->errors, QStringList { QStringLiteral("Physical file 'prijslijst.xlsx' does not exist") });
        QVERIFY(starts.isEmpty());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(starts.size(), 1, 3000);
        QVERIFY(m_fixture->errors.isEmpty());
    }
    m_fixture->localBus->_disconnectNamed(this, "start");
}

void TstRecordHistory::legendCountsAndTooltips()
{
    RecordDatabase& db = m_fixture->server.records();
    // The label is itself JSON text inside the definition, with one entry per language, hence the
    // escaped quotes.
    for (const char* definition : { R"({"name":"titel","label":"{\"nl_NL\":\"Titel\",\"en_US\":\"Title\"}"})",
             R"({"name":"prijs","label":"{\"nl_NL\":\"Prijs\",\"en_US\":\"Price\"}"})" }) {
        JsonObjectV2 record = json(definition);
        record.put(QStringLiteral("customer"), torvinCustomer);
        record.put(QStringLiteral("active"), 1);
        record.put(QStringLiteral("inputType"), QStringLiteral("TextInput"));
        db.create(QStringLiteral("MetadataDefinition"), record);
    }
    // The definitions have to be in the store before the legend is built, because its tooltips
    // take the field labels from them.
    QVERIFY(::settle(ServiceRegistry::get<MetadataDefinitionsStore>().actions.fetch.call()));
    // Sorted by operation this gives two changed, two added, none removed and one record change,
    // the move. "/prijs/2" belongs to the field prijs, and "/nergens" is counted although it has
    // no definition.
    const QList<JsonObjectV2> report { json(R"({"op":"replace","path":"/titel","value":"New","previous":"Old"})"),
        json(R"({"op":"replace","path":"/prijs","value":12,"previous":10})"),
        json(R"({"op":"add","path":"/prijs/2","value":null})"), json(R"({"op":"add","path":"/nergens","value":3})"),
        json(R"({"op":"move","path":"/x","from":"/y"})") };
    ZVHistoryLegend legend(report);
    using Group = ZVHistoryLegend::Group;
    QVERIFY(legend.square(Group::added) && legend.square(Group::changed) && legend.square(Group::record));
    // A group without entries gets no square at all.
    QVERIFY(!legend.square(Group::removed));
    // The lines do not follow the report: titel comes first there, but Prijs comes first here.
    QCOMPARE(ZVTooltip::of(legend.square(Group::changed))->message(),
        QStringLiteral("2 Fields changed\n\nPrijs (10 -> 12)\nTitel (Old -> New)"));
    // The price's first entry in the report is its replacement; the field without a definition gets no line.
    QCOMPARE(ZVTooltip::of(legend.square(Group::added))->message(), QStringLiteral("2 Fields added\n\nPrijs (10 -> 12)"));
    QCOMPARE(ZVTooltip::of(legend.square(Group::record))->message(), QStringLiteral("1 Record change"));
    // The heading has a form of its own for none, for one and for several, as "2 Fields changed"
    // above shows.
    QCOMPARE(legend.heading(Group::removed, 0), QStringLiteral("No fields removed"));
    QCOMPARE(legend.heading(Group::added, 1), QStringLiteral("1 Field added"));

    // Taking the report away must remove the squares that were there, not leave the old counts
    // standing.
    legend.setHistoryReport(std::nullopt);
    for (const Group group : { Group::added, Group::removed, Group::changed, Group::record })
        QVERIFY(!legend.square(group));
}

QTEST_MAIN(TstRecordHistory)
#include "tst_record_history.moc"
