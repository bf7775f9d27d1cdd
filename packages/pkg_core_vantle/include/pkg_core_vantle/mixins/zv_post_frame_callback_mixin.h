#pragma once

#include <QPointer>

#include <functional>

class QWidget;

// Lets a screen widget run a function once the current frame is done (after the pending layout and paint
// events), then repaint. Nothing runs when the host is gone or no longer mounted by then.
class ZVPostFrameCallbackMixin
{
public:
    explicit ZVPostFrameCallbackMixin(QWidget* host);
    virtual ~ZVPostFrameCallbackMixin();

    void postFrameCallback(std::function<void()> function);

protected:
    [[nodiscard]] virtual bool isPostFrameHostMounted() const { return !m_host.isNull(); }

private:
    QPointer<QWidget> m_host;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
