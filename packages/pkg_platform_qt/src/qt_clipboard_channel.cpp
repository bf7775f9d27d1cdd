/*
 * Reads and writes the clipboard's text on request. The method name selects the work, which runs
 * in a function given to replyLater, and other names get the unknown-method reply.
 */
#include "pkg_platform_qt/qt_clipboard_channel.h"

#include "pkg_core_vantle/channels/message_channel_names.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

QtClipboardChannel::QtClipboardChannel(QObject* parent)
    : MessageChannel(MessageChannelNames::clipboard, parent)
{ }

QFuture<QVariant> QtClipboardChannel::invoke(const QString& method, const QVariantMap& arguments)
{
    if (method == u"getText") {
        return replyLater([] {
            const QMimeData* data = QGuiApplication::clipboard()->mimeData();
            // A clipboard without text gives an invalid QVariant, not an empty string.
            return data && data->hasText() ? QVariant(data->text()) : QVariant();
        });
    }
    if (method == u"setText") {
        // The text is copied out first, because arguments is only a reference and the lambda must
        // not depend on it.
        const QString text = arguments.value(QStringLiteral("text")).toString();
        return replyLater([text] {
            QGuiApplication::clipboard()->setText(text);
            return QVariant();
        });
    }
    return unknownMethod(method);
}
