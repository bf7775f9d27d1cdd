/*
 * Exercises text, text area and e-mail widgets one at a time and compares what they show with what
 * they hand back. A Field joins a record to a field definition; its parameters() go to a
 * constructor or a factory creator, so the Field has to be filled in before that call. Three
 * things are kept apart throughout because they may differ: the text on screen, the result of
 * getValue() and the record in field.entity. Data tables use marker texts such as "<null>" and
 * "missing" for states that a QString column cannot hold. The tests built on StoreFixture also
 * depend on the event loop, as their passwords arrive from a server.
 */
#include "metadata_fields.h"
#include "store_fixture.h"

#include "widgets/metadata/input_types/editors/zv_metadata_editor_e_mail_input.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_text_area.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_text_input.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_e_mail_input.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_text_area.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_text_input.h"
#include "widgets/metadata/metadata_components.h"

#include "pkg_widgets/display/zv_disabled.h"
#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/input/zv_text_input.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QTest>

#include <memory>

using namespace MetadataFields;

namespace {

// Gives null when the editor has no descendant named "textInput". disabledRule() takes that null
// as the sign of a disabled editor; tests that use the result directly count on an enabled one.
ZVTextInput* inputOf(QWidget* editor)
{
    return editor->findChild<ZVTextInput*>(QStringLiteral("textInput"));
}

// A missing label yields a marker text instead of a null access, so the comparison fails with a
// readable message.
QString labelText(QWidget* component, const QString& name)
{
    auto* label = component->findChild<ZVLabel*>(name);
    return label ? label->shownText() : QStringLiteral("<no label>");
}

// Table cells are QStrings, so JSON null travels as "<null>". An empty cell stays an empty text:
// "" becomes JsonValue(""), which is a different result from JsonValue().
JsonValue textOrNull(const QString& text)
{
    return text == QLatin1String("<null>") ? JsonValue() : JsonValue(text);
}

} // namespace

