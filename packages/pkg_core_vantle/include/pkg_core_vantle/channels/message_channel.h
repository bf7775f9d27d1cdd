#pragma once

#include <QException>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// The failure of a message-channel call: no channel under the name, a method the channel does not know, or a
// failure on the host side. Message channels fail their futures with it.
class MessageChannelError : public QException
{
public:
    MessageChannelError(QString channel, QString method, QString message);

    [[nodiscard]] const QString& channel() const { return m_channel; }
    [[nodiscard]] const QString& method() const { return m_method; }
    [[nodiscard]] const QString& message() const { return m_message; }
    // "<channel>.<method>: <message>"
    [[nodiscard]] QString toString() const;

    const char* what() const noexcept override { return m_what.constData(); }
    void raise() const override { throw *this; }
    MessageChannelError* clone() const override { return new MessageChannelError(*this); }

private:
    QString m_channel;
    QString m_method;
    QString m_message;
    QByteArray m_what;
};

// One named channel to a native service of the host (preferences, clipboard, file dialog, ...).
//
// The application sends a method name with arguments and gets a future of the reply; the host side may also
// send messages of its own (a file dropped on the window), which arrive as messageReceived(). The method names,
// arguments and replies of each channel are listed in message_channel_names.h.
//
// invoke() never completes its future inside the call: the reply comes from the event loop, on the GUI thread.
// An unknown method or a failure on the host side fails the future with MessageChannelError.
class MessageChannel : public QObject
{
    Q_OBJECT

public:
    explicit MessageChannel(QString name, QObject* parent = nullptr);

    [[nodiscard]] const QString& name() const { return m_name; }

    [[nodiscard]] virtual QFuture<QVariant> invoke(const QString& method, const QVariantMap& arguments = {}) = 0;

signals:
    // A message the host side sent on its own.
    void messageReceived(const QString& method, const QVariantMap& arguments);

protected:
    // Helpers for channels that answer synchronously on the host side: run work on the next turn of the event
    // loop and complete with its result; a MessageChannelError or other exception it throws fails the future.
    [[nodiscard]] QFuture<QVariant> replyLater(std::function<QVariant()> work);
    [[nodiscard]] QFuture<QVariant> failLater(const QString& method, const QString& message);
    [[nodiscard]] QFuture<QVariant> unknownMethod(const QString& method);

private:
    QString m_name;
};

// The registry of message channels by name. The host program registers its channels at start; tests register
// the channels they use directly. The registry does not own the channels; a destroyed channel drops out.
class MessageChannels
{
public:
    // Registers channel under its name, replacing an earlier channel of that name.
    static void registerChannel(MessageChannel* channel);
    static void unregisterChannel(const QString& name);
    static void reset();

    [[nodiscard]] static MessageChannel* channel(const QString& name);
    // The names of the live channels in the order they were registered (a replaced channel takes the new place).
    [[nodiscard]] static QStringList names();

    // channel(name)->invoke(method, arguments); with no channel under name, a future that fails later with
    // MessageChannelError "no channel registered".
    [[nodiscard]] static QFuture<QVariant> invoke(
        const QString& name, const QString& method, const QVariantMap& arguments = {});
};
