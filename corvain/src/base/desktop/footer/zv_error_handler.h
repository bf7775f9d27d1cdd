#pragma once

#include "base/desktop/footer/zv_footer_message_icon.h"

#include <pkg_core/enums/error_severity.h>
#include <pkg_core/vo/json_object_v2.h>
#include <pkg_melvane_api/io/local_api_events.h>

#include <QList>
#include <QLoggingCategory>
#include <QPointer>

#include <optional>

class MelvaneText;
class ZVModalRoute;

Q_DECLARE_LOGGING_CATEGORY(lcZVErrorHandler)

// The footer component that shows every message of the error and connection groups of the local event bus as a
// popup over the window, and the severity of the latest in its icon. Popups stack; a reconnect attempt, a failed
// reconnect and a new connection close the ones about the connection itself, which are stale by then, while one that
// tells how the user's own work ended stays until the user closes it. A long press plays a test sequence.
class ZVErrorHandler : public ZVFooterMessageIcon
{
    Q_OBJECT

public:
    explicit ZVErrorHandler(const QString& key = QString(), QWidget* parent = nullptr);
    ~ZVErrorHandler() override;

    [[nodiscard]] static QWidget* create(const QString& key, const std::optional<JsonObjectV2>& parameters);
    [[nodiscard]] static ZVErrorHandler* fromMap(const QString& key);

    [[nodiscard]] ErrorSeverity severity() const { return m_severity; }
    // The popups this handler opened that are still open, oldest first.
    [[nodiscard]] QList<ZVModalRoute*> openPopups() const;

    void _EB_Ok(const SimpleOkEvent& event);
    void _EB_Info(const SimpleInfoEvent& event);
    void _EB_Warning(const SimpleWarningEvent& event);
    void _EB_Error(const SimpleErrorEvent& event);
    void _EB_FatalError(const FatalErrorEvent& event);
    void _EB_AccessDeniedError(const AccessDeniedErrorEvent& event);
    void _EB_FirewallError(const FirewallErrorEvent& event);
    void _EB_WebSocketConnected(const WebSocketConnectedEvent& event);
    void _EB_WebSocketReconnectAttempt(const WebSocketReconnectAttemptEvent& event);
    void _EB_WebSocketReconnectFailed(const WebSocketReconnectFailedEvent& event);
    void _EB_WebSocketDisconnectedFromAnotherSession(const WebSocketDisconnectedFromAnotherSessionEvent& event);
    void _EB_WebSocketDisconnectedFromInactiveSession(const WebSocketDisconnectedFromInactiveSessionEvent& event);

    // Closes the popups this handler opened about the connection, each by its own handle; the others, and whatever
    // lies above them, stay.
    void _closeConnectionPopups();

    // The cleaning of a message, in the order applied.
    [[nodiscard]] static QString _doRemoveJavaExceptions(const QString& text);
    [[nodiscard]] static QString _doSimplifyErrorMessage(const QString& text, const MelvaneText& texts);
    [[nodiscard]] static QString _doConvertIfJson(const QString& text);
    [[nodiscard]] static QString cleaned(const QString& text, const MelvaneText& texts);

    // The test sequence: fourteen messages two seconds apart, on the default timer source.
    void _ON_LongPress() override;

protected:
    [[nodiscard]] Look look() const override;

private:
    struct Popup
    {
        ErrorSeverity severity;
        QString titleEn;
        QString titleNl;
        QString message;
        std::optional<QString> details {};
        bool closeFirst = false;
        bool aboutConnection = false;
        bool barrierDismissible = true;
        bool firewallHeader = false;
    };

    // A popup this handler opened and still holds open, with whether it is about the connection itself.
    struct OpenPopup
    {
        QPointer<ZVModalRoute> route;
        bool aboutConnection = false;
    };

    void show(const Popup& popup);
    [[nodiscard]] const MelvaneText& texts() const;
    // The reason a forced logout gives, followed by the edits it took away unsaved.
    [[nodiscard]] QString withLostEdits(const QString& reason) const;
    [[nodiscard]] QString clean(const QString& text) const;

    ErrorSeverity m_severity = ErrorSeverity::ok;
    QList<OpenPopup> m_openPopups;
};
