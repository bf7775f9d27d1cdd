#pragma once

#include "base/desktop/footer/zv_footer_message_icon.h"
#include "core/enums/notification_severity.h"
#include "widgets/toast/toast_overlay.h"

#include <pkg_core/enums/error_severity.h>
#include <pkg_core/vo/json_object_v2.h>

#include <QList>
#include <QLoggingCategory>

#include <optional>

class LinkableElement;
struct AlertEvent;
struct PopupNotificationEvent;

Q_DECLARE_LOGGING_CATEGORY(lcZVNotifications)

// The footer component that shows alerts and popup notifications as toasts for 6 seconds each, and in its icon
// the severity of the newest toast still on screen. A notification whose detail is a "file://" link gets a
// clickable link, which opens the file only when this run saved it. A long press plays a test sequence.
class ZVNotifications : public ZVFooterMessageIcon
{
    Q_OBJECT

public:
    static constexpr int toastMs = 6000;
    static constexpr int topOffset = 75;

    explicit ZVNotifications(const QString& key = QString(), QWidget* parent = nullptr);
    ~ZVNotifications() override;

    [[nodiscard]] static QWidget* create(const QString& key, const std::optional<JsonObjectV2>& parameters);
    [[nodiscard]] static ZVNotifications* fromMap(const QString& key);

    // The severities of the toasts on screen in the order shown, after the none that is always first.
    [[nodiscard]] const QList<NotificationSeverity>& severities() const { return m_severities; }

    void _EB_Alert(const AlertEvent& event);
    void _EB_Notification(const PopupNotificationEvent& event);

    // ":." and ":," become ":", then ".." becomes ".".
    [[nodiscard]] static QString tidy(QString text);
    // The popup severity whose icon and colour a notification severity shares: fatal as error, none as info.
    [[nodiscard]] static ErrorSeverity shownAs(NotificationSeverity severity);
    // Toast background: the popups' colours, fatal in pure red, none black at 87 %.
    [[nodiscard]] static QColor severityColor(NotificationSeverity severity);
    [[nodiscard]] static ZVIcons severityIcon(NotificationSeverity severity);
    // A click on a link of a file notification: opens the notification's own path (its detail without "file:/",
    // as it stands) when that is a file saved in this run; anything else opens nothing.
    static void openLink(const QString& detail, const LinkableElement& link);

    // The test sequence: six messages two seconds apart, on the default timer source.
    void _ON_LongPress() override;

protected:
    [[nodiscard]] Look look() const override;

private:
    void showToast(QWidget* content, NotificationSeverity severity, ToastOverlay::Options options);
    [[nodiscard]] ToastOverlay* overlay() const;

    QList<NotificationSeverity> m_severities { NotificationSeverity::none };
};
