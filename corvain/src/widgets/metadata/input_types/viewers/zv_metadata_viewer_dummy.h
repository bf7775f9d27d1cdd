#pragma once

#include "widgets/metadata/input_types/viewers/zv_metadata_viewer.h"

// Shows a field's value as plain text whatever its input type: the viewer of stock items, among others.
class ZVMetadataViewerDummy : public ZVMetadataViewer
{
    Q_OBJECT

public:
    ZVMetadataViewerDummy(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataViewerDummy* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] QString value() const { return shownText(); }

protected:
    [[nodiscard]] bool drawsFromParameters() const override { return true; }
};
