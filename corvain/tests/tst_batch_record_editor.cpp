/*
 * Drives the batch record editor panel through a loopback server and checks three places: the
 * screen, this session's record cache and the server's stored records. A test opens the panel on
 * record ids, chooses a field and a mode, enters values, then validates and saves. Results are
 * read back from the requests the server received and from lists filled by event bus listeners.
 * init builds a fresh session, window and definitions for a test and cleanup takes them down, so
 * those lists belong to one test or data row. Much of the panel's work finishes on later event
 * loop turns, so results that arrive late are polled instead of read once.
 */
#include "metadata_session.h"
#include "screen_checks.h"
#include "timer_waits.h"

#include "application/zv_application_caption.h"
#include "base/dialogs/zv_plumetta_formatter_dialog.h"
#include "base/slideouts/zv_batch_record_editor_slideout.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/metadata/metadata_contract.h"
#include "core/models/zv_shared_models.h"
#include "core/models/zv_user_model.h"
#include "core/providers/melvane_providers.h"
#include "core/vo/batch_record_parameters.h"
#include "customer/drumm/drumm_providers.h"
#include "widgets/buttons/zv_labelled_button.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/slideout/zv_slideout_scaffold.h"

#include "pkg_core_vantle/channels/message_channel.h"
#include "pkg_melvane_api/api/entity_locks.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/result.h"
#include "pkg_platform_qt/qt_clipboard_channel.h"
#include "pkg_widgets/display/zv_text.h"
#include "pkg_widgets/display/zv_tooltip.h"
#include "pkg_widgets/dropdown/zv_dropdown.h"
#include "pkg_widgets/input/zv_check_box.h"
#include "pkg_widgets/input/zv_step_button.h"
#include "pkg_widgets/third_party/touch_spin/touch_spin.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

namespace {

// The expectations further down are worked out from these four records. For bt_aantal the values
// 5, 7, 5 and none make 5 the most frequent; for in_merk Zon occurs twice, against once for Maan
// and for Ster. Changing a fixture value moves results in dummyValue, save and paste alike.
const QString alphaFile = QStringLiteral("#31:3500"); // in_merk Zon, bt_aantal 5, bt_soort folder
const QString betaFile = QStringLiteral("#31:3501"); // Maan, 7, poster
const QString gammaFile = QStringLiteral("#31:3502"); // Zon, 5, folder
const QString deltaFile = QStringLiteral("#31:3503"); // pdf-template: Ster, no bt_aantal, kaart
const QString batchFolder = QStringLiteral("#30:3500"); // in DNA #30:20
// The order counts. Expected lists of saved and pasted ids are compared in this sequence.
const QStringList allFiles { alphaFile, betaFile, gammaFile, deltaFile };

// Checks go to an address per record class, while saves of both classes would be looked up under
// the one generic address. The tests count and hold requests by these names.
const QString fileValidate = QStringLiteral("zv.file.persister.validate");
const QString folderValidate = QStringLiteral("zv.folder.persister.validate");
const QString genericSave = QStringLiteral("zv.generic.persister.save");

// Makes the error that a refused check leaves behind. The result is spliced in as raw JSON, so the
// caller passes a whole JSON value: an object, or a string with its own quotes. Passing "Database
// offline" with its quotes gives {"status":"invalid","result":"Database offline"}; without them
// the text would not parse.
ErrorResult invalidAnswer(const QString& result)
{
    return ErrorResult(
        JsonObjectV2::fromJsonString(QStringLiteral(R"({"status":"invalid","result":)") + result + u'}'));
}

} // namespace

// The batch record editor on files of a Drumm DNA folder, logged in as drumm against the loopback server.
class TstBatchRecordEditor : public QObject
{
    Q_OBJECT

    std::unique_ptr<MetadataSession> m_session;
    // Declared after m_session so that it is destroyed before it; cleanup resets the two in the
    // same order. Panels still open go with this window and need the session while they close.
    std::unique_ptr<QWidget> m_window;
    // The listeners set up in init append to these lists in order of arrival, and cleanup empties
    // them.
    QStringList m_errors;
    QStringList m_infos;
    // Gets one entry for an error and one for an info, an empty string when the event has no
    // details. Its positions match those of m_errors as long as no info came in between.
    QStringList m_details;
    QStringList m_oks;
    // Component ids of panels that have announced their stop; closeAndWait polls it.
    QStringList m_stopped;

    TestServer& server() { return m_session->server(); }
    QList<TestRequest> requests(const QString& address) const { return m_session->session->requestsTo(address); }
    static JsonObjectV2 bodyOf(const TestRequest& request) { return JsonObjectV2::fromJsonUtf8(request.body); }
    // The cache the panel reads, not to be confused with server().records(), which holds what is
    // stored. Comparing the two is how the tests tell an unsaved value from a saved one.
    static RecordStore& records() { return ServiceRegistry::get<RecordStore>(); }

    // Builds the panel from a parameter map, with the record ids travelling as text under
    // "payload", and shows it inside m_window. It returns at once, before records or stored
    // settings are in. The window owns the panel, so a test may delete it early or leave it to
    // cleanup.
    ZVBatchRecordEditorSlideout* open(const QStringList& ids, const QStringList& fields = {})
    {
        ZVBatchRecordEditorParameters payload;
        payload.setIds(ids);
        // Without field names the payload's fields stay unset, which is the case where offerRule
        // expects no field-mode row.
        if (!fields.isEmpty())
            payload.setFields(fields);
        JsonObjectV2 map;
        // closeAndWait looks for this same id among the stopped components, so the two strings
        // must stay equal.
        map.put(QStringLiteral("componentId"), QStringLiteral("batch-under-test"));
        map.put(QStringLiteral("modal"), true);
        map.put(QStringLiteral("fullWidth"), false);
        map.put(QStringLiteral("payload"), payload.toString());
        auto* panel = new ZVBatchRecordEditorSlideout(map, m_window.get());
        panel->resize(m_window->size());
        panel->show();
        return panel;
    }

    // Open, with the records in and the stored settings read.
    ZVBatchRecordEditorSlideout* openReady(const QStringList& ids, const QStringList& fields = {})
    {
        auto* panel = open(ids, fields);
        // QTRY_VERIFY leaves its function with a plain return on failure, which does not compile
        // in a function that returns a pointer. The void lambda takes that return. After a timeout
        // the test is marked failed, yet the panel is still handed back and the caller goes on.
        [&] { QTRY_VERIFY(panel->isReady() && panel->isCookieSettingsDone()); }();
        return panel;
    }

    // Chooses the field and the mode as the user does.
    static void choose(ZVBatchRecordEditorSlideout* panel, const QString& field, ZVBatchRecordEditorMode mode)
    {
        // The handler toggles: the same call with true leads from UNIFORM to UNIQUE and back.
        // Calling it when the mode already fits would switch away from the wanted one, hence the
        // comparison first.
        if (panel->editorMode() != mode)
            panel->_ON_EditorMode(true);
        panel->_ON_FieldItem(field);
        // The form is built after the choice, so the wait belongs here. It looks for a QLineEdit,
        // so a field whose form holds none would time out; tests on such fields call _ON_FieldItem
        // themselves. In UNIQUE nothing is waited for.
        if (mode == ZVBatchRecordEditorMode::UNIFORM)
            QTRY_VERIFY(panel->uniformForm() && panel->uniformForm()->findChild<QLineEdit*>());
    }

    // Typing into the uniform form.
    static void typeUniform(ZVBatchRecordEditorSlideout* panel, const QString& text)
    {
        auto* line = panel->uniformForm()->findChild<QLineEdit*>();
        // On failure this returns from the helper alone. The calling test runs on with the old
        // value, so the first reported failure is the one to look at.
        QVERIFY(line);
        // Selecting the old text and deleting it makes the keys replace the starting value instead
        // of being added to it.
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClicks(line, text);
        // The panel takes over the value on a later turn. Comparing the text form lets the same
        // check serve strings and numbers, so 9 typed into a number field matches "9".
        QTRY_COMPARE(panel->uniformValue()->value().textForm(), text);
    }

    // Types into the editor of one record, for UNIQUE mode. It does not wait for the value to be
    // taken over; a caller that needs it polls editorOf(rid).
    static void typeInto(ZVBatchRecordEditorSlideout* panel, const QString& rid, const QString& text)
    {
        QWidget* editor = panel->editorWidgetOf(rid);
        QVERIFY2(editor, qPrintable(rid));
        auto* line = editor->findChild<QLineEdit*>();
        QVERIFY(line);
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClicks(line, text);
    }

    // A click on the mode check box on screen; a rebuild hides the old box until it is deleted.
    static void clickModeBox(ZVBatchRecordEditorSlideout* panel)
    {
        // With no visible box this stays null and the check below ends the helper; with several,
        // the last one found is clicked. The click goes to the real button, so a box that is
        // covered by its disabled state fails here, which a direct call of _ON_EditorMode would
        // not show.
        ZVCheckBox* shown = nullptr;
        for (auto* box : panel->findChildren<ZVCheckBox*>(QStringLiteral("editorModeCheckBox"))) {
            if (box->isVisible())
                shown = box;
        }
        QVERIFY(shown && shown->button()->isEnabled());
        QTest::mouseClick(shown->button(), Qt::LeftButton);
    }

    // An empty list gives an empty string, so a test can poll for a message before the first one
    // has arrived. constLast on an empty list is not allowed.
    static QString lastOf(const QStringList& list) { return list.isEmpty() ? QString() : list.constLast(); }

