/*
 * Keeps texts by key in an INI file and answers each request through a future. The caller's thread
 * checks the key and settles the file name, the m_store pool does the file work, and the outcome
 * comes back as a queued call in the channel's own thread. Since each request opens its own
 * QSettings, no settings object is shared between threads.
 */
#include "pkg_platform_qt/qt_preferences_channel.h"

#include "pkg_core_vantle/channels/message_channel_names.h"

#include <QPromise>
#include <QSettings>

#include <memory>

QtPreferencesChannel::QtPreferencesChannel(QString iniFile, QObject* parent)
    : MessageChannel(MessageChannelNames::preferences, parent)
    , m_iniFile(std::move(iniFile))
{
    // With one thread at most, requests run in the order they were made, so a getString sent after
    // a setString reads the new text.
    m_store.setMaxThreadCount(1);
}

QFuture<QVariant> QtPreferencesChannel::replyFromStore(std::function<QVariant()> work)
{
    // Shared because std::function needs a copyable target, while a QPromise can only be moved.
    auto promise = std::make_shared<QPromise<QVariant>>();
    QFuture<QVariant> future = promise->future();
    promise->start();
    m_store.start([this, promise, work = std::move(work)] {
        std::function<void()> complete;
        try {
            // work() runs here in the capture, on the pool thread and inside the try; complete
            // only hands over the value later.
            complete = [promise, value = work()] { promise->addResult(value); };
        } catch (const QException& error) {
            // The caught error ends with this handler, so a clone is kept for the queued call.
            complete = [promise, error = std::shared_ptr<QException>(error.clone())] { promise->setException(*error); };
        } catch (...) {
            complete = [promise, error = std::current_exception()] { promise->setException(error); };
        }
        QMetaObject::invokeMethod(
            this,
            [promise, complete] {
                complete();
                promise->finish();
            },
            Qt::QueuedConnection);
    });
    return future;
}

QFuture<QVariant> QtPreferencesChannel::invoke(const QString& method, const QVariantMap& arguments)
{
    const QString key = arguments.value(QStringLiteral("key")).toString();
    if (key.isEmpty() && (method == u"getString" || method == u"setString" || method == u"remove"))
        return failLater(method, QStringLiteral("empty key"));
    // Without a file of its own the store uses the program's settings file, found once. It is opened by its name:
    // QSettings opened by the program's names reports every write as failed when the program names no
    // organization, though it stores it.
    if (m_iniFile.isEmpty())
        m_iniFile = QSettings().fileName();
    auto open = [iniFile = m_iniFile] {
        return std::make_unique<QSettings>(iniFile, QSettings::IniFormat);
    };
    auto checked = [name = name(), method](QSettings& settings) {
        // setValue and remove change the settings in memory; sync writes the file, and status then
        // tells whether that worked.
        settings.sync();
        if (settings.status() != QSettings::NoError)
            throw MessageChannelError(name, method, QStringLiteral("the preferences store failed"));
    };
    if (method == u"getString") {
        return replyFromStore([open, key] {
            const QVariant value = open()->value(key);
            // A missing key gives an invalid QVariant, which callers can tell from a stored empty
            // text.
            return value.isValid() ? QVariant(value.toString()) : QVariant();
        });
    }
    if (method == u"setString") {
        const QString value = arguments.value(QStringLiteral("value")).toString();
        return replyFromStore([open, checked, key, value] {
            const auto settings = open();
            settings->setValue(key, value);
            checked(*settings);
            return QVariant();
        });
    }
    if (method == u"remove") {
        return replyFromStore([open, checked, key] {
            const auto settings = open();
            settings->remove(key);
            checked(*settings);
            return QVariant();
        });
    }
    return unknownMethod(method);
}
