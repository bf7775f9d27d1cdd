/*
 * Drives the client's real window inside the test process: it brings up a test server and the
 * client, sends mouse and key events through QTest, and reads the screen back as text. Steps that
 * can fail return a bool and record the reason through fail(), so callers chain them with && and
 * the step that stopped the chain leaves its reason in m_why. Steps look widgets up again while
 * they wait, because screens are rebuilt under them. What a click may reach is decided by
 * landingOf and findIn, what a user reads by ownTexts and textsBelow. start() has to succeed
 * before the steps that use the window, and a login before those that use the desktop.
 */
#include "journey.h"
#include "still_loading.h"

#include "core/flux/record_store.h"
#include "core/models/zv_user_model.h"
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
#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/drawer/zv_drawer_menu.h"
#include "pkg_widgets/dropdown/zv_dropdown.h"
#include "pkg_widgets/dropdown/zv_dropdown_painted_list.h"
#include "widgets/lists/zv_record_grid_view.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

namespace {

// What one widget shows by itself, without its children; empty for none.
QStringList ownTexts(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        // Markup is stripped, so that a label set to "<b>Media</b>" reads as "Media"; a plain-text
        // label keeps its angle brackets, as the user sees them.
        if (label->textFormat() == Qt::PlainText || !Qt::mightBeRichText(label->text()))
            return { label->text() };
        return { QTextDocumentFragment::fromHtml(label->text()).toPlainText() };
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return { button->text() };
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) {
        // A password field gives nothing at all, not even its placeholder.
        if (line->echoMode() != QLineEdit::Normal)
            return {};
        // An empty field reads as its placeholder, so a search for a text can find a field by its
        // hint until something is typed in it.
        return { line->text().isEmpty() ? line->placeholderText() : line->text() };
    }
    if (const auto* text = qobject_cast<const QTextEdit*>(widget))
        return { text->toPlainText() };
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(widget))
        return { text->toPlainText() };
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        // An editable combo box holds a QLineEdit as its child, which is read in its own right;
        // giving the text here too would list it twice.
        if (!combo->isEditable())
            return { combo->currentText() };
        return {};
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(widget))
        return { group->title() };
    // A list cell that paints its text is read as a screen reader reads it.
    if (const auto* label = qobject_cast<const ZVLabel*>(widget); label && label->paintsText()) {
        // Qt's query takes a non-const object, hence the cast; it may also return null, which then
        // reads as an empty text.
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(const_cast<ZVLabel*>(label));
        return { read ? read->text(QAccessible::Name) : QString() };
    }
    // The bar paints its titles itself, with no widget for each tab, so they are all texts of the
    // bar.
    if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
        QStringList titles;
        for (int i = 0; i < tabs->count(); ++i)
            titles << tabs->tabText(i);
        return titles;
    }
    return {};
}

} // namespace

// Gives code outside this source the same reading of a single widget that the searches here use;
// ownTexts itself has internal linkage.
QStringList shownTextsOf(const QWidget* widget)
{
    return ownTexts(widget);
}

namespace {

// The whole text has to match once the shown one is trimmed: " Save " matches "Save", "Save as"
// does not. The text asked for is not trimmed, so blanks around it would keep it from matching.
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
    // Works in window coordinates. A widget of 80x20 whose corner lies at 100,50 has its centre at
    // 39,9 and is tested at 139,59. Only that one spot counts: a widget with its centre covered is
    // out of reach even when its edges are free.
    QWidget* top = widget->window();
    const QPoint spot = widget->mapTo(top, widget->rect().center());
    // childAt passes over hidden children and those transparent for the mouse. It gives null where
    // only the window's own surface lies, and then the window itself takes the click.
    QWidget* hit = top->rect().contains(spot) ? top->childAt(spot) : nullptr;
    if (!hit)
        hit = top->rect().contains(spot) ? top : nullptr;
    // The hit must be on the same branch of the tree as the widget. An overlapping sibling, or a
    // popup over it, is neither ancestor nor descendant and means covered.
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
    // Two full rounds: an object name anywhere below root wins over a shown text, even one that
    // comes earlier in the tree. Root itself is not a candidate, since findChildren gives
    // descendants only.
    for (const bool byName : { true, false }) {
        for (QWidget* widget : all) {
            if (!widget->isVisible() || (byName ? widget->objectName() != nameOrText : !showsText(widget, nameOrText)))
                continue;
            // A covered match does not end the search; a later widget of the same name or text
            // that can be reached is still found.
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
    // Root's own text goes in without the tests below, which are for its children.
    add(root);
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        // isVisibleTo asks whether the child would show once root does. So the texts can be read
        // while root is still hidden, as for a popup that is only just being shown.
        if (widget->isVisibleTo(root) && lies(widget))
            add(widget);
    }
    return lines.join(QLatin1Char('\n'));
}

// Calls back with every popup route as it is shown, and with the kind of every window as it is shown.
class PopupWatch : public QObject
{
public:
    PopupWatch(std::function<void(ZVModalRoute*)> shown, std::function<void(Qt::WindowType)> windowShown)
        : m_shown(std::move(shown))
        , m_windowShown(std::move(windowShown))
    {
        // A filter on the application sees the events of the widgets that appear later too, so no
        // window has to be registered. The destructor takes it off again, so the application
        // object must outlive the watch.
        qApp->installEventFilter(this);
    }
    ~PopupWatch() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            // A modal route goes to the first callback only, even if it were a window; other
            // widgets matter only when they are windows of their own.
            if (auto* route = qobject_cast<ZVModalRoute*>(watched))
                m_shown(route);
            else if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isWindow())
                m_windowShown(widget->windowType());
        }
        // The watch only listens: true here would swallow the event and the widget would miss its
        // own showing.
        return false;
    }

