#pragma once

#include "widgets/metadata/input_types/editors/zv_metadata_editor_link.h"

// The editor of FolderLink fields: the linked folder's path, clear, and browse in the folder select dialog, which
// opens inside the configured start folder while the field is empty.
class ZVMetadataEditorFolderLink : public ZVMetadataEditorLink
{
    Q_OBJECT

public:
    ZVMetadataEditorFolderLink(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataEditorFolderLink* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    // Whether the dialog lists the children of the start folder: an empty field and a configured folder.
    [[nodiscard]] bool opensInsideStartFolder() const;

    void _ON_Browse() override;

protected:
    [[nodiscard]] ZVMetadataViewerLink* makeViewer(const std::optional<JsonObjectV2>& parameters) override;
    [[nodiscard]] const QLoggingCategory& logger() const override;
};
