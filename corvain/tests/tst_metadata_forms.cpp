/*
 * Drives the settings forms of metadata input types as a user would: a form is built from JSON
 * settings, its editors get real key presses and clicks, and the settings and validation JSON it
 * hands back are compared with literal JSON. The helpers at the top find an editor by field name,
 * type or tick in it, and read the form's findings and the message at a row. The test class shares
 * one logged-in session and puts language, change counter and user groups back before each run.
 * The tables cover single-value forms; the later tests cover option lists, order-button lists, the
 * stock viewer and a save to the server. The tests share the definitions store and the server's
 * records, so a test that alters them affects those that run after it.
 */
#include "metadata_session.h"

#include "core/flux/metadata_definitions_store.h"
#include "core/models/zv_user_model.h"
#include "widgets/circular_buttons/zv_circular_button.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor.h"
#include "widgets/metadata/input_types/forms/metadata_form_host.h"
#include "widgets/metadata/input_types/forms/zv_metadata_form.h"
#include "widgets/metadata/input_types/forms/zv_metadata_forms_composed.h"
#include "widgets/metadata/input_types/forms/zv_metadata_forms_number.h"
#include "widgets/metadata/input_types/forms/zv_metadata_forms_options.h"
#include "widgets/metadata/zv_metadata_container_state.h"
#include "widgets/zv_form_field.h"
#include "widgets/zv_metadata_definitions_field.h"

#include "pkg_locale/model/zv_locale_model.h"
#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/input/zv_check_box.h"

#include "pkg_widgets/display/zv_label.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

// Also reads arrays: some tests pass it a plain list of names through normalised().
JsonObjectV2 json(const QString& text)
{
    return JsonObjectV2::fromJsonString(text);
}

// The JSON text as the writer puts it, for comparing with what a form hands back.
QString normalised(const QString& text)
{
    // Expected text goes through the same reader and writer as the form's own JSON, so the
    // literals in the tables need not imitate the writer's layout.
    return json(text).toString();
}

// Gives null both for a null widget and for one of another class, so callers also use it to ask
// whether they have a form at all.
ZVMetadataForm* formOf(QWidget* widget)
{
    return qobject_cast<ZVMetadataForm*>(widget);
}

// Null when the widget is no form or the form has no container. The editor comes from the
// container's state, which knows editors by field name, so the tests don't depend on where a row
// sits in the layout.
QWidget* editorOf(QWidget* form, const QString& name)
{
    ZVMetadataContainer* container = formOf(form) ? formOf(form)->container() : nullptr;
    return container ? container->state()->editorWidget(name) : nullptr;
}

// Types into the field's input, replacing what it held, as a user does.
void type(QWidget* editor, const QString& text)
{
    // A single-line input is tried first and the multi-line one only when there is none. An empty
    // text has no keys to send, so Backspace on the selection clears the field and still counts as
    // a user's edit.
    if (auto* line = editor->findChild<QLineEdit*>()) {
        line->selectAll();
        if (text.isEmpty())
            QTest::keyClick(line, Qt::Key_Backspace);
        else
            QTest::keyClicks(line, text);
        return;
    }
    auto* plain = editor->findChild<QPlainTextEdit*>();
    // A failed QVERIFY marks the test as failed but by default returns only from this helper; the
    // calling test goes on with its next statement.
    QVERIFY(plain);
    // Same replacement as above, with the keys sent to the viewport, the child widget of the text
    // edit that receives its input events.
    plain->selectAll();
    if (text.isEmpty())
        QTest::keyClick(plain->viewport(), Qt::Key_Backspace);
    else
        QTest::keyClicks(plain->viewport(), text);
}

// Toggles rather than sets: ticking a box that is on switches it off. The click goes to the button
// inside the check box, as that is the widget that handles it.
void tick(QWidget* editor)
{
    auto* box = editor->findChild<ZVCheckBox*>();
    QVERIFY(box && box->button());
    QTest::mouseClick(box->button(), Qt::LeftButton);
}

// "type name=text" or "tick name", one after the other.
void edit(QWidget* form, const QStringList& edits)
{
    // Only the first space and the first "=" split a step, so the text may hold more of both:
    // "type defaultValue=not json" gives the operation "type", the name "defaultValue" and the
    // text "not json". A step without "=", such as "tick readOnly", is a name as a whole.
    for (const QString& step : edits) {
        const QString op = step.section(u' ', 0, 0);
        const QString rest = step.section(u' ', 1);
        const QString name = rest.section(u'=', 0, 0);
        // Looked up anew for each step, so a step never works on an editor fetched before an
        // earlier one.
        QWidget* editor = editorOf(form, name);
        QVERIFY2(editor, qPrintable(QStringLiteral("no editor for ") + name));
        // Whatever is not "type" ticks.
        if (op == QLatin1String("type"))
            type(editor, rest.section(u'=', 1));
        else
            tick(editor);
    }
}

// "field: message" for every finding of the form's own checks.
QStringList findings(const JsonObjectV2& report)
{
    // The order of the report is kept, so comparing the list also checks the order of the
    // findings. mid(1) drops the slash that starts the JSON pointer: "/minimumLength" becomes
    // "minimumLength".
    QStringList lines;
    for (const JsonObjectV2& finding : report.getObjects(QStringLiteral("objects")))
        lines << finding.getJsonObject(QStringLiteral("instance")).getString(QStringLiteral("pointer")).mid(1)
                + QStringLiteral(": ") + finding.getString(QStringLiteral("message"));
    return lines;
}

// The message the row of the field shows.
QString shownAt(QWidget* form, const QString& name)
{
    // Needs a form with a container. The row is found in two steps, first the frame named after
    // the field, then the form field inside it.
    QWidget* frame = formOf(form)->container()->findChild<QWidget*>(QStringLiteral("field_") + name);
    auto* row = frame ? frame->findChild<ZVFormField*>() : nullptr;
    // A missing row gives a text of its own, so it can't pass for a row without a message when a
    // test compares with an empty string.
    return row ? row->validationMessage() : QStringLiteral("<no row>");
}

} // namespace

// The definition-settings forms over real field editors, logged in as demo against the loopback server.
class TstMetadataForms : public QObject
{
    Q_OBJECT

    std::unique_ptr<MetadataSession> m_session;
    // Change reports of the forms that make() built in the current run. init() sets it back to 0,
    // so a data row doesn't see the count of the one before.
    int m_changes = 0;

    // Builds a form through the host, as a parentless widget that the caller owns. It lives as
    // long as the returned pointer, so a test keeps the pointer while it uses rows or editors of
    // the form.
    std::unique_ptr<QWidget> make(const QString& inputType, const JsonObjectV2& settings,
        ZVMetadataContainerMode mode = ZVMetadataContainerMode::edit)
    {
        MetadataFormParameters parameters;
        parameters.setSettings(settings);
        parameters.setMode(mode);
        // Registered before the form exists, so a report made while the form is being built would
        // be counted too. The tests that expect 0 changes rely on that.
        parameters.setOnValueChanged([this](IMetadataFormComponent*, IMetadataFormState*) { ++m_changes; });
        std::unique_ptr<QWidget> form(MetadataFormHost::create(inputType, QStringLiteral("form"), parameters));
        // Shown at a fixed size so that the rows are laid out and visible before a test clicks or
        // types in them.
        form->resize(700, 600);
        form->show();
        return form;
    }

    // Dereferences without a check, so it is only for input types that have a form: for the
    // placeholder widget stateOf() gives null.
    static IMetadataFormState& state(const std::unique_ptr<QWidget>& form)
    {
        return *MetadataFormHost::stateOf(form.get());
    }

    // Events that are already waiting run before it returns. A test that checks text of an open
    // form after a change of language still polls with QTRY, as updates may take more turns of the
    // event loop.
    void setLocale(const QString& locale)
    {
        ServiceRegistry::get<ZVLocaleModel>().setLocale(locale);
        QCoreApplication::processEvents();
    }

private slots:
    // Runs once before the other tests. When the login fails, Qt Test skips them, which is why
    // they use the session and its definitions without checking the login again.
    void initTestCase()
    {
        m_session = std::make_unique<MetadataSession>();
        QVERIFY(m_session->logIn(QStringLiteral("demo"), QStringLiteral("demo")));
    }

    // Qt Test calls this before each test function and again before each data row. Without it a
    // Dutch row would leave its language, and a row with user groups its groups, to the next one.
    void init()
    {
        setLocale(QStringLiteral("en_US"));
        m_changes = 0;
        ServiceRegistry::get<ZVUserModel>().setDebugUserGroups({});
    }

    // Ends the session as soon as the last test is done, not when the test object itself goes.
    void cleanupTestCase() { m_session.reset(); }

