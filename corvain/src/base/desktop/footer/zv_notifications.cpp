/*
 * Turns alert and notification events from the bus into toasts and lets the footer icon follow
 * them. Both handlers build a content widget and give it to showToast, which adds the severity to
 * m_severities and takes it out again when the toast is dismissed; look() draws the last entry.
 * The handlers stay subscribed for the widget's whole life, so toasts do not depend on a login,
 * while the icon does.
 */
#include "base/desktop/footer/zv_notifications.h"

#include "base/desktop/footer/zv_file_linkifier.h"
#include "core/io/file_io.h"
#include "core/io/local_event_bus.h"
#include "l10n/melvane_text.h"
#include "pkg_core/extensions/guarded_future.h"
#include "widgets/zv_popup.h"
#include "widgets/zv_wrapping_label.h"

#include <pkg_core_vantle/channels/message_channel.h>
#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_core_vantle/utils/zv_clipboard.h>
#include <pkg_core_vantle/utils/zv_file_open.h>
#include <pkg_icons/widgets/zv_icon.h>
#include <pkg_themes/qt/zv_active_theme.h>

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcZVNotifications, "ZVNotifications")

namespace {

LocalEventBus* notificationsBus()
{
    return ServiceRegistry::find<LocalEventBus>();
}

QLabel* whiteText(const QString& text, const QString& name)
{
    // A long word, a link or a chat's number, wraps within the toast as well.
    auto* label = new ZVWrappingLabel(text);
    label->setObjectName(name);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

// The copy icon of an alert toast: 18 high, white at 70 %.
class CopyIcon : public QAbstractButton
{
public:
    CopyIcon()
    {
        setObjectName(QStringLiteral("toastCopy"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        // The 18-high icon is drawn at (2, 2), which leaves 2 on each side: 2 + 18 + 2 = 22.
        setFixedSize(22, 22);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QImage image = ZVIcon::render(ZVIcons::copy, QColor(255, 255, 255, 179), 18, devicePixelRatioF());
        painter.drawImage(QRectF(2, 2, 18, 18), image);
        if (hasFocus()) {
            painter.setPen(QPen(QColor(255, 255, 255, 179), 1, Qt::DotLine));
            // One less each way, since a pen of width 1 draws the right and bottom lines one pixel
            // beyond the rectangle.
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
};

} // namespace

ZVNotifications::ZVNotifications(const QString& key, QWidget* parent)
    : ZVFooterMessageIcon(
        [this] { return MelvaneText::of(this).isDutch() ? QStringLiteral("Berichten") : QStringLiteral("Messages"); },
        parent)
{
    setObjectName(key.isEmpty() ? QStringLiteral("notifications") : key);
    if (LocalEventBus* events = notificationsBus()) {
        events->AlertEventHandling.OnAlert(this, &ZVNotifications::_EB_Alert);
        events->PopupNotificationEventHandling.OnNotification(this, &ZVNotifications::_EB_Notification);
    }
    // The first draw, which the base constructor can't do because look() belongs to this class.
    // m_severities must hold an entry by now.
    redraw();
}

ZVNotifications::~ZVNotifications()
{
    // Done here, while the members that the handlers use still exist.
    if (LocalEventBus* events = notificationsBus()) {
        events->_disconnect(this, &ZVNotifications::_EB_Alert);
        events->_disconnect(this, &ZVNotifications::_EB_Notification);
    }
}

QWidget* ZVNotifications::create(const QString& key, const std::optional<JsonObjectV2>&)
{
    return fromMap(key);
}

ZVNotifications* ZVNotifications::fromMap(const QString& key)
{
    return new ZVNotifications(key);
}

// Mends the punctuation where a message meets the joining comma: "Saved:" followed by a comma and
// two line breaks keeps the colon and the breaks but loses the comma.
QString ZVNotifications::tidy(QString text)
{
    text.replace(QStringLiteral(":."), QStringLiteral(":"));
    text.replace(QStringLiteral(":,"), QStringLiteral(":"));
    text.replace(QStringLiteral(".."), QStringLiteral("."));
    return text;
}

ErrorSeverity ZVNotifications::shownAs(NotificationSeverity severity)
{
    // There is no default label, so a compiler can warn when a new enumerator has no case.
    switch (severity) {
    case NotificationSeverity::warning:
        return ErrorSeverity::warning;
    case NotificationSeverity::error:
    case NotificationSeverity::fatal:
        return ErrorSeverity::error;
    case NotificationSeverity::ok:
        return ErrorSeverity::ok;
    case NotificationSeverity::info:
    case NotificationSeverity::none:
        break;
    }
    return ErrorSeverity::info;
}

QColor ZVNotifications::severityColor(NotificationSeverity severity)
{
    // Fatal and none come first because shownAs would merge them with error and info.
    if (severity == NotificationSeverity::fatal)
        return QColor::fromRgba(0xFFFF0000);
    // fromRgba keeps the alpha of 0xDD, 221 of 255; the QColor constructor for an RGB value would
    // make the colour opaque.
    if (severity == NotificationSeverity::none)
        return QColor::fromRgba(0xDD000000);
    return ZVPopup::severityColor(shownAs(severity));
}

ZVIcons ZVNotifications::severityIcon(NotificationSeverity severity)
{
    // Fatal thus has the icon of error and differs from it by colour only.
    return ZVPopup::severityIcon(shownAs(severity));
}

ZVFooterMessageIcon::Look ZVNotifications::look() const
{
    // last() needs a list that is not empty. showToast removes entries from index 1 on, so entry 0
    // stays.
    const NotificationSeverity last = m_severities.last();
    return { severityIcon(last),
        last == NotificationSeverity::none ? ZVActiveTheme::theme().colorScheme.onSurface : severityColor(last) };
}

ToastOverlay* ZVNotifications::overlay() const
{
    if (ToastOverlay* found = ToastOverlay::of(this))
        return found;
    return window() ? window()->findChild<ToastOverlay*>() : nullptr;
}

void ZVNotifications::showToast(QWidget* content, NotificationSeverity severity, ToastOverlay::Options options)
{
    ToastOverlay* toasts = overlay();
    if (!toasts) {
        qCWarning(lcZVNotifications) << "No toast layer: the message is not shown";
        // showToast takes over the content, which has no parent yet, so it is freed here.
        // m_severities is left alone, and the icon does not stand for a toast that was not shown.
        delete content;
        return;
    }
    m_severities.append(severity);
    redraw();
    // Set for every toast, over whatever was passed in; callers choose only the position, the
    // offset and whether it takes input.
    options.durationMs = toastMs;
    options.background = severityColor(severity);
    options.foreground = Qt::white;
    options.cornerRadius = 5;
    QWidget* toast = content ? toasts->showWidget(content, options) : nullptr;
    // The signal comes for other toasts of the layer too, so each connection remembers its own.
    // The connection outlives its toast; the QPointer then turns null and can't match a later
    // widget at the same address.
    QPointer<QWidget> shown(toast);
    connect(toasts, &ToastOverlay::toastDismissed, this, [this, shown, severity](QWidget* gone) {
        if (gone != shown.data())
            return;
        // With [first, warning, error], dismissing the warning leaves [first, error] and the icon
        // stays on error; dismissing the error as well leaves [first].
        m_severities.removeAt(m_severities.indexOf(severity, 1));
        redraw();
    });
}

void ZVNotifications::_EB_Alert(const AlertEvent& event)
{
    qCInfo(lcZVNotifications) << "_EB_Alert";
    if (event.clipboardText.isEmpty()) {
        showToast(whiteText(event.message, QStringLiteral("toastText")), event.severity, {});
        return;
    }
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    layout->addWidget(whiteText(event.message, QStringLiteral("toastText")), 1);
    auto* copy = new CopyIcon;
    layout->addWidget(copy, 0, Qt::AlignVCenter);
    // Copied for the click, which comes after the event reference has ended. The language is fixed
    // here too, so the callbacks need no widget.
    const QString message = event.message;
    const bool dutch = MelvaneText::of(this).isDutch();
    // The context is qApp, not the toast or this widget, so the copying does not depend on either
    // being alive when the clipboard answers.
    connect(copy, &QAbstractButton::clicked, qApp, [message, dutch] {
        guarded(qApp, ZVClipboard::setText(message))
            .then([dutch] {
                if (LocalEventBus* events = notificationsBus())
                    events->AlertEventHandling.FireAlert(
                        dutch ? QStringLiteral("Gekopieerd") : QStringLiteral("Copied"));
            })
            .onFailed([](const MessageChannelError& error) {
                qCWarning(lcZVNotifications).noquote() << "copying failed:" << error.toString();
            });
    });
    ToastOverlay::Options options;
    options.position = ToastOverlay::Position::Top;
    options.offset = topOffset;
    options.acceptsInput = true;
    showToast(row, event.severity, options);
}

void ZVNotifications::_EB_Notification(const PopupNotificationEvent& event)
{
    qCInfo(lcZVNotifications) << "_EB_Notification";
    // Both slashes are needed at the very start: "file:/C:/a.pdf", or a path further on in the
    // detail, takes the plain route below.
    if (!event.detail.isEmpty() && event.detail.startsWith(QStringLiteral("file://"))) {
        auto* column = new QWidget;
        column->setObjectName(QStringLiteral("linkToast"));
        auto* layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(whiteText(tidy(event.message + QStringLiteral(",\n\n")), QStringLiteral("toastText")));
        QString detail = event.detail;
        detail.replace(QLatin1Char(' '), QStringLiteral("%20"));
        const ZVFileLinkifier linkifier;
        // The click gets the detail with its real blanks, because the url of the link has "%20" in
        // their place.
        const QString original = event.detail;
        layout->addWidget(new ZVLinkText(
            linkify(detail, { &linkifier }), [original](const LinkableElement& link) { openLink(original, link); },
            Qt::white, Qt::white));
        ToastOverlay::Options options;
        options.position = ToastOverlay::Position::Center;
        options.acceptsInput = true;
        showToast(column, event.severity, options);
        return;
    }
    QString detail = event.detail;
    // Drops the first "file:/", 6 characters: "Saved as file:/C:/a.pdf" becomes "Saved as
    // C:/a.pdf".
    const qsizetype scheme = detail.indexOf(QStringLiteral("file:/"));
    if (scheme >= 0)
        detail.remove(scheme, 6);
    ToastOverlay::Options options;
    options.position = ToastOverlay::Position::Top;
    options.offset = topOffset;
    showToast(whiteText(tidy(event.message + QStringLiteral(",\n\n") + detail), QStringLiteral("toastText")),
        event.severity, options);
}

void ZVNotifications::openLink(const QString& detail, const LinkableElement& link)
{
    qCInfo(lcZVNotifications).noquote() << "open link" << link.url();
    if (!link.url().startsWith(QStringLiteral("fil"), Qt::CaseInsensitive)) {
        qCWarning(lcZVNotifications).noquote() << "Not a file link, not opened:" << link.url();
        return;
    }
    QString path = detail;
    if (path.startsWith(QStringLiteral("file:/")))
        path.remove(0, 6);
    if (!FileIo::instance().isSavedFile(path)) {
        qCWarning(lcZVNotifications).noquote() << "Not a file saved by this program, not opened:" << path;
        return;
    }
    // Opening can fail in two ways, by a result whose type is not "done" or by a channel error;
    // both are only logged.
    guarded(qApp, ZVFileOpen::open(path))
        .then([path](const ZVFileOpenResult& result) {
            if (result.type != QLatin1String("done"))
                qCWarning(lcZVNotifications).noquote() << "cannot open" << path << result.type << result.message;
        })
        .onFailed([](const MessageChannelError& error) {
            qCWarning(lcZVNotifications).noquote() << "cannot open:" << error.toString();
        });
}

void ZVNotifications::_ON_LongPress()
{
    qCInfo(lcZVNotifications) << "_ON_LongPress";
    // Each step holds its own copy of the message, as it runs seconds after this method has
    // returned.
    const auto alert = [](int seconds, const QString& message) {
        return Step(seconds, [message] {
            if (LocalEventBus* events = notificationsBus())
                events->AlertEventHandling.FireAlert(message);
        });
    };
    const auto notification = [](int seconds, const QString& message, NotificationSeverity severity) {
        return Step(seconds, [message, severity] {
            if (LocalEventBus* events = notificationsBus())
                events->PopupNotificationEventHandling.FirePopupNotification(
                    message, QStringLiteral("detail"), severity);
        });
    };
    // All timers start now, so the seconds count from the long press and not from the step before.
    // The detail has no file scheme, so the step at 4 takes the plain route and shows "TEST:
    // warning," above an empty line and "detail".
    playSequence({
        alert(2, QStringLiteral("TEST: alert!")),
        notification(4, QStringLiteral("TEST: warning"), NotificationSeverity::warning),
        notification(6, QStringLiteral("TEST: info"), NotificationSeverity::info),
        notification(8, QStringLiteral("TEST: error"), NotificationSeverity::error),
        notification(10, QStringLiteral("TEST: fatal"), NotificationSeverity::fatal),
        alert(12, QStringLiteral("TEST: ok!")),
    });
}
