#pragma once

#include "core/application/session_end.h"
#include "pkg_core/interfaces/i_application.h"

#include "pkg_core/vo/json_object_v2.h"
#include "pkg_melvane_api/io/local_api_events.h"
#include "pkg_melvane_api/io/vertx_event_bus.h"

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <exception>
#include <optional>

class ZVUserModel;
class LocalEventBus;
class WebSocketEventHandling;

// What a successful login gives the login dialog.
struct LoginAnswer
{
    QString customerId;
    QString customerName;
    QString userId;
};

// The spine of a session: after login it connects the server bus; once connected it follows the server's pushes
// and loads the user, the groups, the customer and the basic data; a logout, or a logout the server forces,
// clears every store. Keeps the per-user settings and the DNA label data that the desktop configuration loads.
class Application : public QObject, public IApplication
{
    Q_OBJECT

public:
    // The local event bus must be registered first: the constructor subscribes to it.
    explicit Application(QObject* parent = nullptr);
    ~Application() override;

    // The HTTP login of the login dialog: on status "ok" the user model is filled (doAuthenticate) and the
    // user-logged-in event is fired, which connects the bus. Fails with a MessageException whose text the dialog
    // shows: the server's text for a refused login, or what went wrong with the request.
    QFuture<LoginAnswer> login(const QString& userName, const QString& password);
    // Ends the session on the server when it can be told, and here in every case; the logged-out event clears
    // everything.
    QFuture<void> logout(int timeLimitMs = SessionEnd::defaultTimeLimitMs);

    // Fills the user model after a successful login and applies the customer's theme.
    void doAuthenticate(const QString& customerId, const QString& customerName, const QString& sessionId,
        const QString& userId, const QString& userName);
    // On the server while a user is logged in and the bus is open ("userlocale" also locally), else locally.
    QFuture<void> setCookie(const QString& name, const QString& value) override;
    // Fails when there is no such setting; logged out, that error's text is empty.
    QFuture<QString> getCookie(const QString& name) override;
    QFuture<std::optional<QString>> findCookie(const QString& name) override;

    // The DNA label tree and the name prefixes it covers, filled by the desktop configuration.
    [[nodiscard]] const JsonObjectV2& dnaLabels() const { return m_dnaLabels; }
    [[nodiscard]] JsonObjectV2& dnaLabels() { return m_dnaLabels; }
    [[nodiscard]] const QStringList& dnaPrefixes() const { return m_dnaPrefixes; }
    void addDnaPrefix(const QString& prefix) { m_dnaPrefixes << prefix; }
    void clearDnaLabels();

    [[nodiscard]] bool isUserAnnounced() const { return m_userAnnounced; }
    // From the basic-data-ready event of a session to its logout: the customers and definitions are cached.
    [[nodiscard]] bool isBasicDataReady() const { return m_basicDataReady; }
    [[nodiscard]] QStringList cachedSettingNames() const { return m_settings.keys(); }

    // Whether the server still knows this session, asked with the session's own user once for all who ask while the
    // answer is on its way. A session it no longer knows (it was restarted, or ended the session) ends here, once:
    // the user is told, before the end when an unsaved edit is open, after it otherwise. Without a session, false;
    // when the server cannot be asked, true.
    QFuture<bool> checkSession();

    // The edits not saved that the last forced logout took away, named as they were when it came; emptied by the
    // next login.
    [[nodiscard]] const QStringList& editsLostWithSession() const { return m_editsLostWithSession; }

    // The pause between the clearing and the disconnection event of a forced logout.
    static constexpr int forcedLogoutDelayMs = 2000;
    // Tests shorten it.
    void setForcedLogoutDelay(int ms) { m_forcedLogoutDelayMs = ms; }

private:
    void _EB_UserLoggedIn(const UserLoggedInEvent& event);
    void _EB_UserLoggedOut(const UserLoggedOutEvent& event);
    void _EB_UserChange(const UserChangedEvent& event);
    void _EB_WebSocketConnected(const WebSocketConnectedEvent& event);
    void _EB_WebSocketDisconnected(const WebSocketDisconnectedEvent& event);
    void _EB_Error(const SimpleErrorEvent& event);
    void _EB_FatalError(const FatalErrorEvent& event);

    void _KT_GetUserById(const JsonObjectV2& user);
    void _KT_GetUserGroupsById(const JsonObjectV2& answer);
    void _KT_GetCustomerById(const JsonObjectV2& customer);
    void _KT_GetCustomerUserGroups(const JsonObjectV2& answer);
    void _KT_Error(const std::exception_ptr& error);

    void _KW_EntityChange(const VertxPayload& payload);
    void _KW_MailQueue(const VertxPayload& payload);
    void _KW_ServerTime(const VertxPayload& payload);
    void _KW_OnLogoutPreviousSession(const VertxPayload& payload);
    void _KW_OnLogoutInactiveSession(const VertxPayload& payload);
    void _KW_OnLogoutAccessDenied(const VertxPayload& payload);

    void _doUpdateUser();
    // The server refused the session: it ends here, once, and the user is told.
    void _doEndRefusedSession();
    // Applies the locale the logged-in user stored as "userlocale".
    void _doApplyUserLocale();
    void _doUpdateEffectiveUserGroups();
    // After a lost connection (resumed) the stores read again what they had loaded; the basic data then waits for
    // those reads instead of asking the same once more.
    QFuture<void> _doUpdateBasicData(bool resumed = false);
    QFuture<void> _doUpdateBasicDataForRootUser(bool resumed);
    QFuture<void> _doUpdateBasicDataForNormalUser(bool resumed);
    void _doUpdateWebSocketListeners();
    void _doAddWebSocketListeners();
    void _doRemoveWebSocketListeners();
    void _clear();

    // When the pushed session is this one: clears, disconnects the bus when asked and fires the event after delayMs.
    void forcedLogout(
        const VertxPayload& payload, bool disconnect, void (WebSocketEventHandling::*fire)(), int delayMs);
    [[nodiscard]] bool isConnected() const;
    [[nodiscard]] ZVUserModel* user() const;
    [[nodiscard]] LocalEventBus* bus() const;
    void keepSetting(const QString& name, const JsonObjectV2& record);
    // The setting as the cache, the server or the local store holds it now, whatever save of it is pending.
    QFuture<QString> readCookie(const QString& name);

    QHash<QString, JsonObjectV2> m_settings;
    // The last save of each setting, which the next save of it waits for.
    QHash<QString, QFuture<void>> m_settingWrites;
    bool m_userAnnounced = false;
    bool m_basicDataReady = false;
    // The user is being loaded again for a new session after a lost one.
    bool m_resumedLoad = false;
    JsonObjectV2 m_dnaLabels;
    QStringList m_dnaPrefixes;
    QSet<QString> m_previousEffectiveGroups;
    int m_forcedLogoutDelayMs = forcedLogoutDelayMs;
    // The check of checkSession() under way, and whether the server refused this session.
    std::optional<QFuture<bool>> m_sessionCheck;
    bool m_sessionRefused = false;
    QStringList m_editsLostWithSession;

    VertxHandler m_mailQueue;
    VertxHandler m_serverTime;
    VertxHandler m_entityChanged;
    QString m_entityCustomer;
    VertxHandler m_logoutPreviousSession;
    VertxHandler m_logoutInactiveSession;
    VertxHandler m_logoutAccessDenied;
};