    // The class name is put together from the type, so "TextArea" must give
    // ZVMetadataFormTextArea. An input type with a form of its own has to be added to this list to
    // be covered.
    void everyFormByItsTag_data()
    {
        QTest::addColumn<QString>("inputType");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("className");
        const QStringList types { "CheckBox", "IntegerCheckBox", "DateInput", "DnaLink", "EMailInput", "FileLink",
            "FolderLink", "ReadOnlyJsonProperty", "TextInput", "TextArea", "JsonProperty", "LocaleTextInput",
            "LocaleTextAreaInput", "Dummy", "UserLink", "ShopTrunkOrderButton", "IntegerInput", "FloatInput",
            "CurrencyInput", "ShopItemOrderButton", "ComboBox", "StockItem", "StockItemViewer", "WorkflowSelect" };
        for (const QString& type : types)
            QTest::newRow(qPrintable(type)) << type << ZVMetadataForms::tagOf(type) << QStringLiteral("ZVMetadataForm") + type;
    }

    void everyFormByItsTag()
    {
        QFETCH(QString, inputType);
        QFETCH(QString, tag);
        QFETCH(QString, className);
        // Two tags are pinned literally, where the split into words is least obvious: "EMailInput"
        // breaks after the single E, and a run such as "ReadOnlyJson" breaks at each capital. For
        // the other types the tag is computed but not compared.
        if (inputType == QLatin1String("EMailInput"))
            QCOMPARE(tag, QStringLiteral("zv-metadata-form-e-mail-input"));
        if (inputType == QLatin1String("ReadOnlyJsonProperty"))
            QCOMPARE(tag, QStringLiteral("zv-metadata-form-read-only-json-property"));
        const auto form = make(inputType, JsonObjectV2());
        // The meta object names the nearest class that has Q_OBJECT, so a form class without that
        // macro would report its base class here and fail.
        QCOMPARE(QString::fromLatin1(form->metaObject()->className()), className);
        QVERIFY(MetadataFormHost::stateOf(form.get()));
    }

    // For an unknown type the host gives a widget and not null, so a page can still show
    // something. Whoever needs the state must ask stateOf() and expect null.
    void aTypeWithoutFormGetsThePlaceholder()
    {
        const auto form = make(QStringLiteral("ColorInput"), JsonObjectV2());
        QCOMPARE(form->objectName(), QStringLiteral("notImplemented"));
        QVERIFY(!MetadataFormHost::stateOf(form.get()));
    }

