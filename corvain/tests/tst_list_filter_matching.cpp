/*
 * Tests list filtering at two levels: the row conditions that ZVListFilterEditSheetState applies
 * to a list of records, and the search box ZVListFilterSimple that turns typed text into a filter
 * function. The static functions are called directly on small made-up records; the box is driven
 * through key clicks, button clicks and its own handlers. Debounced calls run on a manual clock,
 * so time moves only when a test advances it. A message handler collects the sheet's log lines
 * during a test, because the number of lines is part of the expected result. The cleanup after a
 * test resets both the line store and the default clock.
 */
#include "base/sheets/zv_list_filter_edit_sheet_state.h"
#include "widgets/filters/list_filter_conditions.h"
#include "widgets/filters/zv_list_filter_simple.h"

#include <pkg_core/factories/zv_uuid_factory.h>
#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_rate_limit/zv_call_debouncer.h>
#include <pkg_rate_limit/zv_timer_source.h>
#include <pkg_themes/qt/zv_active_theme.h>
#include <pkg_widgets/buttons/zv_icon_button.h>
#include <pkg_widgets/input/zv_text_input.h>

#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>

#include <memory>

namespace {

using Records = QList<DatabaseObject>;
using Rows = QList<ListFilterObject>;

DatabaseObject record(std::initializer_list<std::pair<QString, JsonValue>> entries)
{
    DatabaseObject made;
    for (const auto& [key, value] : entries)
        made.put(key, value);
    return made;
}

// Records told apart by their "@rid"; the names of the records that came through.
QStringList names(const Records& records)
{
    QStringList found;
    for (const DatabaseObject& each : records)
        found << each.getString(QStringLiteral("name"), QStringLiteral("<none>"));
    return found;
}

Records named(const QStringList& list)
{
    Records made;
    int i = 0;
    // The counter goes up before use, so the ids run from #9:1 in list order and two records with
    // the same name still differ.
    for (const QString& name : list)
        made << record({ { "@rid", QStringLiteral("#9:%1").arg(++i) }, { "name", name } });
    return made;
}

ListFilterObject row(const QString& field, const QString& condition, const JsonValue& value)
{
    // A new id per call means that two rows with the same field, condition and value still carry
    // different ids. The factory is registered in initTestCase, which runs before the _data slots
    // that build rows.
    return ListFilterObject(field, condition, value, ZVUuidFactory::instance().newUuid());
}

// Keeps the debug lines of the sheet's logger.
QStringList* s_lines = nullptr;
// The handler that was active before keepLines. Messages that are not kept go on to it, so Qt Test
// still sees them.
QtMessageHandler s_previous = nullptr;
void keepLines(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Only the category decides, not the message type, so a warning from the same logger would
    // count as a line too. Between tests s_lines is null and the message is passed on instead.
    if (s_lines && context.category && QLatin1String(context.category) == QLatin1String("ZVListFilterEditSheet")) {
        s_lines->append(message);
        return;
    }
    s_previous(type, context, message);
}

} // namespace

