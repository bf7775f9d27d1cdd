/*
 * Sets up the combo box page from a demo design of four options. The settings are written as JSON
 * text, parsed into the model, and the start value is read back from them. Rows and form are then
 * built on that model, and their changes return through the two handlers.
 */
#include "base/applications/zv_test_app/widgets/zv_test_md_combo_box.h"

#include "widgets/metadata/input_types/editors/zv_metadata_editor_combo_box.h"
#include "widgets/metadata/input_types/forms/zv_metadata_forms_options.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_combo_box.h"

Q_LOGGING_CATEGORY(lcZVTestMdComboBox, "ZVTestMdComboBox")

namespace {

// Builds one active, unselected option. Only the nl_NL label has text; en_US holds a
// default-constructed JsonValue. The value is the identifier that defaultValue refers to, while
// the sort key is a number passed as text.
JsonValue comboOption(const QString& sortKey, const QString& dutch, const QString& value)
{
    return JsonValue::map({ { QStringLiteral("sortKey"), sortKey }, { QStringLiteral("active"), true },
        { QStringLiteral("label"), JsonValue::map({ { QStringLiteral("en_US"), JsonValue() }, { QStringLiteral("nl_NL"), dutch } }) },
        { QStringLiteral("value"), value }, { QStringLiteral("selected"), false }, { QStringLiteral("key"), QString() } });
}

} // namespace

QString ZVTestMdComboBox::demoSettingsText()
{
    // The defaultValue has to equal the value of one of the options, not its label:
    // "houten_planken" matches the option with sort key "2", labelled "Houten planken".
    const JsonValue demo = JsonValue::map({ { QStringLiteral("batchEditable"), true },
        { QStringLiteral("emptyAllowed"), false }, { QStringLiteral("defaultValue"), QStringLiteral("houten_planken") },
        { QStringLiteral("objects"),
            JsonValue::list({ comboOption(QStringLiteral("0"), QStringLiteral("Brobankratten"),
                                  QStringLiteral("brobankratten")),
                comboOption(QStringLiteral("1"), QStringLiteral("Brobankratten met inlay"),
                    QStringLiteral("brobankratten_met_inlay")),
                comboOption(QStringLiteral("2"), QStringLiteral("Houten planken"), QStringLiteral("houten_planken")),
                comboOption(QStringLiteral("3"), QStringLiteral("n.v.t."), QStringLiteral("n_v_t")) }) } });
    return JsonObjectV2(demo).toString();
}

ZVTestMdComboBox::ZVTestMdComboBox(QWidget* parent)
    : ZVTestMdPage(&lcZVTestMdComboBox, parent)
{
    ZVTestSettingsModel* model = makeModel();
    // Through JSON text, so that the options become JSON objects.
    model->setSettings(JsonObjectV2::fromJsonString(demoSettingsText()));
    // Reads the default from the parsed settings, so the page starts on "houten_planken" and
    // follows the demo text if that is changed.
    model->setValue(model->settings().getString(QStringLiteral("defaultValue")));
    QList<Row> rows = frameRows(zvTestMdMaker<ZVMetadataEditorComboBox>(), zvTestMdMaker<ZVMetadataViewerComboBox>());
    // The two rows use different keys: the editor row goes by the settings alone, the other by
    // settings and value together.
    rows[0].key = &ZVTestMdPage::settingsKey;
    rows[2].key = &ZVTestMdPage::settingsAndValueKey;
    rows[0].onValueChanged = editorHandler(&ZVTestMdComboBox::_ON_ComboboxChanged);
    build({ Block { .rows = rows } }, zvTestMdMaker<ZVMetadataFormComboBox>(), formHandler(&ZVTestMdComboBox::_ON_FormChanged),
        true);
}

void ZVTestMdComboBox::_ON_FormChanged(IMetadataFormComponent*, IMetadataFormState* state)
{
    trace(logger());
    // The lambda picks the test value out of the changed settings as a string, the same type that
    // the constructor puts into the model.
    takeFormSettings(
        state, [](const JsonObjectV2& settings) { return JsonValue(settings.getString(QStringLiteral("defaultValue"))); },
        false);
}

void ZVTestMdComboBox::_ON_ComboboxChanged(IMetadataEditorComponent*, IMetadataEditorState* state)
{
    trace(logger());
    takeEditorValue(state);
}