    // Each row gives the settings, the edits, whether the form is in view mode, the settings
    // expected back and the validation expected with them. Rows in view mode have no edits,
    // because a form in that mode has no editors to type in.
    void handBackAfterEdits_data()
    {
        QTest::addColumn<QString>("inputType");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<bool>("view");
        QTest::addColumn<QString>("handedBack");
        QTest::addColumn<QString>("validation");
        // Spliced into the middle of object literals, so it starts and ends without a comma. Rows
        // that tick one of these flags write out the full list in their expectation instead.
        const QString integerFlags
            = "\"exclusiveMinimumValue\":false,\"exclusiveMaximumValue\":false,\"emptyAllowed\":false,\"readOnly\":false,\"batchEditable\":false,\"withSteppers\":false";
        // Bounds travel as text in the settings and become numbers in the validation: "1" and "10"
        // turn into 1 and 10, while the default is a number in both. The hand-back also gains
        // "active":1.
        QTest::newRow("whole numbers from one to ten")
            << "IntegerInput" << "{\"defaultValue\":3,\"minimumValue\":\"1\",\"maximumValue\":\"10\"," + integerFlags + "}"
            << QStringList { "type defaultValue=5" } << false
            << "{\"active\":1,\"defaultValue\":5,\"minimumValue\":\"1\",\"maximumValue\":\"10\"," + integerFlags + "}"
            << "{\"type\":\"integer\",\"minimum\":1,\"exclusiveMinimum\":false,\"maximum\":10,\"exclusiveMaximum\":false,\"default\":5,\"additionalProperties\":false}";
        // Two bounds of 0 mean that none are set: the settings keep both as "0", but the
        // validation has neither minimum nor maximum, nor their exclusive flags.
        QTest::newRow("whole numbers without bounds")
            << "IntegerInput" << "{\"defaultValue\":3,\"minimumValue\":\"0\",\"maximumValue\":\"0\"," + integerFlags + "}"
            << QStringList { "type defaultValue=5" } << false
            << "{\"active\":1,\"defaultValue\":5,\"minimumValue\":\"0\",\"maximumValue\":\"0\"," + integerFlags + "}"
            << "{\"type\":\"integer\",\"default\":5,\"additionalProperties\":false}";
        // The edge of the rule in the next row: a maximum equal to the minimum stays, so 5 and 5
        // allow exactly the value 5.
        QTest::newRow("a fixed value keeps its maximum")
            << "IntegerInput" << "{\"defaultValue\":5,\"minimumValue\":\"5\",\"maximumValue\":\"5\"," + integerFlags + "}"
            << QStringList { "tick withSteppers" } << false
            << "{\"active\":1,\"defaultValue\":5,\"minimumValue\":\"5\",\"maximumValue\":\"5\",\"exclusiveMinimumValue\":false,\"exclusiveMaximumValue\":false,\"emptyAllowed\":false,\"readOnly\":false,\"batchEditable\":false,\"withSteppers\":true}"
            << "{\"type\":\"integer\",\"minimum\":5,\"exclusiveMinimum\":false,\"maximum\":5,\"exclusiveMaximum\":false,\"default\":5,\"additionalProperties\":false}";
        // With 10 and 5 only the validation loses its maximum. The settings still hold "5", so the
        // user sees the entry and can correct it.
        QTest::newRow("a maximum below the minimum goes")
            << "IntegerInput" << "{\"defaultValue\":7,\"minimumValue\":\"10\",\"maximumValue\":\"5\"," + integerFlags + "}"
            << QStringList { "tick readOnly" } << false
            << "{\"active\":1,\"defaultValue\":7,\"minimumValue\":\"10\",\"maximumValue\":\"5\",\"exclusiveMinimumValue\":false,\"exclusiveMaximumValue\":false,\"emptyAllowed\":false,\"readOnly\":true,\"batchEditable\":false,\"withSteppers\":false}"
            << "{\"type\":\"integer\",\"minimum\":10,\"exclusiveMinimum\":false,\"default\":7,\"additionalProperties\":false}";
        // In view mode the missing flags are not added to the hand-back, yet the validation spells
        // both exclusive flags out as false.
        QTest::newRow("absent exclusive flags are false")
            << "IntegerInput" << "{\"defaultValue\":3,\"minimumValue\":\"1\",\"maximumValue\":\"9\"}" << QStringList() << true
            << "{\"active\":1,\"defaultValue\":3,\"minimumValue\":\"1\",\"maximumValue\":\"9\"}"
            << "{\"type\":\"integer\",\"minimum\":1,\"exclusiveMinimum\":false,\"maximum\":9,\"exclusiveMaximum\":false,\"default\":3,\"additionalProperties\":false}";
        // The edit makes the empty minimum "0" in the settings. This 0 does reach the validation,
        // unlike in the row without bounds, because the maximum of 12 is set. Allowing empty turns
        // the type into a pair with "null".
        QTest::newRow("an empty minimum is 0")
            << "IntegerInput" << "{\"defaultValue\":5,\"minimumValue\":\"\",\"maximumValue\":\"12\"," + integerFlags + "}"
            << QStringList { "tick emptyAllowed" } << false
            << "{\"active\":1,\"defaultValue\":5,\"minimumValue\":\"0\",\"maximumValue\":\"12\",\"exclusiveMinimumValue\":false,\"exclusiveMaximumValue\":false,\"emptyAllowed\":true,\"readOnly\":false,\"batchEditable\":false,\"withSteppers\":false}"
            << "{\"type\":[\"integer\",\"null\"],\"minimum\":0,\"exclusiveMinimum\":false,\"maximum\":12,\"exclusiveMaximum\":false,\"default\":5,\"additionalProperties\":false}";
        // The decimal forms write the same input with a fraction: the default 5 becomes 5.0, the
        // empty minimum "0.0" and the maximum "12" becomes "12.0", in the settings as well as in
        // the validation.
        QTest::newRow("decimal bounds as decimals")
            << "FloatInput" << "{\"defaultValue\":5,\"minimumValue\":\"\",\"maximumValue\":\"12\"," + integerFlags + ",\"roundToHalves\":false}"
            << QStringList { "tick roundToHalves" } << false
            << "{\"active\":1,\"defaultValue\":5.0,\"minimumValue\":\"0.0\",\"maximumValue\":\"12.0\",\"exclusiveMinimumValue\":false,\"exclusiveMaximumValue\":false,\"emptyAllowed\":false,\"readOnly\":false,\"batchEditable\":false,\"withSteppers\":false,\"roundToHalves\":true}"
            << "{\"type\":\"number\",\"minimum\":0.0,\"exclusiveMinimum\":false,\"maximum\":12.0,\"exclusiveMaximum\":false,\"default\":5.0,\"additionalProperties\":false}";
        // An exclusive minimum of 0 with a maximum set is a real bound: 0 itself is refused and
        // any amount above it up to 100 is accepted.
        QTest::newRow("an amount above an exclusive 0")
            << "CurrencyInput"
            << "{\"defaultValue\":1.5,\"minimumValue\":\"0\",\"maximumValue\":\"100\",\"exclusiveMinimumValue\":true,\"exclusiveMaximumValue\":false,\"emptyAllowed\":false,\"readOnly\":false,\"batchEditable\":false,\"withSteppers\":false}"
            << QStringList { "type defaultValue=2.5" } << false
            << "{\"active\":1,\"defaultValue\":2.5,\"minimumValue\":\"0.0\",\"maximumValue\":\"100.0\",\"exclusiveMinimumValue\":true,\"exclusiveMaximumValue\":false,\"emptyAllowed\":false,\"readOnly\":false,\"batchEditable\":false,\"withSteppers\":false}"
            << "{\"type\":\"number\",\"minimum\":0.0,\"exclusiveMinimum\":true,\"maximum\":100.0,\"exclusiveMaximum\":false,\"default\":2.5,\"additionalProperties\":false}";
        // Empty needs alternatives of its own, null and a string of length 0, since an empty
        // string could match neither the minimum length of 3 nor the pattern. Without emptyAllowed
        // just the last alternative is left, as the rows below show.
        QTest::newRow("capitals of three, or empty")
            << "TextInput"
            << "{\"defaultValue\":\"\",\"minimumLength\":\"3\",\"maximumLength\":\"3\",\"pattern\":\"\",\"emptyAllowed\":true,\"readOnly\":false,\"batchEditable\":false}"
            << QStringList { "type pattern=^[A-Z]+$" } << false
            << "{\"active\":1,\"defaultValue\":\"\",\"minimumLength\":\"3\",\"maximumLength\":\"3\",\"pattern\":\"^[A-Z]+$\",\"emptyAllowed\":true,\"readOnly\":false,\"batchEditable\":false}"
            << "{\"anyOf\":[{\"type\":\"null\"},{\"type\":\"string\",\"maxLength\":0},{\"type\":\"string\",\"pattern\":\"^[A-Z]+$\",\"minLength\":3,\"maxLength\":3}]}";
        // The empty maximum is handed back as "0", and a maximum length of 0 means no limit.
        // Writing it as maxLength 0 would accept nothing but the empty string.
        QTest::newRow("a minimum alone has no maximum length")
            << "TextArea"
            << "{\"defaultValue\":\"\",\"minimumLength\":\"2\",\"maximumLength\":\"\",\"pattern\":\"\",\"emptyAllowed\":false,\"readOnly\":false,\"batchEditable\":false}"
            << QStringList { "tick batchEditable" } << false
            << "{\"active\":1,\"defaultValue\":\"\",\"minimumLength\":\"2\",\"maximumLength\":\"0\",\"pattern\":\"\",\"emptyAllowed\":false,\"readOnly\":false,\"batchEditable\":true}"
            << "{\"anyOf\":[{\"type\":\"string\",\"minLength\":2}]}";
        // One edit fills in the keys that the settings lacked: pattern, emptyAllowed and
        // batchEditable appear though only readOnly was ticked.
        QTest::newRow("text without bounds")
            << "TextInput" << "{\"defaultValue\":\"abc\",\"minimumLength\":\"\",\"maximumLength\":\"\"}"
            << QStringList { "tick readOnly" } << false
            << "{\"active\":1,\"defaultValue\":\"abc\",\"minimumLength\":\"0\",\"maximumLength\":\"0\",\"pattern\":\"\",\"emptyAllowed\":false,\"readOnly\":true,\"batchEditable\":false}"
            << "{\"anyOf\":[{\"type\":\"string\"}]}";
        // The minimum of 1 refuses 0, so a date field that must be set can't be stored with a zero
        // value.
        QTest::newRow("a date must be set")
            << "DateInput" << "{\"defaultValue\":1767225600000,\"emptyAllowed\":false,\"batchEditable\":false}"
            << QStringList { "tick batchEditable" } << false
            << "{\"active\":1,\"defaultValue\":1767225600000,\"emptyAllowed\":false,\"batchEditable\":true}"
            << "{\"type\":\"integer\",\"default\":1767225600000,\"additionalProperties\":false,\"minimum\":1}";
        // Once empty is allowed the minimum goes as well and null joins the type. The default
        // stays in the settings and in the validation.
        QTest::newRow("a date may be empty")
            << "DateInput" << "{\"defaultValue\":1767225600000,\"emptyAllowed\":false,\"batchEditable\":false}"
            << QStringList { "tick emptyAllowed" } << false
            << "{\"active\":1,\"defaultValue\":1767225600000,\"emptyAllowed\":true,\"batchEditable\":false}"
            << "{\"type\":[\"integer\",\"null\"],\"default\":1767225600000,\"additionalProperties\":false}";
        // An empty default is left out of the validation altogether, whereas the check box further
        // down writes a null there. The e-mail format stays in either case.
        QTest::newRow("an e-mail address without default")
            << "EMailInput" << "{\"defaultValue\":\"\",\"emptyAllowed\":false}" << QStringList { "tick emptyAllowed" }
            << false << "{\"active\":1,\"defaultValue\":\"\",\"emptyAllowed\":true}"
            << "{\"type\":[\"string\",\"null\"],\"format\":\"email\",\"additionalProperties\":false}";
        // The same form with a default typed in: now the validation carries the address as its
        // default.
        QTest::newRow("an e-mail address typed as default")
            << "EMailInput" << "{\"defaultValue\":\"\",\"emptyAllowed\":false}"
            << QStringList { "type defaultValue=info@example.com" } << false
            << "{\"active\":1,\"defaultValue\":\"info@example.com\",\"emptyAllowed\":false}"
            << "{\"type\":\"string\",\"default\":\"info@example.com\",\"format\":\"email\",\"additionalProperties\":false}";
        // Untouched, the form adds no more than "active", and the unset default shows as null in
        // the validation.
        QTest::newRow("a check box never edited")
            << "CheckBox" << "{}" << QStringList() << true << "{\"active\":1}"
            << "{\"type\":\"boolean\",\"default\":null,\"additionalProperties\":false}";
        // The first tick sets the default to true and brings batchEditable along with it, as an
        // edit hands back the full set of this form's keys.
        QTest::newRow("a check box ticked")
            << "CheckBox" << "{}" << QStringList { "tick defaultValue" } << false
            << "{\"active\":1,\"defaultValue\":true,\"batchEditable\":false}"
            << "{\"type\":\"boolean\",\"default\":true,\"additionalProperties\":false}";
        // The same tick gives the number 1 here and not true, and the validation type is integer
        // to match.
        QTest::newRow("an integer check box ticked")
            << "IntegerCheckBox" << "{\"defaultValue\":0,\"batchEditable\":true}" << QStringList { "tick defaultValue" }
            << false << "{\"active\":1,\"defaultValue\":1,\"batchEditable\":true}"
            << "{\"type\":\"integer\",\"default\":1,\"additionalProperties\":false}";
        // "folder" wasn't in the edit but comes back as it was given; dropping such a key would
        // lose it at the next save. The missing thumbnail flag is filled in as false.
        QTest::newRow("a file link keeps its folder")
            << "FileLink" << "{\"defaultValue\":\"#31:1\",\"emptyAllowed\":true,\"folder\":\"#30:5\"}"
            << QStringList { "tick downloadAllowed" } << false
            << "{\"active\":1,\"defaultValue\":\"#31:1\",\"emptyAllowed\":true,\"downloadAllowed\":true,\"useAsItemThumbnail\":false,\"batchEditable\":false,\"folder\":\"#30:5\"}"
            << "{\"type\":[\"string\",\"null\"],\"default\":\"#31:1\",\"additionalProperties\":false}";
        // A default that was never given is handed back as null once the form has been edited, and
        // stands as null in the validation although the type there is a plain string.
        QTest::newRow("a folder link")
            << "FolderLink" << "{\"emptyAllowed\":false}" << QStringList { "tick batchEditable" } << false
            << "{\"active\":1,\"defaultValue\":null,\"emptyAllowed\":false,\"downloadAllowed\":false,\"batchEditable\":true}"
            << "{\"type\":\"string\",\"default\":null,\"additionalProperties\":false}";
        // "query" passes through untouched. The typed default isn't repeated in the validation of
        // this type.
        QTest::newRow("a read-only JSON property keeps its query")
            << "ReadOnlyJsonProperty" << "{\"defaultValue\":\"a,b\",\"query\":\"x\"}"
            << QStringList { "type defaultValue=a;b;c" } << false << "{\"active\":1,\"defaultValue\":\"a;b;c\",\"query\":\"x\"}"
            << "{\"type\":\"string\",\"additionalProperties\":false}";
        // Typed text that parses as a JSON object is stored as that object and not as a string.
        QTest::newRow("a JSON default becomes an object")
            << "JsonProperty" << "{\"defaultValue\":{},\"query\":\"\"}" << QStringList { "type defaultValue={\"a\":1}" }
            << false << "{\"active\":1,\"defaultValue\":{\"a\":1},\"query\":\"\"}"
            << "{\"type\":\"object\",\"additionalProperties\":false}";
        // "[1,2]" is valid JSON but an array, so it is kept as the text the user typed and nothing
        // is lost.
        QTest::newRow("a JSON default that is no object stays text")
            << "JsonProperty" << "{\"defaultValue\":{},\"query\":\"\"}" << QStringList { "type defaultValue=[1,2]" }
            << false << "{\"active\":1,\"defaultValue\":\"[1,2]\",\"query\":\"\"}"
            << "{\"type\":\"object\",\"additionalProperties\":false}";
        // The default joins workflow and script with a comma after trimming the workflow:
        // "Publiceren " and "publiceer.groovy" give "Publiceren,publiceer.groovy". The script also
        // stays under its own key.
        QTest::newRow("a workflow with its script")
            << "WorkflowSelect"
            << "{\"defaultValue\":\"Publiceren \",\"readOnly\":false,\"batchEditable\":false,\"startOnChildChange\":false,\"script\":\"\"}"
            << QStringList { "type script=publiceer.groovy" } << false
            << "{\"active\":1,\"defaultValue\":\"Publiceren,publiceer.groovy\",\"readOnly\":false,\"batchEditable\":false,\"startOnChildChange\":false,\"script\":\"publiceer.groovy\"}"
            << "{\"type\":\"string\",\"additionalProperties\":false}";
        // Without a workflow the script is not put into the default. Joining would give ",s", a
        // default with nothing before the comma.
        QTest::newRow("an empty workflow is not joined")
            << "WorkflowSelect"
            << "{\"defaultValue\":\"\",\"readOnly\":false,\"batchEditable\":false,\"startOnChildChange\":false,\"script\":\"s\"}"
            << QStringList { "tick readOnly" } << false
            << "{\"active\":1,\"defaultValue\":\"\",\"readOnly\":true,\"batchEditable\":false,\"startOnChildChange\":false,\"script\":\"s\"}"
            << "{\"type\":\"string\",\"additionalProperties\":false}";
        // The counterpart of the text row with the ticked flag: without an edit no missing key is
        // filled in, the bounds keep their text form, and the extra "folder" comes back too.
        QTest::newRow("a form shown read-only hands back what it was given")
            << "TextInput" << "{\"defaultValue\":\"x\",\"minimumLength\":\"2\",\"maximumLength\":\"8\",\"folder\":\"#30:1\"}"
            << QStringList() << true
            << "{\"active\":1,\"defaultValue\":\"x\",\"minimumLength\":\"2\",\"maximumLength\":\"8\",\"folder\":\"#30:1\"}"
            << "{\"anyOf\":[{\"type\":\"string\",\"minLength\":2,\"maxLength\":8}]}";
        // A form without fields drops what it was given and hands back an empty object, without
        // even "active".
        QTest::newRow("nothing to configure, whatever it was given")
            << "Dummy" << "{\"defaultValue\":\"x\"}" << QStringList() << false << "{}"
            << "{\"type\":[\"string\",\"null\"],\"additionalProperties\":false}";
        // Also an empty hand-back, but the validation type is a plain string here, where the row
        // above accepts null as well.
        QTest::newRow("localised texts have nothing to configure")
            << "LocaleTextInput" << "{\"batchEditable\":true}" << QStringList() << false << "{}"
            << "{\"type\":\"string\",\"additionalProperties\":false}";
    }

