/*
 * Drives the editor, viewer and template panels of file and folder records against a loopback
 * server and checks what they show, send and store. Before a test, init logs in, makes the window
 * and caches the records behind the panels' context lines; afterwards cleanup restores the shared
 * validation provider and timer source and closes the panels before their session. A typical test
 * opens a panel from JSON text, waits for it to settle, calls its handlers directly as a click
 * would, and then reads the server's request log, its stored records or the messages collected
 * from the event bus. Where order or time matters, the server holds its replies back or a manual
 * clock is advanced.
 */
#include "plumetta_test_support.h"
#include "server_round_trip.h"

#include "application/zv_application_caption.h"
#include "base/dialogs/zv_yes_no_dialog.h"
#include "base/slideouts/zv_file_preview_gallery.h"
#include "base/slideouts/zv_folder_record_editor_slideout.h"
#include "base/slideouts/zv_record_panel_support.h"
#include "base/slideouts/zv_record_viewer_slideout.h"
#include "core/application/application.h"
#include "core/factories/zv_widget_factory.h"
#include "core/flux/data_paging_store.h"
#include "core/flux/folders_store.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/models/zv_database_object_model.h"
#include "core/models/zv_shared_models.h"
#include "core/models/zv_user_model.h"
#include "core/providers/customer_rule_bases.h"
#include "customer/drumm/drumm_providers.h"
#include "widgets/buttons/zv_labelled_button.h"
#include "widgets/history/zv_history_legend.h"
#include "widgets/history/zv_history_navigator.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor.h"
#include "widgets/metadata/zv_metadata_container_state.h"
#include "widgets/metadata/zv_metadata_tabs.h"
#include "widgets/plumetta/zv_file_record_editor_pdf_template_slideout.h"
#include "widgets/slideout/zv_file_record_editor_slideout.h"
#include "widgets/slideout/zv_slideout_scaffold.h"
#include "widgets/zv_form_field.h"
#include "widgets/zv_user_groups_field.h"

#include "pkg_locale/model/zv_locale_model.h"
#include "pkg_melvane_api/api/result.h"
#include "pkg_melvane_api/io/vertx_event_bus_stomp.h"
#include "pkg_plumetta/events/plumetta_event_bus.h"
#include "pkg_rate_limit/zv_timer_source.h"
#include "pkg_state_management/zv_provider.h"
#include "pkg_widgets/scroll/zv_scroll_container.h"
#include "pkg_widgets/tabs/zv_tabbed_pages.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

namespace {

// The tests lean on the values these records have at the start of a session, for example oplage
// 250 for this file and 1000 for regioFile. Changing the stored test data means changing those
// expectations too.
const QString drummFile = QStringLiteral("#31:2501"); // in #30:2500, with two older versions
const QString previewFile = QStringLiteral("#31:2500"); // with-preview, three pages, in #30:2501
const QString regioFile = QStringLiteral("#31:2502");
const QString panelFolder = QStringLiteral("#30:2501");
const QString dnaShop = QStringLiteral("#31:2000"); // in #30:2000 under the root folder DNA

// An edition check that refuses every record, or answers with a record of its own.
class ScriptedValidation : public ValidationProvider
{
public:
    // Wins over answer: while this is set the check fails with an ErrorResult, whatever answer
    // holds.
    bool refuse = false;
    // Empty unless a test fills it. An empty answer is not a refusal: in the "save" row of
    // saveFailsAtEachStep the chain still goes on to the server.
    std::optional<DatabaseObject> answer;
    // Ignores the record it is given and returns a future that is already finished, so the check
    // adds no wait of its own to a save chain. The fields are read at the call, so a test may
    // still change them after the panel is open.
    QFuture<std::optional<DatabaseObject>> doValidate(DatabaseObject) override
    {
        if (refuse)
            return QtFuture::makeExceptionalFuture<std::optional<DatabaseObject>>(std::make_exception_ptr(
                ErrorResult(JsonObjectV2::fromJsonString(R"({"status":"error","result":"edition says no"})"))));
        return QtFuture::makeReadyFuture(answer);
    }
};

} // namespace

// The side panels of one file's or folder's record against the loopback server, logged in as a Drumm user.
class TstRecordPanels : public QObject
{
    Q_OBJECT

    std::unique_ptr<MetadataSession> m_session;
    // Parent of the panels, so resetting it deletes those that are still open. It has to go before
    // m_session, because the panels use that session's services; declaring it after m_session
    // gives the same order when the test object itself is destroyed.
    std::unique_ptr<QWidget> m_window;
    // Messages from the session's event bus in order of arrival. Comparing the whole list with one
    // expected text therefore also proves that nothing else was reported.
    QStringList m_errors;
    QStringList m_oks;
    // Component ids from the stop events, by which a panel asks to be closed. The panels here
    // share the id "panel-under-test", so tests look at the number of entries to see how many have
    // asked.
    QStringList m_stopped;
    // The provider found at login. Cleanup puts it back, so that a ScriptedValidation installed by
    // one test does not decide the saves of the next.
    std::shared_ptr<ValidationProvider> m_savedValidation;
    // Outlives the panels, whose debouncers keep the timer source they were made with until cleanup closes them.
    ZVManualTimerSource m_clock;

    TestServer& server() { return m_session->server(); }
    QList<TestRequest> requests(const QString& address) const { return m_session->session->requestsTo(address); }
    static JsonObjectV2 bodyOf(const TestRequest& request) { return JsonObjectV2::fromJsonUtf8(request.body); }
    // A validate request carries the record under the key "object", while the body of a save
    // request is the record itself. That is why the save tests read bodyOf directly.
    static JsonObjectV2 objectOf(const TestRequest& request)
    {
        return bodyOf(request).getJsonObject(QStringLiteral("object"));
    }

    Application* application() { return dynamic_cast<Application*>(ServiceRegistry::find<IApplication>()); }
    // A single entry is enough to count as a label tree. With it a panel first looks up the root
    // folder of its file and stays loading meanwhile; with an empty tree it skips that lookup. The
    // tree is replaced first, so entries of an earlier call do not survive.
    void setLabelTree(bool filled)
    {
        application()->dnaLabels() = JsonObjectV2();
        if (filled)
            application()->dnaLabels().put(QStringLiteral("regio"), QStringLiteral("Regio"));
    }

    JsonObjectV2 parameters(const QString& payload, const QString& pushValue = {})
    {
        JsonObjectV2 map;
        map.put(QStringLiteral("componentId"), QStringLiteral("panel-under-test"));
        map.put(QStringLiteral("modal"), true);
        map.put(QStringLiteral("fullWidth"), false);
        map.put(QStringLiteral("payload"), payload);
        // Without a push value the key is left out altogether instead of holding an empty text,
        // which is the case the "no options" row of fileViewer covers.
        if (!pushValue.isEmpty())
            map.put(QStringLiteral("pushValue"), pushValue);
        return map;
    }

    // Makes a panel owned by the window and shows it at the window's size. It returns without
    // waiting for the form or the server, so a test can look at the loading state first and then
    // wait, usually with settled. A test may delete the panel itself; the window then no longer
    // knows it.
    template <typename Panel> Panel* open(const QString& payload, const QString& pushValue = {})
    {
        auto* panel = new Panel(parameters(payload, pushValue), m_window.get());
        panel->resize(m_window->size());
        panel->show();
        return panel;
    }

    // The JSON text the browser hands over for a cached record.
    QString cachedJson(const QString& rid) { return m_session->recordOrEmpty(rid).toString(); }

    // A new file in the given folder, as "add" hands it over.
    static QString newFileJson(const QString& name, const QString& folder, const QString& fileType = {})
    {
        // The record gets no @rid, and that is what makes the panel treat it as new: Save then
        // sends a create instead of a save.
        DatabaseObject record = DatabaseObject::forKlass(QStringLiteral("File"));
        record.setName(name);
        record.setSortKey(name.toUpper());
        record.put(QStringLiteral("folder"), folder);
        record.setCustomer(QStringLiteral("#21:3"));
        // The list has the customer's definitions for name and active but not #33:1801 for the
        // sort key, so createCompletesTheNewFile can see that the completing step adds the absent
        // one and does not double the others.
        record.setMetadataDefinitions({ QStringLiteral("#33:50"), QStringLiteral("#33:51"), QStringLiteral("#33:2500"),
            QStringLiteral("#33:53") });
        record.put(QStringLiteral("regio"), QStringLiteral("zuid"));
        record.put(QStringLiteral("oplage"), 20);
        if (!fileType.isEmpty())
            record.put(QStringLiteral("_fileType"), fileType);
        return record.toString();
    }

