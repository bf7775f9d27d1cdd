/*
 * Sends a login or password-reset request from one of two forms and shows how it ended. A click or
 * Enter marks the dialog busy, notes the wish in m_pending and starts the delay timer, whose
 * timeout sends the request; the answer or the time limit then leads to a result or error handler.
 * m_request numbers the requests, so a late answer is recognised. Change handlers write typed text
 * to members, from which build() fills each new form. A login that succeeds may delete the dialog
 * inside its own handler, so the steps there must keep their order.
 */
#include "base/dialogs/zv_login_dialog.h"

#include "base/desktop/zv_desktop_configuration_model.h"
#include "core/application/application.h"
#include "core/io/local_event_bus.h"
#include "core/models/zv_user_model.h"
#include "core/util/email_validator.h"
#include "widgets/buttons/zv_flat_button.h"
#include "widgets/input/zv_email_input.h"
#include "widgets/input/zv_password_input.h"
#include "widgets/zv_modal_route.h"
#include "widgets/toast/toast_overlay.h"

#include "pkg_core/extensions/core_functions.h"
#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_icons/widgets/zv_icon.h"
#include "pkg_locale/model/zv_locale_model.h"
#include "pkg_locale/widgets/zv_locale_picker.h"
#include "pkg_melvane_api/services/authentication_service.h"
#include "pkg_state_management/zv_provider.h"
#include "pkg_themes/qt/zv_active_theme.h"
#include "pkg_themes/theme/zv_toolkit_theme.h"
#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/dialog/zv_dialog.h"
#include "pkg_widgets/input/zv_text_input.h"
#include "pkg_widgets/misc/zv_focus_group.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFuture>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QVBoxLayout>

#include <typeinfo>
#include <utility>

// The default level is warning: debug and info output in this category stays off until a logging
// rule enables it, while the qCWarning lines below do come out.
Q_LOGGING_CATEGORY(lcZVLoginDialog, "ZVLoginDialog", QtWarningMsg)

namespace {

// The one error of the dialog's own: no answer came within the time limit.
class LoginTimeLimitReached : public std::runtime_error
{
public:
    LoginTimeLimitReached()
        : std::runtime_error("No answer within the time limit")
    { }
};

// Names an error for the trace lines. An exception_ptr cannot be looked into directly, so it is
// rethrown and sorted by type; the last handler takes what is left, so nothing escapes.
QString errorKind(const std::exception_ptr& error)
{
    // A null pointer is how the response handlers report an answer that arrived but was not "ok".
    if (!error)
        return QStringLiteral("refused");
    try {
        std::rethrow_exception(error);
    } catch (const HttpTransportException& transport) {
        // The numeric code is kept in the text, so a code of 1 is traced as "transport error 1".
        return QStringLiteral("transport error ") + QString::number(int(transport.error()));
    } catch (const LoginTimeLimitReached&) {
        // This handler must stand before the std::exception one: LoginTimeLimitReached is a
        // std::runtime_error and would be caught there under its type name instead.
        return QStringLiteral("time limit");
    } catch (const std::exception& other) {
        return QString::fromUtf8(typeid(other).name());
    } catch (...) {
        return QStringLiteral("unknown");
    }
}

// True just for a transport error that itself says the connection was refused; a time limit,
// another exception or a null error gives false.
bool isConnectionRefused(const std::exception_ptr& error)
{
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const HttpTransportException& transport) {
        return transport.isConnectionRefused();
    } catch (...) {
        return false;
    }
}

// No answer came, or the connection broke: nothing about the credentials is known then.
bool isUnanswered(const std::exception_ptr& error)
{
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const HttpTransportException&) {
        // A refused connection lands here too, so a caller that wants to tell the two apart has to
        // ask isConnectionRefused() first.
        return true;
    } catch (const LoginTimeLimitReached&) {
        return true;
    } catch (...) {
        return false;
    }
}

