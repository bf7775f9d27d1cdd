/*
 * Reads and writes string preferences by sending calls over the preferences message channel;
 * results arrive later through futures.
 */
#include "pkg_core_vantle/preferences/zv_preferences.h"

#include "pkg_core_vantle/channels/message_channel.h"
#include "pkg_core_vantle/channels/message_channel_names.h"

QFuture<void> ZVPreferences::set(const QString& key, const QString& value)
{
    // The continuation drops the reply, so callers learn just that the call finished.
    return MessageChannels::invoke(MessageChannelNames::preferences, QStringLiteral("setString"),
        { { QStringLiteral("key"), key }, { QStringLiteral("value"), value } })
        .then(QtFuture::Launch::Sync, [](const QVariant&) {});
}

QFuture<std::optional<QString>> ZVPreferences::getString(const QString& key)
{
    return MessageChannels::invoke(
        MessageChannelNames::preferences, QStringLiteral("getString"), { { QStringLiteral("key"), key } })
        .then(QtFuture::Launch::Sync, [](const QVariant& reply) -> std::optional<QString> {
            // A null reply becomes nullopt, which keeps a missing value distinct from a stored
            // empty string.
            if (reply.isNull())
                return std::nullopt;
            return reply.toString();
        });
}