    // Collects the texts of the labels under a widget. findChildren looks at descendants alone, so
    // a widget that is itself a label is added first.
    static QStringList textsOf(QWidget* widget)
    {
        QStringList texts;
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts << label->text();
        for (auto* label : widget->findChildren<QLabel*>())
            texts << label->text();
        return texts;
    }

    // Names of the records drawn with an error, read from the labels called errorLabel. After one
    // too long text in uniqueEditors the result is the single name Beta.
    static QStringList redNames(ZVBatchRecordEditorSlideout* panel)
    {
        QStringList names;
        for (auto* label : panel->table()->findChildren<ZVText*>(QStringLiteral("errorLabel")))
            names << label->text();
        return names;
    }

    // Ids of the records sent for checking to one address, a repeat included once per request. A
    // check wraps the record in "object", so the id sits one level deeper than in a save.
    QStringList validatedIds(const QString& address) const
    {
        QStringList ids;
        for (const TestRequest& request : requests(address))
            ids << bodyOf(request).getJsonObject(QStringLiteral("object")).getString(QStringLiteral("@rid"));
        return ids;
    }

    // Ids of the records sent to be saved, in request order. Here the body is the record itself. A
    // record sent again after a failed save appears twice, which failedSave uses to separate its
    // two runs.
    QStringList savedIds() const
    {
        QStringList ids;
        for (const TestRequest& request : requests(genericSave))
            ids << bodyOf(request).getString(QStringLiteral("@rid"));
        return ids;
    }

    // Locks the files on the server in the name of the logged-in user and session, as whoever
    // opens the panel would have done. The panel is then expected to give these locks back when it
    // goes.
    void lockAll(const QStringList& ids)
    {
        const auto& user = ServiceRegistry::get<ZVUserModel>();
        for (const QString& rid : ids) {
            EntityLocksLockParameters parameters;
            parameters.customer(user.customerId());
            parameters.sessionId(user.sessionId());
            parameters.user(user.userId());
            parameters.klass(QStringLiteral("File"));
            parameters.id(rid);
            QFuture<EntityLocksLockResult> done = Melvane::_singleton().EntityLocks().Lock(parameters);
            // Polling keeps the event loop running, without which the reply could not arrive and
            // the future would not finish.
            QTRY_VERIFY(done.isFinished());
            // Asks the server's own table, so a client answer that merely claims success is not
            // enough. A record that is not in the cache yet gets no lock update below; it brings
            // its lock along when it is loaded.
            QVERIFY(server().records().lockOf(rid));
            // The lists learn of the lock as they do after the opener took it.
            if (const auto cached = records().fetch(rid)) {
                QFuture<void> known = records().actions.fetchLockInfo.call(*cached);
                QTRY_VERIFY(known.isFinished());
                QVERIFY(records().fetch(rid)->isLocked());
            }
        }
    }

    // No lock of the batch is left on the server, nor in this session's cache, which the next Edit reads.
    void noLocksLeft()
    {
        for (const QString& rid : allFiles) {
            // The unlock calls travel after the panel has closed, so the server is polled.
            QTRY_VERIFY2(!server().records().lockOf(rid), qPrintable(rid));
            // Read once, without polling: by the time the server has dropped the lock, the cached
            // copy must show it too. An id that is not cached has nothing to check.
            if (const auto cached = records().fetch(rid))
                QVERIFY2(!cached->isLocked(), qPrintable(rid));
        }
    }

    // Does not close anything itself. The caller has started a Save or a Cancel, and this waits
    // until the panel announces its stop.
    void closeAndWait(ZVBatchRecordEditorSlideout* panel)
    {
        QTRY_VERIFY(m_stopped.contains(QStringLiteral("batch-under-test")));
        // The stop event leaves the widget alive, so it is deleted here. The caller's pointer is
        // invalid from this point on.
        delete panel;
    }

    // Validate, then Save once it is offered; the panel closes.
    void validateAndSave(ZVBatchRecordEditorSlideout* panel)
    {
        // Works on the values already entered, so a field must be chosen and changed before this
        // is called.
        panel->_ON_ValidateClick();
        QTRY_VERIFY(m_oks.contains(QStringLiteral("Validated")));
        // _ON_SaveClick is called directly and does not pass through the button, so the test has
        // to see for itself that Save is enabled. The state can change on a later turn than the
        // "Validated" message.
        QTRY_VERIFY(!panel->saveButton()->isDisabledState());
        panel->_ON_SaveClick();
        closeAndWait(panel);
    }

private slots:
    // Qt Test runs this before a test function, and again for each of its data rows. If a check in
    // here fails, the test function itself is not run.
    void init()
    {
        m_session = std::make_unique<MetadataSession>();
        QVERIFY(m_session->logIn(QStringLiteral("drumm"), QStringLiteral("drumm")));
        ServiceRegistry::get<MelvaneProviders>().importFrom(*makeDrummProviders());
        auto& bus = ServiceRegistry::get<LocalEventBus>();
        // Connected before any panel exists, so messages sent while a panel is opening are caught
        // as well.
        bus.ErrorEventHandling.OnError(m_session->context.get(), "errors", [this](const SimpleErrorEvent& e) {
            m_errors << e.message;
            m_details << e.details.value_or(QString());
        });
        bus.ErrorEventHandling.OnInfo(m_session->context.get(), "infos", [this](const SimpleInfoEvent& e) {
            m_infos << e.message;
            m_details << e.details.value_or(QString());
        });
        // Ok messages go to a list of their own and leave m_details alone, so a "Validated" in
        // between does not shift the details of errors and infos.
        bus.ErrorEventHandling.OnOk(
            m_session->context.get(), "oks", [this](const SimpleOkEvent& e) { m_oks << e.message; });
        bus.ApplicationEventHandling.OnApplicationStop(
            m_session->context.get(), "stops", [this](const ZVApplicationStopEvent& e) { m_stopped << e.componentId; });
        m_window = std::make_unique<QWidget>();
        // A fixed size, which open passes on to the panel. The checks on clipped labels and
        // visible rows depend on it.
        m_window->resize(1366, 768);
        m_window->show();
        QVERIFY(m_session->record(batchFolder));
        // Definitions whose flag is no boolean: the demo data keeps them out, the offer rule must too.
        QVERIFY(server().loadFixtureFile(QStringLiteral(BATCH_EDITOR_VARIANTS)));
        // Fetched after the variants are on the server, otherwise the store would hold the
        // definitions without them.
        auto& definitions = ServiceRegistry::get<MetadataDefinitionsStore>();
        QFuture<void> fetched = definitions.actions.fetch.call();
        QTRY_VERIFY(fetched.isFinished());
        // Waits until both variants are really in the store. If they were missing, offerRule would
        // pass simply because there was nothing to keep out.
        QTRY_VERIFY(definitions.fetch(QStringLiteral("#33:3504")) && definitions.fetch(QStringLiteral("#33:3505")));
    }

    // Runs after failed tests too, so it cannot assume that a test has put the server back or
    // closed its dialogs.
    void cleanup()
    {
        // Stalling goes off before the held replies are released. With it still on, requests that
        // follow from those replies would be held again, the effect failedSave uses on purpose.
        server().setStallReplies(false);
        server().releaseStalledReplies();
        // A formatter dialog can be a top-level window or a child of m_window, so both places are
        // searched, as in save. Cancelling lets it end in its own way before its parent is
        // destroyed.
        for (auto* dialog : QApplication::topLevelWidgets()) {
            if (auto* formatter = qobject_cast<ZVPlumettaFormatterDialog*>(dialog))
                formatter->_ON_CancelClick();
        }
        if (m_window) {
            for (auto* formatter : m_window->findChildren<ZVPlumettaFormatterDialog*>())
                formatter->_ON_CancelClick();
        }
        (void)timerAfter(0);
        // The window goes first: a panel that is destroyed unlocks its records, and that needs the
        // session.
        m_window.reset();
        m_session.reset();
        // One test object serves the whole run, so messages left here would show up in the next
        // test or data row.
        m_errors.clear();
        m_infos.clear();
        m_details.clear();
        m_oks.clear();
        m_stopped.clear();
    }

    // ---- state and loading

    // Only active, batch-editable definitions that every record lists and the user may see, in code order; the
    // "true" text, the 1, the group-limited, the inactive and the settings-less ones stay out.
    void offerRule()
    {
        // Of the four names handed in, in_merk alone is a usable field here; the others are
        // dropped without an input error.
        auto* panel = openReady(allFiles,
            { QStringLiteral("name"), QStringLiteral("@rid"), QStringLiteral("in_merk"), QStringLiteral("bt_een") });
        // The list starts with "--", the empty choice, followed by the field names in code order.
        QCOMPARE(panel->fieldChoices(), (QStringList { "--", "active", "bt_aantal", "bt_soort", "in_merk" }));
        QCOMPARE(panel->fieldNames(), QStringList { "in_merk" });
        QCOMPARE(panel->inputError(), QString());
        QCOMPARE(panel->dummyRecord().klass(), QStringLiteral("File"));
        // No field has been chosen yet, so the dummy record lists no definition. Its class is
        // already known from the records.
        QCOMPARE(panel->dummyRecord().metadataDefinitions(), QStringList());
        QVERIFY(panel->findChild<QWidget*>(QStringLiteral("fieldModeRow")));
        // With no field names there is nothing to switch between, so the row is not built at all.
        auto* without = openReady(allFiles);
        QVERIFY(without->fieldNames().isEmpty());
        QVERIFY(!without->findChild<QWidget*>(QStringLiteral("fieldModeRow")));
    }