    // One run per row: build, edit, then compare both results. The rows without edits check that a
    // form which is merely opened reports nothing.
    void handBackAfterEdits()
    {
        QFETCH(QString, inputType);
        QFETCH(QString, settings);
        QFETCH(QStringList, edits);
        QFETCH(bool, view);
        QFETCH(QString, handedBack);
        QFETCH(QString, validation);
        const JsonObjectV2 given = json(settings);
        // Kept as text before the form sees the object, so that a write through shared data would
        // show in the comparison below.
        const QString before = given.toString();
        const auto form
            = make(inputType, given, view ? ZVMetadataContainerMode::view : ZVMetadataContainerMode::edit);
        edit(form.get(), edits);
        QCOMPARE(state(form).getSettings().toString(), normalised(handedBack));
        QCOMPARE(state(form).getInputValidation().toString(), normalised(validation));
        // Typing reports every key.
        QCOMPARE(m_changes >= int(edits.size()), true);
        if (edits.isEmpty())
            QCOMPARE(m_changes, 0);
        // The caller's object is never written.
        QCOMPARE(given.toString(), before);
        // The guard lets widgets without a model pass. After an edit the model must already hold
        // the same settings as the hand-back, so a reader of the model doesn't get older values;
        // for an untouched form the two are not compared.
        if (ZVMetadataFormModel* model = formOf(form.get()) ? formOf(form.get())->model() : nullptr) {
            if (!edits.isEmpty())
                QCOMPARE(model->settings().toString(), normalised(handedBack));
        }
    }

