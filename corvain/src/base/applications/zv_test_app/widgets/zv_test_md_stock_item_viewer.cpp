/*
 * Shows the stock item viewer type as one editor row and one viewer row, both enabled; there is no
 * disabled half. The two share a single model that starts on "dozijn". Edits and form changes each
 * have a handler that logs the call and leaves the update to the base class.
 */
#include "base/applications/zv_test_app/widgets/zv_test_md_stock_item_viewer.h"

#include "widgets/metadata/input_types/editors/zv_metadata_editor_stock_item_viewer.h"
#include "widgets/metadata/input_types/forms/zv_metadata_forms_composed.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_stock_item_viewer.h"

Q_LOGGING_CATEGORY(lcZVTestMdStockItemViewer, "ZVTestMdStockItemViewer")

ZVTestMdStockItemViewer::ZVTestMdStockItemViewer(QWidget* parent)
    : ZVTestMdPage(&lcZVTestMdStockItemViewer, parent)
{
    ZVTestSettingsModel* model = makeModel();
    model->setSettings(JsonObjectV2::fromMap(JsonValue::map({ { QStringLiteral("value"), QStringLiteral("dozijn") } })));
    // The value is read back from the settings just stored, so the text "dozijn" is written in one
    // place. This has to follow setSettings, or the lookup would miss the new entry.
    model->setValue(model->settings().getString(QStringLiteral("value")));

    QList<Row> rows;
    rows << Row { .label = QStringLiteral("plain input"), .make = zvTestMdMaker<ZVMetadataEditorStockItemViewer>(),
        .editor = true, .active = 1, .key = &ZVTestMdPage::settingsKey,
        .onValueChanged = editorHandler(&ZVTestMdStockItemViewer::_ON_StockItemViewerInputChanged),
        .dividerLines = ZVFormFieldDividerLines::both };
    rows << Row { .label = QStringLiteral("viewer"), .make = zvTestMdMaker<ZVMetadataViewerStockItemViewer>(), .active = 1 };
    build({ Block { .rows = rows } }, zvTestMdMaker<ZVMetadataFormStockItemViewer>(),
        formHandler(&ZVTestMdStockItemViewer::_ON_FormChanged));
}

void ZVTestMdStockItemViewer::_ON_FormChanged(IMetadataFormComponent*, IMetadataFormState* state)
{
    trace(logger());
    // Uses the same "value" key as the constructor; the two must stay equal, or a form change
    // would take the value from another setting than the one the page opened with.
    takeFormSettings(state, [](const JsonObjectV2& settings) { return JsonValue(settings.getString(QStringLiteral("value"))); });
}

void ZVTestMdStockItemViewer::_ON_StockItemViewerInputChanged(IMetadataEditorComponent*, IMetadataEditorState* state)
{
    trace(logger());
    takeEditorValue(state);
}