// The decoded body when it is a JSON object, else nothing.
std::optional<JsonObjectV2> bodyObject(const HttpResponse& response)
{
    const QString text = response.text().trimmed();
    // Both tests come before the parse. Text that fails either one gives nullopt, which
    // isStatusOk() turns into false, so such an answer is handled as a refusal.
    if (!looksLikeJsonObject(text) || !isJsonParsable(text))
        return std::nullopt;
    return JsonObjectV2::fromJsonString(text);
}

// Holds for a body whose "status" is exactly "ok"; no body, no such key, or "OK" in capitals all
// count as failure.
bool isStatusOk(const std::optional<JsonObjectV2>& body)
{
    return body && body->containsKey(QStringLiteral("status"))
        && body->getString(QStringLiteral("status")) == QLatin1String("ok");
}

// Returned without a parent: the layout it is added to hands it to the widget that owns that
// layout.
QWidget* spacer(int height)
{
    auto* space = new QWidget;
    space->setFixedHeight(height);
    return space;
}

// Both forms and footerRow() use this width, so a change here keeps the footer row in step with
// the frame.
constexpr int loginDialogWidth = 320;
// The footer bar's padding on either side.
constexpr int footerPadding = 20;

// The footer's row: leading at the left, trailing at the right. The footer packs its buttons at the right, so the
// row spans all of the footer's width itself.
QWidget* footerRow(QWidget* leading, QWidget* trailing)
{
    auto* row = new QWidget;
    // With the present constants this is 320 - 2 * 20 = 280 pixels.
    row->setMinimumWidth(loginDialogWidth - 2 * footerPadding);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(leading);
    layout->addStretch(1);
    layout->addWidget(trailing);
    return row;
}

// Puts the children below one another without margin or spacing, so the gaps in a form are exactly
// the spacer() heights passed among the children. The box becomes the parent of the children.
QWidget* stackedColumn(const QList<QWidget*>& children)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QWidget* child : children)
        layout->addWidget(child);
    return box;
}

} // namespace

ZVLoginDialog::ZVLoginDialog(const QString& key, QWidget* parent)
    : QWidget(parent)
    , m_key(key)
{
    setObjectName(QStringLiteral("loginDialog"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignCenter);

    m_delay.setObjectName(QStringLiteral("loginRequestDelay"));
    m_delay.setSingleShot(true);
    m_delay.setInterval(requestDelayMs);
    // What to send is decided when the delay ends, from m_pending at that moment; with
    // Pending::none the timeout does nothing.
    connect(&m_delay, &QTimer::timeout, this, [this] {
        if (m_pending == Pending::login)
            sendLogin();
        else if (m_pending == Pending::restore)
            sendRestore();
    });
    m_timeLimit.setObjectName(QStringLiteral("loginTimeLimit"));
    m_timeLimit.setSingleShot(true);
    m_timeLimit.setInterval(defaultTimeLimitMs);
    connect(&m_timeLimit, &QTimer::timeout, this, &ZVLoginDialog::timeLimitReached);

    // The models must be found before the first build, which reads the locale model for its texts
    // and for the language picker. No frame exists yet, so attachModels() does not ask for a
    // second build here.
    attachModels();
    build();
}

ZVLoginDialog::~ZVLoginDialog() = default;

ZVDialog* ZVLoginDialog::frame() const
{
    return m_frame;
}

QWidget* ZVLoginDialog::create(const QString& key)
{
    return fromMap(std::nullopt, key);
}

ZVLoginDialog* ZVLoginDialog::fromMap(const std::optional<JsonObjectV2>&, const QString& key)
{
    return new ZVLoginDialog(key);
}

bool ZVLoginDialog::event(QEvent* event)
{
    // Qt delivers this event once the new parent is in place, so the providers are looked up among
    // the new ancestors.
    if (event->type() == QEvent::ParentChange)
        attachModels();
    return QWidget::event(event);
}

// The focus call is queued, so it runs after the show has been handled, and Qt drops it if the
// dialog is destroyed before then.
void ZVLoginDialog::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The user starts typing the name at once, after start and after every logout.
    QMetaObject::invokeMethod(this, &ZVLoginDialog::focusNameField, Qt::QueuedConnection);
}

