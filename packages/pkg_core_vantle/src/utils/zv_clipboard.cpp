/*
 * Reads and writes clipboard text through the clipboard message channel, with both results
 * delivered by futures.
 */
#include "pkg_core_vantle/utils/zv_clipboard.h"

#include "pkg_core_vantle/channels/message_channel.h"
#include "pkg_core_vantle/channels/message_channel_names.h"

QFuture<void> ZVClipboard::setText(const QString& text)
{
    return MessageChannels::invoke(
        MessageChannelNames::clipboard, QStringLiteral("setText"), { { QStringLiteral("text"), text } })
        .then(QtFuture::Launch::Sync, [](const QVariant&) { });
}

QFuture<QString> ZVClipboard::getText()
{
    // The reply goes through toString, so one that cannot convert to text yields an empty string.
    return MessageChannels::invoke(MessageChannelNames::clipboard, QStringLiteral("getText"))
        .then(QtFuture::Launch::Sync, [](const QVariant& text) { return text.toString(); });
}
