#pragma once

#include "core/metadata/parameter_map.h"
#include "core/vo/database_object.h"

#include "pkg_core_vantle/enums/view_type.h"

#include <QObject>
#include <QPointer>

#include <optional>

Q_DECLARE_METATYPE(ViewType)

// The parameters of a field viewer, and the base of the editor parameters. Getters give a component's defaults
// for absent keys and throw JsonTypeError for a value of the wrong kind.
class MetadataViewerParameters : public ParameterMap
{
public:
    MetadataViewerParameters() = default;
    [[nodiscard]] static MetadataViewerParameters fromMap(const JsonMapPtr& map);
    // Over the map itself, which its owner hands over and changes no more.
    [[nodiscard]] static MetadataViewerParameters over(JsonMapPtr map) { return MetadataViewerParameters(std::move(map)); }

    [[nodiscard]] std::optional<QString> id() const { return optionalText(QStringLiteral("id")); }
    void setId(const QString& id) { put(QStringLiteral("id"), id); }
    // Component keys are texts; null for none.
    [[nodiscard]] std::optional<QString> key() const { return optionalText(QStringLiteral("key")); }
    void setKey(const std::optional<QString>& key);
    [[nodiscard]] DatabaseObject entity() const;
    void setEntity(const DatabaseObject& entity) { putCustom(QStringLiteral("entity"), entity); }
    [[nodiscard]] DatabaseObject metadataDefinition() const;
    void setMetadataDefinition(const DatabaseObject& definition)
    {
        putCustom(QStringLiteral("metadataDefinition"), definition);
    }
    [[nodiscard]] ViewType viewtype() const;
    void setViewtype(ViewType viewType) { putCustom(QStringLiteral("viewtype"), viewType); }
    [[nodiscard]] bool hidden() const { return scalar(QStringLiteral("hidden"), false); }
    void setHidden(bool hidden) { put(QStringLiteral("hidden"), hidden); }
    [[nodiscard]] bool disabled() const { return scalar(QStringLiteral("disabled"), false); }
    void setDisabled(bool disabled) { put(QStringLiteral("disabled"), disabled); }
    // The metadata container's state; null also when the value is something else or the container is gone.
    [[nodiscard]] QObject* container() const;
    void setContainer(QObject* container) { putCustom(QStringLiteral("container"), QPointer<QObject>(container)); }

private:
    explicit MetadataViewerParameters(JsonMapPtr map)
        : ParameterMap(std::move(map))
    { }
};