private:
    std::function<void(ZVModalRoute*)> m_shown;
    std::function<void(Qt::WindowType)> m_windowShown;
};

} // namespace

QString describe(const QWidget* widget)
{
    // Meant for failure messages, so it takes null as well: callers pass focused() or a search
    // result without testing it.
    if (!widget)
        return QStringLiteral("nothing");
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        name += QStringLiteral(" \"") + widget->objectName() + QLatin1Char('"');
    const QStringList texts = ownTexts(widget);
    if (!texts.isEmpty() && !texts.first().isEmpty())
        name += QStringLiteral(" showing \"") + texts.first() + QLatin1Char('"');
    // Climbs to the nearest popup route around the widget and stops there, so that of stacked
    // popups only the one holding the widget is told.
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

// True as soon as one pixel of the rendered widget differs from this one grey. Null or a widget
// without any size gives false, because there is no pixel to differ.
bool showsPicture(QWidget* picture)
{
    if (!picture)
        return false;
    const QImage shot = picture->grab().toImage();
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (QColor(shot.pixel(x, y)) != QColor(0xDC, 0xDC, 0xDC))
                return true;
        }
    }
    return false;
}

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
    // The watch goes after the window and before the rest, as its callbacks write into members of
    // this object.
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
    // Objects given to deleteLater go only when an event loop gets to them, and none is sure to
    // run after this. Sending the events here ends them with this journey instead of in the middle
    // of the next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Returns false so that a step can end with "return fail(...)". A later reason replaces the
// earlier one; callers that add to a reason put the old one in front themselves.
bool Journey::fail(const QString& reason)
{
    m_why = reason;
    return false;
}

// The condition runs many times, with events handled in between, so it must bear repeating. With a
// condition that is never true and a timeout of 0 it serves as a plain failure that also tells
// what the window shows, as tabTo uses it.
bool Journey::waitFor(const std::function<bool()>& condition, const QString& what, int timeoutMs)
{
    if (QTest::qWaitFor(condition, timeoutMs))
        return true;
    // Both strings go in through one arg call, so that a "%3" inside the description or the
    // window's text is not taken for a place to fill.
    return fail(QStringLiteral("waited %1 ms in vain for %2; the window shows:\n%3")
                    .arg(timeoutMs)
                    .arg(what, m_window ? visibleText() : QStringLiteral("(no window)")));
}

