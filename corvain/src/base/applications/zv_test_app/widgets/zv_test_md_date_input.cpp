/*
 * Sets up the date page, whose model starts with a default of 0 that is also used as the test
 * value. The rows and the form are built on that model, and their changes return through one
 * handler each.
 */
#include "base/applications/zv_test_app/widgets/zv_test_md_date_input.h"

#include "widgets/metadata/input_types/editors/zv_metadata_editor_date_input.h"
#include "widgets/metadata/input_types/forms/zv_metadata_forms_plain.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_date_input.h"

Q_LOGGING_CATEGORY(lcZVTestMdDateInput, "ZVTestMdDateInput")

ZVTestMdDateInput::ZVTestMdDateInput(QWidget* parent)
    : ZVTestMdPage(&lcZVTestMdDateInput, parent)
{
    ZVTestSettingsModel* model = makeModel();
    // The explicit qint64 stores the default as an integer, the type that getInteger reads back on
    // the next line and in the form handler.
    model->setSettings(JsonObjectV2::fromMap(JsonValue::map({ { QStringLiteral("defaultValue"), qint64(0) } })));
    model->setValue(model->settings().getInteger(QStringLiteral("defaultValue")));
    QList<Row> rows = frameRows(zvTestMdMaker<ZVMetadataEditorDateInput>(), zvTestMdMaker<ZVMetadataViewerDateInput>());
    // Both rows use the value key, unlike pages that key a row by its settings.
    rows[0].key = &ZVTestMdPage::valueKey;
    rows[2].key = &ZVTestMdPage::valueKey;
    rows[0].onValueChanged = editorHandler(&ZVTestMdDateInput::_ON_DateInputChanged);
    build({ Block { .rows = rows } }, zvTestMdMaker<ZVMetadataFormDateInput>(), formHandler(&ZVTestMdDateInput::_ON_FormChanged));
}

void ZVTestMdDateInput::_ON_FormChanged(IMetadataFormComponent*, IMetadataFormState* state)
{
    trace(logger());
    takeFormSettings(state, [](const JsonObjectV2& settings) { return JsonValue(settings.getInteger(QStringLiteral("defaultValue"))); });
}

void ZVTestMdDateInput::_ON_DateInputChanged(IMetadataEditorComponent*, IMetadataEditorState* state)
{
    trace(logger());
    takeEditorValue(state);
}