    // Each row lists the complete findings in report order, as "field: message". An empty list
    // means that the form must accept the input.
    void checkMessages_data()
    {
        QTest::addColumn<QString>("inputType");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QStringList>("expected");
        // The minimum of 5 is above the maximum of 3 on purpose: the four letters of "abcd" are
        // too few for the one and too many for the other, so both checks of the default fail along
        // with the check of the bounds.
        const QString texts = "{\"defaultValue\":\"\",\"minimumLength\":\"5\",\"maximumLength\":\"3\"}";
        QTest::newRow("lengths")
            << "TextInput" << "en_US" << texts << QStringList { "type defaultValue=abcd" }
            << QStringList { "minimumLength: Enter a number smaller than 3",
                   "defaultValue: Enter a text of minimal 5 characters",
                   "defaultValue: Enter a text shorter than 4 characters" };
        QTest::newRow("lengths, Dutch")
            << "TextArea" << "nl_NL" << texts << QStringList { "type defaultValue=abcd" }
            << QStringList { "minimumLength: Voer een waarde in kleiner dan 3",
                   "defaultValue: Voer een tekst van minimaal 5 tekens in",
                   "defaultValue: Voer een tekst korter dan 4 tekens in" };
        // The message names the first length that is too long: with a maximum of 10 the eleven
        // letters typed give "shorter than 11".
        QTest::newRow("the maximum plus one")
            << "TextInput" << "en_US" << "{\"minimumLength\":\"0\",\"maximumLength\":\"10\"}"
            << QStringList { "type defaultValue=abcdefghijk" }
            << QStringList { "defaultValue: Enter a text shorter than 11 characters" };
        // The maximum of 0 is no limit, so neither the minimum of 5 nor the three letters are
        // measured against it.
        QTest::newRow("a minimum without maximum")
            << "TextInput" << "en_US" << "{\"minimumLength\":\"5\",\"maximumLength\":\"0\"}"
            << QStringList { "type defaultValue=abc" }
            << QStringList { "defaultValue: Enter a text of minimal 5 characters" };
        // Clearing the field must end the length check: an empty default means that there is none,
        // not that it has a length of 0 below the minimum of 5.
        QTest::newRow("no default, no message")
            << "TextInput" << "en_US" << "{\"minimumLength\":\"5\",\"maximumLength\":\"0\",\"defaultValue\":\"abc\"}"
            << QStringList { "type defaultValue=" } << QStringList();
        // Makes three rows of one case. The integer form words its bounds as "5" and the float and
        // currency forms as "5.0", hence one list of messages for whole numbers and one that both
        // decimal forms share.
        const auto numbers = [](const QString& name, const QString& settings, const QString& typed,
                                 const QStringList& whole, const QStringList& decimal) {
            QTest::newRow(qPrintable(name + QStringLiteral(", integer")))
                << "IntegerInput" << "en_US" << settings << QStringList { "type defaultValue=" + typed } << whole;
            QTest::newRow(qPrintable(name + QStringLiteral(", float")))
                << "FloatInput" << "en_US" << settings << QStringList { "type defaultValue=" + typed } << decimal;
            QTest::newRow(qPrintable(name + QStringLiteral(", currency")))
                << "CurrencyInput" << "en_US" << settings << QStringList { "type defaultValue=" + typed } << decimal;
        };
        // 7 lies below the minimum of 10 and above the maximum of 5, so the default gets two
        // findings after the one about the bounds themselves.
        numbers("minimum above maximum", "{\"minimumValue\":\"10\",\"maximumValue\":\"5\"}", "7",
            { "minimumValue: Enter a number smaller than 5", "defaultValue: Enter a number larger than 10",
                "defaultValue: Enter a number smaller than 5" },
            { "minimumValue: Enter a number smaller than 5.0", "defaultValue: Enter a number larger than 10.0",
                "defaultValue: Enter a number smaller than 5.0" });
        // An exclusive bound refuses the bound itself. The wording "larger than 5" is the same as
        // for an inclusive minimum; the flag changes only what is accepted.
        numbers("not above an exclusive minimum",
            "{\"minimumValue\":\"5\",\"maximumValue\":\"10\",\"exclusiveMinimumValue\":true}", "5",
            { "defaultValue: Enter a number larger than 5" }, { "defaultValue: Enter a number larger than 5.0" });
        // With the flag absent the bound counts as allowed, so 5 passes at a minimum of 5.
        numbers("on the inclusive minimum", "{\"minimumValue\":\"5\",\"maximumValue\":\"10\"}", "5", {}, {});
        // The mirror case at the upper end: 10 is refused at an exclusive maximum of 10.
        numbers("not below an exclusive maximum",
            "{\"minimumValue\":\"0\",\"maximumValue\":\"10\",\"exclusiveMaximumValue\":true}", "10",
            { "defaultValue: Enter a number smaller than 10" }, { "defaultValue: Enter a number smaller than 10.0" });
        // 20 breaks just the upper bound, so exactly one message must come although both flags are
        // set.
        numbers("above both exclusive bounds",
            "{\"minimumValue\":\"5\",\"maximumValue\":\"10\",\"exclusiveMinimumValue\":true,\"exclusiveMaximumValue\":true}",
            "20", { "defaultValue: Enter a number smaller than 10" },
            { "defaultValue: Enter a number smaller than 10.0" });
        // A maximum of 0 reads as not set, so there is no complaint that the minimum of 5 is above
        // it, nor that 7 is.
        numbers("no maximum set", "{\"minimumValue\":\"5\",\"maximumValue\":\"0\"}", "7", {}, {});
        // Pins a difference between the forms: at a minimum of 0 the integer form has no finding
        // for -1, while the decimal forms do report it.
        numbers("below a minimum of 0", "{\"minimumValue\":\"0\",\"maximumValue\":\"10\"}", "-1", {},
            { "defaultValue: Enter a number larger than 0.0" });
        // With both bounds at 0 there is nothing to check, and the exclusive flag alone doesn't
        // turn the minimum into a bound: -3 passes in the three forms.
        numbers("no bounds at all", "{\"minimumValue\":\"0\",\"maximumValue\":\"0\",\"exclusiveMinimumValue\":true}", "-3",
            {}, {});
        QTest::newRow("minimum above maximum, Dutch")
            << "IntegerInput" << "nl_NL" << "{\"minimumValue\":\"10\",\"maximumValue\":\"5\"}"
            << QStringList { "type defaultValue=7" }
            << QStringList { "minimumValue: Voer een waarde in kleiner dan 5",
                   "defaultValue: Voer een waarde in groter dan 10", "defaultValue: Voer een waarde in kleiner dan 5" };
        // Order amounts are worded as whole numbers, "2" and not "2.0".
        QTest::newRow("an order amount below its minimum")
            << "ShopItemOrderButton" << "en_US" << "{\"minimumValue\":\"2\",\"maximumValue\":\"10\"}"
            << QStringList { "type defaultValue=1" } << QStringList { "defaultValue: Enter a number larger than 2" };
        // "--" counts as no workflow and a script of two spaces counts as empty, so both fields
        // get a finding.
        QTest::newRow("neither workflow nor script")
            << "WorkflowSelect" << "en_US" << "{\"defaultValue\":\"--\",\"script\":\"x\"}" << QStringList { "type script=  " }
            << QStringList { "defaultValue: Select something first", "script: Enter something first" };
        QTest::newRow("neither workflow nor script, Dutch")
            << "WorkflowSelect" << "nl_NL" << "{\"defaultValue\":\"--\",\"script\":\"x\"}" << QStringList { "type script=" }
            << QStringList { "defaultValue: Selecteer eerst iets", "script: Eerst iets invullen" };
        // With a workflow chosen only the emptied script is reported.
        QTest::newRow("a workflow without script")
            << "WorkflowSelect" << "en_US" << "{\"defaultValue\":\"Drukproef\",\"script\":\"x\"}"
            << QStringList { "type script=" } << QStringList { "script: Enter something first" };
    }

    void checkMessages()
    {
        QFETCH(QString, inputType);
        QFETCH(QString, locale);
        QFETCH(QString, settings);
        QFETCH(QStringList, edits);
        QFETCH(QStringList, expected);
        // Set before the form is built, so its messages are in this language from the first check
        // on. init() has put it back to English by the next row.
        setLocale(locale);
        const auto form = make(inputType, json(settings));
        edit(form.get(), edits);
        QCOMPARE(findings(formOf(form.get())->validationReport()), expected);
        // Each message stands at its field; the others show none.
        for (const QString& line : expected)
            QCOMPARE(shownAt(form.get(), line.section(QStringLiteral(": "), 0, 0)).isEmpty(), false);
        // The default is the field edited in these rows, so it is the one where a stray message
        // would show.
        if (expected.isEmpty())
            QCOMPARE(shownAt(form.get(), QStringLiteral("defaultValue")), QString());
        // The exact text is compared only for a finding about a minimum, since such a field has
        // one finding at most here. The default can have two while its row shows a single message,
        // and which one is left open.
        if (!expected.isEmpty() && expected.first().startsWith(QLatin1String("minimum")))
            QCOMPARE(shownAt(form.get(), expected.first().section(QStringLiteral(": "), 0, 0)),
                expected.first().section(QStringLiteral(": "), 1));
    }

    // Opening the form is enough for a first report; no key has been pressed yet at the first
    // comparison.
    void theFirstCheckRunsOnWhatWasGiven()
    {
        // The default of 0 is below the minimum of 10 but not above the maximum of 5, so there are
        // two findings and not the three that a typed 7 gives.
        const auto form = make(QStringLiteral("IntegerInput"), json("{\"minimumValue\":\"10\",\"maximumValue\":\"5\"}"));
        // Without a default the default counts as 0.
        QCOMPARE(findings(formOf(form.get())->validationReport()),
            (QStringList { "minimumValue: Enter a number smaller than 5", "defaultValue: Enter a number larger than 10" }));
        QCOMPARE(shownAt(form.get(), QStringLiteral("minimumValue")), QStringLiteral("Enter a number smaller than 5"));
        // A correction takes its message away again.
        edit(form.get(), { "type maximumValue=20" });
        // With 10 to 20 the bounds fit each other again, but the default of 0 is still below 10,
        // so only that finding remains.
        QCOMPARE(findings(formOf(form.get())->validationReport()),
            QStringList { "defaultValue: Enter a number larger than 10" });
        QCOMPARE(shownAt(form.get(), QStringLiteral("minimumValue")), QString());
        QCOMPARE(shownAt(form.get(), QStringLiteral("defaultValue")), QStringLiteral("Enter a number larger than 10"));
    }

    // Changing the language of an open form must translate its findings, row message and labels
    // without building it anew from the given settings, which would lose the typed "abc".
    void aChangeOfLanguageKeepsTheEdits()
    {
        const auto form = make(QStringLiteral("TextInput"), json("{\"minimumLength\":\"5\",\"maximumLength\":\"0\"}"));
        edit(form.get(), { "type defaultValue=abc" });
        QCOMPARE(findings(formOf(form.get())->validationReport()),
            QStringList { "defaultValue: Enter a text of minimal 5 characters" });
        setLocale(QStringLiteral("nl_NL"));
        // The report is read again at each attempt, so the test waits for the translated finding
        // and doesn't compare a report fetched before the switch.
        QTRY_COMPARE(findings(formOf(form.get())->validationReport()),
            QStringList { "defaultValue: Voer een tekst van minimaal 5 tekens in" });
        QCOMPARE(shownAt(form.get(), QStringLiteral("defaultValue")), QStringLiteral("Voer een tekst van minimaal 5 tekens in"));
        QCOMPARE(state(form).getSettings()[QStringLiteral("defaultValue")].toText(), QStringLiteral("abc"));
        auto* row = formOf(form.get())->container()->findChild<QWidget*>(QStringLiteral("field_defaultValue"))
                        ->findChild<ZVFormField*>();
        // The label of the row is translated separately from the message, hence a wait of its own.
        QTRY_COMPARE(row->labelWidget()->shownText(), QStringLiteral("Standaard waarde"));
    }