// Like waitFor, but the condition is tested after every turn of the event loop, without the short
// sleeps of qWaitFor. That catches a state which lasts only briefly between two turns.
bool Journey::waitForTurn(const std::function<bool()>& condition, const QString& what, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // Wakes the loop at the deadline when nothing else comes.
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(timeoutMs);
    while (!condition()) {
        // The deadline is looked at after the condition has failed, so a condition met in the very
        // last turn still counts.
        if (deadline.hasExpired())
            return fail(QStringLiteral("waited %1 ms in vain for %2; the window shows:\n%3")
                            .arg(timeoutMs)
                            .arg(what, m_window ? visibleText() : QStringLiteral("(no window)")));
        // Blocks until some event comes; without the timer above a quiet client would hold the
        // wait here past its deadline.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // What went with deleteLater goes as a running loop lets it go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// Goes from nothing to the login dialog with the focus in its name field. The server comes first
// because the client is given its addresses, and the popup watch comes before the window so that
// the first popups are noted too.
bool Journey::start()
{
    if (!startServer())
        return false;
    // The offscreen platform does not always make a popup the focus window, so popups are known by their showing.
    m_popupWatch = std::make_unique<PopupWatch>(
        [this](ZVModalRoute* route) { m_shownPopups << (route->content() ? textsBelow(route->content()) : QString()); },
        [this](Qt::WindowType type) {
            // Remembers whether the last window to show was a popup, for focused() to decide about
            // the activation. Tooltips are left out, since one that comes up by itself says
            // nothing about where the keys go.
            if (type == Qt::Popup)
                m_popupWasActive = true;
            else if (type != Qt::ToolTip)
                m_popupWasActive = false;
        });
    m_window = std::make_unique<QMainWindow>();
    m_channels = std::make_unique<QObject>();
    QtPlatformChannels::registerAll(m_window.get(), m_channels.get());
    // The language is stored, and the storing waited for, before the client starts, so that the
    // start cannot overtake it.
    QFuture<void> chosen = ZVPreferences::set(QStringLiteral("userlocale"), m_options.locale);
    if (!waitFor([&chosen] { return chosen.isFinished(); }, QStringLiteral("the stored language")))
        return false;

    // The host's logging rules; the test's own message handler stays, so that warnings still reach the test.
    const QtMessageHandler testHandler = qInstallMessageHandler(nullptr);
    StartUp::initLogging();
    // The first call above took the test's handler out and handed it back; this one puts it in
    // again over any that initLogging may have set.
    qInstallMessageHandler(testHandler);
    StartUp::CommandLine commandLine;
    commandLine.rest = m_server->restUrl();
    commandLine.socket = m_server->socketUrl();
    QGuiApplication::setApplicationDisplayName(StartUp::displayName());
    const QFuture<void> started = StartUp::start(*m_window, commandLine, 5000);
    StartUp::initWindow(started, 250);
    // Both are needed: the future can be finished before the window is on the screen.
    if (!waitFor([&] { return started.isFinished() && m_window->isVisible(); }, QStringLiteral("the window")))
        return false;
    if (m_options.windowManager) {
        m_window->activateWindow();
        if (!QTest::qWaitForWindowActive(m_window.get()))
            return fail(QStringLiteral("the window never became active"));
    } else {
        // The offscreen platform activates a window as it shows; no window manager would. A window of no widget's
        // activated and gone leaves none active, as the display has it.
        auto passing = std::make_unique<QWindow>();
        passing->show();
        if (!QTest::qWaitForWindowActive(passing.get()))
            return fail(QStringLiteral("no window to take the activation from the client's"));
        // With the passing window gone neither a focus window nor an active window is left. From
        // here focused() finds its target through the main window's own focus widget, until a
        // click activates a window.
        passing.reset();
        if (!waitFor([] { return !QGuiApplication::focusWindow() && !QApplication::activeWindow(); },
                QStringLiteral("no window active, as without a window manager")))
            return false;
    }
    return waitForLogin();
}

// Ends the server together with its records, where loseConnection only closes it and keeps them.
// Does nothing when no server runs.
void Journey::stopServer()
{
    if (!m_server)
        return;
    // The port has to be read before the server goes, as takePort listens on it next.
    m_port = m_server->port();
    m_server.reset();
    takePort();
}

void Journey::takePort()
{
    // The port stays taken, so that the server can come back on it.
    m_deadPort = std::make_unique<QTcpServer>();
    // A client that tries the port gets through and is cut off at once; each such try is counted
    // in m_refused. The loop is there because one signal may stand for several waiting
    // connections.
    QObject::connect(m_deadPort.get(), &QTcpServer::newConnection, m_deadPort.get(), [this] {
        while (QTcpSocket* socket = m_deadPort->nextPendingConnection()) {
            ++m_refused;
            socket->abort();
            // The socket is deleted later rather than here, as this runs inside a signal of the
            // QTcpServer that owns it.
            socket->deleteLater();
        }
    });
    // Without the listener nobody answers on the port: the client still gets no server, but its
    // tries are not counted.
    if (!m_deadPort->listen(QHostAddress::LocalHost, m_port))
        m_deadPort.reset();
}

void Journey::loseConnection()
{
    if (!m_server)
        return;
    m_port = m_server->port();
    // Only closed, not destroyed: the records stay, and restoreConnection lets the same server
    // listen again.
    m_server->close();
    takePort();
}

bool Journey::loseConnectionSeen()
{
    loseConnection();
    return waitFor(
        [this] {
            // The banner is accepted in either language, so the step does not depend on the locale
            // in the options.
            return shows(QStringLiteral("The connection to the server is lost. Reconnecting…"))
                || shows(QStringLiteral("De verbinding met de server is verbroken. Opnieuw verbinden…"));
        },
        QStringLiteral("the banner of the lost connection"));
}

void Journey::hangServer(bool hung)
{
    if (!m_server)
        return;
    m_server->setHung(hung);
}

bool Journey::restoreConnection()
{
    m_deadPort.reset();
    if (!m_server->listen(QHostAddress::LocalHost, m_port))
        return fail(QStringLiteral("the server cannot listen on port %1 again").arg(m_port));
    return true;
}

// Calling it while a server runs changes nothing. A new server starts from the fixtures, so
// whatever an earlier one had stored is not in it.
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
    // Kept from now on, so that a later server comes back on the port the client was given when it
    // started.
    m_port = server->port();
    server->startStatusPushes();
    // Handed over only once everything has worked: after a failure m_server is still null and the
    // next call tries afresh.
    m_server = std::move(server);
    return true;
}

// Empty when the session left nothing: no records and a user without an id. A service that is not
// registered counts as a leftover as well and shows as -1 records or user "?".
QString Journey::sessionLeftovers()
{
    const auto* records = ServiceRegistry::find<RecordStore>();
    const auto* user = ServiceRegistry::find<ZVUserModel>();
    if (records && records->count() == 0 && user && user->userId().isEmpty())
        return {};
    return QStringLiteral("%1 records, user \"%2\"")
        .arg(records ? records->count() : -1)
        .arg(user ? user->userId() : QStringLiteral("?"));
}

// The client keeps running and sees its connection drop and come back on the same port, with the
// server's records set back to the fixtures.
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
    // A dropdown's menu is a pop-up window of its own, over everything of the main window.
    if (QWidget* found = findIn(QApplication::activePopupWidget(), nameOrText))
        return found;
    // The topmost popup is searched before the window as a whole, so that a text standing in both
    // is found in the popup.
    if (QWidget* found = findIn(topLayer(), nameOrText))
        return found;
    // Reaches what lies beside an open popup. What the popup covers is still not returned, because
    // findIn takes only widgets that a click would reach.
    return findIn(m_window.get(), nameOrText);
}

