#pragma once

#include "pkg_core_vantle/channels/message_channel.h"

#include <QPointer>

class QWidget;

// The file-open dialog channel on QFileDialog. The dialog is window-modal and opened with open(), so the
// window's event loop keeps running; the future completes when the user accepts or cancels.
class QtFileDialogChannel : public MessageChannel
{
    Q_OBJECT

public:
    explicit QtFileDialogChannel(QWidget* window, QObject* parent = nullptr);

    // Tests use Qt's own dialog, which they can drive; the desktop's dialog is the default.
    void setUseNativeDialog(bool useNative) { m_useNativeDialog = useNative; }

    [[nodiscard]] QFuture<QVariant> invoke(const QString& method, const QVariantMap& arguments = {}) override;

private:
    QPointer<QWidget> m_window;
    bool m_useNativeDialog = true;
};
