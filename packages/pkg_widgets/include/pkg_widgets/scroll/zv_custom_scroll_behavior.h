#pragma once

#include <QList>
#include <QObject>

class QAbstractScrollArea;
class QApplication;

// Lets content be dragged to scroll not only by touch but also with the mouse and the trackpad, with a bounce at
// the ends.
class ZVCustomScrollBehavior : public QObject
{
    Q_OBJECT

public:
    enum class Device
    {
        touch,
        mouse,
        trackpad,
    };

    [[nodiscard]] static QList<Device> dragDevices() { return { Device::touch, Device::mouse, Device::trackpad }; }

    // Gives area the behaviour.
    static void apply(QAbstractScrollArea* area);
    // Gives every plain scroll area of the application the behaviour as it is polished.
    static void install(QApplication* application);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
