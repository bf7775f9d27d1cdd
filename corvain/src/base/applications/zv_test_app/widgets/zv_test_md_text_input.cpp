/*
 * Shows one text input in four forms, each bound to its own model so that typing in one block
 * leaves the other three alone. The constructor first makes the page model and the four block
 * models, then builds an enabled and a disabled half from the same block list. An edit goes from
 * its handler into that block's model. A form change goes the other way: into the page model
 * first, and from there into all four, replacing whatever they held.
 */
#include "base/applications/zv_test_app/widgets/zv_test_md_text_input.h"

#include "core/flux/metadata_definitions_store.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_text_input.h"
#include "widgets/metadata/input_types/forms/zv_metadata_forms_text.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_text_input.h"

#include "pkg_core_vantle/utils/service_registry.h"

Q_LOGGING_CATEGORY(lcZVTestMdTextInput, "ZVTestMdTextInput")

namespace {

constexpr int blockGap = 60;

std::function<void(MetadataEditorParameters&)> withMode(ZVMetadataInputtypesEditorsTextInputMode mode)
{
    // The mode is captured by value, as the callback runs after withMode has returned. The enum
    // travels inside a QVariant because it is not a plain JSON value.
    return [mode](MetadataEditorParameters& parameters) { parameters.setMode(JsonValue::custom(QVariant::fromValue(mode))); };
}

} // namespace

ZVTestMdTextInput::ZVTestMdTextInput(QWidget* parent)
    : ZVTestMdPage(&lcZVTestMdTextInput, parent)
{
    _model = makeModel();
    _model->setSettings(JsonObjectV2::fromMap(JsonValue::map({ { QStringLiteral("defaultValue"), QString() } })));
    _model->setValue(_model->settings().getString(QStringLiteral("defaultValue")));
    // Each block model gets a clone of the settings, so a later change to one does not reach the
    // others through a shared object. The demo text takes the place of the empty default and tells
    // the blocks apart when the page opens.
    const auto blockModel = [this](const QString& demo) {
        ZVTestSettingsModel* model = makeModel();
        model->setSettings(_model->settings().clone());
        model->setValue(demo);
        return model;
    };
    // The four models must exist before build is called below, because blocks() copies these
    // pointers into the blocks; made later, the blocks would hold null.
    _textInputModel = blockModel(QStringLiteral("Text"));
    _textInputTypeaheadModel = blockModel(QStringLiteral("Typeahead"));
    _textInputPasswordModel = blockModel(QStringLiteral("Password"));
    _textInputUuidModel = blockModel(QStringLiteral("660e6f30-991f-11eb-8f0a-dbf23a9bd28c"));

    // Nothing on the page listens to the page model: the form only starts from its settings.
    build(_renderEnabled() + _renderDisabled(), zvTestMdMaker<ZVMetadataFormTextInput>(),
        formHandler(&ZVTestMdTextInput::_ON_FormChanged));
}

// Runs once for each half. Both runs use the same four models, so an enabled block and its
// disabled twin show the same value.
QList<ZVTestMdPage::Block> ZVTestMdTextInput::blocks(int active)
{
    const QString suffix = active ? QString() : QStringLiteral(" (disabled)");
    const Maker editor = zvTestMdMaker<ZVMetadataEditorTextInput>();
    const Maker viewer = zvTestMdMaker<ZVMetadataViewerTextInput>();
    // Captures by reference, which is sound because the lambda is called only while this function
    // runs. Per block it joins an editor row and a viewer row; extra may be an empty function, as
    // it is for the plain input.
    const auto block = [&](ZVTestSettingsModel* model, const QString& editorLabel, const QString& viewLabel,
                           const MetadataEditorValueChanged& handler,
                           const std::function<void(MetadataEditorParameters&)>& extra, const QString& viewField) {
        return Block { .model = model,
            .rows = { Row { .label = editorLabel + suffix, .make = editor, .editor = true, .active = active,
                          .key = &ZVTestMdPage::settingsKey, .onValueChanged = handler,
                          .dividerLines = ZVFormFieldDividerLines::both, .extraParameters = extra },
                Row { .label = viewLabel + suffix, .make = viewer, .active = active, .field = viewField } } };
    };
    const QString test = QStringLiteral("test");
    // The variants differ through the extra parameters: type-ahead sets a suggestions callback,
    // password and uuid set a mode. The password viewer is also given the field "password" in
    // place of "test".
    return {
        block(_textInputModel, QStringLiteral("plain input"), QStringLiteral("text view"),
            editorHandler(&ZVTestMdTextInput::_ON_TextInputChanged), {}, test),
        block(_textInputTypeaheadModel, QStringLiteral("plain input with type-ahead"), QStringLiteral("text view"),
            editorHandler(&ZVTestMdTextInput::_ON_TextInputTypeaheadChanged),
            [](MetadataEditorParameters& parameters) { parameters.setSuggestionsCallback(&ZVTestMdTextInput::_CB_Suggestions); },
            test),
        block(_textInputPasswordModel, QStringLiteral("password input"), QStringLiteral("password view"),
            editorHandler(&ZVTestMdTextInput::_ON_TextInputPasswordChanged),
            withMode(ZVMetadataInputtypesEditorsTextInputMode::password), QStringLiteral("password")),
        block(_textInputUuidModel, QStringLiteral("uuid input"), QStringLiteral("uuid view"),
            editorHandler(&ZVTestMdTextInput::_ON_TextInputUuidChanged),
            withMode(ZVMetadataInputtypesEditorsTextInputMode::uuid), test),
    };
}

