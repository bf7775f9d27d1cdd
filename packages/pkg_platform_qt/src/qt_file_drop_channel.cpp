/*
 * Watches the target widget through an event filter and turns drags of local files into messages.
 * Enter, leave and drop each emit one; a move is only accepted. The channel has no methods to
 * call, so invoke rejects every name.
 */
#include "pkg_platform_qt/qt_file_drop_channel.h"

#include "pkg_core_vantle/channels/message_channel_names.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {

// Returns an empty list for missing data, for data without URLs and for remote URLs only. In a
// mixed drag the remote ones are dropped from the list.
QStringList localPaths(const QMimeData* data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    const auto urls = data->urls();
    for (const QUrl& url : urls) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    return paths;
}

QVariantMap position(const QPointF& point)
{
    return { { QStringLiteral("x"), point.x() }, { QStringLiteral("y"), point.y() } };
}

} // namespace

QtFileDropChannel::QtFileDropChannel(QWidget* target, QObject* parent)
    : MessageChannel(MessageChannelNames::fileDrop, parent)
    , m_target(target)
{
    // Without a target the channel exists but emits nothing.
    if (target) {
        target->setAcceptDrops(true);
        target->installEventFilter(this);
    }
}

QFuture<QVariant> QtFileDropChannel::invoke(const QString& method, const QVariantMap&)
{
    return unknownMethod(method);
}

bool QtFileDropChannel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_target)
        return MessageChannel::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto* drag = static_cast<QDragEnterEvent*>(event);
        // Returning false leaves the event to the widget's own handling.
        if (localPaths(drag->mimeData()).isEmpty())
            return false;
        drag->acceptProposedAction();
        emit messageReceived(QStringLiteral("entered"), position(drag->position()));
        return true;
    }
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (localPaths(drag->mimeData()).isEmpty())
            return false;
        // Moves are checked and accepted like the enter, but emit nothing, so a listener gets no
        // position updates during the drag.
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::DragLeave:
        emit messageReceived(QStringLiteral("exited"), {});
        // The widget still gets the leave event, unlike the enter, move and drop events taken
        // here.
        return false;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList paths = localPaths(drop->mimeData());
        if (paths.isEmpty())
            return false;
        drop->acceptProposedAction();
        // The message carries x, y and paths in one map.
        QVariantMap arguments = position(drop->position());
        arguments.insert(QStringLiteral("paths"), paths);
        emit messageReceived(QStringLiteral("dropped"), arguments);
        return true;
    }
    default:
        return MessageChannel::eventFilter(watched, event);
    }
}