// The text editors and viewers on their own, and the password generator against the loopback server.
class TstMetadataTextFields : public QObject
{
    Q_OBJECT

private slots:
    // Pairs each factory tag with the class it must create. The tags are plain strings, so a
    // typing error in one shows up only at run time.
    void registeredByInputType_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("className");
        QTest::newRow("text input editor") << "zv-metadata-editor-text-input" << "ZVMetadataEditorTextInput";
        QTest::newRow("text area editor") << "zv-metadata-editor-text-area" << "ZVMetadataEditorTextArea";
        QTest::newRow("e-mail editor") << "zv-metadata-editor-e-mail-input" << "ZVMetadataEditorEMailInput";
        QTest::newRow("text input viewer") << "zv-metadata-viewer-text-input" << "ZVMetadataViewerTextInput";
        QTest::newRow("text area viewer") << "zv-metadata-viewer-text-area" << "ZVMetadataViewerTextArea";
        QTest::newRow("e-mail viewer") << "zv-metadata-viewer-e-mail-input" << "ZVMetadataViewerEMailInput";
    }

    void registeredByInputType()
    {
        QFETCH(QString, tag);
        QFETCH(QString, className);
        const auto creator = ZVWidgetFactory().factory(tag);
        // QVERIFY leaves the function on failure, so the dereference in the next statement is not
        // reached without a creator.
        QVERIFY(creator);
        std::unique_ptr<QWidget> component((*creator)(QStringLiteral("k1"), std::nullopt));
        // className() reports the nearest class that has Q_OBJECT. A widget class without that
        // macro would give its base class's name and fail here.
        QCOMPARE(QString::fromLatin1(component->metaObject()->className()), className);
        QCOMPARE(component->objectName(), QStringLiteral("k1"));
    }

    // With no parameters there is no record to read from or write to. The input shows the mark
    // "--", yet getValue() gives an empty text and not the mark. After setValue("x") the editor
    // has to return "x" all the same.
    void editorWithoutParameters()
    {
        ZVMetadataEditorTextInput editor(QString(), std::nullopt);
        QVERIFY(inputOf(&editor));
        QCOMPARE(inputOf(&editor)->text(), QStringLiteral("--"));
        QCOMPARE(editor.getValue(), JsonValue(QString()));
        editor.setValue(QStringLiteral("x"));
        QCOMPARE(editor.getValue(), JsonValue(QStringLiteral("x")));
    }

    // Apart from the tag, each row after the first differs from the enabled case in one respect,
    // so the name of a failing row points to the condition. "active" is a text column because it
    // has to carry a number, the boolean false and an absent key.
    void disabledRule_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("active");
        QTest::addColumn<int>("definitionActive");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<bool>("expected");
        const QString text = QStringLiteral("zv-metadata-editor-text-input");
        const QString area = QStringLiteral("zv-metadata-editor-text-area");
        const QString mail = QStringLiteral("zv-metadata-editor-e-mail-input");
        QTest::newRow("active record") << text << "1" << 1 << false << "{}" << false;
        QTest::newRow("record active 0") << text << "0" << 1 << false << "{}" << true;
        QTest::newRow("record active false") << text << "false" << 1 << false << "{}" << true;
        QTest::newRow("record without active") << text << "missing" << 1 << false << "{}" << true;
        QTest::newRow("inactive definition") << area << "1" << 0 << false << "{}" << true;
        QTest::newRow("disabled by the owner") << mail << "1" << 1 << true << "{}" << true;
        QTest::newRow("readOnly text") << text << "1" << 1 << false << R"({"readOnly":true})" << true;
        QTest::newRow("readOnly text area") << area << "1" << 1 << false << R"({"readOnly":true})" << true;
        // The setting that disables the text input and the text area leaves the e-mail editor
        // enabled.
        QTest::newRow("readOnly not for e-mail") << mail << "1" << 1 << false << R"({"readOnly":true})" << false;
        // Only a JSON true counts: the text "yes" is not converted, and the editor keeps its
        // input.
        QTest::newRow("readOnly of the wrong kind") << text << "1" << 1 << false << R"({"readOnly":"yes"})" << false;
    }

    void disabledRule()
    {
        QFETCH(QString, tag);
        QFETCH(QString, active);
        QFETCH(int, definitionActive);
        QFETCH(bool, disabled);
        QFETCH(QString, settings);
        QFETCH(bool, expected);
        // The record always starts with "abc", so whichever condition disables the editor, its
        // label has a known text to show.
        Field field { recordWith(QStringLiteral("titel"), QStringLiteral("abc")),
            definition(QStringLiteral("titel"), settings, definitionActive) };
        // Rewrites the record's "active" in the form the row asks for: key removed, boolean false,
        // or a number, where "0" becomes 0. All three of these must disable the editor; the number
        // 1 does not.
        if (active == QLatin1String("missing"))
            field.entity.remove(QStringLiteral("active"));
        else if (active == QLatin1String("false"))
            field.entity.put(QStringLiteral("active"), false);
        else
            field.entity.put(QStringLiteral("active"), active.toInt());
        field.disabled = disabled;
        std::unique_ptr<QWidget> editor((*ZVWidgetFactory().factory(tag))(QString(), field.parameters()));
        // Compares in both directions: a disabled editor may not have an input, and an enabled one
        // must have it.
        QCOMPARE(inputOf(editor.get()) == nullptr, expected);
        if (expected) {
            QCOMPARE(labelText(editor.get(), QStringLiteral("disabledValue")), QStringLiteral("abc"));
            auto* label = editor->findChild<ZVLabel*>(QStringLiteral("disabledValue"));
            // The text widget inside the label is the one that is dimmed, to half opacity. The
            // viewer tests expect 1.0 for a field that is not dimmed.
            QCOMPARE(ZVDisabled::appliedOpacity(label->textWidget()), 0.5);
        }
    }

    // The record holds null and the definition offers "abc". The enabled editor shows "abc" and
    // also returns it from getValue(), so an owner that collects the value gets the default. The
    // disabled editor shows the same text but returns null, so a default that nobody could edit is
    // not handed over as a value.
    void displayValueAndDefault()
    {
        Field field { recordWith(QStringLiteral("titel"), JsonValue()),
            definition(QStringLiteral("titel"), QStringLiteral(R"({"defaultValue":"abc"})")) };
        ZVMetadataEditorTextInput editor(QString(), field.parameters());
        QCOMPARE(inputOf(&editor)->text(), QStringLiteral("abc"));
        QCOMPARE(editor.getValue(), JsonValue(QStringLiteral("abc")));
        // The default is only shown.
        QVERIFY(field.entity[QStringLiteral("titel")].isNull());
        // The first editor is already built, so this reaches only the second one, which gets its
        // own parameters() call.
        field.disabled = true;
        ZVMetadataEditorTextInput disabled(QString(), field.parameters());
        QCOMPARE(labelText(&disabled, QStringLiteral("disabledValue")), QStringLiteral("abc"));
        QVERIFY(disabled.getValue().isNull());
    }

    // Typed text is trimmed before it is compared with the mark: " -- " becomes "--", which gives
    // "" by default and null with emptyAllowed. The word "null" is ordinary text by default and
    // turns into JSON null only with emptyAllowed. The text area rows repeat the mark cases for
    // the other editor.
    void emptyMark_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("emptyAllowed");
        QTest::addColumn<QString>("value");
        const QString text = QStringLiteral("zv-metadata-editor-text-input");
        const QString area = QStringLiteral("zv-metadata-editor-text-area");
        QTest::newRow("blanks trimmed") << text << "  abc  " << false << "abc";
        QTest::newRow("empty mark") << text << " -- " << false << "";
        QTest::newRow("empty mark, empty allowed") << text << " -- " << true << "<null>";
        QTest::newRow("null without empty allowed") << text << "null" << false << "null";
        QTest::newRow("null, empty allowed") << text << "null" << true << "<null>";
        QTest::newRow("text area empty mark") << area << "--" << false << "";
        QTest::newRow("text area, empty allowed") << area << "--" << true << "<null>";
    }

    void emptyMark()
    {
        QFETCH(QString, tag);
        QFETCH(QString, typed);
        QFETCH(bool, emptyAllowed);
        QFETCH(QString, value);
        // Starts from "before", a text that none of the rows produce, so a write to the record by
        // the editor itself would be noticed.
        Field field { recordWith(QStringLiteral("titel"), QStringLiteral("before")),
            definition(QStringLiteral("titel"),
                emptyAllowed ? QStringLiteral(R"({"emptyAllowed":true})") : QStringLiteral("{}")) };
        std::unique_ptr<QWidget> editor((*ZVWidgetFactory().factory(tag))(QString(), field.parameters()));
        inputOf(editor.get())->setText(typed);
        // The factory returns a plain QWidget, so the value interface has to be reached with a
        // dynamic_cast.
        QCOMPARE(dynamic_cast<IMetadataEditorState*>(editor.get())->getValue(), textOrNull(value));
        // The record gets the value only when the owner collects it.
        QCOMPARE(field.entity.getString(QStringLiteral("titel")), QStringLiteral("before"));
    }

    // A disabled editor has no input to hold a new value, so setValue() writes straight into the
    // record and refreshes the label. That differs from typing, which leaves the record alone
    // until the value is collected. The counter stays at 0 because a value set by code is not
    // reported as a change.
    void setValueWithoutInput()
    {
        int changes = 0;
        Field field { recordWith(QStringLiteral("titel"), QStringLiteral("old")), definition(QStringLiteral("titel")) };
        field.disabled = true;
        field.changes = &changes;
        ZVMetadataEditorTextInput editor(QString(), field.parameters());
        editor.setValue(QStringLiteral("x"));
        QCOMPARE(field.entity.getString(QStringLiteral("titel")), QStringLiteral("x"));
        QCOMPARE(labelText(&editor, QStringLiteral("disabledValue")), QStringLiteral("x"));
        QCOMPARE(changes, 0);
    }

    // "hidden" has an effect only together with "disabled". On its own the editor still builds its
    // input; with both set the label exists but has no text widget, so nothing is displayed.
    void hiddenParameter()
    {
        Field field { recordWith(QStringLiteral("titel"), QStringLiteral("abc")), definition(QStringLiteral("titel")) };
        field.hidden = true;
        ZVMetadataEditorTextInput enabled(QString(), field.parameters());
        QVERIFY(inputOf(&enabled));
        field.disabled = true;
        ZVMetadataEditorTextInput disabled(QString(), field.parameters());
        auto* label = disabled.findChild<ZVLabel*>(QStringLiteral("disabledValue"));
        QVERIFY(label && !label->textWidget());
    }

    // The stored text decides which input is built. A JSON value gets the input with several lines
    // even though the field offers suggestions.
    void suggestionsAndJson_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("typeAhead");
        QTest::addColumn<bool>("multiLine");
        QTest::newRow("plain text offers suggestions") << "Noord" << true << false;
        QTest::newRow("JSON in several lines, no suggestions") << R"({"a": 1})" << false << true;
    }

    void suggestionsAndJson()
    {
        QFETCH(QString, value);
        QFETCH(bool, typeAhead);
        QFETCH(bool, multiLine);
        Field field { recordWith(QStringLiteral("regio"), value), definition(QStringLiteral("regio")) };
        // A future that is already finished, so no server takes part in this test.
        field.suggestions = [](const QString&) { return QtFuture::makeReadyFuture(QStringList { QStringLiteral("Noord") }); };
        ZVMetadataEditorTextInput editor(QString(), field.parameters());
        // The type-ahead input and the plain input are alternatives. Only the JSON row goes on to
        // check multiLine, as textInput() is used only when there is no type-ahead input.
        QCOMPARE(editor.typeAheadInput() != nullptr, typeAhead);
        if (!typeAhead) {
            QCOMPARE(editor.textInput()->isMultiLine(), multiLine);
            editor.textInput()->setText(QStringLiteral("  {\"a\": 2}  "));
        } else {
            editor.typeAheadInput()->setText(QStringLiteral("  Zuid  "));
        }
        // Both kinds of input trim the outer blanks. The JSON comes back as typed, including the
        // blank after the colon, so it is handled as text and not parsed and written anew.
        QCOMPARE(editor.getValue(), JsonValue(typeAhead ? QStringLiteral("Zuid") : QStringLiteral("{\"a\": 2}")));
    }

    // The extension is dropped only when three things meet: the field is "name", the view type is
    // 2, and the extension is one of the previewable ones, matched without regard to case. So
    // "Poster.PDF" becomes "Poster", while each of the other rows breaks one condition and keeps
    // the full text.
    void nameWithoutExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("viewtype");
        QTest::addColumn<QString>("shown");
        QTest::newRow("shop, previewable extension in capitals") << "name" << "Poster.PDF" << 2 << "Poster";
        QTest::newRow("shop, other extension") << "name" << "Poster.xyz" << 2 << "Poster.xyz";
        QTest::newRow("form keeps it") << "name" << "Poster.pdf" << 0 << "Poster.pdf";
        QTest::newRow("other field keeps it") << "titel" << "Poster.pdf" << 2 << "Poster.pdf";
    }

    void nameWithoutExtension()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(int, viewtype);
        QFETCH(QString, shown);
        Field field { recordWith(name, value), definition(name) };
        field.viewtype = ViewType(viewtype);
        // A disabled editor shows its text in a label, which makes it comparable with the viewer.
        // Both have to shorten the name by the same rule.
        field.disabled = true;
        ZVMetadataEditorTextInput editor(QString(), field.parameters());
        QCOMPARE(labelText(&editor, QStringLiteral("disabledValue")), shown);
        ZVMetadataViewerTextInput viewer(QString(), field.parameters());
        QCOMPARE(viewer.value(), shown);
    }

    // Passwords skip the rules of emptyMark_data(): blanks at the ends belong to the password, and
    // "--" is a password like any other. Only a really empty input with emptyAllowed gives null.
    void passwordMode_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("emptyAllowed");
        QTest::addColumn<QString>("value");
        QTest::newRow("blanks kept") << "  pw  " << false << "  pw  ";
        QTest::newRow("empty mark kept") << "--" << false << "--";
        QTest::newRow("empty") << "" << false << "";
        QTest::newRow("empty, empty allowed") << "" << true << "<null>";
    }

    void passwordMode()
    {
        QFETCH(QString, typed);
        QFETCH(bool, emptyAllowed);
        QFETCH(QString, value);
        Field field { DatabaseObject::forKlass(QStringLiteral("User")),
            definition(QStringLiteral("password"),
                emptyAllowed ? QStringLiteral(R"({"emptyAllowed":true})") : QStringLiteral("{}")) };
        // Here the mode is an enum wrapped in a custom JsonValue; the other password tests pass
        // the text "password". Both forms have to lead to the password input.
        field.mode = JsonValue::custom(QVariant::fromValue(ZVMetadataInputtypesEditorsTextInputMode::password));
        ZVMetadataEditorTextInput editor(QString(), field.parameters());
        QVERIFY(editor.passwordInput());
        // The input starts empty and not with "--", because in this mode the mark would be
        // returned as a password.
        QCOMPARE(editor.passwordInput()->text(), QString());
        editor.passwordInput()->setText(typed);
        QCOMPARE(editor.getValue(), textOrNull(value));
        // Set from outside: the record takes it, the input keeps what it shows.
        editor.setValue(QStringLiteral("other"));
        QCOMPARE(field.entity.getString(QStringLiteral("password")), QStringLiteral("other"));
        QCOMPARE(editor.passwordInput()->text(), typed);
    }

    // A stored password never reaches the label. The fixed text "//" takes its place, so neither
    // its characters nor its length can be seen.
    void readOnlyPasswordShowsSlashes()
    {
        Field field { recordWith(QStringLiteral("password"), QStringLiteral("secret")),
            definition(QStringLiteral("password"), QStringLiteral(R"({"readOnly":true})")) };
        field.mode = QStringLiteral("password");
        ZVMetadataEditorTextInput editor(QString(), field.parameters());
        QCOMPARE(labelText(&editor, QStringLiteral("disabledValue")), QStringLiteral("//"));
    }

    // Unlike setValue(), a click on the generator counts as a change, once per click. The second
    // click replaces the first value, since getValue() returns a different text afterwards.
    void uuidButton()
    {
        int changes = 0;
        Field field { recordWith(QStringLiteral("sleutel"), JsonValue()), definition(QStringLiteral("sleutel")) };
        field.mode = QStringLiteral("uuid");
        field.changes = &changes;
        ZVMetadataEditorTextInput editor(QString(), field.parameters());
        QCOMPARE(editor.textInput()->text(), QStringLiteral("--"));
        editor._ON_IdGeneratorClick();
        const QString first = editor.getValue().toText();
        editor._ON_IdGeneratorClick();
        const QString second = editor.getValue().toText();
        QCOMPARE(changes, 2);
        QVERIFY(first != second);
        // The usual text form of a UUID: 32 hexadecimal digits and 4 hyphens. With braces around
        // it the size would be 38.
        QCOMPARE(first.size(), 36);
    }

    // The record holds compact JSON and the text area shows it indented by two. getValue() returns
    // that indented text, trimmed, and not the compact form that was stored.
    void textAreaIndentsJson()
    {
        Field field { recordWith(QStringLiteral("waarde"), QStringLiteral(R"({"b":1,"a":[1,2]})")),
            definition(QStringLiteral("waarde")) };
        ZVMetadataEditorTextArea editor(QString(), field.parameters());
        // The expected text comes from the same JSON class, so the test does not fix the order of
        // the keys or the exact layout. The check for a line break makes sure that an indented
        // form is really being compared.
        const QString indented = JsonObjectV2::fromJsonString(QStringLiteral(R"({"b":1,"a":[1,2]})")).toString(2);
        QVERIFY(indented.contains(u'\n'));
        QCOMPARE(editor.textInput()->text(), indented);
        QCOMPARE(editor.getValue(), JsonValue(indented.trimmed()));
    }

    // The view types are passed as numbers and converted in the test: 0 is the form, without a
    // border, and 1 is the list, with one.
    void inputBorderOnlyInList_data()
    {
        QTest::addColumn<int>("viewtype");
        QTest::addColumn<bool>("border");
        QTest::newRow("form") << 0 << false;
        QTest::newRow("list") << 1 << true;
    }

    void inputBorderOnlyInList()
    {
        QFETCH(int, viewtype);
        QFETCH(bool, border);
        Field field { recordWith(QStringLiteral("waarde"), QStringLiteral("x")), definition(QStringLiteral("waarde")) };
        field.viewtype = ViewType(viewtype);
        ZVMetadataEditorTextArea editor(QString(), field.parameters());
        // decorated() may be null, so it is checked before the decoration is read from it.
        QVERIFY(editor.textInput()->decorated());
        QCOMPARE(editor.textInput()->decorated()->decoration().border, border);
    }

    // Follows the text colour from invalid to valid while an address is typed, and checks that the
    // colour is already right at the moment the owner is told.
    void eMailEditor()
    {
        int changes = 0;
        bool validWhenTold = false;
        Field field { recordWith(QStringLiteral("contact"), JsonValue()), definition(QStringLiteral("contact")) };
        field.changes = &changes;
        // Captured by reference and filled in only after construction. The callback dereferences
        // it, so nothing may trigger onChange before the assignment below.
        ZVMetadataEditorEMailInput* editor = nullptr;
        // Overwritten on each notification, so what remains is the state at the last one, when the
        // address is complete. If the editor told its owner before recolouring, this would still
        // see the colour of the text before the last key.
        field.onChange = [&](IMetadataEditorState*) {
            validWhenTold = editor->textInput()->lineEdit()->palette().color(QPalette::Text)
                == ZVMetadataEditorEMailInput::validColor;
        };
        std::unique_ptr<ZVMetadataEditorEMailInput> owned(new ZVMetadataEditorEMailInput(QString(), field.parameters()));
        editor = owned.get();
        QCOMPARE(editor->textInput()->text(), QStringLiteral("--"));
        QVERIFY(!editor->isValid());
        QCOMPARE(editor->textInput()->lineEdit()->palette().color(QPalette::Text),
            ZVMetadataEditorEMailInput::invalidColor);
        // The e-mail editor returns the mark as it stands, where the text editor turns "--" into
        // an empty text or null.
        QCOMPARE(editor->getValue(), JsonValue(QStringLiteral("--")));
        // keyClicks() types into what is already there, so without this the mark would stay in
        // front of the address.
        editor->textInput()->lineEdit()->clear();
        QTest::keyClicks(editor->textInput()->lineEdit(), QStringLiteral("a@b.nl"));
        // No exact count: the keys arrive one by one, and each may be reported as a change.
        QVERIFY(changes > 0);
        QVERIFY(validWhenTold);
        QCOMPARE(editor->getValue(), JsonValue(QStringLiteral("a@b.nl")));
    }

    // "geen adres" is not a valid address, but a disabled editor passes no judgement: its label
    // has no colour set, and getValue() returns the stored text unchanged.
    void disabledEMailIsPlain()
    {
        Field field { recordWith(QStringLiteral("contact"), QStringLiteral("geen adres")),
            definition(QStringLiteral("contact")) };
        field.disabled = true;
        ZVMetadataEditorEMailInput editor(QString(), field.parameters());
        auto* label = editor.findChild<ZVLabel*>(QStringLiteral("disabledValue"));
        QVERIFY(label);
        QVERIFY(!label->textWidget()->options().style.color);
        QCOMPARE(editor.getValue(), JsonValue(QStringLiteral("geen adres")));
    }

    // Null and empty texts both show as "--" unless a default steps in. A password shows "//" even
    // when nothing is stored, so the viewer does not reveal whether one exists. A "<?...?>"
    // annotation is removed first, and if nothing is left after that the mark appears.
    void viewerTexts_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<int>("viewtype");
        QTest::addColumn<QString>("shown");
        const QString text = QStringLiteral("zv-metadata-viewer-text-input");
        const QString area = QStringLiteral("zv-metadata-viewer-text-area");
        // Longer than the 64 characters a table cell keeps: 70 characters become the first 64 plus
        // "...", 67 in all. The form and the tile show all 70.
        const QString seventy(70, u'a');
        QTest::newRow("empty text") << text << "titel" << "" << "{}" << 0 << "--";
        QTest::newRow("missing, no default") << text << "titel" << "<null>" << "{}" << 0 << "--";
        QTest::newRow("missing, default") << text << "titel" << "<null>" << R"({"defaultValue":"x"})" << 0 << "x";
        QTest::newRow("password in form") << text << "password" << "geheim" << "{}" << 0 << "//";
        QTest::newRow("password, nothing stored, table") << text << "password" << "<null>" << "{}" << 4 << "//";
        QTest::newRow("70 characters in form") << text << "titel" << seventy << "{}" << 0 << seventy;
        QTest::newRow("70 characters in tile") << text << "titel" << seventy << "{}" << 5 << seventy;
        QTest::newRow("70 characters in table")
            << text << "titel" << seventy << "{}" << 4 << (QString(64, u'a') + QStringLiteral("..."));
        QTest::newRow("list view, as in a form") << text << "titel" << "Noord" << "{}" << 1 << "Noord";
        QTest::newRow("annotation removed") << area << "tekst" << "<?pdflib fontsize=9?>Intern" << "{}" << 0 << "Intern";
        QTest::newRow("only an annotation") << area << "tekst" << "<?x?>" << "{}" << 0 << "--";
    }

    void viewerTexts()
    {
        QFETCH(QString, tag);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QString, settings);
        QFETCH(int, viewtype);
        QFETCH(QString, shown);
        Field field { recordWith(name, textOrNull(value)), definition(name, settings) };
        field.viewtype = ViewType(viewtype);
        std::unique_ptr<QWidget> viewer((*ZVWidgetFactory().factory(tag))(QString(), field.parameters()));
        auto* label = viewer->findChild<ZVLabel*>(QStringLiteral("value"));
        // A table or grid label paints a plain line itself.
        QVERIFY(label && (label->paintsText() || label->textWidget()));
        QCOMPARE(label->shownText(), shown);
        // The opacity has to be read from the widget that does the painting, which is either the
        // label itself or its text widget. The cast gives both branches of the conditional the
        // same type.
        QCOMPARE(ZVDisabled::appliedOpacity(label->paintsText() ? static_cast<QWidget*>(label) : label->textWidget()), 1.0);
    }

    // The label goes by another name in each kind of widget: "value" in a viewer, "disabledValue"
    // in an editor that cannot be edited. Only the form wraps; list and table rows keep to one
    // line.
    void textAreaReadsWhole_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("labelName");
        QTest::addColumn<int>("viewtype");
        QTest::addColumn<bool>("wraps");
        const QString viewer = QStringLiteral("zv-metadata-viewer-text-area");
        QTest::newRow("viewer in a form") << viewer << "value" << int(ViewType::form) << true;
        QTest::newRow("viewer in a list: one line a row") << viewer << "value" << int(ViewType::list) << false;
        QTest::newRow("viewer in a table: one line a row") << viewer << "value" << int(ViewType::table) << false;
        QTest::newRow("read-only editor in a form")
            << "zv-metadata-editor-text-area" << "disabledValue" << int(ViewType::form) << true;
    }

    // A long text of two paragraphs reads whole in a form, wrapped at the value column.
    void textAreaReadsWhole()
    {
        QFETCH(QString, tag);
        QFETCH(QString, labelName);
        QFETCH(int, viewtype);
        QFETCH(bool, wraps);
        // The sentence is 75 characters with its final blank, so a paragraph is 300 and the whole
        // value, two paragraphs and a line break, is 601.
        const QString paragraph
            = QStringLiteral("Een lange alinea over de levering van de nieuwe posters aan alle filialen. ").repeated(4);
        Field field { recordWith(QStringLiteral("tekst"), JsonValue(paragraph + u'\n' + paragraph)),
            definition(QStringLiteral("tekst")) };
        field.viewtype = ViewType(viewtype);
        // Needed for the editor row, whose "disabledValue" label belongs to the disabled form.
        field.disabled = true;
        std::unique_ptr<QWidget> component = field.make(tag);
        QVERIFY(component);
        auto* label = component->findChild<ZVLabel*>(labelName);
        QVERIFY(label && label->textWidget());
        auto* text = label->textWidget();
        QCOMPARE(text->wordWrap(), wraps);
        // Without wrapping, two paragraphs would take about two lines. More than six line heights
        // at a width of 300 pixels shows that the text is wrapped and not cut off.
        if (wraps)
            QVERIFY(text->heightForWidth(300) > 6 * text->fontMetrics().height());
    }

    // Having no record at all is not the same as having an inactive one: the viewer shows the mark
    // at full strength.
    void viewerWithoutParameters()
    {
        ZVMetadataViewerTextInput viewer(QString(), std::nullopt);
        QCOMPARE(viewer.value(), QStringLiteral("--"));
        QVERIFY(!viewer.isDimmed());
    }

    // Colour and dimming are independent. The colour follows the validity of the address, the
    // opacity follows the record's "active", so an inactive record with a valid address is dimmed
    // but keeps the valid colour.
    void eMailViewer_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("active");
        QTest::addColumn<bool>("valid");
        QTest::newRow("valid address") << "studio@morvelt.example" << 1 << true;
        QTest::newRow("inactive record, still black") << "studio@morvelt.example" << 0 << true;
        QTest::newRow("nothing stored, red mark") << "<null>" << 1 << false;
    }

    void eMailViewer()
    {
        QFETCH(QString, value);
        QFETCH(int, active);
        QFETCH(bool, valid);
        Field field { recordWith(QStringLiteral("contact"), textOrNull(value)), definition(QStringLiteral("contact")) };
        field.entity.setActive(active);
        ZVMetadataViewerEMailInput viewer(QString(), field.parameters());
        auto* text = viewer.label()->textWidget();
        // A viewer sets a colour for valid and invalid values alike, which is why it can be
        // dereferenced here. The disabled editor leaves it unset.
        QCOMPARE(*text->options().style.color,
            valid ? ZVMetadataEditorEMailInput::validColor : ZVMetadataEditorEMailInput::invalidColor);
        QCOMPARE(ZVDisabled::appliedOpacity(text), active ? 1.0 : 0.5);
        if (!valid)
            QCOMPARE(text->text(), QStringLiteral("--"));
    }

    void generatedPassword()
    {
        // Declared first so that it is destroyed last: the editor is gone before the server it
        // sends its request to.
        StoreFixture fixture;
        int changes = 0;
        Field field { DatabaseObject::forKlass(QStringLiteral("User")), definition(QStringLiteral("password")) };
        field.mode = QStringLiteral("password");
        field.changes = &changes;
        ZVMetadataEditorTextInput editor(QString(), field.parameters());
        editor._ON_PasswordGeneratorClick();
        // The answer arrives through the event loop, which this macro keeps running for at most
        // 5000 ms. An input of ten characters is the sign that the generated password is in.
        QTRY_COMPARE_WITH_TIMEOUT(editor.passwordInput()->text().size(), 10, 5000);
        QCOMPARE(changes, 1);
        QCOMPARE(editor.getValue().toText(), editor.passwordInput()->text());
        // The generated password is shown in readable form, as the user has not typed it and could
        // not know it otherwise.
        QVERIFY(!editor.passwordInput()->isObscured());
    }

    // Holds back the server's answer until the input that asked for it has been replaced, then
    // lets it go. The late answer may not fill the new input, count as a change or raise an error.
    void latePasswordAnswerIsDropped()
    {
        StoreFixture fixture;
        const QString address = QStringLiteral("zv.authentication.generate.password");
        // Fetched before the handler is replaced: it is needed to give the held request a real
        // answer and to restore normal service for the second request.
        const TestServer::AsyncHandler answer = fixture.server.handler(address);
        QList<std::function<void()>> held;
        // Instead of replying, stores a closure that can reply later. The closure captures by
        // value, so it stays usable after this handler has returned.
        fixture.server.setAsyncHandler(address, [&held, answer](const TestRequest& request, TestServer::Replier reply) {
            held << [answer, request, reply] { answer(request, reply); };
        });
        int changes = 0;
        Field field { DatabaseObject::forKlass(QStringLiteral("User")), definition(QStringLiteral("password")) };
        field.mode = QStringLiteral("password");
        field.changes = &changes;
        ZVMetadataEditorTextInput editor(QString(), field.parameters());
        editor._ON_PasswordGeneratorClick();
        // Waits until the request has reached the server. Otherwise the redraw could come too
        // early and there would be nothing in the list to release.
        QTRY_COMPARE_WITH_TIMEOUT(held.size(), 1, 5000);
        // The input the password was asked for goes before the answer comes.
        editor.redraw();
        // Asked for after the redraw, because that replaces the input; a pointer taken earlier
        // would belong to the old one.
        ZVPasswordInput* now = editor.passwordInput();
        held.takeFirst()();
        // A second request on the new input, answered after the first: once it is in, the first was handled.
        fixture.server.setAsyncHandler(address, answer);
        editor._ON_PasswordGeneratorClick();
        QTRY_COMPARE_WITH_TIMEOUT(now->text().size(), 10, 5000);
        // One change for two requests: only the second answer was applied. A 2 here would mean
        // that the late one had been accepted as well.
        QCOMPARE(changes, 1);
        QVERIFY(fixture.fatalErrors.isEmpty());
    }
};

// Supplies a main() with a QApplication, which widgets need. The .moc file is included below
// because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TstMetadataTextFields)
#include "tst_metadata_text_fields.moc"
