/*
 * Shows the text area's editor and viewer in the standard row frame of the base class, filled with
 * generated placeholder text. The constructor obtains the rows ready-made and then adds what is
 * particular to this page: the keys and the handler through which edits return.
 */
#include "base/applications/zv_test_app/widgets/zv_test_md_text_area.h"

#include "base/applications/zv_test_app/zv_placeholder_text.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_text_area.h"
#include "widgets/metadata/input_types/forms/zv_metadata_forms_text.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_text_area.h"

Q_LOGGING_CATEGORY(lcZVTestMdTextArea, "ZVTestMdTextArea")

ZVTestMdTextArea::ZVTestMdTextArea(QWidget* parent)
    : ZVTestMdPage(&lcZVTestMdTextArea, parent)
{
    ZVTestSettingsModel* model = makeModel();
    model->setSettings(JsonObjectV2::fromMap(
        JsonValue::map({ { QStringLiteral("defaultValue"), ZVPlaceholderText::paragraphs(2, 60) } })));
    // Taken from the settings and not generated a second time, because another call would produce
    // a different text and the value would no longer equal its default.
    model->setValue(model->settings().getString(QStringLiteral("defaultValue")));
    QList<Row> rows = frameRows(zvTestMdMaker<ZVMetadataEditorTextArea>(), zvTestMdMaker<ZVMetadataViewerTextArea>());
    // Rows 0 and 2 are treated as the editors. The indexes rely on the order in which frameRows
    // returns its rows, and on there being at least three; a change there must be followed here.
    rows[0].key = &ZVTestMdPage::settingsKey;
    rows[2].key = &ZVTestMdPage::settingsKey;
    rows[0].onValueChanged = editorHandler(&ZVTestMdTextArea::_ON_TextAreaChanged);
    rows[2].onValueChanged = editorHandler(&ZVTestMdTextArea::_ON_TextAreaChanged);
    build({ Block { .rows = rows } }, zvTestMdMaker<ZVMetadataFormTextArea>(), formHandler(&ZVTestMdTextArea::_ON_FormChanged));
}

void ZVTestMdTextArea::_ON_FormChanged(IMetadataFormComponent*, IMetadataFormState* state)
{
    trace(logger());
    takeFormSettings(state, [](const JsonObjectV2& settings) { return JsonValue(settings.getString(QStringLiteral("defaultValue"))); });
}

void ZVTestMdTextArea::_ON_TextAreaChanged(IMetadataEditorComponent*, IMetadataEditorState* state)
{
    trace(logger());
    takeEditorValue(state);
}
