#pragma once

#include "testserver/test_server.h"

#include <QMainWindow>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>

class QAbstractButton;
class QTcpServer;
class ZVModalRoute;

// What one widget shows by itself, without its children, as the user reads it; empty for none.
[[nodiscard]] QStringList shownTextsOf(const QWidget* widget);
// The widget as a failed step names it: its class, object name, first text and the popup it is in; "nothing" for
// none.
[[nodiscard]] QString describe(const QWidget* widget);
// Whether a file's picture control shows a picture: more than the light grey square that stands in while it has
// none.
[[nodiscard]] bool showsPicture(QWidget* picture);

// The whole client as the host program starts it, against the loopback server in this process, driven only as a
// user drives it: keys go to the widget that has the focus, clicks land on whatever lies on top at the spot. Every
// step that can fail returns false and leaves the reason in why().
class Journey
{
public:
    struct Options
    {
        // The server refuses every WebSocket, so that the client falls back to its REST endpoint.
        bool restOnly = false;
        // The language the user chose on an earlier run ("en_US" or "nl_NL").
        QString locale = QStringLiteral("en_US");
        // The window stands on a display without a window manager: nothing makes it the active window as it shows,
        // and the keys reach it all the same, for its own focus widget. A click asks for the activation, as the
        // platform does on a press.
        bool windowManager = true;
    };

    // How long a step waits for what it needs before it gives up.
    static constexpr int stepTimeoutMs = 20000;

    explicit Journey(const Options& options);
    Journey();
    ~Journey();
    Journey(const Journey&) = delete;
    Journey& operator=(const Journey&) = delete;

    // The server up, the client started and its window shown, the login dialog ready for typing.
    [[nodiscard]] bool start();
    [[nodiscard]] QString why() const { return m_why; }

    // The server of this moment: a restart makes a new one.
    [[nodiscard]] TestServer& server() { return *m_server; }
    [[nodiscard]] QMainWindow& window() { return *m_window; }

    // The server goes away: every open connection is cut, and until it starts again its port closes each new one
    // at once, counting them.
    void stopServer();
    // The connections tried while the server or the connection was away.
    [[nodiscard]] int refusedConnections() const { return m_refused; }
    // A server on the port of the first one, fresh from the fixtures and without sessions, as the server program
    // is after a restart.
    [[nodiscard]] bool startServer();
    [[nodiscard]] bool restartServer();
    // What the ended session left behind here, cached records or a user; empty when nothing.
    [[nodiscard]] static QString sessionLeftovers();
    [[nodiscard]] bool isServerUp() const { return m_server != nullptr; }
    // The network between client and server goes: the server runs on with its sessions, but every connection is
    // cut and the port closes each new one at once, counting them, until the connection is back.
    void loseConnection();
    // The same, and the window's banner says so, in English or Dutch.
    [[nodiscard]] bool loseConnectionSeen();
    [[nodiscard]] bool restoreConnection();
    // The server hangs, as a stopped server process does: every connection stays open, but nothing comes over the
    // WebSocket, not a reply, a push nor a heartbeat, until it runs again and sends what it kept.
    void hangServer(bool hung);

    // A widget of that object name, else one that shows exactly that text, that a click would reach; an open
    // dropdown menu's widgets first, then the topmost popup's. Null when there is none.
    [[nodiscard]] QWidget* find(const QString& nameOrText) const;
    // Whether a widget of that name or text is on the window, covered or not.
    [[nodiscard]] bool shows(const QString& nameOrText) const;
    // The texts that the widget and its visible children show, one per line in tree order; the whole window
    // without a widget. Password fields are left out.
    [[nodiscard]] QString visibleText(const QWidget* root = nullptr) const;
    // The open popups over the window, lowest first, and what each shows.
    [[nodiscard]] QList<ZVModalRoute*> popups() const;
    [[nodiscard]] QStringList popupTexts() const;
    // What every popup showed when it opened, since the start or the last forgetPopups().
    [[nodiscard]] QStringList shownPopups() const { return m_shownPopups; }
    void forgetPopups() { m_shownPopups.clear(); }
    // The widget that has the keyboard; the window under a popup that went has it back, as a window system gives it,
    // but none has it after a dialog of its own went without handing the keys back.
    [[nodiscard]] QWidget* focused() const;

    // The first visible widget of that class on the window, in tree order.
    [[nodiscard]] QWidget* visibleOfClass(const char* className) const;
    // The same below root.
    [[nodiscard]] static QWidget* visibleOfClassIn(QWidget* root, const char* className);
    // The visible list row (object name "row") that shows the text as one of its lines, below the widget of that
    // object name when one is given. Read, not clicked: a popup over a list does not hide its rows from the reader.
    [[nodiscard]] QWidget* rowShowing(const QString& text, const QString& within = {}) const;
    // The visible row below root that shows the text as one of its lines.
    [[nodiscard]] QWidget* rowIn(QWidget* root, const QString& text) const;
    // The visible button of that object name, or the first one inside the visible control of that name, in the row.
    [[nodiscard]] static QAbstractButton* buttonIn(QWidget* row, const QString& control);
    // Shown and on top at its middle, itself or a child of it: a button still sliding in is not there yet.
    [[nodiscard]] static bool isOnTop(QWidget* widget);
    // The Edit button of a list's selection, and whether it stands in its place counting that many ("1 Selected");
    // with orUncounted, one selected record may also show it without a count, as a list that selects one record at a
    // time does.
    [[nodiscard]] QAbstractButton* editButton() const;
    [[nodiscard]] bool showsSelected(int count, bool orUncounted = false) const;
    // The editor of that class, or of that object name where one class serves several editors; null while none is
    // shown.
    [[nodiscard]] QWidget* editorOn(const char* editor) const;
    // The record of the list (below the widget of that object name, when one is given) alone selected and edited:
    // waits for the editor of that class and the server's lock. A record still selected from the last edit is left
    // so: a click would take it out of the selection.
    [[nodiscard]] bool editRecord(const QString& name, const QString& rid, const char* editorClass, const QString& list = {});
    // The Save of the editor that the function gives clicked once it can be pressed, then until the editor is gone, as
    // it goes once the server has stored the record; the function gives null for an editor no longer shown.
    [[nodiscard]] bool saveAndClose(const std::function<QWidget*()>& editor, int timeoutMs = stepTimeoutMs);
    // The same for the editor of that class or object name, as editorOn finds it.
    [[nodiscard]] bool saveAndClose(const char* editor, int timeoutMs = stepTimeoutMs);
    // The same for that editor, until it is hidden or deleted.
    [[nodiscard]] bool saveAndClose(QWidget* editor, int timeoutMs = stepTimeoutMs);

