/*
 * Asks the openFile channel to open a path and turns the reply map into a result holding a type
 * and a message.
 */
#include "pkg_core_vantle/utils/zv_file_open.h"

#include "pkg_core_vantle/channels/message_channel.h"
#include "pkg_core_vantle/channels/message_channel_names.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcZVFileOpen, "ZVFileOpen")

QFuture<ZVFileOpenResult> ZVFileOpen::open(const QString& path)
{
    qCInfo(lcZVFileOpen).noquote() << u"ZVOpenFile.open(" + path + u')';
    return MessageChannels::invoke(
        MessageChannelNames::openFile, QStringLiteral("open"), { { QStringLiteral("path"), path } })
        .then(QtFuture::Launch::Sync, [](const QVariant& reply) {
            // A reply that is not a map becomes an empty one, and an absent field an empty string,
            // so the caller must allow for both.
            const QVariantMap answer = reply.toMap();
            return ZVFileOpenResult { answer.value(QStringLiteral("type")).toString(),
                answer.value(QStringLiteral("message")).toString() };
        });
}
