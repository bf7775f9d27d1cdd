#pragma once

#include "widgets/metadata/input_types/viewers/zv_metadata_viewer.h"

// The crossed-out box that stands in a field's place, with a tooltip saying why: the definition is not visible
// on this record ("hidden") or not connected to it.
class ZVMetadataSystemPlaceholderViewer : public ZVMetadataViewer
{
    Q_OBJECT

public:
    [[nodiscard]] QString message() const;

    static const QColor color;
    static const QColor hiddenColor;

protected:
    [[nodiscard]] bool drawsFromParameters() const override { return true; }
    ZVMetadataSystemPlaceholderViewer(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent);
    [[nodiscard]] QWidget* _renderForViewtype() override;
};

// Shown in place of a field that is hidden on the record or whose definition the record does not list.
class ZVMetadataViewerSystemDummy : public ZVMetadataSystemPlaceholderViewer
{
    Q_OBJECT

public:
    ZVMetadataViewerSystemDummy(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataViewerSystemDummy* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);
};

// The viewer of "_fileDrop", which has nothing to show.
class ZVMetadataViewerFileDrop : public ZVMetadataSystemPlaceholderViewer
{
    Q_OBJECT

public:
    ZVMetadataViewerFileDrop(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataViewerFileDrop* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);
};
