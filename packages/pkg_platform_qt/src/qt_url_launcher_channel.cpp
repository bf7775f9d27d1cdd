/*
 * Hands a URL text to the desktop to open and replies with the bool that openUrl returns.
 */
#include "pkg_platform_qt/qt_url_launcher_channel.h"

#include "pkg_core_vantle/channels/message_channel_names.h"

#include <QDesktopServices>
#include <QUrl>

QtUrlLauncherChannel::QtUrlLauncherChannel(QObject* parent)
    : MessageChannel(MessageChannelNames::urlLauncher, parent)
{ }

QFuture<QVariant> QtUrlLauncherChannel::invoke(const QString& method, const QVariantMap& arguments)
{
    if (method != u"launch")
        return unknownMethod(method);
    const QUrl url(arguments.value(QStringLiteral("url")).toString(), QUrl::StrictMode);
    // A relative text such as a/b.html parses as valid, so the scheme is tested as well.
    if (!url.isValid() || url.scheme().isEmpty())
        return failLater(method, QStringLiteral("not a valid URL"));
    return replyLater([url] { return QVariant(QDesktopServices::openUrl(url)); });
}
