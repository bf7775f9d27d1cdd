/*
 * Splits the cached definitions by the ids a record already lists, shows the two halves in the
 * inherited picklist and writes the choice back into that record. The constructor sets the
 * unmatched ids aside before setLists builds the widgets, and applyChoice puts them back behind
 * the chosen ones. The header's filter reaches the lists through _ON_ListFilterSimple.
 */
#include "base/dialogs/zv_metadata_definitions_picker_dialog.h"

#include "core/flux/metadata_definitions_store.h"
#include "l10n/melvane_text.h"
#include "widgets/filters/zv_list_filter_simple.h"

#include <pkg_core_vantle/utils/service_registry.h>

Q_LOGGING_CATEGORY(lcZVMetadataDefinitionsPickerDialog, "ZVMetadataDefinitionsPickerDialog")

ZVMetadataDefinitionsPickerDialog::ZVMetadataDefinitionsPickerDialog(
    DatabaseObject record, LabelProvider labelProvider, QWidget* parent)
    : ZVPicklistDialog(lcZVMetadataDefinitionsPickerDialog(),
        [this] {
            return MelvaneText::of(this).isDutch() ? QStringLiteral("Metadata-definities")
                                                   : QStringLiteral("Metadata-definitions");
        },
        parent)
    , m_record(std::move(record))
    , m_labelProvider(std::move(labelProvider))
{
    setObjectName(QStringLiteral("metadataDefinitionsPickerDialog"));
    const MetadataDefinitionsStore* store = ServiceRegistry::find<MetadataDefinitionsStore>();
    // Without a store the list is empty, so the picklist offers nothing and every id of the record
    // counts as unknown.
    const QList<DatabaseObject> all = store ? store->fetchAll() : QList<DatabaseObject>();
    m_unknown = unknownKeys(all, m_record.metadataDefinitions());
    const auto [available, chosen] = splitByIds(all, m_record.metadataDefinitions());
    m_filter = new ZVListFilterSimple({ .width = 200,
        .showLabel = false,
        .onChange = [this](const ZVListFilterSimple::RecordFilter& filter) { _ON_ListFilterSimple(filter); },
        .labelProvider = m_labelProvider ? m_labelProvider : LabelProvider(&_labelProvider) });
    m_filter->setObjectName(QStringLiteral("listFilter"));
    setLists(available, chosen, { m_filter });
}

QString ZVMetadataDefinitionsPickerDialog::_labelProvider(const DatabaseObject& record)
{
    return record.getString(QStringLiteral("name"), QStringLiteral("--"));
}

void ZVMetadataDefinitionsPickerDialog::applyChoice(const QList<DatabaseObject>& chosen)
{
    QStringList ids = distinctIds(chosen);
    // With a and b chosen and x unknown, the record gets a, b, x. Without this loop the first add
    // or remove would drop x from it.
    for (const QString& id : std::as_const(m_unknown)) {
        if (!ids.contains(id))
            ids.append(id);
    }
    m_record.setMetadataDefinitions(ids);
}

void ZVMetadataDefinitionsPickerDialog::_ON_ListFilterSimple(const ZVListFilterSimple::RecordFilter& filter)
{
    // Null until setLists has built the picklist, so a filter call that comes earlier is ignored.
    if (!picklist())
        return;
    picklist()->first = filter;
    picklist()->doRedraw();
}
