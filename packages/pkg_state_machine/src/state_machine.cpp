/*
 * Moves a machine from state to state and spreads the news through streams.
 * StateTransition::call() checks its from-list, StateMachine::transition() sets the current state
 * and adds the change to the machine's controller, and every state but the wildcard listens to
 * that stream and passes on the changes that concern it to its own leave and enter controllers.
 * The machine owns its states and transitions and manages them as disposables, so disposing the
 * machine disposes them too. States are compared by address, not by name.
 */
#include "pkg_state_machine/state_machine.h"

#include <QStringList>

#include <algorithm>

namespace {

const QString s_noneName = QStringLiteral("__none__");
const QString s_wildcardName = QStringLiteral("__wildcard__");

QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

} // namespace

QString StateChange::toString() const
{
    auto display = [](const State* state) {
        return !state || state->isPlaceholder() ? QStringLiteral("(none)") : state->name();
    };
    QString text = u"StateChange: " + display(from) + u" --> " + display(to) + u'\n';
    if (payload)
        text += u"    payload: " + payload->toString() + u'\n';
    return text;
}

namespace {

// Before start the from-state is the placeholder, shown by its raw name: ("open") cannot
// transition from "__none__" to "a".
QString refusalMessage(const StateTransition* transition, const State* from, const State* to)
{
    return u'(' + quoted(transition->name()) + u") cannot transition from " + quoted(from->name()) + u" to "
        + quoted(to->name()) + u'.';
}

} // namespace

IllegalStateTransition::IllegalStateTransition(const StateTransition* transition, const State* from, const State* to)
    : std::runtime_error(QString(u"IllegalStateTransition: " + refusalMessage(transition, from, to)).toStdString())
    , m_transition(transition)
    , m_from(from)
    , m_to(to)
{ }

QString IllegalStateTransition::message() const
{
    // Rebuilt through the stored pointers, so the transition and both states must still exist;
    // what() holds its own copy of the text.
    return refusalMessage(m_transition, m_from, m_to);
}

QString IllegalStateTransition::toString() const
{
    return u"IllegalStateTransition: " + message();
}

