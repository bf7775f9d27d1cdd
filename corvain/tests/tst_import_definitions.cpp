// Import definitions: the document's unfolding, folding and repairs, the field cards and transformations, the
// editor and viewer opened by tag as the import definitions application opens them, against the loopback server
// with the demo fixtures.
#include "administration_desk.h"
#include "server_round_trip.h"

#include "base/applications/zv_administration_apps.h"
#include "base/slideouts/widgets/zv_import_definition_document.h"
#include "base/slideouts/widgets/zv_import_definition_field.h"
#include "base/slideouts/widgets/zv_import_definition_metadata.h"
#include "base/slideouts/widgets/zv_import_definition_transformation.h"
#include "base/slideouts/zv_import_definition_record_editor_slideout.h"
#include "base/slideouts/zv_import_definition_record_viewer_slideout.h"
#include "core/metadata/metadata_contract.h"
#include "core/validation/zv_server_validation.h"
#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/circular_buttons/zv_circular_button.h"
#include "widgets/fabs/zv_add_fab.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_check_box.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_combo_box.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_text_input.h"
#include "widgets/metadata/zv_metadata_container_state.h"

#include <pkg_widgets/input/zv_check_box.h>
#include <pkg_widgets/input/zv_text_input.h>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QStandardPaths>

#include "pkg_melvane_api/api/import_definition_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/result.h"
#include "pkg_melvane_api/api/validation_report.h"

namespace {

using Document = ZVImportDefinitionDocument;

// Several tests open this stored fixture by its id, and editSavesTheFixtureBack writes it back. A
// test that needs it as first stored, with "fieldtype" and capitalised type names, has to stand
// before that one.
const QString prijslijst = QStringLiteral("#34:0");

// Adds the import definition helpers and two more message lists to the desk the tests share. The
// error list, the container, the session and the panel counter used here come from Desk.
struct ImportDesk : Desk
{
    // Collected from the bus for the whole run and never cleared, so a test compares with a copy
    // or a count taken beforehand instead of expecting an empty list.
    QStringList oks;
    // Kept apart from the desk's errors, so that a test can prove a server refusal was reported as
    // an ordinary error and not as a fatal one.
    QStringList fatals;

    // The login comes first; when it fails, nothing is subscribed and initTestCase stops the run.
    // The two handlers capture this desk, so it has to stay in place for as long as the context
    // receives events.
    bool start()
    {
        if (!logIn(QStringLiteral("demo")))
            return false;
        ServiceRegistry::get<LocalEventBus>().ErrorEventHandling.OnOk(
            context.get(), "oks", [this](const SimpleOkEvent& event) { oks << event.message; });
        ServiceRegistry::get<LocalEventBus>().ErrorEventHandling.OnFatalError(
            context.get(), "fatals", [this](const FatalErrorEvent& event) { fatals << event.message; });
        return true;
    }

    // Opens a panel the way an application does, by tag and payload, and polls the container for
    // up to five seconds. The result is null both when nothing opened and when the opened
    // component is not a Panel, so callers check it before use.
    template <typename Panel> Panel* openPanel(const QString& tag, const QString& payload)
    {
        // The counter gives each opening its own id, so the lookup below cannot find a panel that
        // an earlier test left behind.
        const QString id = QStringLiteral("panel-%1").arg(++opened);
        ServiceRegistry::get<LocalEventBus>().ApplicationEventHandling.FireApplicationStart(id,
            ZVApplicationInfo { .componentId = id, .componentTag = tag, .componentUnique = id, .payload = payload,
                .modal = true, .fullWidth = true });
        Panel* panel = nullptr;
        if (!QTest::qWaitFor([&] { return (panel = dynamic_cast<Panel*>(container->component(id))); }, 5000))
            return nullptr;
        return panel;
    }

    // The payload is either a record id or the JSON text of a whole record; tests with a made-up
    // record use the second form. Cards arrive after the panel does, hence the second wait.
    ZVImportDefinitionRecordEditorSlideout* edit(const QString& payload)
    {
        auto* editor = openPanel<ZVImportDefinitionRecordEditorSlideout>(
            QStringLiteral("zv-import-definition-record-editor-slideout"), payload);
        // The outcome of this wait is dropped: the editor is returned even when cards are still
        // lacking, and the caller's own checks then fail. With an empty field list 0 equals 0, so
        // there is nothing to wait for.
        if (editor)
            (void)QTest::qWaitFor([editor] { return editor->cards().size() == editor->fields().size(); }, 5000);
        return editor;
    }

    // Reads from the test server's records and not from the client, so it shows what was really
    // saved. An unknown id gives an empty object, whose strings read as empty.
    [[nodiscard]] JsonObjectV2 stored(const QString& rid) const
    {
        return session.server().records().record(rid).value_or(JsonObjectV2());
    }
    // The document is JSON text inside the record's "value" key, so it takes a second parse after
    // the record itself.
    [[nodiscard]] JsonObjectV2 storedDocument(const QString& rid) const
    {
        return JsonObjectV2::fromJsonString(stored(rid).getString(QStringLiteral("value")));
    }
};

// A complete, active record around the given document text. It carries an "@rid", so a test that
// wants a new record has to remove that key first.
DatabaseObject recordWith(const QString& value)
{
    DatabaseObject record = DatabaseObject::fromJsonString(QStringLiteral(
        R"({"@rid":"#34:99","@class":"ImportDefinition","@version":3,"name":"Test","customer":"#21:1","active":1,"metadataDefinitions":[]})"));
    // Put as a string instead of being pasted into the JSON above, so quotes need no escaping and
    // text that is not JSON at all can be stored as well.
    record.put(QStringLiteral("value"), value);
    return record;
}

// What the editor sends for an unchanged form: the document's settings and the field list, folded.
DatabaseObject editorRoundTrip(const DatabaseObject& record)
{
    // Unfolding lifts the document's settings onto the record and hands the entries back
    // separately. The list is therefore put on the working record again and named to fold as an
    // extra key, which moves it into the document instead of leaving it on the record.
    Document::Unfolded unfolded = Document::unfold(record, Document::Repair::full);
    DatabaseObject working = unfolded.record;
    working.put(QStringLiteral("fields"), Document::objectList(unfolded.fields));
    return Document::fold(working, { QStringLiteral("fields") });
}

// The parser used here takes an object, so a bare value is wrapped first: "42" becomes {"v":42}
// and the number under "v" is returned. The argument has to be JSON itself, so a string needs its
// own quotes.
JsonValue parsed(const QString& json)
{
    return JsonObjectV2::fromJsonString(QStringLiteral("{\"v\":%1}").arg(json))[QStringLiteral("v")];
}

// Sends key events, which make the line edit report a user's edit, something setText does not do.
// A failed check in here only leaves this helper; the calling test runs on.
void typeInto(QLineEdit* edit, const QString& text)
{
    QVERIFY(edit);
    edit->setFocus();
    // Moves the cursor to the end without selecting, so the typed text is appended: ";" typed into
    // "," gives ",;".
    edit->end(false);
    QTest::keyClicks(edit, text);
}

// The pointers of the server's findings on a record, empty when it is valid.
QStringList serverPointers(const DatabaseObject& record)
{
    // The record is copied before it is turned into JSON, and the request goes straight to the
    // persister without an editor, so the findings are the server's answer to exactly this record.
    QFuture<ImportDefinitionPersisterValidateResult> answer = Melvane::_singleton().ImportDefinitionPersister().Validate(
        ImportDefinitionPersisterValidateParameters(ZVServerValidation::parametersFor(DatabaseObject(record).toJson())));
    // A timeout gets a text of its own, because an empty list would read as a valid record.
    if (!QTest::qWaitFor([&] { return answer.isFinished(); }, 5000))
        return { QStringLiteral("no answer") };
    QStringList pointers;
    try {
        // The future is finished already; this call is here because it throws the stored exception
        // again. A rejected record arrives as an ErrorResult carrying the report, while a valid
        // one passes without a throw and leaves the list empty.
        answer.waitForFinished();
    } catch (const ErrorResult& error) {
        for (const JsonObjectV2& finding : ValidationReport::fromError(error).objects())
            pointers << finding.getJsonObject(QStringLiteral("instance")).getString(QStringLiteral("pointer"));
    }
    return pointers;
}

// Looks a card up by its field name, so a test does not depend on the position in the fixture. The
// first match wins and null means none. Cards are destroyed when the list is rebuilt, so look them
// up again after a change.
ZVImportDefinitionField* cardFor(ZVImportDefinitionRecordEditorSlideout* editor, const QString& fieldname)
{
    for (ZVImportDefinitionField* card : editor->cards()) {
        if (card->field().getString(QStringLiteral("fieldname")) == fieldname)
            return card;
    }
    return nullptr;
}

} // namespace

// Each private slot is a test, run in the order of declaration, and a slot ending in _data
// supplies the rows for its namesake. They share one login and one server, so saved records carry
// over: viewerFollowsSaves still needs the "fieldtype" that editSavesTheFixtureBack removes.
class TstImportDefinitions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Has to come before the login, so that files written under the standard paths go to Qt's
        // test locations and not to the user's own. A failure in this slot keeps the other tests
        // from running.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_desk.start());
    }

