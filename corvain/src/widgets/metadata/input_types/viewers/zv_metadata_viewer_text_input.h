#pragma once

#include "widgets/metadata/input_types/viewers/zv_metadata_viewer.h"

// The viewer of TextInput fields, with a look of its own in shop, table and grid view; passwords show as "//".
class ZVMetadataViewerTextInput : public ZVMetadataViewer
{
    Q_OBJECT

public:
    ZVMetadataViewerTextInput(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataViewerTextInput* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] QString value() const { return shownText(); }

protected:
    [[nodiscard]] bool drawsFromParameters() const override { return true; }
    [[nodiscard]] bool labelIsTheLook() const override { return true; }
    [[nodiscard]] QWidget* _renderForViewtype() override;
    [[nodiscard]] QString _transformValue(const QString& value) const override;

private:
    QWidget* _renderAsShop();
    QWidget* _renderAsTable();
};
