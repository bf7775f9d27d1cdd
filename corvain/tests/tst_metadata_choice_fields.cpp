/*
 * Tests the editors and viewers for choice fields, check boxes and combo boxes, by building them
 * on a small record and definition and comparing what they show with what they report. The cases
 * follow a value through its life: read from the record or the default, set from outside, then
 * changed by mouse or keyboard. A counter and a callback on the field record whether a change was
 * reported. A recurring rule is that showing or setting a value leaves the record alone, while a
 * choice made in the combo box writes it. Labels depend on the locale, which init() puts back to
 * English before each test.
 */
#include "metadata_fields.h"

#include "widgets/metadata/input_types/editors/zv_metadata_editor_check_box.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_combo_box.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_integer_check_box.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_check_box.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_combo_box.h"
#include "widgets/zv_boolean_viewer.h"

#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/display/zv_disabled.h"
#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/dropdown/zv_dropdown.h"
#include "pkg_widgets/input/zv_check_box.h"

#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace MetadataFields;

namespace {

// The tags that Field::make() turns into widgets. Several tests also compare with them to choose
// between a boolean and an integer value.
const QString kCheckBox = QStringLiteral("zv-metadata-editor-check-box");
const QString kIntegerCheckBox = QStringLiteral("zv-metadata-editor-integer-check-box");

// The paper options in stored order: sort keys "2", "10", "2" and an inactive "3", labels in both languages.
QString paperOptions()
{
    // The options are chosen to collide. Two share sort key "2", so their label decides the order.
    // "10" comes before "2" as text. "oud" is inactive and must not be offered, and "XL" is the
    // one value with capitals, which matters when a text is matched.
    return QStringLiteral("["
                          R"({"key": "k1", "sortKey": "2", "active": true, "value": "glans", "label": {"nl_NL": "Glanzend", "en_US": "Gloss"}},)"
                          R"({"key": "k2", "sortKey": "10", "active": true, "value": "mat", "label": {"nl_NL": "Mat", "en_US": "Matt"}},)"
                          R"({"key": "k3", "sortKey": "2", "active": true, "value": "bio", "label": {"nl_NL": "Biologisch", "en_US": "Organic"}},)"
                          R"({"key": "k4", "sortKey": "3", "active": false, "value": "oud", "label": {"nl_NL": "Gerecycled", "en_US": "Recycled"}},)"
                          R"({"key": "k5", "sortKey": "4", "active": true, "value": "XL", "label": {"nl_NL": "Extra groot", "en_US": "Extra large"}})"
                          "]");
}

// The extra members are given without braces, as in "emptyAllowed": true, and are put behind the
// options. The comma is added only when there is something to add, because a comma before the
// closing brace would make the JSON invalid.
QString paperSettings(const QString& extra = QString())
{
    return QStringLiteral(R"({"objects": %1%2})").arg(paperOptions(), extra.isEmpty() ? QString() : u',' + extra);
}

// Keeps the order of the list, which comboOrder() relies on.
QStringList valuesOf(const QList<DataObject>& options)
{
    QStringList values;
    for (const DataObject& option : options)
        values << option.value;
    return values;
}

// Finds the mark that takes the place of the check box when the value cannot be edited. The result
// is null when there is no such child, as with an editable box.
ZVBooleanViewer* markOf(QWidget* component)
{
    return component->findChild<ZVBooleanViewer*>(QStringLiteral("mark"));
}

} // namespace

// The check-box and combo-box editors and viewers on their own, as the container makes them by tag.
class TstMetadataChoiceFields : public QObject
{
    Q_OBJECT

    LocaleModelFixture m_locale;

private slots:
    void initTestCase() { m_locale.setUp(); }

    void cleanupTestCase() { m_locale.tearDown(); }

    // Runs before each data row. Some combo rows switch to Dutch, and without this the next row
    // would start in that language. It needs the model, so setUp() has to come first.
    void init() { m_locale.model->setLocale(QStringLiteral("en_US")); }

