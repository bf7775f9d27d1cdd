#pragma once

#include <QEvent>
#include <QPainter>
#include <QWidget>

// What the ring takes of the edge of its box, with a pixel of air: room that a face of text keeps free of it.
inline constexpr int focusRingRoom = 3;

// The mark of the control that has the keyboard: a ring in the widget's highlight colour just inside the box, by
// default the whole widget.
inline void paintFocusRing(QPainter& painter, const QWidget& widget, const QRect& box = {})
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(widget.palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(box.isNull() ? widget.rect() : box).adjusted(1, 1, -1, -1), 4, 4);
    painter.restore();
}

// The ring over a control that draws none of its own, such as a text view or a dropdown whose face another colour
// hides it on, while the keys are there: a child over the whole control that lets every click through. A mark that
// follows the keys shows and hides itself; otherwise its owner shows it with showOver().
class ZVFocusMark : public QWidget
{
public:
    [[nodiscard]] static QString name() { return QStringLiteral("focusMark"); }

    explicit ZVFocusMark(QWidget* control, bool followsKeys = false)
        : QWidget(control)
    {
        setObjectName(name());
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
        if (followsKeys)
            control->installEventFilter(this);
    }

    void showOver()
    {
        setGeometry(parentWidget()->rect());
        raise();
        show();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parentWidget()) {
            if (event->type() == QEvent::FocusIn)
                showOver();
            else if (event->type() == QEvent::FocusOut)
                hide();
            else if (event->type() == QEvent::Resize)
                setGeometry(parentWidget()->rect());
        }
        return QWidget::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paintFocusRing(painter, *this);
    }
};
