/*
 * Shows a JSON object through an editor, a form viewer and a table viewer, each enabled and
 * disabled. The six rows are put together here, as frameRows gives only four. They share one
 * model, which starts with a default in its settings and is later written by the two handlers.
 */
#include "base/applications/zv_test_app/widgets/zv_test_md_json_property.h"

#include "widgets/metadata/input_types/editors/zv_metadata_editor_json_property.h"
#include "widgets/metadata/input_types/forms/zv_metadata_forms_text.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_json_property.h"

Q_LOGGING_CATEGORY(lcZVTestMdJsonProperty, "ZVTestMdJsonProperty")

JsonObjectV2 ZVTestMdJsonProperty::demoValue()
{
    return JsonObjectV2::fromMap(JsonValue::map({ { QStringLiteral("test"), qint64(123) },
        { QStringLiteral("name"), QStringLiteral("one") }, { QStringLiteral("two"), QStringLiteral("three") } }));
}

QStringList ZVTestMdJsonProperty::rowLabels()
{
    return { QStringLiteral("plain input"), QStringLiteral("form, fabric viewer"), QStringLiteral("table, tile viewer"),
        QStringLiteral("plain input (disabled)"), QStringLiteral("form, fabric viewer (disabled)"),
        QStringLiteral("table, tile viewer (disabled)") };
}

ZVTestMdJsonProperty::ZVTestMdJsonProperty(QWidget* parent)
    : ZVTestMdPage(&lcZVTestMdJsonProperty, parent)
{
    ZVTestSettingsModel* model = makeModel();
    // The settings hold the default as text, not as a nested object; the test value itself is not
    // set here.
    model->setSettings(JsonObjectV2::fromMap(JsonValue::map({ { QStringLiteral("defaultValue"), demoValue().toString() },
        { QStringLiteral("query"), QStringLiteral("test;name") } })));

    const QStringList labels = rowLabels();
    const Maker editor = zvTestMdMaker<ZVMetadataEditorJsonProperty>();
    const Maker viewer = zvTestMdMaker<ZVMetadataViewerJsonProperty>();
    QList<Row> rows;
    for (int active : { 1, 0 }) {
        // Labels 0 to 2 belong to the enabled rows and 3 to 5 to the disabled ones, so the
        // disabled table viewer takes labels[3 + 2].
        const int at = active ? 0 : 3;
        // Only the enabled editor reports changes. Its key leaves the value out, so the component
        // survives an edit; the disabled one's key includes the value.
        rows << Row { .label = labels[at], .make = editor, .editor = true, .active = active,
            .key = active ? &ZVTestMdPage::settingsKey : &ZVTestMdPage::settingsAndValueKey,
            .onValueChanged = active ? editorHandler(&ZVTestMdJsonProperty::_ON_JsonPropertyInputChanged)
                                     : MetadataEditorValueChanged(),
            .dividerLines = active ? ZVFormFieldDividerLines::both : ZVFormFieldDividerLines::bottomOnly };
        rows << Row { .label = labels[at + 1], .make = viewer, .active = active };
        // A view type other than form makes makeRow give the component a minimum width from the
        // value column.
        rows << Row { .label = labels[at + 2], .make = viewer, .active = active, .viewtype = ViewType::table };
    }
    build({ Block { .rows = rows } }, zvTestMdMaker<ZVMetadataFormJsonProperty>(),
        formHandler(&ZVTestMdJsonProperty::_ON_FormChanged));
}

void ZVTestMdJsonProperty::_ON_FormChanged(IMetadataFormComponent*, IMetadataFormState* state)
{
    trace(logger());
    takeFormSettings(state, [](const JsonObjectV2& settings) { return JsonValue(settings.getString(QStringLiteral("query"))); });
}

void ZVTestMdJsonProperty::_ON_JsonPropertyInputChanged(IMetadataEditorComponent*, IMetadataEditorState* state)
{
    trace(logger());
    takeEditorValue(state);
}
