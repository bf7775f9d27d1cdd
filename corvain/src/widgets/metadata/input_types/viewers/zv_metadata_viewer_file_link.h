#pragma once

#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_link.h"

class FilePersisterGetFileStackResult;

// The viewer of FileLink fields: the folders from the root down and the file name, joined by "/"; in a form a
// download button follows when the settings allow downloads.
class ZVMetadataViewerFileLink : public ZVMetadataViewerLink
{
    Q_OBJECT

public:
    ZVMetadataViewerFileLink(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataViewerFileLink* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    // The folders' names and the file's name, "/" between them.
    [[nodiscard]] static QString filePath(const FilePersisterGetFileStackResult& stack);

protected:
    void _update() override;
    [[nodiscard]] bool showsPath() const override { return true; }
    [[nodiscard]] QWidget* _renderForViewtype() override;
    [[nodiscard]] QWidget* makeDownloadButton(const QString& recordId, bool disabled) override;
};
