#pragma once

#include "base/desktop/footer/zv_periodic_timer.h"

#include <pkg_core/vo/json_object_v2.h>

#include <QWidget>

#include <optional>

class ZVIcon;
struct ZVApplicationStartEvent;
struct ZVApplicationStopEvent;
struct ZVApplicationTabChangedEvent;

// The heartbeat dot, which changes every 5 seconds and sends nothing, and the session's keep-alive: one call to
// the server per user action on the applications. Opening a tab fires a start and a tab change, closing the active
// one a stop and a tab change; the events of one action arrive in one run of the event loop, so they are taken
// together and answered with one call once that run has ended.
class ZVSessionKeepAliveHandler : public QWidget
{
    Q_OBJECT

public:
    static constexpr int heartbeatMilliseconds = 5000;

    explicit ZVSessionKeepAliveHandler(QWidget* parent = nullptr);

    [[nodiscard]] static QWidget* create(const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] bool heartbeat() const { return m_heartbeat; }

    void _EB_ApplicationStart(const ZVApplicationStartEvent& event);
    void _EB_ApplicationStop(const ZVApplicationStopEvent& event);
    void _EB_ApplicationTabChanged(const ZVApplicationTabChangedEvent& event);

private:
    void _ON_Timer();
    void _onApplicationEvent(const char* name);
    void _keepAlive();

    bool m_heartbeat = false;
    bool m_keepAlivePending = false;
    ZVIcon* m_dot = nullptr;
    ZVPeriodicTimer m_timer;
};
