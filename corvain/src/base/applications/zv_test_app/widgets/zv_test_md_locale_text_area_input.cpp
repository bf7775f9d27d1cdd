/*
 * Sets up the test page for the multi-language text area, with a label in two languages as its
 * value. The rows are the common four under their own labels, and the viewers are called text
 * views here. Editor and form changes pass through the handlers into the page model, from which
 * the rows are refreshed.
 */
#include "base/applications/zv_test_app/widgets/zv_test_md_locale_text_area_input.h"

#include "core/intl/intl.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_locale_text_input.h"
#include "widgets/metadata/input_types/forms/zv_metadata_forms_plain.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_locale_text_input.h"

Q_LOGGING_CATEGORY(lcZVTestMdLocaleTextAreaInput, "ZVTestMdLocaleTextAreaInput")

ZVTestMdLocaleTextAreaInput::ZVTestMdLocaleTextAreaInput(QWidget* parent)
    : ZVTestMdPage(&lcZVTestMdLocaleTextAreaInput, parent)
{
    ZVTestSettingsModel* model = makeModel();
    model->setSettings(JsonObjectV2());
    // The label object is stored as its text, so the test value is a string, like the one the form
    // handler reads from defaultValue.
    model->setValue(Intl::getLabelObject(QStringLiteral("Apply"), QStringLiteral("Toepassen")).toString());
    QList<Row> rows = frameRows(zvTestMdMaker<ZVMetadataEditorLocaleTextAreaInput>(), zvTestMdMaker<ZVMetadataViewerLocaleTextAreaInput>(), { QStringLiteral("plain input"), QStringLiteral("text view"), QStringLiteral("plain input (disabled)"), QStringLiteral("text view (disabled)") });
    rows[0].key = &ZVTestMdPage::settingsKey;
    // This key leaves out the value too, so an edit keeps the disabled editor; makeRow redraws it
    // when its displayed text has changed.
    rows[2].key = &ZVTestMdPage::settingsKey;
    rows[0].onValueChanged = editorHandler(&ZVTestMdLocaleTextAreaInput::_ON_TextInputChanged);
    rows[2].onValueChanged = editorHandler(&ZVTestMdLocaleTextAreaInput::_ON_TextInputChanged);
    build({ Block { .rows = rows } }, zvTestMdMaker<ZVMetadataFormLocaleTextAreaInput>(), formHandler(&ZVTestMdLocaleTextAreaInput::_ON_FormChanged));
}

void ZVTestMdLocaleTextAreaInput::_ON_FormChanged(IMetadataFormComponent*, IMetadataFormState* state)
{
    trace(logger());
    takeFormSettings(state, [](const JsonObjectV2& settings) { return JsonValue(settings.getString(QStringLiteral("defaultValue"))); });
}

void ZVTestMdLocaleTextAreaInput::_ON_TextInputChanged(IMetadataEditorComponent*, IMetadataEditorState* state)
{
    trace(logger());
    takeEditorValue(state);
}
