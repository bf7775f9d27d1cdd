/*
 * Shows a workflow choice in an editor, a form viewer and a table viewer, enabled and then
 * disabled, over one model that starts on a script workflow. The form viewer's record is extended
 * with the ids of the cached metadata definitions just for display. Edits change the value through
 * _ON_WorkflowSelectChanged, while form changes replace the settings and derive the value anew
 * from their default.
 */
#include "base/applications/zv_test_app/widgets/zv_test_md_workflow_select.h"

#include "core/flux/metadata_definitions_store.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_workflow_select.h"
#include "widgets/metadata/input_types/forms/zv_metadata_forms_composed.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_workflow_select.h"

#include "pkg_core_vantle/utils/service_registry.h"

Q_LOGGING_CATEGORY(lcZVTestMdWorkflowSelect, "ZVTestMdWorkflowSelect")

namespace {

// The form viewer's record also lists every cached metadata definition.
void withDefinitions(DatabaseObject& record, DatabaseObject&)
{
    // The list is created before the registry is consulted, so without a registered store the
    // record still gets the "metadataDefinitions" key, holding an empty list.
    auto ids = std::make_shared<JsonList>();
    if (ServiceRegistry::isRegistered<MetadataDefinitionsStore>())
        for (const QString& id : ServiceRegistry::get<MetadataDefinitionsStore>().fetchAllIds())
            ids->append(JsonValue(id));
    record.put(QStringLiteral("metadataDefinitions"), JsonValue(ids));
}

} // namespace

ZVTestMdWorkflowSelect::ZVTestMdWorkflowSelect(QWidget* parent)
    : ZVTestMdPage(&lcZVTestMdWorkflowSelect, parent)
{
    ZVTestSettingsModel* model = makeModel();
    // The script path is stored beside the default and not in the value: the value is the
    // workflow's name alone, and the script has to be looked up in the settings.
    model->setSettings(JsonObjectV2::fromMap(JsonValue::map({ { QStringLiteral("defaultValue"), QStringLiteral("ScriptRunner") },
        { QStringLiteral("script"), QStringLiteral("Examples/scripts/example.js") } })));
    // Sets the value to "ScriptRunner" by the same key that _ON_FormChanged reads, so opening the
    // page and changing the form follow one rule.
    model->setValue(model->settings().getString(QStringLiteral("defaultValue")));

    const Maker editor = zvTestMdMaker<ZVMetadataEditorWorkflowSelect>();
    const Maker viewer = zvTestMdMaker<ZVMetadataViewerWorkflowSelect>();
    QList<Row> rows;
    for (int active : { 1, 0 }) {
        const QString suffix = active ? QString() : QStringLiteral(" (disabled)");
        // In the second pass active is 0: the label gains " (disabled)" and the divider is drawn
        // at the bottom alone, but the handler stays attached.
        rows << Row { .label = QStringLiteral("plain input") + suffix, .make = editor, .editor = true, .active = active,
            .key = &ZVTestMdPage::settingsKey,
            .onValueChanged = editorHandler(&ZVTestMdWorkflowSelect::_ON_WorkflowSelectChanged),
            .dividerLines = active ? ZVFormFieldDividerLines::both : ZVFormFieldDividerLines::bottomOnly };
        // Both viewers come from one maker. This one also carries the settings key and the
        // withDefinitions callback; the table viewer below has neither, so its record gets no list
        // of definitions.
        rows << Row { .label = QStringLiteral("form viewer") + suffix, .make = viewer, .active = active,
            .key = &ZVTestMdPage::settingsKey, .adjust = withDefinitions };
        rows << Row { .label = QStringLiteral("table viewer") + suffix, .make = viewer, .active = active,
            .viewtype = ViewType::table };
    }
    build({ Block { .rows = rows } }, zvTestMdMaker<ZVMetadataFormWorkflowSelect>(),
        formHandler(&ZVTestMdWorkflowSelect::_ON_FormChanged));
}

void ZVTestMdWorkflowSelect::_ON_FormChanged(IMetadataFormComponent*, IMetadataFormState* state)
{
    trace(logger());
    // The lambda tells the base class helper which setting supplies the value, since that key
    // differs between pages.
    takeFormSettings(
        state, [](const JsonObjectV2& settings) { return JsonValue(settings.getString(QStringLiteral("defaultValue"))); });
}

void ZVTestMdWorkflowSelect::_ON_WorkflowSelectChanged(IMetadataEditorComponent*, IMetadataEditorState* state)
{
    trace(logger());
    // Passes on the editor's state without naming a model, as this page has a single one.
    takeEditorValue(state);
}
