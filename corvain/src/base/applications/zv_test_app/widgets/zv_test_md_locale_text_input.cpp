/*
 * Sets up the test page for the multi-language text input, again with a two-language label as its
 * value. The constructor prepares the model, gives both editors a key and a handler, and has build
 * place the rows and the form. From then on the handlers are the way back from the widgets into
 * the model.
 */
#include "base/applications/zv_test_app/widgets/zv_test_md_locale_text_input.h"

#include "core/intl/intl.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_locale_text_input.h"
#include "widgets/metadata/input_types/forms/zv_metadata_forms_plain.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_locale_text_input.h"

Q_LOGGING_CATEGORY(lcZVTestMdLocaleTextInput, "ZVTestMdLocaleTextInput")

ZVTestMdLocaleTextInput::ZVTestMdLocaleTextInput(QWidget* parent)
    : ZVTestMdPage(&lcZVTestMdLocaleTextInput, parent)
{
    ZVTestSettingsModel* model = makeModel();
    model->setSettings(JsonObjectV2());
    // Goes in before build, so the rows find the label when they are first made; toString turns
    // the object into a string value.
    model->setValue(Intl::getLabelObject(QStringLiteral("Cancel"), QStringLiteral("Annuleren")).toString());
    QList<Row> rows = frameRows(zvTestMdMaker<ZVMetadataEditorLocaleTextInput>(), zvTestMdMaker<ZVMetadataViewerLocaleTextInput>(), { QStringLiteral("plain input"), QStringLiteral("text view"), QStringLiteral("plain input (disabled)"), QStringLiteral("text view (disabled)") });
    rows[0].key = &ZVTestMdPage::settingsKey;
    // Only changed settings give a new key here. A new value reaches the disabled editor through
    // the records it was made on, followed by a redraw.
    rows[2].key = &ZVTestMdPage::settingsKey;
    rows[0].onValueChanged = editorHandler(&ZVTestMdLocaleTextInput::_ON_TextInputChanged);
    rows[2].onValueChanged = editorHandler(&ZVTestMdLocaleTextInput::_ON_TextInputChanged);
    build({ Block { .rows = rows } }, zvTestMdMaker<ZVMetadataFormLocaleTextInput>(), formHandler(&ZVTestMdLocaleTextInput::_ON_FormChanged));
}

void ZVTestMdLocaleTextInput::_ON_FormChanged(IMetadataFormComponent*, IMetadataFormState* state)
{
    trace(logger());
    takeFormSettings(state, [](const JsonObjectV2& settings) { return JsonValue(settings.getString(QStringLiteral("defaultValue"))); });
}

void ZVTestMdLocaleTextInput::_ON_TextInputChanged(IMetadataEditorComponent*, IMetadataEditorState* state)
{
    trace(logger());
    takeEditorValue(state);
}
