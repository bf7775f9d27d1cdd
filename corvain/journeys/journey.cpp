#include "journey.h"
#include "still_loading.h"

#include "core/util/license_registry.h"
#include "main/start_up.h"
#include "widgets/zv_modal_route.h"

#include "pkg_core_vantle/channels/message_channel.h"
#include "pkg_core_vantle/preferences/zv_preferences.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_locale/model/zv_locale_model.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_platform_qt/qt_platform_channels.h"
#include "pkg_vantle_flux/microtasks.h"
#include "pkg_widgets/drawer/zv_drawer_menu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace {

// What one widget shows by itself, without its children; empty for none.
QStringList ownTexts(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->textFormat() == Qt::PlainText || !Qt::mightBeRichText(label->text()))
            return { label->text() };
        return { QTextDocumentFragment::fromHtml(label->text()).toPlainText() };
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return { button->text() };
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) {
        if (line->echoMode() != QLineEdit::Normal)
            return {};
        return { line->text().isEmpty() ? line->placeholderText() : line->text() };
    }
    if (const auto* text = qobject_cast<const QTextEdit*>(widget))
        return { text->toPlainText() };
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(widget))
        return { text->toPlainText() };
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        if (!combo->isEditable())
            return { combo->currentText() };
        return {};
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(widget))
        return { group->title() };
    if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
        QStringList titles;
        for (int i = 0; i < tabs->count(); ++i)
            titles << tabs->tabText(i);
        return titles;
    }
    return {};
}

bool showsText(const QWidget* widget, const QString& text)
{
    for (const QString& shown : ownTexts(widget)) {
        if (shown.trimmed() == text)
            return true;
    }
    return false;
}

// What a click in the middle of the widget lands on: the widget, a child of it, or (when it lets clicks through) the
// widget around it that takes them. Null when something else lies on top there, or the spot is off the window.
QWidget* landingOf(QWidget* widget)
{
    QWidget* top = widget->window();
    const QPoint spot = widget->mapTo(top, widget->rect().center());
    QWidget* hit = top->rect().contains(spot) ? top->childAt(spot) : nullptr;
    if (!hit)
        hit = top->rect().contains(spot) ? top : nullptr;
    if (hit && (hit == widget || widget->isAncestorOf(hit) || hit->isAncestorOf(widget)))
        return hit;
    return nullptr;
}

bool isReachable(QWidget* widget)
{
    return landingOf(widget) != nullptr;
}

// By object name, else by the text shown. Only a widget that a click would reach, unless coveredToo.
QWidget* findIn(QWidget* root, const QString& nameOrText, bool coveredToo = false)
{
    if (!root)
        return nullptr;
    const QList<QWidget*> all = root->findChildren<QWidget*>();
    for (const bool byName : { true, false }) {
        for (QWidget* widget : all) {
            if (!widget->isVisible() || (byName ? widget->objectName() != nameOrText : !showsText(widget, nameOrText)))
                continue;
            if (coveredToo || isReachable(widget))
                return widget;
        }
    }
    return nullptr;
}

// The texts of root and its children that are not hidden below it, one per line in tree order; with onWindow, only
// of those that lie on the window (lists measure rows off it).
QString textsBelow(const QWidget* root, bool onWindow = false)
{
    const QWidget* window = root->window();
    const auto lies = [&](const QWidget* widget) {
        return !onWindow || QRect(widget->mapTo(window, QPoint()), widget->size()).intersects(window->rect());
    };
    QStringList lines;
    const auto add = [&](const QWidget* widget) {
        for (const QString& text : ownTexts(widget)) {
            if (!text.trimmed().isEmpty())
                lines << text.trimmed();
        }
    };
    add(root);
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        if (widget->isVisibleTo(root) && lies(widget))
            add(widget);
    }
    return lines.join(QLatin1Char('\n'));
}

// Calls back with every popup route as it is shown.
class PopupWatch : public QObject
{
public:
    explicit PopupWatch(std::function<void(ZVModalRoute*)> shown)
        : m_shown(std::move(shown))
    {
        qApp->installEventFilter(this);
    }
    ~PopupWatch() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* route = qobject_cast<ZVModalRoute*>(watched))
                m_shown(route);
        }
        return false;
    }

