#pragma once

#include "widgets/metadata/input_types/editors/zv_metadata_editor_check_box.h"

// The editor of IntegerCheckBox fields: a check box handed out as 1 or 0. A field named "active" stays editable on
// an inactive record, so that the record can be switched on again.
class ZVMetadataEditorIntegerCheckBox : public ZVMetadataEditorCheckBox
{
    Q_OBJECT

public:
    ZVMetadataEditorIntegerCheckBox(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataEditorIntegerCheckBox* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] JsonValue getValue() const override;

protected:
    [[nodiscard]] bool flagOf(const JsonValue& value) const override;
    [[nodiscard]] bool rendersDisabled() const override;
};
