/*
 * Makes the shared tabbed container available under a Vissel tag, through a static create that the
 * widget factory can call.
 */
#pragma once

#include "customer/zv_edition_tabbed_application_container.h"

#include <pkg_core/vo/json_object_v2.h>

#include <optional>

// The Vissel edition's application area; adds nothing to the container's defaults.
class ZVVisselTabbedApplicationContainer : public ZVEditionTabbedApplicationContainer
{
public:
    using ZVEditionTabbedApplicationContainer::ZVEditionTabbedApplicationContainer;

    [[nodiscard]] static QWidget* create(const QString& key, const std::optional<JsonObjectV2>&)
    {
        auto* container = new ZVVisselTabbedApplicationContainer;
        // The name is set for a non-empty key; otherwise the one from the container's own
        // construction stays.
        if (!key.isEmpty())
            container->setObjectName(key);
        return container;
    }
};
