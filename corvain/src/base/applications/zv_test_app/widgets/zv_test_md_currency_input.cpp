/*
 * Sets up the currency page with a lower and an upper bound, and builds its rows and form on that
 * model. Edits in the form and in row 0 return through separate handlers, each turning what it
 * receives into a number for the test value.
 */
#include "base/applications/zv_test_app/widgets/zv_test_md_currency_input.h"

#include "widgets/metadata/input_types/editors/zv_metadata_editor_currency_input.h"
#include "widgets/metadata/input_types/forms/zv_metadata_forms_number.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_currency_input.h"

Q_LOGGING_CATEGORY(lcZVTestMdCurrencyInput, "ZVTestMdCurrencyInput")

ZVTestMdCurrencyInput::ZVTestMdCurrencyInput(QWidget* parent)
    : ZVTestMdPage(&lcZVTestMdCurrencyInput, parent)
{
    ZVTestSettingsModel* model = makeModel();
    model->setSettings(JsonObjectV2::fromMap(JsonValue::map(
        { { QStringLiteral("minimumValue"), -1.1 }, { QStringLiteral("maximumValue"), 5.1 } })));
    // The settings hold no defaultValue, so the start value is given directly. At 123 it lies
    // outside the range -1.1 to 5.1.
    model->setValue(qint64(123));
    QList<Row> rows = frameRows(zvTestMdMaker<ZVMetadataEditorCurrencyInput>(), zvTestMdMaker<ZVMetadataViewerCurrencyInput>());
    rows[0].key = &ZVTestMdPage::settingsKey;
    rows[2].key = &ZVTestMdPage::settingsAndValueKey;
    rows[0].onValueChanged = editorHandler(&ZVTestMdCurrencyInput::_ON_CurrencyInputChanged);
    build({ Block { .rows = rows } }, zvTestMdMaker<ZVMetadataFormCurrencyInput>(), formHandler(&ZVTestMdCurrencyInput::_ON_FormChanged));
}

void ZVTestMdCurrencyInput::_ON_FormChanged(IMetadataFormComponent*, IMetadataFormState* state)
{
    trace(logger());
    takeFormSettings(state, [](const JsonObjectV2& settings) { return JsonValue(settings.getNumber(QStringLiteral("defaultValue")).toDouble()); });
}

void ZVTestMdCurrencyInput::_ON_CurrencyInputChanged(IMetadataEditorComponent*, IMetadataEditorState* state)
{
    trace(logger());
    // A number passes through unchanged, so 3.5 stays 3.5; anything else, such as a null or a
    // text, becomes 0.0.
    takeEditorValue(state, nullptr, [](const JsonValue& value) { return value.isNumber() ? value : JsonValue(0.0); });
}
