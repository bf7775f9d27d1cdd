/*
 * Shows the trunk order button's editor, its ordinary viewer and its shop viewer, once enabled and
 * once disabled, over one settings model. An edit arrives in _ON_LinkChanged and is passed on as
 * the new value; a change in the settings form arrives in _ON_FormChanged, which passes on both
 * the settings and the way to derive a value from them.
 */
#include "base/applications/zv_test_app/widgets/zv_test_md_shop_trunk_order_button.h"

#include "widgets/metadata/input_types/editors/zv_metadata_editor_shop_trunk_order_button.h"
#include "widgets/metadata/input_types/forms/zv_metadata_forms_plain.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_shop_trunk_order_button.h"

Q_LOGGING_CATEGORY(lcZVTestMdShopTrunkOrderButton, "ZVTestMdShopTrunkOrderButton")

ZVTestMdShopTrunkOrderButton::ZVTestMdShopTrunkOrderButton(QWidget* parent)
    : ZVTestMdPage(&lcZVTestMdShopTrunkOrderButton, parent)
{
    ZVTestSettingsModel* model = makeModel();
    JsonObjectV2 settings;
    // The key is present but holds a default-constructed JsonValue, matching the value set on the
    // model below, so the page opens with no folder chosen.
    settings.put(QStringLiteral("defaultValue"), JsonValue());
    settings.put(QStringLiteral("emptyAllowed"), false);
    settings.put(QStringLiteral("useAsItemThumbnail"), false);
    settings.put(QStringLiteral("batchEditable"), false);
    model->setSettings(settings);
    model->setValue(JsonValue());

    const Maker editor = zvTestMdMaker<ZVMetadataEditorShopTrunkOrderButton>();
    const Maker viewer = zvTestMdMaker<ZVMetadataViewerShopTrunkOrderButton>();
    QList<Row> rows;
    for (int active : { 1, 0 }) {
        // The suffix keeps the labels of the two passes apart: "viewer" in the first becomes
        // "viewer (disabled)" in the second.
        const QString suffix = active ? QString() : QStringLiteral(" (disabled)");
        // The disabled editor gets the same change handler as the enabled one; the two differ in
        // label, active flag and divider lines.
        rows << Row { .label = QStringLiteral("plain input") + suffix, .make = editor, .editor = true, .active = active,
            .key = &ZVTestMdPage::settingsKey,
            .onValueChanged = editorHandler(&ZVTestMdShopTrunkOrderButton::_ON_LinkChanged),
            .dividerLines = active ? ZVFormFieldDividerLines::both : ZVFormFieldDividerLines::bottomOnly };
        rows << Row { .label = QStringLiteral("viewer") + suffix, .make = viewer, .active = active };
        // The maker is the same as in the row above. The view type alone selects the shop
        // presentation, so both rows depend on one viewer class handling both cases.
        rows << Row { .label = QStringLiteral("shop") + suffix, .make = viewer, .active = active, .viewtype = ViewType::shop };
    }
    build({ Block { .rows = rows } }, zvTestMdMaker<ZVMetadataFormShopTrunkOrderButton>(),
        formHandler(&ZVTestMdShopTrunkOrderButton::_ON_FormChanged));
}

void ZVTestMdShopTrunkOrderButton::_ON_FormChanged(IMetadataFormComponent*, IMetadataFormState* state)
{
    trace(logger());
    // The lambda reads the default as a string, so after a form change the value is built from
    // text and no longer from the default-constructed JsonValue of the start.
    takeFormSettings(
        state, [](const JsonObjectV2& settings) { return JsonValue(settings.getString(QStringLiteral("defaultValue"))); });
}

void ZVTestMdShopTrunkOrderButton::_ON_LinkChanged(IMetadataEditorComponent*, IMetadataEditorState* state)
{
    trace(logger());
    takeEditorValue(state);
}