    // A left click in the middle of the widget: refused when it is hidden, disabled or covered there.
    [[nodiscard]] bool click(QWidget* widget);
    // The widget that find() gives, once there is one.
    [[nodiscard]] bool click(const QString& nameOrText);
    // The entry that shows that text in the open dropdown menu or combo box list, clicked once the menu shows it.
    [[nodiscard]] bool pick(const QString& entry);
    // The widget that the function gives, once it is on top, as the user clicks what has come into place.
    [[nodiscard]] bool clickOnTop(const std::function<QWidget*()>& widget, const QString& what);
    // Keys to the focused widget.
    void type(const QString& text);
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // The login dialog's road by the keyboard: the name in the focused field, Tab, the password, Enter.
    [[nodiscard]] bool typeLogin(const QString& userName, const QString& password);
    // typeLogin, then waits for the edition's desktop with its drawer opened on the basic data.
    [[nodiscard]] bool logIn(const QString& userName, const QString& password);
    // The edition's desktop, its drawer open, as after a login.
    [[nodiscard]] bool isAtDesktop() const;
    // The maker's users: the customer chosen in the app bar's picker, and its desktop.
    [[nodiscard]] bool switchCustomer(const QString& customer);
    // The login dialog is shown and its name field has the focus.
    [[nodiscard]] bool isAtLogin() const;
    [[nodiscard]] bool waitForLogin(int timeoutMs = stepTimeoutMs);
    // The drawer's entry (and sub-entry) clicked, the drawer opened first when it is closed; waits until the
    // application has finished loading.
    [[nodiscard]] bool openApplication(const QString& entry, const QString& subEntry = {});
    // Escape, as the user closes an open drawer.
    [[nodiscard]] bool closeDrawer();
    // Until nothing on the window says it is still loading.
    [[nodiscard]] bool waitLoaded(int timeoutMs = stepTimeoutMs);

    // The application in the tab that is shown: its scaffold, and what of it a click would reach.
    [[nodiscard]] QWidget* shownApplication() const;
    [[nodiscard]] QWidget* inApplication(const QString& nameOrText) const;
    // The widget of that name or text in the shown application, clicked once there is one.
    [[nodiscard]] bool clickInApplication(const QString& nameOrText);
    // The application's own drawer opened by its menu button, and its entry clicked.
    [[nodiscard]] bool runOperation(const QString& entry);
    // The rows that the shown application's list shows, top to bottom, each as the texts of its cells (the lines
    // of a cell joined by a blank).
    [[nodiscard]] QList<QStringList> listRows() const;
    // The column headers over those cells, in the same order (empty for an icon column).
    [[nodiscard]] QStringList listHeaders() const;
    // The first row with a cell of exactly that text; empty for none.
    [[nodiscard]] QStringList listRow(const QString& cell) const;
    // That row's widget, to reach what it holds besides texts (its buttons); null for none.
    [[nodiscard]] QWidget* listRowWidget(const QString& cell) const;
    // Tab on while the keys stay in the list's row, each control they reach added to stops (which may hold the one
    // they were on), then Shift+Tab back through them all: what the user finds amiss, empty when nothing. The stops
    // stand left to right, and Tab past the last leaves the list.
    [[nodiscard]] QString tabThroughRow(QWidget* row, const QWidget* list, QList<QPointer<QWidget>>& stops);
    // The text typed into the search field of the shown application, after what it held is cleared.
    [[nodiscard]] bool search(const QString& text);

    [[nodiscard]] bool waitFor(
        const std::function<bool()>& condition, const QString& what, int timeoutMs = stepTimeoutMs);
    // As waitFor, but the condition is asked after every single turn of the event loop, not only once the loop has
    // run dry: a user's key can come between two turns, into what the next turn replaces.
    [[nodiscard]] bool waitForTurn(
        const std::function<bool()>& condition, const QString& what, int timeoutMs = stepTimeoutMs);

private:
    [[nodiscard]] bool fail(const QString& reason);
    [[nodiscard]] QWidget* topLayer() const;
    void takePort();

    Options m_options;
    quint16 m_port = 0;
    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<QMainWindow> m_window;
    std::unique_ptr<QObject> m_channels;
    std::unique_ptr<QTcpServer> m_deadPort;
    int m_refused = 0;
    std::unique_ptr<QObject> m_popupWatch;
    QStringList m_shownPopups;
    // The last window to have had the activation was a popup.
    bool m_popupWasActive = false;
    QString m_why;
};
