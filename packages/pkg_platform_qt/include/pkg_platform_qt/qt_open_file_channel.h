#pragma once

#include "pkg_core_vantle/channels/message_channel.h"

// The file-opening channel on QDesktopServices: opens a local path with its default application.
class QtOpenFileChannel : public MessageChannel
{
    Q_OBJECT

public:
    explicit QtOpenFileChannel(QObject* parent = nullptr);

    [[nodiscard]] QFuture<QVariant> invoke(const QString& method, const QVariantMap& arguments = {}) override;
};
