#include "pkg_vantle_flux/microtasks.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>

// Each row schedules its steps in order; a step is "<kind>:<label>" with kind one of
//   task    a microtask
//   nested  a microtask that queues the microtask "<label>2" when it runs
//   timer0  QTimer::singleShot(0)
//   qtimer  a started QTimer object with interval 0
//   queued  QMetaObject::invokeMethod queued
//   posted  QCoreApplication::postEvent of a normal-priority event
class TestMicrotasks : public QObject
{
    Q_OBJECT

private slots:
    void deliveryOrder_data();
    void deliveryOrder();
    void taskQueuedFromTimerRunsBeforeNextDueTimer();
    void failingTaskDoesNotStopLaterTasks();
    void contextDestroyedSkipsTask();
    void windowClosedFromCodeRunsNoTask();
    void activeWidgetDestroyedRunsNoTask();
    void paintRunsNoTask();
    void taskDeletingTheReceiverEndsTheEvent_data();
    void taskDeletingTheReceiverEndsTheEvent();

private:
    class LabelEvent : public QEvent
    {
    public:
        explicit LabelEvent(QString label)
            : QEvent(static_cast<Type>(QEvent::User + 7))
            , m_label(std::move(label))
        { }
        QString m_label;
    };

    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User + 7) {
            m_log << static_cast<LabelEvent*>(e)->m_label;
            return true;
        }
        return QObject::event(e);
    }

    QStringList m_log;
};

void TestMicrotasks::deliveryOrder_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("tasks in queue order")
        << QStringList { "task:A", "task:B", "task:C" } << QStringList { "A", "B", "C" };
    QTest::newRow("task before earlier singleShot(0)")
        << QStringList { "timer0:T", "task:A" } << QStringList { "A", "T" };
    QTest::newRow("task before earlier zero QTimer")
        << QStringList { "qtimer:T", "task:A" } << QStringList { "A", "T" };
    QTest::newRow("task before earlier queued call")
        << QStringList { "queued:Q", "task:A" } << QStringList { "A", "Q" };
    QTest::newRow("task before earlier posted event")
        << QStringList { "posted:P", "task:A" } << QStringList { "A", "P" };
    QTest::newRow("task queued by a task runs before timers and queued calls")
        << QStringList { "timer0:T", "nested:A", "queued:Q", "task:B" } << QStringList { "A", "B", "A2", "T", "Q" };
}

void TestMicrotasks::deliveryOrder()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    m_log.clear();
    std::vector<std::unique_ptr<QTimer>> timers;
    for (const QString& step : std::as_const(steps)) {
        const QString kind = step.section(u':', 0, 0);
        const QString label = step.section(u':', 1);
        if (kind == u"task") {
            Microtasks::schedule([this, label] { m_log << label; });
        } else if (kind == u"nested") {
            Microtasks::schedule([this, label] {
                m_log << label;
                Microtasks::schedule([this, label] { m_log << label + u'2'; });
            });
        } else if (kind == u"timer0") {
            QTimer::singleShot(0, this, [this, label] { m_log << label; });
        } else if (kind == u"qtimer") {
            auto timer = std::make_unique<QTimer>();
            timer->setSingleShot(true);
            timer->setInterval(0);
            connect(timer.get(), &QTimer::timeout, this, [this, label] { m_log << label; });
            timer->start();
            timers.push_back(std::move(timer));
        } else if (kind == u"queued") {
            QMetaObject::invokeMethod(
                this, [this, label] { m_log << label; }, Qt::QueuedConnection);
        } else if (kind == u"posted") {
            QCoreApplication::postEvent(this, new LabelEvent(label));
        }
    }
    QVERIFY2(m_log.isEmpty(), "nothing may run inside the scheduling call");
    QTRY_COMPARE(m_log.size(), expected.size());
    QCOMPARE(m_log, expected);
}

void TestMicrotasks::taskQueuedFromTimerRunsBeforeNextDueTimer()
{
    m_log.clear();
    QTimer first;
    QTimer second;
    for (QTimer* timer : { &first, &second }) {
        timer->setSingleShot(true);
        timer->setInterval(0);
    }
    connect(&first, &QTimer::timeout, this, [this] {
        m_log << "T1";
        Microtasks::schedule([this] { m_log << "M"; });
    });
    connect(&second, &QTimer::timeout, this, [this] { m_log << "T2"; });
    first.start();
    second.start();
    QTRY_COMPARE(m_log.size(), 3);
    QCOMPARE(m_log, (QStringList { "T1", "M", "T2" }));
}

void TestMicrotasks::failingTaskDoesNotStopLaterTasks()
{
    m_log.clear();
    QTest::ignoreMessage(QtCriticalMsg, "Uncaught error in microtask: boom");
    Microtasks::schedule([] { throw std::runtime_error("boom"); });
    Microtasks::schedule([this] { m_log << "after"; });
    QTRY_COMPARE(m_log, QStringList { "after" });
}

