#pragma once

#include "widgets/metadata/input_types/editors/zv_metadata_editor_link.h"

#include <QFuture>

class ZVFileContentIcon;

// The editor of FileLink fields: the linked file's path, clear, browse in the file select dialog, and, when the
// definition asks for it, an icon that opens the file's content in its content viewer.
class ZVMetadataEditorFileLink : public ZVMetadataEditorLink
{
    Q_OBJECT

public:
    static inline const QString contentViewerTagPrefix = QStringLiteral("zv-file-content-viewer");

    ZVMetadataEditorFileLink(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataEditorFileLink* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    // The definition's own "withFileContentViewer" (not a setting).
    [[nodiscard]] bool withFileContentViewer() const;
    [[nodiscard]] ZVFileContentIcon* contentIcon() const { return m_contentIcon; }

    void _ON_Browse() override;
    QFuture<void> _ON_FileContentClick();
    // Opens the file's content panel once the server confirms the physical file; else reports it missing.
    // Finishes once the viewer is launched or the user told why not.
    QFuture<void> _ON_FileItemContent(const DatabaseObject& file);
    // The id the last content panel was opened under.
    [[nodiscard]] const QString& lastContentPanelId() const { return m_contentPanelId; }

protected:
    [[nodiscard]] ZVMetadataViewerLink* makeViewer(const std::optional<JsonObjectV2>& parameters) override;
    [[nodiscard]] int viewerInset() const override { return 112; }
    [[nodiscard]] QWidget* extraItem() override;
    [[nodiscard]] const QLoggingCategory& logger() const override;

private:
    QPointer<ZVFileContentIcon> m_contentIcon;
    QString m_contentPanelId;
};
