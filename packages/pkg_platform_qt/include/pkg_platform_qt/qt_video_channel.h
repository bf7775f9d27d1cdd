#pragma once

#include "pkg_core_vantle/channels/message_channel.h"

// The video channel. The application plays no video inside the window (its video panel hands the content URL to
// the desktop), so the channel is registered for the host's full set and answers every method as unknown.
class QtVideoChannel : public MessageChannel
{
    Q_OBJECT

public:
    explicit QtVideoChannel(QObject* parent = nullptr);

    [[nodiscard]] QFuture<QVariant> invoke(const QString& method, const QVariantMap& arguments = {}) override;
};
