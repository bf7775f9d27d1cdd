/*
 * Sets the title or the minimum size of one widget, or shows it, and replies with an empty value.
 */
#include "pkg_platform_qt/qt_window_channel.h"

#include "pkg_core_vantle/channels/message_channel_names.h"

#include <QWidget>

QtWindowChannel::QtWindowChannel(QWidget* window, QObject* parent)
    : MessageChannel(MessageChannelNames::window, parent)
    , m_window(window)
{ }

QFuture<QVariant> QtWindowChannel::invoke(const QString& method, const QVariantMap& arguments)
{
    if (method != u"setTitle" && method != u"setMinimumSize" && method != u"show")
        return unknownMethod(method);
    return replyLater([this, method, arguments] {
        // The window is tested when the work runs, not when the request is made.
        if (!m_window)
            throw MessageChannelError(name(), method, QStringLiteral("no window"));
        if (method == u"setTitle") {
            m_window->setWindowTitle(arguments.value(QStringLiteral("title")).toString());
        } else if (method == u"setMinimumSize") {
            // A missing width or height reads as 0, which sets no minimum in that direction.
            m_window->setMinimumSize(
                arguments.value(QStringLiteral("width")).toInt(), arguments.value(QStringLiteral("height")).toInt());
        } else {
            // Only show can arrive here, since other names were refused above.
            m_window->show();
        }
        return QVariant();
    });
}
