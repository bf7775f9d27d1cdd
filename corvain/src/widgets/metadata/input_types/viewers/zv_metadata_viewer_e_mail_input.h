#pragma once

#include "widgets/metadata/input_types/viewers/zv_metadata_viewer.h"

// The viewer of EMailInput fields, red while the value is no valid address.
class ZVMetadataViewerEMailInput : public ZVMetadataViewer
{
    Q_OBJECT

public:
    ZVMetadataViewerEMailInput(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataViewerEMailInput* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] bool isValid() const;

protected:
    [[nodiscard]] bool drawsFromParameters() const override { return true; }
    [[nodiscard]] QWidget* _renderGeneric() override;
};
