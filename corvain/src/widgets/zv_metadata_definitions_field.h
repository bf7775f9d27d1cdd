#pragma once

#include "widgets/zv_record_reference_field.h"

struct ZVMetadataDefinitionsFieldOptions
{
    bool editable = false;
    // The row's label and the picker button's tooltip.
    std::function<QString()> label {};
    std::function<void(const DatabaseObject&)> onChanged {};
};

// The form row of the metadata definitions a record carries ("metadataDefinitions"), with the picker when editable.
class ZVMetadataDefinitionsField : public ZVRecordReferenceField
{
    Q_OBJECT

public:
    using Options = ZVMetadataDefinitionsFieldOptions;

    ZVMetadataDefinitionsField(DatabaseObject record, Options options, QWidget* parent = nullptr);

    [[nodiscard]] QStringList _prettyMetadataDefinitions() const;
    void _ON_MetadataDefinitionsPickerClick() { openPicker(); }
};
