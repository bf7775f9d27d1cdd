/*
 * Keeps a process-wide table of channels by name and turns calls on them into futures.
 * MessageChannels::invoke passes a call to the channel found under the name; with none there, the
 * caller still gets a future, which fails later. That failure and the channels' own replyLater,
 * failLater and unknownMethod share completeLater, which runs the work from the event loop. The
 * table has no lock.
 */
#include "pkg_core_vantle/channels/message_channel.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QPromise>

#include <memory>

MessageChannelError::MessageChannelError(QString channel, QString method, QString message)
    : m_channel(std::move(channel))
    , m_method(std::move(method))
    , m_message(std::move(message))
    , m_what(toString().toUtf8())
{ }

QString MessageChannelError::toString() const
{
    return m_channel % u'.' % m_method % u": " % m_message;
}

MessageChannel::MessageChannel(QString name, QObject* parent)
    : QObject(parent)
    , m_name(std::move(name))
{ }

namespace {

QFuture<QVariant> completeLater(QObject* context, std::function<QVariant()> work, QString channel, QString method)
{
    // Shared because QPromise can only be moved, while run has to be copyable and the failure path
    // below needs the promise too.
    auto promise = std::make_shared<QPromise<QVariant>>();
    QFuture<QVariant> future = promise->future();
    promise->start();
    auto run = [promise, work = std::move(work)] {
        try {
            // If context is destroyed before this runs, Qt drops the call, and the last reference
            // to the promise cancels the future.
            promise->addResult(work());
        } catch (const QException& error) {
            promise->setException(error);
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    };
    auto* target = context ? context : QCoreApplication::instance();
    // Fails when there is no target, as before the application object exists; the future then
    // fails at once.
    if (!QMetaObject::invokeMethod(target, run, Qt::QueuedConnection)) {
        promise->setException(MessageChannelError(channel, method, QStringLiteral("no event loop")));
        promise->finish();
    }
    return future;
}

QHash<QString, QPointer<MessageChannel>>& channels()
{
    // QPointer turns null when a channel is destroyed, so a stale entry reads like an unknown
    // name.
    static QHash<QString, QPointer<MessageChannel>> registered;
    return registered;
}

QStringList& registrationOrder()
{
    static QStringList names;
    return names;
}

} // namespace

QFuture<QVariant> MessageChannel::replyLater(std::function<QVariant()> work)
{
    return completeLater(this, std::move(work), m_name, QString());
}

QFuture<QVariant> MessageChannel::failLater(const QString& method, const QString& message)
{
    return completeLater(
        this, [error = MessageChannelError(m_name, method, message)]() -> QVariant { throw error; }, m_name, method);
}

QFuture<QVariant> MessageChannel::unknownMethod(const QString& method)
{
    return failLater(method, QStringLiteral("unknown method"));
}

void MessageChannels::registerChannel(MessageChannel* channel)
{
    Q_ASSERT(channel);
    channels().insert(channel->name(), channel);
    // A name registered again moves to the end instead of appearing twice.
    registrationOrder().removeAll(channel->name());
    registrationOrder().append(channel->name());
}

void MessageChannels::unregisterChannel(const QString& name)
{
    channels().remove(name);
    registrationOrder().removeAll(name);
}

void MessageChannels::reset()
{
    channels().clear();
    registrationOrder().clear();
}

MessageChannel* MessageChannels::channel(const QString& name)
{
    return channels().value(name);
}

QStringList MessageChannels::names()
{
    QStringList live;
    for (const QString& name : std::as_const(registrationOrder())) {
        if (channels().value(name))
            live << name;
    }
    return live;
}

QFuture<QVariant> MessageChannels::invoke(const QString& name, const QString& method, const QVariantMap& arguments)
{
    if (MessageChannel* found = channel(name))
        return found->invoke(method, arguments);
    return completeLater(
        nullptr,
        [error = MessageChannelError(name, method, QStringLiteral("no channel registered"))]() -> QVariant {
            throw error;
        },
        name, method);
}
