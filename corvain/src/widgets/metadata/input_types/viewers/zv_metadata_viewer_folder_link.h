#pragma once

#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_link.h"

// The viewer of FolderLink fields: the folders from the root down to the linked one, joined by "/" and ending in
// "/"; in a form a download button follows when the settings allow downloads. Shop views leave these fields out.
class ZVMetadataViewerFolderLink : public ZVMetadataViewerLink
{
    Q_OBJECT

public:
    ZVMetadataViewerFolderLink(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataViewerFolderLink* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] bool hasComponentForViewType(ViewType viewType) const override { return viewType != ViewType::shop; }

protected:
    void _update() override;
    [[nodiscard]] bool showsPath() const override { return true; }
    [[nodiscard]] QWidget* _renderForViewtype() override;
    [[nodiscard]] QWidget* makeDownloadButton(const QString& recordId, bool disabled) override;
};
