#pragma once

#include "widgets/metadata/input_types/viewers/zv_metadata_viewer.h"

// The viewer of UserLink fields: the name of the user whose record id the field holds, as the users store knows it
// (else the name the record carries under "__username__", else the id).
class ZVMetadataViewerUserLink : public ZVMetadataViewer
{
    Q_OBJECT

public:
    ZVMetadataViewerUserLink(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataViewerUserLink* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] QString value() const { return shownText(); }

protected:
    [[nodiscard]] QString _transformValue(const QString& value) const override;
};
