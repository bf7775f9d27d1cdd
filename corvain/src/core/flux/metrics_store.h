#pragma once

#include "pkg_core/vo/json_object_v2.h"
#include "pkg_melvane_api/io/vertx_event_bus.h"
#include "pkg_vantle_flux/zv_action.h"
#include "pkg_vantle_flux/zv_store.h"

#include <QFuture>
#include <QLoggingCategory>
#include <QPointer>
#include <QString>
#include <QTimer>

struct WebSocketConnectedEvent;
struct WebSocketDisconnectedEvent;

// The actions of a metrics store: a push payload, the answer of its request (handled exactly like a push), clear.
// Both carry the JSON object of the payload or answer.
class MetricsActions
{
public:
    ZVAction<JsonObjectV2> addPayload;
    ZVAction<JsonObjectV2> addResult;
    ZVAction<> clear;
};

// What the machine, event-bus and disk-space metrics stores share: they follow the connection, empty their data and
// ask for a first value on every connect, live on the server's pushes, and poll every 5 s in REST mode. Every
// notification reaches the watchers (no throttle).
class MetricsStore : public ZVStore
{
    Q_OBJECT

public:
    static constexpr int pollMilliseconds = 5000;

    MetricsActions actions;

    // ". <name>" and "<name>   is empty: true|false".
    void dumpStatistics() const;
    [[nodiscard]] virtual bool isEmpty() const = 0;
    [[nodiscard]] bool isPolling() const { return m_pollTimer && m_pollTimer->isActive(); }

    void _doConnect();
    void _doDisconnect();

protected:
    MetricsStore(const QLoggingCategory& logger, QString statisticsName, QObject* parent);
    // Binds the actions, subscribes to the connection events and connects once; the last step of a subclass's
    // constructor, since it calls the subclass's overrides.
    void start();

    [[nodiscard]] const QLoggingCategory& logger() const { return m_logger; }

    virtual void _addPayload(const JsonObjectV2& payload) = 0;
    virtual void _doClear() = 0;
    // The answer of the store's request, as JSON.
    [[nodiscard]] virtual QFuture<JsonObjectV2> request() = 0;
    virtual void registerPush(const VertxHandler& handler) = 0;
    virtual void unregisterPush(const VertxHandler& handler) = 0;

private:
    void _addResult(const JsonObjectV2& result) { _addPayload(result); }
    void sendRequest();
    void _EB_WebSocketConnected(const WebSocketConnectedEvent& event);
    void _EB_WebSocketDisconnected(const WebSocketDisconnectedEvent& event);

    const QLoggingCategory& m_logger;
    QString m_statisticsName;
    VertxHandler m_pushHandler;
    QPointer<QTimer> m_pollTimer;
};
