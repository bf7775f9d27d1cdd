#pragma once

#include "widgets/metadata/input_types/viewers/zv_metadata_viewer.h"

// The viewer of a File's "_fileType": the kind as text, with the definition's help as its tooltip.
class ZVMetadataViewerFileType : public ZVMetadataViewer
{
    Q_OBJECT

public:
    ZVMetadataViewerFileType(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataViewerFileType* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    // The record's value under the field, else its "_fileType", else "defaultValue", else "--".
    [[nodiscard]] QString value() const;
    [[nodiscard]] QString helpText() const;

protected:
    [[nodiscard]] bool drawsFromParameters() const override { return true; }
    [[nodiscard]] QWidget* _renderForViewtype() override;
};
