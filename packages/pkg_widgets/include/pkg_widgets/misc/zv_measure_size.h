#pragma once

#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>
#include <optional>

// Reports the size of its child after each layout in which it changed, once the current event has been handled.
// Unless visible, the child is laid out and keeps its state, input and focus but is not painted.
class ZVMeasureSize : public QWidget
{
    Q_OBJECT

public:
    ZVMeasureSize(QWidget* child, std::function<void(QSize)> onChange, bool visible = false, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_child;
    std::function<void(QSize)> m_onChange;
    std::optional<QSize> m_reported;
};
