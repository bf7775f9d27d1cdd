/*
 * Lets a widget's paint, resize and key handlers, a queued call and a timer throw, and checks that
 * the application object catches the exception, logs it and reports it once. main() builds the
 * GuardedApplication itself, as QTEST_MAIN would make a plain QApplication that the cast in
 * application() could not stand for. init() registers a fresh event bus before each row and
 * collects its error messages in m_errors. The test then compares that list and caughtCount()
 * while the event loop runs.
 */
#include "core/io/local_event_bus.h"
#include "main/guarded_application.h"

#include "pkg_core/vo/json_value.h"
#include "pkg_core_vantle/utils/service_registry.h"

#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace {

// A widget whose handlers throw what a record read of the wrong kind throws.
class Throwing : public QWidget
{
public:
    explicit Throwing(QString what)
        : m_what(std::move(what))
    { }
    bool onPaint = false;
    bool onResize = false;
    bool onKey = false;
    int painted = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Counted before the throw, so the test can tell that a failing paint did run.
        ++painted;
        if (onPaint)
            fail();
    }
    void resizeEvent(QResizeEvent*) override
    {
        if (onResize)
            fail();
    }
    void keyPressEvent(QKeyEvent*) override
    {
        if (onKey)
            fail();
    }

private:
    [[noreturn]] void fail() const { throw JsonTypeError(m_what.toStdString()); }

    QString m_what;
};

} // namespace

// The program's application object: an exception out of an event handler is logged and reported once, and the
// program goes on.
class TstGuardedApplication : public QObject
{
    Q_OBJECT

    QStringList m_errors;

    static GuardedApplication* application() { return static_cast<GuardedApplication*>(qApp); }

private slots:
    void init()
    {
        // The registry is emptied first, so a row starts with its own bus and with no error of the
        // row before.
        ServiceRegistry::reset();
        m_errors.clear();
        auto* bus
            = ServiceRegistry::registerSingleton<LocalApiEventBus, LocalEventBus>(std::make_unique<LocalEventBus>());
        bus->ErrorEventHandling.OnError(
            this, "errors", [this](const SimpleErrorEvent& event) { m_errors << event.message; });
    }
    void cleanup() { ServiceRegistry::reset(); }

    void handlersThatThrow_data()
    {
        QTest::addColumn<QString>("handler");
        QTest::newRow("resize") << "resize";
        QTest::newRow("paint, again and again") << "paint";
        QTest::newRow("key press") << "key";
        QTest::newRow("queued call") << "queued";
        QTest::newRow("timer") << "timer";
    }
    void handlersThatThrow()
    {
        QFETCH(QString, handler);
        // The row's handler is part of the text, as in "(key)" at its end, so a message from
        // another row cannot match.
        const QString what = QStringLiteral("\"metadataDefinitions\" holds a text, not a list (") + handler + u')';
        // The text is escaped because its parentheses would otherwise be read as a group. QTest
        // fails the row if the message never comes.
        QTest::ignoreMessage(
            QtCriticalMsg, QRegularExpression(QStringLiteral(" failed: ") + QRegularExpression::escape(what)));
        // One application object serves all rows, so its count is compared with the value before,
        // not with zero.
        const int before = application()->caughtCount();
        Throwing widget(what);
        widget.resize(200, 100);
        widget.show();
        // The widget is exposed while its flags are still off, so the first resize and paint do
        // not throw.
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        if (handler == QLatin1String("resize")) {
            widget.onResize = true;
            // The size must differ from 200 x 100, or Qt sends no resize event.
            widget.resize(300, 120);
        } else if (handler == QLatin1String("paint")) {
            widget.onPaint = true;
            // Every paint fails; it is reported once.
            for (int i = 0; i < 3; ++i) {
                const int painted = widget.painted;
                widget.repaint();
                QTRY_VERIFY(widget.painted > painted);
            }
        } else if (handler == QLatin1String("key")) {
            widget.onKey = true;
            QTest::keyClick(&widget, Qt::Key_A);
        } else if (handler == QLatin1String("queued")) {
            // Queued, so the exception comes out of the event loop and not out of this call.
            QMetaObject::invokeMethod(
                &widget, [what] { throw JsonTypeError(what.toStdString()); }, Qt::QueuedConnection);
        } else {
            QTimer::singleShot(0, &widget, [what] { throw JsonTypeError(what.toStdString()); });
        }
        QTRY_VERIFY(application()->caughtCount() > before);
        QTRY_COMPARE(m_errors.size(), 1);
        QCOMPARE(m_errors.constFirst(), QStringLiteral("Not everything could be shown: ") + what);
        // The program goes on: events still come.
        bool later = false;
        QTimer::singleShot(0, &widget, [&later] { later = true; });
        QTRY_VERIFY(later);
    }
};

int main(int argc, char** argv)
{
    GuardedApplication application(argc, argv);
    TstGuardedApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_guarded_application.moc"
