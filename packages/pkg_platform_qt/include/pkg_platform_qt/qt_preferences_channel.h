#pragma once

#include "pkg_core_vantle/channels/message_channel.h"

// The preferences channel on QSettings: texts under keys, in the program's default settings, or in one INI file
// when a path is given (tests). Every call opens a fresh handle, and a write is on disk before it completes.
class QtPreferencesChannel : public MessageChannel
{
    Q_OBJECT

public:
    explicit QtPreferencesChannel(QString iniFile = {}, QObject* parent = nullptr);

    [[nodiscard]] QFuture<QVariant> invoke(const QString& method, const QVariantMap& arguments = {}) override;

private:
    QString m_iniFile;
};