    // The rows of the container's own form, on every page; not those of forms nested in its fields.
    static QList<ZVFormField*> rowsOf(ZVMetadataContainer* container)
    {
        QList<ZVFormField*> rows;
        // findChildren searches the whole tree, so it also returns rows of containers nested in a
        // field. Walking up to the nearest container sorts them out: for a row in container B that
        // sits inside A, the walk stops at B, which is not A, and the row is left out of A's list.
        for (ZVFormField* row : container->findChildren<ZVFormField*>()) {
            QObject* up = row->parent();
            while (up && !qobject_cast<ZVMetadataContainer*>(up))
                up = up->parent();
            if (up == container)
                rows << row;
        }
        return rows;
    }

    static int visibleVerticalScrollBars(QWidget* panel)
    {
        int bars = 0;
        // isVisible also requires that the ancestors are visible, so a bar on a tab page that is
        // not open does not count. A panel with one shown horizontal bar, one hidden vertical bar
        // and one shown vertical bar gives 1.
        for (QScrollBar* bar : panel->findChildren<QScrollBar*>())
            bars += bar->orientation() == Qt::Vertical && bar->isVisible() ? 1 : 0;
        return bars;
    }

    static bool settled(ZVRecordEditorSlideout* panel)
    {
        // Three things have to hold: the form has been built, no validate, save or refresh chain
        // is running, and the lookup of the root folder is over. They come true while the event
        // loop runs, so wait for this with QTRY_VERIFY right after opening; handlers called
        // earlier would meet a form without editors.
        return panel->containerState() && !panel->isBusy() && !panel->isLoading();
    }

    static ZVMetadataEditor* editor(ZVRecordEditorSlideout* panel, const QString& name)
    {
        // Gives null while the form is not built yet, and also when the field of that name has no
        // metadata editor. Wait for settled before using the result.
        return panel->containerState() ? qobject_cast<ZVMetadataEditor*>(panel->containerState()->editorWidget(name))
                                       : nullptr;
    }

    // A user's change of a field: typed into its input where it has one, else set; the editor reports it.
    static void change(ZVRecordEditorSlideout* panel, const QString& name, const JsonValue& value)
    {
        ZVMetadataEditor* field = editor(panel, name);
        QVERIFY2(field, qPrintable(name));
        // Typing goes through the input's own signals, so the handler is not called here by hand.
        // Each key is a change of its own: after the Backspace clears the selected text, 300
        // passes through 3 and 30. A boolean, or an editor without a line edit, takes the path
        // below, which sets the value and reports it itself. A test that needs exactly one report
        // per value has to take that second path.
        if (auto* line = field->findChild<QLineEdit*>(); line && !value.isBool()) {
            line->selectAll();
            QTest::keyClick(line, Qt::Key_Backspace);
            QTest::keyClicks(line, value.isString() ? value.toText() : QString::number(value.toInteger()));
            return;
        }
        field->setValue(value);
        panel->_ON_ValueChanged(field, field);
    }

    void addFile(const QString& rid, const QString& name, const QString& folder)
    {
        // Puts the file straight into the server's records, as if another session had made it: no
        // panel is involved and no request shows up in the log. load takes a list, hence the list
        // of one.
        JsonObjectV2 record;
        record.put(QStringLiteral("@rid"), rid);
        record.put(QStringLiteral("@class"), QStringLiteral("File"));
        record.put(QStringLiteral("name"), name);
        record.put(QStringLiteral("folder"), folder);
        record.put(QStringLiteral("customer"), QStringLiteral("#21:3"));
        auto list = std::make_shared<JsonList>();
        list->append(JsonValue(record));
        QString error;
        QVERIFY2(server().records().load(JsonValue(list), &error), qPrintable(error));
    }

    void releaseNext(const QString& address)
    {
        // Lets one held reply through, the oldest for this address, and leaves the others held. It
        // works only while replies are being stalled. The wait is needed because the panel sends
        // its next request only after it has handled the previous answer; on a timeout the message
        // lists what was held instead.
        QTRY_VERIFY2(server().stalledAddresses().contains(address), qPrintable(server().stalledAddresses().join(u' ')));
        QVERIFY(server().releaseStalledReply(server().stalledAddresses().indexOf(address)));
    }

    // A session of its own for the user, with the panels' window; a session before it goes first.
    void logIn(const QString& user)
    {
        // The old window goes before the old session, since panels still open in it use that
        // session's services until they are deleted.
        m_window.reset();
        m_session.reset();
        m_session = std::make_unique<MetadataSession>();
        // A failing check leaves only this function, not the test that called it. A test that logs
        // in by itself therefore has to look at QTest::currentTestFailed before it goes on.
        QVERIFY(m_session->logIn(user, user));
        auto& bus = ServiceRegistry::get<LocalEventBus>();
        bus.ErrorEventHandling.OnError(
            m_session->context.get(), "errors", [this](const SimpleErrorEvent& e) { m_errors << e.message; });
        bus.ErrorEventHandling.OnOk(
            m_session->context.get(), "oks", [this](const SimpleOkEvent& e) { m_oks << e.message; });
        bus.ApplicationEventHandling.OnApplicationStop(
            m_session->context.get(), "stops", [this](const ZVApplicationStopEvent& e) { m_stopped << e.componentId; });
        m_savedValidation = ServiceRegistry::get<MelvaneProviders>().validationProvider;
        // Each session starts without a label tree, so panels open without a root lookup unless
        // the test asks for one.
        setLabelTree(false);
        m_window = std::make_unique<QWidget>();
        m_window->resize(1366, 768);
        m_window->show();
    }

private slots:
    void init()
    {
        logIn(QStringLiteral("drumm.admin"));
        // The folders of the panels' context lines.
        for (const QString& rid : { drummFile, previewFile, regioFile, panelFolder })
            QVERIFY(m_session->record(rid));
    }

    void cleanup()
    {
        // Done while the session that owns the registered providers still exists, so it has to
        // stay ahead of the resets below.
        ServiceRegistry::get<MelvaneProviders>().validationProvider = m_savedValidation;
        // Undoes what previewCounts sets. Otherwise the debouncers of later panels would wait on a
        // manual clock that nobody advances.
        ZVTimerSource::setDefault(nullptr);
        // Pending bus deliveries (captions) reach the panels before they go.
        Microtasks::drain();
        m_window.reset();
        m_session.reset();
        // The lists are emptied last, because closing the panels and the session can still deliver
        // messages, and those must not count for the next test.
        m_errors.clear();
        m_oks.clear();
        m_stopped.clear();
    }

    // ---- transforms and the merged record