namespace {

// Where in the open popup the entry of that text lies: a widget of its own, or a row that a list draws at a spot of
// its viewport. Neither when the popup shows no such entry.
struct EntrySpot
{
    QWidget* entry = nullptr;
    QWidget* rows = nullptr;
    QPoint at;
};

EntrySpot entrySpot(QWidget* popup, const QString& entry)
{
    auto* menu = qobject_cast<ZVDropdownMenu*>(popup);
    if (!menu) {
        // A combo box's list.
        auto* view = popup ? popup->findChild<QAbstractItemView*>() : nullptr;
        if (!view || !view->model())
            return {};
        const QModelIndexList hits = view->model()->match(
            view->model()->index(0, 0, view->rootIndex()), Qt::DisplayRole, entry, 1, Qt::MatchExactly);
        const QRect spot = hits.isEmpty() ? QRect() : view->visualRect(hits.first());
        // An entry scrolled out of the list's view counts as not there: a click at its spot would
        // land on nothing.
        if (spot.isEmpty() || !view->viewport()->rect().contains(spot.center()))
            return {};
        return { .entry = nullptr, .rows = view->viewport(), .at = spot.center() };
    }
    // A long menu paints its rows: a click lands on the row at its spot.
    if (ZVDropdownPaintedList* painted = menu->paintedList()) {
        const QList<ZVDropdownEntryData>& entries = menu->entryData();
        QWidget* rows = painted->viewport();
        // The painted rows are no widgets, so the list is asked at four heights per row which row
        // lies there; no row in view is stepped over. The spot returned is the first one that hits
        // the row, halfway across.
        for (int y = 0; y < rows->height(); y += ZVDropdownPaintedList::rowHeight / 4) {
            const qsizetype row = painted->rowAt(y);
            // rowAt may give a row outside the data, and the label is a function that may be
            // unset, so both are tested before it is called.
            if (row >= 0 && row < entries.size() && entries.at(row).label && entries.at(row).label() == entry)
                return { .entry = nullptr, .rows = rows, .at = QPoint(rows->width() / 2, y) };
        }
        return {};
    }
    // A short menu has a widget for each entry, which is found like any other, by name or text and
    // only when it can be reached.
    return { .entry = findIn(menu, entry), .rows = nullptr, .at = {} };
}

} // namespace

bool Journey::pick(const QString& entry)
{
    // The menu may fill in while it is open, as a user sees it.
    EntrySpot spot;
    if (!waitFor(
            [&] {
                spot = entrySpot(QApplication::activePopupWidget(), entry);
                return spot.entry || spot.rows;
            },
            QStringLiteral("the entry \"") + entry + QStringLiteral("\" in an open dropdown menu"))) {
        // Asked for again, since the popup may have closed or changed during the wait.
        QWidget* popup = QApplication::activePopupWidget();
        return fail(why() + QStringLiteral("; the popup shows:\n") + (popup ? textsBelow(popup) : QString()));
    }
    // An entry that is a widget goes through click(), with its tests for hidden, disabled and
    // covered; a painted row has passed the test of its spot already.
    if (spot.entry)
        return click(spot.entry);
    // The pointer goes to the row, as a hand on the mouse takes it there, and clicks. It comes along the row, so that
    // it moves also when it rests on the spot already, where the pick of an earlier journey left it: without a move
    // the list neither takes the row under it as current nor stops holding back the release that follows the click
    // that opened it.
    QTest::mouseMove(spot.rows, QPoint(spot.at.x() / 2, spot.at.y()));
    QTest::mouseMove(spot.rows, spot.at);
    QTest::mouseClick(spot.rows, Qt::LeftButton, Qt::NoModifier, spot.at);
    return true;
}

// Covered widgets count too, so true does not mean that a click would get there. Only the main
// window is searched: a dropdown's menu, a window of its own, is not seen here.
bool Journey::shows(const QString& nameOrText) const
{
    return findIn(m_window.get(), nameOrText, true) != nullptr;
}

QString Journey::visibleText(const QWidget* root) const
{
    const QWidget* top = root ? root : m_window.get();
    if (!top || !top->isVisible())
        return {};
    // Only what lies on the window is read. A null root stands for the main window, and a hidden
    // one reads as empty.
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
    // A popup without content still gets an entry, an empty one, so that the texts stay in step
    // with popups() and the last belongs to the topmost.
    for (const ZVModalRoute* route : popups())
        texts << (route->content() ? textsBelow(route->content()) : QString());
    return texts;
}

