/*
 * Opens the metadata test pages on screen, changes them through their settings form, their editors
 * or a direct call of the form handler, and checks what model and rows then hold. A form change
 * writes settings and value to the page's model, each with its own notification, and the rows
 * rebuild later from the event loop. For that reason the tests call settle() between a change and
 * a look at the rows, while the model can be read at once. Helpers find rows by their label and
 * return null or a marker text when something is absent. One logged-in session serves all tests
 * and is not reset between them.
 */
#include "metadata_session.h"
#include "timer_waits.h"

#include "base/applications/zv_test_app/models/zv_test_settings_model.h"
#include "base/applications/zv_test_app/widgets/zv_test_md_page.h"
#include "base/applications/zv_test_app/widgets/zv_test_md_pages.h"
#include "base/applications/zv_test_app/widgets/zv_test_md_text_input.h"
#include "base/applications/zv_test_app/zv_placeholder_text.h"
#include "core/flux/record_store.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_check_box.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_combo_box.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_date_input.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_text_input.h"
#include "widgets/metadata/input_types/forms/zv_metadata_form.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_check_box.h"
#include "widgets/metadata/zv_metadata_container_state.h"
#include "widgets/zv_form_field.h"

#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/display/zv_text.h"
#include "pkg_widgets/input/zv_check_box.h"
#include "pkg_state_management/zv_consumer_base.h"

#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

// A settings form's state that hands back fixed settings.
class FixedFormState : public IMetadataFormState
{
public:
    explicit FixedFormState(JsonObjectV2 settings)
        : m_settings(std::move(settings))
    { }
    [[nodiscard]] JsonObjectV2 getSettings() const override { return m_settings; }
    // No validation entries: the tests that use this state are about settings alone.
    [[nodiscard]] JsonObjectV2 getInputValidation() const override { return {}; }

private:
    JsonObjectV2 m_settings;
};

// The value as JSON text that tells its kind: {"v":true}, {"v":3.0}, {"v":"3"}.
QString kindText(const JsonValue& value)
{
    // The value is wrapped in an object to get its JSON text. Comparing texts keeps 3, 3.0 and "3"
    // apart, which the typed reads of the pages must not mix up.
    JsonObjectV2 holder;
    holder.put(QStringLiteral("v"), value);
    return holder.toString();
}

// Lets queued rebuilds run.
void settle()
{
    // Several rounds, so that work queued during one round can still run in the next.
    for (int i = 0; i < 3; ++i)
        (void)timerAfter(0);
}

void click(ZVCheckBox* box)
{
    // A failing QVERIFY marks the test as failed but returns from this helper only; the calling
    // test goes on.
    QVERIFY(box && box->button());
    QTest::mouseClick(box->button(), Qt::LeftButton);
}

// The check box of a settings form's field.
ZVCheckBox* formBox(ZVTestMdPage* page, const QString& name)
{
    // Gives null as soon as one link is absent: the form, its container, the editor or the box.
    // click() reports such a null, but a caller that reads value() directly needs the field to
    // exist.
    auto* form = qobject_cast<ZVMetadataForm*>(page->form());
    QWidget* editor = form && form->container() ? form->container()->state()->editorWidget(name) : nullptr;
    return editor ? editor->findChild<ZVCheckBox*>() : nullptr;
}

// Gives null for an index past the end of the row's components and for a component of another
// type. The index is needed where a label occurs more than once: on the text page "text view" 0 is
// the plain block and 1 the type-ahead block.
template <typename T> T* shown(ZVTestMdPage* page, const QString& label, int index = 0)
{
    return qobject_cast<T*>(page->rowComponents(label).value(index));
}

// How often each row's consumer has built its component, top to bottom.
QList<int> rowBuilds(ZVTestMdPage* page)
{
    // Fields without the "row:" prefix, or whose child is not a consumer, are left out. Two
    // results can be compared entry by entry only while the page keeps the same rows.
    QList<int> builds;
    for (ZVFormField* field : page->findChildren<ZVFormField*>()) {
        auto* consumer = qobject_cast<ZVConsumerBase*>(field->child());
        if (field->objectName().startsWith(QLatin1String("row:")) && consumer)
            builds << consumer->buildCount();
    }
    return builds;
}

// A JSON tree as its rows, "key: value" each, depth first.
QString treeText(const QTreeWidgetItem* item)
{
    // Nesting is not marked in the result: an item "a" with text "x" and a child "b" with text "1"
    // gives "a: x|b: 1". An item without children gives an empty string.
    QStringList rows;
    for (int i = 0; i < item->childCount(); ++i) {
        const QTreeWidgetItem* child = item->child(i);
        rows << child->text(0) + QStringLiteral(": ") + child->text(1);
        if (child->childCount() > 0)
            rows << treeText(child);
    }
    return rows.join(u'|');
}

