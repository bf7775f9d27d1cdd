/*
 * Drives the dialogs that load and save named sets of list filters and list fields, against a test
 * server and with hand-driven timers. A test puts a JSON text under a setting name where it needs
 * one, opens a dialog and waits for isCookieSettingsDone() before it reads entries() or answers.
 * Two clocks are at work: the QTRY_ macros run the real event loop so that server replies arrive,
 * while the 500 ms before a dialog answers pass only when m_bed->clock.timers is advanced. What
 * was saved is checked in the server's stored text, not in the dialog that wrote it.
 */
#include "list_filters_fixture.h"
#include "server_round_trip.h"

#include "base/dialogs/zv_saved_set_dialogs.h"
#include "widgets/buttons/zv_labelled_button.h"
#include "widgets/zv_listbox.h"

#include <pkg_widgets/dialog/zv_dialog.h>
#include <pkg_widgets/input/zv_text_input.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

// The filter dialogs get this text as their argument, and filterSets contains it whole. Change
// both together, or the tests store under a name the dialogs do not read.
const QString host = QStringLiteral("zv-list-filter-files-Morvelt");
const QString filterSets = QStringLiteral("zv-list-filter-edit-saved-zv-list-filter-files-Morvelt-vantle");
// The field dialogs are given files-Morvelt, without the longer prefix that host carries, and that
// text is the middle part of this name.
const QString fieldSets = QStringLiteral("zv-list-field-select-saved-files-Morvelt-vantle");

// Keeps the order of entries(). An entry without a name adds an empty string, so the list is as
// long as entries() and an index in one fits the other.
QStringList entryNames(const ZVSavedSetDialog& dialog)
{
    QStringList names;
    for (const DatabaseObject& entry : dialog.entries())
        names << entry.getString(QStringLiteral("name"));
    return names;
}

// The names of the sets stored at the server, in stored order.
QStringList storedNames(const std::optional<QString>& value)
{
    QStringList names;
    // Nothing stored and a stored text without sets both give an empty list. A test that must tell
    // them apart looks at the optional itself.
    if (!value)
        return names;
    const JsonObjectV2 settings = JsonObjectV2::fromJsonString(*value);
    for (const JsonObjectV2& entry : settings.getObjects(QStringLiteral("definitions")))
        names << entry.getString(QStringLiteral("name"));
    return names;
}