// Leaves the focus alone when it is already somewhere in the form, so a user who has moved on to
// the password is not pulled back. With a route open it waits for that one to close and then runs
// afresh, repeating both tests.
void ZVLoginDialog::focusNameField()
{
    // The window's own focus widget, which it keeps also while no window manager makes it the active one.
    if (!m_frame || m_frame->isAncestorOf(window()->focusWidget()))
        return;
    // A message over the window (the session that ended) keeps the keys until it is closed; the name field has them
    // after.
    const QList<ZVModalRoute*> routes = ZVModalRoute::openRoutes(window());
    if (!routes.isEmpty()) {
        connect(routes.constLast(), &ZVModalRoute::closed, this, &ZVLoginDialog::focusNameField);
        return;
    }
    if (auto* field = m_frame->findChild<ZVTextInput*>(QStringLiteral("userNameField")))
        field->editor()->setFocus(Qt::OtherFocusReason);
}

// Looks for each model among the providers above the dialog first. Locale and user fall back to
// the service registry; the configuration has no fallback and stays null when no provider offers
// it.
void ZVLoginDialog::attachModels()
{
    auto* locale = ZVProvider<ZVLocaleModel>::maybeOf(this);
    if (!locale)
        locale = ServiceRegistry::find<ZVLocaleModel>();
    ZVApiUserModel* user = ZVProvider<ZVUserModel>::maybeOf(this);
    if (!user)
        user = ServiceRegistry::find<ZVApiUserModel>();
    auto* configuration = ZVProvider<ZVDesktopConfigurationModel>::maybeOf(this);
    // With the same three models nothing is touched, so a move that changes none of them neither
    // doubles the connections nor rebuilds the form.
    if (locale == m_localeModel && user == m_userModel && configuration == m_configurationModel)
        return;

    // Without this, a model that was replaced but still lives would go on asking for rebuilds.
    for (const QMetaObject::Connection& connection : std::as_const(m_modelConnections))
        disconnect(connection);
    m_modelConnections.clear();
    // Has to be worked out before m_localeModel is overwritten on the next line; afterwards the
    // two would compare equal.
    const bool languageChanged = locale != m_localeModel;
    m_localeModel = locale;
    m_userModel = user;
    m_configurationModel = configuration;
    if (m_localeModel)
        m_modelConnections << connect(m_localeModel, &ZVChangeNotifier::changed, this, &ZVLoginDialog::scheduleBuild);
    // The restore form follows the user and the configuration.
    if (m_userModel)
        m_modelConnections << connect(m_userModel, &ZVApiUserModel::changed, this, [this] {
            // While the login form shows, a change of the user model is ignored.
            if (m_passwordForgotten)
                scheduleBuild();
        });
    if (m_configurationModel)
        m_modelConnections << connect(m_configurationModel, &ZVChangeNotifier::changed, this, [this] {
            if (m_passwordForgotten)
                scheduleBuild();
        });
    if (languageChanged && m_frame)
        scheduleBuild();
}

// The name is used both for choosing the texts and as an argument of the reset request. Without a
// model the default QLocale decides by language alone, so Belgian Dutch also gives nl_NL and a
// French one gives en_US.
QString ZVLoginDialog::localeName() const
{
    if (m_localeModel)
        return m_localeModel->locale();
    return QLocale().language() == QLocale::Dutch ? QStringLiteral("nl_NL") : QStringLiteral("en_US");
}

bool ZVLoginDialog::isDutch() const
{
    // An exact match: a locale name other than nl_NL gets the English texts.
    return localeName() == QLatin1String("nl_NL");
}

// Chooses at the moment of the call. The forms therefore pass labels as functions that call this,
// while messages are given as the text in the language of that moment.
QString ZVLoginDialog::tr2(const char* english, const char* dutch) const
{
    return QString::fromUtf8(isDutch() ? dutch : english);
}

// A rebuild asked for while a control of the frame is still handling its own signal (the locale picker) must not
// delete that control under it.
void ZVLoginDialog::scheduleBuild()
{
    m_buildCall.request();
}

