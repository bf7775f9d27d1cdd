/*
 * Declares the channel that answers calls about the screens; the future returned by invoke must
 * not be ignored.
 */
#pragma once

#include "pkg_core_vantle/channels/message_channel.h"

// The screen channel on QGuiApplication::screens().
class QtScreenChannel : public MessageChannel
{
    Q_OBJECT

public:
    explicit QtScreenChannel(QObject* parent = nullptr);

    [[nodiscard]] QFuture<QVariant> invoke(const QString& method, const QVariantMap& arguments = {}) override;
};
