/*
 * Opens a local file with the desktop's default application and reports the outcome as a map with
 * a type and a message. Failures are ordinary results too, so a caller must look at the type.
 */
#include "pkg_platform_qt/qt_open_file_channel.h"

#include "pkg_core_vantle/channels/message_channel_names.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

QtOpenFileChannel::QtOpenFileChannel(QObject* parent)
    : MessageChannel(MessageChannelNames::openFile, parent)
{ }

QFuture<QVariant> QtOpenFileChannel::invoke(const QString& method, const QVariantMap& arguments)
{
    if (method != u"open")
        return unknownMethod(method);
    const QString path = arguments.value(QStringLiteral("path")).toString();
    return replyLater([path] {
        auto result = [](const char* type, const QString& message) {
            return QVariant(QVariantMap {
                { QStringLiteral("type"), QString::fromLatin1(type) }, { QStringLiteral("message"), message } });
        };
        // Checked before opening, so that a missing file is told apart from a file no application
        // takes. An empty path counts as missing.
        if (path.isEmpty() || !QFileInfo::exists(path))
            return result("fileNotFound", QStringLiteral("the file does not exist: ") + path);
        // The path is made absolute, since a file URL cannot carry the program's working
        // directory.
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath())))
            return result("noAppToOpen", QStringLiteral("no application opens this file: ") + path);
        return result("done", QStringLiteral("done"));
    });
}