// Replaces the current frame with a new one made from the members, then restores what lives in the
// widgets themselves: the busy state and the focus.
void ZVLoginDialog::build()
{
    // The control that has the keys, known by its own name or that of the field around it: the name field's editor
    // has none of its own.
    QString focusedName;
    if (m_frame && m_frame->isAncestorOf(focusWidget())) {
        // Climbs from the focused widget to the first one with a name and stops at the frame. From
        // the unnamed editor of the name field this arrives at "userNameField".
        for (const QWidget* widget = focusWidget(); widget != m_frame && focusedName.isEmpty();
             widget = widget->parentWidget())
            focusedName = widget->objectName();
    }
    if (m_frame) {
        // deleteLater() leaves the old frame alive until control is back in the event loop, so it
        // is hidden at once to keep two forms from showing together.
        m_frame->hide();
        m_frame->deleteLater();
    }
    // The cast relies on both render methods returning a ZVDialog; a new form must do the same.
    m_frame = static_cast<ZVDialog*>(_renderForLoginProvider());
    layout()->addWidget(m_frame);
    // Shown now, not in the layout's next turn: a window that is made active meanwhile (the display's answer to a
    // popup's close, without a window manager) hands the keys only to a focus widget that shows, else to its first
    // control.
    m_frame->show();
    // The new frame knows nothing of a request under way, so a language change during a login
    // would otherwise lose the busy state.
    m_frame->setBusy(m_busy);
    if (!focusedName.isEmpty()) {
        // The focus stays on its control; the one that switched forms (forgotten, cancel) leads to the first field.
        QWidget* again = m_frame->findChild<QWidget*>(focusedName);
        // The search covers the new frame alone. "forgotPasswordButton", for example, does not
        // exist in the restore form, so after that click the focus goes to the name field.
        if (!again) {
            if (auto* field = m_frame->findChild<ZVTextInput*>(QStringLiteral("userNameField")))
                again = field->editor();
        }
        if (again)
            again->setFocus();
    }
}

QWidget* ZVLoginDialog::_renderForLoginProvider()
{
    return m_passwordForgotten ? _renderForBasicAuthenticationPasswordForgotten() : _renderForBasicAuthentication();
}

QWidget* ZVLoginDialog::_renderForBasicAuthentication()
{
    const auto userNameLabel = [this] { return tr2("Username", "Gebruikersnaam"); };
    const auto passwordLabel = [this] { return tr2("Password", "Wachtwoord"); };
    // Reads m_configurationModel when the login is fired, not when the form is built, so a model
    // attached in between is the one used.
    const auto login = [this] { _ON_Login(m_configurationModel); };

    ZVTextInput::Options userNameOptions;
    userNameOptions.value = m_userName.value_or(QString());
    userNameOptions.autofillHints = { QStringLiteral("username") };
    // The text is stored as typed, without trimming, and sendLogin() sends it in that form.
    userNameOptions.onChanged = [this](const QString& text) { m_userName = text; };
    userNameOptions.onSubmitted = login;
    auto* userNameField = new ZVTextInput(userNameLabel, userNameLabel, userNameOptions);
    userNameField->setObjectName(QStringLiteral("userNameField"));

    ZVPasswordInput::Options passwordOptions;
    passwordOptions.defaultValue = m_password.value_or(QString());
    passwordOptions.label = passwordLabel;
    passwordOptions.hint = passwordLabel;
    passwordOptions.autofillHints = { QStringLiteral("password") };
    passwordOptions.showBorder = true;
    passwordOptions.onChanged = [this](const QString& text) { m_password = text; };
    passwordOptions.onSubmitted = login;
    auto* password = new ZVPasswordInput(passwordOptions);
    password->input()->setObjectName(QStringLiteral("passwordField"));

    auto* forgotten = new ZVFlatButton([this] { return tr2("Forgot password?", "Wachtwoord vergeten?"); },
        [this] { _ON_PasswordForgottenClick(); }, { .italic = true, .fontSize = 12 });
    forgotten->setObjectName(QStringLiteral("forgotPasswordButton"));
    auto* forgottenRow = new QWidget;
    auto* forgottenLayout = new QHBoxLayout(forgottenRow);
    forgottenLayout->setContentsMargins(0, 0, 0, 0);
    forgottenLayout->addStretch(1);
    forgottenLayout->addWidget(forgotten);

    auto* fields = stackedColumn({ userNameField, spacer(40), password, spacer(10), forgottenRow });
    auto* body = new ZVDialogBody({ new ZVFocusGroup(fields) });

    // footerRow() needs a widget on the left; without a locale model an empty one takes the
    // picker's place.
    QWidget* picker = m_localeModel ? static_cast<QWidget*>(new ZVLocalePicker(m_localeModel, false)) : new QWidget;
    picker->setObjectName(QStringLiteral("localePicker"));
    // The user picks the language before typing: the keys go to the name field at once, not after the form is made
    // again in the new language.
    if (auto* box = qobject_cast<QComboBox*>(picker)) {
        // activated comes from a choice by the user, not from an index set in code, so making the
        // form does not move the focus. With the field as context, the connection ends when the
        // field is deleted.
        connect(box, &QComboBox::activated, userNameField,
            [userNameField] { userNameField->setFocus(Qt::OtherFocusReason); });
    }
    auto* loginButton = new ZVFlatButton([this] { return tr2("Login", "Inloggen"); }, login, { .uppercase = true });
    loginButton->setObjectName(QStringLiteral("loginButton"));
    auto* footer = new ZVDialogFooter({ footerRow(picker, loginButton) });

    auto* header = new ZVDialogHeader([this] { return tr2("Login", "Inloggen"); });
    auto* frame = new ZVDialog(loginDialogWidth, 360, { header, body, footer });
    frame->setObjectName(QStringLiteral("loginForm"));
    return frame;
}

