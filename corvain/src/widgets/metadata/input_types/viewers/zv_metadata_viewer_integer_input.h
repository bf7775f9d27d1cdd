#pragma once

#include "widgets/metadata/input_types/viewers/zv_metadata_viewer.h"

// The viewer of IntegerInput fields: the value read as its editor reads it, 0 when it is no whole number.
class ZVMetadataViewerIntegerInput : public ZVMetadataViewer
{
    Q_OBJECT

public:
    ZVMetadataViewerIntegerInput(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataViewerIntegerInput* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] QString value() const { return shownText(); }

protected:
    [[nodiscard]] bool drawsFromParameters() const override { return true; }
    [[nodiscard]] QString _transformValue(const QString& value) const override;
};
