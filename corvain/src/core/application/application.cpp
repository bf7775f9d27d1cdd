/*
 * Follows the user's session from login to logout: it fills the user model, loads the basic data,
 * listens to server pushes and keeps the user's settings. Control arrives as local bus events, as
 * server pushes and as answers to its own requests. A login fills the model and then fires an
 * event that opens the connection; the connected event registers the push handlers and loads the
 * user, whose answer starts the loading of groups, customer and stores. A logout, a forced logout
 * or a refused session leads back through _clear(). Services are looked up at each use and may be
 * absent, so most steps begin with a null test.
 */
#include "core/application/application.h"

#include "core/application/session_end.h"
#include "core/application/unsaved_work.h"
#include "core/flux/customers_store.h"
#include "core/flux/data_stores.h"
#include "core/flux/folders_store.h"
#include "core/flux/future_helpers.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/flux/user_groups_store.h"
#include "core/flux/users_store.h"
#include "core/io/local_event_bus.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "core/models/zv_user_model.h"
#include "core/vo/database_object.h"
#include "widgets/toast/toast_overlay.h"
#include "widgets/zv_modal_route.h"
#include "widgets/zv_popup.h"

#include "pkg_core/exceptions/message_exception.h"
#include "pkg_core/exceptions/nothing_stored_exception.h"
#include "pkg_core/mixins/zv_tracer_mixin.h"
#include "pkg_core_vantle/preferences/zv_preferences.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_locale/model/zv_locale_model.h"
#include "pkg_melvane_api/api/authentication.h"
#include "pkg_melvane_api/api/customer_persister.h"
#include "pkg_melvane_api/api/entity.h"
#include "pkg_melvane_api/api/mailer.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/server_time.h"
#include "pkg_melvane_api/api/user_group_persister.h"
#include "pkg_melvane_api/api/user_persister.h"
#include "pkg_melvane_api/api/user_setting_persister.h"
#include "pkg_melvane_api/api/user_setting_storage.h"
#include "pkg_melvane_api/services/authentication_service.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QPromise>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

Q_LOGGING_CATEGORY(lcApplication, "Application", QtWarningMsg)

namespace {

// The name under which the locale is stored. setCookie() treats it specially: this setting also
// goes to the local preferences.
const QString userLocale = QStringLiteral("userlocale");

// The "value" texts of the records that carry a non-empty one; only active records when activeOnly.
QSet<QString> groupValues(const JsonObjectV2& answer, bool activeOnly)
{
    // A set, so two records with the same value count once.
    QSet<QString> values;
    for (const JsonObjectV2& record : answer.getObjects(QStringLiteral("objects"))) {
        const QString value = record.getString(QStringLiteral("value"));
        if (value.isEmpty())
            continue;
        // The record is turned into a DatabaseObject only when its active state matters.
        if (activeOnly && DatabaseObject::fromMap(record).isNotActive())
            continue;
        values.insert(value);
    }
    return values;
}

// Picks the most telling text an exception can give. The specific types are caught before
// std::exception, because a broader handler placed first would take an exception derived from it
// and lose the server's own wording.
QString messageOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ErrorResult& failed) {
        // The server's message may be of any kind: its text form is shown.
        const JsonObjectV2 json = failed.json();
        // An answer with "result": {"message": "No access"} gives "No access"; one without that
        // inner message falls back to the text of "result" itself.
        if (const std::optional<JsonValue> message = json.doQuery(QStringLiteral("result/message")))
            return message->textForm();
        return json.getString(QStringLiteral("result"));
    } catch (const MessageException& failed) {
        return failed.message();
    } catch (const std::exception& failed) {
        return QString::fromUtf8(failed.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

// Without a folders store this is an already finished step, so the sequence it stands in goes on.
QFuture<void> fetchActiveFolders()
{
    FoldersStore* folders = ServiceRegistry::find<FoldersStore>();
    if (!folders)
        return QtFuture::makeReadyFuture();
    DatabaseObject active;
    // The object serves as a filter here: active folders are asked for, not a particular one.
    active.setActive(1);
    return folders->actions.fetch.call(active);
}

// A step of the basic data: in a new session after a lost one, the read that the store started again by itself,
// while it started one; otherwise the fetch.
template <typename Store> FutureStep basicDataStep(bool resumed, FutureStep fetch)
{
    // The choice is made when the step runs, not when the list of steps is put together, so a read
    // that the store started in the meantime is still found and not repeated by a second fetch.
    return [resumed, fetch = std::move(fetch)] {
        const Store* store = ServiceRegistry::find<Store>();
        if (resumed && store) {
            if (std::optional<QFuture<void>> read = store->resumedRead())
                return *read;
        }
        return fetch();
    };
}

// Does nothing in a process without a QApplication, where there are no widgets to search.
void dismissToasts()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (ToastOverlay* overlay : window->findChildren<ToastOverlay*>())
            overlay->dismissAll();
        // findChildren() looks only below the window, so an overlay that is itself a top-level
        // window needs this separate cast.
        if (auto* overlay = qobject_cast<ToastOverlay*>(window))
            overlay->dismissAll();
    }
}