QWidget* ZVLoginDialog::_renderForBasicAuthenticationPasswordForgotten()
{
    const auto userNameLabel = [this] { return tr2("Username", "Gebruikersnaam"); };
    const auto emailLabel = [] { return QStringLiteral("E-Mail"); };
    // Enter does what the Restore button does, and nothing while it is disabled.
    const auto restore = [this] {
        if (canRestore())
            _ON_RestorePasswordClick();
    };

    ZVTextInput::Options userNameOptions;
    userNameOptions.value = m_userName.value_or(QString());
    // The member has to be set first, because updateRestoreButton() judges the members and not the
    // field.
    userNameOptions.onChanged = [this](const QString& text) {
        m_userName = text;
        updateRestoreButton();
    };
    userNameOptions.onSubmitted = restore;
    auto* userNameField = new ZVTextInput(userNameLabel, userNameLabel, userNameOptions);
    userNameField->setObjectName(QStringLiteral("userNameField"));

    ZVEmailInput::Options emailOptions;
    emailOptions.defaultValue = m_email.value_or(QString());
    emailOptions.label = emailLabel;
    emailOptions.hint = emailLabel;
    emailOptions.onChanged = [this](const QString& text) {
        m_email = text;
        updateRestoreButton();
    };
    emailOptions.onSubmitted = restore;
    auto* email = new ZVEmailInput(emailOptions);
    email->input()->setObjectName(QStringLiteral("emailField"));

    auto* body = new ZVDialogBody({ new ZVFocusGroup(stackedColumn({ userNameField, spacer(20), email })) });

    ZVIconButton::Options cancelOptions;
    cancelOptions.label = [this] { return tr2("Cancel", "Annuleren"); };
    cancelOptions.uppercase = true;
    auto* cancel = new ZVIconButton(
        ZVIcons::close, [this] { _ON_RestorePasswordCancelClick(); }, cancelOptions);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    auto* restoreButton
        = new ZVFlatButton([this] { return tr2("Restore", "Herstellen"); }, restore, { .uppercase = true });
    restoreButton->setObjectName(QStringLiteral("restoreButton"));
    // A guarded pointer: once the restore form is deleted it becomes null and
    // updateRestoreButton() does nothing.
    m_restoreButton = restoreButton;
    auto* footer = new ZVDialogFooter({ footerRow(cancel, restoreButton) });

    auto* header = new ZVDialogHeader([this] { return tr2("Restore password", "Wachtwoord herstellen"); });
    auto* frame = new ZVDialog(loginDialogWidth, 340, { header, body, footer });
    frame->setObjectName(QStringLiteral("restoreForm"));
    frame->setEscapeButton(cancel);
    // The change handlers run on edits, so the starting state is set here, after m_restoreButton
    // is known. With no e-mail address yet, the button starts disabled.
    updateRestoreButton();
    return frame;
}