    // A row gives the definition ids of made-up records and the names expected to remain.
    void commonDefinitions_data()
    {
        QTest::addColumn<QList<QStringList>>("lists");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("dutch");
        // C, A, B and B, C, D: in_merk, bt_soort, bt_aantal and bt_aantal, in_merk, active.
        QTest::newRow("two in common, in name order")
            << QList<QStringList> { { "#33:3500", "#33:3503", "#33:3502" }, { "#33:3502", "#33:3500", "#33:51" } }
            << QStringList { "bt_aantal", "in_merk" } << false;
        // These ids stand in both lists, so the overlap itself is not empty. They drop out one by
        // one, as unknown or as not batch editable, and the result must be the same as with no
        // overlap.
        QTest::newRow("unknown id and not batch editable drop out")
            << QList<QStringList> { { "#33:3599", "#33:3501", "#33:3504" }, { "#33:3599", "#33:3501", "#33:3504" } }
            << QStringList() << false;
        QTest::newRow("nothing in common, Dutch")
            << QList<QStringList> { { "#33:3500" }, { "#33:3502" } } << QStringList() << true;
        // No records at all is treated like nothing in common: an empty list together with the
        // message.
        QTest::newRow("no records") << QList<QStringList>() << QStringList() << false;
    }
    // Calls the collecting step directly with records that carry nothing but a definition list.
    // The panel is opened on one real file just to have a working instance.
    void commonDefinitions()
    {
        QFETCH(QList<QStringList>, lists);
        QFETCH(QStringList, expected);
        QFETCH(bool, dutch);
        auto* panel = openReady({ alphaFile });
        if (dutch)
            panel->setLocale(QLocale(QLocale::Dutch, QLocale::Netherlands));
        QList<DatabaseObject> given;
        for (const QStringList& list : lists) {
            DatabaseObject record;
            record.setMetadataDefinitions(list);
            given << record;
        }
        panel->_doCollectCommonMetadataDefinitions(given);
        QStringList names;
        for (const DatabaseObject& definition : panel->commonDefinitions())
            names << definition.name();
        QCOMPARE(names, expected);
        // An empty result must explain itself in the user's language; with a result there is no
        // message.
        const QString message = expected.isEmpty()
            ? (dutch ? QStringLiteral("Er zijn geen metadata definities gemarkeerd als 'meervoudig bewerkbaar'.")
                     : QStringLiteral("There are no metadata definitions marked as 'batch editable'."))
            : QString();
        QCOMPARE(panel->inputError(), message);
        auto* bar = panel->findChild<QWidget*>(QStringLiteral("inputError"));
        // The bar is present exactly when there is a message, so an empty one must not take up
        // space.
        QCOMPARE(bar != nullptr, !message.isEmpty());
        // Collecting definitions does not choose one, even when a single field is left.
        QVERIFY(!panel->selectedDefinition().isRecord());
    }