// The one message of a session the server no longer knows, as a popup over the whole window; closed is called when
// the user closes it, or at once without a window to show it on.
void showSessionEnded(bool dutch, const QString& message, const std::function<void()>& closed)
{
    // The first overlay found carries the popup: a top-level one itself, or else the first one
    // inside a window.
    ToastOverlay* overlay = nullptr;
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            overlay = qobject_cast<ToastOverlay*>(window);
            if (!overlay)
                overlay = window->findChild<ToastOverlay*>();
            if (overlay)
                break;
        }
    }
    // Calling closed here matters: _doEndRefusedSession() ends the session in it, and without a
    // window that would otherwise never happen.
    if (!overlay) {
        if (closed)
            closed();
        return;
    }
    auto* popup = new ZVPopup({ .title = dutch ? QStringLiteral("Sessie beëindigd") : QStringLiteral("Session ended"),
        .message = message,
        .severity = ErrorSeverity::warning });
    popup->setObjectName(QStringLiteral("sessionEndedPopup"));
    ZVModalRoute* route = ZVModalRoute::open(overlay, popup);
    // The route is sender and context alike, so the connection goes when the route does.
    if (closed)
        QObject::connect(route, &ZVModalRoute::closed, route, closed);
}

} // namespace

// The local event bus has to be registered before this object is made. Without it the constructor
// returns early, and neither the event subscriptions nor the push handlers below are set up.
Application::Application(QObject* parent)
    : QObject(parent)
{
    LocalEventBus* events = bus();
    if (!events) {
        qCWarning(lcApplication) << "No local event bus: the application hears no events";
        return;
    }
    events->UserEventHandling.OnUserLoggedIn(this, &Application::_EB_UserLoggedIn);
    events->UserEventHandling.OnUserLoggedOut(this, &Application::_EB_UserLoggedOut);
    events->UserEventHandling.OnUserChanged(this, &Application::_EB_UserChange);
    events->WebSocketEventHandling.OnWebSocketConnected(this, &Application::_EB_WebSocketConnected);
    events->WebSocketEventHandling.OnWebSocketDisconnected(this, &Application::_EB_WebSocketDisconnected);
    events->ErrorEventHandling.OnError(this, &Application::_EB_Error);
    events->ErrorEventHandling.OnFatalError(this, &Application::_EB_FatalError);

    // Wraps a member function as a push handler. An exception from the member is logged here, so
    // that a malformed payload does not throw into the code that delivers the push. The wrapper
    // holds a bare this, which is why the destructor unregisters the handlers.
    const auto handler = [this](void (Application::*method)(const VertxPayload&)) {
        return makeVertxHandler([this, method](const VertxPayload& payload, const VertxReply&) {
            try {
                (this->*method)(payload);
            } catch (const std::exception& error) {
                qCCritical(lcApplication).noquote() << QString::fromUtf8(error.what());
            }
        });
    };
    // The handlers are made once and kept, because unregistering passes the same handler objects
    // that were registered.
    m_mailQueue = handler(&Application::_KW_MailQueue);
    m_serverTime = handler(&Application::_KW_ServerTime);
    m_entityChanged = handler(&Application::_KW_EntityChange);
    m_logoutPreviousSession = handler(&Application::_KW_OnLogoutPreviousSession);
    m_logoutInactiveSession = handler(&Application::_KW_OnLogoutInactiveSession);
    m_logoutAccessDenied = handler(&Application::_KW_OnLogoutAccessDenied);
}

Application::~Application()
{
    _doRemoveWebSocketListeners();
}

ZVUserModel* Application::user() const
{
    return ServiceRegistry::find<ZVUserModel>();
}

LocalEventBus* Application::bus() const
{
    return ServiceRegistry::find<LocalEventBus>();
}

bool Application::isConnected() const
{
    const VertxEventBus* eventBus = Melvane::eventBus();
    return eventBus && eventBus->isOpen();
}

// Turns the server's answer into one future. It ends with an exception for a failed transport, a
// status other than 200, a refusal, or an answer without session or user id; otherwise it ends
// with the login data. The promise is shared because it cannot be copied and several continuations
// may finish it.
QFuture<LoginAnswer> Application::login(const QString& userName, const QString& password)
{
    auto promise = std::make_shared<QPromise<LoginAnswer>>();
    promise->start();
    const auto fail = [promise](const QString& text) {
        promise->setException(std::make_exception_ptr(MessageException(text)));
        promise->finish();
    };
    guarded(this, AuthenticationService::doLogin(userName, password))
        .then([this, promise, fail, userName](const HttpResponse& response) {
            if (response.statusCode != 200) {
                fail(QStringLiteral("HTTP %1 %2").arg(response.statusCode).arg(response.reasonPhrase));
                return;
            }
            const QString text = response.text().trimmed();
            // Text that is no JSON object is not parsed. A page starting with "<" and sent with
            // status 200 gives an empty object, whose empty status leads to the message that the
            // server refused the login.
            const JsonObjectV2 answer
                = text.startsWith(QLatin1Char('{')) ? JsonObjectV2::fromJsonString(text) : JsonObjectV2();
            const QString status = answer.getString(QStringLiteral("status"));
            if (status != QLatin1String("ok")) {
                const QString reason = answer.getString(QStringLiteral("result"));
                fail(reason.isEmpty() ? QStringLiteral("The server refused the login") : reason);
                return;
            }
            const JsonObjectV2 result = answer.getJsonObject(QStringLiteral("result"));
            LoginAnswer login { result.getString(QStringLiteral("customer")),
                result.getString(QStringLiteral("customerName")), result.getString(QStringLiteral("user")) };
            const QString sessionId = result.getString(QStringLiteral("sessionId"));
            // Both ids are required: the connection is opened with the session id, and the user's
            // record and settings are read by the user id.
            if (sessionId.isEmpty() || login.userId.isEmpty()) {
                fail(QStringLiteral("The server's login answer holds no session"));
                return;
            }
            // The model is filled before the event goes out, since _EB_UserLoggedIn() reads the
            // session id from it to connect.
            doAuthenticate(login.customerId, login.customerName, sessionId, login.userId, userName);
            if (LocalEventBus* events = bus())
                events->UserEventHandling.FireUserLoggedIn();
            promise->addResult(login);
            promise->finish();
        })
        .onFailed([fail](const HttpTransportException& error) { fail(error.errorString()); })
        .onFailed([fail](const std::exception& error) { fail(QString::fromUtf8(error.what())); });
    return promise->future();
}

