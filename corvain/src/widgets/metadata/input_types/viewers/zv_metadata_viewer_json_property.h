#pragma once

#include "widgets/metadata/input_types/viewers/zv_metadata_viewer.h"

// The viewer of JsonProperty fields: the whole JSON in forms, the values of the definition's "query" elsewhere.
class ZVMetadataViewerJsonProperty : public ZVMetadataViewer
{
    Q_OBJECT

public:
    ZVMetadataViewerJsonProperty(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataViewerJsonProperty* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] QString value() const { return shownText(); }
    // The values the query picks out of the field's JSON, joined by ", "; empty when none.
    [[nodiscard]] QString _getPropertyValue() const;

protected:
    [[nodiscard]] QWidget* _renderForViewtype() override;
};

// The viewer of ReadOnlyJsonProperty fields: in forms the object reduced to the listed keys, elsewhere the values of
// "query", or of the key list when there is no query.
class ZVMetadataViewerReadOnlyJsonProperty : public ZVMetadataViewer
{
    Q_OBJECT

public:
    ZVMetadataViewerReadOnlyJsonProperty(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataViewerReadOnlyJsonProperty* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] QString _itemValue() const;
    // The values picked out of the record's own value; "--" when none.
    [[nodiscard]] QString _getPropertyValue() const;

protected:
    [[nodiscard]] QWidget* _renderForViewtype() override;
};
