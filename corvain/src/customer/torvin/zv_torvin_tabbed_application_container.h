/*
 * Makes the shared tabbed container available under a Torvin tag, through a create method of the
 * shape the widget factory expects.
 */
#pragma once

#include "customer/zv_edition_tabbed_application_container.h"

#include <pkg_core/vo/json_object_v2.h>

#include <optional>

// The Torvin edition's application area; adds nothing to the container's defaults.
class ZVTorvinTabbedApplicationContainer : public ZVEditionTabbedApplicationContainer
{
public:
    using ZVEditionTabbedApplicationContainer::ZVEditionTabbedApplicationContainer;

    [[nodiscard]] static QWidget* create(const QString& key, const std::optional<JsonObjectV2>&)
    {
        auto* container = new ZVTorvinTabbedApplicationContainer;
        // An empty key means that the caller wants no name, so the container keeps its own.
        if (!key.isEmpty())
            container->setObjectName(key);
        return container;
    }
};
