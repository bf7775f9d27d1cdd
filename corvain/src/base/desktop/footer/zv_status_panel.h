#pragma once

#include <pkg_core/vo/json_object_v2.h>

#include <QHash>
#include <QMap>
#include <QWidget>

#include <optional>

class ZVLabel;
struct StatusMessageEvent;
struct ZVApplicationActivateEvent;
struct ZVApplicationStoppedEvent;

// The footer's status line: keeps the latest text per application and channel from the status-message events and
// shows the texts of the active application, ordered by channel and joined by ", ", in one line that fades at its
// end, whole in its tooltip. The active application is the applications store's when the panel is made, then each
// activated one; a message for it shows at once, and a stopped application's texts go with it.
class ZVStatusPanel : public QWidget
{
    Q_OBJECT

public:
    explicit ZVStatusPanel(QWidget* parent = nullptr);

    [[nodiscard]] static QWidget* create(const QString& key, const std::optional<JsonObjectV2>& parameters);

    // The width the line asks for at least, and at most to show its whole text; it takes less in a bar without room.
    static constexpr int minimumLineWidth = 120;
    static constexpr int maximumLineWidth = 420;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

    [[nodiscard]] QString message() const { return m_message; }
    [[nodiscard]] std::optional<QString> activeApplication() const { return m_activeApplication; }
    [[nodiscard]] bool holds(const QString& applicationId) const { return m_conversations.contains(applicationId); }

    void _EB_StatusMessage(const StatusMessageEvent& event);
    void _EB_ApplicationActivate(const ZVApplicationActivateEvent& event);
    void _EB_ApplicationStopped(const ZVApplicationStoppedEvent& event);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _updateMessage();
    void updateTooltip();

    // Per application id, the text per channel (a QMap keeps the channels in name order).
    QHash<QString, QMap<QString, QString>> m_conversations;
    std::optional<QString> m_activeApplication;
    QString m_message;
    ZVLabel* m_label = nullptr;
};
