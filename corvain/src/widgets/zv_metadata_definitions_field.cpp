/*
 * Sets up the general reference row for metadata definitions: it supplies the names, the picker
 * dialog and the texts, and leaves display and editing to the base class.
 */
#include "widgets/zv_metadata_definitions_field.h"

#include "base/dialogs/zv_metadata_definitions_picker_dialog.h"
#include "core/flux/metadata_definitions_store.h"

#include <pkg_core_vantle/utils/service_registry.h>

ZVMetadataDefinitionsField::ZVMetadataDefinitionsField(DatabaseObject record, Options options, QWidget* parent)
    : ZVRecordReferenceField(record,
        { .label = options.label,
            .names = [this] { return _prettyMetadataDefinitions(); },
            .showButton = options.editable,
            .dialog = [](DatabaseObject r, QWidget* p) -> QDialog* {
                return new ZVMetadataDefinitionsPickerDialog(r, &ZVMetadataDefinitionsPickerDialog::_labelProvider, p);
            },
            .returnedText = QStringLiteral("METADATADEFINITIONSPICKER DIALOG RETURNED "),
            .onChanged = options.onChanged },
        parent)
{
    // Called in the body because the names callback uses this object, which is not fully built
    // while the base constructor runs.
    refresh();
}

QStringList ZVMetadataDefinitionsField::_prettyMetadataDefinitions() const
{
    // Without a store the names are looked up in an empty list.
    const MetadataDefinitionsStore* store = ServiceRegistry::find<MetadataDefinitionsStore>();
    return prettyNames(store ? store->fetchAll() : QList<DatabaseObject>(), record().metadataDefinitions());
}
