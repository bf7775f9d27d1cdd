#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

// Whether the widget has drawn itself since the watch began: the user acts on what is on the screen, and a window
// shows what has been drawn.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget* widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
    }
    [[nodiscard]] bool painted() const { return m_painted; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        m_painted = m_painted || event->type() == QEvent::Paint;
        return false;
    }

private:
    bool m_painted = false;
};
