#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>

// The widget that has the keys in the window of widget. Where no window manager makes that window the active one,
// QApplication::focusWidget() stays null although the window gets the keys, for its own focus widget.
[[nodiscard]] QWidget* zvKeysHolder(const QWidget* widget);

// Where the keys are in a control that is made anew: the how-manieth widget of their widget's class and object name
// below the control. The widget in the same place of the new control takes them, and a stepper there goes on with
// what the user was doing in the old one, so that typing and stepping go on as if nothing had been made again.
class ZVKeysPlace
{
public:
    // What a stepper that takes the keys takes over from the old one.
    enum class Work
    {
        // The digits being typed, and a value the user set there.
        goesOn,
        // Nothing: it shows its own value, as its owner made it.
        dropped,
    };

    // The place of the keys below root; an empty place when they are on root itself or elsewhere.
    [[nodiscard]] static ZVKeysPlace in(const QWidget* root);
    [[nodiscard]] bool isEmpty() const { return m_place < 0; }
    // The widget in the same place below root takes the keys; false when root has none there. Called while the old
    // control is still there, so that the keys never pass to a control outside.
    bool handTo(QWidget* root, Work work = Work::goesOn) const;

private:
    QPointer<QWidget> m_from;
    QByteArray m_className;
    QString m_name;
    qsizetype m_place = -1;
};
