/*
 * Drives the sheet for editing list filter rows against a fixture server and a clock that the
 * tests advance by hand. The tests compare three places: the rows in the sheet, the filter handed
 * to the host, and the setting kept at the server. An edit goes from a row's editor to the sheet's
 * rows and from there to the host, with a delay before each step. The callbacks given in open()
 * record what the host receives in fields of the test object. A bed has to be started before a
 * sheet is opened, and the sheet has to go before the bed.
 */
#include "list_filters_fixture.h"
#include "server_round_trip.h"

#include "base/dialogs/zv_saved_set_dialogs.h"
#include "base/sheets/zv_list_filter_edit_sheet.h"
#include "core/metadata/metadata_contract.h"
#include "widgets/filters/zv_list_filter_list.h"
#include "widgets/filters/zv_list_filter_list_item.h"
#include "widgets/filters/zv_list_filter_simple.h"
#include "widgets/metadata/zv_metadata_container_state.h"

#include <pkg_widgets/buttons/zv_icon_button.h>
#include <pkg_widgets/dialog/zv_dialog.h>
#include <pkg_widgets/input/zv_text_input.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

// The sheets are opened with the settings name "files", but their rows are kept under this longer
// key. A test that seeds or reads the server has to use the full key.
const QString setting = QStringLiteral("zv-list-filter-files-Morvelt-vantle");
using Rows = QList<ListFilterObject>;

QStringList describe(const Rows& rows)
{
    QStringList lines;
    for (const ListFilterObject& row : rows)
        lines << row.field().value_or(QStringLiteral("<none>")) + QLatin1Char(' ') + row.condition() + QLatin1Char(' ')
                + row.value().textForm();
    return lines;
}

// Gives the records the rids #31:1 to #31:3, the number being the list size before the append plus
// one. Two of the three names end in ".pdf", so a filter on that keeps 2 records and an empty one
// keeps 3.
QList<DatabaseObject> files()
{
    QList<DatabaseObject> records;
    for (const char* name : { "plan.pdf", "logo.png", "brief.pdf" }) {
        DatabaseObject file;
        file.put(QStringLiteral("@rid"), QStringLiteral("#31:%1").arg(records.size() + 1));
        file.put(QStringLiteral("name"), QString::fromLatin1(name));
        records << file;
    }
    return records;
}

} // namespace

class TstListFilterSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and before each row of a data-driven one. One
    // test object serves the whole run, so counters left from an earlier test would spoil the
    // next.
    void init()
    {
        m_bed = std::make_unique<ListFiltersBed>();
        // When this check fails, Qt Test skips the test function, so no test runs on a bed that
        // did not start.
        QVERIFY(m_bed->start());
        m_calls = 0;
        m_closed = 0;
        m_undone = 0;
        m_hostRows.clear();
    }

    // Also runs after a failed check has returned early and left a sheet open. The sheet is
    // dropped first, so it never outlives the bed it was opened on.
    void cleanup()
    {
        m_sheet.reset();
        m_bed.reset();
    }

    // Nothing stored: one default row, and the host's list is unchanged when it is told 300 ms later.
    void opensWithTheDefaultRow()
    {
        ZVListFilterEditSheet& sheet = open();
        QCOMPARE(describe(sheet.filters()), QStringList({ "name contains " }));
        QCOMPARE(sheet.list()->items().size(), 1);
        // The menu shows the field's label, while the row itself holds the key "name".
        QCOMPARE(sheet.list()->items().first()->fieldMenu()->currentText(), QStringLiteral("Naam"));
        // Loading is done, yet the host has heard nothing: its call waits on a timer of the bed's
        // clock.
        QCOMPARE(m_calls, 0);
        m_bed->clock.timers.advance(300);
        QCOMPARE(m_calls, 1);
        QCOMPARE(m_hostFilter(files(), m_hostRows).size(), 3);
    }

    // Clear leaves one default row; removing the only row too; Add appends one.
    void clearRemoveAdd()
    {
        ZVListFilterEditSheet& sheet = open();
        sheet._ON_AddClick();
        sheet._ON_AddClick();
        QCOMPARE(sheet.list()->items().size(), 3);
        static_cast<QAbstractButton*>(sheet.button(QStringLiteral("clear")))->click();
        QCOMPARE(describe(sheet.filters()), QStringList({ "name contains " }));
        // The default row reads the same before and after the removal, so only the id can show
        // that it was replaced by a new one.
        const QString before = sheet.filters().first().id();
        sheet.list()->items().first()->removeButton()->click();
        QCOMPARE(sheet.filters().size(), 1);
        QVERIFY(sheet.filters().first().id() != before);
        QCOMPARE(sheet.list()->items().size(), 1);
    }

    // Typing in a value editor reaches the host 750 + 300 ms after the last key, once.
    void valueTypingReachesTheHost()
    {
        ZVListFilterEditSheet& sheet = open();
        // Lets the report that follows the opening go out first, so that m_calls counts only what
        // the typing causes.
        m_bed->clock.timers.advance(300);
        m_calls = 0;
        ZVListFilterListItem* item = sheet.list()->items().first();
        QVERIFY(item->valueContainer());
        auto* line = item->valueContainer()->findChild<QLineEdit*>();
        QVERIFY(line);
        QTest::keyClicks(line, QStringLiteral("pdf"));
        // Both delays are walked to their edges. At 749 ms the row is still empty and at 750 it
        // holds "pdf"; 299 ms later the host has no call yet, and the last millisecond, 1050 in
        // total, brings it.
        m_bed->clock.timers.advance(749);
        QCOMPARE(describe(sheet.filters()), QStringList({ "name contains " }));
        m_bed->clock.timers.advance(1);
        QCOMPARE(describe(sheet.filters()), QStringList({ "name contains pdf" }));
        m_bed->clock.timers.advance(299);
        QCOMPARE(m_calls, 0);
        m_bed->clock.timers.advance(1);
        QCOMPARE(m_calls, 1);
        QCOMPARE(m_hostFilter(files(), m_hostRows).size(), 2);
        // A long further wait shows that the three key strokes left no second report behind.
        m_bed->clock.timers.advance(5000);
        QCOMPARE(m_calls, 1);
    }

    // Two rows edited within 750 ms: neither report supersedes the other.
    void twoRowsEditedTogether()
    {
        ZVListFilterEditSheet& sheet = open();
        sheet._ON_AddClick();
        const QList<ZVListFilterListItem*> items = sheet.list()->items();
        items.at(0)->_ON_ConditionSelectionChanged(QStringLiteral("endsWith"));
        // The second edit comes 200 ms into the first row's wait, so the two fall due at 750 and
        // 950 ms. With one pending report shared by all rows, "endsWith" would be lost.
        m_bed->clock.timers.advance(200);
        items.at(1)->_ON_ConditionSelectionChanged(QStringLiteral("notContains"));
        m_bed->clock.timers.advance(2000);
        QCOMPARE(describe(sheet.filters()), QStringList({ "name endsWith ", "name notContains " }));
        QCOMPARE(describe(m_hostRows), QStringList({ "name endsWith ", "name notContains " }));
    }

    // Apply stores the rows at the server; the next opening brings them back and applies them.
    void applyKeepsTheRows()
    {
        ZVListFilterEditSheet& sheet = open();
        // Hands the rows over directly, past the editors and their 750 ms. The fixed id makes the
        // stored text predictable.
        sheet._ON_FiltersChanged({ ListFilterObject(QStringLiteral("name"), QStringLiteral("endsWith"), JsonValue(".pdf"),
            QStringLiteral("r1")) });
        static_cast<QAbstractButton*>(sheet.button(QStringLiteral("apply")))->click();
        // Closing does not wait for the server: the callback has run when click() returns, while
        // the stored text has to be polled for.
        QCOMPARE(m_closed, 1);
        QTRY_VERIFY(m_bed->stored(setting));
        // The rows are JSON text inside a JSON string, hence the double escaping. The comparison
        // is on the exact text, so the order field, condition, value, id matters too.
        const QString expected = QStringLiteral(
            "{\"value\":\"[{\\\"field\\\":\\\"name\\\",\\\"condition\\\":\\\"endsWith\\\",\\\"value\\\":\\\".pdf\\\",\\\"id\\\":\\\"r1\\\"}]\"}");
        QCOMPARE(*m_bed->stored(setting), expected);
        // open() builds the new sheet before unique_ptr::reset() deletes the old one. Dropping the
        // old sheet here keeps the two from existing together.
        m_sheet.reset();
        m_calls = 0;
        ZVListFilterEditSheet& again = open();
        QCOMPARE(describe(again.filters()), QStringList({ "name endsWith .pdf" }));
        m_bed->clock.timers.advance(300);
        QCOMPARE(m_calls, 1);
        QCOMPARE(m_hostFilter(files(), m_hostRows).size(), 2);
    }

    // Undo after two unapplied changes brings back the applied rows and re-applies them at once; Cancel does the
    // same and closes.
    void undoAndCancel_data()
    {
        // The name serves twice: it finds the button to click and selects which callback count has
        // to be 1.
        QTest::addColumn<QString>("button");
        QTest::newRow("undo") << "undo";
        QTest::newRow("cancel") << "cancel";
    }

    void undoAndCancel()
    {
        QFETCH(QString, button);
        // Has to be stored before the sheet opens, as these are the applied rows that both buttons
        // go back to.
        m_bed->store(setting,
            QStringLiteral("{\"value\":\"[{\\\"field\\\":\\\"name\\\",\\\"condition\\\":\\\"contains\\\",\\\"value\\\":\\\"plan\\\",\\\"id\\\":\\\"r1\\\"}]\"}"));
        ZVListFilterEditSheet& sheet = open();
        sheet._ON_AddClick();
        sheet.list()->items().first()->_ON_ConditionSelectionChanged(QStringLiteral("equals"));
        // 1100 ms covers 750 + 300, so the unapplied change has already reached the host when the
        // button is clicked.
        m_bed->clock.timers.advance(1100);
        QCOMPARE(describe(sheet.filters()), QStringList({ "name equals plan", "name contains " }));
        m_calls = 0;
        static_cast<QAbstractButton*>(sheet.button(button))->click();
        QTRY_VERIFY(!sheet.isBusy());
        QCOMPARE(describe(sheet.filters()), QStringList({ "name contains plan" }));
        QCOMPARE(m_calls, 1);
        QCOMPARE(describe(m_hostRows), QStringList({ "name contains plan" }));
        QCOMPARE(m_undone, button == QLatin1String("undo") ? 1 : 0);
        QCOMPARE(m_closed, button == QLatin1String("cancel") ? 1 : 0);
        // The editor shows the restored row, not the unapplied change.
        QCOMPARE(sheet.list()->items().first()->conditionMenu()->currentText(), QStringLiteral("contains"));
        // The restored rows must not be reported a second time by a timer that is still running.
        m_bed->clock.timers.advance(1000);
        QCOMPARE(m_calls, 1);
    }

    // While the kept rows load the sheet takes no input: Apply neither stores nor closes.
    void busyWhileLoading()
    {
        m_bed->store(setting,
            QStringLiteral("{\"value\":\"[{\\\"field\\\":\\\"name\\\",\\\"condition\\\":\\\"contains\\\",\\\"value\\\":\\\"plan\\\",\\\"id\\\":\\\"r1\\\"}]\"}"));
        // Held replies keep the sheet in its loading state. open(false) is needed with them, since
        // waiting for the sheet to become idle would time out.
        m_bed->fixture.server.setStallReplies(true);
        ZVListFilterEditSheet& sheet = open(false);
        QVERIFY(sheet.isBusy());
        QVERIFY(sheet.frame()->isBusy());
        sheet._ON_ApplyClick();
        // This click must leave no trace either: after loading, only the one stored row is there.
        sheet._ON_AddClick();
        QCOMPARE(m_closed, 0);
        m_bed->fixture.server.setStallReplies(false);
        m_bed->fixture.server.releaseStalledReplies();
        QTRY_VERIFY(!sheet.isBusy());
        QCOMPARE(describe(sheet.filters()), QStringList({ "name contains plan" }));
        // The same call that had no effect before now closes the sheet, so it was the busy state
        // that held it back.
        sheet._ON_ApplyClick();
        QCOMPARE(m_closed, 1);
    }

    // Rows that cannot be read load as one default row, with a warning naming the setting; nothing is written.
    void unreadableRows_data()
    {
        // The rows fail at different depths: the text itself, the elements inside "value", and
        // "value" being absent.
        QTest::addColumn<QString>("stored");
        QTest::newRow("not JSON") << "rows";
        QTest::newRow("rows that are no objects") << "{\"value\":\"[1,2]\"}";
        QTest::newRow("no value") << "{\"other\":1}";
    }

    void unreadableRows()
    {
        QFETCH(QString, stored);
        m_bed->store(setting, stored);
        // Only the text that is no JSON logs two critical messages as well. An expected message
        // that never comes fails the test, so they are registered for that case alone.
        if (!stored.startsWith(QLatin1Char('{'))) {
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral(".*")));
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral(".*")));
        }
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(QStringLiteral("The setting ") + setting + QStringLiteral(" holds no filter rows")));
        ZVListFilterEditSheet& sheet = open();
        QCOMPARE(describe(sheet.filters()), QStringList({ "name contains " }));
        // Gives a write that was already sent the time to arrive; without it the next check could
        // pass too early.
        QVERIFY(serverRoundTrip());
        QCOMPARE(m_bed->stored(setting), std::optional<QString>(stored));
    }

    // A chosen field is cleared by typing in the field's search box; the menu then shows "--" and is narrowed.
    void fieldSearchClearsTheField()
    {
        ZVListFilterEditSheet& sheet = open();
        ZVListFilterListItem* item = sheet.list()->items().first();
        const int all = item->fieldMenu()->count();
        QTest::keyClicks(item->fieldSearch()->input()->lineEdit(), QStringLiteral("datum"));
        m_bed->clock.timers.advance(300);
        // The field is absent, not an empty string. The item's own filter() shows this before the
        // sheet's rows follow.
        QCOMPARE(item->filter().field(), std::optional<QString>());
        QCOMPARE(item->fieldMenu()->currentText(), QStringLiteral("--"));
        QVERIFY(item->fieldMenu()->count() < all);
        QCOMPARE(item->fieldMenu()->count(), 4); // "--", Verschijningsdatum, Afgiftedatum, Einddatum
        // A row without a field has no value editor; choosing a field below creates one again.
        QVERIFY(!item->valueContainer());
        item->_ON_FieldSelectionChanged(QStringLiteral("afgiftedatum"));
        QVERIFY(item->valueContainer());
        // The sheet's copy of the row follows the item after 750 ms. The condition "contains"
        // survives the change of field.
        m_bed->clock.timers.advance(750);
        QCOMPARE(describe(sheet.filters()), QStringList({ "afgiftedatum contains " }));
    }

    // Loading a saved set replaces all rows.
    void loadReplacesTheRows()
    {
        // Saved sets have a key of their own: a prefix followed by the full key of this list's
        // rows.
        m_bed->store(QStringLiteral("zv-list-filter-edit-saved-zv-list-filter-files-Morvelt-vantle"),
            QStringLiteral("{\"definitions\":[{\"active\":1,\"name\":\"pdf\",\"filters\":[{\"field\":\"name\",\"condition\":\"endsWith\","
                           "\"value\":\".pdf\",\"id\":\"p1\"},{\"field\":\"titel\",\"condition\":\"contains\",\"value\":\"x\",\"id\":\"p2\"}]}]}"));
        // This test does not use the helper open(), so m_sheet stays empty and no host callbacks
        // are connected.
        QWidget window;
        window.resize(1200, 800);
        window.show();
        // Opened as hosts open it: at the bottom of the window, modally.
        ZVListFilterEditSheet& sheet = *ZVListFilterEditSheet::open(&window, { .cookieSettingsName = QStringLiteral("files") });
        QTRY_VERIFY(!sheet.isBusy());
        QVERIFY(sheet.isVisible());
        // The lower edge of the sheet lies 40 pixels above that of the window: at a height of 800,
        // y is 760.
        QCOMPARE(sheet.mapTo(&window, QPoint(0, sheet.height())).y(), window.height() - 40);
        sheet._ON_AddClick();
        sheet._ON_LoadClick();
        ZVListFilterEditLoadDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = window.findChild<ZVListFilterEditLoadDialog*>()));
        // entries() needs the loaded settings, and first() below must not be called on an empty
        // list.
        QTRY_VERIFY(dialog->isCookieSettingsDone());
        dialog->_ON_ItemClick(dialog->entries().first());
        dialog->_ON_ApplyClick();
        m_bed->clock.timers.advance(500);
        QTRY_COMPARE(describe(sheet.filters()), QStringList({ "name endsWith .pdf", "titel contains x" }));
        QCOMPARE(sheet.list()->items().size(), 2);
    }