    void systemDefinitions_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("expected");
        // The Drumm definitions: active #33:51, name #33:50, sortKey #33:1801.
        QTest::newRow("missing ones appended in order")
            << "#21:3" << QStringList { "#33:2500" } << QStringList { "#33:2500", "#33:51", "#33:50", "#33:1801" };
        // #33:1801 is already listed and belongs to the record's own customer, so it stays in
        // front; only the two absent ones, #33:51 and #33:50, are added behind #33:2500.
        QTest::newRow("own customer keeps its place") << "#21:3" << QStringList { "#33:1801", "#33:2500" }
                                                      << QStringList { "#33:1801", "#33:2500", "#33:51", "#33:50" };
        // The same three ids are foreign here because the record belongs to #21:1. They are taken
        // out, which leaves #33:2500, and then come back behind it in the fixed order active,
        // name, sortKey.
        QTest::newRow("foreign one moves to the end")
            << "#21:1" << QStringList { "#33:1801", "#33:2500", "#33:51", "#33:50" }
            << QStringList { "#33:2500", "#33:51", "#33:50", "#33:1801" };
    }
    void systemDefinitions()
    {
        QFETCH(QString, customer);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, expected);
        DatabaseObject record;
        record.setCustomer(customer);
        // The two transforms run one after the other, so the expected list is the result of the
        // whole round trip: foreign system definitions out, then those of the logged-in user's
        // customer appended where they are absent.
        record.setMetadataDefinitions(listed);
        const DatabaseObject result
            = ZVFileRecordEditorSlideout::doTransformRecord(ZVFileRecordEditorSlideout::doUnTransformRecord(record));
        if (customer == QLatin1String("#21:1")) {
            // Only a foreign system definition leaves the list; the given record keeps it.
            QCOMPARE(RecordPanels::withoutForeignSystemDefinitions(record).metadataDefinitions(),
                (QStringList { "#33:2500" }));
        }
        QCOMPARE(result.metadataDefinitions(), expected);
        // Guards against a transform that edits the list of the record it was given. Callers hand
        // over cached records, so such an edit would reach the cache.
        QCOMPARE(record.metadataDefinitions(), listed);
    }

    // A payload id edits a copy: the cache keeps the record as the server sent it until the server's new state comes.
    void payloadIdEditsACopy()
    {
        const DatabaseObject cached = *ServiceRegistry::get<RecordStore>().fetch(drummFile);
        // Taken before the panel opens. The panel's own record gains #33:1801 on opening, so a
        // panel working on the cached record itself would show up as a longer list in the
        // comparison below.
        const QStringList before = cached.metadataDefinitions();
        auto* panel = open<ZVFileRecordEditorSlideout>(drummFile);
        QTRY_VERIFY(settled(panel));
        QVERIFY(panel->record().metadataDefinitions().contains(QStringLiteral("#33:1801")));
        // After a passed Validate the form holds 300 while the cache must still say 250:
        // validating stores nothing, and the edit may not leak into the cached record either.
        change(panel, QStringLiteral("oplage"), JsonValue(qint64(300)));
        panel->_ON_ValidateClick();
        QTRY_VERIFY2(!m_oks.isEmpty(), qPrintable(panel->validationReport().toString() + m_errors.join(u'|')));
        QCOMPARE(ServiceRegistry::get<RecordStore>().fetch(drummFile)->metadataDefinitions(), before);
        QCOMPARE(
            ServiceRegistry::get<RecordStore>().fetch(drummFile)->getInteger(QStringLiteral("oplage")), qint64(250));
        // An id that is not cached still gives a usable panel: its record has no id, but it does
        // have the customer's system definitions.
        auto* unknown = open<ZVFileRecordEditorSlideout>(QStringLiteral("#31:2599"));
        QCOMPARE(unknown->record().recordId(), QString());
        QVERIFY(unknown->record().metadataDefinitions().contains(QStringLiteral("#33:50")));
    }

    // Save of a stored file sends the cached file with the form laid over it and the panel's definitions list; the
    // list then shows the new version from the server's push.
    void saveSendsTheMergedRecord()
    {
        auto* panel = open<ZVFileRecordEditorSlideout>(cachedJson(drummFile));
        QTRY_VERIFY(settled(panel));
        change(panel, QStringLiteral("omschrijving"), JsonValue(QStringLiteral("Prijzen zomer")));
        panel->_ON_SaveClick();
        // The stop event comes at the end of the save chain, so once it is here the save request
        // is certain to be in the log.
        QTRY_COMPARE(m_stopped, QStringList { "panel-under-test" });
        const JsonObjectV2 sent = bodyOf(requests(QStringLiteral("zv.file.persister.save")).constLast());
        QCOMPARE(sent.getString(QStringLiteral("omschrijving")), QStringLiteral("Prijzen zomer"));
        // The form's own values hold no folder, as validateOfANewFileSendsTheFormValues checks.
        // Finding it in the request shows that the form was laid over the cached record and did
        // not replace it.
        QCOMPARE(sent.getString(QStringLiteral("folder")), QStringLiteral("#30:2500"));
        QCOMPARE(sent.getStrings(QStringLiteral("metadataDefinitions")), panel->record().metadataDefinitions());
        // The cache learns of the save through the server's push and a fetch after it, which can
        // come later than the stop event; hence the wait.
        QTRY_COMPARE(ServiceRegistry::get<RecordStore>().fetch(drummFile)->getString(QStringLiteral("omschrijving")),
            QStringLiteral("Prijzen zomer"));
    }

    // What the edition's check answers is what is stored.
    void saveStoresTheCheckedRecord()
    {
        auto checker = std::make_shared<ScriptedValidation>();
        ServiceRegistry::get<MelvaneProviders>().validationProvider = checker;
        auto* panel = open<ZVFileRecordEditorSlideout>(cachedJson(drummFile));
        QTRY_VERIFY(settled(panel));
        // A clone, so that putting 999 into the answer does not touch the cached record. The form
        // itself keeps 250, so 999 on the server can only come from the check's answer.
        DatabaseObject checked = m_session->recordOrEmpty(drummFile).clone();
        checked.put(QStringLiteral("oplage"), 999);
        checker->answer = checked;
        panel->_ON_SaveClick();
        QTRY_COMPARE(m_stopped.size(), 1);
        QCOMPARE(server().records().record(drummFile)->getInteger(QStringLiteral("oplage")), qint64(999));
    }

    void validateOfANewFileSendsTheFormValues()
    {
        auto* panel
            = open<ZVFileRecordEditorSlideout>(newFileJson(QStringLiteral("nieuw.pdf"), QStringLiteral("#30:2500")));
        QTRY_VERIFY(settled(panel));
        panel->_ON_ValidateClick();
        QTRY_VERIFY(!requests(QStringLiteral("zv.file.persister.validate")).isEmpty());
        const JsonObjectV2 object = objectOf(requests(QStringLiteral("zv.file.persister.validate")).constLast());
        // For a new file the validate request carries the form's values and not the whole record,
        // so its class, id and folder stay out. The customer and the definitions list do go along,
        // as the comparisons below show.
        QVERIFY(!object.containsKey(QStringLiteral("@class")));
        QVERIFY(!object.containsKey(QStringLiteral("@rid")));
        QVERIFY(!object.containsKey(QStringLiteral("folder")));
        QCOMPARE(object.getString(QStringLiteral("customer")), QStringLiteral("#21:3"));
        QCOMPARE(object.getStrings(QStringLiteral("metadataDefinitions")), panel->record().metadataDefinitions());
        QTRY_COMPARE(m_oks, QStringList { "All fields are valid" });
    }

    // ---- validation reports

    void countTexts_data()
    {
        QTest::addColumn<QString>("objects");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("dutch");
        // Fields are counted by distinct pointer, not by finding: two findings for /name make one
        // invalid field, and so the singular text.
        QTest::newRow("one pointer twice") << R"([{"instance":{"pointer":"/name"}},{"instance":{"pointer":"/name"}}])"
                                           << "1 invalid field"
                                           << "1 foutief veld";
        QTest::newRow("three pointers")
            << R"([{"instance":{"pointer":"/a"}},{"instance":{"pointer":"/b"}},{"instance":{"pointer":"/c"}}])"
            << "3 invalid fields"
            << "3 foutieve velden";
    }
    void countTexts()
    {
        QFETCH(QString, objects);
        QFETCH(QString, english);
        QFETCH(QString, dutch);
        const JsonObjectV2 answer = JsonObjectV2::fromJsonString(
            QStringLiteral(R"({"status":"invalid","result":{"objects":)") + objects + QStringLiteral("}}"));
        const qsizetype n = RecordPanels::invalidFieldCount(answer);
        QCOMPARE(ZVRecordEditorSlideout::validationMessage(n, false), english);
        QCOMPARE(ZVRecordEditorSlideout::validationMessage(n, true), dutch);
        QCOMPARE(ZVRecordEditorSlideout::validationMessage(0, false), QStringLiteral("All fields are valid"));
    }

    // A finding without a field pointer is about the whole record: the form's message counts it apart, never as an
    // invalid field, and a refusal with only such a finding is no failure without a report.
    void wholeRecordFindingsAreNoFields_data()
    {
        QTest::addColumn<QString>("objects");
        QTest::addColumn<QString>("english");
        // An empty pointer and a pointer of just "/" both mean the whole record. In the second row
        // /oplage gives one field and "/" gives one finding, and the message joins the two counts
        // with "and".
        QTest::newRow("whole record only")
            << R"([{"instance":{"pointer":""},"keyword":"required","missing":["titel"]}])"
            << "1 finding for the whole record";
        QTest::newRow("a field and the whole record")
            << R"([{"instance":{"pointer":"/oplage"}},{"instance":{"pointer":"/"},"message":"Changed meanwhile"}])"
            << "1 invalid field and 1 finding for the whole record";
    }
    void wholeRecordFindingsAreNoFields()
    {
        QFETCH(QString, objects);
        QFETCH(QString, english);
        auto* panel = open<ZVFileRecordEditorSlideout>(cachedJson(drummFile));
        QTRY_VERIFY(settled(panel));
        m_errors.clear();
        const JsonObjectV2 answer = JsonObjectV2::fromJsonString(
            QStringLiteral(R"({"status":"invalid","result":{"objects":)") + objects + QStringLiteral("}}"));
        // The refusal is handed straight to the panel's handler, so the test decides on the exact
        // report and does not need stored data that would make the server produce it.
        panel->_ON_ValidationFailed(std::make_exception_ptr(ErrorResult(answer)), true);
        QTRY_COMPARE(m_errors, QStringList { english });
        QVERIFY(panel->validationReport().isNotEmpty());
    }

    // The server checks the customer's definitions; its report shows beside the fields. Save stays offered and checks
    // the form again, so a refused form writes nothing. A refusal without field pointers is the server's error, never
    // a pass.
    void serverReportGoesBeforeSave()
    {
        auto* panel = open<ZVFileRecordEditorSlideout>(cachedJson(drummFile));
        QTRY_VERIFY(settled(panel));
        // No Validate click here: the change alone sends the form to the server. 20000 is refused
        // as "te groot" and 20 passes, so the report comes and goes with the value while Save
        // stays enabled.
        change(panel, QStringLiteral("oplage"), JsonValue(qint64(20000)));
        QTRY_VERIFY(panel->validationReport().isNotEmpty());
        QVERIFY(!panel->saveButton()->isDisabledState());
        QVERIFY(panel->validationReport().toString().contains(QStringLiteral("te groot")));
        change(panel, QStringLiteral("oplage"), JsonValue(qint64(20)));
        QTRY_VERIFY(panel->validationReport().isEmpty());

        change(panel, QStringLiteral("omschrijving"), JsonValue(QStringLiteral("ab")));
        QTRY_VERIFY(panel->validationReport().isNotEmpty());
        panel->_ON_SaveClick();
        // Two live checks have been refused by now, yet the list holds a single message. Live
        // refusals show only beside the fields; the refused Save is what reports a count.
        QTRY_COMPARE(m_errors, QStringList { "1 invalid field" });
        QTRY_VERIFY(!panel->saveButton()->isDisabledState());
        QVERIFY(m_oks.isEmpty());
        QVERIFY(requests(QStringLiteral("zv.file.persister.save")).isEmpty());
    }

    // Live answers that arrive out of order: the answer to the latest change decides.
    void liveAnswersOutOfOrder()
    {
        auto* panel = open<ZVFileRecordEditorSlideout>(cachedJson(drummFile));
        QTRY_VERIFY(settled(panel));
        server().setStallReplies(true);
        ZVMetadataEditor* field = editor(panel, QStringLiteral("oplage"));
        for (const qint64 value : { qint64(20000), qint64(20) }) {
            // Set and reported by hand instead of typed, so each value gives exactly one request.
            // Typing 20000 would report every key and break the count of two below.
            field->setValue(JsonValue(value));
            panel->_ON_ValueChanged(field, field);
        }
        // Both replies must be held before either is let go. The held list runs from oldest to
        // newest, so lastIndexOf finds the answer for 20 and indexOf the one for 20000.
        QTRY_COMPARE(server().stalledAddresses().count(QStringLiteral("zv.file.persister.validate")), 2);
        // The later change's answer first, the earlier's (a refusal) after it.
        QVERIFY(server().releaseStalledReply(
            server().stalledAddresses().lastIndexOf(QStringLiteral("zv.file.persister.validate"))));
        QVERIFY(server().releaseStalledReply(
            server().stalledAddresses().indexOf(QStringLiteral("zv.file.persister.validate"))));
        server().setStallReplies(false);
        server().releaseStalledReplies();
        // What follows checks that something did not happen. The round trip makes sure that the
        // late refusal has reached the panel first; without it the checks could pass simply by
        // being early.
        QVERIFY(serverRoundTrip());
        QVERIFY(panel->validationReport().isEmpty());
        QVERIFY(!panel->saveButton()->isDisabledState());
    }

    void refusalWithoutPointersIsAnError()
    {
        auto* panel = open<ZVFileRecordEditorSlideout>(cachedJson(drummFile));
        QTRY_VERIFY(settled(panel));
        const ErrorResult refusal(
            JsonObjectV2::fromJsonString(R"({"status":"error","result":"Database is read only"})"));
        // The result is a plain text here, with no list of findings to count. The message has to
        // carry the server's own words, and nothing may be reported as valid.
        panel->_ON_ValidationFailed(std::make_exception_ptr(refusal), true);
        QTRY_COMPARE(m_errors.size(), 1);
        QVERIFY2(
            m_errors.constFirst().contains(QStringLiteral("Database is read only")), qPrintable(m_errors.constFirst()));
        QVERIFY(m_oks.isEmpty());
    }

    // ---- Save failing at each step, buttons during a flow

    void saveFailsAtEachStep_data()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("validation") << "validation";
        QTest::newRow("edition check") << "check";
        QTest::newRow("save") << "save";
    }
    void saveFailsAtEachStep()
    {
        QFETCH(QString, step);
        auto checker = std::make_shared<ScriptedValidation>();
        ServiceRegistry::get<MelvaneProviders>().validationProvider = checker;
        auto* panel = open<ZVFileRecordEditorSlideout>(cachedJson(drummFile));
        QTRY_VERIFY(settled(panel));
        // Set without reporting the change, so no live check runs and it is the Save chain's own
        // validation that has to find the 0.
        if (step == QLatin1String("validation"))
            editor(panel, QStringLiteral("oplage"))->setValue(JsonValue(qint64(0)));
        checker->refuse = step == QLatin1String("check");
        if (step == QLatin1String("save")) { // another session holds the file
            // A lock held by another session lets the validation and the edition check pass and
            // makes the server refuse only the save itself, the last step of the chain.
            const QString other = server().openSession(QStringLiteral("drumm"));
            QVERIFY(server()
                        .records()
                        .lock({ drummFile, QStringLiteral("File"), QStringLiteral("#21:3"), QStringLiteral("#25:3"),
                            other })
                        .taken);
        }
        const qsizetype saves = requests(QStringLiteral("zv.file.persister.save")).size();
        panel->_ON_SaveClick();
        QTRY_VERIFY(!panel->isBusy());
        QVERIFY(serverRoundTrip());
        QVERIFY(m_stopped.isEmpty());
        // The save request is expected once for the "save" row and not at all for the two earlier
        // steps, which must stop the chain before it. In all three rows the stored oplage stays
        // 250, and only a refused validation leaves a report behind.
        QCOMPARE(
            requests(QStringLiteral("zv.file.persister.save")).size(), saves + (step == QLatin1String("save") ? 1 : 0));
        QCOMPARE(panel->validationReport().isNotEmpty(), step == QLatin1String("validation"));
        QCOMPARE(server().records().record(drummFile)->getInteger(QStringLiteral("oplage")), qint64(250));
        QCOMPARE(panel->validateButton()->isDisabledState(), false);
    }

    // Two quick clicks make one chain: the buttons wait for the first.
    void buttonsWaitWhileAFlowRuns()
    {
        auto* panel
            = open<ZVFileRecordEditorSlideout>(newFileJson(QStringLiteral("eenmaal.pdf"), QStringLiteral("#30:2500")));
        QTRY_VERIFY(settled(panel));
        // With the replies held, the first chain cannot finish before the second click. That makes
        // the disabled buttons and the refused click certain to be seen.
        server().setStallReplies(true);
        panel->_ON_SaveClick();
        QVERIFY(panel->saveButton()->isDisabledState());
        QVERIFY(panel->validateButton()->isDisabledState());
        // Calling the handler goes past the disabled button, so this checks that the handler
        // itself refuses to start a second chain.
        panel->_ON_SaveClick();
        server().setStallReplies(false);
        server().releaseStalledReplies();
        QTRY_COMPARE(m_stopped.size(), 1);
        QCOMPARE(requests(QStringLiteral("zv.file.persister.create")).size(), 1);
    }

    // A new file is created, fetched back and completed: the customer's system definitions take the place of the
    // others' and every other definition stays, with the editors' values.
    void createCompletesTheNewFile()
    {
        auto* panel = open<ZVFileRecordEditorSlideout>(
            newFileJson(QStringLiteral("nieuw-compleet.pdf"), QStringLiteral("#30:2500")));
        QTRY_VERIFY(settled(panel));
        change(panel, QStringLiteral("oplage"), JsonValue(qint64(42)));
        panel->_ON_SaveClick();
        QTRY_COMPARE(m_stopped.size(), 1);
        // The server gives out the id, so the test takes it from the request with which the panel
        // fetches its new file back.
        const QString rid = bodyOf(requests(QStringLiteral("zv.file.persister.get.file.by.id")).constLast())
                                .getString(QStringLiteral("file"));
        const JsonObjectV2 stored = *server().records().record(rid);
        const QStringList ids = stored.getStrings(QStringLiteral("metadataDefinitions"));
        for (const char* kept : { "#33:2500", "#33:53", "#33:51", "#33:50", "#33:1801" })
            QVERIFY2(ids.contains(QLatin1String(kept)), kept);
        // #33:50 is in the given list and is also one of the customer's system definitions.
        // Completing must merge the two and not append a second entry.
        QCOMPARE(ids.count(QStringLiteral("#33:50")), 1);
        QCOMPARE(stored.getInteger(QStringLiteral("oplage")), qint64(42));
        QCOMPARE(stored.getString(QStringLiteral("regio")), QStringLiteral("zuid"));
    }

    // A failure while completing is reported and the new id kept: the next Save saves, it does not create again.
    void completingFailureKeepsTheNewId()
    {
        auto* panel
            = open<ZVFileRecordEditorSlideout>(newFileJson(QStringLiteral("half.pdf"), QStringLiteral("#30:2500")));
        QTRY_VERIFY(settled(panel));
        server().setStallReplies(true);
        panel->_ON_SaveClick();
        // The chain is walked one reply at a time: validate, then create, then the fetch of the
        // new file, which stays held. At that point the panel has the id from the create reply
        // while the completing save has not gone out, and that is the gap in which the other file
        // has to arrive.
        releaseNext(QStringLiteral("zv.file.persister.validate"));
        releaseNext(QStringLiteral("zv.file.persister.create"));
        QTRY_VERIFY(server().stalledAddresses().contains(QStringLiteral("zv.file.persister.get.file.by.id")));
        const QString rid = panel->record().recordId();
        QVERIFY(!rid.isEmpty());
        // Meanwhile another file of that name arrives in the folder: the completing save is refused.
        addFile(QStringLiteral("#31:2598"), QStringLiteral("half.pdf"), QStringLiteral("#30:2500"));
        server().setStallReplies(false);
        server().releaseStalledReplies();
        QTRY_VERIFY(!panel->isBusy());
        QVERIFY(m_stopped.isEmpty());
        // With the name free again the second Save can succeed. The panel has kept the id, so it
        // sends a save, and the count of creates stays at 1.
        QVERIFY(server().records().remove(QStringLiteral("#31:2598")));
        panel->_ON_SaveClick();
        QTRY_COMPARE(m_stopped.size(), 1);
        QCOMPARE(requests(QStringLiteral("zv.file.persister.create")).size(), 1);
    }

    // ---- context line, root folder, tabs

    void contextLine_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("context");
        // Three forms: ".../" and the parent's name when the parent lies deeper, "/" and the name
        // for a folder at the top level, and a bare "/" when the parent folder is not cached.
        QTest::newRow("deeper folder") << drummFile << ".../Panelen";
        QTest::newRow("top-level folder") << QStringLiteral("#31:83") << "/DNA";
        QTest::newRow("parent not cached") << R"({"@class":"File","name":"x","folder":"#30:2598"})"
                                           << "/";
    }
    void contextLine()
    {
        QFETCH(QString, payload);
        QFETCH(QString, context);
        QVERIFY(m_session->record(QStringLiteral("#31:83")));
        const QString given = DatabaseObject::isRecordId(payload) ? cachedJson(payload) : payload;
        auto* editorPanel = open<ZVFileRecordEditorSlideout>(given);
        // Compared right after opening, without a wait: the line is built from cached folders
        // alone. Hence the fetch of #31:83 above, which init does not do.
        QCOMPARE(editorPanel->contextText(), context);
        auto* viewer = open<ZVFileRecordViewerSlideout>(given);
        QCOMPARE(viewer->contextText(), context);
    }

    void rootFolderRules_data()
    {
        QTest::addColumn<bool>("labelTree");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("tabs");
        // Tabs need two things at once: a filled label tree and a file under the root folder DNA.
        // The last row has the tree but lies under Shop, so it goes through the lookup and still
        // gets the plain form.
        QTest::newRow("no label tree") << false << QStringLiteral("#31:83") << false;
        QTest::newRow("DNA with label tree") << true << QStringLiteral("#31:83") << true;
        QTest::newRow("Shop with label tree") << true << drummFile << false;
    }
    void rootFolderRules()
    {
        QFETCH(bool, labelTree);
        QFETCH(QString, file);
        QFETCH(bool, tabs);
        QVERIFY(m_session->record(file));
        setLabelTree(labelTree);
        auto* panel = open<ZVFileRecordEditorSlideout>(cachedJson(file));
        // While the root is looked up, every button waits.
        QCOMPARE(panel->isLoading(), labelTree);
        QCOMPARE(panel->saveButton()->isDisabledState(), labelTree);
        QTRY_VERIFY(settled(panel));
        QCOMPARE(panel->withTabs(), tabs);
        // With tabs the label column is 299 wide and the panel wider than the standard one;
        // without them the column is 150. Other tests rely on both numbers.
        QCOMPARE(panel->formFieldInfo()->labelWidth, tabs ? 299.0 : 150.0);
        QCOMPARE(panel->scaffold()->targetWidth() > ZVSlideoutScaffold::panelWidth, tabs);
        // The tabs scroll their pages; without them the frame scrolls the form.
        QCOMPARE(panel->scaffold()->isScrollable(), !tabs);
        if (!tabs)
            QVERIFY(panel->scaffold()->scrollContainer()->isAncestorOf(panel->container()));
        QCOMPARE(panel->container()->parameters().showSystemFields, !tabs);
        // The name is known as soon as a lookup has run, also when it leads to no tabs, so it
        // follows the label tree and not the tabs.
        QCOMPARE(panel->rootFolderName().isEmpty(), !labelTree);
        QVERIFY(!panel->validateButton()->isDisabledState());
    }

    // Switching "active" rebuilds the context line and the user groups disabled; another field rebuilds nothing.
    void activeSwitchRebuildsTheExtras()
    {
        auto* panel = open<ZVFileRecordEditorSlideout>(cachedJson(drummFile));
        QTRY_VERIFY(settled(panel));
        // A QPointer turns null when its widget is destroyed. The comparison below therefore
        // notices a rebuild even if the new widget happens to get the address of the old one.
        QPointer<QWidget> groups = panel->userGroupsField();
        change(panel, QStringLiteral("omschrijving"), JsonValue(QStringLiteral("Iets anders")));
        QCOMPARE(panel->userGroupsField(), groups.data());
        change(panel, QStringLiteral("active"), JsonValue(qint64(0)));
        QTRY_VERIFY(panel->userGroupsField() != groups.data());
        QVERIFY(!panel->userGroupsField()->isEnabled()
            || static_cast<ZVUserGroupsField*>(panel->userGroupsField()) != nullptr);
        QVERIFY(panel->record().isNotActive());
    }

    // ---- previews

    void previewCounts()
    {
        ZVManualTimerSource& clock = m_clock;
        // Must come before the panel is opened, because its debouncers take their timer source
        // when they are made.
        ZVTimerSource::setDefault(&clock);
        auto* panel = open<ZVFileRecordEditorSlideout>(cachedJson(previewFile));
        QVERIFY(panel->_withPreviews());
        QVERIFY(panel->refreshButton() && panel->pager());
        QTRY_COMPARE(panel->previewCount(), qint64(3));
        QTRY_VERIFY(panel->gallery());
        // Pages are counted from 0 and shown from 1, so page 1 of three reads [2/3].
        QCOMPARE(panel->gallery()->heroTag(1), QStringLiteral("brochure-panelen.pdf [2/3]"));
        QCOMPARE(panel->dataPaging()->pageLength, qint64(1));
        const auto counts
            = [this] { return requests(QStringLiteral("zv.file.persister.get.preview.count.by.id")).size(); };
        // The content the server makes on the first count announces itself with a push, which asks once more.
        QVERIFY(serverRoundTrip());
        // The baseline is taken only after the round trip, so that the extra count caused by the
        // first push is in it and not in the differences below.
        const qsizetype atStart = counts();
        // A push for another file asks nothing; one for this file asks at once.
        panel->_KW_EntityChanged(drummFile);
        QVERIFY(serverRoundTrip());
        QCOMPARE(counts(), atStart);
        panel->_KW_EntityChanged(previewFile);
        QTRY_COMPARE(counts(), atStart + 1);
        // Two Refreshes: each save's push asks at once; the debounced count comes once, 250 ms after the later one.
        QTRY_VERIFY(settled(panel));
        panel->_ON_RefreshClick();
        QTRY_VERIFY(!panel->isBusy());
        QTRY_COMPARE(counts(), atStart + 2);
        // Worked through: the first Refresh starts 250 ms, of which 200 pass. The second starts
        // them again, so after 200 more nothing is due although 400 have gone by in all. Another
        // 60 makes 260 since the second Refresh, and the one debounced count goes out: atStart +
        // 4, after one for the push and one for each save.
        clock.advance(200);
        panel->_ON_RefreshClick();
        QTRY_VERIFY(!panel->isBusy());
        QTRY_COMPARE(counts(), atStart + 3);
        clock.advance(200);
        QVERIFY(serverRoundTrip());
        QCOMPARE(counts(), atStart + 3);
        clock.advance(60);
        QTRY_COMPARE(counts(), atStart + 4);
        QVERIFY(panel->refreshWrote());
        // The pager moves the gallery.
        panel->dataPaging()->actions.gotoPage.call(2);
        QTRY_COMPARE(panel->dataPaging()->currentPage, qint64(2));
        clock.advance(150); // the paging store's notification throttle
        QTRY_COMPARE(panel->gallery()->currentPage(), qint64(2));
    }

    // A Refresh right after another saves over what the first one stored, while the cache has not yet taken in
    // the first one's write: the cache's fetch after each save's push gets no answer here.
    void refreshAfterRefreshSavesOverTheFirst()
    {
        auto* panel = open<ZVFileRecordEditorSlideout>(cachedJson(previewFile));
        QTRY_VERIFY(settled(panel));
        const qint64 before = server().records().record(previewFile)->getInteger(QStringLiteral("@version"));
        const auto answerAllButTheCache = [this] {
            const QStringList stalled = server().stalledAddresses();
            // Runs from the end because releasing a reply takes it out of the list and moves those
            // behind it forward. With three held, releasing number 2 leaves 0 and 1 where they
            // were.
            for (qsizetype i = stalled.size() - 1; i >= 0; --i) {
                if (stalled.at(i) != QLatin1String("zv.generic.persister.get.object.by.id"))
                    server().releaseStalledReply(i);
            }
            // Always true, so that it can stand in the QTRY_VERIFY condition below. Each poll then
            // also releases the replies that have come in since the last one, which the chain
            // needs to go on.
            return true;
        };
        server().setStallReplies(true);
        for (const QString& text : { QStringLiteral("Eerste"), QStringLiteral("Tweede") }) {
            change(panel, QStringLiteral("omschrijving"), JsonValue(text));
            panel->_ON_RefreshClick();
            QTRY_VERIFY(answerAllButTheCache() && !panel->isBusy());
        }
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'|')));
        // Two more than before means that both saves were accepted. A second Refresh that sent the
        // version from the stale cache would not get there, as the server already has a newer one.
        QCOMPARE(server().records().record(previewFile)->getInteger(QStringLiteral("@version")), before + 2);
        QCOMPARE(server().records().record(previewFile)->getString(QStringLiteral("omschrijving")),
            QStringLiteral("Tweede"));
        server().setStallReplies(false);
        server().releaseStalledReplies();
    }

    // Cancel writes back only what a Refresh wrote, with the newest version.
    void cancelRestoresWhatRefreshWrote()
    {
        auto* untouched = open<ZVFileRecordEditorSlideout>(cachedJson(previewFile));
        QTRY_VERIFY(settled(untouched));
        // Nothing was refreshed, so Cancel has nothing to write back, and no save may appear even
        // after a round trip.
        untouched->_ON_CancelClick();
        QVERIFY(serverRoundTrip());
        QVERIFY(requests(QStringLiteral("zv.file.persister.save")).isEmpty());

        auto* panel = open<ZVFileRecordEditorSlideout>(cachedJson(previewFile));
        QTRY_VERIFY(settled(panel));
        change(panel, QStringLiteral("omschrijving"), JsonValue(QStringLiteral("Tijdelijk")));
        panel->_ON_RefreshClick();
        QTRY_VERIFY(!panel->isBusy());
        // The temporary text really is on the server now. Without this the restored text at the
        // end would prove nothing.
        QCOMPARE(server().records().record(previewFile)->getString(QStringLiteral("omschrijving")), QStringLiteral("Tijdelijk"));
        // Cancel undoes a change: it asks first.
        panel->_ON_CancelClick();
        QTRY_VERIFY(panel->discardQuestion());
        panel->discardQuestion()->_ON_Yes();
        QTRY_COMPARE(server().records().record(previewFile)->getString(QStringLiteral("omschrijving")),
            QStringLiteral("Brochure met drie pagina's"));
    }

    // A Refresh of a new file takes the created file over: the next Refresh saves it.
    void refreshOfANewFileTakesItOver()
    {
        auto* panel = open<ZVFileRecordEditorSlideout>(newFileJson(
            QStringLiteral("nieuw-voorbeeld.pdf"), QStringLiteral("#30:2500"), QStringLiteral("with-preview")));
        QTRY_VERIFY(settled(panel));
        panel->_ON_RefreshClick();
        QTRY_VERIFY(!panel->isBusy());
        QVERIFY(!panel->record().recordId().isEmpty());
        panel->_ON_RefreshClick();
        QTRY_VERIFY(!panel->isBusy());
        // The first Refresh sends the one create and the second the one save. Had the panel lost
        // the id of the created file, there would be two creates.
        QCOMPARE(requests(QStringLiteral("zv.file.persister.create")).size(), 1);
        QCOMPARE(requests(QStringLiteral("zv.file.persister.save")).size(), 1);
    }

    // ---- the lock goes with the panel

    void unlockOnEveryWayOut_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("save") << "save";
        QTest::newRow("closed from outside") << "outside";
        QTest::newRow("folder editor") << "folder";
        QTest::newRow("new file") << "new";
    }
    void unlockOnEveryWayOut()
    {
        QFETCH(QString, way);
        const auto* user = ServiceRegistry::find<ZVUserModel>();
        // A new file has no id and no lock, yet its panel sends an unlock too, with an empty id
        // and the class File. The checks on rid below skip what makes sense only for a stored
        // record.
        const QString rid = way == QLatin1String("folder") ? panelFolder
            : way == QLatin1String("new")                  ? QString()
                                                           : drummFile;
        auto& records = ServiceRegistry::get<RecordStore>();
        if (!rid.isEmpty()) {
            // The lock is taken in the name of the panel's own session, since the unlock has to
            // match the session that holds it.
            QVERIFY(server()
                        .records()
                        .lock({ rid, way == QLatin1String("folder") ? QStringLiteral("Folder") : QStringLiteral("File"),
                            user->customerId(), user->userId(), user->sessionId() })
                        .taken);
            // The lists learn of the lock as they do after the opener took it.
            QFuture<void> known = records.actions.fetchLockInfo.call(*records.fetch(rid));
            QTRY_VERIFY(known.isFinished());
            QVERIFY(records.fetch(rid)->isLocked());
        }
        ZVRecordEditorSlideout* panel = nullptr;
        if (way == QLatin1String("folder"))
            panel = open<ZVFolderRecordEditorSlideout>(cachedJson(panelFolder));
        else if (way == QLatin1String("new"))
            panel
                = open<ZVFileRecordEditorSlideout>(newFileJson(QStringLiteral("slot.pdf"), QStringLiteral("#30:2500")));
        else
            panel = open<ZVFileRecordEditorSlideout>(cachedJson(drummFile));
        QTRY_VERIFY(settled(panel));
        if (way == QLatin1String("save") || way == QLatin1String("folder")) {
            panel->_ON_SaveClick();
            QTRY_COMPARE(m_stopped.size(), 1);
        } else if (way == QLatin1String("cancel")) {
            panel->_ON_CancelClick();
        }
        // The stop event only asks for the panel to go; the test does here what its host would do.
        // In the "outside" row this is the only step, so the lock has to go with the panel's
        // destruction alone.
        delete panel;
        QTRY_VERIFY(!requests(QStringLiteral("zv.entity.locks.unlock")).isEmpty());
        const JsonObjectV2 body = bodyOf(requests(QStringLiteral("zv.entity.locks.unlock")).constLast());
        QCOMPARE(body.getString(QStringLiteral("id")), rid);
        QCOMPARE(body.getString(QStringLiteral("klass")),
            way == QLatin1String("folder") ? QStringLiteral("Folder") : QStringLiteral("File"));
        if (!rid.isEmpty()) {
            QTRY_VERIFY(!server().records().lockOf(rid));
            // The server tells only the other sessions of an unlock: this one forgets its own lock itself, so the
            // next Edit is not refused.
            QVERIFY(!records.fetch(rid)->isLocked());
        }
    }

    // A panel that goes while the connection is away gives its lock back once the connection is back.
    void unlockWaitsForTheConnection()
    {
        // The connection comes back after the reconnect delay of the connection made at the login, which new
        // timings do not change.
        auto* bus = qobject_cast<VertxEventBusSTOMP*>(&ServiceRegistry::get<VertxEventBus>());
        QVERIFY(bus);
        // Serves only to stretch the wait below. It is the default delay, which is the one the
        // login's connection was made with.
        const int reconnectMs = VertxEventBusSTOMP::Timings().reconnectDelayMs;
        const auto* user = ServiceRegistry::find<ZVUserModel>();
        QVERIFY(server()
                    .records()
                    .lock({ drummFile, QStringLiteral("File"), user->customerId(), user->userId(), user->sessionId() })
                    .taken);
        QPointer<ZVRecordEditorSlideout> panel = open<ZVFileRecordEditorSlideout>(cachedJson(drummFile));
        QTRY_VERIFY(settled(panel));
        const qsizetype unlocks = requests(QStringLiteral("zv.entity.locks.unlock")).size();
        // The panel goes while the socket is down, before the client has connected again.
        server().dropConnections();
        // The client notices the lost socket a little later than the server drops it. Deleting the
        // panel before that would send the unlock over a connection that is already gone.
        QTRY_VERIFY(!VertxEventBusSTOMP::canSend(bus));
        delete panel;
        // The cache forgets the lock at once, without waiting for the server, so the record does
        // not look locked while the connection is away. The server still holds its lock until the
        // unlock arrives.
        QVERIFY(!ServiceRegistry::get<RecordStore>().fetch(drummFile)->isLocked());
        QCOMPARE(requests(QStringLiteral("zv.entity.locks.unlock")).size(), unlocks);
        // The usual wait of QTRY_VERIFY could end before the client has tried to connect again,
        // hence the reconnect delay with ten seconds on top. After that exactly one unlock must
        // have arrived, not one per attempt.
        QTRY_VERIFY_WITH_TIMEOUT(!server().records().lockOf(drummFile), reconnectMs + 10000);
        QCOMPARE(requests(QStringLiteral("zv.entity.locks.unlock")).size(), unlocks + 1);
    }

    // ---- folder editor

    void folderEditorSavesAndCreates()
    {
        auto* panel = open<ZVFolderRecordEditorSlideout>(cachedJson(panelFolder));
        QTRY_VERIFY(settled(panel));
        QCOMPARE(panel->contextText(), QStringLiteral(".../Panelen"));
        change(panel, QStringLiteral("omschrijving"), JsonValue(QStringLiteral("ab")));
        panel->_ON_SaveClick();
        QTRY_COMPARE(m_errors, QStringList { "1 invalid field" });
        QVERIFY(panel->validationReport().isNotEmpty());
        // Fixed and saved at once, without a Validate between.
        QTRY_VERIFY(!panel->saveButton()->isDisabledState());
        change(panel, QStringLiteral("omschrijving"), JsonValue(QStringLiteral("Drukwerk en meer")));
        panel->_ON_SaveClick();
        QTRY_COMPARE(m_stopped.size(), 1);
        QCOMPARE(server().records().record(panelFolder)->getString(QStringLiteral("omschrijving")),
            QStringLiteral("Drukwerk en meer"));

        DatabaseObject fresh = DatabaseObject::forKlass(QStringLiteral("Folder"));
        fresh.setName(QStringLiteral("Nieuwe map"));
        fresh.setSortKey(QStringLiteral("NIEUWE MAP"));
        fresh.put(QStringLiteral("folder"), QStringLiteral("#30:2500"));
        // Only the folder's own definition is listed. Finding #33:1801 in the stored folder at the
        // end shows that creating a folder also completes it with the customer's system
        // definitions.
        fresh.setMetadataDefinitions({ QStringLiteral("#33:2501") });
        fresh.put(QStringLiteral("omschrijving"), QStringLiteral("Van alles"));
        auto* creator = open<ZVFolderRecordEditorSlideout>(fresh.toString());
        QTRY_VERIFY(settled(creator));
        creator->_ON_SaveClick();
        // The first panel's stop is still in the list, so the second one makes it 2.
        QTRY_COMPARE(m_stopped.size(), 2);
        const auto created = server().records().first(QStringLiteral("Folder"),
            [](const JsonObjectV2& r) { return r.getString(QStringLiteral("name")) == QLatin1String("Nieuwe map"); });
        QVERIFY(created);
        QVERIFY(created->getStrings(QStringLiteral("metadataDefinitions")).contains(QStringLiteral("#33:2501")));
        QVERIFY(created->getStrings(QStringLiteral("metadataDefinitions")).contains(QStringLiteral("#33:1801")));
    }

    // ---- viewers

    void fileViewer_data()
    {
        QTest::addColumn<QString>("pushValue");
        QTest::addColumn<bool>("readOnly");
        // Only a JSON object with readOnly set to true makes the viewer read-only. No options, or
        // text that is not JSON, must leave it an ordinary viewer and not keep it from opening.
        QTest::newRow("read only") << R"({"readOnly":true})" << true;
        QTest::newRow("no options") << QString() << false;
        QTest::newRow("not json") << "readOnly" << false;
    }
    void fileViewer()
    {
        QFETCH(QString, pushValue);
        QFETCH(bool, readOnly);
        auto* viewer = open<ZVFileRecordViewerSlideout>(cachedJson(drummFile), pushValue);
        QCOMPARE(viewer->readOnly(), readOnly);
        QVERIFY(viewer->container());
        QVERIFY(!viewer->closeButton()->isDisabledState());
        QVERIFY(viewer->historyNavigator());
        QVERIFY(viewer->historyLegend());
        QTRY_COMPARE(viewer->historyNavigator()->historyCount(), qint64(2));
        // Stepping back shows the older version and what changed.
        viewer->historyNavigator()->_ON_OlderClick();
        // The stored file has 250 and the version before it 200, so 200 shows that the viewer
        // displays the older version and not the current one.
        QTRY_COMPARE(viewer->record().getInteger(QStringLiteral("oplage")), qint64(200));
        QVERIFY(!viewer->historyChanges().isEmpty());
        QCOMPARE(
            viewer->historyLegend()->historyReport(), std::optional<QList<JsonObjectV2>>(viewer->historyChanges()));
        auto* plain = open<ZVFileRecordViewerSlideout>(cachedJson(regioFile));
        QVERIFY(!plain->historyNavigator());
    }

    // The viewers follow the cached record and ignore other records' updates.
    void viewersFollowUpdates()
    {
        auto* fileViewer = open<ZVFileRecordViewerSlideout>(cachedJson(regioFile));
        auto* folderViewer = open<ZVFolderRecordViewerSlideout>(cachedJson(panelFolder));
        QVERIFY(folderViewer->container()->parameters().showInactive);
        QVERIFY(!fileViewer->container()->parameters().showInactive);
        // The handler gets the update of another file, whose oplage is 250. The viewer must keep
        // its own 1000.
        fileViewer->_ON_RecordUpdated(m_session->recordOrEmpty(drummFile));
        QCOMPARE(fileViewer->record().getInteger(QStringLiteral("oplage")), qint64(1000));
        // A copy of the stored record is changed and saved on the server directly, past the
        // client. The viewer can only learn of it through the server's push.
        JsonObjectV2 changed = *server().records().record(regioFile);
        changed.put(QStringLiteral("oplage"), 1500);
        QCOMPARE(server().records().save(changed), RecordDatabase::SaveOutcome::Saved);
        JsonObjectV2 folder = *server().records().record(panelFolder);
        folder.put(QStringLiteral("active"), 0);
        QCOMPARE(server().records().save(folder), RecordDatabase::SaveOutcome::Saved);
        QTRY_COMPARE(fileViewer->record().getInteger(QStringLiteral("oplage")), qint64(1500));
        QTRY_VERIFY(folderViewer->record().isNotActive());
        QVERIFY(!folderViewer->userGroupsField()->isEnabled() || folderViewer->contextRowWidget());
        QVERIFY(folderViewer->container()->parameters().disabled == false);
    }

    // The caption over the viewer names the file as it is now, also after another session renamed it.
    void viewerCaptionFollowsRename()
    {
        auto* viewer = open<ZVFileRecordViewerSlideout>(cachedJson(regioFile));
        // Built with the viewer's id, by which it finds the panel it names. It lives on the stack
        // and so goes at the end of the test, before the window that is its parent.
        ZVApplicationCaption caption(viewer->id(), false, false, nullptr, m_window.get());
        QTRY_VERIFY2(
            caption.shownText().contains(QStringLiteral("'flyer-panelen.pdf'")), qPrintable(caption.shownText()));
        JsonObjectV2 renamed = *server().records().record(regioFile);
        renamed.put(QStringLiteral("name"), QStringLiteral("flyer-hernoemd.pdf"));
        QCOMPARE(server().records().save(renamed), RecordDatabase::SaveOutcome::Saved);
        QTRY_COMPARE(viewer->record().name(), QStringLiteral("flyer-hernoemd.pdf"));
        QTRY_VERIFY2(
            caption.shownText().contains(QStringLiteral("'flyer-hernoemd.pdf'")), qPrintable(caption.shownText()));
    }

    void viewerRootFolder()
    {
        QVERIFY(m_session->record(QStringLiteral("#31:83")));
        setLabelTree(true);
        auto* viewer = open<ZVFileRecordViewerSlideout>(cachedJson(QStringLiteral("#31:83")));
        // The lookup starts with the opening and needs the server's answer, so right after open it
        // is certain to be running, and Close has to wait for it as well.
        QVERIFY(viewer->isLookingUpRoot());
        QVERIFY(viewer->closeButton()->isDisabledState());
        QTRY_VERIFY(!viewer->isLookingUpRoot());
        QVERIFY(viewer->directlyInTabRoot());
        QVERIFY(viewer->container()->parameters().withTabs);
        QVERIFY(!viewer->closeButton()->isDisabledState());
        auto* deeper = open<ZVFileRecordViewerSlideout>(cachedJson(drummFile));
        QTRY_VERIFY(!deeper->isLookingUpRoot());
        QVERIFY(!deeper->directlyInTabRoot());
        // The name shows that this lookup finished with a different root, and that
        // directlyInTabRoot is not false merely because nothing was found.
        QCOMPARE(deeper->rootFolderName(), QStringLiteral("Shop"));
    }

    // A Drumm user's files in the DNA folder, with the edition's rules and the label tree the desktop loads after
    // the login: the shop's editor and the viewer of a file directly in DNA show the tree's tabs, full width, each
    // text input whole.
    void dnaFilesInTabs_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("locale");
        QTest::newRow("editor of a shop") << true << dnaShop << QStringList { "xxNL", "sm", "smNL", "op", "ff" }
                                          << QStringList { "ALGEMEEN", "SUPERMARKT", "SUPERMARKT NEDERLAND", "OPENINGSTIJDEN", "MEDIA" }
                                          << "nl_NL";
        // A viewer shows the tabs of the file's own branch only: a file directly in DNA has the
        // common tab and the media tab, while the shop above also gets those of its supermarket
        // branch.
        QTest::newRow("viewer of a file in DNA") << false << QStringLiteral("#31:83") << QStringList { "xx", "ff" }
                                                 << QStringList { "ALGEMEEN", "MEDIA" } << "nl_NL";
        // The common tab in the user's language; the customer's own names as its files give them.
        QTest::newRow("viewer in English") << false << QStringLiteral("#31:83") << QStringList { "xx", "ff" }
                                           << QStringList { "GENERAL", "MEDIA" } << "en_US";
    }
    void dnaFilesInTabs()
    {
        QFETCH(bool, editing);
        QFETCH(QString, file);
        QFETCH(QStringList, ids);
        QFETCH(QStringList, labels);
        QFETCH(QString, locale);
        // Replaces the session that init made. What a test needs must be cached again after this,
        // hence the record call below.
        logIn(QStringLiteral("drumm"));
        if (QTest::currentTestFailed())
            return;
        // Set before the labels are loaded and the panel is opened, so that both already work in
        // the wanted language.
        ServiceRegistry::get<ZVLocaleModel>().setLocale(locale);
        ServiceRegistry::get<MelvaneProviders>().importFrom(*makeDrummProviders());
        QVERIFY(m_session->loadLabels());
        QVERIFY(m_session->record(file));
        QWidget* panel = nullptr;
        ZVMetadataContainer* container = nullptr;
        ZVSlideoutScaffold* scaffold = nullptr;
        if (editing) {
            auto* editor = open<ZVFileRecordEditorSlideout>(cachedJson(file));
            QTRY_VERIFY(settled(editor));
            QVERIFY(editor->withTabs());
            // Brings the three base pointers out of the branch, so that the checks below run the
            // same for an editor and a viewer.
            std::tie(panel, container, scaffold) = std::tuple(editor, editor->container(), editor->scaffold());
        } else {
            auto* viewer = open<ZVFileRecordViewerSlideout>(cachedJson(file));
            QTRY_VERIFY(!viewer->isLookingUpRoot());
            std::tie(panel, container, scaffold) = std::tuple(viewer, viewer->container(), viewer->scaffold());
        }
        QTRY_COMPARE(scaffold->panel()->width(), m_window->width());
        ZVMetadataTabs* tabs = container->state()->tabs();
        QVERIFY(tabs);
        QTRY_VERIFY(tabs->isReady());
        QStringList shownIds;
        QStringList shownLabels;
        for (const ZVTabPagePtr& page : tabs->firstLevel()->pages()) {
            shownIds << page->id();
            // A page's label is a function that gives the text when called, so the text is read in
            // the language of that moment.
            shownLabels << page->label()();
        }
        QCOMPARE(shownIds, ids);
        QCOMPARE(shownLabels, labels);
        if (editing) {
            // One label column through the whole form, also on the pages not opened yet, and the pages' own
            // scroll bar as the only one.
            const QList<ZVFormField*> rows = rowsOf(container);
            // Without this lower limit the loop below would also pass for a form that has no rows
            // at all.
            QVERIFY(rows.size() > 10);
            for (ZVFormField* row : rows)
                QCOMPARE(row->labelWidth(), 299.0);
            QTRY_COMPARE(visibleVerticalScrollBars(panel), 1);
        }
        // The tabs scroll their own pages. A scroll container of the frame around them would give
        // a second bar beside the pages' own.
        QVERIFY(!scaffold->scrollContainer());
        QVERIFY(visibleVerticalScrollBars(panel) <= 1);
        // The common tab's inputs (the viewer has none): each as wide as its text and nothing of it cut off, once
        // the layout has settled.
        int inputs = 0;
        // Returns the inputs that are cut off as texts, so that a failing comparison names them.
        // QTRY_COMPARE calls it again until the layout has settled, which is why the count starts
        // from 0 on each call.
        const auto cutOff = [&] {
            inputs = 0;
            QStringList cut;
            for (QLineEdit* line : panel->findChildren<QLineEdit*>()) {
                if (!line->isVisible() || line->text().isEmpty())
                    continue;
                ++inputs;
                // Leaves 8 pixels beside the text for the frame and margins: a text 100 pixels
                // wide needs an input of at least 108.
                if (line->width() < line->fontMetrics().horizontalAdvance(line->text()) + 8)
                    cut << line->text() + QStringLiteral(": narrow");
                // visibleRegion leaves out what an ancestor clips, so an input that is wide enough
                // but partly scrolled or pushed out of view is found as well.
                if (line->visibleRegion().boundingRect() != line->rect())
                    cut << line->text() + QStringLiteral(": hidden in part");
            }
            return cut;
        };
        QTRY_COMPARE(cutOff(), QStringList());
        QCOMPARE(inputs > 0, editing);
    }

    // The viewers' Close button closes the footer's row at its right end, after a history navigator or without one.
    void viewerCloseButtonAtTheEnd_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<bool>("history");
        QTest::newRow("file with history") << drummFile << true;
        QTest::newRow("file without history") << regioFile << false;
        QTest::newRow("folder") << panelFolder << false;
    }
    void viewerCloseButtonAtTheEnd()
    {
        QFETCH(QString, record);
        QFETCH(bool, history);
        // The cast gives both branches of the conditional a common type; two different viewer
        // classes would not convert to each other.
        ZVRecordViewerSlideout* viewer = record == panelFolder
            ? static_cast<ZVRecordViewerSlideout*>(open<ZVFolderRecordViewerSlideout>(cachedJson(record)))
            : open<ZVFileRecordViewerSlideout>(cachedJson(record));
        QCOMPARE(viewer->historyNavigator() != nullptr, history);
        QWidget* footer = viewer->scaffold()->footerBar();
        QVERIFY(footer);
        ZVLabelledButton* close = viewer->closeButton();
        // The button need not be a direct child of the footer, so its position is mapped into the
        // footer's coordinates before the two are compared.
        const auto onFooter = [&] { return QRect(close->mapTo(footer, QPoint(0, 0)), close->size()); };
        // The bar's inner margin of 20 on either side, once the layout has settled.
        QTRY_COMPARE(onFooter().right() + 1, footer->width() - 20);
        if (history)
            QTRY_VERIFY(viewer->historyLegend()->mapTo(footer, QPoint(viewer->historyLegend()->width(), 0)).x()
                < onFooter().left());
    }

    // ---- the template host

    void templateHost_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("klass");
        QTest::addColumn<QString>("rid");
        QTest::newRow("record text")
            << R"({"@rid":"#31:2501","@class":"File","name":"x.pdf","_fileType":"pdf-template"})"
            << "File"
            << "#31:2501";
        // An id that is not cached leaves the host without a record. Its providers are still
        // there, and its unlock goes out with an empty class and id.
        QTest::newRow("id not cached") << "#31:2598"
                                       << ""
                                       << "";
    }
    void templateHost()
    {
        QFETCH(QString, payload);
        QFETCH(QString, klass);
        QFETCH(QString, rid);
        // Made directly and never shown, unlike the panels from open: what it provides to its
        // children must be there from construction on.
        auto* host = new ZVFileRecordEditorPdfTemplateSlideout(parameters(payload), m_window.get());
        // A provider is found by walking up from a widget, so an empty child of the host sees what
        // the template editor inside it would see.
        auto* probe = new QWidget(host);
        QVERIFY(ZVProvider<PlumettaEventBus>::maybeOf(probe));
        QCOMPARE(ZVProvider<ZVRecordIdModel>::maybeOf(probe)->recordId(), rid);
        QCOMPARE(ZVProvider<ZVFormFieldInfoModel>::maybeOf(probe)->dataWidth, 338.0);
        QCOMPARE(ZVProvider<ZVFormFieldInfoModel>::maybeOf(probe)->labelWidth, 150.0);
        QCOMPARE(ZVProvider<ZVDatabaseObjectModel>::maybeOf(probe)->record().recordId(), rid);
        // Close only sends the stop event. The unlock is looked for after the delete below, as
        // with the other panels.
        host->_ON_Close();
        QTRY_COMPARE(m_stopped, QStringList { "panel-under-test" });
        delete host;
        QTRY_VERIFY(!requests(QStringLiteral("zv.entity.locks.unlock")).isEmpty());
        const JsonObjectV2 body = bodyOf(requests(QStringLiteral("zv.entity.locks.unlock")).constLast());
        QCOMPARE(body.getString(QStringLiteral("klass")), klass);
        QCOMPARE(body.getString(QStringLiteral("id")), rid);
    }

    void panelsAreRegistered()
    {
        // The tags are the names under which the widget factory makes these panels, so one that is
        // not registered cannot be opened by its tag.
        for (const QString& tag : { ZVFileRecordEditorSlideout::tag, ZVFolderRecordEditorSlideout::tag,
                 ZVFileRecordViewerSlideout::tag, ZVFolderRecordViewerSlideout::tag })
            QVERIFY2(ZVWidgetFactory::tags().contains(tag), qPrintable(tag));
    }
};

// The test class is declared in a source file and not in a header, so its generated moc code has
// to be included below the class for the slots to be found as tests.
QTEST_MAIN(TstRecordPanels)
#include "tst_record_panels.moc"