    // Four types run on empty settings. The list types get one entry each, so that a row which
    // would have a remove button or a picker in edit mode is really there.
    void modeViewShowsViewersAndNoButtons_data()
    {
        QTest::addColumn<QString>("inputType");
        QTest::addColumn<QString>("settings");
        // Qt Test stores a streamed C string as a QString, so these literals fit the QString
        // columns.
        for (const char* type : { "TextInput", "IntegerInput", "JsonProperty", "WorkflowSelect" })
            QTest::newRow(type) << type << "{}";
        QTest::newRow("ComboBox") << "ComboBox" << "{\"objects\":[{\"sortKey\":\"000\",\"active\":true,\"value\":\"a\"}]}";
        QTest::newRow("StockItem") << "StockItem" << "{\"objects\":[{\"sortKey\":\"000\",\"active\":true,\"value\":\"a\"}]}";
        QTest::newRow("ShopItemOrderButton") << "ShopItemOrderButton" << "{\"objects\":[\"form_titel\"]}";
    }

    void modeViewShowsViewersAndNoButtons()
    {
        QFETCH(QString, inputType);
        QFETCH(QString, settings);
        const auto form = make(inputType, json(settings), ZVMetadataContainerMode::view);
        ZVMetadataForm* shown = formOf(form.get());
        // Checked in two ways: the state knows of no editors, and no editor widget is left among
        // the children.
        QVERIFY(shown->container()->state()->getEditors().isEmpty());
        QVERIFY(!shown->container()->findChild<ZVMetadataEditor*>());
        // The form must not simply be empty: the row of the default value is still expected, with
        // a viewer in it.
        QVERIFY(shown->container()->findChild<QWidget*>(QStringLiteral("field_defaultValue")));
        // No refresh, add or remove button, no picker and no JSON row.
        QVERIFY(!form->findChild<QWidget*>(QStringLiteral("refresh")));
        QVERIFY(!form->findChild<QWidget*>(QStringLiteral("addOption")));
        QVERIFY(!form->findChild<ZVCircularRemoveButton*>());
        // The definition lists themselves remain in view mode; just their picker button is
        // missing.
        for (const ZVMetadataDefinitionsField* list : form->findChildren<ZVMetadataDefinitionsField*>())
            QVERIFY(!list->pickerButton());
        QVERIFY(!shown->container()->findChild<ZVFormField*>(QStringLiteral("field_value")));
        QCOMPARE(m_changes, 0);
    }

    // Sets the parameters itself because make() has no debug switch.
    void debugPanelsOnlyWhenAsked()
    {
        MetadataFormParameters parameters;
        parameters.setSettings(JsonObjectV2());
        parameters.setDebug(true);
        std::unique_ptr<QWidget> form(MetadataFormHost::create(QStringLiteral("CheckBox"), QString(), parameters));
        QCOMPARE(formOf(form.get())->debugPanels().size(), 2);
        // The temporary form lives until the end of the full expression, so the pointer from get()
        // is still valid while the panels are counted.
        QVERIFY(formOf(make(QStringLiteral("CheckBox"), JsonObjectV2()).get())->debugPanels().isEmpty());
    }

    // Five types in two languages give ten rows, with the type and language in each row's name.
    void formsWithoutFieldsSayNothingToConfigure_data()
    {
        QTest::addColumn<QString>("inputType");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        for (const char* type : { "Dummy", "UserLink", "ShopTrunkOrderButton", "LocaleTextInput", "LocaleTextAreaInput" }) {
            QTest::newRow(qPrintable(QString::fromLatin1(type) + " en"))
                << type << "en_US" << "This input type has no configurable fields.";
            QTest::newRow(qPrintable(QString::fromLatin1(type) + " nl"))
                << type << "nl_NL" << "Dit invoer type heeft geen configureerbare velden.";
        }
    }

    void formsWithoutFieldsSayNothingToConfigure()
    {
        QFETCH(QString, inputType);
        QFETCH(QString, locale);
        QFETCH(QString, text);
        setLocale(locale);
        // Settings are given on purpose: the form has no field for them and must hand back an
        // empty object, not pass them through.
        const auto form = make(inputType, json("{\"defaultValue\":\"x\"}"));
        auto* label = form->findChild<QLabel*>(QStringLiteral("noFields"));
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        // These forms build no container at all, so helpers that go through container() don't
        // apply to them.
        QVERIFY(!form->findChild<ZVMetadataContainer*>());
        QVERIFY(state(form).getSettings().isEmpty());
        // The text follows the language.
        setLocale(locale == QLatin1String("en_US") ? QStringLiteral("nl_NL") : QStringLiteral("en_US"));
        // Switches to the other of the two languages and waits for the label of the open form to
        // change; the exact other text is checked by the row for that language.
        QTRY_VERIFY(label->text() != text);
    }

    // The JSON form has an extra row, "field_value", that shows the default as a tree next to the
    // editor. This test follows it from empty to an object and back to text that is no JSON.
    void jsonRowFollowsTheDefault()
    {
        const auto form = make(QStringLiteral("JsonProperty"), json("{\"query\":\"a\"}"));
        auto* row = form->findChild<ZVFormField*>(QStringLiteral("field_value"));
        QVERIFY(row);
        auto* value = row->findChild<ZVLabel*>(QStringLiteral("defaultValueJson"));
        QVERIFY(value);
        // The JSON shows as a tree of its keys.
        const auto keys = [&value] {
            // The tree is asked for at each call, so the lambda stays right if the label puts in
            // another one. No tree at all gives a text of its own and can't pass for an empty
            // tree.
            QStringList shown;
            QTreeWidget* tree = value->treeWidget();
            for (int i = 0; tree && i < tree->topLevelItemCount(); ++i)
                shown << tree->topLevelItem(i)->text(0);
            return tree ? shown : QStringList { QStringLiteral("<no tree>") };
        };
        QCOMPARE(keys(), QStringList());
        // The keys arrive one by one and the text is no JSON object until the closing brace, so
        // the tree is polled until the key shows.
        edit(form.get(), { "type defaultValue={\"b\":2}" });
        QTRY_VERIFY(keys().join(u' ').contains(u'b'));
        // Text that doesn't parse empties the tree so that it doesn't go on showing the former
        // object; the typed text itself still reaches the settings.
        edit(form.get(), { "type defaultValue=not json" });
        QTRY_COMPARE(keys(), QStringList());
        QCOMPARE(state(form).getSettings()[QStringLiteral("defaultValue")].toText(), QStringLiteral("not json"));
    }

