#include "pkg_core_vantle/mixins/zv_post_frame_callback_mixin.h"

#include <QTimer>
#include <QWidget>

ZVPostFrameCallbackMixin::ZVPostFrameCallbackMixin(QWidget* host)
    : m_host(host)
{ }

ZVPostFrameCallbackMixin::~ZVPostFrameCallbackMixin()
{
    *m_alive = false;
}

void ZVPostFrameCallbackMixin::postFrameCallback(std::function<void()> function)
{
    if (!m_host)
        return;
    // A zero timer runs after the events already queued, the pending layout and paint requests among them.
    QTimer::singleShot(0, m_host, [this, alive = std::weak_ptr<bool>(m_alive), function = std::move(function)] {
        const auto guard = alive.lock();
        if (!guard || !*guard || !isPostFrameHostMounted())
            return;
        function();
        m_host->update();
    });
}