// Besides reading the focus this may give the main window the activation back, so it can let
// events run. Null when no widget has the focus.
QWidget* Journey::focused() const
{
    // A popup never takes the keyboard from the window under it in a window system, where the offscreen platform
    // gives the activation to nobody once it has gone: the user's next key goes to that window. A window of its own
    // (a picker, a dialog) is another matter: without a window manager nobody gives the activation back, and the
    // client takes it back itself or the keys go nowhere.
    if (m_popupWasActive && !QApplication::activeWindow() && m_window && m_window->isVisible()) {
        m_window->activateWindow();
        (void)QTest::qWaitForWindowActive(m_window.get());
    }
    if (QWidget* widget = QApplication::focusWidget(); widget || m_options.windowManager)
        return widget;
    // The display hands the keys to the window, and the window to the widget it last gave the focus.
    return m_window && m_window->isVisible() ? m_window->focusWidget() : nullptr;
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
    // QTest delivers the event to the widget it is given, whatever lies on top of it. So the
    // widget that would really take the click is worked out first, and a covered target fails
    // instead of being clicked through the cover.
    QWidget* hit = landingOf(widget);
    if (!hit) {
        // Only for the message: what is found at the spot covers the widget, and nothing found
        // there is told as off the window.
        const QWidget* above = top->rect().contains(spot) ? top->childAt(spot) : nullptr;
        return fail(describe(widget)
            + (above ? QStringLiteral(" is covered by ") + describe(above) : QStringLiteral(" is off the window")));
    }
    // A click brings its window to the front, as window systems do (the offscreen one leaves that to the program);
    // a pop-up takes clicks without becoming the active window.
    if (QApplication::activeWindow() != top && top->windowType() != Qt::Popup) {
        top->activateWindow();
        (void)QTest::qWaitForWindowActive(top);
    }
    QTest::mouseClick(hit, Qt::LeftButton, Qt::NoModifier, hit->mapFrom(top, spot));
    // True means that the click was sent, not that it did anything; callers wait for its effect
    // themselves.
    return true;
}

QWidget* Journey::visibleOfClass(const char* className) const
{
    return visibleOfClassIn(m_window.get(), className);
}

QWidget* Journey::visibleOfClassIn(QWidget* root, const char* className)
{
    if (!root)
        return nullptr;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        // The class goes by its name in Qt's meta-object system, so subclasses match too and the
        // caller needs no header of the class.
        if (widget->isVisible() && widget->inherits(className))
            return widget;
    }
    return nullptr;
}

QWidget* Journey::rowShowing(const QString& text, const QString& within) const
{
    if (!m_window)
        return nullptr;
    // A part that does not exist gives null and so no row; the search does not fall back on the
    // whole window.
    return rowIn(within.isEmpty() ? m_window.get() : m_window->findChild<QWidget*>(within), text);
}

QWidget* Journey::rowIn(QWidget* root, const QString& text) const
{
    if (!root || !root->isVisible())
        return nullptr;
    for (QWidget* row : root->findChildren<QWidget*>(QStringLiteral("row"))) {
        // The text must equal a whole line of the row: "Media" does not find a row that shows
        // "Media 2".
        if (row->isVisible() && visibleText(row).split(QLatin1Char('\n')).contains(text))
            return row;
    }
    return nullptr;
}