    // Follows the options through their life in one form: sorting, ids, adding, editing, switching
    // off and on, and the refresh of the default-value choice. The steps build on each other, so
    // the counts and positions below depend on the order of the clicks.
    void comboBoxOptions()
    {
        // The options are given out of order, one has no sort key and none has an id, which is
        // what the first checks need.
        const JsonObjectV2 given = json("{\"defaultValue\":\"b\",\"emptyAllowed\":false,\"batchEditable\":false,\"objects\":[ {\"sortKey\":\"010\",\"active\":true,\"label\":{\"en_US\":\"a\",\"nl_NL\":\"a\"},\"value\":\"a\"}, {\"sortKey\":\"002\",\"active\":true,\"label\":{\"en_US\":\"b\",\"nl_NL\":\"b\"},\"value\":\"b\"}, {\"active\":true,\"label\":{\"en_US\":\"c\",\"nl_NL\":\"c\"},\"value\":\"c\"}]}");
        const QString before = given.toString();
        const auto form = make(QStringLiteral("ComboBox"), given);
        auto* combo = qobject_cast<ZVMetadataFormComboBox*>(form.get());
        QVERIFY(combo);
        const auto values = [&combo] {
            QStringList shown;
            for (ZVMetadataFormComboBoxOption* row : combo->optionRows())
                shown << row->option()[QStringLiteral("value")].toText();
            return shown;
        };
        // No sort key first, then "002 b" before "010 a".
        QCOMPARE(values(), (QStringList { "c", "b", "a" }));
        // Every option got an id, kept from one hand-back to the next; the combo-box form adds no "active".
        const QList<JsonObjectV2> options = state(form).getSettings().getObjects(QStringLiteral("objects"));
        QSet<QString> ids;
        for (const JsonObjectV2& option : options)
            ids << option.getString(QStringLiteral("id"));
        QCOMPARE(ids.size(), 3);
        QVERIFY(!ids.contains(QString()));
        QCOMPARE(state(form).getSettings().getObjects(QStringLiteral("objects")).first().getString(QStringLiteral("id")),
            options.first().getString(QStringLiteral("id")));
        QVERIFY(!state(form).getSettings().containsKey(QStringLiteral("active")));

        // Added and edited options are handed back at once.
        QTest::mouseClick(qobject_cast<QAbstractButton*>(combo->addButton()), Qt::LeftButton);
        // The row is awaited, since the rows may be built after the click has returned.
        QTRY_COMPARE(combo->optionRows().size(), 4);
        const auto optionValued = [&form](const QString& value) {
            // Reads a fresh hand-back at each call, so it finds what the form holds now. When no
            // option matches, the empty object makes the comparison at the caller fail instead of
            // crashing it.
            for (const JsonObjectV2& option : state(form).getSettings().getObjects(QStringLiteral("objects"))) {
                if (option.getString(QStringLiteral("value")) == value)
                    return option;
            }
            return JsonObjectV2();
        };
        // The new option is the only one with an empty value, so an empty string finds it.
        const JsonObjectV2 added = optionValued(QString());
        // Three options stood before it, so its sort key is "003", padded to three digits.
        QCOMPARE(added.getString(QStringLiteral("sortKey")), QStringLiteral("003"));
        QCOMPARE(added[QStringLiteral("active")], JsonValue(true));
        QCOMPARE(added.getString(QStringLiteral("id")).size(), 36);
        // Sorted by key the rows are c without a key, b with "002", the new one with "003" and a
        // with "010", so the new row is at index 2 and not at the end.
        ZVMetadataFormComboBoxOption* row = combo->optionRows().at(2);
        QCOMPARE(row->option().getString(QStringLiteral("sortKey")), QStringLiteral("003"));
        type(row->container()->state()->editorWidget(QStringLiteral("value")), QStringLiteral("d"));
        // The same id after typing shows that the option was changed in place and not replaced by
        // another.
        QCOMPARE(optionValued(QStringLiteral("d")).getString(QStringLiteral("id")), added.getString(QStringLiteral("id")));
        // One report for the added option and at least one for the typed key. It is a lower bound,
        // because the number of reports per edit isn't fixed here.
        QVERIFY(m_changes >= 2);

        // Switched off, the option's row stays editable and the option can be switched on again.
        tick(row->container()->state()->editorWidget(QStringLiteral("optionActive")));
        QCOMPARE(optionValued(QStringLiteral("d"))[QStringLiteral("active")], JsonValue(false));
        // The refresh comes while the option is still switched off, and the fifth option is added
        // after it. The count at the end of this test depends on that order.
        QTest::mouseClick(qobject_cast<QAbstractButton*>(combo->refreshButton()), Qt::LeftButton);
        QTest::mouseClick(qobject_cast<QAbstractButton*>(combo->addButton()), Qt::LeftButton);
        QTRY_COMPARE(combo->optionRows().size(), 5);
        ZVMetadataFormComboBoxOption* inactive = nullptr;
        // Searched by value, because rows may have been rebuilt since the refresh and the row
        // pointer from before must not be used any more.
        for (ZVMetadataFormComboBoxOption* candidate : combo->optionRows()) {
            if (candidate->option().getString(QStringLiteral("value")) == QLatin1String("d"))
                inactive = candidate;
        }
        QVERIFY(inactive);
        auto* flag = qobject_cast<ZVMetadataEditor*>(inactive->container()->state()->editorWidget(QStringLiteral("optionActive")));
        // Neither the flag nor the value may be disabled while the option is off; a disabled flag
        // would leave no way to switch it on again.
        QVERIFY(flag && !flag->_shouldRenderDisabled());
        QVERIFY(!qobject_cast<ZVMetadataEditor*>(inactive->container()->state()->editorWidget(QStringLiteral("value")))
                     ->_shouldRenderDisabled());
        tick(flag);
        QCOMPARE(inactive->option()[QStringLiteral("active")], JsonValue(true));

        // After the refresh the default-value choice offers the new option.
        auto* choice = qobject_cast<ZVMetadataEditor*>(editorOf(form.get(), QStringLiteral("defaultValue")));
        QVERIFY(choice);
        // Four are the three given options and d, the ones that existed at the refresh. The fifth,
        // added later, isn't offered yet.
        QCOMPARE(DatabaseObject(choice->metadataDefinition()).settings().getObjects(QStringLiteral("objects")).size(), 4);
        // After the edits above the object that the test passed in still reads as it did at the
        // start.
        QCOMPARE(given.toString(), before);
    }

    // Removal goes by id and not by position, shown with two options that share the id "same": one
    // click on the first takes both away and leaves only "other".
    void comboBoxRemovesByIdAndCountsOn()
    {
        const auto form = make(QStringLiteral("ComboBox"), json("{\"objects\":[ {\"id\":\"same\",\"sortKey\":\"000\",\"active\":true,\"label\":{\"en_US\":\"a\"},\"value\":\"a\"}, {\"id\":\"same\",\"sortKey\":\"001\",\"active\":true,\"label\":{\"en_US\":\"b\"},\"value\":\"b\"}, {\"id\":\"other\",\"sortKey\":\"002\",\"active\":true,\"label\":{\"en_US\":\"c\"},\"value\":\"c\"}]}"));
        auto* combo = qobject_cast<ZVMetadataFormComboBox*>(form.get());
        QTest::mouseClick(combo->optionRows().first()->removeButton(), Qt::LeftButton);
        QTRY_COMPARE(combo->optionRows().size(), 1);
        QCOMPARE(state(form).getSettings().getObjects(QStringLiteral("objects")).size(), 1);
        // Two options went but it was one user action, so there is one report.
        QCOMPARE(m_changes, 1);
        // A sort key counts the options before it; removing renumbers nothing.
        QTest::mouseClick(qobject_cast<QAbstractButton*>(combo->addButton()), Qt::LeftButton);
        QTRY_COMPARE(combo->optionRows().size(), 2);
        QStringList keys;
        for (const JsonObjectV2& option : state(form).getSettings().getObjects(QStringLiteral("objects")))
            keys << option.getString(QStringLiteral("sortKey"));
        // One option was left, so the new one gets "001". It sorts before the remaining "002",
        // which keeps its key, and the hand-back lists it first.
        QCOMPARE(keys, (QStringList { "001", "002" }));
    }

    // The two types whose forms hold a list of options; both start here from settings without an
    // "objects" key.
    void emptyListsCountFromZero_data()
    {
        QTest::addColumn<QString>("inputType");
        QTest::newRow("combo box") << "ComboBox";
        QTest::newRow("stock item") << "StockItem";
    }

    void emptyListsCountFromZero()
    {
        QFETCH(QString, inputType);
        const auto form = make(inputType, JsonObjectV2());
        // The cast to the common base lets one test body serve both forms.
        auto* options = qobject_cast<ZVMetadataFormWithOptions*>(form.get());
        QVERIFY(options);
        QTest::mouseClick(qobject_cast<QAbstractButton*>(options->addButton()), Qt::LeftButton);
        // The first row is awaited before the second click, so the second option counts one before
        // it and gets "001".
        QTRY_COMPARE(options->optionRows().size(), 1);
        QTest::mouseClick(qobject_cast<QAbstractButton*>(options->addButton()), Qt::LeftButton);
        QTRY_COMPARE(options->optionRows().size(), 2);
        QStringList keys;
        for (const JsonObjectV2& option : state(form).getSettings().getObjects(QStringLiteral("objects")))
            keys << option.getString(QStringLiteral("sortKey"));
        QCOMPARE(keys, (QStringList { "000", "001" }));
    }

    void stockItemEditsReachTheSettings()
    {
        const auto form = make(QStringLiteral("StockItem"),
            json("{\"defaultValue\":\"krat\",\"emptyAllowed\":false,\"batchEditable\":false,\"withSteppers\":true,\"objects\":[ {\"sortKey\":\"000\",\"active\":true,\"label\":{\"en_US\":\"Crate\",\"nl_NL\":\"Krat\"},\"value\":\"krat\"}]}"));
        auto* stock = qobject_cast<ZVMetadataFormStockItem*>(form.get());
        QVERIFY(stock);
        QTest::mouseClick(qobject_cast<QAbstractButton*>(stock->addButton()), Qt::LeftButton);
        QTRY_COMPARE(stock->optionRows().size(), 2);
        QCOMPARE(state(form).getSettings().getObjects(QStringLiteral("objects")).size(), 2);
        // The new option has the key "001" after the given "000", so its row is the last.
        ZVMetadataFormComboBoxOption* row = stock->optionRows().last();
        QWidget* value = row->container()->state()->editorWidget(QStringLiteral("value"));
        type(value, QStringLiteral("rol"));
        // Types on in the same input without selecting again, so "rol" becomes "rollen". This
        // works only if the row isn't rebuilt while the user types, which would take the input and
        // its cursor away.
        QTest::keyClicks(value->findChild<QLineEdit*>(), QStringLiteral("len"));
        QCOMPARE(state(form).getSettings().getObjects(QStringLiteral("objects")).last().getString(QStringLiteral("value")),
            QStringLiteral("rollen"));
        // A field change keeps the options, and the rows keep editing them.
        edit(form.get(), { "tick batchEditable" });
        QTRY_COMPARE(stock->optionRows().size(), 2);
        // A change in a field of the form itself replaces the option rows. The old pointer is only
        // compared here; from now on the rows are fetched again, and an edit in the new row must
        // still reach the settings.
        QTRY_VERIFY(stock->optionRows().last() != row);
        type(stock->optionRows().last()->container()->state()->editorWidget(QStringLiteral("sortKey")),
            QStringLiteral("009"));
        const JsonObjectV2 settings = state(form).getSettings();
        QCOMPARE(settings.getObjects(QStringLiteral("objects")).last().getString(QStringLiteral("sortKey")),
            QStringLiteral("009"));
        QCOMPARE(settings[QStringLiteral("batchEditable")], JsonValue(true));
        // This form adds "active" to the hand-back, which the combo-box form doesn't.
        QCOMPARE(settings[QStringLiteral("active")], JsonValue(1));
        // The validation names the type and default alone; the options and the other settings
        // don't show in it.
        QCOMPARE(state(form).getInputValidation().toString(),
            normalised("{\"type\":\"object\",\"additionalProperties\":false,\"default\":\"krat\"}"));
        // Removing drops the option at once.
        QTest::mouseClick(stock->optionRows().first()->removeButton(), Qt::LeftButton);
        QTRY_COMPARE(stock->optionRows().size(), 1);
        QCOMPARE(state(form).getSettings().getObjects(QStringLiteral("objects")).size(), 1);
    }