    // Covers which value the dummy record, and with it the uniform form, starts from.
    void dummyValue_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        // The value 5 occurs twice, 7 once, and one file has none, so 5 wins.
        QTest::newRow("most frequent of 5, 7, 5, absent") << allFiles << "bt_aantal"
                                                          << "5";
        // Here poster and kaart occur once each. The order of the ids decides, and betaFile comes
        // first, so poster is expected; with the ids swapped it would be kaart.
        QTest::newRow("tie goes to the first record") << QStringList { betaFile, deltaFile } << "bt_soort"
                                                      << "poster";
        // The word null stands for a missing value, so that it can be told apart from an empty
        // text.
        QTest::newRow("every record without the field") << QStringList { deltaFile } << "bt_aantal"
                                                        << "null";
    }
    void dummyValue()
    {
        QFETCH(QStringList, ids);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        auto* panel = openReady(ids);
        const DatabaseObject dummy = panel->_doUpdateDummyRecord(field);
        QCOMPARE(dummy[field].isNull() ? QStringLiteral("null") : dummy[field].textForm(), expected);
        // The dummy lists the chosen definition and no other, so a form built on it has a single
        // field to draw.
        QCOMPARE(dummy.metadataDefinitions().size(), 1);
        QCOMPARE(dummy.klass(), QStringLiteral("File"));
    }

    void rootFolder_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("expected");
        // The files lie in #30:3500, which lies in the DNA folder #30:20, so the answer is one
        // level above their own folder.
        QTest::newRow("file: the root above its folder") << allFiles << "DNA";
        // The first id has no folder above it and so answers with its own name; the second is a
        // folder just below it.
        QTest::newRow("a root folder itself") << QStringList { "#30:20", batchFolder } << "DNA";
    }
    void rootFolder()
    {
        QFETCH(QStringList, ids);
        QFETCH(QString, expected);
        auto* panel = open(ids);
        // The name is found after the panel opens, so it is polled on a panel that need not be
        // ready.
        QTRY_COMPARE(panel->rootFolder(), expected);
    }

    // The modes come back per user and customer; a switch before the settings are read is not stored.
    void settings()
    {
        // The stored name is this text plus "-vantle". Panels opened later in this test find the
        // settings under it.
        const QString cookie = QStringLiteral("zv-batch-record-editor-slideout-Drumm");
        auto* first = open(allFiles, { QStringLiteral("in_merk") });
        QCOMPARE(first->cookieSettingsFullName(), cookie + QStringLiteral("-vantle"));
        // Whether the settings are in at this point depends on timing, so the early switch is
        // tried just when they are not. The mode must be back at UNIFORM once they have been read.
        if (!first->isCookieSettingsDone()) {
            first->_ON_EditorMode(true);
            QTRY_VERIFY(first->isCookieSettingsDone());
            QCOMPARE(nameOf(first->editorMode()), nameOf(ZVBatchRecordEditorMode::UNIFORM));
        }
        delete first;
        // Still UNIFORM, which shows that the early switch in the first panel was not written to
        // the store.
        auto* second = openReady(allFiles, { QStringLiteral("in_merk") });
        QCOMPARE(nameOf(second->editorMode()), nameOf(ZVBatchRecordEditorMode::UNIFORM));
        QCOMPARE(nameOf(second->fieldMode()), nameOf(ZVBatchRecordEditorFields::ALL));
        // Both modes are toggled away from their starting values, so the third panel cannot pass
        // by showing defaults.
        second->_ON_EditorMode(true);
        second->_ON_FieldMode(true);
        QFuture<void> stored = second->doSaveCookieSettings();
        // The write has to be finished before the panel goes, or the next one could read the old
        // settings.
        QTRY_VERIFY(stored.isFinished());
        delete second;
        auto* third = openReady(allFiles, { QStringLiteral("in_merk") });
        QCOMPARE(nameOf(third->editorMode()), nameOf(ZVBatchRecordEditorMode::UNIQUE));
        QCOMPARE(nameOf(third->fieldMode()), nameOf(ZVBatchRecordEditorFields::SELECTED));
        // In SELECTED mode the choices shrink to the field names that were handed in, after the
        // empty choice.
        QCOMPARE(third->fieldChoices(), (QStringList { "--", "in_merk" }));
        // Without usable field names the field mode is ALL whatever is stored; a lower-case mode is not UNIFORM.
        third->cookieSettings().put(QStringLiteral("mode"), QStringLiteral("uniform"));
        QFuture<void> saved = third->doSaveCookieSettings();
        QTRY_VERIFY(saved.isFinished());
        delete third;
        // The field "name" is not one that can be batch edited, so the stored SELECTED has nothing
        // to select from and ALL is used. The stored mode text is compared with its case, so
        // "uniform" reads back as UNIQUE.
        auto* fourth = openReady(allFiles, { QStringLiteral("name") });
        QCOMPARE(nameOf(fourth->fieldMode()), nameOf(ZVBatchRecordEditorFields::ALL));
        QCOMPARE(nameOf(fourth->editorMode()), nameOf(ZVBatchRecordEditorMode::UNIQUE));
    }

    // ---- the screen

    // The rows read whole in both languages; the field-mode label, longer than its column in Dutch, goes on over
    // more lines.
    void labelsReadWhole_data() { ScreenChecks::languageRows(); }

    // The texts read whole, and the header carries the panel's title in the user's language.
    void labelsReadWhole()
    {
        QFETCH(QLocale, locale);
        // Set on the window before the panel is opened, so the panel is built in that language
        // from the start.
        m_window->setLocale(locale);
        auto* panel = openReady(allFiles, { QStringLiteral("name"), QStringLiteral("in_merk") });
        // The row with the longest label has to be on screen before the clipping check means
        // anything.
        QTRY_VERIFY(panel->findChild<QWidget*>(QStringLiteral("fieldModeRow")));
        auto* title = panel->scaffold()->header()->findChild<ZVApplicationCaption*>();
        QVERIFY(title);
        QTRY_COMPARE(title->shownText(),
            locale.language() == QLocale::Dutch ? QStringLiteral("Meervoudig bewerken") : QStringLiteral("Batch edit"));
        // An empty string means no clipped text was found. The layout settles over several turns,
        // hence the polling.
        QTRY_COMPARE(ScreenChecks::clipped(panel), QString());
    }

    // Past the rows drawn at once, the rest follow on later turns; the last value typed reaches every row.
    void uniformValueReachesEveryRowOfALongList()
    {
        // Builds 250 files in memory and loads them straight into the server, enough for the table
        // to be filled in more than one turn.
        auto list = std::make_shared<JsonList>();
        QStringList ids;
        for (int i = 0; i < 250; ++i) {
            JsonObjectV2 record;
            // The numbers start at 200000 to stay clear of the ids of the fixture files.
            const QString rid = QStringLiteral("#31:") + QString::number(200000 + i);
            record.put(QStringLiteral("@rid"), rid);
            record.put(QStringLiteral("@class"), QStringLiteral("File"));
            // One long name far down: its row sets the width of the name column for every row.
            record.put(QStringLiteral("name"),
                QStringLiteral("lang-%1").arg(i, 3, 10, QLatin1Char('0'))
                    + (i == 200 ? QStringLiteral(" met een langere naam") : QString()));
            record.put(QStringLiteral("customer"), QStringLiteral("#21:3"));
            record.put(QStringLiteral("folder"), QStringLiteral("#30:3500"));
            record.put(QStringLiteral("active"), qint64(1));
            record.put(QStringLiteral("in_merk"), QStringLiteral("Zon"));
            auto definitions = std::make_shared<JsonList>();
            for (const char* definition : { "#33:50", "#33:51", "#33:3500", "#33:3502" })
                definitions->append(JsonValue(QString::fromLatin1(definition)));
            record.put(QStringLiteral("metadataDefinitions"), JsonValue(definitions));
            list->append(JsonValue(record));
            ids << rid;
        }
        QString error;
        // Loaded before the panel opens, since the panel fetches its records by id as it starts.
        QVERIFY2(server().records().load(JsonValue(list), &error), qPrintable(error));
        auto* panel = openReady(ids);
        choose(panel, QStringLiteral("in_merk"), ZVBatchRecordEditorMode::UNIFORM);
        // The list scrolls at its full height instead of being squeezed into the panel: the first rows are in view
        // at their own height.
        const auto firstRowsShow = [panel] {
            // Three conditions together: the 250 rows exist, the first is really visible, and it
            // has at least the height it asks for. The row count alone would also be met by a list
            // squeezed flat.
            const QList<QWidget*> cells = panel->table()->findChildren<QWidget*>(QStringLiteral("newValueViewer"));
            return cells.size() == 250 && !cells.first()->visibleRegion().isEmpty()
                && cells.first()->height() >= cells.first()->sizeHint().height();
        };
        QTRY_VERIFY(firstRowsShow());
        typeUniform(panel, QStringLiteral("Maan"));
        // The second value follows while rows may still be on their way, so a row filled late must
        // show Komeet and not the Maan it was queued with.
        typeUniform(panel, QStringLiteral("Komeet"));
        const auto shown = [panel](const QString& text) {
            int count = 0;
            // A cell counts once even if several of its labels hold the text, so the total can be
            // compared with the number of rows.
            for (QWidget* cell : panel->table()->findChildren<QWidget*>(QStringLiteral("newValueViewer")))
                count += textsOf(cell).contains(text) ? 1 : 0;
            return count;
        };
        QTRY_COMPARE(shown(QStringLiteral("Komeet")), 250);
        QCOMPARE(shown(QStringLiteral("Maan")), 0);
        QCOMPARE(panel->table()->findChildren<QWidget*>(QStringLiteral("newValueViewer")).size(), 250);
        // However the rows are laid out, they read as one table: every new value starts at the same place.
        const auto starts = [panel] {
            // Gathers the different left edges of the new values, measured from the table. One
            // edge means one column. If the rows were laid out in separate blocks, the long name
            // in row 200 would push its own block to the right and give a second edge.
            QSet<int> at;
            for (QWidget* cell : panel->table()->findChildren<QWidget*>(QStringLiteral("newValueViewer")))
                at.insert(cell->mapTo(panel->table(), QPoint()).x());
            return at.size();
        };
        QTRY_COMPARE(starts(), 1);
    }

    // Follows one typed value through a field choice, two mode switches and a search.
    void uniformForm()
    {
        auto* panel = openReady(allFiles);
        // Nothing is chosen yet, so there is nothing to check, and nothing has been checked that
        // could be saved.
        QVERIFY(panel->validateButton()->isDisabledState());
        QVERIFY(panel->saveButton()->isDisabledState());
        choose(panel, QStringLiteral("in_merk"), ZVBatchRecordEditorMode::UNIFORM);
        // The form starts at the most frequent value and reports it.
        QTRY_COMPARE(panel->uniformValue()->value().textForm(), QStringLiteral("Zon"));
        // In UNIFORM each of the four rows shows the coming value in a viewer, not in an editor.
        QCOMPARE(panel->table()->findChildren<QWidget*>(QStringLiteral("newValueViewer")).size(), 4);
        typeUniform(panel, QStringLiteral("Komeet"));
        const auto allShow = [panel](const QString& text) {
            const QList<QWidget*> cells = panel->table()->findChildren<QWidget*>(QStringLiteral("newValueViewer"));
            return cells.size() == 4
                && std::all_of(cells.begin(), cells.end(), [&](QWidget* cell) { return textsOf(cell).contains(text); });
        };
        QTRY_VERIFY(allShow(QStringLiteral("Komeet")));
        // Switching away and back keeps the typed value; the report is emptied and validation needed again.
        panel->_ON_EditorMode(true);
        QCOMPARE(nameOf(panel->editorMode()), nameOf(ZVBatchRecordEditorMode::UNIQUE));
        // The form is hidden in UNIQUE and stays reachable, which is why it can be asked for here.
        QVERIFY(panel->uniformForm()->isHidden());
        // The record's own editor starts from the record's value, Zon; the uniform Komeet must not
        // leak into it.
        QCOMPARE(panel->editorOf(alphaFile)->getValue().textForm(), QStringLiteral("Zon"));
        panel->_ON_EditorMode(true);
        // The line edit is looked up again, because a mode switch may have built a new form and
        // the old pointer must not be relied on.
        QTRY_COMPARE(panel->uniformForm()->findChild<QLineEdit*>()->text(), QStringLiteral("Komeet"));
        // A search drops the chosen field but leaves the value and the validation state.
        panel->_ON_ListFilterSimple([](const QList<DatabaseObject>& list, const auto&) {
            // This filter keeps bt_aantal and bt_soort and drops active and in_merk. The chosen
            // field is thereby no longer on offer.
            QList<DatabaseObject> kept;
            for (const DatabaseObject& d : list)
                if (d.name().contains(QLatin1String("bt_")))
                    kept << d;
            return kept;
        });
        // With no field chosen the form is hidden and Validate is disabled, while the typed Komeet
        // stays in memory.
        QVERIFY(!panel->selectedDefinition().isRecord());
        QCOMPARE(panel->fieldChoices(), (QStringList { "--", "bt_aantal", "bt_soort" }));
        QVERIFY(panel->uniformForm()->isHidden());
        QVERIFY(panel->validateButton()->isDisabledState());
        QCOMPARE(panel->uniformValue()->value().textForm(), QStringLiteral("Komeet"));
    }

    // A number is typed key by key into the uniform form and into a record's editor, and survives the mode
    // switches.
    void numbersAreTyped()
    {
        auto* panel = openReady(allFiles);
        choose(panel, QStringLiteral("bt_aantal"), ZVBatchRecordEditorMode::UNIFORM);
        auto* line = panel->uniformForm()->findChild<QLineEdit*>();
        QVERIFY(line);
        line->setFocus();
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClicks(line, QStringLiteral("25"));
        QTRY_COMPARE(panel->uniformValue()->value().textForm(), QStringLiteral("25"));
        // Reporting the number must not rewrite the field under the user's hands: it still shows
        // the two digits as typed.
        QCOMPARE(panel->uniformForm()->findChild<QLineEdit*>()->text(), QStringLiteral("25"));
        panel->_ON_EditorMode(true);
        // The 7 goes into one record's own editor. On the way back the uniform value must still be
        // 25, so the two modes keep their values apart.
        typeInto(panel, alphaFile, QStringLiteral("7"));
        QTRY_COMPARE(panel->editorOf(alphaFile)->getValue().textForm(), QStringLiteral("7"));
        panel->_ON_EditorMode(true);
        QTRY_COMPARE(panel->uniformForm()->findChild<QLineEdit*>()->text(), QStringLiteral("25"));
        QCOMPARE(panel->uniformValue()->value().textForm(), QStringLiteral("25"));
    }

    // A number field with steppers takes typed digits as well as steps, in the uniform form and in a record's editor,
    // and the uniform value survives a round through UNIQUE made by the mode check box.
    void numbersWithSteppersAreTyped()
    {
        // The definition and its files are made here because the test needs steppers, bounds of 10
        // and 5000, and a field that no other file lists.
        auto records = std::make_shared<JsonList>();
        JsonObjectV2 definition;
        definition.put(QStringLiteral("@rid"), QStringLiteral("#33:3590"));
        definition.put(QStringLiteral("@class"), QStringLiteral("MetadataDefinition"));
        definition.put(QStringLiteral("name"), QStringLiteral("bt_oplage"));
        definition.put(QStringLiteral("customer"), QStringLiteral("#21:3"));
        definition.put(QStringLiteral("active"), qint64(1));
        definition.put(QStringLiteral("sortKey"), QStringLiteral("Q10"));
        definition.put(QStringLiteral("inputType"), QStringLiteral("IntegerInput"));
        definition.put(QStringLiteral("label"), QStringLiteral(R"({"nl_NL":"Oplage","en_US":"Print run"})"));
        // The bounds occur twice, as text in the settings that shape the input and as numbers in
        // the rule for checking, and should be changed together.
        definition.put(QStringLiteral("settings"),
            QStringLiteral(R"({"active":1,"defaultValue":250,"minimumValue":"10","maximumValue":"5000",)"
                           R"("emptyAllowed":false,"batchEditable":true,"withSteppers":true})"));
        definition.put(
            QStringLiteral("inputValidation"), QStringLiteral(R"({"type":"integer","minimum":10,"maximum":5000})"));
        records->append(JsonValue(definition));
        QStringList ids;
        for (int i = 0; i < 2; ++i) {
            JsonObjectV2 file;
            const QString rid = QStringLiteral("#31:%1").arg(3590 + i);
            file.put(QStringLiteral("@rid"), rid);
            file.put(QStringLiteral("@class"), QStringLiteral("File"));
            file.put(QStringLiteral("name"), QStringLiteral("oplage-%1").arg(i));
            file.put(QStringLiteral("customer"), QStringLiteral("#21:3"));
            file.put(QStringLiteral("folder"), batchFolder);
            file.put(QStringLiteral("active"), qint64(1));
            // Gives 750 for the first file and 600 for the second. They occur once each, so the
            // first record decides and the form starts at 750.
            file.put(QStringLiteral("bt_oplage"), qint64(750 - 150 * i));
            auto definitions = std::make_shared<JsonList>();
            for (const char* listed : { "#33:50", "#33:51", "#33:3590" })
                definitions->append(JsonValue(QString::fromLatin1(listed)));
            file.put(QStringLiteral("metadataDefinitions"), JsonValue(definitions));
            records->append(JsonValue(file));
            ids << rid;
        }
        QString error;
        QVERIFY2(server().records().load(JsonValue(records), &error), qPrintable(error));
        auto& store = ServiceRegistry::get<MetadataDefinitionsStore>();
        // init fetched the definitions before this one existed, so the store has to be filled
        // again before a panel can offer it.
        QFuture<void> fetched = store.actions.fetch.call();
        QTRY_VERIFY(fetched.isFinished() && store.fetch(QStringLiteral("#33:3590")));

        auto* panel = openReady(ids);
        // A new session starts in UNIFORM, so no mode switch is needed. The wait that follows
        // looks for a TouchSpin, which choose does not do.
        panel->_ON_FieldItem(QStringLiteral("bt_oplage"));
        const auto spinOf = [](QWidget* root) { return root ? root->findChild<TouchSpin*>() : nullptr; };
        QTRY_VERIFY(spinOf(panel->uniformForm()));
        TouchSpin* spin = spinOf(panel->uniformForm());
        QTRY_COMPARE(panel->uniformValue()->value().textForm(), QStringLiteral("750"));
        // Two clicks with a step of one lead from 750 to 752.
        QTest::mouseClick(spin->addButton(), Qt::LeftButton);
        QTest::mouseClick(spin->addButton(), Qt::LeftButton);
        QTRY_COMPARE(panel->uniformValue()->value().textForm(), QStringLiteral("752"));
        spin->setFocus();
        // Nothing is selected first, yet the result is 2500 and not 7522500: the first digit typed
        // after taking the focus replaces the old number.
        QTest::keyClicks(spin, QStringLiteral("2500"));
        QCOMPARE(spin->valueText()->text(), QStringLiteral("2500"));
        QTRY_COMPARE(panel->uniformValue()->value().textForm(), QStringLiteral("2500"));
        // A digit past the upper bound is refused; Backspace takes the last one back.
        QTest::keyClick(spin, Qt::Key_0);
        // The 0 would have made 25000, above 5000, and is refused, so Backspace turns 2500 into
        // 250. Had the 0 been accepted, Backspace would have left 2500.
        QTest::keyClick(spin, Qt::Key_Backspace);
        QTRY_COMPARE(panel->uniformValue()->value().textForm(), QStringLiteral("250"));
        QTest::keyClick(spin, Qt::Key_0);
        QTRY_COMPARE(panel->uniformValue()->value().textForm(), QStringLiteral("2500"));

        const auto clickMode = [panel] { clickModeBox(panel); };
        clickMode();
        QTRY_COMPARE(nameOf(panel->editorMode()), nameOf(ZVBatchRecordEditorMode::UNIQUE));
        // The second file opens with its own 600, untouched by the uniform 2500.
        TouchSpin* own = spinOf(panel->editorWidgetOf(ids.at(1)));
        QVERIFY(own);
        QCOMPARE(own->valueText()->text(), QStringLiteral("600"));
        own->setFocus();
        QTest::keyClicks(own, QStringLiteral("42"));
        QTRY_COMPARE(panel->editorOf(ids.at(1))->getValue().textForm(), QStringLiteral("42"));
        // Typed below the lower bound, the number rises to it as the focus moves on.
        spinOf(panel->editorWidgetOf(ids.at(0)))->setFocus();
        // 42 lies within the bounds, so losing the focus leaves it as it is.
        QTRY_COMPARE(panel->editorOf(ids.at(1))->getValue().textForm(), QStringLiteral("42"));
        // 7 is below 10 but is accepted while typing, since it could be the start of a longer
        // number. It is raised to 10 when the focus leaves.
        QTest::keyClicks(spinOf(panel->editorWidgetOf(ids.at(0))), QStringLiteral("7"));
        own->setFocus();
        QTRY_COMPARE(panel->editorOf(ids.at(0))->getValue().textForm(), QStringLiteral("10"));

        clickMode();
        QTRY_COMPARE(nameOf(panel->editorMode()), nameOf(ZVBatchRecordEditorMode::UNIFORM));
        QTRY_VERIFY(spinOf(panel->uniformForm()) && spinOf(panel->uniformForm())->isVisible());
        // The edits made in the two record editors, 42 and 10, leave the uniform value alone.
        QCOMPARE(spinOf(panel->uniformForm())->valueText()->text(), QStringLiteral("2500"));
        QTRY_COMPARE(panel->uniformValue()->value().textForm(), QStringLiteral("2500"));
    }

    // Editors keep their values across redraws; mode switches empty the report, a field choice keeps it.
    void uniqueEditors()
    {
        auto* panel = openReady(allFiles);
        choose(panel, QStringLiteral("in_merk"), ZVBatchRecordEditorMode::UNIQUE);
        // The key joins field name, definition id and record id. The same three find the same
        // editor again on a redraw, and another field gets an editor of its own.
        QCOMPARE(panel->editorKey(alphaFile), QStringLiteral("in_merk_#33:3500_#31:3500"));
        typeInto(panel, betaFile, QStringLiteral("Veel te lange merknaam"));
        panel->_ON_ValidateClick();
        // The report and the red names are complete once the panel is idle, so they can be read
        // without polling after this.
        QTRY_VERIFY(!panel->isBusy());
        QCOMPARE(redNames(panel), QStringList { "Beta" });
        auto* red = panel->table()->findChild<ZVText*>(QStringLiteral("errorLabel"));
        // The red name carries the reason in its tooltip, so an empty tooltip would leave the user
        // without an explanation.
        QVERIFY(ZVTooltip::of(red) && !ZVTooltip::of(red)->message().isEmpty());
        QTRY_COMPARE(lastOf(m_errors), QStringLiteral("1 invalid field"));
        QVERIFY(panel->validationReport().isNotEmpty());
        // A redraw finds the same editor with the typed text.
        panel->_ON_FieldItem(QStringLiteral("in_merk"));
        // Choosing the same field again redraws the table but must not throw away the result of
        // the check.
        QVERIFY(panel->validationReport().isNotEmpty());
        QCOMPARE(panel->editorOf(betaFile)->getValue().textForm(), QStringLiteral("Veel te lange merknaam"));
        panel->_ON_EditorMode(true);
        QVERIFY(panel->validationReport().isEmpty());
        QVERIFY(!panel->isValidated());
        // Only the changed record was validated, with a copy that holds only the chosen field.
        QCOMPARE(validatedIds(fileValidate), QStringList { betaFile });
        // The copy sent for checking carries the chosen field alone, so problems in other fields
        // cannot block this edit.
        const JsonObjectV2 object = bodyOf(requests(fileValidate).first()).getJsonObject(QStringLiteral("object"));
        QVERIFY(!object.containsKey(QStringLiteral("bt_aantal")));
        QCOMPARE(object.getStrings(QStringLiteral("metadataDefinitions")), QStringList { "#33:3500" });
    }

    void validationCopy()
    {
        auto* panel = openReady(allFiles);
        choose(panel, QStringLiteral("in_merk"), ZVBatchRecordEditorMode::UNIFORM);
        // A clone, so that adding "locked" does not change the cached record. The extra key is
        // there to show that the copy leaves it out.
        DatabaseObject record = DatabaseObject(*records().fetch(alphaFile)).clone();
        record.put(QStringLiteral("locked"), true);
        const DatabaseObject copy = panel->_getRecordWithOnlyTheSelectedMetadataDefinitionForValidation(record);
        QStringList keys = copy.keys();
        keys.sort();
        QStringList expected { "@class", "@rid", "@version", "active", "customer", "folder", "in_merk",
            "metadataDefinitions", "name" };
        // The list names the keys that may pass. Those the record lacks are taken off, so the test
        // does not depend on which optional keys the fixture has.
        expected.removeIf([&record](const QString& key) { return !record.containsKey(key); });
        QCOMPARE(keys, expected);
        // Proves that the record did have keys to drop; without this their absence from the copy
        // would say nothing.
        QVERIFY(record.containsKey(QStringLiteral("sortKey")) && record.containsKey(QStringLiteral("_fileType")));
    }

    // The number in the message counts fields, not errors.
    void countMessage_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<bool>("dutch");
        QTest::addColumn<QString>("expected");
        const QString none = QStringLiteral(R"({"objects":[]})");
        // Two errors with the same pointer belong to one field, so the message speaks of 1.
        const QString sameField = QStringLiteral(
            R"({"objects":[{"instance":{"pointer":"/in_merk"},"message":"a"},{"instance":{"pointer":"/in_merk"},"message":"b"}]})");
        // Three different pointers, so 3 fields.
        const QString three = QStringLiteral(
            R"({"objects":[{"instance":{"pointer":"/a"}},{"instance":{"pointer":"/b"}},{"instance":{"pointer":"/c"}}]})");
        QTest::newRow("0 en") << none << false << "All fields are valid";
        QTest::newRow("0 nl") << none << true << "Alle velden zijn OK";
        QTest::newRow("1 en") << sameField << false << "1 invalid field";
        QTest::newRow("1 nl") << sameField << true << "1 foutief veld";
        QTest::newRow("3 en") << three << false << "3 invalid fields";
        // Here the report is a string that itself contains JSON, so the quotes are escaped and the
        // whole is quoted once more. The count has to come out as if the object had been sent
        // directly.
        QTest::newRow("3 nl, as JSON text")
            << QString(u'"' + QString(three).replace(u'"', QStringLiteral("\\\"")) + u'"') << true
            << "3 foutieve velden";
        // A refusal in words names no field: its reason is said in the user's language.
        QTest::newRow("refusal in words en")
            << R"("Database offline")" << false << "The check failed: Database offline";
        QTest::newRow("refusal in words nl")
            << R"("Database offline")" << true << "De controle is mislukt: De server kon dit niet uitvoeren.";
    }
    void countMessage()
    {
        QFETCH(QString, report);
        QFETCH(bool, dutch);
        QFETCH(QString, expected);
        auto* panel = openReady({ alphaFile, betaFile });
        if (dutch)
            panel->setLocale(QLocale(QLocale::Dutch, QLocale::Netherlands));
        // Hands over the error the way a failed run does, as an exception pointer, without asking
        // the server.
        panel->_doReportValidationErrors(std::make_exception_ptr(invalidAnswer(report)));
        QTRY_COMPARE(lastOf(m_errors), expected);
        QVERIFY(!panel->isBusy());
        // A report with an object in it is kept, even an empty one; a refusal in words leaves no
        // "objects" behind.
        QCOMPARE(panel->validationReport().containsKey(QStringLiteral("objects")), report.contains(u'{'));
    }

    // ---- paste

    void pasteParsing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("multiple");
        // Line ends of both kinds and blanks around the tab are taken off, so "beta \t 7" becomes
        // beta=7. The name keeps its case here.
        QTest::newRow("CR LF and blanks around tabs") << "Alpha\t12\r\nbeta \t 7\r\n"
                                                      << QStringList { "Alpha=12", "beta=7" } << false;
        // The name comes from the first column and the value from the last, so x and y are
        // skipped. More than one tab in a line sets the flag.
        QTest::newRow("four columns: first and last") << "Alpha\tx\ty\t12" << QStringList { "Alpha=12" } << true;
        // A line without a tab has no value and is dropped, as are blank lines.
        QTest::newRow("one column and empty lines") << "Alpha\n\n   \nbeta" << QStringList() << false;
    }
    void pasteParsing()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, rows);
        QFETCH(bool, multiple);
        // Parsing needs no records, so the test does not wait for the panel to be ready.
        auto* panel = open({ alphaFile });
        QStringList parsed;
        for (const auto& [name, value] : panel->parsePastedRows(text))
            parsed << name + u'=' + value;
        QCOMPARE(parsed, rows);
        QCOMPARE(panel->_hasMultipleTabs(text), multiple);
    }

    void paste_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("asError");
        QTest::addColumn<QStringList>("pasted");
        QTest::addColumn<QString>("lastLine");
        // Four lines, two of them used. ALPHA matches without regard to case and beta after its
        // blanks are taken off; the second beta and the unknown Omega are reported as errors.
        QTest::newRow("matched, errors for the others")
            << "ALPHA\t9\n  beta  \t8\nbeta\t3\nOmega\t1"
            << "Data pasted" << true << QStringList { alphaFile, betaFile } << "Pasted 2 out of 4 items";
        QTest::newRow("every record matched")
            << "Alpha\t9\nBeta\t8\nGamma\t3\nDelta-sjabloon\t2"
            << "Data pasted" << false << QStringList { alphaFile, betaFile, gammaFile, deltaFile }
            << "Pasted 4 out of 4 items";
        // Without tabs no rows are left after parsing, so the count is 0 out of 0 and the title
        // comes as an error.
        QTest::newRow("only one column") << "Alpha\nBeta"
                                         << "Pasted data is empty" << true << QStringList()
                                         << "Pasted 0 out of 0 items";
        // The values equal what the editors already hold, so nothing is pasted. The rows were
        // valid, though, so it is an info and the count says 4 items.
        QTest::newRow("nothing new") << "Alpha\t5\nBeta\t7\nGamma\t5\nDelta-sjabloon\t4"
                                     << "Pasted data is empty, or contains only data we already have" << false
                                     << QStringList() << "Pasted 0 out of 4 items";
    }
    void paste()
    {
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(bool, asError);
        QFETCH(QStringList, pasted);
        QFETCH(QString, lastLine);
        // Tests that paste register a clipboard channel of their own, because neverStaysBusy
        // expects the read to fail without one.
        QtClipboardChannel clipboard;
        MessageChannels::registerChannel(&clipboard);
        QGuiApplication::clipboard()->setText(text);
        auto* panel = openReady(allFiles);
        choose(panel, QStringLiteral("bt_aantal"), ZVBatchRecordEditorMode::UNIQUE);
        QVERIFY(panel->pasteButton());
        // deltaFile has no bt_aantal, so its editor is set to 4 first. Otherwise the 4 in the
        // pasted text would count as new.
        if (QString(QTest::currentDataTag()) == QLatin1String("nothing new"))
            panel->editorOf(deltaFile)->setValue(JsonValue(QStringLiteral("4")));
        panel->_ON_PasteClick();
        // Reading the clipboard is asynchronous, so the panel must be busy as soon as the click
        // returns.
        QVERIFY(panel->isBusy());
        QTRY_VERIFY(!panel->isBusy());
        QTRY_COMPARE(asError ? m_errors.value(0) : m_infos.value(0), title);
        // The details end with the count; whatever stands before it may differ per case and is not
        // compared.
        QCOMPARE(m_details.value(0).split(u'\n').last(), lastLine);
        QCOMPARE(panel->pastedIds(), pasted);
        if (pasted.contains(alphaFile))
            QCOMPARE(panel->editorOf(alphaFile)->getValue().toInteger(), qint64(9));
        // The pasted values reach neither the cache nor the server before Save.
        QCOMPARE(records().fetch(alphaFile)->getInteger(QStringLiteral("bt_aantal")), qint64(5));
        QVERIFY(requests(genericSave).isEmpty());
        // The paste's validation has answered before the panel is idle again.
        for (const QString& rid : pasted)
            QVERIFY2(validatedIds(fileValidate).contains(rid), qPrintable(rid));
        // Pasted names are drawn heavier, the others as before.
        const QList<ZVText*> names = panel->table()->findChildren<ZVText*>(QStringLiteral("nameLabel"));
        // Every file keeps its name label after a paste, also the ones that were not matched.
        QCOMPARE(names.size(), allFiles.size());
        for (const ZVText* name : names) {
            // The label carries its record id as a property, so the check does not depend on row
            // order or on the name shown.
            const QString rid = name->property("recordId").toString();
            QVERIFY2(name->isVisible(), qPrintable(rid));
            QCOMPARE(name->font().weight(), pasted.contains(rid) ? QFont::Medium : QFont::Normal);
        }
    }

    // A paste stays busy until its validation has answered; a paste while a run is under way is refused.
    void pasteDuringRun()
    {
        // Holds the paste's check on the server to look at the panel in the middle of a run.
        QtClipboardChannel clipboard;
        MessageChannels::registerChannel(&clipboard);
        QGuiApplication::clipboard()->setText(QStringLiteral("Alpha\t9"));
        auto* panel = openReady(allFiles);
        choose(panel, QStringLiteral("bt_aantal"), ZVBatchRecordEditorMode::UNIQUE);
        // Stalled before the click, so the check cannot be answered before the test gets to look.
        server().setStallReplies(true);
        panel->_ON_PasteClick();
        QTRY_VERIFY(server().stalledAddresses().contains(fileValidate));
        QVERIFY(panel->isBusy());
        panel->_ON_PasteClick();
        // Still one held check: the second paste was turned away before it reached the server.
        QCOMPARE(server().stalledAddresses().count(fileValidate), 1);
        QTRY_VERIFY(lastOf(m_errors).contains(QStringLiteral("still running")));
        server().setStallReplies(false);
        server().releaseStalledReplies();
        QTRY_VERIFY(!panel->isBusy());
    }

    // ---- validation and saving

    // Save stores only the changed records with the derived fields and closes; a changed template goes to the
    // formatter.
    void save_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("saved");
        QTest::addColumn<bool>("formatter");
        // Komeet differs from the value of all four files, so all are saved, the template among
        // them.
        QTest::newRow("derived field, template changed") << "in_merk"
                                                         << "Komeet" << allFiles << true;
        // betaFile already has 7 and is left out. The template had no value, so 7 is a change for
        // it.
        QTest::newRow("only the differing ones") << "bt_aantal"
                                                 << "7" << QStringList { alphaFile, gammaFile, deltaFile } << true;
        // The template deltaFile already has Ster, so it is not saved and no formatter opens.
        QTest::newRow("template unchanged") << "in_merk"
                                            << "Ster" << QStringList { alphaFile, betaFile, gammaFile } << false;
    }
    void save()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QStringList, saved);
        QFETCH(bool, formatter);
        // Taken before the panel opens, as in real use, so that the loaded records show their
        // locks.
        lockAll(allFiles);
        auto* panel = openReady(allFiles);
        // The records the panel loaded come with their locks, as the lists show them.
        QTRY_VERIFY(records().fetch(alphaFile) && records().fetch(alphaFile)->isLocked());
        choose(panel, field, ZVBatchRecordEditorMode::UNIFORM);
        typeUniform(panel, value);
        validateAndSave(panel);
        QCOMPARE(savedIds(), saved);
        for (const TestRequest& request : requests(genericSave)) {
            const JsonObjectV2 body = bodyOf(request);
            // The lock flag is a matter of this session's cache and does not belong in the stored
            // record.
            QVERIFY(!body.containsKey(QStringLiteral("locked")));
            QVERIFY(body.getBoolean(QStringLiteral("_signal")));
            // A save sends the full record, unlike a check, whose copy leaves sortKey out.
            QVERIFY(body.containsKey(QStringLiteral("sortKey")));
            QCOMPARE(body[field].textForm(), value);
            // au_merk follows in_merk. It was not typed by the user, so it has to be filled in
            // before the record is sent.
            if (field == QLatin1String("in_merk"))
                QCOMPARE(body.getString(QStringLiteral("au_merk")), value);
        }
        QTRY_COMPARE((*server().records().record(saved.first()))[field].textForm(), value);
        // The formatter may be a window of its own or a child of m_window, so both are searched.
        // The result is null when none is open.
        auto* dialog = [this] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* found = qobject_cast<ZVPlumettaFormatterDialog*>(widget))
                    return found;
            return m_window->findChild<ZVPlumettaFormatterDialog*>();
        }();
        QCOMPARE(dialog != nullptr, formatter && saved.contains(deltaFile));
        // One template among the saved files, so the formatter is given one record and not the
        // whole batch.
        if (dialog)
            QCOMPARE(dialog->total(), 1);
        // The panel took no locks and left none.
        noLocksLeft();
    }

    // A uniform value entered as the user does (typed, or picked from the list by the keyboard) survives a round
    // through UNIQUE made by clicks on the mode check box, and Save stores it in every record that differs.
    void uniformValueSurvivesARoundThroughUnique_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed"); // empty: the list's last entry is picked
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("saved");
        QTest::newRow("text") << "in_merk"
                              << "Komeet"
                              << "Komeet" << allFiles;
        QTest::newRow("number") << "bt_aantal"
                                << "12"
                                << "12" << allFiles;
        // The last entry in the list is kaart, which deltaFile already has, so three files remain
        // to be saved.
        QTest::newRow("list") << "bt_soort" << QString() << "kaart" << QStringList { alphaFile, betaFile, gammaFile };
    }

    void uniformValueSurvivesARoundThroughUnique()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, value);
        QFETCH(QStringList, saved);
        lockAll(allFiles);
        auto* panel = openReady(allFiles);
        // Called directly, since choose would wait for a line edit and the list row is entered by
        // a dropdown. The panel is already in UNIFORM.
        panel->_ON_FieldItem(field);
        QTRY_VERIFY(panel->uniformForm() && panel->uniformForm()->isVisible());
        if (typed.isEmpty()) {
            QWidget* list = nullptr;
            // The assignment sits inside the polled condition, so the lookup is repeated on each
            // try while the form is still being built.
            QTRY_VERIFY((list = panel->uniformForm()->findChild<ZVDropdownBase*>()) && list->isVisible());
            QTest::mouseClick(list, Qt::LeftButton);
            QTRY_VERIFY(QApplication::activePopupWidget());
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_End);
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
        } else {
            QLineEdit* line = nullptr;
            QTRY_VERIFY((line = panel->uniformForm()->findChild<QLineEdit*>()) && line->isVisible());
            QTest::mouseClick(line, Qt::LeftButton);
            line->selectAll();
            QTest::keyClick(line, Qt::Key_Backspace);
            QTest::keyClicks(line, typed);
        }
        QTRY_COMPARE(panel->uniformValue()->value().textForm(), value);
        const auto clickMode = [panel] { clickModeBox(panel); };
        clickMode();
        QTRY_COMPARE(nameOf(panel->editorMode()), nameOf(ZVBatchRecordEditorMode::UNIQUE));
        // Waits until the record editors exist, so the round really passes through UNIQUE before
        // the second click.
        QTRY_VERIFY(panel->editorOf(alphaFile));
        clickMode();
        QTRY_COMPARE(nameOf(panel->editorMode()), nameOf(ZVBatchRecordEditorMode::UNIFORM));
        QTRY_VERIFY(panel->uniformForm() && panel->uniformForm()->isVisible());
        // The new form shows the value entered, and has reported it as its starting value at the next turns.
        if (typed.isEmpty()) {
            // The form shows the label Kaart, while the stored value is kaart.
            QTRY_VERIFY2(textsOf(panel->uniformForm()).contains(QStringLiteral("Kaart")),
                qPrintable(textsOf(panel->uniformForm()).join(u'|')));
        } else {
            QTRY_VERIFY(panel->uniformForm()->findChild<QLineEdit*>());
            QCOMPARE(panel->uniformForm()->findChild<QLineEdit*>()->text(), typed);
        }
        // Two turns give a late report of the form's starting value the time to arrive. The
        // comparison after them is made once on purpose: polling could succeed before such a
        // report overwrites the value.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(panel->uniformValue()->value().textForm(), value);

        validateAndSave(panel);
        QCOMPARE(savedIds(), saved);
        for (const QString& rid : saved)
            QTRY_COMPARE((*server().records().record(rid))[field].textForm(), value);
        noLocksLeft();
    }

    // A field chosen in the dropdown gives the mode check box that the user sees at once; a click on it right
    // after the choice switches the mode.
    void modeBoxTakesAClickRightAfterTheFieldChoice()
    {
        lockAll(allFiles);
        auto* panel = openReady(allFiles);
        auto* box = panel->findChild<ZVCheckBox*>(QStringLiteral("editorModeCheckBox"));
        QTRY_VERIFY(box && box->button()->isVisible());
        // The place of the box in the window is noted before the field is chosen. Afterwards the
        // click goes to this point, as a user's hand would, and not to a particular widget.
        const QPoint at = box->button()->mapTo(m_window.get(), box->button()->rect().center());
        auto* dropdown = panel->findChild<ZVDropdownBase*>(QStringLiteral("fieldDropdown"));
        QVERIFY(dropdown);
        QTest::mouseClick(dropdown, Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<ZVDropdownMenu*>(QApplication::activePopupWidget()));
        auto* menu = qobject_cast<ZVDropdownMenu*>(QApplication::activePopupWidget());
        // The entries are "--", active, bt_aantal, bt_soort and in_merk. in_merk is number 3 among
        // the definitions, and the empty choice in front makes it 4.
        const qsizetype index = [&] {
            for (qsizetype i = 0; i < panel->commonDefinitions().size(); ++i) {
                if (panel->commonDefinitions().at(i).name() == QLatin1String("in_merk"))
                    return i + 1; // after the empty choice
            }
            return qsizetype(-1);
        }();
        QVERIFY(index > 0);
        // Runs from 0 up to and including the index, so for 4 the key is pressed five times: the
        // first press lands on the empty choice.
        for (qsizetype down = 0; down <= index; ++down)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        QCOMPARE(panel->selectedDefinition().name(), QStringLiteral("in_merk"));
        // Asks the window what lies at that point now. No event loop turn is granted in between,
        // so an old box still lying on top would take the click and the mode would not change.
        QWidget* shown = m_window->childAt(at);
        QVERIFY(shown);
        QTest::mouseClick(shown, Qt::LeftButton, {}, shown->mapFrom(m_window.get(), at));
        QTRY_COMPARE(nameOf(panel->editorMode()), nameOf(ZVBatchRecordEditorMode::UNIQUE));
        QTRY_VERIFY(panel->editorOf(alphaFile));
    }

    // Cancel and failures leave no unsaved values in the cache; a combo-box choice counts as a change.
    void cancelLeavesCache()
    {
        lockAll(allFiles);
        auto* panel = openReady(allFiles);
        QTRY_VERIFY(records().fetch(alphaFile) && records().fetch(alphaFile)->isLocked());
        choose(panel, QStringLiteral("bt_soort"), ZVBatchRecordEditorMode::UNIQUE);
        // Changes the editor's value from folder to poster without going through the keyboard.
        // That counts as a change, so alphaFile alone is checked.
        panel->editorOf(alphaFile)->setValue(JsonValue(QStringLiteral("poster")));
        panel->_ON_ValidateClick();
        QTRY_VERIFY(!panel->isBusy());
        QCOMPARE(validatedIds(fileValidate), QStringList { alphaFile });
        panel->_ON_CancelClick();
        closeAndWait(panel);
        // The cache still has the stored value, so poster lived in the editor alone and went with
        // it.
        QCOMPARE(records().fetch(alphaFile)->getString(QStringLiteral("bt_soort")), QStringLiteral("folder"));
        QVERIFY(requests(genericSave).isEmpty());
        noLocksLeft();
    }

    // A record saved meanwhile by a second connection is stale: the panel stays open, the cache keeps no unsaved
    // value, and the next Save sends that record again.
    void failedSave()
    {
        auto* panel = openReady(allFiles);
        choose(panel, QStringLiteral("bt_aantal"), ZVBatchRecordEditorMode::UNIFORM);
        typeUniform(panel, QStringLiteral("9"));
        panel->_ON_ValidateClick();
        QTRY_VERIFY(!panel->saveButton()->isDisabledState());
        // From here replies are held, which lets the test step in between the two halves of a
        // Save.
        server().setStallReplies(true);
        panel->_ON_SaveClick();
        // Save checks the four changed records again before it stores them.
        QTRY_COMPARE(server().stalledAddresses().count(fileValidate), 4);
        // Releases the four checks while stalling stays on, so the saves that follow are held in
        // turn.
        server().releaseStalledReplies();
        QTRY_COMPARE(server().stalledAddresses().count(genericSave), 4);
        JsonObjectV2 other;
        other.put(QStringLiteral("in_merk"), QStringLiteral("Nova"));
        // Changes betaFile on the server while the panel's save of it is on its way. The version
        // the panel sent is now out of date and that one save must fail.
        QCOMPARE(server().records().update(betaFile, other), RecordDatabase::SaveOutcome::Saved);
        server().setStallReplies(false);
        server().releaseStalledReplies();
        QTRY_VERIFY(!panel->isBusy());
        QVERIFY(m_stopped.isEmpty());
        // One message sums up the run. Other errors may be in the list too, so it is searched and
        // not compared as a whole.
        QTRY_VERIFY(std::any_of(m_errors.cbegin(), m_errors.cend(),
            [](const QString& e) { return e.startsWith(QLatin1String("1 of 4")); }));
        // The saved alphaFile shows the new 9 in the cache, while betaFile is back at its stored
        // 7.
        QCOMPARE(records().fetch(alphaFile)->getInteger(QStringLiteral("bt_aantal")), qint64(9));
        QCOMPARE(records().fetch(betaFile)->getInteger(QStringLiteral("bt_aantal")), qint64(7));
        // Once the other save's push is in, the next Save sends only the failed record.
        QTRY_COMPARE(records().fetch(betaFile)->getString(QStringLiteral("in_merk")), QStringLiteral("Nova"));
        panel->_ON_SaveClick();
        closeAndWait(panel);
        // The first four saves belong to the first run, so what follows them is the second run:
        // betaFile alone.
        QCOMPARE(savedIds().mid(4), QStringList { betaFile });
        // The stored record ends up with both changes, the 9 from this panel and the Nova from the
        // other connection, so the retry was built on the new version.
        const JsonObjectV2 stored = *server().records().record(betaFile);
        QCOMPARE(stored.getInteger(QStringLiteral("bt_aantal")), qint64(9));
        QCOMPARE(stored.getString(QStringLiteral("in_merk")), QStringLiteral("Nova"));
    }

    // A save or a check the server refuses says why in the user's language, a save how many records were not saved,
    // with the server's own words as the details where they add something.
    void aRefusalSaysWhy_data()
    {
        QTest::addColumn<QString>("address"); // the call refused
        QTest::addColumn<QByteArray>("answer"); // its answer; none for the lock another session holds
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("details");
        const QByteArray denied("{\"status\":\"denied\",\"result\":\"No access to customer #21:3\"}");
        const QByteArray unknown("{\"status\":\"error\",\"result\":\"Index rebuild running\"}");
        // The fixed answer meets each of the four saves, so the message says 4 of 4.
        QTest::newRow("no rights") << genericSave << denied
                                   << "4 van 4 records niet opgeslagen: U hebt hiervoor niet de rechten."
                                   << "No access to customer #21:3";
        // Just betaFile is locked by another session, so 1 of 4 fails. The message already names
        // the holder, and the details stay empty.
        QTest::newRow("locked") << genericSave << QByteArray()
                                << "1 van 4 records niet opgeslagen: Vergrendeld door drumm.admin"
                                << "";
        QTest::newRow("a reason not known")
            << genericSave << unknown << "4 van 4 records niet opgeslagen: De server kon dit niet uitvoeren."
            << "Index rebuild running";
        QTest::newRow("check, no rights")
            << fileValidate << denied << "De controle is mislukt: U hebt hiervoor niet de rechten."
            << "No access to customer #21:3";
        QTest::newRow("check, a reason not known")
            << fileValidate << unknown << "De controle is mislukt: De server kon dit niet uitvoeren."
            << "Index rebuild running";
    }
    void aRefusalSaysWhy()
    {
        QFETCH(QString, address);
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        QFETCH(QString, details);
        m_window->setLocale(QLocale(QLocale::Dutch, QLocale::Netherlands));
        auto* panel = openReady(allFiles);
        choose(panel, QStringLiteral("bt_aantal"), ZVBatchRecordEditorMode::UNIFORM);
        typeUniform(panel, QStringLiteral("9"));
        const bool saving = address == genericSave;
        // For a refused save the check has to succeed first, or Save would not be offered. In the
        // other rows the check is itself the call that is refused.
        if (saving) {
            panel->_ON_ValidateClick();
            QTRY_VERIFY(!panel->saveButton()->isDisabledState());
        }
        // Drops what the preparation may have reported, because both lists are compared as a whole
        // below.
        m_errors.clear();
        m_details.clear();
        if (answer.isEmpty()) {
            // The lock is put in the name of a different session, so the server refuses this
            // panel's save of betaFile.
            const QString other = server().openSession(QStringLiteral("drumm.admin"));
            QVERIFY(
                server()
                    .records()
                    .lock({ betaFile, QStringLiteral("File"), QStringLiteral("#21:3"), QStringLiteral("#25:5"), other })
                    .taken);
        } else {
            server().setFixedReply(address, answer);
        }
        if (saving)
            panel->_ON_SaveClick();
        else
            panel->_ON_ValidateClick();
        QTRY_VERIFY(!panel->isBusy());
        // Exactly one message for the run, not one for each refused record.
        QTRY_COMPARE(m_errors, QStringList { message });
        QCOMPARE(m_details, QStringList { details });
        // A refused run must leave the panel open, so that the values entered are not lost.
        QVERIFY(m_stopped.isEmpty());
    }

    // A run keeps the values taken when it started.
    void runKeepsItsValues()
    {
        auto* panel = openReady(allFiles);
        choose(panel, QStringLiteral("in_merk"), ZVBatchRecordEditorMode::UNIQUE);
        typeInto(panel, alphaFile, QStringLiteral("Komeet"));
        panel->_ON_ValidateClick();
        QTRY_VERIFY(!panel->saveButton()->isDisabledState());
        server().setStallReplies(true);
        panel->_ON_SaveClick();
        // The run is now waiting for its check, so typing from here on comes after it took its
        // values.
        QTRY_VERIFY(server().stalledAddresses().contains(fileValidate));
        // This text is in the editor when the save goes out. The stored value must still be
        // Komeet, the one that was checked.
        typeInto(panel, alphaFile, QStringLiteral("Later"));
        server().setStallReplies(false);
        server().releaseStalledReplies();
        closeAndWait(panel);
        QCOMPARE(savedIds(), QStringList { alphaFile });
        QCOMPARE(bodyOf(requests(genericSave).first()).getString(QStringLiteral("in_merk")), QStringLiteral("Komeet"));
    }

    // Each record goes to the persister of its own class.
    void validatedPerClass()
    {
        // A file and a folder in one batch. The field active is listed by both, so it can be
        // chosen for the two together.
        auto* panel = openReady({ alphaFile, batchFolder });
        choose(panel, QStringLiteral("active"), ZVBatchRecordEditorMode::UNIQUE);
        panel->editorOf(alphaFile)->setValue(JsonValue(qint64(0)));
        panel->editorOf(batchFolder)->setValue(JsonValue(qint64(0)));
        // One click has to split the batch: the file goes to one address, the folder to the other,
        // and neither appears at both.
        panel->_ON_ValidateClick();
        QTRY_VERIFY(!panel->isBusy());
        QCOMPARE(validatedIds(fileValidate), QStringList { alphaFile });
        QCOMPARE(validatedIds(folderValidate), QStringList { batchFolder });
    }

    // The panel never stays busy: a first record not in the cache, a clipboard that cannot be read.
    void neverStaysBusy()
    {
        // The first id has no record, so the table draws two rows for three ids.
        auto* panel = openReady({ QStringLiteral("#31:3599"), alphaFile, betaFile });
        QCOMPARE(panel->table()->findChildren<ZVText*>(QStringLiteral("nameLabel")).size(), 2);
        choose(panel, QStringLiteral("in_merk"), ZVBatchRecordEditorMode::UNIQUE);
        typeInto(panel, alphaFile, QStringLiteral("Komeet"));
        panel->_ON_ValidateClick();
        // Read without polling: the run ends within the click, reports an error and sends nothing,
        // not even for alphaFile, which was changed.
        QVERIFY(!panel->isBusy());
        QTRY_VERIFY(!m_errors.isEmpty());
        QVERIFY(validatedIds(fileValidate).isEmpty());
        // No clipboard channel: the read fails.
        panel->_ON_PasteClick();
        // The failed read has to end the busy state as well and tell the user that the clipboard
        // was the cause.
        QTRY_VERIFY(!panel->isBusy());
        QTRY_VERIFY(lastOf(m_errors).contains(QStringLiteral("clipboard")));
    }

    // Every payload id is unlocked when the panel goes, also one whose record never reached the cache.
    void unlocksEveryId()
    {
        lockAll(allFiles);
        // Stalled before the panel opens, so its requests for the records stay unanswered and the
        // cache stays empty.
        server().setStallReplies(true);
        auto* panel = open(allFiles);
        QTRY_VERIFY(server().stalledAddresses().size() >= 4);
        // Deleted while its requests are open. The unlocking must therefore work from the
        // payload's ids and not from loaded records.
        delete panel;
        server().setStallReplies(false);
        server().releaseStalledReplies();
        // The locks are checked on the server alone, as there may be no cached records to look at.
        for (const QString& rid : allFiles)
            QTRY_VERIFY2(!server().records().lockOf(rid), qPrintable(rid));
    }
};

// Supplies main with a QApplication, which the widgets need, and runs the private slots as tests.
// The class with Q_OBJECT is declared in a source file, so its generated moc code has to be
// included after it.
QTEST_MAIN(TstBatchRecordEditor)
#include "tst_batch_record_editor.moc"
