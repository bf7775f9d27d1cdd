#pragma once

#include "pkg_core_vantle/channels/message_channel.h"

// The clipboard channel on QClipboard (text only).
class QtClipboardChannel : public MessageChannel
{
    Q_OBJECT

public:
    explicit QtClipboardChannel(QObject* parent = nullptr);

    [[nodiscard]] QFuture<QVariant> invoke(const QString& method, const QVariantMap& arguments = {}) override;
};
