/*
 * Shows the read-only JSON property in an editor, a viewer and a table viewer, first enabled and
 * then disabled. Before a row is displayed its adjust callback can rewrite the record and
 * definition, and here that callback supplies the demo value in all six rows. Settings from the
 * form travel through _ON_FormChanged into the page, but the rows built with fixed(true) replace
 * them again with the fixed query.
 */
#include "base/applications/zv_test_app/widgets/zv_test_md_read_only_json_property.h"

#include "base/applications/zv_test_app/widgets/zv_test_md_json_property.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_json_property.h"
#include "widgets/metadata/input_types/forms/zv_metadata_forms_plain.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_json_property.h"

Q_LOGGING_CATEGORY(lcZVTestMdReadOnlyJsonProperty, "ZVTestMdReadOnlyJsonProperty")

namespace {

const QString fixedQuery = QStringLiteral("test;name");

// The fixed record value in place of the test value, and with fixedSettings fixed settings in place of the model's.
std::function<void(DatabaseObject&, DatabaseObject&)> fixed(bool fixedSettings)
{
    // The flag is captured by value because the callback is stored in a row and outlives this
    // call.
    return [fixedSettings](DatabaseObject& record, DatabaseObject& definition) {
        record.put(QStringLiteral("test"), ZVTestMdJsonProperty::demoValue());
        // With false the definition keeps the settings it arrived with, which is what lets a table
        // viewer reflect a change in the form.
        if (fixedSettings)
            definition.put(QStringLiteral("settings"),
                JsonObjectV2::fromMap(JsonValue::map({ { QStringLiteral("defaultValue"), fixedQuery } })));
    };
}

} // namespace

ZVTestMdReadOnlyJsonProperty::ZVTestMdReadOnlyJsonProperty(QWidget* parent)
    : ZVTestMdPage(&lcZVTestMdReadOnlyJsonProperty, parent)
{
    ZVTestSettingsModel* model = makeModel();
    // The model starts with the same query that fixed(true) writes, so pinned and unpinned rows
    // agree until the form is changed. No value is set on the model, since the rows put their own
    // into the record.
    model->setSettings(JsonObjectV2::fromMap(JsonValue::map({ { QStringLiteral("defaultValue"), fixedQuery } })));

    const QStringList labels = ZVTestMdJsonProperty::rowLabels();
    const Maker editor = zvTestMdMaker<ZVMetadataEditorReadOnlyJsonProperty>();
    const Maker viewer = zvTestMdMaker<ZVMetadataViewerReadOnlyJsonProperty>();
    QList<Row> rows;
    for (int active : { 1, 0 }) {
        // The labels come as two groups of three, enabled first. For active 0 the offset is 3, so
        // the editor, viewer and table viewer take labels 3, 4 and 5; rowLabels must therefore
        // supply at least six entries in that order.
        const int at = active ? 0 : 3;
        // No onValueChanged is given, so this page has no handler that takes a value back from the
        // editor.
        rows << Row { .label = labels[at], .make = editor, .editor = true, .active = active,
            .key = &ZVTestMdPage::settingsKey,
            .dividerLines = active ? ZVFormFieldDividerLines::both : ZVFormFieldDividerLines::bottomOnly,
            .adjust = fixed(true) };
        rows << Row { .label = labels[at + 1], .make = viewer, .active = active, .adjust = fixed(true) };
        rows << Row { .label = labels[at + 2], .make = viewer, .active = active, .viewtype = ViewType::table,
            .adjust = fixed(false) };
    }
    build({ Block { .rows = rows } }, zvTestMdMaker<ZVMetadataFormReadOnlyJsonProperty>(),
        formHandler(&ZVTestMdReadOnlyJsonProperty::_ON_FormChanged));
}

void ZVTestMdReadOnlyJsonProperty::_ON_FormChanged(IMetadataFormComponent*, IMetadataFormState* state)
{
    trace(logger());
    takeFormSettings(
        state, [](const JsonObjectV2& settings) { return JsonValue(settings.getString(QStringLiteral("defaultValue"))); });
}