QAbstractButton* Journey::buttonIn(QWidget* row, const QString& control)
{
    if (!row)
        return nullptr;
    // The control of that name may be the button itself or a widget around it. A hidden one is
    // passed over, so another of the same name can still serve.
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

// Stricter than landingOf: a click that would land on a widget around this one does not count. A
// spot off the window has no hit and gives false.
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

bool Journey::showsSelected(int count, bool orUncounted) const
{
    const QString counted = m_options.locale == QLatin1String("nl_NL") ? QStringLiteral("%1 Geselecteerd")
                                                                       : QStringLiteral("%1 Selected");
    QAbstractButton* button = editButton();
    // For nl_NL and a count of 2 the button has to read "2 Geselecteerd". With orUncounted a
    // button without any text will do for a count of 1, and for no other count.
    return button && isOnTop(button)
        && (button->text() == counted.arg(count) || (orUncounted && count == 1 && button->text().isEmpty()));
}

QWidget* Journey::editorOn(const char* editor) const
{
    if (QWidget* found = visibleOfClass(editor))
        return found;
    // The name is tried as a class first and then as an object name, so an editor without a class
    // of its own can be waited for too.
    QWidget* named = m_window->findChild<QWidget*>(QString::fromLatin1(editor));
    return named && named->isVisible() ? named : nullptr;
}

bool Journey::editRecord(const QString& name, const QString& rid, const char* editorClass, const QString& list)
{
    if (!waitFor([&] { return rowShowing(name, list) != nullptr; }, QStringLiteral("the row ") + name))
        return false;
    // What the row shows: its tick, or its colour where the list selects one record at a time.
    const auto selected = [&] {
        // The row is looked up each time it is asked about, since the list may have made its rows
        // anew.
        const auto* row = dynamic_cast<const ZVRecordGridRow*>(rowShowing(name, list));
        return row && row->isSelected();
    };
    // A row that is selected already is not clicked again. Otherwise the click goes to the row's
    // "value" child, not to the middle of the row.
    if (!selected()
        && !clickOnTop(
            [&] {
                QWidget* row = rowShowing(name, list);
                return row ? row->findChild<QWidget*>(QStringLiteral("value")) : nullptr;
            },
            name))
        return false;
    // Each wait is for the state that the next step needs. The last one asks the server rather
    // than the screen, so on success the record is known to be locked there and not merely shown
    // in an editor.
    return waitFor([&] { return showsSelected(1, true); }, QStringLiteral("1 Selected"))
        && clickOnTop([&]() -> QWidget* { return editButton(); }, QStringLiteral("the Edit button"))
        && waitFor([&] { return editorOn(editorClass) != nullptr; }, QString::fromLatin1(editorClass)) && waitLoaded()
        && waitFor([&] { return server().records().lockOf(rid).has_value(); }, QStringLiteral("the lock of ") + rid);
}

// The editor is given as a function because it is asked for again at each look; null from it means
// closed. Closing within the time is what counts as saved, and the stored record is not read here.
bool Journey::saveAndClose(const std::function<QWidget*()>& editor, int timeoutMs)
{
    const auto save = [&]() -> QWidget* {
        QWidget* shown = editor();
        if (!shown)
            return nullptr;
        QWidget* button = buttonIn(shown, QStringLiteral("saveButton"));
        if (!button)
            button = visibleOfClassIn(shown, "ZVSaveButton");
        // A Save that is disabled or covered counts as not there yet, so the wait goes on while
        // the editor loads or an animation runs.
        return button && button->isEnabled() && isOnTop(button) ? button : nullptr;
    };
    if (!waitFor([&] { return save() != nullptr; }, QStringLiteral("the editor's Save to be enabled"))
        || !click(save()))
        return false;
    if (waitFor([&] { return editor() == nullptr; }, QStringLiteral("the editor to close after Save"), timeoutMs))
        return true;
    // What the server or the editor said instead.
    return fail(m_why + QStringLiteral("\npopups: ") + popupTexts().join(QStringLiteral("\n---\n")));
}

bool Journey::saveAndClose(const char* editor, int timeoutMs)
{
    return saveAndClose([this, editor] { return editorOn(editor); }, timeoutMs);
}

bool Journey::saveAndClose(QWidget* editor, int timeoutMs)
{
    // An editor that closes may be deleted as well. The guarded pointer then turns null, which
    // reads as closed, where a plain one would dangle.
    const QPointer<QWidget> shown(editor);
    return saveAndClose(
        [shown]() -> QWidget* { return shown && shown->isVisible() ? shown.data() : nullptr; }, timeoutMs);
}

bool Journey::clickOnTop(const std::function<QWidget*()>& widget, const QString& what)
{
    // The function is called anew for the click, so the widget clicked is the one in place now and
    // not one that was replaced during the wait.
    return waitFor([&] { return isOnTop(widget()); }, what + QStringLiteral(" in its place")) && click(widget());
}

bool Journey::click(const QString& nameOrText)
{
    // As soon as the user can reach it: controls often come with an animation or after an answer.
    if (QTest::qWaitFor([&] { return find(nameOrText) != nullptr; }, stepTimeoutMs))
        return click(find(nameOrText));
    // After the wait a widget that is there but covered is still handed to click(), for the sake
    // of its message, which names what covers it.
    if (QWidget* covered = findIn(m_window.get(), nameOrText, true))
        return click(covered);
    return fail(QStringLiteral("nothing named or showing \"") + nameOrText + QStringLiteral("\"; the window shows:\n")
        + visibleText());
}

void Journey::type(const QString& text)
{
    for (const QChar character : text) {
        // The focus is asked for before every character, since typing one may move it. Without a
        // focused widget the keys go to the window.
        QWidget* target = focused() ? focused() : m_window.get();
        // A letter outside ASCII comes as the keyboard layout gives it: a key event that carries its text.
        if (character.unicode() < 0x80)
            QTest::keyClick(target, character.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(character), Qt::NoModifier);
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
    // The focus counts too, not just the dialog: typeLogin starts typing wherever the focus is.
    return field && field->isVisible() && field->isAncestorOf(focused());
}

bool Journey::waitForLogin(int timeoutMs)
{
    const auto atLogin = [this] {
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
    // Selects what the field holds already, so that the typing replaces it instead of adding to
    // it.
    press(Qt::Key_A, Qt::ControlModifier);
    type(userName);
    press(Qt::Key_Tab);
    auto* secret = qobject_cast<QLineEdit*>(focused());
    // Makes sure that Tab led to a field that hides its text before the password is typed.
    if (!secret || secret->echoMode() == QLineEdit::Normal)
        return fail(
            QStringLiteral("Tab from the name led to ") + describe(focused()) + QStringLiteral(", not the password"));
    press(Qt::Key_A, Qt::ControlModifier);
    type(password);
    // Sends the login without waiting for its outcome; logIn does that.
    press(Qt::Key_Return);
    return true;
}

bool Journey::logIn(const QString& userName, const QString& password)
{
    if (!typeLogin(userName, password))
        return false;
    const auto atDesktop = [this] { return isAtDesktop(); };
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
        // The message need not come: the wait above also ends at the desktop, and then there is
        // nothing to close or to type again.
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

bool Journey::isAtDesktop() const
{
    const auto* drawer = m_window->findChild<ZVDrawerMenu*>();
    // The logout button may be covered, but the drawer has to be open; once closeDrawer has run
    // this is false although the user is still logged in.
    return shows(QStringLiteral("logoutButton")) && drawer && drawer->isVisible();
}

bool Journey::switchCustomer(const QString& customer)
{
    // The drawer goes first. As isAtDesktop asks for an open drawer, the wait below can then not
    // be met by the old desktop, only by one whose drawer has opened again.
    if (!closeDrawer() || !click(QStringLiteral("customerDropdown")) || !pick(customer))
        return false;
    // The desktop is made again for the customer, with its drawer open as after a login.
    return waitFor(
               [&] {
                   const auto* dropdown = m_window->findChild<QComboBox*>(QStringLiteral("customerDropdown"));
                   return dropdown && dropdown->currentText() == customer && isAtDesktop();
               },
               QStringLiteral("the desktop of ") + customer)
        && waitLoaded();
}

bool Journey::closeDrawer()
{
    const auto* drawer = m_window->findChild<ZVDrawerMenu*>();
    // A drawer that is closed already is a success, and no Escape is sent that something else
    // could take.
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
    // An open drawer is used as it is; right after a login it stands open, and the menu icon is
    // clicked only when it does not.
    if (!openDrawer()) {
        if (!click(QStringLiteral("menuIcon")))
            return false;
        if (!waitFor([&] { return openDrawer() != nullptr; }, QStringLiteral("the drawer")))
            return false;
    }
    // Each application opens in a tab of its own, with a close button; tabs of before may close meanwhile (a
    // switch of customer closes them).
    const auto openTabs = [this] {
        QList<const QWidget*> shown;
        for (const QWidget* close : m_window->findChildren<QWidget*>(QStringLiteral("closeTab"))) {
            if (close->isVisible())
                shown.append(close);
        }
        return shown;
    };
    // Taken before the entry is clicked. These pointers are only compared later, never followed,
    // since their tabs may be gone by then.
    const QList<const QWidget*> tabsBefore = openTabs();
    const auto newTab = [&] {
        for (const QWidget* close : openTabs()) {
            // A count of tabs would mislead: with three before, one closing and the new one
            // opening leaves three again. A close button that was not there before settles it.
            if (!tabsBefore.contains(close))
                return true;
        }
        return false;
    };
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
                    // The sub-drawer appears only after the click on the entry, so drawer,
                    // sub-drawer and entry are all looked up afresh in every round.
                    sub = drawer && drawer->subDrawer() ? findIn(drawer->subDrawer(), subEntry) : nullptr;
                    return sub != nullptr;
                },
                QStringLiteral("the sub-entry \"") + subEntry + QLatin1Char('"')))
            return false;
        if (!click(sub))
            return false;
    }
    // The drawer must be closed and the new tab there, both at once, before the loading is waited
    // for; otherwise the wait could end on the application shown before.
    return waitFor([&] { return openDrawer() == nullptr && newTab(); },
               QStringLiteral("the application \"") + entry + QStringLiteral("\" in a tab of its own"))
        && waitLoaded();
}

