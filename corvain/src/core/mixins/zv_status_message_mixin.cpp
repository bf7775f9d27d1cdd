/*
 * Fires status texts on the registered LocalEventBus; clearing is the same event with an empty
 * message. Without a registered bus the text is dropped.
 */
#include "core/mixins/zv_status_message_mixin.h"

#include "core/io/local_event_bus.h"

#include <pkg_core_vantle/utils/service_registry.h>

void ZVStatusMessageMixin::statusMessageUpdate(
    const QString& id, const QString& message, const std::optional<QString>& channel)
{
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->StatusMessageEventHandling.FireStatusMessage(id, channel.value_or(id), message);
}

void ZVStatusMessageMixin::statusMessageClear(const QString& id, const QString& channel)
{
    statusMessageUpdate(id, QString(), channel);
}
