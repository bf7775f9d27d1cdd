/*
 * Specialises the base viewer by two overrides, one cleaning the text and one choosing the label's
 * wrapping by view type.
 */
#pragma once

#include "widgets/metadata/input_types/viewers/zv_metadata_viewer.h"

// The viewer of TextArea fields, without PDFlib annotations.
class ZVMetadataViewerTextArea : public ZVMetadataViewer
{
    Q_OBJECT

public:
    ZVMetadataViewerTextArea(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataViewerTextArea* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    // The text as the base viewer shows it, so not necessarily the one stored in the record.
    [[nodiscard]] QString value() const { return shownText(); }

protected:
    [[nodiscard]] bool drawsFromParameters() const override { return true; }
    [[nodiscard]] QWidget* _renderGeneric() override;
    [[nodiscard]] QString _transformValue(const QString& value) const override;
};