private:
    std::function<void(ZVModalRoute*)> m_shown;
};

QString describe(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("nothing");
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        name += QStringLiteral(" \"") + widget->objectName() + QLatin1Char('"');
    const QStringList texts = ownTexts(widget);
    if (!texts.isEmpty() && !texts.first().isEmpty())
        name += QStringLiteral(" showing \"") + texts.first() + QLatin1Char('"');
    for (const QWidget* up = widget; up; up = up->parentWidget()) {
        if (const auto* route = qobject_cast<const ZVModalRoute*>(up)) {
            if (route->content())
                name += QStringLiteral(" in the popup \"")
                    + textsBelow(route->content()).replace(QLatin1Char('\n'), QStringLiteral(" | ")) + QLatin1Char('"');
            break;
        }
    }
    return name;
}

} // namespace

Journey::Journey(const Options& options)
    : m_options(options)
{ }

Journey::Journey()
    : Journey(Options {})
{ }

Journey::~Journey()
{
    // The screens go first, so that nothing of them hears the session end below.
    m_window.reset();
    m_popupWatch.reset();
    Melvane::_singleton().disconnect();
    ServiceRegistry::reset();
    MessageChannels::reset();
    m_channels.reset();
    m_server.reset();
    m_deadPort.reset();
    LicenseRegistry::reset();
    ZVLocaleModel::resetDefaultLocale();
    Microtasks::drain();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool Journey::fail(const QString& reason)
{
    m_why = reason;
    return false;
}

bool Journey::waitFor(const std::function<bool()>& condition, const QString& what, int timeoutMs)
{
    if (QTest::qWaitFor(condition, timeoutMs))
        return true;
    return fail(QStringLiteral("waited %1 ms in vain for %2; the window shows:\n%3")
                    .arg(timeoutMs)
                    .arg(what, m_window ? visibleText() : QStringLiteral("(no window)")));
}

bool Journey::start()
{
    if (!startServer())
        return false;
    m_popupWatch = std::make_unique<PopupWatch>([this](ZVModalRoute* route) {
        m_shownPopups << (route->content() ? textsBelow(route->content()) : QString());
    });
    m_window = std::make_unique<QMainWindow>();
    m_channels = std::make_unique<QObject>();
    QtPlatformChannels::registerAll(m_window.get(), m_channels.get());
    QFuture<void> chosen = ZVPreferences::set(QStringLiteral("userlocale"), m_options.locale);
    if (!waitFor([&chosen] { return chosen.isFinished(); }, QStringLiteral("the stored language")))
        return false;

    // The host's logging rules; the test's own message handler stays, so that warnings still reach the test.
    const QtMessageHandler testHandler = qInstallMessageHandler(nullptr);
    StartUp::initLogging();
    qInstallMessageHandler(testHandler);
    StartUp::CommandLine commandLine;
    commandLine.rest = m_server->restUrl();
    commandLine.socket = m_server->socketUrl();
    QGuiApplication::setApplicationDisplayName(StartUp::displayName());
    const QFuture<void> started = StartUp::start(*m_window, commandLine, 5000);
    StartUp::initWindow(started, 250);
    if (!waitFor([&] { return started.isFinished() && m_window->isVisible(); }, QStringLiteral("the window")))
        return false;
    m_window->activateWindow();
    if (!QTest::qWaitForWindowActive(m_window.get()))
        return fail(QStringLiteral("the window never became active"));
    return waitForLogin();
}

void Journey::stopServer()
{
    if (!m_server)
        return;
    m_port = m_server->port();
    m_server.reset();
    takePort();
}

void Journey::takePort()
{
    // The port stays taken, so that the server can come back on it.
    m_deadPort = std::make_unique<QTcpServer>();
    QObject::connect(m_deadPort.get(), &QTcpServer::newConnection, m_deadPort.get(), [this] {
        while (QTcpSocket* socket = m_deadPort->nextPendingConnection()) {
            ++m_refused;
            socket->abort();
            socket->deleteLater();
        }
    });
    if (!m_deadPort->listen(QHostAddress::LocalHost, m_port))
        m_deadPort.reset();
}

void Journey::loseConnection()
{
    if (!m_server)
        return;
    m_port = m_server->port();
    m_server->close();
    takePort();
}

bool Journey::restoreConnection()
{
    m_deadPort.reset();
    if (!m_server->listen(QHostAddress::LocalHost, m_port))
        return fail(QStringLiteral("the server cannot listen on port %1 again").arg(m_port));
    return true;
}

bool Journey::startServer()
{
    if (m_server)
        return true;
    m_deadPort.reset();
    auto server = std::make_unique<TestServer>();
    QString error;
    if (!server->loadFixtureDirectory(QStringLiteral(TESTSERVER_DEMO_FIXTURES), &error))
        return fail(QStringLiteral("the fixtures did not load: ") + error);
    server->setRefuseWebSockets(m_options.restOnly);
    if (!server->listen(QHostAddress::LocalHost, m_port))
        return fail(QStringLiteral("the server cannot listen on port %1").arg(m_port));
    m_port = server->port();
    server->startStatusPushes();
    m_server = std::move(server);
    return true;
}

bool Journey::restartServer()
{
    stopServer();
    return startServer();
}

QWidget* Journey::topLayer() const
{
    const QList<ZVModalRoute*> open = popups();
    if (!open.isEmpty())
        return open.last();
    return m_window.get();
}

QWidget* Journey::find(const QString& nameOrText) const
{
    if (QWidget* found = findIn(topLayer(), nameOrText))
        return found;
    return findIn(m_window.get(), nameOrText);
}

bool Journey::shows(const QString& nameOrText) const
{
    return findIn(m_window.get(), nameOrText, true) != nullptr;
}

QString Journey::visibleText(const QWidget* root) const
{
    const QWidget* top = root ? root : m_window.get();
    if (!top || !top->isVisible())
        return {};
    return textsBelow(top, true);
}

QList<ZVModalRoute*> Journey::popups() const
{
    if (!m_window)
        return {};
    return ZVModalRoute::openRoutes(m_window.get());
}

QStringList Journey::popupTexts() const
{
    QStringList texts;
    for (const ZVModalRoute* route : popups())
        texts << (route->content() ? textsBelow(route->content()) : QString());
    return texts;
}

QWidget* Journey::focused() const
{
    return QApplication::focusWidget();
}

bool Journey::click(QWidget* widget)
{
    if (!widget)
        return fail(QStringLiteral("nothing to click"));
    if (!widget->isVisible())
        return fail(describe(widget) + QStringLiteral(" is hidden"));
    if (!widget->isEnabled())
        return fail(describe(widget) + QStringLiteral(" is disabled"));
    QWidget* top = widget->window();
    const QPoint spot = widget->mapTo(top, widget->rect().center());
    QWidget* hit = landingOf(widget);
    if (!hit) {
        const QWidget* above = top->rect().contains(spot) ? top->childAt(spot) : nullptr;
        return fail(describe(widget)
            + (above ? QStringLiteral(" is covered by ") + describe(above) : QStringLiteral(" is off the window")));
    }
    // A click brings its window to the front, as window systems do (the offscreen one leaves that to the program).
    if (QApplication::activeWindow() != top) {
        top->activateWindow();
        (void)QTest::qWaitForWindowActive(top);
    }
    QTest::mouseClick(hit, Qt::LeftButton, Qt::NoModifier, hit->mapFrom(top, spot));
    return true;
}

QWidget* Journey::visibleOfClass(const char* className) const
{
    if (!m_window)
        return nullptr;
    for (QWidget* widget : m_window->findChildren<QWidget*>()) {
        if (widget->isVisible() && widget->inherits(className))
            return widget;
    }
    return nullptr;
}

QWidget* Journey::rowShowing(const QString& text, const QString& within) const
{
    if (!m_window)
        return nullptr;
    QWidget* root = within.isEmpty() ? m_window.get() : m_window->findChild<QWidget*>(within);
    if (!root || !root->isVisible())
        return nullptr;
    for (QWidget* row : root->findChildren<QWidget*>(QStringLiteral("row"))) {
        if (row->isVisible() && visibleText(row).split(QLatin1Char('\n')).contains(text))
            return row;
    }
    return nullptr;
}

QAbstractButton* Journey::buttonIn(QWidget* row, const QString& control)
{
    if (!row)
        return nullptr;
    for (QWidget* widget : row->findChildren<QWidget*>(control)) {
        if (!widget->isVisible())
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            return button;
        for (QAbstractButton* button : widget->findChildren<QAbstractButton*>()) {
            if (button->isVisible())
                return button;
        }
    }
    return nullptr;
}

bool Journey::isOnTop(QWidget* widget)
{
    if (!widget || !widget->isVisible())
        return false;
    QWidget* top = widget->window();
    QWidget* hit = top->childAt(widget->mapTo(top, widget->rect().center()));
    return hit == widget || widget->isAncestorOf(hit);
}

QAbstractButton* Journey::editButton() const
{
    QWidget* fab = visibleOfClass("ZVEditFab");
    return fab ? fab->findChild<QAbstractButton*>() : nullptr;
}

bool Journey::showsSelected(int count) const
{
    const QString counted = m_options.locale == QLatin1String("nl_NL") ? QStringLiteral("%1 Geselecteerd")
                                                                       : QStringLiteral("%1 Selected");
    // A list that selects one record at a time shows the button without a count.
    QAbstractButton* button = editButton();
    return button && isOnTop(button)
        && (button->text() == counted.arg(count) || (count == 1 && button->text().isEmpty()));
}

bool Journey::clickOnTop(const std::function<QWidget*()>& widget, const QString& what)
{
    return waitFor([&] { return isOnTop(widget()); }, what + QStringLiteral(" in its place")) && click(widget());
}

bool Journey::click(const QString& nameOrText)
{
    // As soon as the user can reach it: controls often come with an animation or after an answer.
    if (QTest::qWaitFor([&] { return find(nameOrText) != nullptr; }, stepTimeoutMs))
        return click(find(nameOrText));
    if (QWidget* covered = findIn(m_window.get(), nameOrText, true))
        return click(covered);
    return fail(QStringLiteral("nothing named or showing \"") + nameOrText + QStringLiteral("\"; the window shows:\n")
        + visibleText());
}

void Journey::type(const QString& text)
{
    for (const QChar character : text) {
        QWidget* target = focused() ? focused() : m_window.get();
        QTest::keyClick(target, character.toLatin1());
    }
}

void Journey::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(focused() ? focused() : m_window.get(), key, modifiers);
}

