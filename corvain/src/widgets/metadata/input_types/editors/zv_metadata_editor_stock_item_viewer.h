#pragma once

#include "widgets/metadata/input_types/editors/zv_metadata_editor.h"

// The edit-mode stand-in of a StockItemViewer field, whose figure only the server computes: "--", dimmed while the
// field is disabled. It has no value of its own: getValue gives none and setValue is ignored.
class ZVMetadataEditorStockItemViewer : public ZVMetadataEditor
{
    Q_OBJECT

public:
    ZVMetadataEditorStockItemViewer(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataEditorStockItemViewer* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] JsonValue getValue() const override { return {}; }
    void setValue(const JsonValue&) override { }

protected:
    [[nodiscard]] QWidget* _renderGeneric() override;
};
