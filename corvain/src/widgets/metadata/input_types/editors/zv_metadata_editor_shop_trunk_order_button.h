#pragma once

#include "widgets/metadata/input_types/editors/zv_metadata_editor_link.h"

// The editor of ShopTrunkOrderButton fields: the folder whose contents an article orders as a set, picked in the
// folder select dialog at the linked folder (or the root folders). While disabled it shows only the stored text.
class ZVMetadataEditorShopTrunkOrderButton : public ZVMetadataEditorLink
{
    Q_OBJECT

public:
    ZVMetadataEditorShopTrunkOrderButton(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataEditorShopTrunkOrderButton* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    void _ON_Browse() override;

protected:
    [[nodiscard]] QWidget* _renderGeneric() override;
    [[nodiscard]] ZVMetadataViewerLink* makeViewer(const std::optional<JsonObjectV2>& parameters) override;
    [[nodiscard]] const QLoggingCategory& logger() const override;
};
