/*
 * Sets up the file link page on a model that gets no demo settings or value here. Changes from
 * rows 0 and 2 share one handler, and the form has its own.
 */
#include "base/applications/zv_test_app/widgets/zv_test_md_file_link.h"

#include "widgets/metadata/input_types/editors/zv_metadata_editor_file_link.h"
#include "widgets/metadata/input_types/forms/zv_metadata_forms_plain.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_file_link.h"
#include "widgets/zv_file_content_icon.h"

Q_LOGGING_CATEGORY(lcZVTestMdFileLink, "ZVTestMdFileLink")

ZVTestMdFileLink::ZVTestMdFileLink(QWidget* parent)
    : ZVTestMdPage(&lcZVTestMdFileLink, parent)
{
    // The returned model is not needed, because nothing is put into it before the rows are built.
    makeModel();
    QList<Row> rows = frameRows(zvTestMdMaker<ZVMetadataEditorFileLink>(), zvTestMdMaker<ZVMetadataViewerFileLink>());
    rows[0].key = &ZVTestMdPage::settingsKey;
    rows[2].key = &ZVTestMdPage::settingsAndValueKey;
    rows[0].onValueChanged = editorHandler(&ZVTestMdFileLink::_ON_CheckboxChanged);
    rows[2].onValueChanged = editorHandler(&ZVTestMdFileLink::_ON_CheckboxChanged);
    build({ Block { .rows = rows } }, zvTestMdMaker<ZVMetadataFormFileLink>(), formHandler(&ZVTestMdFileLink::_ON_FormChanged));
}

void ZVTestMdFileLink::_ON_FormChanged(IMetadataFormComponent*, IMetadataFormState* state)
{
    trace(logger());
    takeFormSettings(state, [](const JsonObjectV2& settings) { return JsonValue(settings.getString(QStringLiteral("defaultValue"))); });
}

// Despite its name, this receives the changes of the file link rows and hands their state on
// without converting the value.
void ZVTestMdFileLink::_ON_CheckboxChanged(IMetadataEditorComponent*, IMetadataEditorState* state)
{
    trace(logger());
    takeEditorValue(state);
}
