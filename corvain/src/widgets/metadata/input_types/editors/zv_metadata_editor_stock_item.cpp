/*
 * Shows a stock item as a small metadata form nested inside one field of an outer form. The
 * constructor builds a host widget once; _renderGeneric creates the nested container in it on the
 * first draw and gives it new parameters on later ones, moving the host into a fresh content
 * widget. The stored value goes in through those parameters, and getValue reads the edited data
 * back from the container's state. Label and data widths come from a provider around the editor
 * and reach the nested form through a second provider on the host.
 */
#include "widgets/metadata/input_types/editors/zv_metadata_editor_stock_item.h"

#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/models/zv_shared_models.h"
#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/metadata_field_rules.h"
#include "widgets/metadata/stock_item_form.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/metadata/zv_metadata_container_state.h"

#include "pkg_state_management/zv_provider.h"

#include <QEvent>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcZVMetadataEditorStockItem, "ZVMetadataEditorStockItem")

namespace {

// Registers during static initialisation; the constant exists so that the call is made at all.
const bool zvMetadataEditorStockItemRegistered
    = MetadataComponents::registerEditorOf<ZVMetadataEditorStockItem>(QStringLiteral("StockItem"));

} // namespace

// m_records is declared before m_definitions, so it is built first and destroyed last, which keeps
// the raw pointer given to the definitions store valid.
ZVMetadataEditorStockItem::ZVMetadataEditorStockItem(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataEditor(key, parameters, parent)
    , m_records(std::make_unique<RecordStore>())
    , m_definitions(std::make_unique<MetadataDefinitionsStore>(m_records.get()))
{
    qCInfo(lcZVMetadataEditorStockItem).noquote()
        << QStringLiteral("ZVMetadataEditorStockItem record ") + StockItemForm::logName(entity())
            + QStringLiteral(" definition ") + StockItemForm::logName(metadataDefinition());
    m_host = new QWidget(this);
    auto* layout = new QVBoxLayout(m_host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_nestedInfo = (new ZVProvider<ZVFormFieldInfoModel>(
                        m_host, [](QObject*) { return new ZVFormFieldInfoModel(450, 150); }))
                       ->value();
    // Comes last because rendering uses m_host, m_nestedInfo and m_definitions.
    redraw();
}

// Without the explicit delete the stores would go first: members are destroyed right after this
// body, child widgets later, in the QWidget destructor. m_host is a QPointer, so a host already
// gone makes this a delete of null.
ZVMetadataEditorStockItem::~ZVMetadataEditorStockItem()
{
    // The nested form listens to the stores: it goes first.
    delete m_host;
}

ZVMetadataEditorStockItem* ZVMetadataEditorStockItem::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataEditorStockItem(key, parameters);
}

// With no parent or no provider above it, the editor assumes 150 for the label and 450 for the
// data; nestedDataWidth derives the inner data width from both.
void ZVMetadataEditorStockItem::updateNestedWidths()
{
    const QWidget* around = parentWidget();
    const auto* info = around ? ZVProvider<ZVFormFieldInfoModel>::maybeOf(around) : nullptr;
    const double labelWidth = info ? info->labelWidth : 150;
    const double dataWidth = info ? info->dataWidth : 450;
    m_nestedInfo->labelWidth = labelWidth;
    m_nestedInfo->dataWidth = StockItemForm::nestedDataWidth(dataWidth, labelWidth);
}

bool ZVMetadataEditorStockItem::event(QEvent* event)
{
    // The form row that takes the editor in gives it the widths only then.
    if (event->type() == QEvent::ParentChange && m_nestedInfo) {
        updateNestedWidths();
        // Makes the surrounding layout ask for the nested form's size again after the width
        // change.
        if (m_nested)
            m_nested->updateGeometry();
    }
    return ZVMetadataEditor::event(event);
}

QWidget* ZVMetadataEditorStockItem::_renderGeneric()
{
    updateNestedWidths();
    ZVMetadataContainer::Parameters parameters = StockItemForm::nestedParameters(storedValue(), metadataDefinition(),
        ZVMetadataContainerMode::edit, m_definitions.get(), lcZVMetadataEditorStockItem());
    parameters.disabled = _shouldRenderDisabled();
    if (m_nested) {
        m_nested->setParameters(std::move(parameters));
    } else {
        m_nested = new ZVMetadataContainer(std::move(parameters), m_host);
        m_nested->setObjectName(QStringLiteral("stockItemForm"));
        m_host->layout()->addWidget(m_nested);
    }
    // The content is made anew on every redraw; the nested form moves into it.
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Adding the host takes it out of the previous content. That content may be deleted only after
    // this, or the nested form and the typed values would go with it.
    layout->addWidget(m_host);
    return content;
}

JsonValue ZVMetadataEditorStockItem::getValue() const
{
    if (!m_nested)
        return storedValue();
    return JsonValue(m_nested->state()->fetchData().toMap());
}

void ZVMetadataEditorStockItem::setValue(const JsonValue& value)
{
    qCInfo(lcZVMetadataEditorStockItem).noquote()
        << QStringLiteral("ZVMetadataEditorStockItem setValue ") + fieldName() + QStringLiteral(" ")
            + MetadataFieldRules::valueText(value);
}
