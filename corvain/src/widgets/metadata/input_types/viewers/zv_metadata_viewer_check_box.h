#pragma once

#include "widgets/metadata/input_types/viewers/zv_metadata_viewer.h"

// The viewer of CheckBox fields: a checked or unchecked mark, in table-like view types inside a row-high box that
// lines it up with the text cells.
class ZVMetadataViewerCheckBox : public ZVMetadataViewer
{
    Q_OBJECT

public:
    ZVMetadataViewerCheckBox(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataViewerCheckBox* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    // The record's value, else "defaultValue", else false.
    [[nodiscard]] bool checked() const;

protected:
    [[nodiscard]] bool drawsFromParameters() const override { return true; }
    struct Deferred
    { };
    ZVMetadataViewerCheckBox(
        Deferred, const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent);

    [[nodiscard]] virtual bool flagOf(const JsonValue& value) const;
    // Whether a stored value reads as this viewer's kind; one that does not shows as a missing value would.
    [[nodiscard]] virtual bool reads(const JsonValue&) const { return true; }
    [[nodiscard]] QWidget* _renderForViewtype() override;
    [[nodiscard]] QWidget* _renderAsForm();
    [[nodiscard]] QWidget* _renderAsTable();
};