bool Journey::waitLoaded(int timeoutMs)
{
    if (QTest::qWaitFor([this] { return !stillLoading(*m_window); }, timeoutMs))
        return true;
    // Names the widget that is still loading. It is asked for once more here, so loading that
    // ended just after the deadline is told as "nothing".
    return fail(QStringLiteral("still loading after %1 ms: ").arg(timeoutMs) + describe(stillLoading(*m_window)));
}

QWidget* Journey::shownApplication() const
{
    if (!m_window)
        return nullptr;
    for (QWidget* scaffold : m_window->findChildren<QWidget*>(QStringLiteral("applicationScaffold"))) {
        // The tabs of the applications not shown are hidden.
        if (scaffold->isVisible())
            return scaffold;
    }
    return nullptr;
}

QWidget* Journey::inApplication(const QString& nameOrText) const
{
    QWidget* scaffold = shownApplication();
    QWidget* found = findIn(scaffold, nameOrText);
    // One that can be reached is preferred; a covered one is returned only for want of it, so a
    // result here is no promise that a click gets through.
    return found ? found : findIn(scaffold, nameOrText, true);
}

bool Journey::clickInApplication(const QString& nameOrText)
{
    QWidget* found = nullptr;
    if (!waitFor([&] { return (found = findIn(shownApplication(), nameOrText)) != nullptr; },
            QStringLiteral("\"") + nameOrText + QStringLiteral("\" in the application")))
        return false;
    return click(found);
}

bool Journey::runOperation(const QString& entry)
{
    // Looks for the menu icon inside the shown application, where openApplication takes the one
    // that the whole window offers. The entry is then waited for by click().
    return clickInApplication(QStringLiteral("menuIcon")) && click(entry);
}

namespace {

const ZVRecordGridView* shownGrid(const QWidget* scaffold)
{
    const auto* grid = scaffold ? scaffold->findChild<ZVRecordGridView*>() : nullptr;
    return grid && grid->isVisible() ? grid : nullptr;
}

} // namespace

