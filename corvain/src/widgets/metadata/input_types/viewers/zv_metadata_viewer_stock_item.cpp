/*
 * Shows a stored stock item read-only, either as a nested form or as one line of text. Both ways
 * start from the same field of the record and read it through StockItemForm. The form is a
 * metadata container in view mode that works on definitions held by this viewer's own stores, so
 * those stores must outlive it. For the line, _transformValue() joins the counts and the packing
 * label.
 */
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_stock_item.h"

#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/metadata_field_rules.h"
#include "widgets/metadata/metadata_options.h"
#include "widgets/metadata/metadata_value_rules.h"
#include "widgets/metadata/stock_item_form.h"
#include "widgets/metadata/zv_metadata_container.h"

Q_LOGGING_CATEGORY(lcZVMetadataViewerStockItem, "ZVMetadataViewerStockItem")

namespace {

// The input type's viewer is the plain-text one; this one is made only by its own tag.
const bool zvMetadataViewerStockItemRegistered
    = MetadataComponents::registerTag(QStringLiteral("zv-metadata-viewer-stock-item"),
        [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
            return ZVMetadataViewerStockItem::fromMap(key, parameters);
        });

} // namespace

// The definitions store receives a raw pointer to the record store. Members are initialised in the
// order the class declares them, so m_records must stay declared before m_definitions; destruction
// then runs in reverse and removes the dependent store first.
ZVMetadataViewerStockItem::ZVMetadataViewerStockItem(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataViewer(key, parameters, parent)
    , m_records(std::make_unique<RecordStore>())
    , m_definitions(std::make_unique<MetadataDefinitionsStore>(m_records.get()))
{
    redraw();
}

// Left to Qt's parent ownership, the form would be deleted in the base destructor, after the store
// members are gone. The QPointer is null if no form exists, and deleting null does nothing.
ZVMetadataViewerStockItem::~ZVMetadataViewerStockItem()
{
    // The nested form listens to the stores: it goes first.
    delete m_nested;
}

ZVMetadataViewerStockItem* ZVMetadataViewerStockItem::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataViewerStockItem(key, parameters);
}

QString ZVMetadataViewerStockItem::_transformValue(const QString&) const
{
    // The text passed in is ignored, because the line needs several values of the item and they
    // are read from the record itself.
    const DatabaseObject item = StockItemForm::storedItem(entity()[fieldName()], lcZVMetadataViewerStockItem());
    const auto count = [&item](const char* key) {
        const JsonValue value = item[QString::fromLatin1(key)];
        return value.isNull() ? QStringLiteral("0") : MetadataFieldRules::valueText(value);
    };
    const JsonValue chosen = item[QStringLiteral("packing")];
    QString packing = chosen.isNull() ? QString() : MetadataFieldRules::valueText(chosen);
    const QString locale = MetadataValueRules::currentLocaleName();
    // The stored packing value is swapped for the label of the matching option; a value without a
    // match is shown as stored. With actual 5, minimum 2, no contents and packing "box" labelled
    // "Box", the line reads "5 / 2 / 0 Box".
    for (const DataObject& option : MetadataOptions::fromSettings(metadataDefinition())) {
        if (option.value == packing) {
            packing = MetadataOptions::labelText(option, locale);
            break;
        }
    }
    return count("actual") + QStringLiteral(" / ") + count("minimum") + QStringLiteral(" / ") + count("contents")
        + (packing.isEmpty() ? QString() : u' ' + packing);
}

QWidget* ZVMetadataViewerStockItem::_renderForViewtype()
{
    if (viewtype() != ViewType::form)
        return _renderGeneric();
    ZVMetadataContainer::Parameters parameters = StockItemForm::nestedParameters(entity()[fieldName()],
        metadataDefinition(), ZVMetadataContainerMode::view, m_definitions.get(), lcZVMetadataViewerStockItem());
    // The nested form draws its own fields, so the dimmed and hidden states have to be handed on
    // to it.
    parameters.disabled = isDimmed();
    parameters.hidden = hidden();
    m_nested = new ZVMetadataContainer(std::move(parameters));
    m_nested->setObjectName(QStringLiteral("stockItemForm"));
    return m_nested;
}
