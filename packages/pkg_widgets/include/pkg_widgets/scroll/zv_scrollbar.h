#pragma once

#include <QScrollBar>

// The program's scrollbar: thumb and track always visible, the thumb draggable.
class ZVScrollbar : public QScrollBar
{
    Q_OBJECT

public:
    explicit ZVScrollbar(Qt::Orientation orientation, QWidget* parent = nullptr);

    static constexpr int thickness = 10;
};