private:
    // The returned reference holds until the next open() or m_sheet.reset(). The callbacks capture
    // this object and count into its fields.
    ZVListFilterEditSheet& open(bool waitForLoad = true, QWidget* parent = nullptr)
    {
        m_sheet.reset(new ZVListFilterEditSheet({ .cookieSettingsName = QStringLiteral("files"),
            .onListFilter =
                [this](const ZVListFilterEditSheet::RecordFilter& filter) {
                    ++m_calls;
                    m_hostFilter = filter;
                    // m_sheet is assigned only after the constructor has returned, so a report
                    // made during construction finds no sheet here if none was open before.
                    m_hostRows = m_sheet ? m_sheet->filters() : Rows {};
                },
            .onClose = [this] { ++m_closed; },
            .onSaved = [] {},
            .onUndone = [this] { ++m_undone; } }, parent));
        // On a timeout QTRY_VERIFY leaves with a plain return, which a function returning a
        // reference cannot have. The lambda takes that return; the failure is recorded and the
        // caller still gets its sheet.
        if (waitForLoad)
            [&] { QTRY_VERIFY(!m_sheet->isBusy()); }();
        return *m_sheet;
    }

    std::unique_ptr<ListFiltersBed> m_bed;
    // Declared after m_bed and therefore destroyed before it, the same order as in cleanup().
    std::unique_ptr<ZVListFilterEditSheet> m_sheet;
    // The latest filter the host was given: it takes records and returns those that pass. Call it
    // only after a report has arrived.
    ZVListFilterEditSheet::RecordFilter m_hostFilter;
    Rows m_hostRows;
    int m_calls = 0;
    int m_closed = 0;
    int m_undone = 0;
};

// Creates a QApplication, which the widgets need. The moc file is included below because the
// Q_OBJECT class is defined in a source file.
QTEST_MAIN(TstListFilterSheet)
#include "tst_list_filter_sheet.moc"