    // Unfolding and folding again gives the document back: key order, keys the form does not show, keys that
    // belong to the record (which stay inside the document), a missing field list.
    void unfoldAndFoldRoundTrip_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("documentKeys");
        QTest::addColumn<int>("fieldCount");
        // The row takes its document from the running server, which works because initTestCase has
        // finished before any data slot is called. "valuta" is a key without a setting in the form
        // and has to survive in its place.
        QTest::newRow("fixture") << m_desk.stored(prijslijst).getString(QStringLiteral("value"))
                                 << QStringList { "transactions", "headerrow", "startrow", "hasheader", "targetclass",
                                        "needsparentid", "sheetindex", "update", "newonly", "existingonly", "recursive",
                                        "existing", "valuta", "fields" }
                                 << 9;
        // The default document has no "existing" key and the round trip must not add one, although
        // the editor does show a value for that setting.
        QTest::newRow("add document") << Document::defaultDocument()
                                      << QStringList { "transactions", "headerrow", "startrow", "hasheader",
                                             "targetclass", "needsparentid", "sheetindex", "update", "newonly",
                                             "existingonly", "recursive", "fields" }
                                      << 3;
        // Here both sides hold the same keys with different values. The record must keep the name
        // "Test" while the document keeps "Other"; a mix-up would rename the record or hand it to
        // another customer.
        QTest::newRow("record keys inside the document")
            << R"({"name":"Other","customer":"#21:9","@rid":"#1:1","active":0,"value":"x","metadataDefinitions":[],"sheetindex":2,"fields":[]})"
            << QStringList { "name", "customer", "@rid", "active", "value", "metadataDefinitions", "sheetindex", "fields" }
            << 0;
        // The absent list is added as an empty one behind the existing keys, so folding always has
        // a place for entries.
        QTest::newRow("no field list") << R"({"startrow":3})" << QStringList { "startrow", "fields" } << 0;
        // Of the four entries only the object is kept; the number, the string and the null are
        // dropped, which gives a count of 1.
        QTest::newRow("entries that are no objects") << R"({"fields":[1,"a",{"fieldname":"x"},null]})"
                                                     << QStringList { "fields" } << 1;
    }
    void unfoldAndFoldRoundTrip()
    {
        QFETCH(QString, value);
        QFETCH(QStringList, documentKeys);
        QFETCH(int, fieldCount);
        const DatabaseObject record = recordWith(value);
        const Document::Unfolded unfolded = Document::unfold(record, Document::Repair::full);
        QVERIFY(unfolded.readable);
        QCOMPARE(unfolded.fields.size(), fieldCount);
        // The record's own keys are never replaced by the document's.
        for (const char* key : { "@rid", "@version", "name", "customer", "active", "metadataDefinitions" })
            QCOMPARE(unfolded.record[QLatin1String(key)].textForm(), record[QLatin1String(key)].textForm());
        const DatabaseObject folded = editorRoundTrip(record);
        // Equal key lists prove two things: the lifted settings and "fields" are gone from the
        // record again, and the order of its keys has not changed.
        QCOMPARE(folded.keys(), record.keys());
        for (const char* key : { "@rid", "name", "customer", "active" })
            QCOMPARE(folded[QLatin1String(key)].textForm(), record[QLatin1String(key)].textForm());
        const JsonObjectV2 before = JsonObjectV2::fromJsonString(value);
        const JsonObjectV2 after = JsonObjectV2::fromJsonString(folded.getString(QStringLiteral("value")));
        QCOMPARE(after.keys(), documentKeys);
        for (const QString& key : before.keys()) {
            // The field list is left out of the comparison because the full repair may rewrite
            // entries. Other keys have to come back with the same text.
            if (key != QLatin1String("fields"))
                QCOMPARE(after[key].textForm(), before[key].textForm());
        }
    }

    void unreadableValueIsNoDocument_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("broken") << "{\"fields\":[";
        // This is valid JSON, but a document has to be an object, so it counts as unreadable just
        // like broken text.
        QTest::newRow("a list") << "[1,2]";
        QTest::newRow("plain text") << "Prijslijst";
    }
    void unreadableValueIsNoDocument()
    {
        QFETCH(QString, value);
        const Document::Unfolded unfolded = Document::unfold(recordWith(value), Document::Repair::full);
        QVERIFY(!unfolded.readable);
        // The text stays on the record exactly as it was, so nothing is lost when such a record is
        // opened.
        QCOMPARE(unfolded.record.getString(QStringLiteral("value")), value);
        QVERIFY(unfolded.fields.isEmpty());
    }

    // The value column holds JSON text, so "7" in escaped quotes means a string and a bare 42
    // means a number. The repair turns values into what the type says, and text that cannot be
    // converted becomes the zero of that type.
    void typeRepair_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("value");
        QTest::newRow("TRUE as boolean") << R"({"type":"boolean","value":"TRUE"})" << "boolean" << "true";
        // Booleans ignore case but not spaces: "TRUE" is true, while "true " with its trailing
        // space is false. The number types below do accept surrounding spaces.
        QTest::newRow("true with a space") << R"({"type":"boolean","value":"true "})" << "boolean" << "false";
        QTest::newRow("spaced real") << R"({"type":"float","value":" 2.5 "})" << "float" << "2.5";
        QTest::newRow("no real") << R"({"type":"float","value":"abc"})" << "float" << "0.0";
        QTest::newRow("spaced integer") << R"({"type":"integer","value":" 42 "})" << "integer" << "42";
        // The whole text has to be a number; the leading 12 of "12abc" is not used and the result
        // is 0.
        QTest::newRow("integer with letters") << R"({"type":"integer","value":"12abc"})" << "integer" << "0";
        QTest::newRow("number as string") << R"({"type":"string","value":7})" << "string" << "\"7\"";
        QTest::newRow("boolean as string") << R"({"type":"string","value":true})" << "string" << "\"true\"";
        QTest::newRow("real as string") << R"({"type":"string","value":1.5})" << "string" << "\"1.5\"";
        QTest::newRow("only a field name") << R"({"fieldname":"x"})" << "string" << "\"\"";
        QTest::newRow("fieldtype goes") << R"({"fieldtype":"text","type":"","value":"a"})" << "string" << "\"a\"";
        // Only the lower-case type names are recognised at this stage, so "Integer" keeps its text
        // value "5". Lowering the type name is done later by the card.
        QTest::newRow("capitals left alone") << R"({"type":"Integer","value":"5"})" << "Integer" << "\"5\"";
        QTest::newRow("typed value stays") << R"({"type":"integer","value":1})" << "integer" << "1";
    }
    void typeRepair()
    {
        QFETCH(QString, entry);
        QFETCH(QString, type);
        QFETCH(QString, value);
        JsonObjectV2 field = JsonObjectV2::fromJsonString(entry);
        // The entry is changed in place, so the checks below look at the same object that was
        // passed in.
        Document::_repairType(field);
        QVERIFY(!field.containsKey(QStringLiteral("fieldtype")));
        QCOMPARE(field.getString(QStringLiteral("type")), type);
        // Both values are wrapped under the same key and compared as JSON text, which keeps the
        // number 7 and the string "7" apart.
        JsonObjectV2 expected;
        expected.put(QStringLiteral("v"), parsed(value));
        JsonObjectV2 actual;
        actual.put(QStringLiteral("v"), field[QStringLiteral("value")]);
        QCOMPARE(actual.toString(), expected.toString());
    }

    // The comparison is on the serialised text, so key order counts: keys already in the entry
    // keep their place and the missing ones are added behind them.
    void cardNormalisation_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("normalised");
        QTest::newRow("only an id") << R"({"id":"a"})"
                                    << R"({"id":"a","active":1,"type":"string","use":true,"mandatory":true,"value":""})";
        QTest::newRow("capitals and samples")
            << R"({"fieldname":"approved","use":true,"type":"Boolean","value":false,"mandatory":false})"
            << R"({"fieldname":"approved","use":true,"type":"boolean","value":false,"mandatory":false,"active":1})";
        // "int" is accepted as a short form of "integer" and a null value becomes an empty string.
        // The 0 under "mandatory" is no boolean and gives way to the default true, and the text
        // "true" under "use" becomes a real boolean.
        QTest::newRow("short names") << R"({"type":"int","use":"true","mandatory":0,"value":null})"
                                     << R"({"type":"integer","use":true,"mandatory":true,"value":"","active":1})";
        // Only the type name is rewritten here; the value stays the number 1, because converting
        // values belongs to the type repair and not to the card.
        QTest::newRow("bool") << R"({"type":"bool","value":1})" << R"({"type":"boolean","value":1,"active":1,"use":true,"mandatory":true})";
        // A type the card does not know falls back to "string". An "active" of 0 comes out as 1,
        // in its old position.
        QTest::newRow("unknown type") << R"({"type":"date","active":0})"
                                      << R"({"type":"string","active":1,"use":true,"mandatory":true,"value":""})";
    }
    void cardNormalisation()
    {
        QFETCH(QString, entry);
        QFETCH(QString, normalised);
        JsonObjectV2 field = JsonObjectV2::fromJsonString(entry);
        // The card has no result to return: its constructor writes the defaults into the entry it
        // was given. Copies of a JsonObjectV2 share their contents, so the change is visible
        // through the variable here.
        ZVImportDefinitionField card({ .mode = ZVMetadataContainerMode::edit, .field = field });
        QCOMPARE(field.toString(), JsonObjectV2::fromJsonString(normalised).toString());
        // A second card changes nothing.
        ZVImportDefinitionField again({ .mode = ZVMetadataContainerMode::edit, .field = field });
        QCOMPARE(field.toString(), JsonObjectV2::fromJsonString(normalised).toString());
    }

    // The Add action's record: exact document text, the name in the user's language, the definitions attached.
    void addRecord()
    {
        // Compared as text and not as parsed JSON, so the order of the keys and the capitalised
        // type names are part of what is fixed here.
        QCOMPARE(Document::defaultDocument(),
            QStringLiteral(
                R"({"transactions":true,"headerrow":0,"startrow":1,"hasheader":true,"targetclass":"--classname--",)"
                R"("needsparentid":true,"sheetindex":0,"update":true,"newonly":false,"existingonly":false,)"
                R"("recursive":false,"fields":[{"fieldname":"approved","use":true,"type":"Boolean","value":false,)"
                R"("mandatory":false},{"fieldname":"active","use":true,"type":"Integer","value":1,"mandatory":false},)"
                R"({"column":"A","fieldname":"field_a","use":true,"type":"String","value":"value a","mandatory":true}]})"));
        ZVAdministrationApp* app = m_desk.open(QStringLiteral("zv-import-definitions-app"));
        QVERIFY(app);
        // Add builds its record in two steps, the application's new record and then the
        // transformation of it. Both are called directly here, so no editor opens.
        const DatabaseObject record = app->_doTransformRecord(app->newRecord());
        QCOMPARE(record.klass(), QStringLiteral("ImportDefinition"));
        // Either name is accepted, because the language of the logged-in user is not set by this
        // test.
        QVERIFY(QStringList({ "Import definition", "Import definitie" }).contains(record.name()));
        QCOMPARE(record.customer(), QStringLiteral("#21:0"));
        QCOMPARE(record.getString(QStringLiteral("value")), Document::defaultDocument());
        QCOMPARE(record.metadataDefinitions(), QStringList({ "#33:21", "#33:20", "#33:22" }));
        // Without an id the editor treats the record as new and its Save creates it.
        QVERIFY(!record.containsKey(QStringLiteral("@rid")));
    }

    // Add opens the default document: settings with their help, the samples as lower-case types with their values;
    // Save creates the record, writes its definitions and closes; a setting the user chose goes into the document.
    void addAndSave()
    {
        ZVAdministrationApp* app = m_desk.open(QStringLiteral("zv-import-definitions-app"));
        QVERIFY(app);
        app->_ON_AddClick();
        ZVImportDefinitionRecordEditorSlideout* editor = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] {
                // The application picks the id of this panel, so it cannot be looked up in the
                // container as openPanel does. The window is searched instead; the cast holds
                // because findChildren returns only editors.
                for (QWidget* w : m_desk.window->findChildren<ZVImportDefinitionRecordEditorSlideout*>())
                    editor = static_cast<ZVImportDefinitionRecordEditorSlideout*>(w);
                return editor != nullptr;
            },
            5000));
        QTRY_COMPARE(editor->cards().size(), 3);
        QStringList types;
        QStringList values;
        for (ZVImportDefinitionField* card : editor->cards()) {
            types << card->field().getString(QStringLiteral("type"));
            values << card->field()[QStringLiteral("value")].textForm();
        }
        // The default document says "Boolean", "Integer" and "String"; the cards have already put
        // the lower-case names into the entries they work on.
        QCOMPARE(types, QStringList({ "boolean", "integer", "string" }));
        QCOMPARE(values, QStringList({ "false", "1", "value a" }));
        ZVMetadataContainerState* settings = editor->settings()->getMetadataContainer();
        QVERIFY(settings);
        for (const QString& name : Document::settingNames())
            QVERIFY2(settings->getEditor(name), qPrintable(name));
        // The default document has no such key, so this text comes from the form and not from the
        // document.
        QCOMPARE(settings->getEditor(QStringLiteral("existing"))->getValue().toText(), QStringLiteral("nothing"));
        auto* existing = dynamic_cast<ZVMetadataEditorComboBox*>(settings->editorWidget(QStringLiteral("existing")));
        QVERIFY(existing);
        // Picks through the combo box as a user would, so that the setting is marked as changed,
        // which the next line waits for.
        existing->choose(QStringLiteral("delete"));
        QTRY_VERIFY(editor->settings()->changedFields().contains(QStringLiteral("existing")));
        // A name no other record is expected to have; it is how the created record is found on the
        // server below.
        settings->getEditor(QStringLiteral("name"))->setValue(QStringLiteral("Nieuwe import"));

        // The editor is destroyed once the save has succeeded, so the guarded pointer turning null
        // is the sign that the chain is complete. The plain pointer must not be used after that.
        QPointer<ZVImportDefinitionRecordEditorSlideout> guard(editor);
        const QStringList oks = m_desk.oks;
        editor->_ON_SaveClick();
        // No event loop runs between the click and these three checks, so the busy state has to be
        // set within the click itself. Otherwise a second click could start another save.
        QVERIFY(editor->isBusy());
        QVERIFY(editor->saveButton()->isDisabledState());
        QVERIFY(editor->validateButton()->isDisabledState());
        QTRY_VERIFY_WITH_TIMEOUT(!guard, 10000);
        // The check before storing is silent.
        QCOMPARE(m_desk.oks, oks);
        const auto created = m_desk.session.server().records().first(QStringLiteral("ImportDefinition"),
            [](const JsonObjectV2& r) { return r.getString(QStringLiteral("name")) == QLatin1String("Nieuwe import"); });
        QVERIFY(created);
        // The definitions come back in id order, while the new record listed them as 21, 20, 22.
        QCOMPARE(created->getStrings(QStringLiteral("metadataDefinitions")), QStringList({ "#33:20", "#33:21", "#33:22" }));
        const JsonObjectV2 document = JsonObjectV2::fromJsonString(created->getString(QStringLiteral("value")));
        QCOMPARE(document.getString(QStringLiteral("existing")), QStringLiteral("delete"));
        QStringList savedTypes;
        for (const JsonObjectV2& field : document.getObjects(QStringLiteral("fields")))
            savedTypes << field.getString(QStringLiteral("type"));
        QCOMPARE(savedTypes, QStringList({ "boolean", "integer", "string" }));
        // The sample keeps its number 1 through form, folding and server instead of turning into
        // text.
        QCOMPARE(document.getObjects(QStringLiteral("fields")).at(1)[QStringLiteral("value")].toInteger(), qint64(1));
    }

    // The viewer shows the stored record read-only and follows a new version of it, also with as many fields.
    void viewerFollowsSaves()
    {
        QVERIFY(m_desk.session.record(prijslijst));
        auto* shown = m_desk.openPanel<ZVImportDefinitionRecordViewerSlideout>(
            QStringLiteral("zv-import-definition-record-viewer-slideout"), prijslijst);
        QVERIFY(shown);
        QTRY_COMPARE(shown->cards().size(), shown->fields().size());
        QVERIFY(shown->findChildren<ZVCircularButton*>().isEmpty());
        // Shown as stored: "fieldtype" stays and values are not converted; the card shows types in lower case.
        QVERIFY(shown->fields().at(1).containsKey(QStringLiteral("fieldtype")));
        QCOMPARE(shown->fields().at(8)[QStringLiteral("value")].toText(), QStringLiteral("0"));
        QCOMPARE(shown->cards().at(3)->field().getString(QStringLiteral("type")), QStringLiteral("boolean"));
        shown->_ON_CloseClick();

        const QString tarieven = QStringLiteral("#34:20");
        QVERIFY(m_desk.session.record(tarieven));
        auto* viewer = m_desk.openPanel<ZVImportDefinitionRecordViewerSlideout>(
            QStringLiteral("zv-import-definition-record-viewer-slideout"), tarieven);
        QVERIFY(viewer);
        QTRY_COMPARE(viewer->cards().size(), viewer->fields().size());
        // Read-only here comes from the view mode; the disabled flag is a separate setting and
        // stays off.
        QVERIFY(!viewer->cards().first()->form()->parameters().disabled);
        JsonObjectV2 changed = m_desk.stored(tarieven);
        JsonObjectV2 document = JsonObjectV2::fromJsonString(changed.getString(QStringLiteral("value")));
        JsonObjectV2 proef = document.getObjects(QStringLiteral("fields")).at(1);
        // The entry shares its contents with the document it came from, so this put is visible in
        // document.toString() on the next line. The number of entries stays equal, so a viewer
        // that only compared counts would miss the change.
        proef.put(QStringLiteral("fieldname"), QStringLiteral("proef"));
        changed.put(QStringLiteral("value"), document.toString());
        // Read before the save, so a refresh that comes quickly is counted as well.
        const int refreshes = viewer->refreshes();
        // Saved straight into the server's records, without the client, so the viewer can only
        // learn of it from the server.
        QCOMPARE(m_desk.session.server().records().save(changed), RecordDatabase::SaveOutcome::Saved);
        QTRY_VERIFY(viewer->refreshes() > refreshes);
        QCOMPARE(viewer->fields().at(1).getString(QStringLiteral("fieldname")), QStringLiteral("proef"));
        QTRY_COMPARE(viewer->cards().size(), viewer->fields().size());
        QCOMPARE(viewer->cards().at(1)->field().getString(QStringLiteral("fieldname")), QStringLiteral("proef"));
        // Another record's save leaves it alone.
        const int settled = viewer->refreshes();
        JsonObjectV2 other = m_desk.stored(QStringLiteral("#25:0"));
        other.put(QStringLiteral("sortKey"), QStringLiteral("b"));
        QCOMPARE(m_desk.session.server().records().save(other), RecordDatabase::SaveOutcome::Saved);
        // Something that must not happen cannot be waited for. The round trip gives news of the
        // other save time to arrive before the counter is compared.
        QVERIFY(serverRoundTrip());
        QCOMPARE(viewer->refreshes(), settled);
        viewer->_ON_CloseClick();
    }

    // Edit saves the fixture back: its foreign key stays in the document, "fieldtype" goes, the capitalised types
    // are written in lower case, nothing of the document lands on the record.
    void editSavesTheFixtureBack()
    {
        QVERIFY(m_desk.session.record(prijslijst));
        const JsonObjectV2 original = m_desk.stored(prijslijst);
        auto* editor = m_desk.edit(prijslijst);
        QVERIFY(editor);
        QCOMPARE(editor->cards().size(), 9);
        QPointer<ZVImportDefinitionRecordEditorSlideout> guard(editor);
        editor->_ON_SaveClick();
        QTRY_VERIFY_WITH_TIMEOUT(!guard, 10000);
        const JsonObjectV2 saved = m_desk.stored(prijslijst);
        // Nothing of the document lands on the record.
        QStringList documentKeys = Document::settingNames();
        // Unfolding puts these keys on the working record, so one that fold forgets would be saved
        // as a property of the record. "valuta" is added by hand because it is not among the
        // settings.
        documentKeys << QStringLiteral("fields") << QStringLiteral("valuta");
        for (const QString& key : documentKeys)
            QVERIFY2(!saved.containsKey(key), qPrintable(key));
        QCOMPARE(saved.getString(QStringLiteral("name")), original.getString(QStringLiteral("name")));
        QCOMPARE(saved.getString(QStringLiteral("customer")), original.getString(QStringLiteral("customer")));
        QCOMPARE(saved.getStrings(QStringLiteral("metadataDefinitions")), original.getStrings(QStringLiteral("metadataDefinitions")));
        const JsonObjectV2 before = JsonObjectV2::fromJsonString(original.getString(QStringLiteral("value")));
        const JsonObjectV2 after = m_desk.storedDocument(prijslijst);
        // The fixture has its field list already, so even the key order of the saved document has
        // to match.
        QCOMPARE(after.keys(), before.keys());
        QCOMPARE(after.getString(QStringLiteral("valuta")), QStringLiteral("EUR"));
        const QList<JsonObjectV2> fields = after.getObjects(QStringLiteral("fields"));
        QCOMPARE(fields.size(), 9);
        QVERIFY(!fields.at(1).containsKey(QStringLiteral("fieldtype")));
        QCOMPARE(fields.at(3).getString(QStringLiteral("type")), QStringLiteral("boolean"));
        QCOMPARE(fields.at(8).getString(QStringLiteral("type")), QStringLiteral("integer"));
        QCOMPARE(fields.at(8)[QStringLiteral("value")].toInteger(), qint64(0));
        // Checked apart from the number, because the stored value was the text "0" and it has to
        // be saved as a real integer.
        QVERIFY(fields.at(8)[QStringLiteral("value")].isInteger());
        // The transformations come back as they were, the empty prefix parameters included.
        QCOMPARE(fields.at(4).getObjects(QStringLiteral("transformations")).size(), 4);
        const JsonObjectV2 prefix = fields.at(4).getObjects(QStringLiteral("transformations")).at(1);
        QCOMPARE(prefix.getString(QStringLiteral("function")), QStringLiteral("prefix"));
        // Showing a prefix without parameters must not write any: the input is empty on screen,
        // but the list is only filled once something is typed.
        QCOMPARE(prefix[QStringLiteral("params")].toList()->size(), 0);
        // Every opening gives new entry ids; the saved document carries those of this opening.
        QVERIFY(fields.at(0).getString(QStringLiteral("id"))
            != before.getObjects(QStringLiteral("fields")).at(0).getString(QStringLiteral("id")));
    }

    // The server checks the document for real.
    void serverValidation_data()
    {
        // The pointers run on from the record into the JSON text of "value", with entries counted
        // from 0: the second entry's type is "/value/fields/1/type".
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("pointers");
        // Capitalised type names are accepted, and an entry with "use" set to false needs no field
        // name.
        QTest::newRow("valid") << R"({"fields":[{"fieldname":"a","type":"Integer"},{"use":false}]})" << QStringList {};
        // Three entries give two findings: the first lacks a field name, the second has the type
        // "date", and the third is out of use, so its type "x" is not checked.
        QTest::newRow("entry faults") << R"({"fields":[{"column":"A","type":"string"},{"fieldname":"b","type":"date"},{"use":false,"type":"x"}]})"
                                      << QStringList { "/value/fields/0/fieldname", "/value/fields/1/type" };
        QTest::newRow("no field list") << "{}" << QStringList { "/value/fields" };
        QTest::newRow("entry no object") << R"({"fields":[3]})" << QStringList { "/value/fields/0" };
        QTest::newRow("no JSON") << "nope" << QStringList { "/value" };
    }
    void serverValidation()
    {
        QFETCH(QString, value);
        QFETCH(QStringList, pointers);
        DatabaseObject record = recordWith(value);
        // The rows are about the document, so the record around it is made to look like a new one
        // of the same customer that the Add action fills in.
        record.remove(QStringLiteral("@rid"));
        record.put(QStringLiteral("customer"), QStringLiteral("#21:0"));
        QCOMPARE(serverPointers(record), pointers);
    }

    // The editor counts the distinct pointers and hands the report on; the buttons wait while it runs.
    void validationFindsDocumentFaults()
    {
        DatabaseObject record = recordWith(
            QStringLiteral(R"({"fields":[{"column":"A"},{"column":"B"},{"use":false}]})"));
        record.remove(QStringLiteral("@rid"));
        record.put(QStringLiteral("customer"), QStringLiteral("#21:0"));
        // The record does not exist on the server, so its whole JSON text is the payload instead
        // of an id.
        auto* editor = m_desk.edit(record.toString());
        QVERIFY(editor);
        // The desk keeps the messages of earlier tests, so the check below counts one more than
        // this number.
        const qsizetype errorsBefore = m_desk.errors.size();
        // Connected before the click, so the signal cannot be missed however fast the answer
        // comes.
        QSignalSpy finished(editor, &ZVImportDefinitionRecordEditorSlideout::chainFinished);
        editor->_ON_ValidateClick();
        QVERIFY(editor->validateButton()->isDisabledState());
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(!editor->validateButton()->isDisabledState());
        QTRY_COMPARE(m_desk.errors.size(), errorsBefore + 1);
        // The count 2 stands for the two entries without a field name; the third is out of use and
        // adds none. The text is built with the editor's own language, so the check holds for
        // Dutch and for the other language.
        QCOMPARE(m_desk.errors.last(), ZVServerValidation::message(2, MelvaneText::of(editor).isDutch()));
        QStringList pointers;
        for (const JsonObjectV2& finding : editor->validationReport().getObjects(QStringLiteral("objects")))
            pointers << finding.getJsonObject(QStringLiteral("instance")).getString(QStringLiteral("pointer"));
        QCOMPARE(pointers, QStringList({ "/value/fields/0/fieldname", "/value/fields/1/fieldname" }));
        QCOMPARE(ZVServerValidation::invalidFieldCount(editor->validationReport()), 2);
        // Validation leaves the folded document in the working record.
        QVERIFY(editor->record()[QStringLiteral("value")].isString());
        editor->_ON_CancelClick();
    }

    // A failed completion after Create is told with the server's reason, as the server's failure it is; the editor
    // keeps the new id, and the next Save completes the same record instead of creating another.
    void failedCompletionIsFinishedByTheNextSave()
    {
        TestServer& server = m_desk.session.server();
        const QString byId = QStringLiteral("zv.import.definition.persister.get.importdefinition.by.id");
        const QString create = QStringLiteral("zv.import.definition.persister.create");
        const TestServer::AsyncHandler original = server.handler(byId);
        // Only the request that fetches the definition by id is made to fail. Create still works,
        // so the record exists on the server when the rest of the save stops.
        server.setFixedReply(byId, QByteArrayLiteral(R"({"status":"error","result":"Database busy"})"));
        DatabaseObject record = recordWith(Document::defaultDocument());
        record.remove(QStringLiteral("@rid"));
        record.put(QStringLiteral("customer"), QStringLiteral("#21:0"));
        record.put(QStringLiteral("name"), QStringLiteral("Tweede poging"));
        auto* editor = m_desk.edit(record.toString());
        QVERIFY(editor);
        QPointer<ZVImportDefinitionRecordEditorSlideout> guard(editor);
        const qsizetype creates = m_desk.requests(create).size();
        const qsizetype fatals = m_desk.fatals.size();
        const qsizetype errors = m_desk.errors.size();
        QSignalSpy finished(editor, &ZVImportDefinitionRecordEditorSlideout::chainFinished);
        editor->_ON_SaveClick();
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(guard);
        QTRY_COMPARE(m_desk.errors.size(), errors + 1);
        // The server's own text is passed on unchanged, and the next line shows that it did not go
        // out as a fatal error.
        QCOMPARE(m_desk.errors.last(), QStringLiteral("Database busy"));
        QCOMPARE(m_desk.fatals.size(), fatals);
        QCOMPARE(m_desk.requests(create).size(), creates + 1);
        QVERIFY(DatabaseObject::isRecordId(editor->createdId()));
        // The working record has taken over the new id, which is what makes the next Save go on
        // with this record.
        QCOMPARE(editor->record().recordId(), editor->createdId());
        QVERIFY(!editor->isBusy());

        // The server is shared with the tests that follow, and the second Save needs the real
        // answer too.
        server.setAsyncHandler(byId, original);
        // Copied now, because the editor is gone by the time the record is looked up.
        const QString created = editor->createdId();
        editor->_ON_SaveClick();
        QTRY_VERIFY_WITH_TIMEOUT(!guard, 10000);
        // Still one Create for both clicks together; a second one would leave two records with the
        // same name.
        QCOMPARE(m_desk.requests(create).size(), creates + 1);
        QCOMPARE(m_desk.stored(created).getStrings(QStringLiteral("metadataDefinitions")).size(), 3);
    }

    // A value that is not JSON opens read-only with a message and is never saved over.
    void unreadableDocumentOpensReadOnly()
    {
        // The text breaks off inside the list, so there is no document to unfold. The field list
        // stays empty and the editor opens without cards.
        auto* editor = m_desk.edit(recordWith(QStringLiteral("{\"fields\":[")).toString());
        QVERIFY(editor);
        QVERIFY(!editor->isReadable());
        QVERIFY(!editor->message()->isHidden());
        QCOMPARE(editor->mode(), ZVMetadataContainerMode::view);
        QVERIFY(editor->saveButton()->isDisabledState());
        // Folding yields nothing here, so there is no record that a save could send.
        QVERIFY(!editor->foldedRecord());
        // Called directly, past the disabled button, because the handler has to refuse by itself
        // as well.
        editor->_ON_SaveClick();
        QCOMPARE(editor->record().getString(QStringLiteral("value")), QStringLiteral("{\"fields\":["));
        editor->_ON_CancelClick();
    }

    // An inactive definition keeps its "active" box usable; the rest of the form and the cards are read-only.
    void inactiveDefinitionCanBeActivated()
    {
        DatabaseObject record = recordWith(Document::defaultDocument());
        // The flag sits on the record and not in the document, so the default document with its
        // three samples stays as it is.
        record.put(QStringLiteral("active"), 0);
        auto* editor = m_desk.edit(record.toString());
        QVERIFY(editor);
        ZVMetadataContainerState* settings = editor->settings()->getMetadataContainer();
        auto* active = dynamic_cast<ZVMetadataEditorCheckBox*>(settings->editorWidget(QStringLiteral("active")));
        QVERIFY(active);
        QVERIFY(!active->disabled());
        QVERIFY(dynamic_cast<IMetadataEditorComponent*>(settings->editorWidget(QStringLiteral("sheetindex")))->disabled());
        // A read-only card leaves its buttons out instead of disabling them, so the test looks for
        // their absence.
        QVERIFY(!editor->cards().first()->transformButton());
        QVERIFY(!editor->cards().first()->findChild<ZVCircularRemoveButton*>());
        // Clicks the inner button of the check box, which takes the same path as a user's click.
        active->checkBox()->button()->click();
        QTRY_VERIFY(editor->record().isActive());
        // The cards are rebuilt as editable ones. The size is tested first because the list may be
        // empty for a moment, and first() must not be called on an empty list.
        QTRY_VERIFY(editor->cards().size() == 3 && editor->cards().first()->transformButton());
        editor->_ON_CancelClick();
    }

    // The menu offers the kinds the field does not use yet, in order; choosing one adds it with its defaults.
    void transformMenu_data()
    {
        QTest::addColumn<QStringList>("used");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("none") << QStringList {} << Document::transformationKinds();
        QTest::newRow("prefix") << QStringList { "prefix" }
                                << QStringList { "isempty", "isnotempty", "lowercase", "padding", "replace", "suffix",
                                       "uppercase" };
        // The menu compares names exactly, so a field with "Uppercase" is still offered
        // "uppercase". The transformation's own widget does ignore case when it works out its
        // kind.
        QTest::newRow("capital U is another kind") << QStringList { "Uppercase" } << Document::transformationKinds();
        QTest::newRow("all") << Document::transformationKinds() << QStringList {};
    }
    void transformMenu()
    {
        QFETCH(QStringList, used);
        QFETCH(QStringList, offered);
        JsonObjectV2 field = JsonObjectV2::fromJsonString(QStringLiteral(R"({"fieldname":"x"})"));
        QList<JsonObjectV2> steps;
        for (const QString& kind : used) {
            JsonObjectV2 step;
            step.put(QStringLiteral("function"), kind);
            steps << step;
        }
        field.put(QStringLiteral("transformations"), Document::objectList(steps));
        DatabaseObject record = recordWith(QStringLiteral("{}"));
        // Replaces the empty document with one that holds this single field and the steps already
        // in use.
        record.put(QStringLiteral("value"), QStringLiteral(R"({"fields":[%1]})").arg(field.toString()));
        auto* editor = m_desk.edit(record.toString());
        QVERIFY(editor);
        ZVImportDefinitionField* card = editor->cards().value(0);
        QVERIFY(card);
        // With all kinds in use there is nothing to offer, and the card then has no transform
        // button at all.
        QCOMPARE(card->transformButton() != nullptr, !offered.isEmpty());
        if (!offered.isEmpty()) {
            card->transformButton()->click();
            QMenu* menu = editor->transformMenu();
            QVERIFY(menu);
            QStringList shown;
            for (QAction* action : menu->actions())
                shown << action->text();
            QCOMPARE(shown, offered);
            // Taken before the choice, because the new card list is recognised by this counter
            // going up. The number of cards stays 1 and would tell nothing.
            const int builds = editor->fieldListBuilds();
            // The last action is triggered directly. For the row "prefix" that is "uppercase", so
            // the field ends up with two steps, the new one last.
            menu->actions().constLast()->trigger();
            QTRY_VERIFY(editor->fieldListBuilds() > builds);
            const QList<JsonObjectV2> now = editor->fields().first().getObjects(QStringLiteral("transformations"));
            QCOMPARE(now.size(), used.size() + 1);
            QCOMPARE(now.last().keys().first(), QStringLiteral("id"));
            QCOMPARE(now.last().getString(QStringLiteral("function")), offered.last());
            // The rebuilt card has to be there before the editor is cancelled.
            QTRY_COMPARE(editor->cards().size(), 1);
        }
        editor->_ON_CancelClick();
    }

    // A transformation's remove button shows whole inside the card of its field entry.
    void transformationButtonsInsideTheCard()
    {
        DatabaseObject record = recordWith(QStringLiteral("{}"));
        record.put(QStringLiteral("value"),
            QStringLiteral(R"({"fields":[{"fieldname":"x","transformations":[{"function":"prefix","text":"T"}]}]})"));
        auto* editor = m_desk.edit(record.toString());
        QVERIFY(editor);
        QTRY_VERIFY(editor->cards().value(0));
        // Finds the frame and the button anew on each call, so the polling below never holds on to
        // a widget that a rebuild has destroyed.
        const auto inside = [&] {
            auto* frame = editor->cards().value(0)->findChild<QFrame*>(QStringLiteral("fieldCard"));
            auto* remove = frame ? frame->findChild<QWidget*>(QStringLiteral("removeTransformationButton")) : nullptr;
            // Nothing around it cuts any of it off.
            return remove && remove->isVisible() && remove->visibleRegion() == QRegion(remove->rect());
        };
        QTRY_VERIFY(inside());
        editor->_ON_CancelClick();
    }

    // The text column is the default of the first parameter key. An empty key list stands for a
    // kind without parameters, whose entry has no "params" key at all.
    void newTransformationDefaults_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("parameterKeys");
        QTest::addColumn<QString>("text");
        QTest::newRow("padding") << "padding" << QStringList { "template", "id" } << "00000000";
        QTest::newRow("prefix") << "prefix" << QStringList { "text", "id" } << "Prefix_";
        QTest::newRow("suffix") << "suffix" << QStringList { "text", "id" } << ".txt";
        QTest::newRow("replace") << "replace" << QStringList { "search", "replace", "id" } << "";
        QTest::newRow("lowercase") << "lowercase" << QStringList {} << "";
    }
    void newTransformationDefaults()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, parameterKeys);
        QFETCH(QString, text);
        const JsonObjectV2 entry = Document::newTransformation(kind);
        QCOMPARE(entry.keys(), parameterKeys.isEmpty() ? QStringList({ "id", "function" })
                                                       : QStringList({ "id", "function", "params" }));
        if (parameterKeys.isEmpty())
            return;
        QCOMPARE(entry.getObjects(QStringLiteral("params")).size(), 1);
        const JsonObjectV2 parameter = entry.getObjects(QStringLiteral("params")).first();
        QCOMPARE(parameter.keys(), parameterKeys);
        QCOMPARE(parameter.getString(parameterKeys.first()), text);
    }

    // Duplicate inserts the copy at the entry's own place; remove takes the entry itself, not an equal one.
    void duplicateAndRemove()
    {
        // The twins have the same content on purpose: only the identity of an entry, not its
        // fields, can tell which one was copied or removed.
        const QString twin = QStringLiteral(R"({"fieldname":"twin","type":"string","value":"","transformations":[{"id":"t1","function":"lowercase"}]})");
        DatabaseObject record = recordWith(QStringLiteral("{}"));
        record.put(QStringLiteral("value"),
            QStringLiteral(R"({"fields":[{"fieldname":"a"},%1,{"fieldname":"c"},%1]})").arg(twin));
        auto* editor = m_desk.edit(record.toString());
        QVERIFY(editor);
        QCOMPARE(editor->fields().size(), 4);
        // Keeps hold of the entry itself and not of a snapshot, so heldMap() can show later
        // whether a position still has this same object.
        const JsonObjectV2 second = editor->fields().at(1);
        const QString secondId = second.getString(QStringLiteral("id"));
        editor->cards().at(1)->findChild<ZVCircularAddButton*>(QStringLiteral("duplicateButton"))->click();
        QTRY_COMPARE(editor->cards().size(), 5);
        // The list is now a, copy, twin, c, twin. The pressed entry has moved from position 1 to 2
        // and the copy stands in front of it.
        QCOMPARE(editor->fields().at(2).heldMap(), second.heldMap());
        const JsonObjectV2 copy = editor->fields().at(1);
        QCOMPARE(copy.getString(QStringLiteral("fieldname")), QStringLiteral("twin"));
        QVERIFY(copy.getString(QStringLiteral("id")) != secondId);
        QCOMPARE(copy.getObjects(QStringLiteral("transformations")).first().getString(QStringLiteral("id")), QStringLiteral("t1"));
        // The step keeps its id "t1" but has contents of its own, so editing the copy's
        // transformation leaves the source alone.
        QVERIFY(copy.getObjects(QStringLiteral("transformations")).first().heldMap()
            != second.getObjects(QStringLiteral("transformations")).first().heldMap());

        // The last twin goes, though the others are equal to it.
        const JsonObjectV2 last = editor->fields().at(4);
        editor->cards().at(4)->findChild<ZVCircularRemoveButton*>(QStringLiteral("removeButton"))->click();
        QTRY_COMPARE(editor->cards().size(), 4);
        for (const JsonObjectV2& field : editor->fields())
            QVERIFY(field.heldMap() != last.heldMap());
        // The list is now a, copy, twin, c: the first two twins kept both their place and their
        // identity.
        QCOMPARE(editor->fields().at(1).heldMap(), copy.heldMap());
        QCOMPARE(editor->fields().at(2).heldMap(), second.heldMap());

        QTRY_VERIFY(editor->findChild<ZVAddFab*>(QStringLiteral("addFieldButton")));
        editor->findChild<ZVAddFab*>(QStringLiteral("addFieldButton"))->click();
        QTRY_COMPARE(editor->cards().size(), 5);
        // The new entry goes to the end of the list and starts as a string.
        QCOMPARE(editor->fields().last().getString(QStringLiteral("type")), QStringLiteral("string"));
        editor->_ON_CancelClick();
    }

    // Replace pairs keep their typed text when the list is built anew; the last pair removed leaves an empty one.
    void replacePairs()
    {
        QVERIFY(m_desk.session.record(prijslijst));
        auto* editor = m_desk.edit(prijslijst);
        QVERIFY(editor);
        ZVImportDefinitionField* prijs = cardFor(editor, QStringLiteral("prijs"));
        QVERIFY(prijs);
        // Becomes null when the old card is destroyed, which is how the test knows that the
        // rebuild has taken place.
        QPointer<ZVImportDefinitionField> prijsCard(prijs);
        ZVImportDefinitionTransformation* replace = prijs->transformations().first();
        QCOMPARE(replace->kind(), QStringLiteral("replace"));
        // Shares its contents with the entry in the document, so the typed text can be read from
        // it directly.
        const JsonObjectV2 pair = replace->transformation().getObjects(QStringLiteral("params")).first();
        typeInto(replace->pairInputs().at(0)->lineEdit(), QStringLiteral(";"));
        // Read without waiting: each keystroke has to be written to the entry at once, since a
        // rebuild may remove the input at any moment.
        QCOMPARE(pair.getString(QStringLiteral("search")), QStringLiteral(",;"));
        // Another field's new transformation rebuilds every card.
        editor->addTransformation(cardFor(editor, QStringLiteral("name"))->field(), QStringLiteral("lowercase"));
        QTRY_VERIFY(!prijsCard);
        QTRY_VERIFY(cardFor(editor, QStringLiteral("prijs")));
        // The earlier pointer went with its card. The new widget reads its text from the entry,
        // which is why ",;" is still there.
        replace = cardFor(editor, QStringLiteral("prijs"))->transformations().first();
        QCOMPARE(replace->pairInputs().at(0)->text(), QStringLiteral(",;"));
        QCOMPARE(replace->pairInputs().at(1)->text(), QStringLiteral("."));

        replace->findChild<ZVCircularAddButton*>(QStringLiteral("addPairButton"))->click();
        // Each pair has two inputs, search and replace, so two pairs make four. The transformation
        // widget itself stays and only its pairs are rebuilt.
        QTRY_COMPARE(replace->pairInputs().size(), 4);
        QCOMPARE(replace->transformation().getObjects(QStringLiteral("params")).last().getString(QStringLiteral("search")), QString());
        // The first pass removes ",;" and its replacement, the second the empty pair added above.
        // The list would then be empty, so a fresh pair takes its place.
        for (int i = 0; i < 2; ++i) {
            const QPointer<ZVCircularRemoveButton> pressed
                = replace->findChildren<ZVCircularRemoveButton*>(QStringLiteral("removePairButton")).first();
            pressed->click();
            // The rebuild the press queued takes the pressed button with it.
            QTRY_VERIFY(!pressed);
        }
        const QList<JsonObjectV2> left = replace->transformation().getObjects(QStringLiteral("params"));
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first().getString(QStringLiteral("search")), QString());
        // The replacement pair has an id like any other new one, so it is a proper entry and not a
        // mere placeholder on screen.
        QVERIFY(!left.first().getString(QStringLiteral("id")).isEmpty());
        editor->_ON_CancelClick();
    }

    // A prefix without parameters shows an empty input and writes a one-object list; a replace without a list gets
    // one pair; a kind of no known name shows its JSON.
    void transformationParameters_data()
    {
        // The typed text is appended to what the input shows: "000" and "0" give "0000". The
        // result is a list of one object with one key, so the id a new prefix starts with is gone
        // after typing.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("params");
        QTest::newRow("new prefix") << Document::newTransformation(QStringLiteral("prefix")).toString() << "x"
                                    << R"([{"text":"Prefix_x"}])";
        QTest::newRow("prefix, empty params") << R"({"function":"prefix","params":[]})" << "ab" << R"([{"text":"ab"}])";
        // The capital letter does not matter here: "Suffix" gets the same input as "suffix", and
        // the missing list is created by the typing.
        QTest::newRow("suffix, no params") << R"({"function":"Suffix"})" << "z" << R"([{"text":"z"}])";
        QTest::newRow("padding") << R"({"function":"padding","params":[{"template":"000"}]})" << "0"
                                 << R"([{"template":"0000"}])";
    }
    void transformationParameters()
    {
        QFETCH(QString, entry);
        QFETCH(QString, typed);
        QFETCH(QString, params);
        JsonObjectV2 step = JsonObjectV2::fromJsonString(entry);
        ZVImportDefinitionTransformation editor({ .transformation = step, .mode = ZVMetadataContainerMode::edit });
        editor.show();
        QVERIFY(editor.form());
        auto* input = dynamic_cast<ZVMetadataEditorTextInput*>(editor.form()->state()->editorWidget(editor.form()->state()->getEditors().first()));
        QVERIFY(input);
        // The editor may not have a text input of its own to hand out; then the plain line edit
        // inside it is used.
        typeInto(input->textInput() ? input->textInput()->lineEdit() : input->findChild<QLineEdit*>(), typed);
        // The form passes the change on after the keystroke, so the entry is polled. Wrapping the
        // value makes it printable as JSON.
        QTRY_COMPARE(JsonObjectV2(step[QStringLiteral("params")]).toString(), params);
    }

    void replaceWithoutListAndOtherKinds()
    {
        JsonObjectV2 replace = JsonObjectV2::fromJsonString(QStringLiteral(R"({"function":"replace"})"));
        ZVImportDefinitionTransformation pairs({ .transformation = replace, .mode = ZVMetadataContainerMode::edit });
        // Unlike a prefix, a replace writes its first pair into the entry as soon as it is opened
        // for editing, because its inputs are bound to pairs in the list.
        QCOMPARE(replace.getObjects(QStringLiteral("params")).size(), 1);
        QCOMPARE(pairs.pairInputs().size(), 2);
        JsonObjectV2 upper = JsonObjectV2::fromJsonString(QStringLiteral(R"({"function":"UpperCase"})"));
        ZVImportDefinitionTransformation sentence({ .transformation = upper, .mode = ZVMetadataContainerMode::view });
        // The kind is the lower-case form of the function name, so "UpperCase" is recognised and
        // the raw JSON is not shown.
        QCOMPARE(sentence.kind(), QStringLiteral("uppercase"));
        QVERIFY(!sentence.findChild<QLabel*>(QStringLiteral("rawTransformation")));
        JsonObjectV2 trim = JsonObjectV2::fromJsonString(QStringLiteral(R"({"function":"trim"})"));
        ZVImportDefinitionTransformation raw({ .transformation = trim, .mode = ZVMetadataContainerMode::edit });
        // The entry is shown exactly as it is, without an id or other keys added. It can still be
        // removed, as the next line checks.
        QCOMPARE(raw.findChild<QLabel*>(QStringLiteral("rawTransformation"))->text(), QStringLiteral(R"({"function":"trim"})"));
        QVERIFY(raw.findChild<ZVCircularRemoveButton*>());
        ZVImportDefinitionTransformation disabled(
            { .transformation = replace, .mode = ZVMetadataContainerMode::edit, .disabled = true });
        QVERIFY(!disabled.findChild<ZVCircularRemoveButton*>());
        // Disabling takes the remove button away, but the line edit inside the input stays enabled
        // as a widget.
        QVERIFY(disabled.pairInputs().first()->lineEdit()->isEnabled());
    }

    // Names of the customer's definitions that contain the text, case-sensitive; a complete single name gives none.
    void suggestions_data()
    {
        // "name" fits one definition and is already complete, so there is nothing left to suggest.
        // "Prefix" also fits just one, but only as a part of it, so "orderPrefix" is offered.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("part of two") << "order" << QStringList { "orderNumber", "orderPrefix" };
        QTest::newRow("other case") << "Order" << QStringList {};
        QTest::newRow("complete single") << "name" << QStringList {};
        QTest::newRow("single partial") << "Prefix" << QStringList { "orderPrefix" };
    }
    void suggestions()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, names);
        QFuture<QStringList> answer = ZVImportDefinitionField::_CB_Suggestions(typed);
        // The future is finished when it is returned, so the names do not depend on a server
        // answer and no event loop is needed. They do depend on the login made in initTestCase.
        QVERIFY(answer.isFinished());
        QStringList got = answer.result();
        // The order of the suggestions is not fixed, so they are sorted before the comparison.
        got.sort();
        QCOMPARE(got, names);
    }

private:
    // One desk for all tests. It is a member of the test object, which QTEST_MAIN creates after
    // the application object, as widgets need the application first.
    ImportDesk m_desk;
};

// Sets up a full QApplication, which the widgets need. The class with Q_OBJECT stands in a source
// file, so its generated code has to be included below it.
QTEST_MAIN(TstImportDefinitions)
#include "tst_import_definitions.moc"