QFuture<void> Application::logout(int timeLimitMs)
{
    return SessionEnd::endSession(timeLimitMs);
}

// At login the customer and the real customer are the same. They are kept apart because later
// answers overwrite the real one each time, but the other only where it is still blank.
void Application::doAuthenticate(const QString& customerId, const QString& customerName, const QString& sessionId,
    const QString& userId, const QString& userName)
{
    ZVTracerMixin::trace(lcApplication());
    ZVUserModel* model = user();
    if (!model)
        return;
    model->setSessionId(sessionId);
    model->setUserId(userId);
    model->setUserName(userName);
    model->setCustomerId(customerId);
    // The model's setter applies the customer's theme.
    model->setCustomerName(customerName);
    model->setRealCustomerId(customerId);
    model->setRealCustomerName(customerName);
}

void Application::_EB_UserLoggedIn(const UserLoggedInEvent&)
{
    ZVTracerMixin::trace(lcApplication());
    // The marks of the previous session go first. A refusal left standing would make
    // checkSession() answer false for the new session and keep _doEndRefusedSession() from acting
    // on a later refusal.
    m_sessionRefused = false;
    m_sessionCheck.reset();
    m_editsLostWithSession.clear();
    // The login reached the server: it hears now what an earlier logout could not tell it.
    SessionEnd::sendUnheardLogouts();
    const ZVUserModel* model = user();
    if (!model)
        return;
    // Nothing is loaded here: the user and the stores follow in _EB_WebSocketConnected(), once the
    // connection is announced.
    Melvane::_singleton().connect(model->sessionId(), [](const QStringList&) {});
}

// The push handlers are removed before the clearing, so that a late push does not start loading
// for a user who has gone. The event fired at the end leads to _EB_WebSocketDisconnected(), which
// removes the handlers once more.
void Application::_EB_UserLoggedOut(const UserLoggedOutEvent&)
{
    ZVTracerMixin::trace(lcApplication());
    dismissToasts();
    m_basicDataReady = false;
    _doRemoveWebSocketListeners();
    _clear();
    if (LocalEventBus* events = bus())
        events->WebSocketEventHandling.FireWebSocketDisconnected();
}

// Registers anew, because the address of the entity changes contains the customer id, and that may
// have changed with the user.
void Application::_EB_UserChange(const UserChangedEvent&)
{
    ZVTracerMixin::trace(lcApplication());
    _doUpdateWebSocketListeners();
}

void Application::_EB_WebSocketConnected(const WebSocketConnectedEvent&)
{
    ZVTracerMixin::trace(lcApplication());
    // A logout's own clear announces a connection too; the logged-out event follows it.
    if (Melvane::isKeptDisconnected())
        return;
    _doUpdateWebSocketListeners();
    // Remembered for the load that starts now; _KT_GetUserById() takes the flag and lowers it, so
    // it counts for one load only.
    m_resumedLoad = Melvane::isResumedSession();
    _doUpdateUser();
    _doApplyUserLocale();
}

// Reads the stored locale through getCookie(), so a save still under way is waited for. A missing,
// failed or blank value leaves the current locale alone.
void Application::_doApplyUserLocale()
{
    ZVTracerMixin::trace(lcApplication());
    const ZVUserModel* model = user();
    if (!model || model->userId().trimmed().isEmpty())
        return;
    // The user's own choice, kept on the server; without one the locale stays as it is.
    onSettled(getCookie(userLocale), this, [](QFuture<QString> read) {
        QString code;
        try {
            code = read.result();
        } catch (...) {
            qCDebug(lcApplication).noquote()
                << QStringLiteral("No stored locale: ") + messageOf(std::current_exception());
            return;
        }
        // The model is looked up when the answer is there and not before the request, since it may
        // have gone in between.
        auto* locale = ServiceRegistry::find<ZVLocaleModel>();
        if (locale && !code.trimmed().isEmpty())
            locale->setLocale(code);
    });
}

void Application::_EB_WebSocketDisconnected(const WebSocketDisconnectedEvent&)
{
    ZVTracerMixin::trace(lcApplication());
    _doRemoveWebSocketListeners();
}

void Application::_EB_Error(const SimpleErrorEvent&)
{
    ZVTracerMixin::trace(lcApplication());
}

void Application::_EB_FatalError(const FatalErrorEvent& event)
{
    ZVTracerMixin::trace(lcApplication(), event.message);
}

// Loads the session's own user in two steps: into the record store first, then through the
// persister for the user model. The second step runs whatever came of the first, as its outcome is
// not looked at.
void Application::_doUpdateUser()
{
    ZVTracerMixin::trace(lcApplication());
    const ZVUserModel* model = user();
    if (!model || model->userId().trimmed().isEmpty())
        return;
    const QString userId = model->userId();
    QFuture<void> cached = QtFuture::makeReadyFuture();
    if (RecordStore* records = ServiceRegistry::find<RecordStore>())
        cached = records->actions.fetch.call(userId);
    onSettled(cached, this, [this, userId](QFuture<void>) {
        UserPersisterGetUserByIdParameters parameters;
        parameters.user(userId);
        // The handler for ErrorResult stands first, so that a refusal can be told from other
        // failures. The last handler takes the rest, including an exception thrown while
        // _KT_GetUserById() handles the answer.
        guarded(this, Melvane::_singleton().UserPersister().GetUserById(parameters))
            .then([this](const UserPersisterGetUserByIdResult& answer) { _KT_GetUserById(answer.json()); })
            .onFailed([this](const ErrorResult& failed) {
                // The server refuses the session's own user: it no longer knows the session (it was restarted,
                // or ended the session). Nothing of it can load, so it ends here too.
                if (failed.status() == QLatin1String("denied"))
                    _doEndRefusedSession();
                else
                    _KT_Error(std::current_exception());
            })
            .onFailed([this] { _KT_Error(std::current_exception()); });
    });
}

