#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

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

// Keys that wait on the widget holding them meanwhile for a widget that is not there yet, as a button that its
// application draws anew once a panel has gone, or the new view of a list: that widget takes them the moment it is
// shown and enabled, however long its owner takes to make it. The wait ends without a hand-over once the user presses
// a key or clicks, the keys leave the holder, or the holder goes: the keys stay where the user or the program put them.
class ZVKeysHandOver : public QObject
{
    Q_OBJECT

public:
    // Wanted gives the widget that should have the keys, or null while there is none; take gives them to it
    // (setFocus when none). An earlier wait on the same holder gives way to this one.
    static void start(QWidget* holder, std::function<QWidget*()> wanted, std::function<void(QWidget*)> take = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ZVKeysHandOver(QWidget* holder, std::function<QWidget*()> wanted, std::function<void(QWidget*)> take);
    void handOverWhenThere();
    void end();

    QPointer<QWidget> m_holder;
    std::function<QWidget*()> m_wanted;
    std::function<void(QWidget*)> m_take;
    bool m_ended = false;
};
