#pragma once

#include "widgets/metadata/input_types/viewers/zv_metadata_viewer.h"

// The viewer of ComboBox fields: the label of the chosen active option in the current language, laid out as in a
// form in every view type; "--" when the value names no offered option.
class ZVMetadataViewerComboBox : public ZVMetadataViewer
{
    Q_OBJECT

public:
    ZVMetadataViewerComboBox(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataViewerComboBox* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] QString value() const;

protected:
    [[nodiscard]] bool drawsFromParameters() const override { return true; }
    [[nodiscard]] QWidget* _renderGeneric() override;
};