void TestMicrotasks::contextDestroyedSkipsTask()
{
    m_log.clear();
    auto context = std::make_unique<QObject>();
    Microtasks::schedule(context.get(), [this] { m_log << "skipped"; });
    Microtasks::schedule(this, [this] { m_log << "ran"; });
    context.reset();
    QTRY_COMPARE(m_log, QStringList { "ran" });
    QVERIFY(!Microtasks::hasPending());
}

// A widget's destructor closes its window; what is queued must not run inside that destructor.
void TestMicrotasks::windowClosedFromCodeRunsNoTask()
{
    m_log.clear();
    QWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Microtasks::schedule([this] { m_log << "task"; });
    window.close();
    QVERIFY(m_log.isEmpty());
    QTRY_COMPARE(m_log, QStringList { "task" });
}

// Destroying the active window closes and deactivates it at once, the deactivation with spontaneous events: a task
// run there would meet half-destroyed objects whose QPointers still look alive.
void TestMicrotasks::activeWidgetDestroyedRunsNoTask()
{
    m_log.clear();
    auto widget = std::make_unique<QWidget>();
    widget->show();
    widget->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(widget.get()));
    Microtasks::schedule([this] { m_log << "task"; });
    widget.reset();
    QVERIFY(m_log.isEmpty());
    QTRY_COMPARE(m_log, QStringList { "task" });
}

// The window paints its children in turn, each with a spontaneous paint event; a task run at one of them that takes
// a widget out of the window leaves the painting to draw and flush a widget that is no window's part any more.
void TestMicrotasks::paintRunsNoTask()
{
    m_log.clear();
    QWidget window;
    window.resize(400, 300);
    // A page as a tabbed application has it: its content covers it, so neither the window nor the page paints, and
    // the content is the first widget painted, before the panel above it.
    auto* page = new QWidget(&window);
    page->setGeometry(window.rect());
    auto* content = new QWidget(page);
    content->setAutoFillBackground(true);
    content->setGeometry(page->rect());
    // The panel draws over the content, which shows through it: the content is painted where the panel is.
    QPointer<QWidget> panel = new QWidget(page);
    panel->setGeometry(200, 0, 200, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Microtasks::schedule([this, panel] {
        m_log << "task";
        if (panel) {
            panel->setParent(nullptr);
            panel->deleteLater();
        }
    });
    panel->repaint();
    QVERIFY(m_log.isEmpty());
    QTRY_COMPARE(m_log, QStringList { "task" });
    QTRY_VERIFY(!panel);
    page->repaint();
}

namespace {

// Objects whose memory stays, wiped, after their delete: an event that Qt still delivers to one of them then reaches
// a null private pointer and fails at once instead of reading a freed block that may still look whole.
template <typename Base>
class Wiped : public Base
{
public:
    static void* operator new(std::size_t size)
    {
        alignas(std::max_align_t) static std::array<std::byte, 1 << 16> arena;
        static std::size_t used = 0;
        size = (size + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);
        if (used + size > arena.size())
            throw std::bad_alloc();
        void* at = arena.data() + used;
        used += size;
        return at;
    }
    static void operator delete(void* at, std::size_t size) { std::memset(at, 0, size); }
};

} // namespace

void TestMicrotasks::taskDeletingTheReceiverEndsTheEvent_data()
{
    QTest::addColumn<bool>("widget");
    QTest::newRow("its own timer's event") << false;
    QTest::newRow("a click on it") << true;
}

// A task that is due when an event arrives runs before the event is delivered, and may delete its receiver: a timer
// the task stops and deletes, a widget the click would reach.
void TestMicrotasks::taskDeletingTheReceiverEndsTheEvent()
{
    QFETCH(bool, widget);
    m_log.clear();
    if (widget) {
        QWidget window;
        window.resize(200, 100);
        auto* button = new Wiped<QWidget>;
        button->setParent(&window);
        button->setGeometry(0, 0, 200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Microtasks::schedule([this, button] {
            m_log << "deleted";
            delete button;
        });
        QTest::mousePress(button, Qt::LeftButton);
        QCOMPARE(m_log, QStringList { "deleted" });
        QVERIFY(window.findChildren<QWidget*>().isEmpty());
        return;
    }
    // The first timer queues the task; the second is due in the same round, so the task runs as its event comes.
    QTimer first;
    first.setSingleShot(true);
    first.setInterval(0);
    auto* doomed = new Wiped<QTimer>;
    doomed->setInterval(0);
    connect(doomed, &QTimer::timeout, this, [this] { m_log << "fired"; });
    connect(&first, &QTimer::timeout, this, [this, doomed] {
        Microtasks::schedule([this, doomed] {
            m_log << "deleted";
            doomed->stop();
            delete doomed;
        });
    });
    first.start();
    doomed->start();
    QTRY_COMPARE(m_log, QStringList { "deleted" });
}

QTEST_MAIN(TestMicrotasks)
#include "tst_microtasks.moc"
