#pragma once

#include "widgets/metadata/input_types/viewers/zv_metadata_viewer.h"

// The viewer of LocaleTextInput fields: in forms one row per language, elsewhere the text of the current language.
class ZVMetadataViewerLocaleTextInput : public ZVMetadataViewer
{
    Q_OBJECT

public:
    ZVMetadataViewerLocaleTextInput(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataViewerLocaleTextInput* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    // The shown value as localised JSON text.
    [[nodiscard]] QString value() const;
    // JSON text stays as it is; any other text becomes a localised label of it as a message key.
    [[nodiscard]] static QString formatJsonIntlString(const QString& text);

protected:
    [[nodiscard]] bool drawsFromParameters() const override { return true; }
    [[nodiscard]] QWidget* _renderGeneric() override;
    [[nodiscard]] QString _transformValue(const QString& value) const override;
};

// The viewer of LocaleTextAreaInput fields; it shows them as the locale text viewer does.
class ZVMetadataViewerLocaleTextAreaInput : public ZVMetadataViewerLocaleTextInput
{
    Q_OBJECT

public:
    using ZVMetadataViewerLocaleTextInput::ZVMetadataViewerLocaleTextInput;
    [[nodiscard]] static ZVMetadataViewerLocaleTextAreaInput* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);
};
