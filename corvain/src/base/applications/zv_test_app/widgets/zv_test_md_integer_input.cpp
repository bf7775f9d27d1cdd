/*
 * Shows the integer input as editor and viewer, enabled and disabled, starting from 123. The four
 * rows read one model. The handlers feed it from the editors and from the settings form, so a
 * number entered in one row reaches the others.
 */
#include "base/applications/zv_test_app/widgets/zv_test_md_integer_input.h"

#include "widgets/metadata/input_types/editors/zv_metadata_editor_integer_input.h"
#include "widgets/metadata/input_types/forms/zv_metadata_forms_number.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_integer_input.h"

Q_LOGGING_CATEGORY(lcZVTestMdIntegerInput, "ZVTestMdIntegerInput")

ZVTestMdIntegerInput::ZVTestMdIntegerInput(QWidget* parent)
    : ZVTestMdPage(&lcZVTestMdIntegerInput, parent)
{
    ZVTestSettingsModel* model = makeModel();
    model->setSettings(JsonObjectV2());
    model->setValue(qint64(123));
    QList<Row> rows = frameRows(zvTestMdMaker<ZVMetadataEditorIntegerInput>(), zvTestMdMaker<ZVMetadataViewerIntegerInput>());
    // Typing 124 over 123 leaves the settings and so this key unchanged: the editor in use stays
    // with its input, while the disabled one gets a new key and is made again.
    rows[0].key = &ZVTestMdPage::settingsKey;
    rows[2].key = &ZVTestMdPage::settingsAndValueKey;
    rows[0].onValueChanged = editorHandler(&ZVTestMdIntegerInput::_ON_IntegerInputChanged);
    rows[2].onValueChanged = editorHandler(&ZVTestMdIntegerInput::_ON_IntegerInputChanged);
    build({ Block { .rows = rows } }, zvTestMdMaker<ZVMetadataFormIntegerInput>(), formHandler(&ZVTestMdIntegerInput::_ON_FormChanged));
}

void ZVTestMdIntegerInput::_ON_FormChanged(IMetadataFormComponent*, IMetadataFormState* state)
{
    trace(logger());
    takeFormSettings(state, [](const JsonObjectV2& settings) { return JsonValue(settings.getInteger(QStringLiteral("defaultValue"))); });
}

void ZVTestMdIntegerInput::_ON_IntegerInputChanged(IMetadataEditorComponent*, IMetadataEditorState* state)
{
    trace(logger());
    takeEditorValue(state);
}
