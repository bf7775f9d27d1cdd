#pragma once

#include "pkg_core/mixins/zv_tracer_mixin.h"
#include "pkg_core/vo/json_object_v2.h"
#include "pkg_melvane_api/services/responses/http_response.h"
#include "pkg_rate_limit/zv_next_turn_call.h"

#include <QColor>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <exception>
#include <optional>
#include <utility>

class ZVApiUserModel;
struct ZVColorScheme;
class ZVDesktopConfigurationModel;
class ZVDialog;
class ZVFlatButton;
class ZVLocaleModel;
class ZVTextInput;

// The dialog through which a user logs in, with a second face for asking a new password by e-mail. It stands on the
// public desktop and never closes itself: a login fills the session user model, and the desktop that follows
// replaces it. The texts typed live in the dialog, so they survive rebuilds, failed attempts and the switch between
// the two forms.
class ZVLoginDialog : public QWidget, private ZVTracerMixin
{
    Q_OBJECT
    Q_PROPERTY(QString key READ key CONSTANT)

public:
    // The wait between a click and its request.
    static constexpr int requestDelayMs = 1000;
    // How long a login or restore waits for the server's answer before it gives up.
    static constexpr int defaultTimeLimitMs = 30000;
    // How long a message bar stays.
    static constexpr int messageDurationMs = 4000;

    explicit ZVLoginDialog(const QString& key = {}, QWidget* parent = nullptr);
    ~ZVLoginDialog() override;

    // The creators of the component registry: the map is not read.
    [[nodiscard]] static QWidget* create(const QString& key);
    [[nodiscard]] static ZVLoginDialog* fromMap(const std::optional<JsonObjectV2>& map, const QString& key);

    [[nodiscard]] QString key() const { return m_key; }

    [[nodiscard]] std::optional<QString> userName() const { return m_userName; }
    [[nodiscard]] std::optional<QString> password() const { return m_password; }
    [[nodiscard]] std::optional<QString> email() const { return m_email; }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] bool isPasswordForgotten() const { return m_passwordForgotten; }

    // The frame of the form now shown.
    [[nodiscard]] ZVDialog* frame() const;

    void setRequestDelay(int ms) { m_delay.setInterval(ms); }
    void setTimeLimit(int ms) { m_timeLimit.setInterval(ms); }
    // Runs from a click until its request goes out.
    [[nodiscard]] QTimer* requestDelayTimer() { return &m_delay; }
    // Runs while a request waits for its answer.
    [[nodiscard]] QTimer* timeLimitTimer() { return &m_timeLimit; }

    enum class MessageKind
    {
        error,
        info
    };
    // The bar and text colours of a message of that kind in the scheme.
    [[nodiscard]] static std::pair<QColor, QColor> messageColors(const ZVColorScheme& scheme, MessageKind kind);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void focusNameField();

    enum class Pending
    {
        none,
        login,
        restore
    };

    // Builds the form that _passwordForgotten asks for, in place of the one shown.
    void build();
    void scheduleBuild();
    QWidget* _renderForLoginProvider();
    QWidget* _renderForBasicAuthentication();
    QWidget* _renderForBasicAuthenticationPasswordForgotten();

    void _ON_Login(ZVDesktopConfigurationModel* configurationModel);
    void _ON_PasswordForgottenClick();
    void _ON_RestorePasswordClick();
    void _ON_RestorePasswordCancelClick();

    void _KT_LoginResponse(ZVDesktopConfigurationModel* configurationModel, const HttpResponse& response);
    // A null error is a refused login.
    void _KT_LoginError(const std::exception_ptr& error);
    void _KT_LoginComplete();
    void _KT_RestorePassword_Result(const HttpResponse& response);
    void _KT_RestorePassword_Error(const std::exception_ptr& error);

    void sendLogin();
    void sendRestore();
    void timeLimitReached();
    void setBusy(bool busy);
    void showMessage(const QString& message, MessageKind kind = MessageKind::error);
    [[nodiscard]] QString connectionOrOther(const std::exception_ptr& error, const QString& other) const;
    [[nodiscard]] bool canRestore() const;
    void updateRestoreButton();

    // The models of the providers above the dialog, else the program's own; found again when the dialog moves.
    void attachModels();
    [[nodiscard]] bool isDutch() const;
    [[nodiscard]] QString localeName() const;
    [[nodiscard]] QString tr2(const char* english, const char* dutch) const;

    QString m_key;
    std::optional<QString> m_userName;
    std::optional<QString> m_password;
    std::optional<QString> m_email;
    bool m_busy = false;
    bool m_passwordForgotten = false;

    QPointer<ZVLocaleModel> m_localeModel;
    QPointer<ZVApiUserModel> m_userModel;
    QPointer<ZVDesktopConfigurationModel> m_configurationModel;
    QList<QMetaObject::Connection> m_modelConnections;

    QPointer<ZVDialog> m_frame;
    QPointer<ZVFlatButton> m_restoreButton;
    ZVNextTurnCall m_buildCall { this, [this] { build(); } };

    QTimer m_delay;
    QTimer m_timeLimit;
    Pending m_pending = Pending::none;
    // Counts requests; an answer of an earlier one (given up at the time limit) is dropped.
    quint64 m_request = 0;
    QPointer<ZVDesktopConfigurationModel> m_loginConfiguration;
};
