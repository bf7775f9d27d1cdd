#pragma once

#include "widgets/metadata/input_types/viewers/zv_metadata_viewer.h"

// The viewer of CurrencyInput fields: the amount in the currency format of the current locale.
class ZVMetadataViewerCurrencyInput : public ZVMetadataViewer
{
    Q_OBJECT

public:
    ZVMetadataViewerCurrencyInput(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataViewerCurrencyInput* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] QString value() const { return shownText(); }

protected:
    [[nodiscard]] bool drawsFromParameters() const override { return true; }
    [[nodiscard]] QString _transformValue(const QString& value) const override;
};
