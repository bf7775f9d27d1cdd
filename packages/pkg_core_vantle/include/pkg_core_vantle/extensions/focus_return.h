#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Gives the keyboard back to the widget that had it when a window of its own (a picker, a dialog) was shown, once
// that window is hidden. A window manager hands the activation back by itself; without one (a bare X server, the
// offscreen platform) nothing would take the keys until the next click.
class FocusReturn : public QObject
{
    Q_OBJECT

public:
    // Watches the window for its whole life; the helper is its child.
    static void install(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FocusReturn(QWidget* window);
    void giveBack();

    QWidget* m_window;
    QPointer<QWidget> m_opener;
};