bool Journey::isAtLogin() const
{
    QWidget* dialog = m_window ? m_window->findChild<QWidget*>(QStringLiteral("loginDialog")) : nullptr;
    if (!dialog || !dialog->isVisible())
        return false;
    const QWidget* field = dialog->findChild<QWidget*>(QStringLiteral("userNameField"));
    return field && field->isVisible() && field->isAncestorOf(focused());
}

bool Journey::waitForLogin(int timeoutMs)
{
    const auto atLogin = [this] {
        // A window that lost its activation to a popup that went (the offscreen platform gives it back to nobody) is
        // what a user clicks on first.
        if (!QApplication::activeWindow())
            m_window->activateWindow();
        return isAtLogin();
    };
    if (waitFor(atLogin, QStringLiteral("the login dialog with the focus in its name field"), timeoutMs))
        return true;
    return fail(m_why + QStringLiteral("\nThe focus is on ") + describe(focused()));
}

bool Journey::typeLogin(const QString& userName, const QString& password)
{
    if (!isAtLogin() && !waitForLogin())
        return false;
    auto* name = qobject_cast<QLineEdit*>(focused());
    if (!name)
        return fail(QStringLiteral("the name field takes no text: the focus is on ") + describe(focused()));
    press(Qt::Key_A, Qt::ControlModifier);
    type(userName);
    press(Qt::Key_Tab);
    auto* secret = qobject_cast<QLineEdit*>(focused());
    if (!secret || secret->echoMode() == QLineEdit::Normal)
        return fail(
            QStringLiteral("Tab from the name led to ") + describe(focused()) + QStringLiteral(", not the password"));
    press(Qt::Key_A, Qt::ControlModifier);
    type(password);
    press(Qt::Key_Return);
    return true;
}

