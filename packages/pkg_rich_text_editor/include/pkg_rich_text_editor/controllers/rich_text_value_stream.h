#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class ZVRichTextController;

// The controller's values as a stream: each notification is delivered from the event loop, after the notifying call
// has returned, and the notifications of one turn make one delivery. Closed with its owner.
class RichTextValueStream : public QObject
{
    Q_OBJECT

public:
    RichTextValueStream(ZVRichTextController* controller, std::function<void()> onValue, QObject* owner);

    // Whether a notification has been delivered yet.
    [[nodiscard]] bool delivered() const { return m_delivered; }

private:
    std::function<void()> m_onValue;
    bool m_delivered = false;
    bool m_queued = false;
};
