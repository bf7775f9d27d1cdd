/*
 * Presents the stock item editor, enabled and disabled, with three sample packing units as its
 * options. The sample is built as a JSON tree, written out as text and parsed again to become the
 * page's settings, so the static text function and the page share one source. Edits and form
 * changes come in through two separate handlers, which pass their state to the base class helpers.
 */
#include "base/applications/zv_test_app/widgets/zv_test_md_stock_item.h"

#include "widgets/metadata/input_types/editors/zv_metadata_editor_stock_item.h"
#include "widgets/metadata/input_types/forms/zv_metadata_forms_options.h"

Q_LOGGING_CATEGORY(lcZVTestMdStockItem, "ZVTestMdStockItem")

namespace {

// Builds one option in the shape the settings' "objects" list uses. Only the value, Dutch label,
// sort key and id vary; the other fields are the same for all units, including selected, which is
// false even for the unit named as default.
JsonValue packingUnit(const QString& value, const QString& dutch, const QString& sortKey, const QString& id)
{
    return JsonValue::map({ { QStringLiteral("active"), true }, { QStringLiteral("key"), QString() },
        { QStringLiteral("value"), value },
        { QStringLiteral("label"), JsonValue::map({ { QStringLiteral("nl_NL"), dutch }, { QStringLiteral("en_US"), QString() } }) },
        { QStringLiteral("sortKey"), sortKey }, { QStringLiteral("selected"), false }, { QStringLiteral("id"), id } });
}

} // namespace

QString ZVTestMdStockItem::demoSettingsText()
{
    // The sort keys are text padded to three digits, so comparing them as strings gives number
    // order: "002" comes before "010", whereas "2" would come after "10". The defaultValue "doos"
    // refers to a unit by its value field, here the second one, so renaming that unit means
    // changing both places.
    const JsonValue demo = JsonValue::map({ { QStringLiteral("objects"),
                                                JsonValue::list({ packingUnit(QStringLiteral("verpakking"), QStringLiteral("Verpakking"),
                                                                      QStringLiteral("000"), QStringLiteral("3ae1e180-01ab-11ec-9ebd-05f4a87035f1")),
                                                    packingUnit(QStringLiteral("doos"), QStringLiteral("Doos"), QStringLiteral("001"),
                                                        QStringLiteral("3ae1e181-01ab-11ec-9ebd-05f4a87035f1")),
                                                    packingUnit(QStringLiteral("kist"), QStringLiteral("Kist"), QStringLiteral("002"),
                                                        QStringLiteral("3ae1e182-01ab-11ec-9ebd-05f4a87035f1")) }) },
        { QStringLiteral("emptyAllowed"), true }, { QStringLiteral("defaultValue"), QStringLiteral("doos") },
        { QStringLiteral("readOnly"), false }, { QStringLiteral("withSteppers"), false },
        { QStringLiteral("batchEditable"), false } });
    // Returned as text so that it can be used without a page; the constructor parses it with
    // fromJsonString.
    return JsonObjectV2(demo).toString();
}

ZVTestMdStockItem::ZVTestMdStockItem(QWidget* parent)
    : ZVTestMdPage(&lcZVTestMdStockItem, parent)
{
    ZVTestSettingsModel* model = makeModel();
    model->setSettings(JsonObjectV2::fromJsonString(demoSettingsText()));
    model->setValue(model->settings().getString(QStringLiteral("value")));

    const Maker editor = zvTestMdMaker<ZVMetadataEditorStockItem>();
    // One handler object serves both editor rows, which feed the same model.
    const MetadataEditorValueChanged handler = editorHandler(&ZVTestMdStockItem::_ON_StockItemInputChanged);
    QList<Row> rows;
    rows << Row { .label = QStringLiteral("plain input"), .make = editor, .editor = true, .active = 1,
        .key = &ZVTestMdPage::settingsKey, .onValueChanged = handler, .dividerLines = ZVFormFieldDividerLines::both };
    // Unlike the pages that build their rows in a loop, this one gives the disabled editor both
    // divider lines as well.
    rows << Row { .label = QStringLiteral("plain input (disabled)"), .make = editor, .editor = true, .active = 0,
        .key = &ZVTestMdPage::settingsKey, .onValueChanged = handler, .dividerLines = ZVFormFieldDividerLines::both };
    // This row carries a fixed text in place of a maker, so it needs no key, handler or active
    // flag. It keeps the viewer's place in the list visible for a type that has none.
    rows << Row { .label = QStringLiteral("viewer"), .fixedText = QStringLiteral("This item has no viewer") };
    build({ Block { .rows = rows } }, zvTestMdMaker<ZVMetadataFormStockItem>(),
        formHandler(&ZVTestMdStockItem::_ON_FormChanged));
}

void ZVTestMdStockItem::_ON_FormChanged(IMetadataFormComponent*, IMetadataFormState* state)
{
    trace(logger());
    takeFormSettings(state, [](const JsonObjectV2& settings) { return JsonValue(settings.getString(QStringLiteral("value"))); });
}

void ZVTestMdStockItem::_ON_StockItemInputChanged(IMetadataEditorComponent*, IMetadataEditorState* state)
{
    trace(logger());
    // No model is named in the call, since this page made just one.
    takeEditorValue(state);
}
