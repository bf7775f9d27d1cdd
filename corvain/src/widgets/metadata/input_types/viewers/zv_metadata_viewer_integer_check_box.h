#pragma once

#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_check_box.h"

// The viewer of IntegerCheckBox fields: the mark alone in every view type, checked for a whole number above 0.
class ZVMetadataViewerIntegerCheckBox : public ZVMetadataViewerCheckBox
{
    Q_OBJECT

public:
    ZVMetadataViewerIntegerCheckBox(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataViewerIntegerCheckBox* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

protected:
    [[nodiscard]] bool flagOf(const JsonValue& value) const override;
    [[nodiscard]] bool reads(const JsonValue& value) const override;
    [[nodiscard]] QWidget* _renderForViewtype() override { return _renderAsForm(); }
};