// What the viewer of the row draws: its label's text, or a JSON tree's rows.
QString viewerText(ZVTestMdPage* page, const QString& label, int index = 0)
{
    // "<no viewer>" keeps an absent row apart from a viewer that draws an empty text, which
    // jsonPages() expects at one point.
    auto* viewer = shown<ZVMetadataViewer>(page, label, index);
    auto* value = viewer ? viewer->findChild<ZVLabel*>(QStringLiteral("value")) : nullptr;
    if (!value)
        return QStringLiteral("<no viewer>");
    // A label that holds a tree is read through the tree's hidden root, so the top-level items
    // come first. The "tree " prefix keeps such a result from matching a plain text.
    if (const QTreeWidget* tree = value->treeWidget())
        return QStringLiteral("tree ") + treeText(tree->invisibleRootItem());
    return value->shownText();
}

// An editor that takes no input shows its value in a label named "disabledValue". Without that
// label the answer is "<input>", and that is also the answer when the row has no editor at all.
QString editorLabel(ZVTestMdPage* page, const QString& label, int index = 0)
{
    auto* editor = shown<ZVMetadataEditor>(page, label, index);
    auto* disabled = editor ? editor->findChild<ZVLabel*>(QStringLiteral("disabledValue")) : nullptr;
    return disabled ? disabled->shownText() : QStringLiteral("<input>");
}

} // namespace

// The metadata input pages of the test bench and their settings model, the pages shown on screen with the
// program's services logged in as demo against the loopback server.
class TstTestMdPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<MetadataSession> m_session;

    // Gives null when the name yields no metadata page. The fixed size gives every page the same
    // width, on which the checks of column width and line wrapping in jsonPages() depend.
    std::unique_ptr<ZVTestMdPage> open(const QString& name)
    {
        std::unique_ptr<ZVTestMdPage> page(qobject_cast<ZVTestMdPage*>(createTestMdPage(name, nullptr)));
        if (page) {
            page->resize(1300, 900);
            page->show();
            // The first builds are done before the page is handed out, so a later rowBuilds()
            // difference counts only what the test itself caused.
            settle();
        }
        return page;
    }

