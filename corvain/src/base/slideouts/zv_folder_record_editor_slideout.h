/*
 * Binds the record editor panel to Folder records: four overrides make the server calls and one
 * looks in the local store.
 */
#pragma once

#include "base/slideouts/zv_record_editor_slideout.h"

// The side panel of one Folder record's metadata (see ZVRecordEditorSlideout).
class ZVFolderRecordEditorSlideout : public ZVRecordEditorSlideout
{
    Q_OBJECT

public:
    static inline const QString tag = QStringLiteral("zv-folder-record-editor-slideout");

    explicit ZVFolderRecordEditorSlideout(const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    // The key is ignored, and the panel is made without a parent, so the caller has to give it an
    // owner.
    [[nodiscard]] static ZVFolderRecordEditorSlideout* create(const QString& key, const std::optional<JsonObjectV2>& parameters);

protected:
    [[nodiscard]] QFuture<void> validateCall(const DatabaseObject& object) override;
    // The future carries a record id, as that of createCall does.
    [[nodiscard]] QFuture<QString> saveCall(const DatabaseObject& object) override;
    [[nodiscard]] QFuture<QString> createCall(const DatabaseObject& object) override;
    [[nodiscard]] QFuture<DatabaseObject> fetchCall(const QString& id) override;
    [[nodiscard]] std::optional<DatabaseObject> cached(const QString& id) const override;
};
