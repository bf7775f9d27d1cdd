#pragma once

#include "pkg_core_vantle/channels/message_channel.h"

#include <QPointer>

class QWidget;

// The file-drop channel: local files dragged from the desktop onto target arrive as messageReceived()
// "entered", "exited" and "dropped" (see message_channel_names.h). Drags without local files are not taken.
class QtFileDropChannel : public MessageChannel
{
    Q_OBJECT

public:
    explicit QtFileDropChannel(QWidget* target, QObject* parent = nullptr);

    [[nodiscard]] QFuture<QVariant> invoke(const QString& method, const QVariantMap& arguments = {}) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_target;
};
