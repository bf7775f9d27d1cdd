#pragma once

#include "core/metadata/parameter_map.h"
#include "core/metadata/zv_metadata_container_mode.h"

#include "pkg_core/vo/json_object_v2.h"

#include <functional>
#include <optional>

class IMetadataFormComponent;
class IMetadataFormState;

// Told after the user changed a setting in a definition-settings form.
using MetadataFormValueChanged = std::function<void(IMetadataFormComponent*, IMetadataFormState*)>;
Q_DECLARE_METATYPE(MetadataFormValueChanged)

// The parameters of a form that edits the settings of a metadata definition.
class MetadataFormParameters : public ParameterMap
{
public:
    [[nodiscard]] static MetadataFormParameters fromMap(const JsonMapPtr& map);

    [[nodiscard]] std::optional<QString> key() const { return optionalText(QStringLiteral("key")); }
    void setKey(const std::optional<QString>& key);
    // Throws JsonTypeError when absent or not an object: a form cannot work without them.
    [[nodiscard]] JsonObjectV2 settings() const;
    void setSettings(const JsonObjectV2& settings) { put(QStringLiteral("settings"), settings); }
    [[nodiscard]] ZVMetadataContainerMode mode() const;
    void setMode(ZVMetadataContainerMode mode) { putCustom(QStringLiteral("mode"), mode); }
    [[nodiscard]] bool debug() const { return scalar(QStringLiteral("debug"), false); }
    void setDebug(bool debug) { put(QStringLiteral("debug"), debug); }
    // Logical pixels.
    [[nodiscard]] double formLabelWidth() const { return scalar(QStringLiteral("formLabelWidth"), 150.0); }
    void setFormLabelWidth(double width) { put(QStringLiteral("formLabelWidth"), width); }
    [[nodiscard]] double formDataWidth() const { return scalar(QStringLiteral("formDataWidth"), 450.0); }
    void setFormDataWidth(double width) { put(QStringLiteral("formDataWidth"), width); }
    [[nodiscard]] MetadataFormValueChanged onValueChanged() const;
    void setOnValueChanged(const MetadataFormValueChanged& callback);
};
