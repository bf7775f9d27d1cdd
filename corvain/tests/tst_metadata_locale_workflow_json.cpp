/*
 * Builds real editor and viewer widgets for localized texts, workflow choices and JSON properties,
 * and compares what they display, what they return and what ends up in the record. Many tests are
 * data-driven: a _data slot fills rows, and the slot of the same name turns a row into a Field,
 * whose parameters() go to the widget's constructor. The Field stays in the test, so writes to the
 * record and counted changes can be read back after acting on the widget. Workflow names arrive
 * asynchronously from a loopback server, so tests that need them create a WorkflowServer before
 * the editor and then wait. The last test runs the same widgets inside a whole metadata container
 * in a logged-in session.
 */
#include "metadata_fields.h"
#include "metadata_session.h"
#include "server_round_trip.h"
#include "store_fixture.h"

#include "core/factories/zv_widget_factory.h"
#include "core/intl/intl.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/buttons/zv_workflow_executor_button.h"
#include "widgets/input/zv_locale_text_input.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_json_property.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_locale_text_input.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_workflow_select.h"
#include "widgets/metadata/input_types/json_property_rules.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_json_property.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_locale_text_input.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_workflow_select.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/metadata/zv_metadata_container_state.h"
#include "widgets/metadata/zv_metadata_field_frame.h"
#include "widgets/zv_form_field.h"
#include "widgets/zv_locale_label.h"

#include "pkg_widgets/display/zv_disabled.h"
#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/display/zv_tooltip.h"
#include "pkg_widgets/dropdown/zv_dropdown.h"
#include "pkg_widgets/input/zv_text_input.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

using MetadataFields::definition;
using MetadataFields::Field;
using MetadataFields::recordWith;

// The fixture is asked for requests under this name, which lets the tests prove that an editor
// asked for the workflow names exactly once.
const QString kWorkflowNames = QStringLiteral("zv.batch.info.get.workflow.names");

// "<null>" stands for no value, text in braces or brackets for a parsed JSON value, anything else for a text.
JsonValue valueOf(const QString& text)
{
    // No value is kept apart from an empty text: "<null>" gives a null value, while "" falls
    // through to the last line and stays a text.
    if (text == QLatin1String("<null>"))
        return {};
    // The first character alone decides. A test that needs a JSON text stored as a text, such as
    // {"k":true}, has to wrap it in a JsonValue itself, because this function would parse it.
    if (text.startsWith(u'{') || text.startsWith(u'['))
        return JsonObjectV2::fromJsonString(text).heldValue();
    return text;
}

// A value as the tests compare it: texts as they are, JSON values as compact JSON.
QString textOf(const JsonValue& value)
{
    // Null comes first so that a missing value reads "<null>" and cannot be confused with the
    // empty text "" or with the four-letter text "null".
    if (value.isNull())
        return QStringLiteral("<null>");
    // Compact output makes the comparison independent of spacing: a stored {"a": 1} is compared as
    // {"a":1}. The order of the keys still counts.
    if (value.isMapLike() || value.isList())
        return JsonObjectV2(value).toString();
    return value.toText();
}

// The code must be a language the input has, here nl_NL or en_US, because the field found for it
// is used directly.
QString inputText(const ZVLocaleTextInput* input, const QString& code)
{
    return input->field(code)->text();
}

// The value texts of a locale label's rows, or its one text outside forms.
QStringList localeTexts(const QWidget* component)
{
    // The search goes by type through the children, so the same helper reads a viewer and a
    // disabled locale editor, which shows a locale label in place of its inputs.
    auto* label = component->findChild<ZVLocaleLabel*>();
    // A marker text in place of a null access: the comparison then fails with a readable message
    // and the test run goes on.
    if (!label)
        return { QStringLiteral("<no locale label>") };
    QStringList texts;
    const QList<ZVFormField*> rows = label->rows();
    // Outside forms the label has no rows but a single text for the current locale, so the list
    // gets one entry, for example "Hi" where a form gives "Hoi" and "Hi".
    if (rows.isEmpty())
        return { label->findChild<ZVLabel*>()->shownText() };
    for (const ZVFormField* row : rows)
        texts << qobject_cast<ZVLabel*>(row->child())->shownText();
    return texts;
}

// How many rows of a locale label are drawn dimmed.
int dimmedRows(const QWidget* component)
{
    // Looks at the row's heading, not at its value. An opacity below 1.0 counts as dimmed, so an
    // inactive record in two languages gives 2 and an active one gives 0. The component must
    // contain a locale label, since the result of the search is used unchecked.
    int dimmed = 0;
    for (const ZVFormField* row : component->findChild<ZVLocaleLabel*>()->rows())
        dimmed += ZVDisabled::appliedOpacity(row->labelWidget()->textWidget()) < 1.0 ? 1 : 0;
    return dimmed;
}

// A server whose records hold the two workflows of the demo data.
struct WorkflowServer : StoreFixture
{
    // Loads the records while the fixture is being built, so they are in place before a test
    // creates an editor that asks for names. Drukproef comes before Publiceren, and the tests that
    // choose by position rely on that order.
    WorkflowServer()
    {
        QString error;
        // Kept out of raw strings: moc reads a "#" there as a directive.
        const QString workflows
            = QStringLiteral("[{\"@rid\": \"#43:0\", \"@class\": \"Workflow\", \"name\": \"Drukproef\"},"
                             " {\"@rid\": \"#43:1\", \"@class\": \"Workflow\", \"name\": \"Publiceren\"}]");
        // A failed load gives a warning and does not end the test here; the waits for the names
        // then run into their timeout, and the warning tells why.
        if (!server.records().load(JsonObjectV2::fromJsonString(workflows).heldValue(), &error))
            qWarning("workflows: %s", qPrintable(error));
    }
};

// Serves the viewers and the read-only JSON editor, whose label carries the object name "value".
// The other editors call their label "disabledValue" when they show no input, so this search does
// not find it.
ZVLabel* valueLabel(const QWidget* component)
{
    return component->findChild<ZVLabel*>(QStringLiteral("value"));
}

// The record of the loopback server's test application: one field "test" holding three keys.
Field jsonField(const QString& settings, ViewType viewtype = ViewType::form)
{
    // The keys stand in the order test, name, two. That order shows up in expected results,
    // because the reduction to listed keys follows the object and not the list.
    Field field { recordWith(QStringLiteral("test"), valueOf(R"({"test": 123, "name": "one", "two": "three"})")),
        definition(QStringLiteral("test"), settings) };
    field.viewtype = viewtype;
    return field;
}

// For the read-only JSON property, defaultValue names the keys to show. "test;name" becomes
// {"defaultValue":"test;name"}; going through JsonObjectV2 leaves the quoting to the JSON writer.
QString keyList(const QString& keys)
{
    JsonObjectV2 settings;
    settings.put(QStringLiteral("defaultValue"), keys);
    return settings.toString();
}

} // namespace