bool Journey::logIn(const QString& userName, const QString& password)
{
    if (!typeLogin(userName, password))
        return false;
    const auto atDesktop = [this] {
        const auto* drawer = m_window->findChild<ZVDrawerMenu*>();
        return shows(QStringLiteral("logoutButton")) && drawer && drawer->isVisible();
    };
    const auto firewalled = [this] {
        const QStringList texts = popupTexts();
        return !texts.isEmpty() && texts.last().startsWith(QStringLiteral("Firewall"));
    };
    const QString desktop = QStringLiteral("the desktop of ") + userName + QStringLiteral(" with its drawer open");
    if (m_options.restOnly) {
        // The first login over a server that refuses WebSockets ends with the firewall message; the client then
        // talks REST and the user logs in again.
        if (!waitFor([&] { return atDesktop() || firewalled(); }, desktop + QStringLiteral(" or the firewall message")))
            return false;
        if (firewalled()) {
            press(Qt::Key_Escape);
            if (!waitFor(
                    [this] { return popups().isEmpty(); }, QStringLiteral("the firewall message to close on Escape"))
                || !typeLogin(userName, password))
                return false;
        }
    }
    return waitFor(atDesktop, desktop) && waitLoaded();
}

bool Journey::closeDrawer()
{
    const auto* drawer = m_window->findChild<ZVDrawerMenu*>();
    if (!drawer || !drawer->isVisible())
        return true;
    press(Qt::Key_Escape);
    return waitFor(
        [this] {
            const auto* open = m_window->findChild<ZVDrawerMenu*>();
            return !open || !open->isVisible();
        },
        QStringLiteral("the drawer to close on Escape"));
}

