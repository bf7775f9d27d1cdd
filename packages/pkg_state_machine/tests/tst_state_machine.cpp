/*
 * Tests a state machine through one shared flow: which transitions the from-lists allow, the order
 * and timing of notifications, what is refused after start and during disposal, and the text
 * forms. Each case builds its own machine, moves it with start() or call(), and can read current()
 * at once. Notifications arrive in microtasks, so a case must drain them or spin the event loop
 * before it checks what listeners saw. Refusals are compared as text, so a changed message fails a
 * case.
 */
#include "pkg_state_machine/state_machine.h"

#include "pkg_vantle_flux/microtasks.h"

#include <QTest>
#include <QTimer>

namespace {

// The flow used by most cases: states ready, busy, done; transitions start (any -> ready),
// work (ready -> busy), finish (busy -> done), again (busy -> busy).
struct Flow
{
    // Members are initialised in declaration order, so machine has to stand before the states, and
    // the states before the transitions that take them.
    StateMachine machine { QStringLiteral("shopcart") };
    State* ready = machine.newState(QStringLiteral("ready"));
    State* busy = machine.newState(QStringLiteral("busy"));
    State* done = machine.newState(QStringLiteral("done"));
    StateTransition* start = machine.newStateTransition(QStringLiteral("start"), { State::any() }, ready);
    StateTransition* work = machine.newStateTransition(QStringLiteral("work"), { ready }, busy);
    StateTransition* finish = machine.newStateTransition(QStringLiteral("finish"), { busy }, done);
    StateTransition* again = machine.newStateTransition(QStringLiteral("again"), { busy }, busy);
    QStringList log;

    // The listener reads current() when it is delivered, not when the state was entered, so the
    // logged text shows how late it ran. It captures this, so a Flow must stay where it was built.
    void record(State* state)
    {
        state->onEnter().listen({ [this, state](const StateChange&) {
            log << u"enter " + state->name() + u" now " + machine.current()->name();
        } });
    }

    StateTransition* byName(const QString& name)
    {
        // Callers dereference the result at once, so a data row may name only these four
        // transitions.
        for (StateTransition* t : { start, work, finish, again }) {
            if (t->name() == name)
                return t;
        }
        return nullptr;
    }
};

QString refusal(const std::function<void()>& call)
{
    try {
        call();
    } catch (const IllegalStateTransition& error) {
        // message() lacks the class name that what() puts in front, so the expected texts start
        // with the transition's name in parentheses.
        return error.message();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return QStringLiteral("accepted");
}

} // namespace

class TestStateMachine : public QObject
{
    Q_OBJECT

private slots:
    void transitionsByFromList_data();
    void transitionsByFromList();
    void notificationsAfterTheCallInOrder();
    void selfTransitionLeavesThenEnters();
    void startAndMutationRules();
    void transitionDuringAndAfterDisposal();
    void textForms();
};

// The before column lists the transitions to call, in order, to reach the starting point; expected
// is "accepted" or the exact refusal text. No row uses machine.start(): the wildcard transition
// makes the first move.
void TestStateMachine::transitionsByFromList_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("transition");
    QTest::addColumn<QString>("expected");
    QTest::newRow("from its from-state") << QStringList { "start" } << "work"
                                         << "accepted";
    QTest::newRow("from a state outside the list") << QStringList { "start" } << "finish"
                                                   << R"(("finish") cannot transition from "ready" to "done".)";
    QTest::newRow("before start only the wildcard counts")
        << QStringList {} << "work"
        << R"(("work") cannot transition from "__none__" to "busy".)";
    QTest::newRow("wildcard before start") << QStringList {} << "start"
                                           << "accepted";
    QTest::newRow("wildcard from any state") << QStringList { "start", "work", "finish" } << "start"
                                             << "accepted";
}

void TestStateMachine::transitionsByFromList()
{
    QFETCH(QStringList, before);
    QFETCH(QString, transition);
    QFETCH(QString, expected);
    Flow flow;
    for (const QString& name : std::as_const(before))
        flow.byName(name)->call();
    State* const was = flow.machine.current();
    int transitionEvents = 0;
    StateTransition* asked = flow.byName(transition);
    asked->stream().listen({ [&](const StateChange&) { ++transitionEvents; } });
    int enters = 0;
    asked->to()->onEnter().listen({ [&](const StateChange&) { ++enters; } });
    // In the last row the start transition has already run once, so its kept event would push both
    // counters to 2 instead of 1 if they were not drained and reset here.
    Microtasks::drain();
    enters = 0; // what the streams kept from before they were listened to
    transitionEvents = 0;
    QCOMPARE(refusal([&] { asked->call(QVariant(7)); }), expected);
    Microtasks::drain();
    const bool accepted = expected == u"accepted";
    // A refusal must change nothing: the current state is still the earlier one, and neither
    // stream has an event.
    QCOMPARE(flow.machine.current(), accepted ? asked->to() : was);
    QCOMPARE(enters, accepted ? 1 : 0);
    QCOMPARE(transitionEvents, accepted ? 1 : 0);
}

