#pragma once

#include "pkg_core_vantle/channels/message_channel.h"

// The URL channel on QDesktopServices: hands a URL to the system browser or mail program.
class QtUrlLauncherChannel : public MessageChannel
{
    Q_OBJECT

public:
    explicit QtUrlLauncherChannel(QObject* parent = nullptr);

    [[nodiscard]] QFuture<QVariant> invoke(const QString& method, const QVariantMap& arguments = {}) override;
};
