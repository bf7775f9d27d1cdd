#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

// A hover tooltip whose text comes from a callback, shown after the pointer rests 500 ms on the widget, once it has
// moved there: a click that puts the widget under a resting pointer shows nothing yet. The widget shows the
// help cursor. An empty message leaves the widget as it is.
class ZVTooltip : public QObject
{
    Q_OBJECT

public:
    using Message = std::function<QString()>;

    // Installs the tooltip on widget, which owns it.
    static ZVTooltip* install(QWidget* widget, Message message);
    // The tooltip installed on widget, or null.
    [[nodiscard]] static ZVTooltip* of(const QWidget* widget);

    [[nodiscard]] QString message() const { return m_message ? m_message() : QString(); }
    // Whether the pointer rests on the widget and the message comes once the wait is over.
    [[nodiscard]] bool isComing() const { return m_delay.isActive(); }
    // The style sheet of the shown tooltip: the theme's tooltip look with padding 8 / 12, corner radius 5, no border
    // and the on-surface-variant background (on-surface when the scheme has none).
    [[nodiscard]] static QString styleSheet();
    // The tooltip label on screen, or null.
    [[nodiscard]] static QWidget* shownLabel();
    // Shows the message at that spot of the screen now. When the pointer rests on the widget below (a disabled
    // widget lets it through), the message goes as the pointer leaves the widget's place on it.
    void showAt(const QPoint& globalPos, QWidget* below = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ZVTooltip(QWidget* widget, Message message);
    void show();

    QPointer<QWidget> m_widget;
    Message m_message;
    QTimer m_delay;
    // The pointer came by no move of its own: the wait starts once it moves.
    bool m_awaitsMove = false;
};
