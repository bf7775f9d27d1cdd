#pragma once

#include "widgets/metadata/input_types/viewers/zv_metadata_viewer.h"

// The viewer of DateInput fields: the local date as yyyy-MM-dd, "--" without one, with the format as its tooltip.
class ZVMetadataViewerDateInput : public ZVMetadataViewer
{
    Q_OBJECT

public:
    ZVMetadataViewerDateInput(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataViewerDateInput* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    // The record's value, else "defaultValue", else 0, in whole milliseconds.
    [[nodiscard]] qint64 value() const;
    [[nodiscard]] QString _dateFormatter() const;

protected:
    [[nodiscard]] bool drawsFromParameters() const override { return true; }
    [[nodiscard]] QWidget* _renderGeneric() override;
    [[nodiscard]] QString _transformValue(const QString& value) const override;
};
