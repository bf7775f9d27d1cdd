#pragma once

#include <pkg_core/vo/json_object_v2.h>

#include <QString>
#include <QWidget>

#include <optional>

// The registry's creator of a desktop component that keeps only its key (as its object name) and ignores the
// parameter map.
template <typename Component>
[[nodiscard]] QWidget* zvCreateKeyed(const QString& key, const std::optional<JsonObjectV2>& = std::nullopt)
{
    auto* component = new Component;
    if (!key.isEmpty())
        component->setObjectName(key);
    return component;
}