private slots:
    void initTestCase()
    {
        // Shared by all tests of the class: what one test stores in the session's services, such
        // as the records of suggestions(), is still there for the next.
        m_session = std::make_unique<MetadataSession>();
        QVERIFY(m_session->logIn(QStringLiteral("demo"), QStringLiteral("demo")));
    }

    void cleanupTestCase() { m_session.reset(); }

    void pageTable()
    {
        const QStringList names = testMdPageNames();
        QCOMPARE(names.size(), 20);
        QCOMPARE(names.first(), QStringLiteral("MD checkBox"));
        QCOMPARE(names.at(8), QStringLiteral("MD integerCheckbox"));
        QCOMPARE(names.last(), QStringLiteral("MD workflowSelect"));
        // Names are matched by case. The page is listed with a small "b" in "Checkbox", its class
        // is spelled with a capital one, and its logger category again with a small one; the
        // checks below hold all three spellings.
        QVERIFY(!createTestMdPage(QStringLiteral("MD integerCheckBox"), nullptr));
        std::unique_ptr<QWidget> page(createTestMdPage(QStringLiteral("MD integerCheckbox"), nullptr));
        QCOMPARE(QString::fromLatin1(page->metaObject()->className()), QStringLiteral("ZVTestMdIntegerCheckBox"));
        QCOMPARE(QString::fromLatin1(qobject_cast<ZVTestMdPage*>(page.get())->logger().categoryName()),
            QStringLiteral("ZVTestMdIntegerCheckbox"));
    }

    void settingsModel_data()
    {
        // A write is "value " plus JSON text, "settings " plus a JSON object, or "dispose".
        QTest::addColumn<QStringList>("writes");
        QTest::addColumn<int>("notifications");
        // What the first listener call saw: the settings' JSON and the value's.
        QTest::addColumn<QString>("firstSeen");
        QTest::newRow("nothing written") << QStringList() << 0 << QString();
        // The model does not compare old and new: writing an equal value or equal settings
        // notifies again, so two writes give two calls.
        QTest::newRow("the same value twice") << QStringList { "value 1", "value 1" } << 2 << R"({}|{"v":1})";
        QTest::newRow("the same settings twice") << QStringList { "settings {}", "settings {}" } << 2 << R"({}|{"v":null})";
        // The first call comes from the settings write, when the value is still null. A listener
        // can thus see new settings beside an old value.
        QTest::newRow("settings, then value") << QStringList { R"(settings {"a":1})", "value 2" } << 2
                                              << R"({"a":1}|{"v":null})";
        // After dispose() writes no longer reach the listener, so the count stays 0 and nothing is
        // seen.
        QTest::newRow("after dispose") << QStringList { "dispose", "value 1", "settings {}" } << 0 << QString();
    }

    void settingsModel()
    {
        QFETCH(QStringList, writes);
        QFETCH(int, notifications);
        QFETCH(QString, firstSeen);
        ZVTestSettingsModel model;
        QVERIFY(model.settings().isEmpty());
        QVERIFY(model.value().isNull());
        int calls = 0;
        QString seen;
        // Only the first call records what it sees, and it reads the model during the signal. This
        // proves that the model stores the new data before it notifies.
        connect(&model, &ZVChangeNotifier::changed, this, [&] {
            if (calls++ == 0)
                seen = model.settings().toString() + u'|' + kindText(model.value());
        });
        // The text after "value " is put into a small object and read back, so "value 1" becomes
        // the number 1. mid(6) and mid(9) skip the words "value " and "settings " with their
        // space.
        for (const QString& write : writes) {
            if (write == QLatin1String("dispose"))
                model.dispose();
            else if (write.startsWith(QLatin1String("value ")))
                model.setValue(JsonObjectV2::fromJsonString(QStringLiteral("{\"v\":") + write.mid(6) + u'}')[QStringLiteral("v")]);
            else
                model.setSettings(JsonObjectV2::fromJsonString(write.mid(9)));
        }
        QCOMPARE(calls, notifications);
        QCOMPARE(seen, firstSeen);
    }

    // Every page reads the form's settings with its own typed read; the model notifies twice.
    void defaultValueAfterFormChange_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("value");
        QTest::newRow("checkBox true") << "MD checkBox" << R"({"defaultValue":true})" << R"({"v":true})";
        // The text "true" is not a boolean, so the typed read falls back to false, as it does for
        // a missing key.
        QTest::newRow("checkBox text") << "MD checkBox" << R"({"defaultValue":"true"})" << R"({"v":false})";
        QTest::newRow("checkBox missing") << "MD checkBox" << R"({})" << R"({"v":false})";
        QTest::newRow("comboBox") << "MD comboBox" << R"({"defaultValue":"n_v_t"})" << R"({"v":"n_v_t"})";
        QTest::newRow("comboBox null") << "MD comboBox" << R"({"defaultValue":null})" << R"({"v":""})";
        // The integer 3 comes back as the decimal 3.0, while the text "4" in the next row is not
        // parsed and gives 0.0.
        QTest::newRow("currency integer") << "MD currencyInput" << R"({"defaultValue":3})" << R"({"v":3.0})";
        QTest::newRow("currency text") << "MD currencyInput" << R"({"defaultValue":"4"})" << R"({"v":0.0})";
        QTest::newRow("date") << "MD dateInput" << R"({"defaultValue":1700000000000})" << R"({"v":1700000000000})";
        // A decimal is not cut down to an integer: 2.5 gives 0 and not 2. The row "integer
        // decimal" holds the same for 7.5.
        QTest::newRow("date decimal") << "MD dateInput" << R"({"defaultValue":2.5})" << R"({"v":0})";
        QTest::newRow("email") << "MD emailInput" << R"({"defaultValue":"x@example.com"})" << R"({"v":"x@example.com"})";
        QTest::newRow("fileLink cleared") << "MD fileLink" << R"({"defaultValue":null})" << R"({"v":""})";
        QTest::newRow("float integer") << "MD floatInput" << R"({"defaultValue":2})" << R"({"v":2.0})";
        QTest::newRow("float text") << "MD floatInput" << R"({"defaultValue":"x"})" << R"({"v":0.0})";
        QTest::newRow("folderLink") << "MD folderLink" << R"({"defaultValue":"#9:9"})" << R"({"v":"#9:9"})";
        QTest::newRow("integerCheckbox") << "MD integerCheckbox" << R"({"defaultValue":1})" << R"({"v":1})";
        // A boolean is not an integer for this page, so true gives 0 and not 1.
        QTest::newRow("integerCheckbox bool") << "MD integerCheckbox" << R"({"defaultValue":true})" << R"({"v":0})";
        QTest::newRow("integer decimal") << "MD integerInput" << R"({"defaultValue":7.5})" << R"({"v":0})";
        // This page takes its value from "query" and ignores "defaultValue"; the read-only variant
        // further down does use "defaultValue".
        QTest::newRow("jsonProperty reads query") << "MD jsonProperty" << R"({"defaultValue":"a","query":"name"})"
                                                  << R"({"v":"name"})";
        QTest::newRow("localeTextAreaInput") << "MD localeTextAreaInput" << R"({"defaultValue":"x"})" << R"({"v":"x"})";
        QTest::newRow("localeTextInput") << "MD localeTextInput" << R"({})" << R"({"v":""})";
        QTest::newRow("readOnlyJsonProperty") << "MD readOnlyJsonProperty" << R"({"defaultValue":"name"})"
                                              << R"({"v":"name"})";
        QTest::newRow("shopTrunkOrderButton") << "MD shopTrunkOrderButton" << R"({"defaultValue":"#1:2"})"
                                              << R"({"v":"#1:2"})";
        // Both stock item pages read "value". The "defaultValue" beside it is there to show that
        // it is not picked up.
        QTest::newRow("stockItem reads value") << "MD stockItem" << R"({"value":"doos","defaultValue":"kist"})"
                                               << R"({"v":"doos"})";
        QTest::newRow("stockItemViewer") << "MD stockItemViewer" << R"({"value":"dozijn"})" << R"({"v":"dozijn"})";
        // The text read goes the other way from the number reads: it turns the number 5 into "5"
        // instead of falling back to an empty text.
        QTest::newRow("textArea number") << "MD textArea" << R"({"defaultValue":5})" << R"({"v":"5"})";
        QTest::newRow("textInput") << "MD textInput" << R"({"defaultValue":"abc"})" << R"({"v":"abc"})";
        QTest::newRow("workflowSelect") << "MD workflowSelect" << R"({"defaultValue":"A,b.js"})" << R"({"v":"A,b.js"})";
    }

    void defaultValueAfterFormChange()
    {
        QFETCH(QString, page);
        QFETCH(QString, settings);
        QFETCH(QString, value);
        std::unique_ptr<ZVTestMdPage> shownPage = open(page);
        QVERIFY(shownPage);
        QVERIFY(shownPage->formChangedHandler());
        int notifications = 0;
        connect(shownPage->model(), &ZVChangeNotifier::changed, this, [&] { ++notifications; });
        // Taken after open() has settled, as the starting point for the rebuild count.
        const QList<int> before = rowBuilds(shownPage.get());
        FixedFormState state(JsonObjectV2::fromJsonString(settings));
        // The handler is called directly, without a container. The state lives on this stack
        // frame, and the notifications are counted as soon as the call returns.
        shownPage->formChangedHandler()(nullptr, &state);
        QCOMPARE(notifications, 2);
        settle();
        // Both notifications give one rebuild of each row.
        QList<int> once = before;
        // One more build for each row, so counts of 1 and 1 must become 2 and 2. A rebuild for
        // each of the two notifications would give 3 and 3.
        for (int& builds : once)
            ++builds;
        QCOMPARE(rowBuilds(shownPage.get()), once);
        // The expected text goes through the same parser and writer, so spacing in the test row
        // plays no part.
        QCOMPARE(shownPage->model()->settings().toString(), JsonObjectV2::fromJsonString(settings).toString());
        QCOMPARE(kindText(shownPage->model()->value()), value);
        // The text page has four more models beside its own, and the form's value has to reach
        // each of them.
        if (auto* textPage = qobject_cast<ZVTestMdTextInput*>(shownPage.get()))
            for (ZVTestSettingsModel* block : { textPage->textInputModel(), textPage->textInputTypeaheadModel(),
                     textPage->textInputPasswordModel(), textPage->textInputUuidModel() })
                QCOMPARE(kindText(block->value()), value);
    }

    void checkBoxEditorAndForm()
    {
        std::unique_ptr<ZVTestMdPage> page = open(QStringLiteral("MD checkBox"));
        QVERIFY(page);
        // Gives the ticks in the order plain input, viewer, disabled viewer, disabled input. An
        // absent component counts as 0, so a row of ones also proves that all four exist, while a
        // row of zeros does not.
        auto rowsTicked = [&] {
            QStringList ticks;
            auto* editor = shown<ZVMetadataEditorCheckBox>(page.get(), QStringLiteral("plain input"));
            ticks << QString::number(editor && editor->isChecked());
            for (const QString& label : { QStringLiteral("viewer"), QStringLiteral("viewer (disabled)") }) {
                auto* viewer = shown<ZVMetadataViewerCheckBox>(page.get(), label);
                ticks << QString::number(viewer && viewer->checked());
            }
            auto* disabled = shown<ZVMetadataEditorCheckBox>(page.get(), QStringLiteral("plain input (disabled)"));
            ticks << QString::number(disabled && disabled->isChecked());
            return ticks.join(u' ');
        };
        QCOMPARE(rowsTicked(), QStringLiteral("1 1 1 1"));
        // The disabled row takes no input.
        QVERIFY(!shown<ZVMetadataEditorCheckBox>(page.get(), QStringLiteral("plain input (disabled)"))->checkBox());

        // A click in the editor changes the model's value and not the form: the rows follow, while
        // the form's "defaultValue" box stays ticked.
        click(shown<ZVMetadataEditorCheckBox>(page.get(), QStringLiteral("plain input"))->checkBox());
        settle();
        QCOMPARE(kindText(page->model()->value()), QStringLiteral(R"({"v":false})"));
        QCOMPARE(rowsTicked(), QStringLiteral("0 0 0 0"));
        QVERIFY(formBox(page.get(), QStringLiteral("defaultValue"))->value());

        // Any form change brings back the form's default value.
        click(formBox(page.get(), QStringLiteral("batchEditable")));
        settle();
        QCOMPARE(kindText(page->model()->value()), QStringLiteral(R"({"v":true})"));
        QCOMPARE(rowsTicked(), QStringLiteral("1 1 1 1"));
        QCOMPARE(page->model()->settings().getBoolean(QStringLiteral("batchEditable")), true);

        // The enabled editor is keyed by the test value: a new one shows the new default.
        QPointer<QWidget> before = page->rowComponents(QStringLiteral("plain input")).value(0);
        click(formBox(page.get(), QStringLiteral("defaultValue")));
        settle();
        QCOMPARE(rowsTicked(), QStringLiteral("0 0 0 0"));
        QVERIFY(before.isNull() || before != page->rowComponents(QStringLiteral("plain input")).value(0));

        // A new page starts again from its own settings and value.
        page = open(QStringLiteral("MD checkBox"));
        QCOMPARE(page->model()->settings().toString(), QStringLiteral(R"({"defaultValue":true})"));
        QCOMPARE(rowsTicked(), QStringLiteral("1 1 1 1"));
    }

    void integerCheckBoxKeepsItsEditor()
    {
        std::unique_ptr<ZVTestMdPage> page = open(QStringLiteral("MD integerCheckbox"));
        QVERIFY(page);
        // Kept for an identity check: the test expects this very widget to be in the row after the
        // rebuild.
        QWidget* plain = page->rowComponents(QStringLiteral("plain input")).value(0);
        QVERIFY(qobject_cast<ZVMetadataEditorCheckBox*>(plain)->isChecked());
        // The page starts with the editor ticked while the form's box is not, so value and form
        // disagree until the first form change.
        QVERIFY(!formBox(page.get(), QStringLiteral("defaultValue"))->value());

        click(formBox(page.get(), QStringLiteral("batchEditable")));
        settle();
        // A change to another field still sends the whole form, and its unticked default replaces
        // the value with 0.
        QCOMPARE(kindText(page->model()->value()), QStringLiteral(R"({"v":0})"));
        QCOMPARE(page->rowComponents(QStringLiteral("plain input")).value(0), plain);
        // The enabled editor keeps its own tick although the value is now 0. The viewers and the
        // disabled editor are drawn from the value and lose theirs, unlike the checkBox page,
        // where all four rows follow.
        QVERIFY(qobject_cast<ZVMetadataEditorCheckBox*>(plain)->isChecked());
        QVERIFY(!shown<ZVMetadataViewerCheckBox>(page.get(), QStringLiteral("viewer"))->checked());
        QVERIFY(!shown<ZVMetadataViewerCheckBox>(page.get(), QStringLiteral("viewer (disabled)"))->checked());
        QVERIFY(!shown<ZVMetadataEditorCheckBox>(page.get(), QStringLiteral("plain input (disabled)"))->isChecked());
    }

    void comboBoxChoice()
    {
        std::unique_ptr<ZVTestMdPage> page = open(QStringLiteral("MD comboBox"));
        QVERIFY(page);
        // The value is a code and the rows show its label: "houten_planken" is drawn as "Houten
        // planken" and "n_v_t" as "n.v.t.".
        for (const QString& label : { QStringLiteral("viewer"), QStringLiteral("viewer (disabled)") })
            QCOMPARE(viewerText(page.get(), label), QStringLiteral("Houten planken"));
        auto* plain = shown<ZVMetadataEditorComboBox>(page.get(), QStringLiteral("plain input"));
        QCOMPARE(plain->shownLabel(), QStringLiteral("Houten planken"));
        plain->choose(QStringLiteral("n_v_t"));
        settle();
        QCOMPARE(kindText(page->model()->value()), QStringLiteral(R"({"v":"n_v_t"})"));
        for (const QString& label : { QStringLiteral("viewer"), QStringLiteral("viewer (disabled)") })
            QCOMPARE(viewerText(page.get(), label), QStringLiteral("n.v.t."));
        QCOMPARE(shown<ZVMetadataEditorComboBox>(page.get(), QStringLiteral("plain input (disabled)"))->shownLabel(),
            QStringLiteral("n.v.t."));
        // The choice came from this editor, and the rebuild it caused must leave the same widget
        // in place.
        QCOMPARE(shown<ZVMetadataEditorComboBox>(page.get(), QStringLiteral("plain input")), plain);
        // A choice changes the value alone; the default in the settings stays as it was.
        QCOMPARE(page->model()->settings().getString(QStringLiteral("defaultValue")), QStringLiteral("houten_planken"));
    }

    void dateInputClear()
    {
        std::unique_ptr<ZVTestMdPage> page = open(QStringLiteral("MD dateInput"));
        QVERIFY(page);
        // "--" stands for no date, which is how the page starts and what it returns to after
        // clearing.
        for (const QString& label : { QStringLiteral("viewer"), QStringLiteral("viewer (disabled)") })
            QCOMPARE(viewerText(page.get(), label), QStringLiteral("--"));
        // 86400000 milliseconds is one day after the epoch, a value that cannot be taken for the 0
        // of an empty date.
        FixedFormState day(JsonObjectV2::fromJsonString(QStringLiteral(R"({"defaultValue":86400000})")));
        page->formChangedHandler()(nullptr, &day);
        settle();
        const QString shownDate = viewerText(page.get(), QStringLiteral("viewer"));
        // The exact date text is not fixed here, only that there is one and that both viewers
        // agree on it.
        QVERIFY(shownDate != QLatin1String("--"));
        QCOMPARE(viewerText(page.get(), QStringLiteral("viewer (disabled)")), shownDate);
        auto* plain = shown<ZVMetadataEditorDateInput>(page.get(), QStringLiteral("plain input"));
        QCOMPARE(plain->timestamp(), 86400000);
        // The disabled editor may either have no clear button or have one that is disabled.
        QVERIFY(!shown<ZVMetadataEditorDateInput>(page.get(), QStringLiteral("plain input (disabled)"))->clearButton()
                || !shown<ZVMetadataEditorDateInput>(page.get(), QStringLiteral("plain input (disabled)"))->clearButton()->isEnabled());

        // Calls the clear handler directly instead of clicking the button. Clearing writes the
        // number 0 and not null.
        plain->_ON_Clear();
        settle();
        QCOMPARE(kindText(page->model()->value()), QStringLiteral(R"({"v":0})"));
        for (const QString& label : { QStringLiteral("viewer"), QStringLiteral("viewer (disabled)") })
            QCOMPARE(viewerText(page.get(), label), QStringLiteral("--"));
        // The editor is looked up again, since the rebuild may have put another widget in the row.
        QCOMPARE(shown<ZVMetadataEditorDateInput>(page.get(), QStringLiteral("plain input"))->timestamp(), 0);
    }

    // Typing changes only the block of its model; the form's settings reach every block.
    void textInputBlocks()
    {
        std::unique_ptr<ZVTestMdPage> page = open(QStringLiteral("MD textInput"));
        QVERIFY(page);
        const QString uuid = QStringLiteral("660e6f30-991f-11eb-8f0a-dbf23a9bd28c");
        QCOMPARE(viewerText(page.get(), QStringLiteral("text view"), 0), QStringLiteral("Text"));
        QCOMPARE(viewerText(page.get(), QStringLiteral("text view"), 1), QStringLiteral("Typeahead"));
        // The password viewer draws "//" here and also after the form has emptied the value, so
        // its text tells nothing about the value.
        QCOMPARE(viewerText(page.get(), QStringLiteral("password view")), QStringLiteral("//"));
        QCOMPARE(viewerText(page.get(), QStringLiteral("uuid view")), uuid);

        auto* plain = shown<ZVMetadataEditorTextInput>(page.get(), QStringLiteral("plain input"));
        auto* line = plain->findChild<QLineEdit*>();
        QVERIFY(line);
        // Selects the starting text, so that the typed one replaces it instead of being added to
        // it.
        line->selectAll();
        QTest::keyClicks(line, QStringLiteral("Hello"));
        settle();
        // The three places of the first block follow the typing, while the type-ahead and uuid
        // blocks keep their texts.
        QCOMPARE(viewerText(page.get(), QStringLiteral("text view"), 0), QStringLiteral("Hello"));
        QCOMPARE(viewerText(page.get(), QStringLiteral("text view (disabled)"), 0), QStringLiteral("Hello"));
        QCOMPARE(editorLabel(page.get(), QStringLiteral("plain input (disabled)")), QStringLiteral("Hello"));
        QCOMPARE(viewerText(page.get(), QStringLiteral("text view"), 1), QStringLiteral("Typeahead"));
        QCOMPARE(viewerText(page.get(), QStringLiteral("uuid view")), uuid);
        // Keyed by the settings, the editor keeps its input.
        QCOMPARE(shown<ZVMetadataEditorTextInput>(page.get(), QStringLiteral("plain input")), plain);

        // "Read-only" in the form: every editor shows a label, and every block holds the form's empty default.
        click(formBox(page.get(), QStringLiteral("readOnly")));
        settle();
        for (const QString& label : { QStringLiteral("plain input"), QStringLiteral("plain input with type-ahead"),
                 QStringLiteral("password input"), QStringLiteral("uuid input") })
            QVERIFY2(editorLabel(page.get(), label) != QLatin1String("<input>"), qPrintable(label));
        // The form's default is empty, which the text and uuid viewers draw as "--"; the typed
        // "Hello" is gone with it.
        QCOMPARE(viewerText(page.get(), QStringLiteral("text view"), 0), QStringLiteral("--"));
        QCOMPARE(viewerText(page.get(), QStringLiteral("uuid view")), QStringLiteral("--"));
        QCOMPARE(viewerText(page.get(), QStringLiteral("password view")), QStringLiteral("//"));
    }

    // The form's settings go to the page model and then, as deep copies with its value, to the blocks in this order.
    void textInputCopyOrder()
    {
        std::unique_ptr<ZVTestMdPage> page = open(QStringLiteral("MD textInput"));
        auto* textPage = qobject_cast<ZVTestMdTextInput*>(page.get());
        QVERIFY(textPage);
        // The order in this list does not matter for the result: the names are collected as the
        // signals arrive.
        const QList<std::pair<QString, ZVTestSettingsModel*>> models { { "page", page->model() },
            { "text", textPage->textInputModel() }, { "typeahead", textPage->textInputTypeaheadModel() },
            { "password", textPage->textInputPasswordModel() }, { "uuid", textPage->textInputUuidModel() } };
        QStringList order;
        // The name is copied into the lambda by an init-capture, since C++17 does not let a lambda
        // capture a structured binding itself.
        for (const auto& [name, model] : models)
            connect(model, &ZVChangeNotifier::changed, this, [&order, name = name] { order << name; });
        FixedFormState state(JsonObjectV2::fromJsonString(QStringLiteral(R"({"defaultValue":"x","readOnly":false})")));
        page->formChangedHandler()(nullptr, &state);
        // Each name comes twice in a row, once for the settings and once for the value, so a model
        // is finished before the next one starts. The password block comes before the type-ahead
        // one.
        QCOMPARE(order.join(u' '),
            QStringLiteral("page page text text password password typeahead typeahead uuid uuid"));
        for (const auto& [name, model] : models) {
            QCOMPARE(model->settings().toString(), QStringLiteral(R"({"defaultValue":"x","readOnly":false})"));
            QCOMPARE(kindText(model->value()), QStringLiteral(R"({"v":"x"})"));
            // The texts are equal and yet == must be false: it tells the objects apart and not
            // their contents. A block sharing the page's object would fail here.
            if (model != page->model())
                QVERIFY2(!(model->settings() == page->model()->settings()), qPrintable(name));
        }
    }

    void suggestions_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("Lab") << "Lab" << QStringList { "Label", "Labels" };
        QTest::newRow("Label") << "Label" << QStringList { "Label", "Labels" };
        // A text whose only match is the same name offers nothing. "Label" is still offered for
        // "Label", because "Labels" matches too.
        QTest::newRow("Labels alone") << "Labels" << QStringList();
        QTest::newRow("case counts") << "lab" << QStringList();
        // A match may lie inside a name: "rice" is found in "Price".
        QTest::newRow("rice") << "rice" << QStringList { "Price" };
    }

    void suggestions()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, offered);
        auto& records = ServiceRegistry::get<RecordStore>();
        // Counts up to give the three definitions different record ids, #41:4100 to #41:4102.
        int at = 4100;
        for (const QString& name : { QStringLiteral("Label"), QStringLiteral("Labels"), QStringLiteral("Price") }) {
            DatabaseObject definition = DatabaseObject::forKlass(QStringLiteral("MetadataDefinition"));
            definition.put(QStringLiteral("@rid"), QStringLiteral("#41:") + QString::number(at++));
            definition.setName(name);
            // Storing is asynchronous. Each record is awaited for up to five seconds, so all three
            // are in the cache before the first question.
            QFuture<void> stored = records.actions.store.call(definition);
            QVERIFY(QTest::qWaitFor([&] { return stored.isFinished(); }, 5000));
        }
        QFuture<QStringList> answer = ZVTestMdTextInput::_CB_Suggestions(typed);
        // The answer has to be there at once: the names come from the cache, with no wait in
        // between.
        QVERIFY(answer.isFinished());
        // In the cache's order, which is not the order of storing.
        QStringList result = answer.result();
        result.sort();
        QCOMPARE(result, offered);
        // The empty text offers every cached name.
        QCOMPARE(ZVTestMdTextInput::_CB_Suggestions(QString()).result(), records.fetchAllNames());
    }

    void jsonPages()
    {
        std::unique_ptr<ZVTestMdPage> page = open(QStringLiteral("MD jsonProperty"));
        QVERIFY(page);
        QCOMPARE(viewerText(page.get(), QStringLiteral("table, tile viewer")), QStringLiteral("123, one"));
        // The table look takes the width it is given: the row gives it the value column, the text fits.
        const ZVLabel* cell = shown<ZVMetadataViewer>(page.get(), QStringLiteral("table, tile viewer"))->label();
        // A label either paints its text itself or leaves it to a text widget, and the width
        // available is taken from the one in use.
        const int room = cell->paintsText() ? cell->contentsRect().width() : cell->textWidget()->width();
        QVERIFY(room >= cell->fontMetrics().horizontalAdvance(cell->shownText()));
        // A label longer than its column goes on over two lines.
        const auto* rowLabel = page->findChild<ZVFormField*>(QStringLiteral("row:table, tile viewer (disabled)"))
                                   ->findChild<ZVLabel*>(QStringLiteral("formFieldLabel"));
        QVERIFY(rowLabel && rowLabel->textWidget());
        // One and a half line heights separate one line from two: at a line spacing of 20 the
        // limit is 30, which one line of about 20 stays under and two lines of about 40 exceed.
        QVERIFY(rowLabel->textWidget()->height() > rowLabel->textWidget()->fontMetrics().lineSpacing() * 3 / 2);
        // The page gets a copy of its own settings, so nothing changes but the value: it is read
        // anew from them, and the viewer goes from "123, one" to an empty text.
        FixedFormState state(page->model()->settings().clone());
        page->formChangedHandler()(nullptr, &state);
        settle();
        QCOMPARE(viewerText(page.get(), QStringLiteral("table, tile viewer")), QString());

        page = open(QStringLiteral("MD readOnlyJsonProperty"));
        QVERIFY(page);
        QCOMPARE(viewerText(page.get(), QStringLiteral("table, tile viewer")), QStringLiteral("123, one"));
        // Kept to show below that the form viewer does not follow the new value, whereas both
        // table viewers do.
        const QString formViewer = viewerText(page.get(), QStringLiteral("form, fabric viewer"));
        // With "name" as the value the table viewers show only that property: "123, one" becomes
        // "one".
        FixedFormState name(JsonObjectV2::fromJsonString(QStringLiteral(R"({"defaultValue":"name"})")));
        page->formChangedHandler()(nullptr, &name);
        settle();
        QCOMPARE(viewerText(page.get(), QStringLiteral("table, tile viewer")), QStringLiteral("one"));
        QCOMPARE(viewerText(page.get(), QStringLiteral("table, tile viewer (disabled)")), QStringLiteral("one"));
        QCOMPARE(viewerText(page.get(), QStringLiteral("form, fabric viewer")), formViewer);
    }

    void placeholderText()
    {
        const QString first = ZVPlaceholderText::paragraphs(2, 60);
        const QStringList paragraphs = first.split(QStringLiteral("\n\n"));
        QCOMPARE(paragraphs.size(), 2);
        // The 60 words are the total of both paragraphs, not the count of each. Splitting at any
        // white space also covers the blank line between them.
        QCOMPARE(first.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size(), 60);
        for (const QString& paragraph : paragraphs) {
            // at(0) needs a paragraph that is not empty, so an empty one would break off here
            // instead of failing the comparison.
            QVERIFY(paragraph.at(0).isUpper());
            QVERIFY(paragraph.endsWith(u'.'));
        }
    }
};

QTEST_MAIN(TstTestMdPages)
#include "tst_test_md_pages.moc"
