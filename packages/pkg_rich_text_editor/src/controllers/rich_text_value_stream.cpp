/*
 * Turns the controller's changed signals into queued calls of onValue, so that several changes
 * before the event loop runs lead to one call.
 */
#include "pkg_rich_text_editor/controllers/rich_text_value_stream.h"

#include "pkg_rich_text_editor/controllers/zv_rich_text_controller.h"

RichTextValueStream::RichTextValueStream(ZVRichTextController* controller, std::function<void()> onValue, QObject* owner)
    : QObject(owner)
    , m_onValue(std::move(onValue))
{
    if (!controller)
        return;
    connect(controller, &ZVRichTextController::changed, this, [this] {
        if (m_queued)
            return;
        m_queued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before the callback, so a change made inside it queues another call.
                m_queued = false;
                m_delivered = true;
                if (m_onValue)
                    m_onValue();
            },
            Qt::QueuedConnection);
    });
}