// Asks whether the server still knows the session. Only a "denied" answer gives false and ends the
// session; any other failure, such as a lost connection, proves nothing about the session and
// gives true. Without a user, or after a refusal, it is false at once and no request is sent.
QFuture<bool> Application::checkSession()
{
    const ZVUserModel* model = user();
    if (m_sessionRefused || !model || model->userId().trimmed().isEmpty())
        return QtFuture::makeReadyFuture(false);
    // Callers that ask while a check is running share its answer instead of sending another
    // request.
    if (m_sessionCheck && !m_sessionCheck->isFinished())
        return *m_sessionCheck;
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    m_sessionCheck = promise->future();
    const auto answer = [promise](bool known) {
        promise->addResult(known);
        promise->finish();
    };
    UserPersisterGetUserByIdParameters parameters;
    parameters.user(model->userId());
    onSettled(Melvane::_singleton().UserPersister().GetUserById(parameters), this,
        [this, answer](QFuture<UserPersisterGetUserByIdResult> asked) {
            try {
                // Only the failure is of interest: waiting on the finished future throws the
                // stored exception, and the user record itself is left unread.
                asked.waitForFinished();
            } catch (const ErrorResult& failed) {
                // The session's own user is never refused to the session itself.
                if (failed.status() == QLatin1String("denied")) {
                    _doEndRefusedSession();
                    answer(false);
                    return;
                }
            } catch (...) { }
            answer(true);
        });
    return *m_sessionCheck;
}

// Ends a session that the server refuses. Both _doUpdateUser() and checkSession() can get here for
// one refusal, and the exchange lets only the first call through until the next login lowers the
// flag.
void Application::_doEndRefusedSession()
{
    ZVTracerMixin::trace(lcApplication());
    if (std::exchange(m_sessionRefused, true))
        return;
    // Only the exact locale "nl_NL" gives the Dutch text; without a locale model the message is in
    // English.
    const bool dutch = ServiceRegistry::find<ZVLocaleModel>()
        && ServiceRegistry::find<ZVLocaleModel>()->locale() == QLatin1String("nl_NL");
    QString message = dutch
        ? QStringLiteral(
            "De server kent deze sessie niet meer, bijvoorbeeld omdat hij opnieuw is gestart. Log opnieuw in.")
        : QStringLiteral(
            "The server no longer knows this session, for instance because it was restarted. Please log in "
            "again.");
    // Decides the order. With nothing unsaved the session ends first and the message comes after
    // it; with unsaved edits the message comes first, and closing it ends the session, because the
    // logout clears the screens that hold the edits.
    const QStringList unsaved = UnsavedWork::descriptions();
    if (unsaved.isEmpty()) {
        onSettled(SessionEnd::endSession(), this, [dutch, message](QFuture<void>) {
            // Over the login dialog, after the logout's own clearing of the toasts.
            showSessionEnded(dutch, message, {});
        });
        return;
    }
    // The unsaved edits are still on screen while the user reads this; the session ends when it is closed.
    message += QStringLiteral("\n\n") + UnsavedWork::lostWithSession(unsaved, dutch);
    showSessionEnded(dutch, message, [] { (void)SessionEnd::endSession(); });
}

// Takes over the user record and then starts three loads that do not wait for each other: the
// user's groups, the customer, and the basic data. Their answers can arrive in any order, so each
// handler has to cope with the others' data not being there yet.
void Application::_KT_GetUserById(const JsonObjectV2& record)
{
    ZVTracerMixin::trace(lcApplication());
    ZVUserModel* model = user();
    if (!model)
        return;
    const int version = int(record.getInteger(QStringLiteral("@version")));
    // A new version of the record lets the user be announced again: the next
    // _doUpdateEffectiveUserGroups() fires the change event even if no group was lost. With the
    // same version it stays quiet.
    if (version != model->version())
        m_userAnnounced = false;
    model->setVersion(version);
    model->setUserName(record.getString(QStringLiteral("name")));
    model->setUserId(record.getString(QStringLiteral("@rid")));
    const QString customer = record.getString(QStringLiteral("customer"));
    model->setRealCustomerId(customer);
    // A customer that is already set is kept; only the real customer id follows the record each
    // time.
    if (model->customerId().trimmed().isEmpty())
        model->setCustomerId(customer);

    UserGroupPersisterGetUserGroupsByIdsParameters groups;
    groups.userGroups(DatabaseObject::fromMap(record).userGroups());
    guarded(this, Melvane::_singleton().UserGroupPersister().GetUserGroupsByIds(groups))
        .then(
            [this](const UserGroupPersisterGetUserGroupsByIdsResult& answer) { _KT_GetUserGroupsById(answer.json()); })
        .onFailed([this] { _KT_Error(std::current_exception()); });

    CustomerPersisterGetCustomerByIdParameters owner;
    owner.customer(customer);
    guarded(this, Melvane::_singleton().CustomerPersister().GetCustomerById(owner))
        .then([this](const CustomerPersisterGetCustomerByIdResult& answer) { _KT_GetCustomerById(answer.json()); })
        .onFailed([this] { _KT_Error(std::current_exception()); });

    // Lowered while the stores are being read and raised when the sequence has ended. The outcome
    // of the sequence is not examined, so a failed step also ends in the ready event, and a
    // listener can't take that event as proof that all stores are filled.
    m_basicDataReady = false;
    onSettled(_doUpdateBasicData(std::exchange(m_resumedLoad, false)), this, [this](QFuture<void>) {
        // Looked up again, because the model may have gone while the stores were read.
        ZVUserModel* current = user();
        if (!current)
            return;
        current->updatePrettyUserGroups();
        Q_EMIT current->changed();
        m_basicDataReady = true;
        if (LocalEventBus* events = bus())
            events->BasicDataEventHandling.FireBasicDataReady();
    });
}

