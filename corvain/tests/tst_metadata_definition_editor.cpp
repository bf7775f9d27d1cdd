// The metadata definition record editor and viewer, opened by tag as the metadata-definitions application opens
// them, against the loopback server with the demo fixtures and the connector fixture's definitions.
#include "connector_desk.h"

#include "base/slideouts/zv_metadata_definition_record_editor_slideout.h"
#include "base/slideouts/zv_metadata_definition_record_viewer_slideout.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/metadata/metadata_contract.h"
#include "core/validation/zv_server_validation.h"
#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/metadata/input_types/forms/zv_metadata_form.h"
#include "widgets/metadata/zv_metadata_container_state.h"
#include "widgets/zv_user_groups_field.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>

namespace {

using Editor = ZVMetadataDefinitionRecordEditorSlideout;

const QString editorTag = QStringLiteral("zv-metadata-definition-record-editor-slideout");
const QString viewerTag = QStringLiteral("zv-metadata-definition-record-viewer-slideout");

// A new definition as Add hands it over.
QString newDefinition(const QString& name)
{
    // The record carries no @rid, which makes it new to the editor. It begins with "{", and the
    // tests use that to tell JSON text from a record id such as "#33:3210".
    JsonObjectV2 record = JsonObjectV2::fromJsonString(QStringLiteral(
        R"({"@class":"MetadataDefinition","active":1,"customer":"#21:0","metadataDefinitions":["#33:21","#33:20","#33:1900"]})"));
    record.put(QStringLiteral("name"), name);
    return record.toString();
}

// Works on text in and text out, so it can be chained onto newDefinition. The list it puts holds
// the one group and takes the place of any userGroups already in the record.
QString withGroup(const QString& definition, const QString& group)
{
    JsonObjectV2 record = JsonObjectV2::fromJsonString(definition);
    auto groups = std::make_shared<JsonList>();
    groups->append(JsonValue(group));
    record.put(QStringLiteral("userGroups"), JsonValue(groups));
    return record.toString();
}

// Returns null when the launch gives no editor. Otherwise it waits up to five seconds for the
// form's state, which change() dereferences without a check of its own. The outcome of the wait is
// dropped, so a returned editor alone does not prove that the form has loaded.
Editor* openEditor(ConnectorDesk& desk, const QString& payload)
{
    auto* editor = desk.launch<Editor>(editorTag, payload, true);
    if (editor)
        (void)QTest::qWaitFor([editor] { return editor->container() && editor->container()->state(); }, 5000);
    return editor;
}

// Sets the field and tells the editor, as a typed value does.
void change(Editor* editor, const QString& field, const JsonValue& value)
{
    // The field must have an editor in the form, or the check stops here before the null pointer
    // is used. A failing QVERIFY2 returns from this helper only; the calling test is marked failed
    // but runs on. The value is set before the editor is told, so that the handler finds the new
    // value in the state.
    IMetadataEditorState* state = editor->container()->state()->getEditor(field);
    QVERIFY2(state, qPrintable(field));
    state->setValue(value);
    editor->_ON_ValueChanged(dynamic_cast<IMetadataEditorComponent*>(state), state);
}

// Settings may be held as a map or as JSON text. Both come out as an object here, so the tests can
// read and compare them without caring which form the record uses.
JsonObjectV2 objectOf(const JsonValue& value)
{
    return value.isMapLike() ? JsonObjectV2(value) : JsonObjectV2::fromJsonString(value.toText());
}

} // namespace

// Each test, and each data row, starts a ConnectorDesk of its own, so requests, messages, locks
// and server records counted in one row cannot come from another. Payloads beginning with "#" are
// ids looked up in the desk's cache; other payloads are handed over as they stand.
class TstMetadataDefinitionEditor : public QObject
{
    Q_OBJECT

private slots:
    // Qt then resolves its standard paths to test locations, so a run does not read or write the
    // user's own files there.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // What the rebuilt record takes from the form, from the cached definition and from the payload.
    void rebuild_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected"); // JSON text of the rebuilt value; empty: the key is absent
        QTest::newRow("existing: a form key") << "#33:3210" << "name" << "\"redactieNotitie\"";
        QTest::newRow("existing: a sort key the form does not show") << "#33:3210" << "sortKey" << "\"K10\"";
        QTest::newRow("existing: a top-level key that is also a settings key") << "#33:3210" << "batchEditable" << "true";
        QTest::newRow("existing: a key no field shows") << "#33:3210" << "excludeFromCumulatives" << "true";
        // The expected text is not compared for this key. It only has to be non-empty to get past
        // the absent branch; rebuild() then looks for batchEditable inside the settings.
        QTest::newRow("existing: settings from the page") << "#33:3210" << "settings" << "true";
        QTest::newRow("existing: the derived value type") << "#33:3210" << "valueType" << "\"\"";
        QTest::newRow("existing: its own customer") << "#33:3210" << "customer" << "\"#21:0\"";
        QTest::newRow("new: the class") << newDefinition("nieuwVeld") << "@class" << "\"MetadataDefinition\"";
        QTest::newRow("new: the session's customer") << newDefinition("nieuwVeld") << "customer" << "\"#21:0\"";
        // An empty column means absent, whereas the next row's pair of quotes means a value that
        // is present as empty text.
        QTest::newRow("new: no id") << newDefinition("nieuwVeld") << "@rid" << "";
        QTest::newRow("new: a sort key as text") << newDefinition("nieuwVeld") << "sortKey" << "\"\"";
        // A duplicate shows the groups of the definition it copies; they go with it.
        QTest::newRow("new: the user groups it shows")
            << withGroup(newDefinition("kopie"), QStringLiteral("#27:2800")) << "userGroups"
            << "[\"#27:2800\"]";
    }
    void rebuild()
    {
        QFETCH(QString, payload);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        ConnectorDesk desk;
        QVERIFY(desk.start());
        const QString text = payload.startsWith(u'#') ? desk.cached(payload)->toString() : payload;
        Editor* editor = openEditor(desk, text);
        QVERIFY(editor);
        // Called directly, without a Save, so the row sees the rebuilt record itself and not what
        // a server made of it.
        DatabaseObject rebuilt = editor->_reconstructRecord();
        // Null and empty values pass as absent too, since the check is isNullOrEmpty and not a
        // search for the key.
        if (expected.isEmpty()) {
            QVERIFY(rebuilt.isNullOrEmpty(key));
            return;
        }
        const JsonValue value = rebuilt[key];
        // Three ways to compare. Settings go through objectOf because they may be text or a map;
        // user groups are compared as a list of strings. Other values are wrapped to be parsed as
        // an object: "K10" becomes {"v":"K10"}, and v is read back with its JSON type, so the
        // boolean true is not confused with the text "true".
        if (key == QLatin1String("settings"))
            QVERIFY(objectOf(value).getBoolean(QStringLiteral("batchEditable")));
        else if (key == QLatin1String("userGroups"))
            QCOMPARE(rebuilt.userGroups(),
                JsonObjectV2::fromJsonString(QStringLiteral("{\"v\":") + expected + u'}')
                    .getStrings(QStringLiteral("v")));
        else
            QCOMPARE(JsonObjectV2::fromJsonString(QStringLiteral("{\"v\":") + expected + u'}')[QStringLiteral("v")], value);
        // The working record takes the rebuilt value as well.
        QCOMPARE(editor->record()[key].isNull(), value.isNull());
    }

    // Save validates and then creates, saves or renames; the customer's records follow a rename.
    void saveChoosesCall_data()
    {
        QTest::addColumn<QString>("payload");
        // Empty leaves the name as it is. The payload tells new from existing, the name tells save
        // from rename, and together they settle the address expected.
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("address");
        QTest::newRow("Add creates") << newDefinition("nieuwVeld") << "" << "zv.metadata.definition.persister.create";
        QTest::newRow("unchanged name saves") << "#33:3210" << "" << "zv.metadata.definition.persister.save";
        QTest::newRow("a new name renames") << "#33:3210" << "redactieOpmerking" << "zv.metadata.definition.persister.rename";
    }
    void saveChoosesCall()
    {
        QFETCH(QString, payload);
        QFETCH(QString, newName);
        QFETCH(QString, address);
        ConnectorDesk desk;
        QVERIFY(desk.start());
        const bool existing = payload.startsWith(u'#');
        // Only an existing record has something to lock. The lock is taken before the editor
        // opens, and the end of the test waits for the save to have released it.
        if (existing)
            QVERIFY(desk.lock(payload, QStringLiteral("MetadataDefinition")));
        Editor* editor = openEditor(desk, existing ? desk.cached(payload)->toString() : payload);
        QVERIFY(editor);
        // A new definition comes without an input type, and validation refuses it in that state,
        // as aRefusedFieldIsBroughtIntoView shows. Without this change no create would be sent.
        if (!existing)
            change(editor, QStringLiteral("inputType"), QStringLiteral("TextInput"));
        if (!newName.isEmpty())
            change(editor, QStringLiteral("name"), newName);
        editor->_ON_SaveClick();
        // Checked before the event loop runs again, so the busy state and both disabled buttons
        // must be set within the click handler itself, not when an answer arrives.
        QVERIFY(editor->isBusy());
        QVERIFY(editor->saveButton()->isDisabledState());
        QVERIFY(editor->validateButton()->isDisabledState());
        // A second press while the first runs sends nothing.
        editor->_ON_SaveClick();
        // The window closes once the work has succeeded, so the requests are counted only after
        // this. Exactly one validate and one call to the address show that the second press was
        // ignored.
        QTRY_VERIFY(!desk.isOpen(desk.lastId));
        QCOMPARE(desk.requests(QStringLiteral("zv.metadata.definition.persister.validate")).size(), 1);
        // The check before storing is silent: no "All fields are valid" is left over the list.
        QCOMPARE(desk.oks, QStringList {});
        const QList<TestRequest> calls = desk.requests(address);
        QCOMPARE(calls.size(), 1);
        // The body of the storing call is read, not the editor's record, so the checks cover what
        // really went to the server.
        const JsonObjectV2 sent = JsonObjectV2::fromJsonUtf8(calls.first().body);
        QCOMPARE(sent.getString(QStringLiteral("@class")), QStringLiteral("MetadataDefinition"));
        if (!existing) {
            // The new record has no id known to the test, so it is looked up by class and name
            // among the server's records.
            const auto created = desk.session.server().records().first(QStringLiteral("MetadataDefinition"),
                [](const JsonObjectV2& r) { return r.getString(QStringLiteral("name")) == QLatin1String("nieuwVeld"); });
            QVERIFY(created);
            QCOMPARE(created->getString(QStringLiteral("customer")), QStringLiteral("#21:0"));
            QCOMPARE(created->getString(QStringLiteral("inputType")), QStringLiteral("TextInput"));
            return;
        }
        // The form's own fields are not all that is sent: this key has to survive from the
        // definition the editor was opened with.
        QVERIFY(sent.getBoolean(QStringLiteral("batchEditable")));
        // Waited for separately, because the release may reach the server after the window has
        // closed.
        QTRY_VERIFY(!desk.session.server().records().lockOf(payload));
        if (!newName.isEmpty()) {
            // This record holds a value under the old field name. After the rename from
            // redactieNotitie to redactieOpmerking the value "let op" must stand under the new
            // key, and the old key must be gone.
            const auto user = desk.session.server().records().record(QStringLiteral("#25:3204"));
            QCOMPARE(user->getString(newName), QStringLiteral("let op"));
            QVERIFY(!user->containsKey(QStringLiteral("redactieNotitie")));
        }
    }

    // A Save that the server refuses for a field out of view scrolls the form to that field and gives it the keys.
    void aRefusedFieldIsBroughtIntoView()
    {
        ConnectorDesk desk;
        QVERIFY(desk.start());
        // The window is kept low so that the form is taller than its viewport. In a high window
        // the field would be in view from the start and the test would prove nothing.
        desk.window->resize(1300, 560);
        Editor* editor = openEditor(desk, newDefinition(QStringLiteral("zonderType")));
        QVERIFY(editor);
        // The form may be made anew while it loads: the field is looked up each time.
        const auto field = [editor]() -> QWidget* {
            return editor->container() && editor->container()->state()
                ? editor->container()->state()->editorWidget(QStringLiteral("inputType"))
                : nullptr;
        };
        // Climbs from the widget to the nearest scroll area around it. A null widget, or one
        // outside any scroll area, gives null.
        const auto scrollOf = [](QWidget* widget) -> QScrollArea* {
            for (QWidget* around = widget ? widget->parentWidget() : nullptr; around; around = around->parentWidget()) {
                if (auto* scroll = qobject_cast<QScrollArea*>(around))
                    return scroll;
            }
            return nullptr;
        };
        // The field's rectangle is mapped into viewport coordinates and must lie inside
        // completely; a field cut off at the edge does not count. The test of scroll also guards
        // shown, since scrollOf(nullptr) is null and the rest is then not evaluated.
        const auto inView = [&] {
            QWidget* shown = field();
            QScrollArea* scroll = scrollOf(shown);
            return scroll && shown->isVisible()
                && scroll->viewport()->rect().contains(
                    QRect(shown->mapTo(scroll->viewport(), QPoint(0, 0)), shown->size()));
        };
        // A scroll bar maximum above zero means that the layout is done and there is something to
        // scroll. Before that the position of the field says nothing.
        QTRY_VERIFY(field() && field()->isVisible() && scrollOf(field())
            && scrollOf(field())->verticalScrollBar()->maximum() > 0);
        // The starting condition: without it a form that never scrolls would pass the last checks.
        QVERIFY(!inView());
        editor->_ON_SaveClick();
        QTRY_VERIFY(!editor->isBusy());
        // The payload has no input type, so validation refuses it and the create must not follow.
        QCOMPARE(desk.requests(QStringLiteral("zv.metadata.definition.persister.create")).size(), 0);
        QTRY_VERIFY(inView());
        // The focus may sit on a child inside the field's widget, such as its input, or on the
        // widget itself; either will do.
        QTRY_VERIFY(field()->isAncestorOf(QApplication::focusWidget()) || field()->hasFocus());
    }

    // Switching the type shows its page at once; switching back restores the settings the type had at the start.
    void switchInputTypeAndBack()
    {
        ConnectorDesk desk;
        QVERIFY(desk.start());
        Editor* editor = openEditor(desk, desk.cached(QStringLiteral("#33:3210"))->toString());
        QVERIFY(editor);
        // A copy, so that later changes to the record's settings cannot reach the value compared
        // at the end.
        const JsonObjectV2 start = objectOf(editor->record()[QStringLiteral("settings")]).clone();
        QVERIFY(start.getBoolean(QStringLiteral("batchEditable")));
        // A QPointer turns null when its page is destroyed. The comparison after switching back
        // can therefore tell the kept page from a new one that happens to get the same address.
        QPointer<QWidget> textPage = editor->settingsPage();
        QVERIFY(textPage);
        change(editor, QStringLiteral("inputType"), QStringLiteral("FloatInput"));
        // The index is the type's position in the list of input types, not a count of the pages
        // made so far.
        QCOMPARE(editor->index(), int(ZVMetadataDefinitionPanels::inputTypes().indexOf(QStringLiteral("FloatInput"))));
        QVERIFY(editor->settingsPage() && editor->settingsPage() != textPage);
        QVERIFY(editor->settingsPage()->isVisibleTo(editor));
        // The text settings must not leak into the new type: FloatInput starts with none, and the
        // value type follows the input type, here Float.
        QVERIFY(objectOf(editor->record()[QStringLiteral("settings")]).isEmpty());
        QCOMPARE(editor->_getDataFromMetadataContainer().getString(QStringLiteral("valueType")), QStringLiteral("Float"));
        change(editor, QStringLiteral("inputType"), QStringLiteral("TextInput"));
        QCOMPARE(editor->settingsPage(), textPage.data());
        QCOMPARE(objectOf(editor->record()[QStringLiteral("settings")]).toString(), start.toString());
        // A type without a settings form shows the red page with its tag.
        change(editor, QStringLiteral("inputType"), QStringLiteral("CronSchedule"));
        auto* placeholder = qobject_cast<QLabel*>(editor->settingsPage());
        QVERIFY(placeholder);
        QCOMPARE(placeholder->text(), QStringLiteral("Not implemented yet: zv-metadata-form-cron-schedule"));
    }

    // Validate rebuilds every settings page from the record and reports the server's answer.
    void validateRebuildsPages_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("invalid");
        QTest::newRow("valid") << "redactieNotitie" << 0;
        QTest::newRow("a name the customer uses already") << "connectorTekst" << 1;
    }
    void validateRebuildsPages()
    {
        QFETCH(QString, name);
        QFETCH(int, invalid);
        ConnectorDesk desk;
        QVERIFY(desk.start());
        Editor* editor = openEditor(desk, desk.cached(QStringLiteral("#33:3210"))->toString());
        QVERIFY(editor);
        // Watches the old page, which must be destroyed by the rebuild. The later wait allows for
        // a deletion that happens only when the event loop runs.
        QPointer<QWidget> before = editor->settingsPage();
        change(editor, QStringLiteral("name"), name);
        // Set up before the click, so the signal cannot be missed.
        QSignalSpy finished(editor, &Editor::requestFinished);
        editor->_ON_ValidateClick();
        QVERIFY(editor->validateButton()->isDisabledState());
        QVERIFY(finished.wait(5000));
        QVERIFY(!editor->isBusy());
        QTRY_VERIFY(!before);
        QVERIFY(editor->settingsPage());
        QVERIFY(ZVMetadataDefinitionPanels::formOf(editor->settingsPage()));
        // The expected message is made by the same function in the editor's own language, so the
        // test holds in Dutch and in the other language.
        const bool dutch = MelvaneText::of(editor).isDutch();
        if (invalid == 0) {
            QTRY_COMPARE(desk.oks, QStringList { ZVServerValidation::message(0, dutch) });
        } else {
            QTRY_COMPARE(desk.errors, QStringList { ZVServerValidation::message(invalid, dutch) });
            QCOMPARE(ZVServerValidation::invalidFieldCount(editor->validationReport()), invalid);
        }
        // Validating must leave the server's record alone, whatever the answer was.
        QVERIFY(desk.requests(QStringLiteral("zv.metadata.definition.persister.save")).isEmpty());
    }

