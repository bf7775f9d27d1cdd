#pragma once

#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_link.h"

// The viewer of UserLink fields: the name of the user whose record id the field holds, as the users cache knows it;
// "--" for a user that is not cached. It asks no server.
class ZVMetadataViewerUserLink : public ZVMetadataViewerLink
{
    Q_OBJECT

public:
    ZVMetadataViewerUserLink(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataViewerUserLink* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

protected:
    void _update() override;
    [[nodiscard]] bool withTooltip() const override { return false; }
};