void TestStateMachine::notificationsAfterTheCallInOrder()
{
    Flow flow;
    flow.record(flow.ready);
    flow.record(flow.busy);
    flow.record(flow.done);
    // The timer is queued before the first move and still logs last, because pending microtasks
    // run before the event loop reaches it.
    QTimer::singleShot(0, [&] { flow.log << "timer"; });
    flow.machine.start(flow.ready);
    flow.work->call();
    flow.finish->call(QStringLiteral("result"));
    QVERIFY(flow.done->isCurrent());
    QVERIFY(flow.log.isEmpty());
    // All three moves are done before a listener runs, so each entry says "now done", yet the
    // entries arrive in the order of the moves.
    QTRY_COMPARE(flow.log.size(), 4);
    QCOMPARE(flow.log, (QStringList { "enter ready now done", "enter busy now done", "enter done now done", "timer" }));
}

void TestStateMachine::selfTransitionLeavesThenEnters()
{
    Flow flow;
    flow.busy->onLeave().listen({ [&](const StateChange&) { flow.log << "leave"; } });
    flow.busy->onEnter().listen({ [&](const StateChange& c) {
        flow.log << u"enter " + (c.payload ? c.payload->toString() : QStringLiteral("start"));
    } });
    flow.machine.start(flow.busy);
    Microtasks::drain();
    // Starting in busy gives an enter without payload and no leave; clearing the log then isolates
    // the self transition.
    QCOMPARE(flow.log, QStringList { "enter start" });
    flow.log.clear();
    flow.again->call(QStringLiteral("x"));
    Microtasks::drain();
    QCOMPARE(flow.log, (QStringList { "leave", "enter x" }));
}

void TestStateMachine::startAndMutationRules()
{
    Flow flow;
    QString startText;
    flow.machine.changes().listen({ [&](const StateChange& c) { startText = c.toString(); } });
    flow.machine.start(flow.ready);
    Microtasks::drain();
    QCOMPARE(startText, QStringLiteral("StateChange: (none) --> ready\n"));
    QCOMPARE(refusal([&] { flow.machine.start(flow.busy); }), QStringLiteral("Machine has already been started."));
    QCOMPARE(refusal([&] { flow.machine.newState(QStringLiteral("late")); }),
        QStringLiteral("Cannot create new state (late) once the machine has been started."));
    QCOMPARE(refusal([&] { flow.machine.newStateTransition(QStringLiteral("late"), { flow.ready }, flow.busy); }),
        QStringLiteral("Cannot create new state transition (late) once the machine has been started."));
    // A separate machine that has not been started, so that only the wildcard target can cause the
    // refusal.
    StateMachine other(QStringLiteral("other"));
    QCOMPARE(refusal([&] { other.newStateTransition(QStringLiteral("bad"), { State::any() }, State::any()); }),
        QStringLiteral(R"(Cannot transition to the wildcard state "State.any")"));
    QVERIFY(flow.ready->isCurrent());
}

void TestStateMachine::transitionDuringAndAfterDisposal()
{
    Flow flow;
    flow.machine.start(flow.ready);
    flow.machine.dispose();
    // Right after dispose() returned the machine still moves and publishes.
    QCOMPARE(refusal([&] { flow.work->call(); }), QStringLiteral("accepted"));
    QVERIFY(flow.busy->isCurrent());
    QString whileDisposing;
    // Queued after dispose(), this call falls in the phase before isDisposed() turns true; once
    // the wait below ends, the refusal text is already the other one.
    Microtasks::schedule([&] { whileDisposing = refusal([&] { flow.finish->call(); }); });
    QTRY_VERIFY(flow.machine.isDisposed());
    QCOMPARE(whileDisposing, QStringLiteral("StateMachine.manageDisposable not allowed, object is disposing"));
    QCOMPARE(refusal([&] { flow.finish->call(); }),
        QStringLiteral("StateMachine.manageDisposable not allowed, object is already disposed"));
    // Refused calls leave the current state where it was.
    QVERIFY(flow.busy->isCurrent());
    QVERIFY(flow.ready->isDisposed() && flow.finish->isDisposed());
}

void TestStateMachine::textForms()
{
    Flow flow;
    QCOMPARE(flow.machine.toString(), QStringLiteral("StateMachine: shopcart\n    ready\n    busy\n    done\n"));
    // Before start, current() is not null: it returns a state that reports itself active, so its
    // methods can be called.
    QCOMPARE(flow.machine.current()->toString(),
        QStringLiteral("State: none - state machine has yet to start (active: true, machine: shopcart)"));
    flow.machine.start(flow.busy);
    QCOMPARE(
        flow.machine.toString(), QStringLiteral("StateMachine: shopcart\n    ready\n >> busy (active)\n    done\n"));
    QCOMPARE(flow.ready->toString(), QStringLiteral("State: ready (active: false, machine: shopcart)"));
    QCOMPARE(flow.again->toString(),
        QStringLiteral("StateTransition: again (machine: shopcart)\n    from: busy\n    to: busy\n"));
    const StateChange change { flow.ready, flow.busy, QVariant(QStringLiteral("record")) };
    QCOMPARE(change.toString(), QStringLiteral("StateChange: ready --> busy\n    payload: record\n"));
    try {
        // The work transition ends in busy but leaves only from ready, so it is refused here,
        // although again makes that same busy to busy move.
        flow.work->call();
        QFAIL("refused transition accepted");
    } catch (const IllegalStateTransition& error) {
        QCOMPARE(error.toString(),
            QStringLiteral(R"(IllegalStateTransition: ("work") cannot transition from "busy" to "busy".)"));
        QCOMPARE(QString::fromUtf8(error.what()), error.toString());
    }
}

QTEST_GUILESS_MAIN(TestStateMachine)
#include "tst_state_machine.moc"
