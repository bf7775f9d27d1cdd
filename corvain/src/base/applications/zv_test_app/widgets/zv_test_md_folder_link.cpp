/*
 * Builds the test page for the folder link input: two editors and two viewers on one settings
 * model, next to the settings form. An edit goes through _ON_LinkChanged into the model's value, a
 * form change through _ON_FormChanged into both its settings and its value. The rows are then made
 * or refreshed from the model.
 */
#include "base/applications/zv_test_app/widgets/zv_test_md_folder_link.h"

#include "widgets/metadata/input_types/editors/zv_metadata_editor_folder_link.h"
#include "widgets/metadata/input_types/forms/zv_metadata_forms_plain.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_folder_link.h"

Q_LOGGING_CATEGORY(lcZVTestMdFolderLink, "ZVTestMdFolderLink")

ZVTestMdFolderLink::ZVTestMdFolderLink(QWidget* parent)
    : ZVTestMdPage(&lcZVTestMdFolderLink, parent)
{
    // The first model made becomes the page model, which build needs for the rows and the form.
    makeModel();
    QList<Row> rows = frameRows(zvTestMdMaker<ZVMetadataEditorFolderLink>(), zvTestMdMaker<ZVMetadataViewerFolderLink>());
    rows[0].key = &ZVTestMdPage::settingsKey;
    rows[2].key = &ZVTestMdPage::settingsAndValueKey;
    rows[0].onValueChanged = editorHandler(&ZVTestMdFolderLink::_ON_LinkChanged);
    rows[2].onValueChanged = editorHandler(&ZVTestMdFolderLink::_ON_LinkChanged);
    build({ Block { .rows = rows } }, zvTestMdMaker<ZVMetadataFormFolderLink>(), formHandler(&ZVTestMdFolderLink::_ON_FormChanged));
}

void ZVTestMdFolderLink::_ON_FormChanged(IMetadataFormComponent*, IMetadataFormState* state)
{
    trace(logger());
    takeFormSettings(state, [](const JsonObjectV2& settings) { return JsonValue(settings.getString(QStringLiteral("defaultValue"))); });
}

void ZVTestMdFolderLink::_ON_LinkChanged(IMetadataEditorComponent*, IMetadataEditorState* state)
{
    trace(logger());
    takeEditorValue(state);
}
