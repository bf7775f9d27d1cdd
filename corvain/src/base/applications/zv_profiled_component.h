#pragma once

#include "pkg_core/vo/json_object_v2.h"

#include <QString>
#include <QWidget>

#include <optional>

// A component that is its base with the profile of Derived::profile(), made by the component registry.
template <typename Derived, typename Base> class ZVProfiledComponent : public Base
{
public:
    explicit ZVProfiledComponent(const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr)
        : Base(Derived::profile(), parameters, parent)
    { }

    [[nodiscard]] static Derived* create(const QString& key, const std::optional<JsonObjectV2>& parameters)
    {
        return fromMap(key, parameters);
    }
    [[nodiscard]] static Derived* fromMap(const QString&, const std::optional<JsonObjectV2>& parameters)
    {
        return new Derived(parameters);
    }
};