bool Journey::openApplication(const QString& entry, const QString& subEntry)
{
    const auto openDrawer = [this] {
        const auto* drawer = m_window->findChild<ZVDrawerMenu*>();
        return drawer && drawer->isVisible() ? const_cast<ZVDrawerMenu*>(drawer) : nullptr;
    };
    if (!openDrawer()) {
        if (!click(QStringLiteral("menuIcon")))
            return false;
        if (!waitFor([&] { return openDrawer() != nullptr; }, QStringLiteral("the drawer")))
            return false;
    }
    // Each application opens in a tab of its own, with a close button.
    const auto openTabs = [this] {
        qsizetype count = 0;
        for (const QWidget* close : m_window->findChildren<QWidget*>(QStringLiteral("closeTab")))
            count += close->isVisible() ? 1 : 0;
        return count;
    };
    const qsizetype tabsBefore = openTabs();
    QWidget* row = findIn(openDrawer(), entry);
    if (!row)
        return fail(QStringLiteral("the drawer has no entry \"") + entry + QStringLiteral("\"; it shows:\n")
            + visibleText(openDrawer()));
    if (!click(row))
        return false;
    if (!subEntry.isEmpty()) {
        QWidget* sub = nullptr;
        if (!waitFor(
                [&] {
                    ZVDrawerMenu* drawer = openDrawer();
                    sub = drawer && drawer->subDrawer() ? findIn(drawer->subDrawer(), subEntry) : nullptr;
                    return sub != nullptr;
                },
                QStringLiteral("the sub-entry \"") + subEntry + QLatin1Char('"')))
            return false;
        if (!click(sub))
            return false;
    }
    return waitFor([&] { return openDrawer() == nullptr && openTabs() > tabsBefore; },
               QStringLiteral("the application \"") + entry + QStringLiteral("\" in a tab of its own"))
        && waitLoaded();
}

bool Journey::waitLoaded(int timeoutMs)
{
    if (QTest::qWaitFor([this] { return !stillLoading(*m_window); }, timeoutMs))
        return true;
    return fail(QStringLiteral("still loading after %1 ms: ").arg(timeoutMs) + describe(stillLoading(*m_window)));
}
