#pragma once

#include <QWidget>

// The place where a screen may show debug information; it shows none and takes no room.
class ZVDebugContainer : public QWidget
{
    Q_OBJECT

public:
    explicit ZVDebugContainer(QWidget* parent = nullptr)
        : QWidget(parent)
    {
        setFixedSize(0, 0);
        setVisible(false);
    }
};