// Needs a name that is more than blanks and an e-mail address the validator accepts. A name of
// three spaces trims to nothing and gives false whatever the address is.
bool ZVLoginDialog::canRestore() const
{
    const QString email = m_email.value_or(QString()).trimmed();
    return !m_userName.value_or(QString()).trimmed().isEmpty() && !email.isEmpty() && EmailValidator::validate(email);
}

void ZVLoginDialog::updateRestoreButton()
{
    if (m_restoreButton)
        m_restoreButton->setDisabledState(!canRestore());
}

// The flag is kept apart from the frame so that build() can pass it on to the next one.
void ZVLoginDialog::setBusy(bool busy)
{
    m_busy = busy;
    if (m_frame)
        m_frame->setBusy(busy);
}

// Sends nothing itself: it reserves the dialog for one request and leaves the sending to the delay
// timer. Empty fields are not stopped here; a field never touched goes out as an empty string.
void ZVLoginDialog::_ON_Login(ZVDesktopConfigurationModel* configurationModel)
{
    trace(lcZVLoginDialog());
    // Enter and the button both lead here; one request at a time.
    if (m_busy)
        return;
    setBusy(true);
    m_pending = Pending::login;
    // Held as a guarded pointer through the delay and the wait for the answer, so a configuration
    // deleted meanwhile reads as null.
    m_loginConfiguration = configurationModel;
    m_delay.start();
}

void ZVLoginDialog::sendLogin()
{
    const quint64 request = ++m_request;
    // The limit counts from the sending, not from the click. With the defaults a user waits at
    // most about 1000 + 30000 ms, or 31 seconds, for an outcome.
    m_timeLimit.start();
    QPointer<ZVLoginDialog> self(this);
    guarded(this, AuthenticationService::doLogin(m_userName.value_or(QString()), m_password.value_or(QString())))
        .then([self, request](QFuture<HttpResponse> answer) {
            // The answer counts only if the dialog still exists, no later number was given out and
            // a login is still awaited. The test of self must come first, as the other two read
            // members.
            if (!self || request != self->m_request || self->m_pending != Pending::login)
                return;
            self->m_timeLimit.stop();
            self->m_pending = Pending::none;
            try {
                // The continuation receives the future rather than its value, so a failed request
                // gets here too; result() then rethrows its exception into the handler below.
                self->_KT_LoginResponse(self->m_loginConfiguration, answer.result());
            } catch (...) {
                // A login that succeeded may have replaced the dialog already.
                if (self)
                    self->_KT_LoginError(std::current_exception());
            }
            // Asked again because the response handler may have led to the deletion of the dialog.
            if (self)
                self->_KT_LoginComplete();
        });
}

