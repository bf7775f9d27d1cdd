#pragma once

#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_link.h"

// The viewer of DnaLink fields: the path of the shop's DNA file, then ", " and the shop's branch name ("--" when it
// has none). It resolves after the current event, once the owner has placed it.
class ZVMetadataViewerDnaLink : public ZVMetadataViewerLink
{
    Q_OBJECT

public:
    ZVMetadataViewerDnaLink(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataViewerDnaLink* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

protected:
    void _update() override;
    [[nodiscard]] bool dimsPlaceholder() const override { return true; }
    [[nodiscard]] bool showsPath() const override { return true; }

private:
    void resolve(quint64 request, const QString& id);
};