QList<ZVTestMdPage::Block> ZVTestMdTextInput::_renderEnabled()
{
    QList<Block> enabled = blocks(1);
    // Starts at 1 so the page does not open with a gap: blocks 1, 2 and 3 get 60 and block 0 keeps
    // its default.
    for (qsizetype i = 1; i < enabled.size(); ++i)
        enabled[i].gapBefore = blockGap;
    return enabled;
}

QList<ZVTestMdPage::Block> ZVTestMdTextInput::_renderDisabled()
{
    QList<Block> disabled = blocks(0);
    // Includes the first block, whose gap separates this half from the enabled one above it. With
    // four blocks per half that makes seven gaps in all.
    for (Block& block : disabled)
        block.gapBefore = blockGap;
    return disabled;
}

// Updates the models itself, as there are five to keep in step. The demo texts are lost at the
// first form change: with a new default of "abc" all four blocks, the uuid one included, show
// "abc".
void ZVTestMdTextInput::_ON_FormChanged(IMetadataFormComponent*, IMetadataFormState* state)
{
    trace(logger());
    // The settings must be stored before the value, which is read from them on the next line.
    _model->setSettings(state->getSettings());
    _model->setValue(_model->settings().getString(QStringLiteral("defaultValue")));
    for (ZVTestSettingsModel* model :
        { _textInputModel, _textInputPasswordModel, _textInputTypeaheadModel, _textInputUuidModel }) {
        model->setSettings(_model->settings().clone());
        model->setValue(_model->value());
    }
    // noquote prints the JSON without surrounding quotes and escapes, so it stays readable in the
    // log.
    qCDebug(logger()).noquote() << _model->settings().toString(2);
}

void ZVTestMdTextInput::_ON_TextInputChanged(IMetadataEditorComponent*, IMetadataEditorState* state)
{
    trace(logger());
    // The second argument directs the value to this block's model. The page model is left alone,
    // so edited text does not alter the settings form.
    takeEditorValue(state, _textInputModel);
}

void ZVTestMdTextInput::_ON_TextInputTypeaheadChanged(IMetadataEditorComponent*, IMetadataEditorState* state)
{
    trace(logger());
    takeEditorValue(state, _textInputTypeaheadModel);
}

void ZVTestMdTextInput::_ON_TextInputPasswordChanged(IMetadataEditorComponent*, IMetadataEditorState* state)
{
    trace(logger());
    takeEditorValue(state, _textInputPasswordModel);
}

void ZVTestMdTextInput::_ON_TextInputUuidChanged(IMetadataEditorComponent*, IMetadataEditorState* state)
{
    trace(logger());
    takeEditorValue(state, _textInputUuidModel);
}

// Static, so the stored callback does not depend on a page still being alive. An empty text is
// contained in every name and so offers the whole list.
QFuture<QStringList> ZVTestMdTextInput::_CB_Suggestions(const QString& text)
{
    QStringList names;
    // The store is fetched only once it is known to be registered; without it the list stays empty
    // and the input simply offers no suggestions.
    if (ServiceRegistry::isRegistered<MetadataDefinitionsStore>())
        for (const QString& name : ServiceRegistry::get<MetadataDefinitionsStore>().fetchAllNames())
            if (name.contains(text, Qt::CaseSensitive))
                names << name;
    // Typing "Order" with "Order" as the sole match clears the list, as choosing it would change
    // nothing. If "OrderLine" matches too, both stay, the exact one included.
    if (names.size() == 1 && names.first() == text)
        names.clear();
    // The search has finished by now, so the future is returned complete; the work is done on the
    // calling thread.
    return QtFuture::makeReadyFuture(names);
}