// Keeps only the active groups of the user, whereas the customer's groups are kept active or not.
// An inactive group therefore drops out when the two sets are intersected.
void Application::_KT_GetUserGroupsById(const JsonObjectV2& answer)
{
    ZVTracerMixin::trace(lcApplication());
    if (ZVUserModel* model = user())
        model->setUserGroups(groupValues(answer, true));
    _doUpdateEffectiveUserGroups();
}

void Application::_KT_GetCustomerById(const JsonObjectV2& customer)
{
    ZVTracerMixin::trace(lcApplication());
    ZVUserModel* model = user();
    if (!model)
        return;
    const QString rid = customer.getString(QStringLiteral("@rid"));
    const QString name = customer.getString(QStringLiteral("name"));
    // The customer id has to be in the model before the request below, which asks for the groups
    // of that customer and not of the real one.
    if (model->customerId().trimmed().isEmpty())
        model->setCustomerId(rid);
    if (model->customerName().trimmed().isEmpty())
        model->setCustomerName(name);
    model->setRealCustomerId(rid);
    model->setRealCustomerName(name);

    UserGroupPersisterGetUserGroupsParameters parameters;
    parameters.customer(model->customerId());
    guarded(this, Melvane::_singleton().UserGroupPersister().GetUserGroups(parameters))
        .then([this](const UserGroupPersisterGetUserGroupsResult& answer) { _KT_GetCustomerUserGroups(answer.json()); })
        .onFailed([this] { _KT_Error(std::current_exception()); });
}

// Ends in the same recalculation as _KT_GetUserGroupsById(): either answer may come last, and the
// one that does completes the intersection.
void Application::_KT_GetCustomerUserGroups(const JsonObjectV2& answer)
{
    ZVTracerMixin::trace(lcApplication());
    if (ZVUserModel* model = user())
        model->setCustomerUserGroups(groupValues(answer, false));
    _doUpdateEffectiveUserGroups();
}

// The effective groups are those that the user and the customer have in common. With user groups A
// and B and customer groups B and C the result is B. It runs after each of the two answers, and
// decides whether the rest of the application must hear of a change.
void Application::_doUpdateEffectiveUserGroups()
{
    ZVTracerMixin::trace(lcApplication());
    ZVUserModel* model = user();
    if (!model)
        return;
    const QSet<QString> previous = model->effectiveUserGroups();
    const QSet<QString> effective = model->userGroups() & model->customerUserGroups();
    bool lost = false;
    // A loss counts only after the user has been announced; before that nobody has acted on the
    // earlier set. If A and B were effective and only A remains, lost becomes true; if C merely
    // joins them, it stays false.
    if (m_userAnnounced) {
        for (const QString& group : previous)
            lost = lost || !effective.contains(group);
    }
    model->setEffectiveUserGroups(effective);
    model->updatePrettyUserGroups();
    // The user is not announced without a customer. The flag also stays down, so a later call can
    // still make the first announcement.
    if (model->customerId().isEmpty())
        return;
    // Without a loss the event fires once, for the first announcement, and the flag then silences
    // further calls. A loss fires it every time.
    if (!lost) {
        if (m_userAnnounced)
            return;
        m_userAnnounced = true;
    }
    if (LocalEventBus* events = bus())
        events->UserEventHandling.FireUserChanged();
}

QFuture<void> Application::_doUpdateBasicData(bool resumed)
{
    ZVTracerMixin::trace(lcApplication());
    const ZVUserModel* model = user();
    return model && model->isRootUser() ? _doUpdateBasicDataForRootUser(resumed)
                                        : _doUpdateBasicDataForNormalUser(resumed);
}

// Reads the stores one after another in the listed order. A root user also gets the users store,
// which the variant for normal users leaves out. The statistics are written only when the sequence
// succeeded, as a plain continuation is skipped after a failure.
QFuture<void> Application::_doUpdateBasicDataForRootUser(bool resumed)
{
    ZVTracerMixin::trace(lcApplication());
    return guarded(this,
        runInSequence(this,
            { basicDataStep<CustomersStore>(resumed, fetchOf<CustomersStore>()),
                basicDataStep<MetadataDefinitionsStore>(resumed, fetchOf<MetadataDefinitionsStore>()),
                basicDataStep<UserGroupsStore>(resumed, fetchOf<UserGroupsStore>()),
                basicDataStep<UsersStore>(resumed, fetchOf<UsersStore>()),
                basicDataStep<FoldersStore>(resumed, fetchActiveFolders) }))
        .then([] { DataStores::dumpStatistics(); });
}

