#pragma once

#include "pkg_core_vantle/channels/message_channel.h"

#include <QThreadPool>

// The preferences channel on QSettings: texts under keys, in the program's default settings, or in one INI file
// when a path is given (tests). Every call opens a fresh handle, and a write is on disk before it completes. The calls
// run one after the other on a thread of the channel's own, so that waiting for the file's lock and the disk does not
// hold up the window; their futures complete on the channel's thread, in the order the calls were made.
class QtPreferencesChannel : public MessageChannel
{
    Q_OBJECT

public:
    explicit QtPreferencesChannel(QString iniFile = {}, QObject* parent = nullptr);

    [[nodiscard]] QFuture<QVariant> invoke(const QString& method, const QVariantMap& arguments = {}) override;

private:
    [[nodiscard]] QFuture<QVariant> replyFromStore(std::function<QVariant()> work);

    QString m_iniFile;
    // Declared last: destroyed first, it waits for the calls still running.
    QThreadPool m_store;
};