    // The lists may name a definition by record id or by name. Here one entry is an id, one a
    // name, and "nergens" matches no definition.
    void orderButtonListsResolveIdsAndNames()
    {
        const auto form = make(QStringLiteral("ShopItemOrderButton"),
            json("{\"defaultValue\":1,\"minimumValue\":\"1\",\"maximumValue\":\"50\",\"objects\":[\"#33:1608\",\"form_aantal\",\"nergens\"],\"fields\":[\"form_titel\"]}"));
        auto* shop = qobject_cast<ZVMetadataFormShopItemOrderButton*>(form.get());
        QVERIFY(shop);
        // Inside the form the entries are ids: the name "form_aantal" became "#33:1616" and the
        // unknown entry is gone.
        QCOMPARE(shop->_recordForOrderLineMetadataDefinitions().metadataDefinitions(),
            (QStringList { "#33:1608", "#33:1616" }));
        const JsonObjectV2 settings = state(form).getSettings();
        // The hand-back goes the other way and writes names, so "#33:1608" comes out as
        // "form_titel". The wrapping in JsonObjectV2 serves to write the array as text for the
        // comparison.
        QCOMPARE(JsonObjectV2(settings[QStringLiteral("objects")]).toString(), normalised("[\"form_titel\",\"form_aantal\"]"));
        QCOMPARE(JsonObjectV2(settings[QStringLiteral("fields")]).toString(), normalised("[\"form_titel\"]"));
        QCOMPARE(settings.getString(QStringLiteral("minimumValue")), QStringLiteral("1"));
        QCOMPARE(shop->orderLineField()->shownLines().size(), 2);
        // A pick is neither checked nor reported, and is in the next hand-back.
        shop->pickDefinitions(QStringLiteral("fields"), { QStringLiteral("#33:1616") });
        QCOMPARE(m_changes, 0);
        QCOMPARE(JsonObjectV2(state(form).getSettings()[QStringLiteral("fields")]).toString(),
            normalised("[\"form_aantal\"]"));
        // The list field is asked for again at each attempt and may be null for a moment, so the
        // null check stands inside the polled condition.
        QTRY_VERIFY(shop->orderNameField() && shop->orderNameField()->shownLines().join(u' ').contains(QLatin1String("form_aantal")));
    }

    // An empty set of groups stands for the root user, who may edit, so the first row expects a
    // picker just as those for manager and admin do.
    void orderButtonListsEditableByGroup_data()
    {
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<bool>("editable");
        QTest::newRow("root user") << QStringList() << true;
        QTest::newRow("manager") << QStringList { "manager" } << true;
        QTest::newRow("admin") << QStringList { "admin" } << true;
        QTest::newRow("tester") << QStringList { "tester" } << false;
    }

    void orderButtonListsEditableByGroup()
    {
        QFETCH(QStringList, groups);
        QFETCH(bool, editable);
        // Set before the form is built, as the form decides on its picker buttons for the user it
        // finds. init() clears the groups again for the next row.
        ServiceRegistry::get<ZVUserModel>().setDebugUserGroups(QSet<QString>(groups.begin(), groups.end()));
        const auto form = make(QStringLiteral("ShopItemOrderButton"), json("{\"objects\":[],\"fields\":[]}"));
        auto* shop = qobject_cast<ZVMetadataFormShopItemOrderButton*>(form.get());
        // The presence of the picker button is what tells whether a list can be edited.
        QCOMPARE(shop->orderLineField()->pickerButton() != nullptr, editable);
        QCOMPARE(shop->orderNameField()->pickerButton() != nullptr, editable);
        // An empty list reads "--".
        QCOMPARE(shop->orderLineField()->shownLines(), QStringList { QStringLiteral("--") });
    }

    // The given value is not kept: the form puts in the name of a stock definition that it finds
    // in the store, so "anything" turns into "voorraadbeheer".
    void stockItemViewerNamesTheFirstStockDefinition()
    {
        const auto form = make(QStringLiteral("StockItemViewer"), json("{\"value\":\"anything\"}"));
        QCOMPARE(state(form).getSettings().toString(), normalised("{\"value\":\"voorraadbeheer\"}"));
        QCOMPARE(state(form).getInputValidation().toString(), normalised("{\"type\":[\"string\",\"null\"]}"));
        auto* viewer = qobject_cast<ZVMetadataFormStockItemViewer*>(form.get());
        // Made in edit mode, and still without editors: this form only shows something.
        QVERIFY(viewer->container()->state()->getEditors().isEmpty());
    }

    // Empties the shared definitions store to reach the fallback "--", and has to fill it again
    // before it ends, because the next test looks up a definition there.
    void stockItemViewerWithoutStockDefinitions()
    {
        auto& definitions = ServiceRegistry::get<MetadataDefinitionsStore>();
        QFuture<void> cleared = definitions.actions.clear.call();
        // The action is asynchronous; qWaitFor keeps the event loop running while it waits, which
        // the future needs in order to finish.
        QVERIFY(QTest::qWaitFor([&] { return cleared.isFinished(); }, 5000));
        const auto form = make(QStringLiteral("StockItemViewer"), json("{}"));
        QCOMPARE(state(form).getSettings().toString(), normalised("{\"value\":\"--\"}"));
        // Puts the definitions back from the server. Looking one up by name afterwards confirms
        // that the store is really filled and not just that the call has ended.
        QFuture<void> fetched = definitions.actions.fetch.call();
        QVERIFY(QTest::qWaitFor([&] { return fetched.isFinished(); }, 10000));
        QVERIFY(definitions.fetchByName(QStringLiteral("form_aantal")));
    }

    // The whole way of a save: definition from the store, form, hand-back, server record and back
    // into the store. It leaves the maximum of "form_aantal" at 20 for the rest of the session, so
    // a test that expects the former value has to run before it.
    void aSaveStoresTheHandBackOnTheServer()
    {
        const std::optional<DatabaseObject> definition
            = ServiceRegistry::get<MetadataDefinitionsStore>().fetchByName(QStringLiteral("form_aantal"));
        QVERIFY(definition);
        const auto form = make(QStringLiteral("IntegerInput"), DatabaseObject(*definition).settings());
        edit(form.get(), { "type maximumValue=20" });
        // withFormSettings() combines the definition with the settings and validation of the
        // form's state, and save() sends the result; it is asynchronous, hence the wait.
        QFuture<void> saved = MetadataFormHost::save(MetadataFormHost::withFormSettings(*definition, state(form)));
        QVERIFY(QTest::qWaitFor([&] { return saved.isFinished(); }, 10000));
        // Read straight from the records of the test server, so the check doesn't depend on what
        // the application itself holds.
        const auto stored = m_session->server().records().record(definition->recordId());
        QVERIFY(stored);
        // The record stores settings and validation as JSON text, so both are parsed before they
        // are compared.
        QCOMPARE(json(stored->getString(QStringLiteral("settings"))).getString(QStringLiteral("maximumValue")),
            QStringLiteral("20"));
        QCOMPARE(json(stored->getString(QStringLiteral("inputValidation"))).toString(),
            normalised("{\"type\":\"integer\",\"minimum\":0,\"exclusiveMinimum\":false,\"maximum\":20,\"exclusiveMaximum\":false,\"default\":5,\"additionalProperties\":false}"));
        // The application's definitions follow, so every field of the definition does.
        QTRY_COMPARE(DatabaseObject(*ServiceRegistry::get<MetadataDefinitionsStore>().fetchByName(QStringLiteral("form_aantal")))
                         .settings()
                         .getString(QStringLiteral("maximumValue")),
            QStringLiteral("20"));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TstMetadataForms)
#include "tst_metadata_forms.moc"