// The row's id is made from the value, "first" giving "r-first", so two calls with one text build
// equal rows. savedTwiceAndRenamed() relies on that when it compares an answer with a second
// rows(value).
QList<ListFilterObject> rows(const QString& value)
{
    return { ListFilterObject(QStringLiteral("name"), QStringLiteral("contains"), JsonValue(value), QStringLiteral("r-") + value) };
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and each data row, so no stored
// setting or advanced time carries over from one to the next.
class TstSavedSets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_bed = std::make_unique<ListFiltersBed>();
        // A failed check in init() makes Qt Test skip the test function, so no test runs on a bed
        // that did not start.
        QVERIFY(m_bed->start());
    }

    void cleanup() { m_bed.reset(); }

    // Stored sets come in sorted by name, code unit by code unit; entries that are no objects have no name.
    void loadedInNameOrder()
    {
        m_bed->store(fieldSets,
            QStringLiteral(R"({"definitions":[{"active":1,"name":"b","names":["name"]},{"name":"B","names":["name","size"]},)"
                           R"({"name":"a"},7]})"));
        ZVFieldSelectLoadDialog dialog(QStringLiteral("files-Morvelt"));
        // Checked before the event loop has had a turn: the dialog has to be busy from its
        // construction on, not from the first reply.
        QVERIFY(dialog.frame()->isBusy());
        QTRY_VERIFY(dialog.isCookieSettingsDone());
        // Stored order is b, B, a, 7. The number 7 becomes an entry with an empty name, which
        // sorts first; then U+0042 (B) comes before U+0061 (a) and U+0062 (b). Item 1 of the list
        // is therefore B.
        QCOMPARE(entryNames(dialog), QStringList({ "", "B", "a", "b" }));
        QVERIFY(!dialog.frame()->isBusy());
        QCOMPARE(dialog.listbox()->listWidget()->count(), 4);
        // The tooltip lists the labels of the set's fields.
        QCOMPARE(dialog.listbox()->listWidget()->item(1)->toolTip(), QStringLiteral("name, size"));
    }

    void nothingStoredLoadsEmpty()
    {
        ZVListFilterEditLoadDialog dialog(host);
        QTRY_VERIFY(dialog.isCookieSettingsDone());
        QVERIFY(dialog.entries().isEmpty());
        QVERIFY(dialog.mainButton()->isDisabledState());
        // The load also counts as done when there was nothing to read. This value separates that
        // from a failed read, for which failedReadRefusesSave() expects a refusal text.
        QCOMPARE(dialog.cookieSettingsRead(), ZVCookieSettingsMixin::CookieRead::nothingStored);
        QVERIFY(dialog.refusal().isEmpty());
    }

    // A choice answers its rows 500 ms after Apply, busy meanwhile; a set without rows answers an empty list.
    void applyAnswersTheChosenRows()
    {
        m_bed->store(filterSets,
            QStringLiteral(R"({"definitions":[{"active":1,"name":"pdf","filters":[{"field":"name","condition":"endsWith",)"
                           R"("value":".pdf","id":"p1"}]},{"name":"none","filters":[]}]})"));
        auto* dialog = new ZVListFilterEditLoadDialog(host);
        QTRY_VERIFY(dialog->isCookieSettingsDone());
        // Stored as pdf, none but sorted on loading, so index 1 below is pdf and index 0 is none.
        QCOMPARE(entryNames(*dialog), QStringList({ "none", "pdf" }));
        dialog->_ON_ItemClick(dialog->entries().at(1));
        QVERIFY(!dialog->mainButton()->isDisabledState());
        // The future is taken before the click, so one and the same future is seen open after 499
        // ms and finished at 499 + 1 = 500 ms.
        const QFuture<ZVSavedSetDialog::Content> answer = dialog->result();
        dialog->mainButton()->click();
        QVERIFY(dialog->frame()->isBusy());
        m_bed->clock.timers.advance(499);
        QVERIFY(!answer.isFinished());
        m_bed->clock.timers.advance(1);
        QVERIFY(answer.isFinished());
        const QList<ListFilterObject> chosen = rowsOfContent(answer.result());
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().condition(), QStringLiteral("endsWith"));
        QCOMPARE(chosen.first().value().textForm(), QStringLiteral(".pdf"));
        delete dialog;

        ZVListFilterEditLoadDialog empty(host);
        QTRY_VERIFY(empty.isCookieSettingsDone());
        empty._ON_ItemClick(empty.entries().at(0));
        empty._ON_ApplyClick();
        // QFuture::result() blocks until there is a result, so the time has to be advanced before
        // the answer is asked for.
        m_bed->clock.timers.advance(500);
        QVERIFY(empty.result().result().isEmpty());
    }

    // Saving under a name twice keeps one set of it; choosing A, typing B and saving renames A.
    void savedTwiceAndRenamed()
    {
        // Saves one set through a dialog of its own; pick is an index into the sorted entries, to
        // choose an existing set first. The check macros leave by a bare return, so the lambda has
        // to stay void.
        const auto save = [this](const QString& name, const QString& value, std::optional<int> pick = std::nullopt) {
            ZVListFilterEditSaveDialog dialog(host, rows(value));
            QTRY_VERIFY(dialog.isCookieSettingsDone());
            if (pick)
                dialog._ON_ItemClick(dialog.entries().at(*pick));
            // Cleared after the choice, so that the name consists of the typed keys alone,
            // whatever the choice left in the input.
            dialog.nameInput()->lineEdit()->clear();
            QTest::keyClicks(dialog.nameInput()->lineEdit(), name);
            dialog.mainButton()->click();
            m_bed->clock.timers.advance(500);
            QVERIFY(dialog.isClosed());
            QCOMPARE(rowsOfContent(dialog.result().result()), rows(value));
            QTRY_COMPARE(storedNames(m_bed->stored(filterSets)).contains(name), true);
            // The next dialog reads through the application's cache, which takes the write once it is done.
            QTRY_VERIFY([this] {
                const QFuture<QString> cached = m_bed->application->getCookie(filterSets);
                // The order of the conditions matters: result() is asked for only when a finished
                // future holds a value, as it would otherwise block the event loop that brings the
                // reply.
                return cached.isFinished() && cached.resultCount() == 1 && cached.result() == m_bed->stored(filterSets);
            }());
        };
        save(QStringLiteral("A"), QStringLiteral("first"));
        save(QStringLiteral("C"), QStringLiteral("other"));
        save(QStringLiteral("A"), QStringLiteral("second"));
        // A set saved again leaves its old place and goes to the end: A, C plus a new A gives C,
        // A.
        QTRY_COMPARE(storedNames(m_bed->stored(filterSets)), QStringList({ "C", "A" }));
        const JsonObjectV2 stored = JsonObjectV2::fromJsonString(*m_bed->stored(filterSets));
        const JsonObjectV2 a = stored.getObjects(QStringLiteral("definitions")).at(1);
        QCOMPARE(a.getObjects(QStringLiteral("filters")).first().getString(QStringLiteral("value")), QStringLiteral("second"));
        QCOMPARE(a.getInteger(QStringLiteral("active")), 1);

        save(QStringLiteral("B"), QStringLiteral("third"), 0); // the entries are A, C: pick A
        // The dialog showed A, C while the stored order was C, A, so index 0 picked the set stored
        // last. The rename drops A and appends B.
        QTRY_COMPARE(storedNames(m_bed->stored(filterSets)), QStringList({ "C", "B" }));
    }

    // Cancel answers an empty list 500 ms after the click; the logout at once; neither stores anything.
    void cancelledAndLoggedOut_data()
    {
        QTest::addColumn<bool>("logout");
        QTest::newRow("cancel") << false;
        QTest::newRow("logged out") << true;
    }

    void cancelledAndLoggedOut()
    {
        QFETCH(bool, logout);
        ZVFieldSelectSaveDialog dialog(QStringLiteral("files-Morvelt"), { QStringLiteral("name") });
        QTRY_VERIFY(dialog.isCookieSettingsDone());
        QTest::keyClicks(dialog.nameInput()->lineEdit(), QStringLiteral("mine"));
        if (logout) {
            // The event travels over the bus, and draining the microtasks delivers it. No timer is
            // advanced in this branch, which proves that the logout does not wait the 500 ms.
            m_bed->fixture.localBus->UserEventHandling.FireUserLoggedOut();
            Microtasks::drain();
        } else {
            dialog.cancelButton()->click();
            QVERIFY(dialog.frame()->isBusy());
            QVERIFY(!dialog.isClosed());
            m_bed->clock.timers.advance(500);
        }
        QVERIFY(dialog.isClosed());
        QVERIFY(dialog.result().result().isEmpty());
        // An empty optional, not an empty set list: the setting was never written, although a name
        // had been typed.
        QVERIFY(!m_bed->stored(fieldSets));
    }

    // A save asked for before the stored sets are in waits for them and keeps them.
    void savedBeforeTheLoad()
    {
        m_bed->store(fieldSets, QStringLiteral(R"({"definitions":[{"active":1,"name":"old","names":["size"]}]})"));
        // Has to come before the dialog is made, because the dialog starts reading at once and its
        // reply must be among those held back.
        m_bed->fixture.server.setStallReplies(true);
        ZVFieldSelectSaveDialog dialog(QStringLiteral("files-Morvelt"), { QStringLiteral("name") });
        QVERIFY(dialog.frame()->isBusy());
        dialog._ON_TextChange(QStringLiteral("new"));
        dialog._ON_SaveClick();
        // The stored sets' answer is held back: only the work queued here can run meanwhile.
        QCoreApplication::sendPostedEvents();
        Microtasks::drain();
        QVERIFY(!dialog.isCookieSettingsDone());
        m_bed->fixture.server.setStallReplies(false);
        m_bed->fixture.server.releaseStalledReplies();
        QTRY_VERIFY(dialog.isCookieSettingsDone());
        m_bed->clock.timers.advance(500);
        QVERIFY(dialog.isClosed());
        // With old still in front of new, the list was built from the loaded sets and not from the
        // empty state in which Save was clicked.
        QTRY_COMPARE(storedNames(m_bed->stored(fieldSets)), QStringList({ "old", "new" }));
    }

    // A read that failed refuses Save with a message, so that the stored sets are kept.
    void failedReadRefusesSave()
    {
        const QString before = QStringLiteral(R"({"definitions":[{"active":1,"name":"keep","names":["size"]}]})");
        m_bed->store(fieldSets, before);
        m_bed->fixture.server.setFixedReply(QStringLiteral("zv.user.setting.persister.get.usersetting.by.name"),
            QByteArrayLiteral("{\"status\":\"error\",\"result\":{\"message\":\"The database is offline\"}}"));
        // Registered before the dialog exists, since the warning comes during its load. Qt Test
        // also fails the test if an announced message does not appear.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be read; saving is refused")));
        ZVFieldSelectSaveDialog dialog(QStringLiteral("files-Morvelt"), { QStringLiteral("name") });
        QTRY_VERIFY(dialog.isCookieSettingsDone());
        QCOMPARE(dialog.cookieSettingsRead(), ZVCookieSettingsMixin::CookieRead::failed);
        dialog._ON_TextChange(QStringLiteral("new"));
        QVERIFY(dialog.mainButton()->isDisabledState());
        // isVisibleTo() tells whether the label would show once its dialog does, so the dialog
        // need not be on screen.
        QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("message"))->isVisibleTo(&dialog));
        QVERIFY(!dialog.refusal().isEmpty());
        // Calls the handler directly, past the disabled button, so the handler's own refusal is
        // tested as well.
        dialog._ON_SaveClick();
        m_bed->clock.timers.advance(500);
        QVERIFY(!dialog.isClosed());
        // Gives a write that was wrongly sent the time to reach the server; compared at once, the
        // store could still look untouched.
        QVERIFY(serverRoundTrip());
        QCOMPARE(m_bed->stored(fieldSets), std::optional<QString>(before));
    }

    // A stored text that is no set list loads as no sets, with a warning naming the setting; nothing is written.
    void unreadableSetting_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("not JSON") << "definitions?";
        // This text is valid JSON, but its definitions value is a string where a list is expected,
        // so it passes the parser and fails on its shape.
        QTest::newRow("no list") << R"({"definitions":"A"})";
    }

    void unreadableSetting()
    {
        QFETCH(QString, stored);
        m_bed->store(filterSets, stored);
        // Only the row that does not parse logs critical messages. Each ignoreMessage() call takes
        // one message, hence two calls for two messages.
        if (!stored.startsWith(QLatin1Char('{'))) {
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral(".*")));
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral(".*")));
        }
        // The setting's name goes into the pattern unescaped. That works because letters and
        // dashes outside brackets stand for themselves.
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(QStringLiteral("The setting ") + filterSets + QStringLiteral(" holds no saved sets")));
        ZVListFilterEditLoadDialog dialog(host);
        QTRY_VERIFY(dialog.isCookieSettingsDone());
        QVERIFY(dialog.entries().isEmpty());
        QVERIFY(serverRoundTrip());
        QCOMPARE(m_bed->stored(filterSets), std::optional<QString>(stored));
    }

private:
    // Holds the server, the application and the clock a test works with. It is made anew in init()
    // and dropped in cleanup(), when dialogs on the test's stack are already gone.
    std::unique_ptr<ListFiltersBed> m_bed;
};

QTEST_MAIN(TstSavedSets)
#include "tst_saved_sets.moc"
