#pragma once

#include <QFuture>
#include <QString>

// The system clipboard, reached through the host's clipboard channel. A missing channel or a failed call fails the
// future (MessageChannelError).
class ZVClipboard
{
public:
    // Completes once the clipboard holds text.
    [[nodiscard]] static QFuture<void> setText(const QString& text);
    // The clipboard's plain text; empty when it holds none.
    [[nodiscard]] static QFuture<QString> getText();
};