class TstListFilterMatching : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Runs once, before the tests and their _data slots, so what it registers is there when
        // the tables are built.
        ServiceRegistry::registerSingleton<ZVUuidFactory>(std::make_unique<ZVUuidFactory>());
        // Debug output of this category has to be enabled, or the messages would never reach the
        // handler and the expected line counts would come out as 0.
        QLoggingCategory::setFilterRules(QStringLiteral("ZVListFilterEditSheet.debug=true"));
        s_previous = qInstallMessageHandler(&keepLines);
    }

    // Called before each data row, but after the _data slot, so lines logged while a table is
    // built do not count.
    void init() { s_lines = &m_lines; }
    void cleanup()
    {
        // Collecting stops before the store is emptied, and the next data row starts counting at 0
        // again.
        s_lines = nullptr;
        m_lines.clear();
        // The manual clocks are local to the tests and already destroyed at this point, so the
        // default must not go on pointing at one. This also holds when a test returned early on a
        // failed check.
        ZVTimerSource::setDefault(nullptr);
    }

    // Every condition holds, fails, and meets a record without the field ("null").
    void conditions_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("field"); // "<missing>": the record lacks it
        QTest::addColumn<bool>("kept");
        const QString missing = QStringLiteral("<missing>");
        // The order is condition, row value, record field, kept. A missing field is compared as
        // the text "null": "ul" is found in it, "nu" starts it, and it sorts before "o" but not
        // after "z". Case is ignored, also in the ordering, so "b" is not greater than "B" while
        // "C" is. "90" is not less than "9", because a longer text sorts after its own beginning.
        const QList<std::tuple<QString, QString, QString, bool>> cases {
            { "contains", "AB", "xaby", true }, { "contains", "AB", "a-b", false }, { "contains", "x", missing, false },
            { "contains", "ul", missing, true },
            { "equals", "abc", "ABC", true }, { "equals", "abc", "abcd", false }, { "equals", "null", missing, true },
            { "startsWith", "ab", "Abc", true }, { "startsWith", "b", "abc", false },
            { "startsWith", "nu", missing, true },
            { "endsWith", "BC", "abc", true }, { "endsWith", "ab", "abc", false }, { "endsWith", "x", missing, false },
            { "notContains", "q", "abc", true }, { "notContains", "B", "abc", false },
            { "notContains", "x", missing, true },
            { "notEquals", "x", "abc", true }, { "notEquals", "ABC", "abc", false }, { "notEquals", "x", missing, true },
            { "notStartsWith", "b", "abc", true }, { "notStartsWith", "A", "abc", false },
            { "notStartsWith", "nu", missing, false },
            { "notEndsWith", "a", "abc", true }, { "notEndsWith", "C", "abc", false },
            { "notEndsWith", "x", missing, true },
            // Texts, never numbers: "10" sorts before "9".
            { "lessThan", "9", "10", true }, { "lessThan", "9", "90", false }, { "lessThan", "o", missing, true },
            { "greaterThan", "B", "c", true }, { "greaterThan", "B", "C", true }, { "greaterThan", "B", "b", false },
            { "greaterThan", "z", missing, false },
        };
        for (const auto& [condition, value, field, kept] : cases)
            QTest::addRow("%s %s on %s", qPrintable(condition), qPrintable(value), qPrintable(field))
                << condition << value << field << kept;
    }

    void conditions()
    {
        QFETCH(QString, condition);
        QFETCH(QString, value);
        QFETCH(QString, field);
        QFETCH(bool, kept);
        // The record has an id and a name in any case, so in the "<missing>" rows only the tested
        // field is absent.
        DatabaseObject tested = record({ { "@rid", "#9:1" }, { "name", "tested" } });
        if (field != QLatin1String("<missing>"))
            tested.put(QStringLiteral("code"), field);
        const Records result
            = ZVListFilterEditSheetState::doApplyFilter({ tested }, Rows { row(QStringLiteral("code"), condition, value) });
        QCOMPARE(result.size(), kept ? 1 : 0);
    }

    void conditionListInMenuOrder()
    {
        // The comparison covers the order as well as the contents, so a new condition has to be
        // added here at its place in the menu.
        QCOMPARE(ListFilterConditions::toList(),
            QStringList({ "contains", "equals", "startsWith", "endsWith", "notContains", "notEquals", "notStartsWith",
                "notEndsWith", "lessThan", "greaterThan" }));
    }

    // Rows that do not take part, and what comes back without any.
    void rowsThatFilterNothing_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<int>("debugLines");
        const QStringList all { "xaby", "ABC", "a-b", "" };
        QTest::newRow("the untouched default row, silently") << Rows { ZVListFilterEditSheetState::defaultRow() } << all << 0;
        // None of the names contains n_v_t, so getting all four back shows that the row was
        // skipped rather than applied. The skip costs one debug line.
        QTest::newRow("value n_v_t") << Rows { row("name", "contains", "n_v_t") } << all << 1;
        QTest::newRow("unknown condition between") << Rows { row("name", "between", "a") } << all << 1;
        QTest::newRow("no field") << Rows { ListFilterObject(std::nullopt, "contains", JsonValue("a"), "1") } << all << 1;
        // The silence holds for a single default row only; two of them filter nothing either, but
        // log one line each.
        QTest::newRow("two blank rows are no default row")
            << Rows { ZVListFilterEditSheetState::defaultRow(), ZVListFilterEditSheetState::defaultRow() } << all << 2;
        // The missing field reads as "null", which has no "q", so this row does take part and
        // drops the four records.
        QTest::newRow("a field no record has drops all") << Rows { row("nowhere", "contains", "q") } << QStringList {} << 1;
        // Rows combine with "and". The first keeps xaby, ABC and a-b, as case is ignored; the
        // second then drops a-b for its final b. The empty name already fails the first.
        QTest::newRow("two rows both hold")
            << Rows { row("name", "contains", "a"), row("name", "notEndsWith", "b") } << QStringList { "xaby", "ABC" }
            << 2;
    }

    void rowsThatFilterNothing()
    {
        QFETCH(Rows, rows);
        QFETCH(QStringList, kept);
        QFETCH(int, debugLines);
        const Records records = named({ "xaby", "ABC", "a-b", "" });
        const Records result = ZVListFilterEditSheetState::doApplyFilter(records, rows);
        QCOMPARE(names(result), kept);
        QCOMPARE(m_lines.size(), debugLines);
        // With rows the answer is a list of its own.
        QVERIFY(!result.isSharedWith(records) || result.isEmpty());
    }

    void withoutRowsTheSameListComesBack()
    {
        const Records records = named({ "a", "b" });
        // isSharedWith is true only while both lists use the same storage, so this proves more
        // than equal contents: nothing was copied or rebuilt. A left-out second argument and an
        // empty list act alike.
        QVERIFY(ZVListFilterEditSheetState::doApplyFilter(records).isSharedWith(records));
        QVERIFY(ZVListFilterEditSheetState::doApplyFilter(records, Rows {}).isSharedWith(records));
        QVERIFY(m_lines.isEmpty());
    }

    void storedFormRoundTrip()
    {
        // The second row covers two special cases: a field that is not set is written as an empty
        // text, and the number 7 is written without quotes and comes back as a number.
        const Rows rows { row("name", "contains", "ab"), ListFilterObject(std::nullopt, "equals", JsonValue(7), "r2") };
        const QString text = ZVListFilterEditSheetState::rowsToJsonText(rows);
        // The id of the first row is newly made on each run, so the text is checked by its
        // beginning and its end, not as a whole.
        QVERIFY(text.startsWith(QStringLiteral("[{\"field\":\"name\",\"condition\":\"contains\",\"value\":\"ab\",\"id\":")));
        QVERIFY(text.endsWith(QStringLiteral("{\"field\":\"\",\"condition\":\"equals\",\"value\":7,\"id\":\"r2\"}]")));
        const std::optional<Rows> back = ZVListFilterEditSheetState::rowsFromJsonText(text);
        // This check returns from the test on failure, so the optional is not dereferenced below
        // when the text could not be read.
        QVERIFY(back);
        QCOMPARE(back->size(), 2);
        QCOMPARE(back->at(0), rows.at(0));
        QCOMPARE(back->at(1).value(), JsonValue(7));
        // Text that is valid JSON but of the wrong shape gives no rows at all: an array with an
        // element that is no object, and an object in place of the array.
        QVERIFY(!ZVListFilterEditSheetState::rowsFromJsonText(QStringLiteral("[1, {}]")));
        QVERIFY(!ZVListFilterEditSheetState::rowsFromJsonText(QStringLiteral("{\"a\": 1}")));
        QCOMPARE(ZVListFilterEditSheetState::settingsName("files", "Morvelt"), QStringLiteral("zv-list-filter-files-Morvelt"));
    }

    // The search text of the box: values joined by ",", the label text and the name marker.
    void searchTexts_data()
    {
        QTest::addColumn<DatabaseObject>("tested");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("labelled");
        QTest::addColumn<bool>("kept");
        const auto file = [](const QString& name) {
            return record({ { "@class", "File" }, { "name", name }, { "code", "A" }, { "size", 12 } });
        };
        QTest::newRow("a value in another case") << file("plan") << "PLAN" << false << true;
        // Values are joined in the order in which the record was filled, so code "A" and size 12
        // give "a,12" and a search text may run across the comma.
        QTest::newRow("across two joined values") << file("plan") << "a,12" << false << true;
        // The search text is not trimmed: no value has a blank before "plan", so the leading blank
        // makes the match fail.
        QTest::newRow("a blank is part of the text") << file("plan") << " plan" << false << false;
        QTest::newRow("nothing matches") << file("plan") << "zz" << false << false;
        QTest::newRow("the label text") << file("plan") << "LABEL-X" << true << true;
        // A file without a usable name, whether absent, empty or "--", comes through for any text.
        // A LogEntry has no such exception and must match by its values.
        QTest::newRow("no name passes every text") << record({ { "@class", "File" }, { "code", "q" } }) << "zz" << false << true;
        QTest::newRow("the name -- passes") << file("--") << "zz" << false << true;
        QTest::newRow("an empty name passes") << file("") << "zz" << false << true;
        QTest::newRow("a log entry without a name does not")
            << record({ { "@class", "LogEntry" }, { "message", "started" } }) << "zz" << false << false;
        QTest::newRow("a log entry matches by its values")
            << record({ { "@class", "LogEntry" }, { "message", "Started" } }) << "start" << false << true;
        // Each kind of value in its text form, lower-cased by the Unicode rules.
        const auto rich = record({ { "@class", "File" }, { "name", "ÄRGER Über" }, { "count", -42 },
            { "done", true }, { "ratio", 0.5 }, { "tags", JsonValue::list({ "Rood", "Blauw" }) },
            { "note", "Vak --EMPTY-- hier" } });
        QTest::newRow("non-ASCII letters in another case") << rich << "ärger über" << false << true;
        QTest::newRow("part of a non-ASCII value") << rich << "ber" << false << true;
        QTest::newRow("a negative integer") << rich << "-42" << false << true;
        QTest::newRow("a boolean") << rich << "TRUE" << false << true;
        QTest::newRow("a real") << rich << "0.5" << false << true;
        QTest::newRow("inside a list value") << rich << "blauw" << false << true;
        QTest::newRow("the marker inside a value passes every text") << rich << "zz" << false << true;
        // The label follows the last value after a comma, so 12 and Label-X join to "12,label-x".
        QTest::newRow("from the last value into the label") << file("plan") << "12,label" << true << true;
        QTest::newRow("a text longer than every value") << file("plan") << "planplanplan" << false << false;
    }

    void searchTexts()
    {
        QFETCH(DatabaseObject, tested);
        QFETCH(QString, text);
        QFETCH(bool, labelled);
        QFETCH(bool, kept);
        // Both branches must have the same type, so the lambda is wrapped by hand. The other
        // branch is an empty function, which leaves the label out of the search text.
        ZVListFilterSimple box({ .labelProvider = labelled ? ZVListFilterSimple::LabelProvider(
                                                      [](const DatabaseObject&) { return QStringLiteral("Label-X"); })
                                                : ZVListFilterSimple::LabelProvider() });
        // The text counts at once for the filter, with no wait for the debounce. The next two
        // checks ask for the same answer, first for one record and then through the list function.
        box._ON_Change(text);
        QCOMPARE(box.filterImpl(tested), kept);
        QCOMPARE(box.doApplyFilter()({ tested }, std::nullopt).size(), kept ? 1 : 0);
    }

    void searchTextForm()
    {
        ZVListFilterSimple box({ .labelProvider = [](const DatabaseObject&) { return QStringLiteral("Lbl"); } });
        // A null value takes part as the text "null". The label comes after the values, and the
        // last place stays empty when there is a name, or holds the marker when there is none.
        QCOMPARE(box._itemValuesAsString(record({ { "name", "Plan" }, { "n", JsonValue() } })),
            QStringLiteral("1,plan,null,lbl,"));
        QCOMPARE(box._itemValuesAsString(record({ { "code", "X" } })), QStringLiteral("1,x,lbl,--empty--"));
    }

    // The 25-high box keeps room for its text, also after a new theme or language laid its field out again; the
    // hint follows the language, and no label row takes the text's room.
    void textFitsTheBox_data()
    {
        QTest::addColumn<bool>("newLanguage");
        QTest::addColumn<QString>("hint");
        QTest::newRow("a new theme") << false << "tekst";
        QTest::newRow("another language") << true << "text";
    }
    void textFitsTheBox()
    {
        QFETCH(bool, newLanguage);
        QFETCH(QString, hint);
        // The Dutch default has to be set before the box is built, because the hint takes its
        // language from it. The guard sets en_US again even when a check returns early.
        QLocale::setDefault(QLocale(QStringLiteral("nl_NL")));
        const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); });
        ZVListFilterSimple box({ .width = 200 });
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        if (newLanguage) {
            QLocale::setDefault(QLocale(QStringLiteral("en_US")));
            QEvent change(QEvent::LanguageChange);
            // sendEvent handles the event before it returns and does not take ownership, so a
            // local event will do and the new layout can be checked straight away.
            QCoreApplication::sendEvent(&box, &change);
        } else {
            // Setting the current theme once more is enough to have the box lay itself out again;
            // the language, and with it the Dutch hint, stays as it was.
            ZVActiveTheme::instance().setTheme(ZVActiveTheme::theme());
        }
        // Looked up only after the change, so that the checks apply to the line edit the box has
        // now.
        QLineEdit* line = box.findChild<QLineEdit*>();
        QVERIFY(line);
        QCOMPARE(line->placeholderText(), hint);
        QVERIFY(!box.input()->decorated()->decoration().labelText);
        line->setText(QStringLiteral("tekst"));
        QVERIFY2(line->contentsRect().height() >= line->fontMetrics().height(),
            qPrintable(QStringLiteral("%1 px for text %2 px high")
                           .arg(line->contentsRect().height())
                           .arg(line->fontMetrics().height())));
    }

    // Five keys under 300 ms apart give one call, 300 ms after the last; Clear delivers even on an empty box.
    void typingIsDebounced()
    {
        ZVManualTimerSource clock;
        ZVTimerSource::setDefault(&clock);
        QWidget host;
        QList<qint64> calls;
        ZVListFilterSimple::RecordFilter last;
        auto* box = new ZVListFilterSimple(
            { .onChange =
                    [&](const ZVListFilterSimple::RecordFilter& filter) {
                        calls << clock.now();
                        last = filter;
                    } },
            &host);
        QLineEdit* line = box->input()->lineEdit();
        for (const char key : QByteArrayLiteral("plan.")) {
            if (!key)
                break;
            QTest::keyClick(line, key);
            // The keys fall at 0, 200, 400, 600 and 800 ms. Every new key restarts the wait, so at
            // 1000 ms nothing has been called; the single call comes at 800 + 300 = 1100.
            clock.advance(200);
        }
        QCOMPARE(calls, QList<qint64>({}));
        clock.advance(100);
        QCOMPARE(calls, QList<qint64>({ 1100 }));
        QCOMPARE(box->text(), QStringLiteral("plan."));
        const Records records = named({ "plan.pdf", "other" });
        QCOMPARE(names(last(records, std::nullopt)), QStringList({ "plan.pdf" }));

        box->clearButton()->click();
        QCOMPARE(line->text(), QString());
        clock.advance(300);
        QCOMPARE(calls.size(), 2);
        // With an empty text the filter hands back the list it was given, sharing its storage,
        // instead of building a new one.
        QVERIFY(last(records, std::nullopt).isSharedWith(records));
        // The box is already empty, so no text changes here, yet the click still leads to a third
        // call.
        box->clearButton()->click();
        clock.advance(300);
        QCOMPARE(calls.size(), 3);
    }

    // The handed-out function keeps the text once the box is gone; a call pending then still comes.
    void functionOutlivesTheBox()
    {
        ZVManualTimerSource clock;
        ZVTimerSource::setDefault(&clock);
        QWidget host;
        ZVListFilterSimple::RecordFilter last;
        auto* box = new ZVListFilterSimple({ .onChange = [&](const ZVListFilterSimple::RecordFilter& f) { last = f; } }, &host);
        box->_ON_Change(QStringLiteral("oth"));
        // The box goes while its call is still waiting, so delivery must not depend on the box
        // being alive. After 300 ms the callback gets a filter that still knows "oth".
        delete box;
        clock.advance(300);
        QVERIFY(last);
        QCOMPARE(names(last(named({ "plan", "other" }), std::nullopt)), QStringList({ "other" }));
    }

    // Enter and the search button ask onSearch, debounced, with the current text; without onSearch nothing happens.
    void explicitSearch()
    {
        ZVManualTimerSource clock;
        ZVTimerSource::setDefault(&clock);
        QStringList searched;
        ZVListFilterSimple box({ .onSearch = [&](const QString& text) { searched << text; } });
        QTest::keyClicks(box.input()->lineEdit(), QStringLiteral("ab"));
        QTest::keyClick(box.input()->lineEdit(), Qt::Key_Return);
        // Enter and the button fall within the same 300 ms, so they merge into one search.
        box.searchButton()->click();
        clock.advance(300);
        QCOMPARE(searched, QStringList({ "ab" }));
        ZVListFilterSimple quiet({});
        quiet._ON_Search();
        // The debouncer is shared between boxes. The count can be 0 here only because the clock
        // was advanced above, which delivered what the first box had waiting.
        QCOMPARE(ZVCallDebouncer::instance().pendingCount(), 0);
    }

private:
    // Lines logged by the current data row. The message handler is a plain function and reaches
    // this list through s_lines, which points to it only between init and cleanup.
    QStringList m_lines;
};

QTEST_MAIN(TstListFilterMatching)
#include "tst_list_filter_matching.moc"
