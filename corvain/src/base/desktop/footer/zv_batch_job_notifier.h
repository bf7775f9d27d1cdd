#pragma once

#include <pkg_core/vo/json_object_v2.h>
#include <pkg_melvane_api/io/vertx_event_bus.h>

#include <QWidget>

#include <optional>

struct WebSocketConnectedEvent;
struct WebSocketDisconnectedEvent;

// Tells the user by an alert when the server's batch processor receives, starts and ends one of the user's own
// jobs. Listens to the processor's job and step pushes from creation, registers them again at every connection and
// drops them when the connection goes and at the end.
class ZVBatchJobNotifier : public QWidget
{
    Q_OBJECT

public:
    explicit ZVBatchJobNotifier(QWidget* parent = nullptr);
    ~ZVBatchJobNotifier() override;

    [[nodiscard]] static QWidget* create(const QString& key, const std::optional<JsonObjectV2>& parameters);

    void _EB_WebSocketConnected(const WebSocketConnectedEvent& event);
    void _EB_WebSocketDisconnected(const WebSocketDisconnectedEvent& event);

private:
    void _doConnect();
    void _doDisconnect();
    // A job push: the alert of its kind when the job is the current user's.
    void _onJob(const VertxPayload& payload, const char* handler, const QString& english, const QString& dutch);

    VertxHandler m_jobCreated;
    VertxHandler m_jobStarted;
    VertxHandler m_jobEnded;
    VertxHandler m_stepStarted;
    VertxHandler m_stepEnded;
    VertxHandler m_stepFailed;
};