    // The stored column is read by cell(). As the row names tell, "<null>" is nothing stored,
    // "text:ja" is the text ja, and the rest is the plain value.
    void checkBoxInitialValue_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("value");
        // The editor reports the default as its value at once, although the record still holds
        // nothing.
        QTest::newRow("nothing, default true") << kCheckBox << "<null>" << R"({"defaultValue":true})" << true << "true";
        QTest::newRow("nothing, no default") << kCheckBox << "<null>" << "{}" << false << "false";
        // A stored false is a value, not a gap, so the default does not replace it.
        QTest::newRow("false over a true default") << kCheckBox << "false" << R"({"defaultValue":true})" << false
                                                   << "false";
        QTest::newRow("text ja") << kCheckBox << "text:ja" << "{}" << true << "true";
        QTest::newRow("text maybe") << kCheckBox << "text:maybe" << "{}" << false << "false";
        QTest::newRow("number 1") << kCheckBox << "1" << "{}" << true << "true";
        // The integer box reports 1 or 0 whatever was stored: a 2 starts checked and comes back as
        // 1. Of the rows below, the text "1" also starts checked, while 1.0, -1, the text "0.5"
        // and the word "true" do not.
        QTest::newRow("integer 2") << kIntegerCheckBox << "2" << "{}" << true << "1";
        QTest::newRow("integer text 1") << kIntegerCheckBox << "text:1" << "{}" << true << "1";
        QTest::newRow("integer text 0.5") << kIntegerCheckBox << "text:0.5" << "{}" << false << "0";
        QTest::newRow("integer 1.0") << kIntegerCheckBox << "1.0" << "{}" << false << "0";
        QTest::newRow("integer -1") << kIntegerCheckBox << "-1" << "{}" << false << "0";
        QTest::newRow("integer text true") << kIntegerCheckBox << "text:true" << "{}" << false << "0";
        QTest::newRow("integer, default 1") << kIntegerCheckBox << "<null>" << R"({"defaultValue":1})" << true << "1";
    }

    void checkBoxInitialValue()
    {
        QFETCH(QString, tag);
        QFETCH(QString, stored);
        QFETCH(QString, settings);
        QFETCH(bool, checked);
        QFETCH(QString, value);
        Field field { recordWith(QStringLiteral("spoed"), cell(stored)), definition(QStringLiteral("spoed"), settings) };
        std::unique_ptr<QWidget> editor = field.make(tag);
        auto* box = editor->findChild<ZVCheckBox*>(QStringLiteral("checkBox"));
        QVERIFY(box);
        // The visible box and the reported value are checked apart, because the integer editor
        // shows a boolean but reports a number.
        QCOMPARE(box->value(), checked);
        QCOMPARE(stateOf(editor)->getValue(), cell(value));
    }

    // The two editors treat unknown input in opposite ways. The plain box is checked by words it
    // knows as yes and unchecked by the rest, so "maybe" unchecks it. The integer box is unchecked
    // by a short list of empty and false values and checked by others, so "x" checks it.
    void checkBoxSetValue_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("checked");
        // Blanks around the word are ignored: "Y " counts as "Y".
        QTest::newRow("Y with a blank") << kCheckBox << "text:Y " << true;
        QTest::newRow("Yes") << kCheckBox << "text:Yes" << true;
        QTest::newRow("ja") << kCheckBox << "text:ja" << true;
        QTest::newRow("X") << kCheckBox << "text:X" << true;
        QTest::newRow("true as text") << kCheckBox << "text:true" << true;
        QTest::newRow("number 1") << kCheckBox << "1" << true;
        QTest::newRow("nee") << kCheckBox << "text:nee" << false;
        QTest::newRow("no") << kCheckBox << "text:no" << false;
        QTest::newRow("maybe") << kCheckBox << "text:maybe" << false;
        QTest::newRow("empty text") << kCheckBox << "text:" << false;
        QTest::newRow("none") << kCheckBox << "<null>" << false;
        QTest::newRow("integer, false") << kIntegerCheckBox << "false" << false;
        QTest::newRow("integer, number 0") << kIntegerCheckBox << "0" << false;
        QTest::newRow("integer, 0.0") << kIntegerCheckBox << "0.0" << false;
        QTest::newRow("integer, text 0") << kIntegerCheckBox << "text:0" << false;
        QTest::newRow("integer, text false") << kIntegerCheckBox << "text:false" << false;
        QTest::newRow("integer, empty text") << kIntegerCheckBox << "text:" << false;
        QTest::newRow("integer, none") << kIntegerCheckBox << "<null>" << false;
        // Setting a value follows other rules than reading the record: the stored text "true"
        // starts the integer box unchecked, while setting a value that is not zero, false or empty
        // checks it.
        QTest::newRow("integer, true") << kIntegerCheckBox << "true" << true;
        QTest::newRow("integer, 5") << kIntegerCheckBox << "5" << true;
        QTest::newRow("integer, text x") << kIntegerCheckBox << "text:x" << true;
    }

    void checkBoxSetValue()
    {
        QFETCH(QString, tag);
        QFETCH(QString, value);
        QFETCH(bool, checked);
        // Each row runs twice, because an editable field shows a check box and a disabled one
        // shows a mark, and both have to follow setValue().
        for (const bool disabled : { false, true }) {
            int changes = 0;
            // Starts from the opposite of the expected result. If setValue() did nothing, the row
            // would fail instead of passing by chance.
            const bool start = !checked;
            Field field { recordWith(QStringLiteral("spoed"), tag == kCheckBox ? JsonValue(start) : JsonValue(int(start))),
                definition(QStringLiteral("spoed")) };
            field.disabled = disabled;
            field.changes = &changes;
            std::unique_ptr<QWidget> editor = field.make(tag);
            stateOf(editor)->setValue(cell(value));
            // The type counts as well as the value: the plain editor must report a boolean, the
            // integer editor a number.
            QCOMPARE(stateOf(editor)->getValue(), tag == kCheckBox ? JsonValue(checked) : JsonValue(int(checked)));
            if (disabled)
                QCOMPARE(markOf(editor.get())->value(), checked);
            else
                QCOMPARE(editor->findChild<ZVCheckBox*>()->value(), checked);
            // Setting a value from code is not a change by the user and is therefore not reported.
            QCOMPARE(changes, 0);
            // The editor never writes the record.
            QCOMPARE(field.entity[QStringLiteral("spoed")],
                tag == kCheckBox ? JsonValue(start) : JsonValue(int(start)));
        }
    }

    void activeStaysEditable_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("editable");
        // On a disabled field of an inactive record just this combination keeps its check box.
        // Another name or the plain check box gives the faded mark.
        QTest::newRow("integer check box named active") << kIntegerCheckBox << "active" << true;
        QTest::newRow("integer check box of another name") << kIntegerCheckBox << "dubbelzijdig" << false;
        QTest::newRow("check box named active") << kCheckBox << "active" << false;
    }

    void activeStaysEditable()
    {
        QFETCH(QString, tag);
        QFETCH(QString, name);
        QFETCH(bool, editable);
        // The last argument is the active state of the record and the one before it the value of
        // the field, so both are 0 here.
        Field field { recordWith(name, 0, 0), definition(name) };
        field.disabled = true;
        std::unique_ptr<QWidget> editor = field.make(tag);
        QCOMPARE(editor->findChild<ZVCheckBox*>() != nullptr, editable);
        if (!editable) {
            QVERIFY(markOf(editor.get()));
            QCOMPARE(ZVDisabled::appliedOpacity(markOf(editor.get())), 0.5);
        }
    }

    void clickReportsAfterTheChange()
    {
        int changes = 0;
        JsonValue told;
        Field field { recordWith(QStringLiteral("dubbelzijdig"), 0), definition(QStringLiteral("dubbelzijdig")) };
        field.changes = &changes;
        // Asks the state for its value during the callback. A result of 1 proves that the editor
        // had taken the new value before it told anyone.
        field.onChange = [&told](IMetadataEditorState* state) { told = state->getValue(); };
        std::unique_ptr<QWidget> editor = field.make(kIntegerCheckBox);
        auto* box = editor->findChild<ZVCheckBox*>();
        // The click goes to the button inside the check box. The report is expected as soon as the
        // click returns, so the counter is compared without waiting.
        QTest::mouseClick(box->button(), Qt::LeftButton);
        QCOMPARE(changes, 1);
        QCOMPARE(told, JsonValue(1));
        QVERIFY(box->value());
        QTest::mouseClick(editor->findChild<ZVCheckBox*>()->button(), Qt::LeftButton);
        QCOMPARE(changes, 2);
        // The second click brings the value back to 0, and it is reported as a second change.
        QCOMPARE(stateOf(editor)->getValue(), JsonValue(0));
    }

    void checkBoxViewers_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("settings");
        // The view type is stored as an int and cast back in the test.
        QTest::addColumn<int>("viewtype");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("rowBox");
        QTest::newRow("true in a form") << "check-box" << "true" << "{}" << int(ViewType::form) << true << false;
        QTest::newRow("default true") << "check-box" << "<null>" << R"({"defaultValue":true})" << int(ViewType::tile)
                                      << true << false;
        // The plain viewer gets a box around the mark in table and list rows, whether it is
        // checked or not. In a form or tile it has none, and the integer viewer has none in a
        // table either.
        QTest::newRow("nothing, in a table row") << "check-box" << "<null>" << "{}" << int(ViewType::table) << false
                                                 << true;
        QTest::newRow("true in a list row") << "check-box" << "true" << "{}" << int(ViewType::list) << true << true;
        // The integer viewer shows values above zero as checked: 7 and 1 are, while 0, -1 and
        // nothing stored are not.
        QTest::newRow("integer 7, table, no row box")
            << "integer-check-box" << "7" << "{}" << int(ViewType::table) << true << false;
        QTest::newRow("integer 1") << "integer-check-box" << "1" << "{}" << int(ViewType::form) << true << false;
        QTest::newRow("integer 0") << "integer-check-box" << "0" << "{}" << int(ViewType::form) << false << false;
        QTest::newRow("integer -1") << "integer-check-box" << "-1" << "{}" << int(ViewType::form) << false << false;
        QTest::newRow("integer nothing") << "integer-check-box" << "<null>" << "{}" << int(ViewType::form) << false
                                         << false;
    }

    void checkBoxViewers()
    {
        QFETCH(QString, type);
        QFETCH(QString, stored);
        QFETCH(QString, settings);
        QFETCH(int, viewtype);
        QFETCH(bool, checked);
        QFETCH(bool, rowBox);
        Field field { recordWith(QStringLiteral("spoed"), cell(stored)), definition(QStringLiteral("spoed"), settings) };
        field.viewtype = ViewType(viewtype);
        // The type completes the tag, for example "zv-metadata-viewer-check-box".
        std::unique_ptr<QWidget> viewer = field.make(QStringLiteral("zv-metadata-viewer-") + type);
        ZVBooleanViewer* mark = markOf(viewer.get());
        QVERIFY(mark);
        QCOMPARE(mark->value(), checked);
        // The record is active, so the mark has its full opacity; inactiveMarkFaded() covers the
        // other case.
        QCOMPARE(ZVDisabled::appliedOpacity(mark), 1.0);
        auto* box = viewer->findChild<QWidget*>(QStringLiteral("rowBox"));
        QCOMPARE(box != nullptr, rowBox);
        if (box) {
            QCOMPARE(box->height(), 42);
            QCOMPARE(box->layout()->contentsMargins().left(), 20);
        }
    }

    void inactiveMarkFaded()
    {
        // The value is true and the record inactive. The mark keeps showing true and is only drawn
        // at half opacity.
        Field field { recordWith(QStringLiteral("spoed"), true, 0), definition(QStringLiteral("spoed")) };
        ZVMetadataViewerCheckBox viewer(QString(), field.parameters());
        QVERIFY(viewer.checked());
        QCOMPARE(ZVDisabled::appliedOpacity(markOf(&viewer)), 0.5);
    }

    // These rows fix how the first option is found. A stored value wins, even when no option
    // offers it. With nothing stored the default is taken if an active option has it. When the
    // default is not offered the first active option follows, and with empty allowed and no
    // default the empty option is shown.
    void comboInitialValue_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("value");
        // The empty option has an empty text as its item and "--" as its label, but the editor
        // reports null for it.
        QTest::newRow("empty allowed, nothing stored, no default")
            << paperSettings(R"("emptyAllowed": true)") << "<null>" << "" << "--" << "<null>";
        // "oud" is inactive and so cannot serve as the default. The first active option is taken
        // in stored order, which is "glans", although the sorted list begins with "mat".
        QTest::newRow("default offered by none: the first active in stored order")
            << paperSettings(R"("defaultValue": "oud")") << "<null>" << "glans" << "Gloss" << "text:glans";
        // A value no option offers any more stays as stored, default or not: saving another field must not change it.
        QTest::newRow("stored value offered by none, with a default")
            << paperSettings(R"("defaultValue": "mat")") << "text:papyrus"
            << "papyrus"
            << "papyrus"
            << "text:papyrus";
        QTest::newRow("stored value offered by none, no default") << paperSettings() << "text:papyrus"
                                                                  << "papyrus"
                                                                  << "papyrus"
                                                                  << "text:papyrus";
        QTest::newRow("the same, empty allowed") << paperSettings(R"("emptyAllowed": true)") << "text:papyrus"
                                                 << "papyrus"
                                                 << "papyrus"
                                                 << "text:papyrus";
        QTest::newRow("nothing stored, default offered")
            << paperSettings(R"("defaultValue": "bio")") << "<null>" << "bio" << "Organic" << "text:bio";
        // An empty text in the record is treated like null, so the default applies.
        QTest::newRow("empty stored counts as nothing") << paperSettings(R"("defaultValue": "bio")") << "text:" << "bio"
                                                        << "Organic" << "text:bio";
        // The label "Recycled" is not looked up for the inactive option: the raw value "oud" is
        // shown and reported.
        QTest::newRow("an inactive option is never offered, its stored value stays") << paperSettings() << "text:oud"
                                                                                     << "oud"
                                                                                     << "oud"
                                                                                     << "text:oud";
        QTest::newRow("stored value offered") << paperSettings(R"("defaultValue": "bio")") << "text:mat" << "mat"
                                              << "Matt" << "text:mat";
    }

    void comboInitialValue()
    {
        QFETCH(QString, settings);
        QFETCH(QString, stored);
        QFETCH(QString, item);
        QFETCH(QString, shown);
        QFETCH(QString, value);
        Field field { recordWith(QStringLiteral("papier"), cell(stored)), definition(QStringLiteral("papier"), settings) };
        ZVMetadataEditorComboBox editor(QString(), field.parameters());
        // The item is compared as a text, also when it is empty, whereas the reported value below
        // may be null.
        QCOMPARE(editor.item(), JsonValue(item));
        QCOMPARE(editor.shownLabel(), shown);
        // Holds for each row, also where "oud" is the stored value or the default.
        QVERIFY(!valuesOf(editor.items()).contains(QStringLiteral("oud")));
        QCOMPARE(editor.getValue(), cell(value));
        // Only shown: the record keeps what it holds.
        QCOMPARE(field.entity[QStringLiteral("papier")], cell(stored));
    }

    void comboOrder_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("values");
        // The empty option stands first. Then comes "mat" with key "10", the two options with key
        // "2", and "XL" with "4". In English Gloss comes before Organic; in Dutch Biologisch comes
        // before Glanzend, so those two change places.
        QTest::newRow("en_US") << "en_US" << QStringList { "", "mat", "glans", "bio", "XL" };
        QTest::newRow("nl_NL") << "nl_NL" << QStringList { "", "mat", "bio", "glans", "XL" };
    }

    void comboOrder()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, values);
        // Set before the editor is made, so that its list is sorted on the labels of this
        // language.
        m_locale.model->setLocale(locale);
        Field field { recordWith(QStringLiteral("papier"), JsonValue()),
            definition(QStringLiteral("papier"), paperSettings(R"("emptyAllowed": true)")) };
        ZVMetadataEditorComboBox editor(QString(), field.parameters());
        // Sort keys compare as texts: "10" before "2"; equal keys by the label of the locale.
        QCOMPARE(valuesOf(editor.items()), values);
        QCOMPARE(editor.items().first().label[locale].toText(), QStringLiteral("--"));
    }

    void comboSetValue_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("item");
        // The text is trimmed and put in lower case before it is matched, so "  GLOSS " becomes
        // "gloss" and finds the label Gloss.
        QTest::newRow("English label in capitals, blanks") << paperSettings() << "text:  GLOSS " << "glans";
        // Labels of both languages are tried, whatever the current one: the locale is English
        // here.
        QTest::newRow("Dutch label") << paperSettings() << "text:biologisch" << "bio";
        QTest::newRow("value without capitals") << paperSettings() << "text:mat" << "mat";
        // Values are compared as they are with the text in lower case. "XL" becomes "xl", matches
        // no value or label, and the default is taken. Its label can still be matched, as the next
        // row shows.
        QTest::newRow("value with capitals matches nothing") << paperSettings(R"("defaultValue": "bio")") << "text:XL"
                                                             << "bio";
        QTest::newRow("its label does") << paperSettings() << "text:extra LARGE" << "XL";
        QTest::newRow("none falls back to the default") << paperSettings(R"("defaultValue": "mat")") << "<null>"
                                                        << "mat";
        // With no match and no default the item becomes null. Here setValue() differs from the
        // first display, which would keep the unknown value or take the first active option.
        QTest::newRow("nothing, no default") << paperSettings() << "text:papyrus" << "<null>";
        // The text "--" is the label of the empty option, but it does not select that option; the
        // default is used instead.
        QTest::newRow("the empty option is never matched")
            << paperSettings(R"("emptyAllowed": true, "defaultValue": "mat")") << "text:--" << "mat";
    }

    void comboSetValue()
    {
        QFETCH(QString, settings);
        QFETCH(QString, value);
        QFETCH(QString, item);
        int changes = 0;
        // The record starts at "glans", so rows that end at another option or at null show that
        // the earlier choice is not kept when nothing matches.
        Field field { recordWith(QStringLiteral("papier"), QStringLiteral("glans")),
            definition(QStringLiteral("papier"), settings) };
        field.changes = &changes;
        ZVMetadataEditorComboBox editor(QString(), field.parameters());
        editor.setValue(cell(value));
        // The column holds a bare value, so the "text:" mark is put in front before cell() reads
        // it. Null is passed on as it is.
        QCOMPARE(editor.item(), cell(item == QLatin1String("<null>") ? item : QStringLiteral("text:") + item));
        QCOMPARE(field.entity[QStringLiteral("papier")], JsonValue(QStringLiteral("glans")));
        QCOMPARE(changes, 0);
    }

    // A choice by the user is the one route in these combo tests that writes the record. Compare
    // comboSetValue(), where the record keeps "glans" and no change is counted.
    void comboClickWritesTheRecord()
    {
        int changes = 0;
        JsonValue told;
        Field field { recordWith(QStringLiteral("papier"), QStringLiteral("glans")),
            definition(QStringLiteral("papier"), paperSettings()) };
        field.changes = &changes;
        field.onChange = [&told](IMetadataEditorState* state) { told = state->getValue(); };
        ZVMetadataEditorComboBox editor(QString(), field.parameters());
        // The widget has to be visible before the click can open its menu.
        editor.show();
        QVERIFY(editor.dropdown()->canOpen());
        QTest::mouseClick(editor.dropdown(), Qt::LeftButton);
        // The menu may open after the click has returned, so the test waits for it before it reads
        // the entries.
        QTRY_VERIFY(editor.dropdown()->isMenuOpen());
        ZVDropdownMenu* menu = editor.dropdown()->menu();
        // Four entries: the five options less the inactive one, and no empty option because the
        // settings do not allow it. They are in sorted order, so "mat" is entry 0 and the stored
        // "glans" entry 1.
        QCOMPARE(menu->entries().size(), 4);
        // The current option is marked.
        QVERIFY(menu->entries().at(1)->data().selected);
        QTest::mouseClick(menu->entries().at(0), Qt::LeftButton);
        QCOMPARE(field.entity[QStringLiteral("papier")], JsonValue(QStringLiteral("mat")));
        QCOMPARE(editor.getValue(), JsonValue(QStringLiteral("mat")));
        // The record is checked directly after the click, but the report may come later and is
        // waited for. The value told is compared after that, when the callback must have run.
        QTRY_COMPARE(changes, 1);
        QCOMPARE(told, JsonValue(QStringLiteral("mat")));
        QCOMPARE(editor.findChild<ZVDropdownSelectedItem*>()->label()->shownText(), QStringLiteral("Matt"));
    }

    // The keyboard alone works the dropdown of a short list: Tab reaches it, Space opens it, the arrows move over
    // the entries, Enter chooses one and Escape closes the menu without a choice.
    void comboWorkedByTheKeyboard_data()
    {
        // An empty "chosen" means that the keys must leave the value as it was.
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("chosen");
        // The entries are mat, glans, bio and XL. Two presses of Down end on the second one, so
        // the count starts before the first entry and not at the current option "mat".
        QTest::newRow("down twice and enter")
            << QList<int> { Qt::Key_Space, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return } << "glans";
        // Return opens the menu as Space does, End goes to the last entry, and the Enter key of
        // the number pad chooses it.
        QTest::newRow("end and enter") << QList<int> { Qt::Key_Return, Qt::Key_End, Qt::Key_Enter } << "XL";
        QTest::newRow("escape chooses nothing") << QList<int> { Qt::Key_Down, Qt::Key_Down, Qt::Key_Escape } << "";
    }
    void comboWorkedByTheKeyboard()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, chosen);
        int changes = 0;
        // Declared before the window, as is the counter. Locals are destroyed in reverse order, so
        // the editor goes first and does not outlive the field it was built on.
        Field field { recordWith(QStringLiteral("papier"), QStringLiteral("mat")),
            definition(QStringLiteral("papier"), paperSettings()) };
        field.changes = &changes;
        QWidget window;
        // Gives the focus a place to start, so that Tab has to bring it to the dropdown. The
        // layout makes the editor a child of the window, which then owns and deletes it.
        auto* before = new QLineEdit(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        auto* editor = new ZVMetadataEditorComboBox(QString(), field.parameters());
        layout->addWidget(editor);
        window.show();
        // Key focus needs an active window. Without this wait the check on the focus widget below
        // could fail for reasons outside the editor.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        // The cast is needed because the comparison takes two values of the same type.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(editor->dropdown()));
        for (int key : keys) {
            // Worked out again for each key, because the first key may open the menu and later
            // keys then belong to the popup. A popup in which no child has the focus gets the key
            // itself.
            QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget()->focusWidget()
                                                                : QApplication::focusWidget();
            if (!target)
                target = QApplication::activePopupWidget();
            QVERIFY(target);
            QTest::keyClick(target, Qt::Key(key));
        }
        // Both ways of ending, a choice and Escape, have to close the menu.
        QTRY_VERIFY(!editor->dropdown()->isMenuOpen());
        if (chosen.isEmpty()) {
            QCOMPARE(editor->getValue(), JsonValue(QStringLiteral("mat")));
            QCOMPARE(changes, 0);
        } else {
            // The value and the count are waited for, since the choice may be handled after the
            // key press has returned. In the other branch nothing may have changed.
            QTRY_COMPARE(editor->getValue(), JsonValue(chosen));
            QTRY_COMPARE(changes, 1);
        }
    }

    void comboReadOnly_data()
    {
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<int>("active");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("plain") << false << 1 << paperSettings() << false;
        // A "readOnly" member in the settings has no effect on this editor. In these rows the
        // dropdown is locked by a disabled field or an inactive record.
        QTest::newRow("readOnly setting is not read") << false << 1 << paperSettings(R"("readOnly": true)") << false;
        QTest::newRow("disabled") << true << 1 << paperSettings() << true;
        QTest::newRow("inactive record") << false << 0 << paperSettings() << true;
    }

    void comboReadOnly()
    {
        QFETCH(bool, disabled);
        QFETCH(int, active);
        QFETCH(QString, settings);
        QFETCH(bool, readOnly);
        Field field { recordWith(QStringLiteral("papier"), QStringLiteral("mat"), active),
            definition(QStringLiteral("papier"), settings) };
        field.disabled = disabled;
        ZVMetadataEditorComboBox editor(QString(), field.parameters());
        // Being read-only is measured by whether the dropdown can be opened. The value below stays
        // available in either case.
        QCOMPARE(editor.dropdown()->canOpen(), !readOnly);
        QCOMPARE(editor.getValue(), JsonValue(QStringLiteral("mat")));
    }

    void comboOptionsWrittenByHand()
    {
        // Each option differs from the usual form. The first has no key and a plain text as label,
        // the second is active with the text "yes" instead of true, the third has numbers for
        // value, sort key and label, the fourth has a label that looks like the start of JSON, and
        // the last is not an object.
        const QString settings = QStringLiteral(R"({"defaultValue": 7, "objects": [)"
                                                R"({"value": "a", "active": true, "label": "Alpha"},)"
                                                R"({"key": "k", "value": "b", "active": "yes", "label": {"nl_NL": "Bravo"}},)"
                                                R"({"key": "k", "value": 7, "sortKey": 1, "active": true, "label": 12},)"
                                                R"({"key": "k", "value": "d", "active": true, "label": "%1"},)"
                                                R"("not an option"]})")
                                     .arg(QStringLiteral("{broken"));
        Field field { recordWith(QStringLiteral("code"), JsonValue()), definition(QStringLiteral("code"), settings) };
        ZVMetadataEditorComboBox editor(QString(), field.parameters());
        // "b" is missing because "yes" does not count as active, and the plain text is skipped.
        // Options without a sort key come before the one with key 1, so "7" is last.
        QCOMPARE(valuesOf(editor.items()), (QStringList { "a", "d", "7" }));
        // The numeric default finds the numeric option, and the item is the text "7" and not a
        // number.
        QCOMPARE(editor.item(), JsonValue(QStringLiteral("7")));
        QCOMPARE(editor.shownLabel(), QStringLiteral("12"));
        field.entity.put(QStringLiteral("code"), QStringLiteral("d"));
        ZVMetadataViewerComboBox viewer(QString(), field.parameters());
        // A label that cannot be parsed is shown as the text it is. The viewer is made after
        // put(), so it starts from the new value.
        QCOMPARE(viewer.value(), QStringLiteral("{broken"));
        field.entity.put(QStringLiteral("code"), QStringLiteral("b"));
        ZVMetadataViewerComboBox inactive(QString(), field.parameters());
        // The option "b" exists but is not active, so the viewer shows "--" and not its label
        // "Bravo".
        QCOMPARE(inactive.value(), QStringLiteral("--"));
    }

    void comboViewer_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("shown");
        QTest::newRow("label in English") << paperSettings() << "text:glans" << "en_US" << "Gloss";
        QTest::newRow("label in Dutch") << paperSettings() << "text:glans" << "nl_NL" << "Glanzend";
        // The viewer does not fall back to the default when the stored value belongs to an
        // inactive option. It also differs from the editor, which shows the raw "oud" in that
        // case.
        QTest::newRow("only an inactive option") << paperSettings(R"("defaultValue": "mat")") << "text:oud" << "en_US"
                                                 << "--";
        QTest::newRow("nothing stored, default offered") << paperSettings(R"("defaultValue": "bio")") << "<null>"
                                                         << "en_US" << "Organic";
        // A stored "--" counts as nothing stored, so the default is used. The default finds its
        // label even though its option is inactive, while a stored "oud" in the row above gives
        // "--".
        QTest::newRow("empty mark stored, inactive default")
            << paperSettings(R"("defaultValue": "oud")") << "text:--" << "en_US" << "Recycled";
        // Without a list of options there is nothing to look up. The stored text is shown as it
        // is, and the default is not used because a value is present.
        QTest::newRow("no objects: the raw text") << R"({"defaultValue": "x"})" << "text:vrij" << "en_US" << "vrij";
        // An empty English text is passed over and the Dutch one is shown. When both are empty, as
        // in the next row, "--" takes their place.
        QTest::newRow("no text for the locale: Dutch")
            << R"({"objects": [{"value": "a", "active": true, "label": {"nl_NL": "Een", "en_US": ""}}]})" << "text:a"
            << "en_US" << "Een";
        QTest::newRow("no text at all")
            << R"({"objects": [{"value": "a", "active": true, "label": {"nl_NL": "", "en_US": ""}}]})" << "text:a"
            << "nl_NL" << "--";
    }

    void comboViewer()
    {
        QFETCH(QString, settings);
        QFETCH(QString, stored);
        QFETCH(QString, locale);
        QFETCH(QString, shown);
        // Set before the viewer is made, which then picks its label in this language.
        m_locale.model->setLocale(locale);
        Field field { recordWith(QStringLiteral("papier"), cell(stored)), definition(QStringLiteral("papier"), settings) };
        ZVMetadataViewerComboBox viewer(QString(), field.parameters());
        QCOMPARE(viewer.value(), shown);
        // The text on the screen is compared too, so that value() and the label cannot drift
        // apart.
        QCOMPARE(viewer.findChild<ZVLabel*>(QStringLiteral("value"))->shownText(), shown);
    }

    void comboViewerLaidOutAsAForm()
    {
        // Seventy characters, so that shortening for a table cell would show in the comparison.
        const QString longLabel(70, u'a');
        const QString settings
            = QStringLiteral(R"({"objects": [{"value": "a", "active": true, "label": "%1"}]})").arg(longLabel);
        Field field { recordWith(QStringLiteral("papier"), QStringLiteral("a"), 0),
            definition(QStringLiteral("papier"), settings) };
        // The table view and the hidden flag are set to show that this viewer takes no notice of
        // either.
        field.viewtype = ViewType::table;
        field.hidden = true;
        ZVMetadataViewerComboBox viewer(QString(), field.parameters());
        auto* label = viewer.findChild<ZVLabel*>(QStringLiteral("value"));
        // Not cut as a table cell, not hidden, faded on the inactive record.
        QVERIFY(label->textWidget());
        QCOMPARE(label->textWidget()->text(), longLabel);
        QCOMPARE(ZVDisabled::appliedOpacity(label->textWidget()), 0.5);
    }
};

// The tests make real widgets and the keyboard test needs the focus and popups, so a full
// QApplication is required.
QTEST_MAIN(TstMetadataChoiceFields)
#include "tst_metadata_choice_fields.moc"