// Takes a refusal to _KT_LoginError() and a success to the application. It does not clear the busy
// state; its caller does so through _KT_LoginComplete() if the dialog is still there.
void ZVLoginDialog::_KT_LoginResponse(ZVDesktopConfigurationModel* configurationModel, const HttpResponse& response)
{
    trace(lcZVLoginDialog());
    const std::optional<JsonObjectV2> body = bodyObject(response);
    if (!isStatusOk(body)) {
        // Null stands for an answer that was not "ok" and leads to the message about valid
        // credentials.
        _KT_LoginError(nullptr);
        return;
    }
    const JsonObjectV2 result = body->getObject(QStringLiteral("result"));
    const QString sessionId = result.getString(QStringLiteral("sessionId"));
    const QString customer = result.getString(QStringLiteral("customer"));
    const QString customerName = result.getString(QStringLiteral("customerName"));
    const QString user = result.getString(QStringLiteral("user"));
    // The name as typed, copied while the dialog surely exists; "user" above is the value from the
    // server's answer, and both are passed on.
    const QString userName = m_userName.value_or(QString());

    // Filling the user model moves the client to the logged-in state, which may delete this dialog: what follows
    // keeps its own copies.
    QPointer<ZVDesktopConfigurationModel> configuration(configurationModel);
    auto* localBus = ServiceRegistry::find<LocalApiEventBus>();
    auto* application = ServiceRegistry::find<Application>();
    if (!application) {
        qCWarning(lcZVLoginDialog) << "No application to log in to";
        _KT_LoginError(nullptr);
        return;
    }
    // From here on only locals may be used, since members could belong to a deleted dialog. The
    // login event is fired after this call and before the configuration is loaded.
    application->doAuthenticate(customer, customerName, sessionId, user, userName);

    if (localBus)
        localBus->UserEventHandling.FireUserLoggedIn();
    if (configuration)
        (void)configuration->loadConfig(customerName);
    else
        qCWarning(lcZVLoginDialog) << "No desktop configuration to load";
}

// Shows the message and leaves the dialog busy; _KT_LoginComplete() has to follow, as it does in
// sendLogin() and timeLimitReached().
void ZVLoginDialog::_KT_LoginError(const std::exception_ptr& error)
{
    trace(lcZVLoginDialog(), errorKind(error));
    showMessage(connectionOrOther(error, tr2("Supply valid credentials...", "Voer valide inlog gegevens in...")));
}

void ZVLoginDialog::_KT_LoginComplete()
{
    trace(lcZVLoginDialog());
    setBusy(false);
}

void ZVLoginDialog::_ON_PasswordForgottenClick()
{
    trace(lcZVLoginDialog());
    setBusy(false);
    // The typed name is left in m_userName, so the restore form opens with it filled in.
    m_passwordForgotten = true;
    scheduleBuild();
}

void ZVLoginDialog::_ON_RestorePasswordCancelClick()
{
    trace(lcZVLoginDialog());
    setBusy(false);
    // Cancelling forgets the address, while name and password stay and reappear in the login form.
    m_email = QString();
    m_passwordForgotten = false;
    scheduleBuild();
}

// Does not check the fields: the form's restore function asks canRestore() before it comes here.
void ZVLoginDialog::_ON_RestorePasswordClick()
{
    trace(lcZVLoginDialog());
    if (m_busy)
        return;
    setBusy(true);
    m_pending = Pending::restore;
    m_delay.start();
}

void ZVLoginDialog::sendRestore()
{
    // Logins and restores draw from the same counter, so one number identifies a request of either
    // kind.
    const quint64 request = ++m_request;
    m_timeLimit.start();
    QPointer<ZVLoginDialog> self(this);
    guarded(this,
        AuthenticationService::doResetPassword(
            m_userName.value_or(QString()), m_email.value_or(QString()), localeName()))
        .then([self, request](QFuture<HttpResponse> answer) {
            if (!self || request != self->m_request || self->m_pending != Pending::restore)
                return;
            self->m_timeLimit.stop();
            self->m_pending = Pending::none;
            try {
                self->_KT_RestorePassword_Result(answer.result());
            } catch (...) {
                self->_KT_RestorePassword_Error(std::current_exception());
            }
        });
}

// On success the user is told and the dialog goes back to the login form; an answer that is not
// "ok" goes to the error handler and the restore form stays.
void ZVLoginDialog::_KT_RestorePassword_Result(const HttpResponse& response)
{
    trace(lcZVLoginDialog());
    if (!isStatusOk(bodyObject(response))) {
        _KT_RestorePassword_Error(nullptr);
        return;
    }
    if (auto* localBus = ServiceRegistry::find<LocalApiEventBus>()) {
        localBus->ErrorEventHandling.FireInfo(
            tr2("A new password is emailed to ", "Een nieuw wachtwoord is u toegezonden naar ")
            + m_email.value_or(QString()));
    }
    showMessage(tr2("A new password is emailed to ", "Een nieuw wachtwoord is u toegezonden naar ")
            + m_email.value_or(QString()),
        MessageKind::info);
    setBusy(false);
    m_passwordForgotten = false;
    // Cleared after both messages are made, because each of them reads the address from m_email.
    m_email = QString();
    scheduleBuild();
}

