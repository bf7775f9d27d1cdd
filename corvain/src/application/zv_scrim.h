#pragma once

#include <QColor>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <functional>

// The dimmed rest of a frame while a drawer or side panel is open; a click on it calls onClick.
class ZVScrim : public QWidget
{
public:
    ZVScrim(QWidget* parent, std::function<void()> onClick, const QString& name = QStringLiteral("scrim"))
        : QWidget(parent)
        , m_onClick(std::move(onClick))
    {
        setObjectName(name);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor::fromRgba(0x8A000000));
    }
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        event->accept();
        if (m_onClick)
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};
