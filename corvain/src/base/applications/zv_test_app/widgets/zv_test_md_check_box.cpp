/*
 * Sets up the check box page: the settings and start value go into a model, editor and viewer rows
 * are built on it, and a form edits the settings. Form changes and check box changes come back
 * through separate handlers, which pass the state on to the base page.
 */
#include "base/applications/zv_test_app/widgets/zv_test_md_check_box.h"

#include "widgets/metadata/input_types/editors/zv_metadata_editor_check_box.h"
#include "widgets/metadata/input_types/forms/zv_metadata_forms_plain.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_check_box.h"

Q_LOGGING_CATEGORY(lcZVTestMdCheckBox, "ZVTestMdCheckBox")

ZVTestMdCheckBox::ZVTestMdCheckBox(QWidget* parent)
    : ZVTestMdPage(&lcZVTestMdCheckBox, parent)
{
    ZVTestSettingsModel* model = makeModel();
    model->setSettings(JsonObjectV2::fromMap(JsonValue::map({ { QStringLiteral("defaultValue"), true } })));
    // Must follow setSettings, since it reads the default back from the settings; the fallback
    // true would apply only if the key were absent.
    model->setValue(model->settings().getBoolean(QStringLiteral("defaultValue"), true));
    QList<Row> rows = frameRows(zvTestMdMaker<ZVMetadataEditorCheckBox>(), zvTestMdMaker<ZVMetadataViewerCheckBox>());
    // Indexing rows 0 and 2 relies on frameRows returning at least three rows.
    rows[0].key = &ZVTestMdPage::valueKey;
    rows[2].key = &ZVTestMdPage::valueKey;
    rows[0].onValueChanged = editorHandler(&ZVTestMdCheckBox::_ON_CheckboxChanged);
    build({ Block { .rows = rows } }, zvTestMdMaker<ZVMetadataFormCheckBox>(), formHandler(&ZVTestMdCheckBox::_ON_FormChanged));
}

void ZVTestMdCheckBox::_ON_FormChanged(IMetadataFormComponent*, IMetadataFormState* state)
{
    trace(logger());
    takeFormSettings(state, [](const JsonObjectV2& settings) { return JsonValue(settings.getBoolean(QStringLiteral("defaultValue"))); });
}

void ZVTestMdCheckBox::_ON_CheckboxChanged(IMetadataEditorComponent*, IMetadataEditorState* state)
{
    trace(logger());
    takeEditorValue(state);
}
