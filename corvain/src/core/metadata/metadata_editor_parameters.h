#pragma once

#include "core/metadata/metadata_viewer_parameters.h"

#include <functional>

class IMetadataEditorComponent;
class IMetadataEditorState;

// Told after the user changed an editor's value.
using MetadataEditorValueChanged = std::function<void(IMetadataEditorComponent*, IMetadataEditorState*)>;
Q_DECLARE_METATYPE(MetadataEditorValueChanged)

// The parameters of a field editor.
class MetadataEditorParameters : public MetadataViewerParameters
{
public:
    [[nodiscard]] static MetadataEditorParameters fromMap(const JsonMapPtr& map);

    [[nodiscard]] MetadataEditorValueChanged onValueChanged() const;
    void setOnValueChanged(const MetadataEditorValueChanged& callback);
    [[nodiscard]] SuggestionsCallback suggestionsCallback() const;
    void setSuggestionsCallback(const SuggestionsCallback& callback);
    // The editor's own mode value; null for the editor's default.
    [[nodiscard]] JsonValue mode() const { return (*this)[QStringLiteral("mode")]; }
    void setMode(const JsonValue& mode) { put(QStringLiteral("mode"), mode); }
};
