// Loaded into the host program by bench_login (LD_PRELOAD), this drives its login as a user would, by keys to the
// widget that has the focus, and writes what it measured to standard error, one "login-driver:" line each:
//   at-login <kB>       resident memory once the login dialog has stood for two seconds
//   logged-in <ms>      from the Return key until the desktop shows its logout button
//   drawer-open <ms>    from the Return key until the desktop's drawer has opened on its own
//   after-login <kB>    resident memory five seconds after that
// and then ends the program. It knows the program only by its object and class names.

#include "host_bench_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

namespace {

constexpr int settleMs = 2000;
constexpr int afterLoginMs = 5000;
constexpr int giveUpMs = 60000;

QWidget* visibleWidget(const QString& name)
{
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() == name && widget->isVisible())
            return widget;
    }
    return nullptr;
}

bool drawerOpen()
{
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->inherits("ZVDrawerMenu") && widget->isVisible())
            return true;
    }
    return false;
}

void key(int code, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget();
    if (!target)
        return;
    QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
    QApplication::sendEvent(target, &release);
}

void type(const QString& text)
{
    for (const QChar c : text)
        key(Qt::Key_A + (c.toUpper().unicode() - 'A'), QString(c));
}

void finish(int code)
{
    std::fflush(stderr);
    _exit(code);
}

class Driver : public QObject
{
public:
    Driver()
        : QObject(QCoreApplication::instance())
    {
        m_poll.setInterval(2);
        connect(&m_poll, &QTimer::timeout, this, &Driver::step);
        m_poll.start();
        m_clock.start();
    }

private:
    enum class Stage
    {
        waitingForLogin,
        settling,
        loggingIn,
        drawer,
        afterLogin,
    };

    void step()
    {
        if (m_clock.elapsed() > giveUpMs) {
            std::fprintf(stderr, "login-driver: gave up waiting\n");
            finish(3);
        }
        switch (m_stage) {
        case Stage::waitingForLogin: {
            QWidget* field = visibleWidget(QStringLiteral("userNameField"));
            QWidget* focused = QApplication::focusWidget();
            if (field && focused && (field == focused || field->isAncestorOf(focused))) {
                m_stage = Stage::settling;
                m_clock.restart();
            }
            break;
        }
        case Stage::settling:
            if (m_clock.elapsed() < settleMs)
                break;
            std::fprintf(stderr, "login-driver: at-login %ld\n", residentKb());
            key(Qt::Key_A, {}, Qt::ControlModifier);
            type(QStringLiteral("demo"));
            key(Qt::Key_Tab);
            key(Qt::Key_A, {}, Qt::ControlModifier);
            type(QStringLiteral("demo"));
            m_stage = Stage::loggingIn;
            m_clock.restart();
            key(Qt::Key_Return, QStringLiteral("\r"));
            break;
        case Stage::loggingIn:
            if (visibleWidget(QStringLiteral("logoutButton"))) {
                std::fprintf(stderr, "login-driver: logged-in %.1f\n", double(m_clock.nsecsElapsed()) / 1e6);
                m_stage = Stage::drawer;
            }
            break;
        case Stage::drawer:
            if (drawerOpen()) {
                std::fprintf(stderr, "login-driver: drawer-open %.1f\n", double(m_clock.nsecsElapsed()) / 1e6);
                m_stage = Stage::afterLogin;
                m_clock.restart();
            }
            break;
        case Stage::afterLogin:
            if (m_clock.elapsed() < afterLoginMs)
                break;
            std::fprintf(stderr, "login-driver: after-login %ld\n", residentKb());
            finish(0);
        }
    }

    QTimer m_poll;
    QElapsedTimer m_clock;
    Stage m_stage = Stage::waitingForLogin;
};

// Called at the construction of every application object: the host program makes a plain one for its command
// line first, and the driver starts with the widget application.
void startDriver()
{
    if (!QCoreApplication::instance()->inherits("QApplication"))
        return;
    QTimer::singleShot(0, QCoreApplication::instance(), [] { new Driver; });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startDriver)
