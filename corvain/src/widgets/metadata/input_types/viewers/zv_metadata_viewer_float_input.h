#pragma once

#include "widgets/metadata/input_types/viewers/zv_metadata_viewer.h"

// The viewer of FloatInput fields: the value read as its editor reads it, 0.0 when it is no number.
class ZVMetadataViewerFloatInput : public ZVMetadataViewer
{
    Q_OBJECT

public:
    ZVMetadataViewerFloatInput(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataViewerFloatInput* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] QString value() const { return shownText(); }

protected:
    [[nodiscard]] bool drawsFromParameters() const override { return true; }
    [[nodiscard]] QString _transformValue(const QString& value) const override;
};
