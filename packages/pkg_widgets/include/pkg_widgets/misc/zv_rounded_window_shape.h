#pragma once

#include <QObject>

class QWidget;

// Keeps a frameless, see-through window cut to a rounded rectangle of its own size as it resizes. Without a
// compositor whatever such a window leaves transparent shows black, so the window is made only its frame's shape.
class ZVRoundedWindowShape : public QObject
{
    Q_OBJECT
public:
    // The shape is a child of window and goes with it.
    static ZVRoundedWindowShape* install(QWidget* window, double radius);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ZVRoundedWindowShape(QWidget* window, double radius);
    void apply();

    QWidget* m_window;
    double m_radius;
};
