/*
 * Refuses every method as unknown, so callers get an error instead of playback.
 */
#include "pkg_platform_qt/qt_video_channel.h"

#include "pkg_core_vantle/channels/message_channel_names.h"

QtVideoChannel::QtVideoChannel(QObject* parent)
    : MessageChannel(MessageChannelNames::video, parent)
{ }

QFuture<QVariant> QtVideoChannel::invoke(const QString& method, const QVariantMap&)
{
    return unknownMethod(method);
}