QFuture<void> Application::_doUpdateBasicDataForNormalUser(bool resumed)
{
    ZVTracerMixin::trace(lcApplication());
    return guarded(this,
        runInSequence(this,
            { basicDataStep<CustomersStore>(resumed, fetchOf<CustomersStore>()),
                basicDataStep<MetadataDefinitionsStore>(resumed, fetchOf<MetadataDefinitionsStore>()),
                basicDataStep<UserGroupsStore>(resumed, fetchOf<UserGroupsStore>()),
                basicDataStep<FoldersStore>(resumed, fetchActiveFolders) }))
        .then([] { DataStores::dumpStatistics(); });
}

// Removing before adding keeps a handler from being registered twice, which would deliver each
// push twice. Both the connected event and the user change come through here.
void Application::_doUpdateWebSocketListeners()
{
    ZVTracerMixin::trace(lcApplication());
    _doRemoveWebSocketListeners();
    _doAddWebSocketListeners();
}

void Application::_doAddWebSocketListeners()
{
    ZVTracerMixin::trace(lcApplication());
    Melvane& api = Melvane::_singleton();
    api.Mailer().OnMailQueue(m_mailQueue);
    api.ServerTime().OnTime(m_serverTime);
    api.Entity().OnChanged(m_entityChanged);
    // Notes for which customer the entity handler was registered, so that it can be removed from
    // the same address after the user model has changed or been emptied. It is blank when the push
    // channel is not open.
    m_entityCustomer = MelvanePush::isOpen() ? MelvanePush::customerId() : QString();
    api.Authentication().OnLogoutPreviousSession(m_logoutPreviousSession);
    api.Authentication().OnLogoutInactiveSession(m_logoutInactiveSession);
    api.Authentication().OnLogoutAccessDenied(m_logoutAccessDenied);
}

// Reached from the destructor, from logout and disconnect, and before each new registration, so it
// also runs when nothing is registered. The exchange empties m_entityCustomer, so the removal by
// customer address happens once per registration.
void Application::_doRemoveWebSocketListeners()
{
    ZVTracerMixin::trace(lcApplication());
    Melvane& api = Melvane::_singleton();
    api.Mailer().UnregisterOnMailQueue(m_mailQueue);
    api.ServerTime().UnregisterOnTime(m_serverTime);
    // The customer it was registered for: a forced logout has emptied the user model before this runs.
    if (!m_entityCustomer.isEmpty())
        MelvanePush::unregister(
            QStringLiteral("zv.entity.changed.") + std::exchange(m_entityCustomer, {}), m_entityChanged);
    api.Entity().UnregisterOnChanged(m_entityChanged);
    api.Authentication().UnregisterOnLogoutPreviousSession(m_logoutPreviousSession);
    api.Authentication().UnregisterOnLogoutInactiveSession(m_logoutInactiveSession);
    api.Authentication().UnregisterOnLogoutAccessDenied(m_logoutAccessDenied);
}

void Application::_KW_MailQueue(const VertxPayload& payload)
{
    ZVTracerMixin::trace(lcApplication());
    // Uses the typed payload when the push carries one and otherwise reads "count" from the raw
    // body.
    const auto* mail = payloadOf<MailerMailQueueMessagePayload>(payload);
    if (LocalEventBus* events = bus())
        events->MailQueueEventHandling.FireMailQueue(
            mail ? mail->count() : payload.body.getInteger(QStringLiteral("count")));
}

void Application::_KW_ServerTime(const VertxPayload& payload)
{
    ZVTracerMixin::trace(lcApplication());
    const auto* time = payloadOf<ServerTimeTimeMessagePayload>(payload);
    if (LocalEventBus* events = bus())
        events->ServerTimeEventHandling.FireServerTime(
            time ? time->time() : payload.body.getString(QStringLiteral("time")));
}

// Reloads the user when the record of the session's own user or real customer has changed; pushes
// about other records are ignored. Unlike the two handlers above it needs the typed payload and
// does nothing without it.
void Application::_KW_EntityChange(const VertxPayload& payload)
{
    ZVTracerMixin::trace(lcApplication());
    const auto* change = payloadOf<EntityChangedMessagePayload>(payload);
    const ZVUserModel* model = user();
    if (!change || !model)
        return;
    const bool ownUser = change->klass() == QLatin1String("User") && change->id() == model->userId();
    const bool ownCustomer = change->klass() == QLatin1String("Customer") && change->id() == model->realCustomerId();
    if (ownUser || ownCustomer) {
        // A change calls for data read anew, so the load that follows must not settle for the
        // reads that the stores resumed by themselves.
        m_resumedLoad = false;
        _doUpdateUser();
    }
}

// Shared by the three pushes that end a session from the server's side. Its order is fixed: the
// names of unsaved edits are collected, then the data is cleared, then the connection is closed if
// asked, and the event goes out last, so its listeners find the session already emptied.
void Application::forcedLogout(
    const VertxPayload& payload, bool disconnect, void (WebSocketEventHandling::*fire)(), int delayMs)
{
    const ZVUserModel* model = user();
    const QString sessionId = payload.body.getString(QStringLiteral("sessionId"));
    // Only a push that names this very session counts. One without a session id, or for another
    // session of the same user, changes nothing here.
    if (!model || sessionId.isEmpty() || sessionId != model->sessionId())
        return;
    // The editors go with the clearing; their names stay for the message that follows.
    m_editsLostWithSession = UnsavedWork::descriptions();
    _clear();
    if (disconnect)
        Melvane::_singleton().disconnect();
    const auto announce = [this, fire] {
        if (LocalEventBus* events = bus())
            (events->WebSocketEventHandling.*fire)();
    };
    // With a delay the event comes from the event loop, and this as the timer's context cancels it
    // if the application object goes first. With 0 it is fired before the method returns.
    if (delayMs > 0)
        QTimer::singleShot(delayMs, this, announce);
    else
        announce();
}