QStringList Journey::listHeaders() const
{
    QStringList titles;
    if (const ZVRecordGridView* grid = shownGrid(shownApplication())) {
        // The titles come from the grid's options and not from the screen, so columns scrolled out
        // of sight are listed too.
        for (const ZVRecordListColumn& column : grid->options().columns)
            titles << column.title;
    }
    return titles;
}

namespace {

// The rows of the list in view, top to bottom.
QList<ZVRecordGridRow*> shownRows(const ZVRecordGridView* grid)
{
    QList<ZVRecordGridRow*> shown;
    for (ZVRecordGridRow* row : grid ? grid->findChildren<ZVRecordGridRow*>() : QList<ZVRecordGridRow*>()) {
        // A row can be visible to Qt while it lies outside the viewport, so its place is tested as
        // well; rows with a negative index are left out.
        if (row->isVisible() && row->index() >= 0
            && QRect(row->mapTo(grid->viewport(), QPoint()), row->size()).intersects(grid->viewport()->rect()))
            shown.append(row);
    }
    // The order of the child widgets need not be that of the rows, so they are sorted by index.
    std::sort(shown.begin(), shown.end(),
        [](const ZVRecordGridRow* a, const ZVRecordGridRow* b) { return a->index() < b->index(); });
    return shown;
}

QStringList cellTexts(const ZVRecordGridRow* row)
{
    QStringList cells;
    // A hidden or missing cell gives an empty text instead of being left out, so that a position
    // in the result stays that of the cell in the row.
    for (const QWidget* cell : row->cells())
        cells << (cell && cell->isVisible() ? textsBelow(cell).replace(QLatin1Char('\n'), QLatin1Char(' '))
                                            : QString());
    return cells;
}

} // namespace

QList<QStringList> Journey::listRows() const
{
    QList<QStringList> rows;
    for (const ZVRecordGridRow* row : shownRows(shownGrid(shownApplication())))
        rows.append(cellTexts(row));
    return rows;
}

QStringList Journey::listRow(const QString& cell) const
{
    for (const QStringList& row : listRows()) {
        // One cell has to equal the text entirely; the first such row from the top is taken.
        if (row.contains(cell))
            return row;
    }
    return {};
}

QWidget* Journey::listRowWidget(const QString& cell) const
{
    for (ZVRecordGridRow* row : shownRows(shownGrid(shownApplication()))) {
        if (cellTexts(row).contains(cell))
            return row;
    }
    return nullptr;
}

// Returns empty when the keys walk the row as they should, else what went wrong. The focus has to
// stand just before the row at the call, and stops should come in empty, as the stops found are
// added to it.
QString Journey::tabThroughRow(QWidget* row, const QWidget* list, QList<QPointer<QWidget>>& stops)
{
    const QPointer<QWidget> kept = row;
    // At most eight stops are taken. The loop normally ends with the first Tab that leaves the
    // row, and the focus is then on whatever comes after it.
    for (int i = 0; i < 8; ++i) {
        press(Qt::Key_Tab);
        if (!kept || !kept->isAncestorOf(focused()))
            break;
        stops << focused();
    }
    const QPointer<QWidget> after = focused();
    if (!kept || stops.isEmpty())
        return QStringLiteral("no stop in the row, the keys on ") + describe(after);
    for (qsizetype i = 1; i < stops.size(); ++i) {
        // Each stop must begin further right than the one before, measured from the row's left
        // edge. With stops at 10, 120 and 90 the second and third are reported; equal places fail
        // as well.
        if (!stops.at(i - 1) || !stops.at(i)
            || stops.at(i - 1)->mapTo(row, QPoint(0, 0)).x() >= stops.at(i)->mapTo(row, QPoint(0, 0)).x())
            return describe(stops.at(i - 1)) + QStringLiteral(" before ") + describe(stops.at(i));
    }
    // One Tab past the last stop has to leave the whole list, so landing on the next row or on the
    // list itself is reported.
    if (!after || !list || after == list || list->isAncestorOf(after))
        return QStringLiteral("after the row: ") + describe(after);
    // The focus is one stop past the row here, so the first Shift+Tab must land on the last stop,
    // and so on back to the first.
    for (qsizetype i = stops.size() - 1; i >= 0; --i) {
        press(Qt::Key_Tab, Qt::ShiftModifier);
        if (focused() != stops.at(i))
            return QStringLiteral("back on ") + describe(focused()) + QStringLiteral(", not ") + describe(stops.at(i));
    }
    return {};
}

bool Journey::search(const QString& text)
{
    QLineEdit* line = nullptr;
    if (!waitFor(
            [&] {
                QWidget* field = findIn(shownApplication(), QStringLiteral("searchField"));
                line = field ? field->findChild<QLineEdit*>() : nullptr;
                // The line inside the field is tested by itself, as the field can be reachable
                // where its input is not.
                return line && line->isVisible() && isReachable(line);
            },
            QStringLiteral("the application's search field"))
        || !click(line) || !waitFor([&] { return line->hasFocus(); }, QStringLiteral("the focus in the search field")))
        return false;
    // Select all and Backspace clear an earlier search first, so an empty text leaves the field
    // empty. The keys go to the focused widget, which is why the focus was waited for.
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_Backspace);
    type(text);
    // The results are not waited for; the list may still show the rows from before.
    return true;
}
