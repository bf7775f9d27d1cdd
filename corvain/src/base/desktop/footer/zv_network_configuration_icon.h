#pragma once

#include <pkg_core/vo/json_object_v2.h>

#include <QElapsedTimer>
#include <QWidget>

#include <optional>

class ZVIcon;
struct MailQueueEvent;
struct WebSocketConnectedEvent;
struct WebSocketDisconnectedEvent;

// The connection mode: the services icon green while the client talks over the WebSocket, red in REST mode, with
// both addresses in its tooltip. It redraws whenever the connection comes or goes in another mode and, while a
// user is logged in, when the mail-queue count changes.
class ZVNetworkConfigurationIcon : public QWidget
{
    Q_OBJECT

public:
    static constexpr int longPressMilliseconds = 500;

    explicit ZVNetworkConfigurationIcon(QWidget* parent = nullptr);

    [[nodiscard]] static QWidget* create(const QString& key, const std::optional<JsonObjectV2>& parameters);
    // The two tooltip lines for the given addresses and mode.
    [[nodiscard]] static QString tooltipFor(const QString& restUrl, const QString& socketUrl, bool rest, bool dutch);

    [[nodiscard]] bool showsRestMode() const { return m_restMode; }
    [[nodiscard]] QColor color() const;
    [[nodiscard]] QString tooltip() const;
    [[nodiscard]] int redrawCount() const { return m_redraws; }

    void _EB_MailQueue(const MailQueueEvent& event);
    void _EB_WebSocketConnected(const WebSocketConnectedEvent& event);
    void _EB_WebSocketDisconnected(const WebSocketDisconnectedEvent& event);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void redraw();
    void redrawOnModeChange();

    qint64 m_mailQueueCount = 0;
    bool m_restMode = false;
    int m_redraws = 0;
    ZVIcon* m_icon = nullptr;
    QElapsedTimer m_press;
};