void Application::_KW_OnLogoutPreviousSession(const VertxPayload& payload)
{
    ZVTracerMixin::trace(lcApplication());
    forcedLogout(
        payload, true, &WebSocketEventHandling::FireWebSocketDisconnectedFromAnotherSession, m_forcedLogoutDelayMs);
}

void Application::_KW_OnLogoutInactiveSession(const VertxPayload& payload)
{
    ZVTracerMixin::trace(lcApplication());
    forcedLogout(
        payload, true, &WebSocketEventHandling::FireWebSocketDisconnectedFromInactiveSession, m_forcedLogoutDelayMs);
}

void Application::_KW_OnLogoutAccessDenied(const VertxPayload& payload)
{
    ZVTracerMixin::trace(lcApplication());
    // The bus stays connected.
    forcedLogout(payload, false, &WebSocketEventHandling::FireWebSocketDisconnected, 0);
}

void Application::_KT_Error(const std::exception_ptr& error)
{
    ZVTracerMixin::trace(lcApplication());
    // Called from the end of a continuation chain whose future nobody holds: nothing may leave it unseen.
    // A call the connection lost is the connection banner's to tell, and one that the end of the session cancelled
    // is that end's.
    if (ZVErrorHandlingMixin::isUnreached(error) || ZVErrorHandlingMixin::isCancelled(error))
        return;
    // The listeners of the event may throw as well; that is logged here, so it does not escape
    // into the future's continuation.
    try {
        if (LocalEventBus* events = bus())
            events->ErrorEventHandling.FireFatalError(messageOf(error), QString());
    } catch (const std::exception& failure) {
        qCCritical(lcApplication).noquote() << QString::fromUtf8(failure.what());
    }
}

void Application::clearDnaLabels()
{
    m_dnaLabels = JsonObjectV2();
    m_dnaPrefixes.clear();
}

// Empties what belongs to the user: model, cached settings, labels and stores. With both flags
// lowered, the next user is announced afresh and the next load does not count as resumed.
void Application::_clear()
{
    ZVTracerMixin::trace(lcApplication());
    // The user model keeps the session id: a forced logout still compares against it.
    if (ZVUserModel* model = user())
        model->clear();
    m_settings.clear();
    clearDnaLabels();
    m_userAnnounced = false;
    m_resumedLoad = false;
    DataStores::clear();
}

// Stores a clone, so that later changes to the caller's record do not reach the cache.
void Application::keepSetting(const QString& name, const JsonObjectV2& record)
{
    m_settings.insert(name, record.clone());
}

// Saves a setting on the server for a connected user and in the local preferences otherwise. The
// returned future tells only that the save has ended: failures are logged and it finishes
// normally, so a caller cannot learn from it whether the value was stored.
QFuture<void> Application::setCookie(const QString& name, const QString& value)
{
    const Completer done = makeCompleter();
    // The session id stays in the user model alone: it is written to no setting, on the server or locally.
    if (name == QLatin1String("sessionId")) {
        done->finish();
        return done->future();
    }
    // Finishes the future after a failed write too, since getCookie() and later saves of the same
    // setting may be waiting for it.
    const auto storeLocally = [done, name, value] {
        onSettled(ZVPreferences::set(name, value), QCoreApplication::instance(), [done](QFuture<void> written) {
            try {
                written.waitForFinished();
            } catch (const std::exception& error) {
                qCWarning(lcApplication).noquote() << QString::fromUtf8(error.what());
            }
            done->finish();
        });
    };
    const ZVUserModel* model = user();
    if (!model || model->userId().trimmed().isEmpty() || !isConnected()) {
        storeLocally();
        return done->future();
    }
    // Fixed at the moment of the call. The save may have to wait for an earlier one, and the user
    // model could by then hold someone else's ids.
    const QString userId = model->userId();
    const QString customer = model->realCustomerId();
    const auto write = [this, done, name, value, userId, customer, storeLocally] {
        // Works on a clone of the cached record, which keeps its other fields for the server and
        // leaves the cache untouched until the save has succeeded.
        JsonObjectV2 record = m_settings.contains(name) ? m_settings.value(name).clone() : JsonObjectV2();
        record.put(QStringLiteral("name"), JsonValue(name));
        record.put(QStringLiteral("value"), JsonValue(value));
        record.put(QStringLiteral("customer"), JsonValue(customer));
        record.put(QStringLiteral("user"), JsonValue(userId));
        record.put(QStringLiteral("active"), JsonValue(1));
        onSettled(UserSettingStorage::write(record), this,
            [this, done, name, storeLocally](QFuture<UserSettingStorage::Stored> stored) {
                try {
                    const UserSettingStorage::Stored result = stored.result();
                    // The record as the server stored it replaces the cached one, so the next save
                    // starts from that state. The name in the answer wins; the requested name
                    // serves when the answer has none.
                    keepSetting(result.name.isEmpty() ? name : result.name, result.record.json());
                } catch (...) {
                    qCWarning(lcApplication).noquote() << QStringLiteral("The setting ") + name
                            + QStringLiteral(" was not stored: ") + messageOf(std::current_exception());
                }
                // The locale is also needed before anyone has logged in, when only the local
                // preferences can be read. storeLocally() finishes the future in that case, so it
                // must not be finished here as well.
                if (name == userLocale)
                    storeLocally();
                else
                    done->finish();
            });
    };
    const auto run = [this, write, name] {
        if (!m_settings.isEmpty()) {
            write();
            return;
        }
        // Not getCookie: that one waits for the pending save of the setting, which is this one.
        onSettled(readCookie(name), this, [write, name](QFuture<QString> read) {
            try {
                read.waitForFinished();
            } catch (...) {
                qCDebug(lcApplication).noquote() << QStringLiteral("No setting ") + name + QStringLiteral(" yet: ")
                        + messageOf(std::current_exception());
            }
            write();
        });
    };
    // Saves of one setting go out one after another: each needs the record (and version) the one before stored.
    const QFuture<void> before = m_settingWrites.value(name);
    // The earlier future is taken out before this save's own is put in its place; that forms the
    // queue. With three quick saves of one setting the second waits for the first and the third
    // for the second, while saves of other settings are not held up.
    m_settingWrites.insert(name, done->future());
    // For a setting that has not been saved before, the map gives a default-constructed QFuture,
    // which counts as finished, so the save starts at once.
    if (before.isFinished())
        run();
    else
        onSettled(before, this, [run](QFuture<void>) { run(); });
    return done->future();
}

