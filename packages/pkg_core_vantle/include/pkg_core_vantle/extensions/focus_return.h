#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// Gives the keyboard back to the widget that had it when a window of its own (a picker, a dialog) was shown, once
// that window is hidden. A window manager hands the activation back by itself; without one (a bare X server, the
// offscreen platform) nothing would take the keys until the next click. An opener that is made anew meanwhile, or
// right after, as a form drawn again with what the window chose, hands them on to the widget that took its place.
class FocusReturn : public QObject
{
    Q_OBJECT

public:
    // Watches the window for its whole life; the helper is its child.
    static void install(QWidget* window);
    // The keys stay with the widget that has them while what holds it is made anew: when it goes, or is put away,
    // before the user's next key or click in its window, the widget made in its place takes them, and a text field
    // that shows the same text gets the same selection and cursor. Keys and clicks in other windows pass it by.
    static void keepThrough(QWidget* focused);

    // A widget and its named ancestors up to its window, the widget first, by which its successor is found.
    struct Step
    {
        QPointer<QWidget> widget;
        QString name;
        QByteArray className;
    };
    [[nodiscard]] static QList<Step> pathOf(QWidget* widget);
    // The widget of the path while it is shown, else the one in its place below its nearest ancestor still shown:
    // the same names and classes, else one of its own name and class whose named ancestors agree most with its old
    // ones, else the first widget there that Tab reaches. Null when nothing is left.
    [[nodiscard]] static QWidget* successorOf(const QList<Step>& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FocusReturn(QWidget* window);
    void giveBack();

    QWidget* m_window;
    QList<Step> m_opener;
};
