#pragma once

#include "pkg_core_vantle/channels/message_channel.h"

#include <QPointer>

class QWidget;

// The window channel: title, minimum size and showing of the one main window.
class QtWindowChannel : public MessageChannel
{
    Q_OBJECT

public:
    explicit QtWindowChannel(QWidget* window, QObject* parent = nullptr);

    [[nodiscard]] QFuture<QVariant> invoke(const QString& method, const QVariantMap& arguments = {}) override;

private:
    QPointer<QWidget> m_window;
};