QFuture<QString> Application::getCookie(const QString& name)
{
    // Until a save of the setting is answered, the cache (and the server) still hold the value before it: a read
    // then waits for that answer and gives what the save stored, or, when it failed, what is still stored.
    const QFuture<void> pending = m_settingWrites.value(name);
    if (pending.isFinished())
        return readCookie(name);
    auto promise = std::make_shared<QPromise<QString>>();
    promise->start();
    // Passes the outcome of the later read on through a second promise, whichever it is: a value,
    // a cancellation or an exception.
    onSettled(pending, this, [this, name, promise](QFuture<void>) {
        onSettled(readCookie(name), this, [promise](QFuture<QString> read) {
            try {
                read.waitForFinished();
                // A cancelled read does not throw and has no result, so the count is tested first;
                // reading a result that is not there would be an error.
                if (read.resultCount() > 0)
                    promise->addResult(read.result());
                else
                    promise->future().cancel();
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        });
    });
    return promise->future();
}

// Like getCookie(), but a setting that does not exist gives an empty optional instead of an
// exception. Other failures still come through as exceptions, so a caller can tell "not stored"
// from "could not be read".
QFuture<std::optional<QString>> Application::findCookie(const QString& name)
{
    // Nobody logged in and no save pending: the local preferences answer, without a failure for a missing one.
    const ZVUserModel* model = user();
    if ((!model || model->userId().trimmed().isEmpty()) && m_settingWrites.value(name).isFinished())
        return ZVPreferences::getString(name);
    auto promise = std::make_shared<QPromise<std::optional<QString>>>();
    promise->start();
    onSettled(getCookie(name), this, [promise](QFuture<QString> read) {
        try {
            read.waitForFinished();
            if (read.resultCount() > 0)
                promise->addResult(std::optional<QString>(read.result()));
            else
                promise->future().cancel();
        } catch (const NothingStoredException&) {
            // Only the exception made for an absent setting is turned into an empty answer.
            promise->addResult(std::optional<QString>());
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return promise->future();
}

// Looks in one place per situation: for a logged-in user the cache and then the server, for nobody
// the local preferences. A failure on the server side does not fall back to the local value. It
// does not look at pending saves, which is the task of getCookie().
QFuture<QString> Application::readCookie(const QString& name)
{
    auto promise = std::make_shared<QPromise<QString>>();
    promise->start();
    const auto complete = [promise](const QString& value) {
        promise->addResult(value);
        promise->finish();
    };
    const auto fail = [promise](const QString& text) {
        promise->setException(std::make_exception_ptr(MessageException(text)));
        promise->finish();
    };
    // A type of its own for a setting that is not there, by which findCookie() tells it from a
    // real failure.
    const auto absent = [promise](const QString& text) {
        promise->setException(std::make_exception_ptr(NothingStoredException(text)));
        promise->finish();
    };
    const ZVUserModel* model = user();
    if (model && !model->userId().trimmed().isEmpty()) {
        // A cached setting is answered without a request, also when its value is empty: an empty
        // text is a stored value and not a missing one.
        if (m_settings.contains(name)) {
            complete(m_settings.value(name).getString(QStringLiteral("value")));
            return promise->future();
        }
        UserSettingPersisterGetUserSettingByNameParameters parameters;
        parameters.user(model->userId());
        parameters.name(name);
        onSettled(Melvane::_singleton().UserSettingPersister().GetUserSettingByName(parameters), this,
            [this, name, complete, fail, absent](QFuture<UserSettingPersisterGetUserSettingByNameResult> answer) {
                try {
                    const JsonObjectV2 record = answer.result().json();
                    // The whole record is cached and not just its value, because setCookie()
                    // builds the next save from it.
                    keepSetting(name, record);
                    complete(record.getString(QStringLiteral("value")));
                } catch (const ErrorResult& error) {
                    // "unavailable" is the server's word for a setting it does not hold.
                    if (error.isUnavailable())
                        absent(messageOf(std::current_exception()));
                    else
                        fail(messageOf(std::current_exception()));
                } catch (...) {
                    fail(messageOf(std::current_exception()));
                }
            });
        return promise->future();
    }
    // The preferences answer with an optional, so a missing key is no failure there; it is turned
    // into the same exception as on the server path, and callers need only one way to handle it.
    onSettled(ZVPreferences::getString(name), QCoreApplication::instance(),
        [complete, fail, absent](QFuture<std::optional<QString>> read) {
            try {
                const std::optional<QString> value = read.result();
                if (value)
                    complete(*value);
                else
                    absent(QString());
            } catch (...) {
                fail(messageOf(std::current_exception()));
            }
        });
    return promise->future();
}
