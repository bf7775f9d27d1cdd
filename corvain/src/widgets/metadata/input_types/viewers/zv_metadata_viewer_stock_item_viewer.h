#pragma once

#include "widgets/metadata/input_types/viewers/zv_metadata_viewer.h"

#include <optional>

// The viewer of StockItemViewer fields: one stock figure of the record, asked of the server once when the viewer is
// made (the definition's setting "value" names it), shown with the server's label as tooltip. "--" until the
// answer, and for good when the call fails or the definition names no figure.
class ZVMetadataViewerStockItemViewer : public ZVMetadataViewer
{
    Q_OBJECT

public:
    ZVMetadataViewerStockItemViewer(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataViewerStockItemViewer* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    // The settings' "value" when it is a text that is not blank.
    [[nodiscard]] std::optional<QString> figureName() const;
    // None until the answer has arrived.
    [[nodiscard]] const std::optional<QString>& fetchedLabel() const { return m_label; }
    [[nodiscard]] const std::optional<QString>& fetchedValue() const { return m_value; }

protected:
    [[nodiscard]] QWidget* _renderForViewtype() override;

private:
    void fetch(const QString& figure);

    std::optional<QString> m_label;
    std::optional<QString> m_value;
};
