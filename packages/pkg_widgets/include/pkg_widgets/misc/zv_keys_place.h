#pragma once

#include <pkg_core_vantle/extensions/focus_return.h>

#include <QByteArray>
#include <QList>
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

// The widget itself when Tab stops on it, else the first control below it that Tab stops on; null for none or while
// it is not shown.
[[nodiscard]] QWidget* zvFirstStop(QWidget* widget);

// How a wait for a widget that cannot take the keys yet ends.
struct ZVKeysHandOverOptions
{
    // Gives the keys to the wanted widget; setFocus when none.
    std::function<void(QWidget*)> take {};
    // Where the keys go instead when the wanted widget cannot take them by the next turn of the event loop; without
    // one they wait for as long as they stay on the holder.
    std::function<QWidget*()> fallback {};
};

// Keys that wait on the widget holding them meanwhile for a widget that cannot take them yet: a button that is off
// until its work is done, the control a dialog had before it turned busy, the new view of a list, or a button that its
// application draws anew once a panel has gone. That widget takes them the moment it is shown and enabled, however
// long its owner takes. The wait ends without a hand-over once the user types or clicks in the holder (not in one that
// only keeps the keys for want of a place: a hidden layer, a panel that takes none), the keys leave it, or what it
// waits for goes: the keys stay where the user or the program put them. A holder that goes meanwhile counts as still
// holding them while they are on nothing or on the widget made in its place.
// Only the wanted widget, its ancestors and the holder are watched, not every event of the application.
class ZVKeysHandOver : public QObject
{
    Q_OBJECT

public:
    using Options = ZVKeysHandOverOptions;

    // The keys on holder, or on nothing when it is null, go to wanted. An earlier wait on the same holder gives way
    // to this one; a null wanted only ends it.
    static void start(QWidget* holder, QWidget* wanted, Options options = {});
    // The keys go to the first widget of line, a widget and its ancestors, that holds a stop (zvFirstStop): the widget
    // while it is there, else a control made anew below one of its ancestors.
    static void start(QWidget* holder, const QList<QPointer<QWidget>>& line, Options options = {});
    // The widget that the keys on holder wait for; null while they wait for none.
    [[nodiscard]] static QWidget* awaitedOn(const QWidget* holder);
    // Ends the wait on holder; the keys stay there.
    static void stop(const QWidget* holder);

    ~ZVKeysHandOver() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ZVKeysHandOver(QWidget* holder, QList<QPointer<QWidget>> line, bool orBelow, Options options);
    static void begin(QWidget* holder, QList<QPointer<QWidget>> line, bool orBelow, Options options);
    [[nodiscard]] QWidget* anchor() const;
    [[nodiscard]] QWidget* ready() const;
    [[nodiscard]] bool keysStillWait() const;
    [[nodiscard]] bool isBelowLine(const QObject* object) const;
    void watchChain();
    void handOverWhenThere();
    void fallBack();
    void end();

    QPointer<QWidget> m_holder;
    // Where the holder was, by which the widget made in its place is known once it has gone.
    QList<FocusReturn::Step> m_holderPath;
    // The wanted widget first, then, for a line, the ancestors below which a control made anew takes the keys.
    QList<QPointer<QWidget>> m_line;
    bool m_orBelow;
    Options m_options;
    bool m_ended = false;
};