    // The viewer: the form in mode view, the page of the record's type read-only at its own width, or none.
    void viewer_data()
    {
        QTest::addColumn<QString>("payload");
        // Three kinds of value: "form" asks for a real settings form, empty for no page at all,
        // and anything else is the exact text of the placeholder label.
        QTest::addColumn<QString>("page");
        const auto definition = [](const char* type) {
            JsonObjectV2 record = JsonObjectV2::fromJsonString(QStringLiteral(
                R"({"@rid":"#33:3250","@class":"MetadataDefinition","name":"bekeken","active":1,"customer":"#21:0"})"));
            // A null type leaves the key out altogether, which is the "no type" row.
            if (type)
                record.put(QStringLiteral("inputType"), QString::fromLatin1(type));
            return record.toString();
        };
        QTest::newRow("a type with a form") << "#33:3210" << "form";
        QTest::newRow("a type without a form") << definition("CronSchedule") << "Not implemented yet: zv-metadata-form-cron-schedule";
        // Unlike CronSchedule, which is known but has no form and gets a placeholder, an unknown
        // type gets no page.
        QTest::newRow("an unknown type") << definition("PersistTime") << "";
        QTest::newRow("no type") << definition(nullptr) << "";
    }
    void viewer()
    {
        QFETCH(QString, payload);
        QFETCH(QString, page);
        ConnectorDesk desk;
        QVERIFY(desk.start());
        auto* viewer = desk.launch<ZVMetadataDefinitionRecordViewerSlideout>(
            viewerTag, payload.startsWith(u'#') ? desk.cached(payload)->toString() : payload, true);
        QVERIFY(viewer);
        QCOMPARE(viewer->container()->parameters().mode, ZVMetadataContainerMode::view);
        QVERIFY(viewer->userGroupsField());
        if (page.isEmpty()) {
            QVERIFY(!viewer->settingsPage());
        } else if (page == QLatin1String("form")) {
            auto* form = qobject_cast<ZVMetadataForm*>(viewer->settingsPage());
            QVERIFY(form);
            QCOMPARE(form->mode(), ZVMetadataContainerMode::view);
            QCOMPARE(form->formParameters().formDataWidth(), 368.0);
            QVERIFY(form->getSettings().getBoolean(QStringLiteral("batchEditable")));
        } else {
            auto* placeholder = qobject_cast<QLabel*>(viewer->settingsPage());
            QVERIFY(placeholder);
            QCOMPARE(placeholder->text(), page);
        }
        viewer->_ON_CloseClick();
        QTRY_VERIFY(!desk.isOpen(desk.lastId));
        // The viewer was opened without taking a lock, so closing it has none to give back and
        // must not send an unlock.
        QVERIFY(desk.requests(QStringLiteral("zv.entity.locks.unlock")).isEmpty());
    }
};

// The windows and the focus checks need the QApplication that this macro creates. The .moc file is
// included below it because a class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TstMetadataDefinitionEditor)
#include "tst_metadata_definition_editor.moc"