// Unlike the login's error handler, this one clears the busy state itself. The form and its texts
// stay, so the user can correct them and try again.
void ZVLoginDialog::_KT_RestorePassword_Error(const std::exception_ptr& error)
{
    trace(lcZVLoginDialog(), errorKind(error));
    setBusy(false);
    showMessage(
        connectionOrOther(error, tr2("Supply valid restore credentials...", "Voer valide herstel gegevens in...")));
}

void ZVLoginDialog::timeLimitReached()
{
    // Takes the pending kind and clears it in one step, so the dialog is no longer waiting when
    // the handlers below run.
    const Pending pending = std::exchange(m_pending, Pending::none);
    // The late answer, if one still comes, is dropped.
    ++m_request;
    const std::exception_ptr error = std::make_exception_ptr(LoginTimeLimitReached());
    if (pending == Pending::login) {
        _KT_LoginError(error);
        // The login path needs this second call to end the busy state; the restore handler does
        // that on its own.
        _KT_LoginComplete();
    } else if (pending == Pending::restore) {
        _KT_RestorePassword_Error(error);
    }
}

QString ZVLoginDialog::connectionOrOther(const std::exception_ptr& error, const QString& other) const
{
    // Must be asked before isUnanswered(), which is also true for a refused connection and would
    // hide this more exact message. A null error passes both tests and gets the caller's text.
    if (isConnectionRefused(error))
        return tr2("Connection refused (server is down?)", "Verbinding  geweigerd (server onbereikbaar?)");
    // Told as wrong credentials, a server that never answered sends the user to retype a good password.
    if (isUnanswered(error))
        return tr2(
            "The server does not answer (try again later)", "De server antwoordt niet (probeer het later opnieuw)");
    return other;
}

void ZVLoginDialog::showMessage(const QString& message, MessageKind kind)
{
    // Without an overlay to show it in, the message goes to the log as a warning instead of being
    // lost.
    ToastOverlay* overlay = ToastOverlay::of(this);
    if (!overlay) {
        qCWarning(lcZVLoginDialog).noquote() << QStringLiteral("No window to show the message: ") + message;
        return;
    }
    const auto [background, ink] = messageColors(ZVActiveTheme::theme().colorScheme, kind);
    auto* row = new QWidget;
    row->setObjectName(kind == MessageKind::error ? QStringLiteral("snackBar") : QStringLiteral("infoBar"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    layout->addWidget(new ZVIcon(kind == MessageKind::error ? ZVIcons::error : ZVIcons::info, ink, 24));
    auto* text = new QLabel;
    text->setObjectName(kind == MessageKind::error ? QStringLiteral("snackBarText") : QStringLiteral("infoBarText"));
    // The message can contain the e-mail address as typed, so characters such as < and & must
    // appear literally and not be read as markup.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setText(message);
    QPalette palette = text->palette();
    palette.setColor(QPalette::WindowText, ink);
    text->setPalette(palette);
    // The colour is set here as well as in the palette because a style sheet inherited from above
    // can override the palette, while the label's own sheet takes precedence over it.
    text->setStyleSheet(QStringLiteral("color: %1;").arg(ink.name()));
    layout->addWidget(text, 1);

    ToastOverlay::Options options;
    options.position = ToastOverlay::Position::Bottom;
    options.offset = 0;
    options.durationMs = messageDurationMs;
    options.background = background;
    options.foreground = ink;
    overlay->showWidget(row, options);
}

// The bar's colour comes first and the text's second; showMessage() unpacks the pair in that
// order.
std::pair<QColor, QColor> ZVLoginDialog::messageColors(const ZVColorScheme& scheme, MessageKind kind)
{
    // Opaque theme pairs, so the text stays readable on the bar in every edition, light or dark.
    if (kind == MessageKind::error)
        return { scheme.error, scheme.onError };
    return { scheme.inverseSurface, scheme.onInverseSurface };
}