// The locale text, workflow-select and JSON property editors and viewers on real widgets; the workflow names come
// from the loopback server.
class TstMetadataLocaleWorkflowJson : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so a row that
    // switches to nl_NL does not influence the next one.
    void init() { Intl::setCurrentLocale(QStringLiteral("en_US")); }
    // The locale set in init is state shared by the whole process; passing no locale withdraws
    // that choice once the tests are done.
    void cleanupTestCase() { Intl::setCurrentLocale(std::nullopt); }

    // Pairs a factory tag with the class that has to come out of it. A renamed class, a changed
    // tag or a lost registration fails in the row that names the widget.
    void registeredByInputType_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("className");
        QTest::newRow("locale text editor") << "zv-metadata-editor-locale-text-input"
                                            << "ZVMetadataEditorLocaleTextInput";
        QTest::newRow("locale text area editor") << "zv-metadata-editor-locale-text-area-input"
                                                 << "ZVMetadataEditorLocaleTextAreaInput";
        QTest::newRow("locale text viewer") << "zv-metadata-viewer-locale-text-input"
                                            << "ZVMetadataViewerLocaleTextInput";
        QTest::newRow("locale text area viewer") << "zv-metadata-viewer-locale-text-area-input"
                                                 << "ZVMetadataViewerLocaleTextAreaInput";
        QTest::newRow("workflow editor") << "zv-metadata-editor-workflow-select"
                                         << "ZVMetadataEditorWorkflowSelect";
        QTest::newRow("workflow viewer") << "zv-metadata-viewer-workflow-select"
                                         << "ZVMetadataViewerWorkflowSelect";
        QTest::newRow("JSON editor") << "zv-metadata-editor-json-property"
                                     << "ZVMetadataEditorJsonProperty";
        QTest::newRow("JSON viewer") << "zv-metadata-viewer-json-property"
                                     << "ZVMetadataViewerJsonProperty";
        QTest::newRow("read-only JSON editor") << "zv-metadata-editor-read-only-json-property"
                                               << "ZVMetadataEditorReadOnlyJsonProperty";
        QTest::newRow("read-only JSON viewer") << "zv-metadata-viewer-read-only-json-property"
                                               << "ZVMetadataViewerReadOnlyJsonProperty";
    }

    void registeredByInputType()
    {
        QFETCH(QString, tag);
        QFETCH(QString, className);
        // The answer joins class name and key, as in "ZVMetadataViewerWorkflowSelect k1", so the
        // comparison also proves that the key handed to the factory reaches the widget.
        QCOMPARE(MetadataFields::createdByTag(tag, QStringLiteral("k1")), className + QStringLiteral(" k1"));
    }

    // Locale text editors

    void localeEditorValues_data()
    {
        // "stored" has three notations: <null> for nothing, a bare object for parsed JSON, and a
        // quoted value for a text. "dutch" and "english" are the expected contents of the inputs,
        // "value" is the JSON text that getValue has to return.
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("dutch");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("value");
        // Rows are spread over the single-line and the multi-line tag, which are expected to treat
        // stored values in the same way.
        const QString line = QStringLiteral("zv-metadata-editor-locale-text-input");
        const QString area = QStringLiteral("zv-metadata-editor-locale-text-area-input");
        // The empty mark is no text to edit: the inputs start empty, with their hints.
        QTest::newRow("nothing stored") << line << "<null>"
                                        << "{}"
                                        << ""
                                        << ""
                                        << R"({"nl_NL":"","en_US":""})";
        // A stored "--" leaves the Dutch input empty and also comes back as "", so reading and
        // saving the field replaces the mark by an empty text.
        QTest::newRow("the empty mark stored") << area << R"({"nl_NL":"--","en_US":"Yes"})"
                                               << "{}"
                                               << ""
                                               << "Yes"
                                               << R"({"nl_NL":"","en_US":"Yes"})";
        // The default is a JSON text inside the JSON settings, hence the double escaping. Once the
        // settings are parsed, defaultValue reads {"nl_NL":"Ja","en_US":"Yes"} and fills both
        // inputs.
        QTest::newRow("default value") << line << "<null>"
                                       << "{\"defaultValue\":\"{\\\"nl_NL\\\":\\\"Ja\\\",\\\"en_US\\\":\\\"Yes\\\"}\"}"
                                       << "Ja"
                                       << "Yes"
                                       << R"({"nl_NL":"Ja","en_US":"Yes"})";
        // A language that is not stored still appears in the returned value with an empty text, so
        // the result has both keys whatever came in.
        QTest::newRow("only English stored") << line << R"({"en_US":"Hello"})"
                                             << "{}"
                                             << ""
                                             << "Hello"
                                             << R"({"nl_NL":"","en_US":"Hello"})";
        // The returned text has a fixed order, Dutch before English, however the record was
        // ordered. de_DE has no input here and is therefore absent from the value, though the
        // record itself still holds it.
        QTest::newRow("English first, a third language dropped")
            << area << R"({"de_DE":"Hallo","en_US":"Hi","nl_NL":"Hoi"})"
            << "{}"
            << "Hoi"
            << "Hi"
            << R"({"nl_NL":"Hoi","en_US":"Hi"})";
        // The stored value is the text {"nl_NL":" Hoi "}, which the editor parses itself. The
        // blanks around Hoi survive in the input and in the value: this editor does not trim.
        QTest::newRow("stored as JSON text") << line << "\"{\\\"nl_NL\\\":\\\" Hoi \\\"}\""
                                             << "{}"
                                             << " Hoi "
                                             << ""
                                             << R"({"nl_NL":" Hoi ","en_US":""})";
        // A text that is not JSON yields no translations: both inputs start empty and "gewoon"
        // does not reappear in the value. The test also expects two critical messages for this
        // row.
        QTest::newRow("plain text") << line << "\"gewoon\""
                                    << "{}"
                                    << ""
                                    << ""
                                    << R"({"nl_NL":"","en_US":""})";
        // The readOnly setting does not take the inputs away from this editor; the field's
        // disabled flag does, as localeEditorDisabled shows.
        QTest::newRow("read-only setting ignored") << area << R"({"nl_NL":"a","en_US":"b"})"
                                                   << R"({"readOnly":true})"
                                                   << "a"
                                                   << "b"
                                                   << R"({"nl_NL":"a","en_US":"b"})";
    }

    void localeEditorValues()
    {
        QFETCH(QString, tag);
        QFETCH(QString, stored);
        QFETCH(QString, settings);
        QFETCH(QString, dutch);
        QFETCH(QString, english);
        QFETCH(QString, value);
        // A quoted row value is a text holding what is between the quotes.
        const JsonValue storedValue = stored.startsWith(u'"')
            ? JsonValue(JsonObjectV2::fromJsonString(u"{\"v\":" + stored + u'}').getString(QStringLiteral("v")))
            : valueOf(stored);
        // Each ignoreMessage call accounts for one message, and Qt Test fails the row when an
        // announced message stays out. Parsing this text must therefore log two critical messages,
        // and the calls have to come before the editor is built.
        if (stored == QLatin1String("\"gewoon\"")) {
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral(".*")));
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral(".*")));
        }
        Field field { recordWith(QStringLiteral("kop"), storedValue), definition(QStringLiteral("kop"), settings) };
        // The factory hands out a creator function for the tag, which is called at once. The
        // widget gets no parent, so the unique_ptr owns it, also when a comparison below leaves
        // the function early.
        std::unique_ptr<QWidget> editor((*ZVWidgetFactory().factory(tag))(QString(), field.parameters()));
        auto* input = editor->findChild<ZVLocaleTextInput*>();
        QVERIFY(input);
        QCOMPARE(inputText(input, QStringLiteral("nl_NL")), dutch);
        QCOMPARE(inputText(input, QStringLiteral("en_US")), english);
        // The widget is known here merely as a QWidget, so its state interface is reached by a
        // dynamic cast. The expected side is a JsonValue holding a text: getValue has to return
        // JSON as text, not as a parsed object.
        QCOMPARE(dynamic_cast<IMetadataEditorState*>(editor.get())->getValue(), JsonValue(value));
        // The editor never writes the record itself.
        QCOMPARE(textOf(field.entity[QStringLiteral("kop")]), textOf(storedValue));
    }

    void localeEditorTypingAndLines()
    {
        // Declared before the field and the editors that report through its address, so the
        // counter outlives them.
        int changes = 0;
        Field field { recordWith(QStringLiteral("kop"), JsonValue()), definition(QStringLiteral("kop")) };
        field.changes = &changes;
        ZVMetadataEditorLocaleTextInput editor(QString(), field.parameters());
        // The single-line variant is built on a QLineEdit. Key events go straight to it, which
        // exercises the path of real typing and not that of setText.
        QLineEdit* english = editor.localeTextInput()->field(QStringLiteral("en_US"))->lineEdit();
        QVERIFY(english);
        // A new field's label is typed as it is meant, with nothing in front of it.
        QTest::keyClicks(english, QStringLiteral("Hey"));
        // One report per key: H, He, Hey. The exact value below also shows that no "--" was left
        // in the input ahead of the typed text.
        QCOMPARE(changes, 3);
        QCOMPARE(editor.getValue(), JsonValue(QStringLiteral(R"({"nl_NL":"","en_US":"Hey"})")));
        // setValue replaces both inputs without telling the owner.
        editor.setValue(QStringLiteral(R"({"en_US":"x"})"));
        // The new value has no nl_NL, and the Dutch input becomes empty; setValue does not merge
        // with what was there before.
        QCOMPARE(editor.getValue(), JsonValue(QStringLiteral(R"({"nl_NL":"","en_US":"x"})")));
        QCOMPARE(changes, 3);

        // The same parameters build the multi-line variant, so the difference in line mode comes
        // from the class and not from the definition.
        ZVMetadataEditorLocaleTextAreaInput area(QString(), field.parameters());
        QVERIFY(area.localeTextInput()->field(QStringLiteral("nl_NL"))->isMultiLine());
        QVERIFY(!editor.localeTextInput()->field(QStringLiteral("nl_NL"))->isMultiLine());
    }

    void localeEditorBorder_data()
    {
        // A table cell's input goes without a border of its own, while form and list keep it. The
        // view type travels as an int and is cast back in the test.
        QTest::addColumn<int>("viewtype");
        QTest::addColumn<bool>("border");
        QTest::newRow("form") << int(ViewType::form) << true;
        QTest::newRow("list") << int(ViewType::list) << true;
        QTest::newRow("table") << int(ViewType::table) << false;
    }

    void localeEditorBorder()
    {
        QFETCH(int, viewtype);
        QFETCH(bool, border);
        Field field { recordWith(QStringLiteral("kop"), JsonValue()), definition(QStringLiteral("kop")) };
        field.viewtype = ViewType(viewtype);
        ZVMetadataEditorLocaleTextInput editor(QString(), field.parameters());
        const ZVTextInput* dutch = editor.localeTextInput()->field(QStringLiteral("nl_NL"));
        // The Dutch input stands for the pair; its decoration is read from the decorated widget
        // inside the text input.
        QCOMPARE(dutch->decorated()->decoration().border, border);
    }

    void localeEditorDisabled()
    {
        Field field { recordWith(QStringLiteral("kop"), JsonValue()), definition(QStringLiteral("kop")) };
        // Disabled decides which widget is built. Hidden is set along with it to show that it
        // makes no difference to this display.
        field.disabled = true;
        field.hidden = true;
        int changes = 0;
        field.changes = &changes;
        ZVMetadataEditorLocaleTextInput editor(QString(), field.parameters());
        // A disabled editor creates the locale display in place of the inputs, so this accessor
        // returns null and callers have to check it.
        QVERIFY(!editor.localeTextInput());
        // Hidden does not change the locale display: both rows show the empty mark, dimmed.
        QCOMPARE(localeTexts(&editor), QStringList({ QStringLiteral("--"), QStringLiteral("--") }));
        QCOMPARE(dimmedRows(&editor), 2);
        // The "--" is display and not data: with nothing stored the editor still returns null, so
        // collecting the value does not write marks into the record.
        QVERIFY(editor.getValue().isNull());
        // Shown read-only, setValue goes into the record and the display follows.
        editor.setValue(QStringLiteral(R"({"nl_NL":"Hoi","en_US":"Hi"})"));
        QCOMPARE(field.entity.getString(QStringLiteral("kop")), QStringLiteral(R"({"nl_NL":"Hoi","en_US":"Hi"})"));
        QCOMPARE(localeTexts(&editor), QStringList({ QStringLiteral("Hoi"), QStringLiteral("Hi") }));
        QCOMPARE(editor.getValue(), JsonValue(QStringLiteral(R"({"nl_NL":"Hoi","en_US":"Hi"})")));
        // The record was written by setValue, yet nothing was counted. Changes report what the
        // user does, not values set by the program.
        QCOMPARE(changes, 0);
    }

    // Locale text viewers

    void localeViewer_data()
    {
        // "shown" has one entry per language for a form and a single entry for the other view
        // types, matching what localeTexts returns.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("viewtype");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("shown");
        const int form = int(ViewType::form);
        const int table = int(ViewType::table);
        const QString both = QStringLiteral(R"({"nl_NL":"Hoi","en_US":"Hi"})");
        QTest::newRow("nothing stored, form") << "<null>" << form << "en_US" << QStringList { "--", "--" };
        QTest::newRow("nothing stored, table") << "<null>" << table << "en_US" << QStringList { "--" };
        // The interface language is English and Dutch still comes first: rows in a form follow the
        // stored object, not the current locale.
        QTest::newRow("form rows in the stored order") << both << form << "en_US" << QStringList { "Hoi", "Hi" };
        QTest::newRow("English in a table") << both << table << "en_US" << QStringList { "Hi" };
        QTest::newRow("Dutch in a table") << both << table << "nl_NL" << QStringList { "Hoi" };
        // An empty translation counts as missing. With en_US as the locale and "" stored for it,
        // the cell shows the Dutch "Hoi" and does not stay blank.
        QTest::newRow("empty English falls back to Dutch")
            << R"({"nl_NL":"Hoi","en_US":""})" << table << "en_US" << QStringList { "Hoi" };
        // The stored mark "--" is treated like an empty text, so it does not hide a translation
        // that exists. The row also covers the grid view.
        QTest::newRow("empty mark falls back to Dutch")
            << R"({"nl_NL":"Hoi","en_US":"--"})" << int(ViewType::grid) << "en_US" << QStringList { "Hoi" };
        // A text that is not JSON is shown between question marks and not looked up as a message.
        // In a form it appears once for each of the two languages.
        QTest::newRow("plain text is no message key") << "welkom" << table << "en_US" << QStringList { "?welkom?" };
        QTest::newRow("plain text in form") << "welkom" << form << "nl_NL" << QStringList { "?welkom?", "?welkom?" };
    }

    void localeViewer()
    {
        QFETCH(QString, stored);
        QFETCH(int, viewtype);
        QFETCH(QString, locale);
        QFETCH(QStringList, shown);
        // No restoring is needed, because init sets en_US again before the next row. The locale
        // has to be set before the viewer is built, as the text is chosen by it.
        Intl::setCurrentLocale(locale);
        // JSON goes into the record as a text here, unlike with valueOf alone, which would parse
        // it. "<null>" and plain words still take the route through valueOf.
        Field field { recordWith(QStringLiteral("kop"), stored.startsWith(u'{') ? JsonValue(stored) : valueOf(stored)),
            definition(QStringLiteral("kop")) };
        field.viewtype = ViewType(viewtype);
        field.hidden = true;
        ZVMetadataViewerLocaleTextAreaInput viewer(QString(), field.parameters());
        // Hidden fields are hidden by the container; the viewer still draws.
        QCOMPARE(localeTexts(&viewer), shown);
    }

    void localeHeadingsFollowTheWindow_data()
    {
        // Both directions are tested. With one of them, a label that ignored the window could
        // still pass because its default language happened to match.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QStringList>("otherHeadings");
        QTest::newRow("Dutch window") << "nl_NL" << QStringList { "Nederlands", "Engels" } << "en_US"
                                      << QStringList { "Dutch", "English" };
        QTest::newRow("English window") << "en_US" << QStringList { "Dutch", "English" } << "nl_NL"
                                        << QStringList { "Nederlands", "Engels" };
    }
    void localeHeadingsFollowTheWindow()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, headings);
        QFETCH(QString, other);
        QFETCH(QStringList, otherHeadings);
        // The application's language is the other one: only the window tells.
        const QLocale before;
        QLocale::setDefault(QLocale(other));
        // The default locale belongs to the whole process, and a failing QCOMPARE returns at once.
        // The guard puts the old locale back on either way out; it holds a copy, so it does not
        // depend on the order of destruction.
        const auto restore = qScopeGuard([before] { QLocale::setDefault(before); });
        // Reads the headings anew at each call. The same label is questioned three times, so a
        // heading that was fixed at construction would show.
        const auto headingsOf = [](const ZVLocaleLabel* label) {
            QStringList texts;
            for (const ZVFormField* row : label->rows())
                texts << row->labelWidget()->shownText();
            return texts;
        };
        // Built inside a form that is placed in the window afterwards, as forms are.
        QWidget top;
        // Qt passes a widget's locale on to children that have none of their own, which is how the
        // label deeper in the form learns of it.
        top.setLocale(QLocale(window));
        auto* form = new QWidget;
        auto* column = new QVBoxLayout(form);
        // Created without a parent; addWidget gives it to the form, and the form later goes to the
        // window, which then owns the whole tree.
        auto* label = new ZVLocaleLabel(
            JsonObjectV2::fromJsonString(QStringLiteral(R"({"nl_NL":"Hoi","en_US":"Hi"})")), ViewType::form);
        column->addWidget(label);
        // There is no window yet, so the application's default locale decides. In the "Dutch
        // window" row that is en_US, giving "Dutch" and "English".
        QCOMPARE(headingsOf(label), otherHeadings);
        form->setParent(&top);
        // Placing the form in the window changes the inherited locale, and the existing label has
        // to translate its headings without being rebuilt: "Nederlands" and "Engels" in the Dutch
        // row.
        QCOMPARE(headingsOf(label), headings);
        // The user switches the window's language.
        top.setLocale(QLocale(other));
        QCOMPARE(headingsOf(label), otherHeadings);
    }

    void localeViewerValue()
    {
        // With nothing stored, the viewer's value is a complete JSON text with the empty mark for
        // both languages, here with English first.
        Field field { recordWith(QStringLiteral("kop"), JsonValue()), definition(QStringLiteral("kop")) };
        ZVMetadataViewerLocaleTextInput empty(QString(), field.parameters());
        QCOMPARE(empty.value(), QStringLiteral(R"({"en_US":"--","nl_NL":"--"})"));
        // JSON is taken as it stands, a list included.
        QCOMPARE(
            ZVMetadataViewerLocaleTextInput::formatJsonIntlString(QStringLiteral("[1, 2]")), QStringLiteral("[1, 2]"));
        // The viewer is built anew for each state of the record, so the check covers dimming at
        // construction. An inactive record dims both headings although the field itself is not
        // disabled.
        field.entity.setActive(0);
        ZVMetadataViewerLocaleTextInput inactive(QString(), field.parameters());
        QCOMPARE(dimmedRows(&inactive), 2);
        field.entity.setActive(1);
        ZVMetadataViewerLocaleTextInput active(QString(), field.parameters());
        QCOMPARE(dimmedRows(&active), 0);
    }

    // Workflow-select editor

    void workflowEditor_data()
    {
        // A stored choice is one text, "name,script". "offered" is the list once the server has
        // answered, "shown" the text on the closed dropdown, "value" what getValue returns,
        // written as textOf does.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("value");
        const QString script = QStringLiteral(R"({"script":"drukproef.groovy"})");
        const QStringList names { QStringLiteral("Drukproef"), QStringLiteral("Publiceren") };
        // The entry "--" is expected in front of the names when the settings allow an empty
        // choice; without that setting the list holds just the two names.
        QStringList withEmpty = names;
        withEmpty.prepend(QStringLiteral("--"));
        // Of the stored "Publiceren,oud.groovy" just the name survives. The script is taken from
        // the definition, so an outdated script is replaced when the value is collected.
        QTest::newRow("name and script round trip") << "Publiceren,oud.groovy" << script << names << "Publiceren"
                                                    << "Publiceren,drukproef.groovy";
        QTest::newRow("no script gives the bare name") << "Publiceren,oud.groovy"
                                                       << "{}" << names << "Publiceren"
                                                       << "Publiceren";
        // A name the server does not offer is still shown and returned, so opening a record does
        // not lose a workflow that has been removed. It has no entry to mark in the menu.
        QTest::newRow("name missing from the list") << "Archiveren" << script << names << "Archiveren"
                                                    << "Archiveren,drukproef.groovy";
        // "--" is no workflow, so the script is not attached: the value is "--" and not
        // "--,drukproef.groovy".
        QTest::newRow("nothing stored: -- without the script") << "<null>" << script << names << "--"
                                                               << "--";
        QTest::newRow("default value") << "<null>"
                                       << R"({"defaultValue":"Drukproef"})" << names << "Drukproef"
                                       << "Drukproef";
        QTest::newRow("empty allowed offers --") << "--"
                                                 << R"({"emptyAllowed":true,"script":"s"})" << withEmpty << "--"
                                                 << "--";
        // When empty is allowed, an empty name is returned as null although the dropdown shows
        // "--". Compare the row above, where a stored "--" is returned as it is.
        QTest::newRow("empty name with empty allowed is null") << ""
                                                               << R"({"emptyAllowed":true})" << withEmpty << "--"
                                                               << "<null>";
        // The word null counts as no value when empty is allowed. The dropdown still shows the
        // stored word.
        QTest::newRow("null text with empty allowed is null") << "null"
                                                              << R"({"emptyAllowed":true})" << withEmpty << "null"
                                                              << "<null>";
        // The blanks are ignored when the word is recognized but kept in the display. Without
        // emptyAllowed the result is an empty text and not null.
        QTest::newRow("null text without it is empty") << " null "
                                                       << "{}" << names << " null "
                                                       << "";
    }

    void workflowEditor()
    {
        QFETCH(QString, stored);
        QFETCH(QString, settings);
        QFETCH(QStringList, offered);
        QFETCH(QString, shown);
        QFETCH(QString, value);
        // Has to exist before the editor, whose request for the names starts with its
        // construction.
        WorkflowServer fixture;
        Field field { recordWith(QStringLiteral("job"), valueOf(stored)), definition(QStringLiteral("job"), settings) };
        ZVMetadataEditorWorkflowSelect editor(QString(), field.parameters());
        // Compared straight after construction, before the event loop can deliver an answer: until
        // then the list consists of "--".
        QCOMPARE(editor.workflows(), QStringList { QStringLiteral("--") });
        // Waiting runs the event loop, which the answer needs to come in. The final list may or
        // may not contain "--", depending on the settings.
        QTRY_COMPARE_WITH_TIMEOUT(editor.workflows(), offered, 5000);
        QCOMPARE(fixture.requestsTo(kWorkflowNames).size(), 1);
        auto* face = editor.dropdown()->findChild<ZVDropdownSelectedItem*>();
        QCOMPARE(face->label()->shownText(), shown);
        QCOMPARE(textOf(editor.getValue()), value);
        // The stored name is marked only when the server offers it.
        editor.dropdown()->open();
        int selected = 0;
        for (const ZVDropdownEntryData& entry : editor.dropdown()->menu()->entryData())
            selected += entry.selected ? 1 : 0;
        // For "Publiceren" one entry is marked, for "Archiveren" none. An editor without a
        // workflow is looked up as an empty text, which is not among the offered names, so zero is
        // expected there too.
        QCOMPARE(selected, offered.contains(editor.workflow().value_or(QString())) ? 1 : 0);
    }

    void workflowChoice()
    {
        WorkflowServer fixture;
        int changes = 0;
        Field field { recordWith(QStringLiteral("job"), JsonValue()),
            definition(QStringLiteral("job"), QStringLiteral(R"({"script":"run.groovy"})")) };
        field.changes = &changes;
        ZVMetadataEditorWorkflowSelect editor(QString(), field.parameters());
        // The choice below goes by position, so the names have to be there first. Size 2 also
        // tells the final list from the initial one with its single "--".
        QTRY_COMPARE_WITH_TIMEOUT(editor.workflows().size(), 2, 5000);
        editor.dropdown()->open();
        // Empty is not allowed in these settings, so the list starts with Drukproef at 0 and
        // position 1 is Publiceren.
        editor.dropdown()->menu()->choose(1);
        QCOMPARE(changes, 1);
        // The script joins the name when the value is read: "Publiceren" and the definition's
        // "run.groovy" become "Publiceren,run.groovy".
        QCOMPARE(editor.getValue(), JsonValue(QStringLiteral("Publiceren,run.groovy")));
        // The label is looked up again at each attempt, so a face that is replaced or updated a
        // little later does not break the wait.
        QTRY_COMPARE(editor.dropdown()->findChild<ZVDropdownSelectedItem*>()->label()->shownText(),
            QStringLiteral("Publiceren"));
        // The record gets the value only when the owner collects it.
        QVERIFY(field.entity[QStringLiteral("job")].isNull());
        editor.setValue(QStringLiteral("Drukproef,x"));
        // setValue takes the text as the workflow without cutting at the comma, whereas a value
        // read from the record shows its name alone. The count stays at 1: setting a value is not
        // reported as a change.
        QCOMPARE(editor.workflow(), std::optional<QString>(QStringLiteral("Drukproef,x")));
        QCOMPARE(changes, 1);
    }

    // A menu opened by a click before the names came opens again with them, and they can be chosen.
    void workflowMenuOpenedBeforeTheNames()
    {
        WorkflowServer fixture;
        Field field { recordWith(QStringLiteral("job"), JsonValue()), definition(QStringLiteral("job")) };
        ZVMetadataEditorWorkflowSelect editor(QString(), field.parameters());
        // The click and the popup need a window that is really on screen, so the test waits for
        // exposure before it sends input.
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QCOMPARE(editor.workflows(), QStringList { QStringLiteral("--") });
        // A real click and not open(), because the menu has to come back after the user's own way
        // of opening it.
        QTest::mouseClick(editor.dropdown(), Qt::LeftButton);
        QVERIFY(editor.dropdown()->isMenuOpen());
        QTRY_COMPARE_WITH_TIMEOUT(editor.workflows().size(), 2, 5000);
        // The dropdown is asked for afresh in each poll and tested for null, since the arrival of
        // the names may change it while the test is waiting.
        QVERIFY(QTest::qWaitFor([&] { return editor.dropdown() && editor.dropdown()->isMenuOpen(); }, 2000));
        // Fetched after the wait; a menu pointer taken before the names came could belong to the
        // menu that was closed.
        ZVDropdownMenu* menu = editor.dropdown()->menu();
        QCOMPARE(menu->entryData().size(), 2);
        // One more exchange with the server lets remaining events through. The menu has to stay
        // open after that and not just for a moment.
        QVERIFY(serverRoundTrip());
        QVERIFY(editor.dropdown()->isMenuOpen());
        // The menu has to be the active popup, otherwise keys typed by a user would go somewhere
        // else even though the menu is visible.
        QCOMPARE(QApplication::activePopupWidget(), menu);
        // With nothing chosen yet, the first Down reaches Drukproef and the second Publiceren;
        // Return takes it.
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        QCOMPARE(editor.workflow(), std::optional<QString>(QStringLiteral("Publiceren")));
    }

    void workflowReadOnly_data()
    {
        // Read-only display comes about in two ways, by the readOnly setting and by the field's
        // disabled flag. "shown" is the stored text in full, script included, with "--" for an
        // empty one.
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("read-only shows the script") << false << R"({"readOnly":true,"script":"new"})"
                                                    << "Drukproef,old"
                                                    << "Drukproef,old";
        QTest::newRow("disabled, empty stored") << true << "{}"
                                                << ""
                                                << "--";
    }

    void workflowReadOnly()
    {
        QFETCH(bool, disabled);
        QFETCH(QString, settings);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        WorkflowServer fixture;
        Field field { recordWith(QStringLiteral("job"), stored), definition(QStringLiteral("job"), settings) };
        field.disabled = disabled;
        ZVMetadataEditorWorkflowSelect editor(QString(), field.parameters());
        // No dropdown is built in either case, so the accessor returns null and the text sits in
        // the label named "disabledValue".
        QVERIFY(!editor.dropdown());
        auto* label = editor.findChild<ZVLabel*>(QStringLiteral("disabledValue"));
        QCOMPARE(label->shownText(), shown);
        QCOMPARE(ZVDisabled::appliedOpacity(label->textWidget()), 0.5);
        // Read-only, the value still follows the definition's script.
        QTRY_COMPARE_WITH_TIMEOUT(editor.workflows().size(), 2, 5000);
        const QString script = JsonObjectV2::fromJsonString(settings).getString(QStringLiteral("script"));
        // The expected value is worked out from the row. "Drukproef,old" with the script "new"
        // gives "Drukproef,new", while the label goes on showing "Drukproef,old". An empty stored
        // text without a script stays empty.
        const QString name = stored.section(u',', 0, 0);
        QCOMPARE(textOf(editor.getValue()), script.isEmpty() ? name : name + u',' + script);
    }

    void workflowAnswerAfterRemoval()
    {
        WorkflowServer fixture;
        Field field { recordWith(QStringLiteral("job"), QStringLiteral("Drukproef")),
            definition(QStringLiteral("job")) };
        // Created and deleted before the event loop runs, so the answer is certain to arrive after
        // the editor is gone.
        auto* editor = new ZVMetadataEditorWorkflowSelect(QString(), field.parameters());
        delete editor;
        // The request goes out although its sender no longer exists. Seeing it arrive proves that
        // there is an answer to come.
        QTRY_COMPARE_WITH_TIMEOUT(fixture.requestsTo(kWorkflowNames).size(), 1, 5000);
        // The answer finds no editor; waiting for it must not touch the removed one.
        QVERIFY(serverRoundTrip());
        QVERIFY(fixture.fatalErrors.isEmpty());
    }

    // Workflow-select viewer

    void workflowViewer_data()
    {
        // "value" is the name on the label, "title" the text meant for the tooltip. "faded"
        // concerns the label and "buttonEnabled" the button that runs the workflow, because the
        // two do not change together.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("tooltip");
        QTest::addColumn<bool>("faded");
        QTest::addColumn<bool>("buttonEnabled");
        QTest::newRow("name and script") << "Drukproef,proef.groovy"
                                         << "{}" << false << "Drukproef"
                                         << "proef.groovy" << true << false << true;
        // The name ends at the first comma and the title starts after the last one, so the middle
        // part "a" appears in neither.
        QTest::newRow("several commas") << "Drukproef,a,b.groovy"
                                        << "{}" << false << "Drukproef"
                                        << "b.groovy" << true << false << true;
        // Without a script the title falls back to the name. A tooltip that repeats the visible
        // text is left out.
        QTest::newRow("bare name has no tooltip") << "Publiceren"
                                                  << "{}" << false << "Publiceren"
                                                  << "Publiceren" << false << false << true;
        // The button is built but disabled: "--" is a display text and there is no workflow to
        // start.
        QTest::newRow("nothing stored: nothing to run") << "<null>"
                                                        << "{}" << false << "--"
                                                        << "--" << false << false << false;
        // readOnly protects the value from editing and fades the label; running the workflow
        // remains possible. The field's disabled flag in the next row switches off both.
        QTest::newRow("read-only fades, the button stays") << "Publiceren"
                                                           << R"({"readOnly":true})" << false << "Publiceren"
                                                           << "Publiceren" << false << true << true;
        QTest::newRow("disabled") << "Publiceren"
                                  << "{}" << true << "Publiceren"
                                  << "Publiceren" << false << true << false;
    }

    void workflowViewer()
    {
        QFETCH(QString, stored);
        QFETCH(QString, settings);
        QFETCH(bool, disabled);
        QFETCH(QString, value);
        QFETCH(QString, title);
        QFETCH(bool, tooltip);
        QFETCH(bool, faded);
        QFETCH(bool, buttonEnabled);
        WorkflowServer fixture;
        Field field { recordWith(QStringLiteral("job"), valueOf(stored)), definition(QStringLiteral("job"), settings) };
        // The button needs to know for which record it runs. The id is set before the viewer is
        // built, so that it can appear in the payload checked at the end.
        field.entity.put(QStringLiteral("@rid"), QStringLiteral("#31:900"));
        field.disabled = disabled;
        ZVMetadataViewerWorkflowSelect viewer(QString(), field.parameters());
        QCOMPARE(viewer.value(), value);
        QCOMPARE(viewer.title(), title);
        ZVLabel* label = valueLabel(&viewer);
        QCOMPARE(label->shownText(), value);
        // The tooltip hangs on the inner text widget and not on the label itself, so that is where
        // it has to be looked up.
        QCOMPARE(ZVTooltip::of(label->textWidget()) != nullptr, tooltip);
        QCOMPARE(ZVDisabled::appliedOpacity(label->textWidget()) < 1.0, faded);
        QVERIFY(viewer.executorButton());
        QCOMPARE(!viewer.executorButton()->isDisabledState(), buttonEnabled);
        // The owner is a JSON object written as a text. It names the record's class, its id and
        // the field the workflow came from, and its exact wording is compared.
        QCOMPARE(viewer.executorButton()->workflowPayload().getString(QStringLiteral("owner")),
            QStringLiteral("{\"@class\":\"File\",\"id\":\"#31:900\",\"jobField\":\"job\"}"));
    }

    void workflowViewerOutsideForms_data()
    {
        // In these view types the viewer shows the name without a button, so code that uses
        // executorButton() has to expect null.
        QTest::addColumn<int>("viewtype");
        QTest::newRow("table") << int(ViewType::table);
        QTest::newRow("tile") << int(ViewType::tile);
        QTest::newRow("shop") << int(ViewType::shop);
    }

    void workflowViewerOutsideForms()
    {
        QFETCH(int, viewtype);
        Field field { recordWith(QStringLiteral("job"), QStringLiteral("Drukproef,s")),
            definition(QStringLiteral("job")) };
        field.viewtype = ViewType(viewtype);
        ZVMetadataViewerWorkflowSelect viewer(QString(), field.parameters());
        QVERIFY(!viewer.executorButton());
        // The script is cut off here as in a form: "Drukproef,s" shows "Drukproef".
        QCOMPARE(valueLabel(&viewer)->shownText(), QStringLiteral("Drukproef"));
    }

    // JSON property editors

    void jsonEditorTyped_data()
    {
        // "value" is what getValue returns for the typed text, with <null> for a real null.
        // "afterRefresh" is the text in the input once the refresh button has formatted it.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("emptyAllowed");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("afterRefresh");
        // Valid JSON is returned as a parsed value, so the outer blanks disappear. Refreshing
        // indents it by two spaces per level.
        QTest::newRow("object") << R"(  {"a": {"b": 1}} )" << false << R"({"a":{"b":1}})"
                                << "{\n  \"a\": {\n    \"b\": 1\n  }\n}";
        QTest::newRow("list") << "[1, \"x\"]" << false << "[1,\"x\"]"
                              << "[\n  1,\n  \"x\"\n]";
        // The key has no quotes, so parsing fails and the input counts as plain text. Nothing is
        // lost but the blanks at both ends, and refreshing leaves the text alone.
        QTest::newRow("invalid JSON is the trimmed text") << " {a: 1} " << false << "{a: 1}"
                                                          << "{a: 1}";
        // Without emptyAllowed the mark becomes an empty text, and refreshing clears the input.
        QTest::newRow("empty mark") << " -- " << false << ""
                                    << "";
        // With emptyAllowed the mark, the word null and an empty input are three ways to say no
        // value; refreshing turns each of them into "null".
        QTest::newRow("empty mark, empty allowed") << "--" << true << "<null>"
                                                   << "null";
        QTest::newRow("null, empty allowed") << "null" << true << "<null>"
                                             << "null";
        QTest::newRow("empty, empty allowed") << "" << true << "<null>"
                                              << "null";
        // Without emptyAllowed the result is the text "null" and not a null value; textOf would
        // write the latter as "<null>".
        QTest::newRow("null without empty allowed") << "null" << false << "null"
                                                    << "null";
    }

    void jsonEditorTyped()
    {
        QFETCH(QString, typed);
        QFETCH(bool, emptyAllowed);
        QFETCH(QString, value);
        QFETCH(QString, afterRefresh);
        int changes = 0;
        // The stored "before" differs from what the rows type, so setPlainText really changes the
        // text, and at the end it shows that the record was left alone.
        Field field { recordWith(QStringLiteral("opties"), QStringLiteral("before")),
            definition(QStringLiteral("opties"),
                emptyAllowed ? QStringLiteral(R"({"emptyAllowed":true})") : QStringLiteral("{}")) };
        field.changes = &changes;
        ZVMetadataEditorJsonProperty editor(QString(), field.parameters());
        editor.textInput()->textEdit()->setPlainText(typed);
        // Replacing the whole text may be reported more than once, so the test asks for at least
        // one report and not for an exact number.
        QVERIFY(changes > 0);
        QCOMPARE(textOf(editor.getValue()), value);
        // Remembered because formatting is no edit: the refresh button rewrites the input but must
        // not report a change to the owner.
        const int reported = changes;
        QTest::mouseClick(editor.refreshButton(), Qt::LeftButton);
        QCOMPARE(editor.textInput()->text(), afterRefresh);
        QCOMPARE(changes, reported);
        QCOMPARE(field.entity.getString(QStringLiteral("opties")), QStringLiteral("before"));
    }

    void jsonEditorShown_data()
    {
        // "text" is what a freshly built editor shows for the stored value, before anything is
        // typed or refreshed.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("text");
        // The keys stay in stored order, b before a: formatting adds line breaks and blanks but
        // does not sort.
        QTest::newRow("object indented") << R"({"b": [1, 2], "a": "x"})"
                                         << "{}"
                                         << "{\n  \"b\": [\n    1,\n    2\n  ],\n  \"a\": \"x\"\n}";
        QTest::newRow("JSON text indented") << "{\"k\":true}"
                                            << "{}"
                                            << "{\n  \"k\": true\n}";
        QTest::newRow("plain text") << "gewoon"
                                    << "{}"
                                    << "gewoon";
        QTest::newRow("nothing stored") << "<null>"
                                        << "{}"
                                        << "--";
        // The default may be a JSON object in the settings and need not be a text; it is formatted
        // like a stored object.
        QTest::newRow("default object") << "<null>"
                                        << R"({"defaultValue":{"d":1}})"
                                        << "{\n  \"d\": 1\n}";
    }

    void jsonEditorShown()
    {
        QFETCH(QString, stored);
        QFETCH(QString, settings);
        QFETCH(QString, text);
        // A stored JSON text is kept as a text; the other rows hold parsed values.
        const JsonValue value = stored.startsWith(QLatin1String("{\"k\"")) ? JsonValue(stored) : valueOf(stored);
        Field field { recordWith(QStringLiteral("opties"), value), definition(QStringLiteral("opties"), settings) };
        ZVMetadataEditorJsonProperty editor(QString(), field.parameters());
        QCOMPARE(editor.textInput()->text(), text);
        QVERIFY(editor.textInput()->isMultiLine());
        // The family is asked for by name and the style hint stands behind it, so a machine
        // without that font still chooses a fixed-width one and the indentation lines up.
        QVERIFY(editor.textInput()->textEdit()->font().families().contains(QStringLiteral("RobotoMono")));
        QCOMPARE(editor.textInput()->textEdit()->font().styleHint(), QFont::Monospace);
        QCOMPARE(editor.textInput()->textEdit()->font().pixelSize(), 14);
        QVERIFY(!editor.textInput()->decorated()->decoration().border);
    }

    void jsonEditorWithoutInput()
    {
        Field field { recordWith(QStringLiteral("opties"), valueOf(R"({"a":1})")),
            definition(QStringLiteral("opties")) };
        // The flag is read at construction, which is why the second half of this test builds
        // another editor after clearing it.
        field.disabled = true;
        ZVMetadataEditorJsonProperty editor(QString(), field.parameters());
        QVERIFY(!editor.textInput());
        // A label that gets JSON draws it as a tree, so an object is recognized by its tree widget
        // and not by its text.
        QVERIFY(editor.findChild<ZVLabel*>(QStringLiteral("disabledValue"))->treeWidget());
        // The stored value itself, not a copy of it.
        QVERIFY(editor.getValue() == field.entity[QStringLiteral("opties")]);
        editor.setValue(QStringLiteral("plain"));
        // Without an input there is no place to keep an edit, so setValue writes into the record
        // itself. The label follows and changes from a tree to plain text.
        QCOMPARE(field.entity.getString(QStringLiteral("opties")), QStringLiteral("plain"));
        QCOMPARE(editor.findChild<ZVLabel*>(QStringLiteral("disabledValue"))->shownText(), QStringLiteral("plain"));

        field.disabled = false;
        ZVMetadataEditorJsonProperty enabled(QString(), field.parameters());
        enabled.setValue(valueOf(R"({"z":[true]})"));
        QCOMPARE(enabled.textInput()->text(), QStringLiteral("{\n  \"z\": [\n    true\n  ]\n}"));
        // A null set later appears as "null", whereas an editor built on a record without a value
        // starts with "--".
        enabled.setValue({});
        QCOMPARE(enabled.textInput()->text(), QStringLiteral("null"));
    }

    // The key-list reduction shared by the read-only editor and viewer.
    void itemValue_data()
    {
        // "keys" becomes the defaultValue setting, and "value" is the reduced object as compact
        // JSON. The same rows go through the rule itself, the editor and the viewer.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("value");
        const QString record = QStringLiteral(R"({"test": 123, "name": "one", "two": "three"})");
        QTest::newRow("listed keys") << record << "test;name"
                                     << R"({"test":123,"name":"one"})";
        // A comma separates keys as well as a semicolon does. Asking for name before test still
        // gives test first, because the object is walked and the list merely filters it.
        QTest::newRow("the object's own order") << record << "name,test"
                                                << R"({"test":123,"name":"one"})";
        // Keys are not trimmed: "test, name" lists "test" and " name", and the record has no key
        // that starts with a blank.
        QTest::newRow("a leading blank names another key") << record << "test, name"
                                                           << R"({"test":123})";
        // An empty list gives an empty text, not {}. Whoever shows the result therefore has to
        // deal with a value that is no JSON.
        QTest::newRow("empty key list") << record << ""
                                        << "";
        QTest::newRow("no value gives {}") << "<null>"
                                           << "test;name"
                                           << "{}";
        QTest::newRow("JSON text") << "\"{\\\"name\\\":\\\"x\\\"}\""
                                   << "name"
                                   << R"({"name":"x"})";
        // The text parses as a list, which has no keys to pick from, so the result is the empty
        // object, the same as for no value.
        QTest::newRow("text that is no object") << "\"[1]\""
                                                << "name"
                                                << "{}";
        QTest::newRow("case counts") << record << "Name"
                                     << "{}";
    }

    void itemValue()
    {
        QFETCH(QString, stored);
        QFETCH(QString, keys);
        QFETCH(QString, value);
        const JsonValue storedValue = stored.startsWith(u'"')
            ? JsonValue(JsonObjectV2::fromJsonString(u"{\"v\":" + stored + u'}').getString(QStringLiteral("v")))
            : valueOf(stored);
        Field field { recordWith(QStringLiteral("test"), storedValue),
            definition(QStringLiteral("test"), keyList(keys)) };
        // The rule is asked first and then both widgets, so a failing row tells whether the rule
        // is wrong or one of the widgets departs from it.
        QCOMPARE(JsonPropertyRules::_itemValue(field.entity, field.definition), value);
        ZVMetadataEditorReadOnlyJsonProperty editor(QString(), field.parameters());
        QCOMPARE(editor._itemValue(), value);
        ZVMetadataViewerReadOnlyJsonProperty viewer(QString(), field.parameters());
        QCOMPARE(viewer._itemValue(), value);
        // A form draws JSON as a tree.
        QCOMPARE(valueLabel(&viewer)->treeWidget() != nullptr, value.startsWith(u'{'));
        QCOMPARE(valueLabel(&editor)->treeWidget() != nullptr, value.startsWith(u'{'));
    }

    void itemValueOfBrokenText()
    {
        // The broken text begins like an object, so it is parsed and the failure is logged as two
        // critical messages. Both have to arrive, or Qt Test fails the function.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral(".*")));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral(".*")));
        Field field { recordWith(QStringLiteral("test"), QStringLiteral("{kapot")),
            definition(QStringLiteral("test"), keyList(QStringLiteral("a"))) };
        QCOMPARE(JsonPropertyRules::_itemValue(field.entity, field.definition), QStringLiteral("{}"));
    }

    void readOnlyJsonEditor()
    {
        Field field = jsonField(keyList(QStringLiteral("test;name")));
        field.hidden = true;
        ZVMetadataEditorReadOnlyJsonProperty editor(QString(), field.parameters());
        // Hidden plays no part here, and an active field is not faded.
        QVERIFY(valueLabel(&editor)->treeWidget());
        QCOMPARE(ZVDisabled::appliedOpacity(valueLabel(&editor)->treeWidget()), 1.0);
        // The key list limits the display and not the data: the editor returns the stored value
        // with "two" still in it.
        QVERIFY(editor.getValue() == field.entity[QStringLiteral("test")]);
        editor.setValue(valueOf(R"({"name":"two","x":1})"));
        // The new value has an unlisted key x. It disappears from the reduced text but stays in
        // the value, as the next comparison shows.
        QCOMPARE(editor._itemValue(), QStringLiteral(R"({"name":"two"})"));
        QCOMPARE(textOf(editor.getValue()), QStringLiteral(R"({"name":"two","x":1})"));
        // The first editor keeps the look it was built with, so a new one is needed to see the
        // fading of a disabled field.
        field.disabled = true;
        ZVMetadataEditorReadOnlyJsonProperty disabled(QString(), field.parameters());
        QCOMPARE(ZVDisabled::appliedOpacity(valueLabel(&disabled)->treeWidget()), 0.5);
    }

    // JSON property viewers

    void jsonViewerQuery_data()
    {
        // A query is a list of paths separated by ";" or ",". A slash steps into an object, and
        // the texts found are joined with ", " to make one table cell.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("cell");
        // Holds one key per kind of value: nested object, text, empty text, null, mixed list, and
        // a key that contains the path separator itself.
        const QString record = QStringLiteral(
            R"({"maat": {"breed": 210, "hoog": 297.5}, "naam": "A4", "leeg": "", "niets": null, "tags": ["x", 2, {"k": true}], "a/b": "slash"})");
        // maat/breed steps into maat and finds 210, naam is found at the top: together "210, A4".
        QTest::newRow("nested key and top-level text") << record << R"({"query":"maat/breed;naam"})"
                                                       << "210, A4";
        // A path that leads nowhere takes no place in the result, so the cell reads "A4" without a
        // leading comma.
        QTest::newRow("missing key skipped") << record << R"({"query":"maat/diep,naam"})"
                                             << "A4";
        QTest::newRow("empty text and null skipped") << record << R"({"query":"leeg;niets;naam"})"
                                                     << "A4";
        // Values that are not texts are converted: the list as [x, 2, {"k":true}], with its texts
        // unquoted, an object as compact JSON.
        QTest::newRow("real, list and object as text") << record << R"({"query":"maat/hoog;tags;maat"})"
                                                       << R"(297.5, [x, 2, {"k":true}], {"breed":210,"hoog":297.5})";
        // Quotes inside the query take the key literally. Without them a/b would mean key b inside
        // a.
        QTest::newRow("quoted key with a slash") << record << "{\"query\":\"\\\"a/b\\\"\"}"
                                                 << "slash";
        // naam holds the text "A4", which has nothing inside it; the path ends there without a
        // result and without an error.
        QTest::newRow("stepping into a text gives nothing") << record << R"({"query":"naam/x"})"
                                                            << "";
        QTest::newRow("no query") << record << "{}"
                                  << "";
        QTest::newRow("value that is no JSON") << "gewoon"
                                               << R"({"query":"naam"})"
                                               << "";
        QTest::newRow("JSON text value") << "\"{\\\"naam\\\":\\\"B5\\\"}\""
                                         << R"({"query":"naam"})"
                                         << "B5";
    }

    void jsonViewerQuery()
    {
        QFETCH(QString, stored);
        QFETCH(QString, settings);
        QFETCH(QString, cell);
        const JsonValue storedValue = stored.startsWith(u'"')
            ? JsonValue(JsonObjectV2::fromJsonString(u"{\"v\":" + stored + u'}').getString(QStringLiteral("v")))
            : valueOf(stored);
        Field field { recordWith(QStringLiteral("maten"), storedValue), definition(QStringLiteral("maten"), settings) };
        // The query applies to cells, so the viewer is built as a table cell first. The same field
        // is switched to a form further down for a second viewer.
        field.viewtype = ViewType::table;
        ZVMetadataViewerJsonProperty viewer(QString(), field.parameters());
        QCOMPARE(viewer._getPropertyValue(), cell);
        // The form shows the whole value, a tree for JSON, whatever the query.
        field.viewtype = ViewType::form;
        ZVMetadataViewerJsonProperty form(QString(), field.parameters());
        // Every stored value but the plain word "gewoon" is JSON, and that includes the JSON kept
        // as a text, which the form parses and draws as a tree.
        QCOMPARE(valueLabel(&form)->treeWidget() != nullptr, stored != QLatin1String("gewoon"));
    }

    void jsonViewerCells_data()
    {
        // "readOnly" chooses the viewer class, and "stored" tells whether the record has a value
        // at all.
        QTest::addColumn<QString>("settings");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("cell");
        // The cell follows the order of the query, two before test, giving "three, 123". The key
        // reduction in itemValue follows the object instead.
        QTest::newRow("JSON property") << R"({"query":"two;test"})" << false << true << "three, 123";
        QTest::newRow("JSON property without a match stays empty") << R"({"query":"x"})" << false << true << "";
        // In a table the read-only viewer has no separate query and uses its key list as paths:
        // test and name give "123, one".
        QTest::newRow("read-only: the key list doubles as paths")
            << keyList(QStringLiteral("test;name")) << true << true << "123, one";
        // With both settings present the query decides: the cell shows "three" from two and not
        // the 123 that defaultValue would select.
        QTest::newRow("read-only: the query wins")
            << R"({"defaultValue":"test","query":"two"})" << true << true << "three";
        // The read-only viewer marks an empty cell with "--", whereas the plain JSON viewer leaves
        // it blank when nothing matches.
        QTest::newRow("read-only without a value") << keyList(QStringLiteral("test")) << true << false << "--";
        QTest::newRow("read-only without settings") << "{}" << true << true << "--";
    }

    void jsonViewerCells()
    {
        QFETCH(QString, settings);
        QFETCH(bool, readOnly);
        QFETCH(bool, stored);
        QFETCH(QString, cell);
        Field field = jsonField(settings, ViewType::table);
        // Removes the key itself, so the viewer meets a record without the field and not one with
        // an empty value.
        if (!stored)
            field.entity.remove(QStringLiteral("test"));
        std::unique_ptr<QWidget> viewer;
        if (readOnly)
            viewer = std::make_unique<ZVMetadataViewerReadOnlyJsonProperty>(QString(), field.parameters());
        else
            viewer = std::make_unique<ZVMetadataViewerJsonProperty>(QString(), field.parameters());
        QCOMPARE(valueLabel(viewer.get())->shownText(), cell);
        // A cell shows one line of text even where a form would draw a tree.
        QVERIFY(!valueLabel(viewer.get())->treeWidget());
    }

    void jsonViewerForm()
    {
        Field field = jsonField(keyList(QStringLiteral("test;name")));
        // An inactive record fades the tree to half strength but does not change the reduced
        // value.
        field.entity.setActive(0);
        ZVMetadataViewerReadOnlyJsonProperty readOnly(QString(), field.parameters());
        QCOMPARE(readOnly._itemValue(), QStringLiteral(R"({"test":123,"name":"one"})"));
        QVERIFY(valueLabel(&readOnly)->treeWidget());
        QCOMPARE(ZVDisabled::appliedOpacity(valueLabel(&readOnly)->treeWidget()), 0.5);
        // An empty text is stored here, not null, and the viewer still answers with the mark "--".
        Field plain { recordWith(QStringLiteral("x"), QString()), definition(QStringLiteral("x")) };
        ZVMetadataViewerJsonProperty empty(QString(), plain.parameters());
        QCOMPARE(empty.value(), QStringLiteral("--"));
        // Unlike the locale viewers, this one reacts to hidden: the label exists but has no text
        // widget.
        plain.hidden = true;
        ZVMetadataViewerJsonProperty hidden(QString(), plain.parameters());
        QVERIFY(!valueLabel(&hidden)->textWidget());
    }
    // The demo record that holds one field of each kind, shown by the metadata container as a record panel does.
    void demoRecordInContainer_data()
    {
        // The same record is opened in both modes, as they build different widgets: viewers in
        // one, editors that take part in saving in the other.
        QTest::addColumn<bool>("view");
        QTest::newRow("mode edit") << false;
        QTest::newRow("mode view") << true;
    }

    void demoRecordInContainer()
    {
        QFETCH(bool, view);
        // Declared before the panel and so destroyed after it: the container is gone before the
        // session it was opened in.
        MetadataSession session;
        QVERIFY(session.logIn(QStringLiteral("demo"), QStringLiteral("demo")));
        const std::unique_ptr<ZVMetadataContainer> panel = session.panel(QStringLiteral("#31:900"),
            view ? ZVMetadataContainerMode::view : ZVMetadataContainerMode::edit, QSize(800, 1200));
        QVERIFY(panel);
        ZVMetadataContainer& container = *panel;
        // The container may build its fields again while the answers it asked for come in.
        QVERIFY(serverRoundTrip());
        // Returns the names and not just a yes or no, so a failure tells which fields are absent
        // or still show the "notImplemented" label.
        const auto missing = [&container] {
            QStringList names;
            for (const char* name : { "kopregel", "slogan", "drukworkflow", "drukopties", "productiegegevens" }) {
                auto* field = container.findChild<ZVMetadataFieldFrame*>(u"field_" + QLatin1String(name));
                if (!field || field->findChild<ZVLabel*>(QStringLiteral("notImplemented")))
                    names << QLatin1String(name);
            }
            return names;
        };
        // The function runs again at each attempt and searches the container afresh, so fields
        // that are being rebuilt may be absent for a while.
        QTRY_COMPARE(missing(), QStringList());
        if (view) {
            QVERIFY(container.findChild<ZVMetadataViewerLocaleTextInput*>());
            QVERIFY(container.findChild<ZVMetadataViewerLocaleTextAreaInput*>());
            QVERIFY(container.findChild<ZVMetadataViewerJsonProperty*>());
            QVERIFY(container.findChild<ZVMetadataViewerReadOnlyJsonProperty*>());
            auto* workflow = container.findChild<ZVMetadataViewerWorkflowSelect*>();
            QVERIFY(workflow);
            // The record's value has a script behind the name; the viewer shows the name alone,
            // and with a workflow present its button can be used.
            QCOMPARE(workflow->value(), QStringLiteral("Drukproef"));
            QVERIFY(!workflow->executorButton()->isDisabledState());
            // View mode has no editors to collect from; the rest concerns editing.
            return;
        }
        ZVMetadataContainerState* state = container.state();
        // The container may build its editors again while the store settles: ask for the current one each time.
        const auto workflowNames = [state] {
            // The cast gives null while no such editor exists. An empty list then keeps the wait
            // below going where a direct access would crash.
            auto* workflow
                = qobject_cast<ZVMetadataEditorWorkflowSelect*>(state->editorWidget(QStringLiteral("drukworkflow")));
            return workflow ? workflow->workflows() : QStringList();
        };
        // Waits for the whole list and not for its first entry, because "--" is there before the
        // server answers. Here it stays in front of the names afterwards, as it does for a field
        // that allows an empty choice.
        QTRY_COMPARE_WITH_TIMEOUT(workflowNames(),
            QStringList({ QStringLiteral("--"), QStringLiteral("Drukproef"), QStringLiteral("Publiceren") }), 5000);
        // Taken after the wait, so the text is typed into the editor that fetchData will ask and
        // not into one that has been replaced.
        auto* headline
            = qobject_cast<ZVMetadataEditorLocaleTextInput*>(state->editorWidget(QStringLiteral("kopregel")));
        QVERIFY(headline);
        // Just the English text is changed. The Dutch one comes from the record and has to
        // reappear in the collected value beside it.
        headline->localeTextInput()->field(QStringLiteral("en_US"))->setText(QStringLiteral("Spring sale"));
        QVERIFY(qobject_cast<ZVMetadataEditorLocaleTextAreaInput*>(state->editorWidget(QStringLiteral("slogan"))));
        QVERIFY(qobject_cast<ZVMetadataEditorReadOnlyJsonProperty*>(
            state->editorWidget(QStringLiteral("productiegegevens"))));
        // Collects the values from the editors, which is the point where edits that did not touch
        // the record become visible to the owner.
        const DatabaseObject values = state->fetchData();
        QCOMPARE(values.getString(QStringLiteral("kopregel")),
            QStringLiteral(R"({"nl_NL":"Voorjaarsactie","en_US":"Spring sale"})"));
        // The collected value is name and script together, although the editor's face shows the
        // name.
        QCOMPARE(values.getString(QStringLiteral("drukworkflow")), QStringLiteral("Drukproef,drukproef.groovy"));
        // The value went through the indented text of the JSON editor and comes back as parsed
        // JSON with its keys in their old order: opening a record without editing does not change
        // it.
        QCOMPARE(textOf(values[QStringLiteral("drukopties")]),
            QStringLiteral(
                R"({"papier":{"soort":"Silk","gewicht":170},"oplage":2500,"afwerking":["rillen","vouwen"]})"));
        // The read-only editor returns the complete stored value, as readOnlyJsonEditor checks, so
        // collecting the values does not cut it down to the keys on display.
        QCOMPARE(textOf(values[QStringLiteral("productiegegevens")]),
            QStringLiteral(R"({"drukker":"Drukkerij Oost","levering":"2026-03-02","interneCode":"X-17"})"));
    }
};

// Supplies main with the application object that widgets need. The moc include has to follow the
// class, because a Q_OBJECT class defined in a .cpp file gets its meta-object code from there.
QTEST_MAIN(TstMetadataLocaleWorkflowJson)
#include "tst_metadata_locale_workflow_json.moc"