IllegalStateMachineMutation::IllegalStateMachineMutation(const QString& message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{ }

State::State(QString name, StateMachine* machine, bool listenTo)
    : m_name(std::move(name))
    , m_machine(machine)
{
    // The wildcard takes this way out: it has no machine to listen to.
    if (!listenTo || !machine)
        return;
    manageStreamController(m_onEnterController);
    manageStreamController(m_onLeaveController);
    listenToStream<StateChange>(machine->changes(), [this](const StateChange& change) {
        // Two separate checks, leave first: a move from a state to itself meets both and must send
        // them in that order.
        if (change.from == this)
            m_onLeaveController.add(change);
        if (change.to == this)
            m_onEnterController.add(change);
    });
}

State::~State() = default;

bool State::isPlaceholder() const
{
    return m_machine && m_machine->placeholder() == this;
}

bool State::isCurrent() const
{
    return m_machine && m_machine->current() == this;
}

ZVBroadcastStream<StateChange>& State::onEnter()
{
    // Created once and kept, so all callers share one broadcast stream over the single controller.
    if (!m_onEnter) {
        m_onEnter = std::make_unique<ZVBroadcastStream<StateChange>>(
            [this](ZVStreamHandlers<StateChange> handlers) { return m_onEnterController.listen(std::move(handlers)); });
    }
    return *m_onEnter;
}

State* State::any()
{
    // One object for all machines, recognised by its address in from-lists; without a machine it
    // can be neither current nor placeholder.
    static State wildcard(s_wildcardName, nullptr, false);
    return &wildcard;
}

QString State::toString() const
{
    const QString name = isPlaceholder() ? QStringLiteral("none - state machine has yet to start") : m_name;
    return u"State: " + name + u" (active: " + (isCurrent() ? u"true" : u"false") + u", machine: "
        + (m_machine ? m_machine->name() : QStringLiteral("null")) + u')';
}

StateTransition::StateTransition(QString name, StateMachine* machine, std::vector<State*> from, State* to)
    : m_name(std::move(name))
    , m_machine(machine)
    , m_from(std::move(from))
    , m_to(to)
{ }

bool StateTransition::call(std::optional<QVariant> payload)
{
    const StateChange change { m_machine->current(), m_to, std::move(payload) };
    // An empty from-list matches nothing, so such a transition is refused from every state.
    const bool allowed = std::any_of(m_from.begin(), m_from.end(),
        [&change](const State* state) { return state == change.from || state == State::any(); });
    if (!allowed)
        throw IllegalStateTransition(this, change.from, change.to);
    // Runs before the add below: if it throws on a disposing machine, this transition's stream
    // stays silent.
    m_machine->transition(change);
    m_streamController.add(change);
    return true;
}

QString StateTransition::toString() const
{
    QStringList fromNames;
    for (const State* state : m_from)
        fromNames << state->name();
    return u"StateTransition: " + m_name + u" (machine: " + m_machine->name() + u")\n    from: "
        + fromNames.join(QStringLiteral(", ")) + u"\n    to: " + m_to->name() + u'\n';
}

StateMachine::StateMachine(QString name)
    : m_name(std::move(name))
    , m_stateChangeStream([this](ZVStreamHandlers<StateChange> handlers) {
        return m_stateChangeController.listen(std::move(handlers));
    })
{
    manageStreamController(m_stateChangeController);
    // State's constructor subscribes to changes(), so the machine's controller and stream must be
    // built before this.
    m_none.reset(new State(s_noneName, this, true));
    manageDisposable(m_none.get());
    m_current = m_none.get();
}

StateMachine::~StateMachine() = default;

State* StateMachine::newState(const QString& name)
{
    if (m_started)
        throw IllegalStateMachineMutation(
            u"Cannot create new state (" + name + u") once the machine has been started.");
    auto state = std::unique_ptr<State>(new State(name, this, true));
    State* raw = state.get();
    // If this throws on a disposing machine, the unique_ptr frees the new state and neither state
    // list has changed.
    manageDisposable(raw);
    m_ownedStates.push_back(std::move(state));
    m_states.push_back(raw);
    return raw;
}

StateTransition* StateMachine::newStateTransition(const QString& name, std::vector<State*> from, State* to)
{
    if (m_started)
        throw IllegalStateMachineMutation(
            u"Cannot create new state transition (" + name + u") once the machine has been started.");
    if (to == State::any())
        throw std::invalid_argument("Cannot transition to the wildcard state \"State.any\"");
    auto transition = std::unique_ptr<StateTransition>(new StateTransition(name, this, std::move(from), to));
    StateTransition* raw = transition.get();
    raw->manageStreamController(raw->m_streamController);
    manageDisposable(raw);
    m_transitions.push_back(std::move(transition));
    return raw;
}

void StateMachine::start(State* state)
{
    if (m_started)
        throw StateError("Machine has already been started.");
    m_started = true;
    transition(StateChange { m_current, state, std::nullopt });
}

void StateMachine::transition(const StateChange& change)
{
    // Checked before the move: a machine that is disposing or disposed keeps its current state.
    throwOnInvalidCall("manageDisposable");
    // Set before the change goes out; listeners run later and may by then see the state of a still
    // newer transition.
    m_current = change.to;
    // Normally adds nothing, as newState() already manages the target and an item is held once.
    manageDisposable(change.to);
    m_stateChangeController.add(change);
}

QString StateMachine::toString() const
{
    QString text = u"StateMachine: " + m_name + u'\n';
    // The placeholder is not in m_states, so before start no line is marked active.
    for (const State* state : m_states) {
        if (state == m_current)
            text += u" >> " + state->name() + u" (active)\n";
        else
            text += u"    " + state->name() + u'\n';
    }
    return text;
}
