#include "base/dialogs/zv_metadata_definitions_picker_dialog.h"

#include "core/flux/metadata_definitions_store.h"
#include "l10n/melvane_text.h"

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
    const auto [available, chosen]
        = splitByIds(store ? store->fetchAll() : QList<DatabaseObject>(), m_record.metadataDefinitions());
    setLists(available, chosen);
}

QString ZVMetadataDefinitionsPickerDialog::_labelProvider(const DatabaseObject& record)
{
    return record.getString(QStringLiteral("name"), QStringLiteral("--"));
}

void ZVMetadataDefinitionsPickerDialog::applyChoice(const QList<DatabaseObject>& chosen)
{
    m_record.setMetadataDefinitions(distinctIds(chosen));
}
