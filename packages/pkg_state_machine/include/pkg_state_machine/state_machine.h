#pragma once

#include "pkg_state_machine/common/disposable.h"
#include "pkg_vantle_flux/zv_stream.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class State;
class StateMachine;
class StateTransition;

// One move of a machine: the state left, the state entered and the transition's payload, if any.
struct StateChange
{
    State* from = nullptr;
    State* to = nullptr;
    std::optional<QVariant> payload;

    // "StateChange: <from> --> <to>" with "(none)" for the placeholder, then "    payload: ..." when there is one.
    [[nodiscard]] QString toString() const;
};

// A transition asked from a state outside its from-list.
class IllegalStateTransition : public std::runtime_error
{
public:
    IllegalStateTransition(const StateTransition* transition, const State* from, const State* to);

    [[nodiscard]] const StateTransition* transition() const { return m_transition; }
    [[nodiscard]] const State* from() const { return m_from; }
    [[nodiscard]] const State* to() const { return m_to; }
    // ("name") cannot transition from "from" to "to".
    [[nodiscard]] QString message() const;
    // "IllegalStateTransition: " and the message.
    [[nodiscard]] QString toString() const;

private:
    const StateTransition* m_transition;
    const State* m_from;
    const State* m_to;
};

// A state or transition added after the machine started.
class IllegalStateMachineMutation : public std::runtime_error
{
public:
    explicit IllegalStateMachineMutation(const QString& message);
    [[nodiscard]] QString message() const { return m_message; }
    [[nodiscard]] QString toString() const { return u"IllegalStateMachineMutation: " + m_message; }

private:
    QString m_message;
};

// One state of a machine. Its enter and leave notifications arrive asynchronously, after the transition call that
// caused them has returned, and in the order of the changes; a state that moves to itself sends leave, then enter.
class State : public Disposable
{
public:
    ~State() override;

    [[nodiscard]] const QString& name() const { return m_name; }
    [[nodiscard]] StateMachine* machine() const { return m_machine; }
    // Whether this state is its machine's current state.
    [[nodiscard]] bool isCurrent() const;
    [[nodiscard]] bool operator()() const { return isCurrent(); }
    // Whether this is the machine's "__none__" state before start.
    [[nodiscard]] bool isPlaceholder() const;

    // Every change whose target is this state; any number of listeners.
    [[nodiscard]] ZVBroadcastStream<StateChange>& onEnter();
    // Every change that leaves this state; one listener.
    [[nodiscard]] ZVStreamController<StateChange>& onLeave() { return m_onLeaveController; }

    // The wildcard that stands in from-lists for every state; never current.
    [[nodiscard]] static State* any();

    // "State: <name> (active: <bool>, machine: <machine>)"
    [[nodiscard]] QString toString() const;

protected:
    QString className() const override { return QStringLiteral("State"); }

private:
    friend class StateMachine;
    State(QString name, StateMachine* machine, bool listenTo);

    QString m_name;
    StateMachine* m_machine;
    ZVStreamController<StateChange> m_onEnterController;
    ZVStreamController<StateChange> m_onLeaveController;
    std::unique_ptr<ZVBroadcastStream<StateChange>> m_onEnter;
};

// A named move from any of its from-states to its target.
class StateTransition : public Disposable
{
public:
    [[nodiscard]] const QString& name() const { return m_name; }
    [[nodiscard]] const std::vector<State*>& from() const { return m_from; }
    [[nodiscard]] State* to() const { return m_to; }

    // Moves the machine to the target and answers true; IllegalStateTransition when the current state is not in
    // the from-list (and the list does not hold State::any()); StateError on a machine that is disposing or
    // disposed. A refused call changes nothing.
    bool call(std::optional<QVariant> payload = std::nullopt);
    bool operator()(std::optional<QVariant> payload = std::nullopt) { return call(std::move(payload)); }

    // Every change made through this transition; one listener.
    [[nodiscard]] ZVStreamController<StateChange>& stream() { return m_streamController; }

    [[nodiscard]] QString toString() const;

protected:
    QString className() const override { return QStringLiteral("StateTransition"); }

private:
    friend class StateMachine;
    StateTransition(QString name, StateMachine* machine, std::vector<State*> from, State* to);

    QString m_name;
    StateMachine* m_machine;
    std::vector<State*> m_from;
    State* m_to;
    ZVStreamController<StateChange> m_streamController;
};

// A small finite-state machine: states and transitions are declared before start(); each transition call moves
// the current state at once and notifies the states' enter and leave listeners later, in order.
class StateMachine : public Disposable
{
public:
    explicit StateMachine(QString name);
    ~StateMachine() override;

    [[nodiscard]] const QString& name() const { return m_name; }
    [[nodiscard]] State* current() const { return m_current; }
    [[nodiscard]] bool isStarted() const { return m_started; }
    [[nodiscard]] const std::vector<State*>& states() const { return m_states; }
    [[nodiscard]] State* placeholder() const { return m_none.get(); }

    // IllegalStateMachineMutation once started.
    State* newState(const QString& name);
    // IllegalStateMachineMutation once started; std::invalid_argument when to is State::any().
    StateTransition* newStateTransition(const QString& name, std::vector<State*> from, State* to);
    // Moves from the placeholder to state; StateError when already started.
    void start(State* state);

    [[nodiscard]] ZVBroadcastStream<StateChange>& changes() { return m_stateChangeStream; }

    // "StateMachine: <name>" and a line per state, the current one marked " >> ... (active)".
    [[nodiscard]] QString toString() const;

protected:
    QString className() const override { return QStringLiteral("StateMachine"); }

private:
    friend class StateTransition;
    void transition(const StateChange& change);

    QString m_name;
    bool m_started = false;
    ZVStreamController<StateChange> m_stateChangeController;
    ZVBroadcastStream<StateChange> m_stateChangeStream;
    std::unique_ptr<State> m_none;
    State* m_current = nullptr;
    std::vector<State*> m_states;
    std::vector<std::unique_ptr<State>> m_ownedStates;
    std::vector<std::unique_ptr<StateTransition>> m_transitions;
};
