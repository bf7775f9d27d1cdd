/*
 * Sets up the float page with bounds of -1.1 and 5.1, then builds rows and form on that model.
 * Rows 0 and 2 both report to the editor handler, and the form handler takes the test value from
 * the changed settings.
 */
#include "base/applications/zv_test_app/widgets/zv_test_md_float_input.h"

#include "widgets/metadata/input_types/editors/zv_metadata_editor_float_input.h"
#include "widgets/metadata/input_types/forms/zv_metadata_forms_number.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_float_input.h"

Q_LOGGING_CATEGORY(lcZVTestMdFloatInput, "ZVTestMdFloatInput")

ZVTestMdFloatInput::ZVTestMdFloatInput(QWidget* parent)
    : ZVTestMdPage(&lcZVTestMdFloatInput, parent)
{
    ZVTestSettingsModel* model = makeModel();
    model->setSettings(JsonObjectV2::fromMap(JsonValue::map(
        { { QStringLiteral("minimumValue"), -1.1 }, { QStringLiteral("maximumValue"), 5.1 } })));
    // An integer well above the maximum of 5.1, so the page opens with an out-of-range value that
    // is also not a fraction.
    model->setValue(qint64(123));
    QList<Row> rows = frameRows(zvTestMdMaker<ZVMetadataEditorFloatInput>(), zvTestMdMaker<ZVMetadataViewerFloatInput>());
    rows[0].key = &ZVTestMdPage::settingsKey;
    rows[2].key = &ZVTestMdPage::settingsAndValueKey;
    rows[0].onValueChanged = editorHandler(&ZVTestMdFloatInput::_ON_FloatInputChanged);
    rows[2].onValueChanged = editorHandler(&ZVTestMdFloatInput::_ON_FloatInputChanged);
    build({ Block { .rows = rows } }, zvTestMdMaker<ZVMetadataFormFloatInput>(), formHandler(&ZVTestMdFloatInput::_ON_FormChanged));
}

void ZVTestMdFloatInput::_ON_FormChanged(IMetadataFormComponent*, IMetadataFormState* state)
{
    trace(logger());
    takeFormSettings(state, [](const JsonObjectV2& settings) { return JsonValue(settings.getDouble(QStringLiteral("defaultValue"))); });
}

void ZVTestMdFloatInput::_ON_FloatInputChanged(IMetadataEditorComponent*, IMetadataEditorState* state)
{
    trace(logger());
    // The test value stays numeric: 2.5 is kept as it is, while an input that yields no number is
    // replaced by 0.0.
    takeEditorValue(state, nullptr, [](const JsonValue& value) { return value.isNumber() ? value : JsonValue(0.0); });
}
