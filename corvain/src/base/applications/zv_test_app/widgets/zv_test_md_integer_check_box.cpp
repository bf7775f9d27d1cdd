/*
 * Sets up the integer check box test page with empty settings and a value of 1. The constructor
 * fills the model first, then adapts the four common rows and lays them out beside the form. Later
 * changes return through the two handlers, which write into the model that the rows read.
 */
#include "base/applications/zv_test_app/widgets/zv_test_md_integer_check_box.h"

#include "widgets/metadata/input_types/editors/zv_metadata_editor_integer_check_box.h"
#include "widgets/metadata/input_types/forms/zv_metadata_forms_plain.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_integer_check_box.h"

// Logging rules have to match this name exactly, with its small b in Checkbox.
Q_LOGGING_CATEGORY(lcZVTestMdIntegerCheckBox, "ZVTestMdIntegerCheckbox")

ZVTestMdIntegerCheckBox::ZVTestMdIntegerCheckBox(QWidget* parent)
    : ZVTestMdPage(&lcZVTestMdIntegerCheckBox, parent)
{
    ZVTestSettingsModel* model = makeModel();
    model->setSettings(JsonObjectV2());
    model->setValue(qint64(1));
    QList<Row> rows = frameRows(zvTestMdMaker<ZVMetadataEditorIntegerCheckBox>(), zvTestMdMaker<ZVMetadataViewerIntegerCheckBox>());
    rows[0].key = &ZVTestMdPage::settingsKey;
    // With the value in the key, going from 1 to 0 makes the disabled editor anew.
    rows[2].key = &ZVTestMdPage::settingsAndValueKey;
    rows[0].onValueChanged = editorHandler(&ZVTestMdIntegerCheckBox::_ON_IntegerCheckBoxChanged);
    rows[2].onValueChanged = editorHandler(&ZVTestMdIntegerCheckBox::_ON_IntegerCheckBoxChanged);
    build({ Block { .rows = rows } }, zvTestMdMaker<ZVMetadataFormIntegerCheckBox>(), formHandler(&ZVTestMdIntegerCheckBox::_ON_FormChanged));
}

void ZVTestMdIntegerCheckBox::_ON_FormChanged(IMetadataFormComponent*, IMetadataFormState* state)
{
    trace(logger());
    takeFormSettings(state, [](const JsonObjectV2& settings) { return JsonValue(settings.getInteger(QStringLiteral("defaultValue"))); });
}

void ZVTestMdIntegerCheckBox::_ON_IntegerCheckBoxChanged(IMetadataEditorComponent*, IMetadataEditorState* state)
{
    trace(logger());
    takeEditorValue(state);
}
