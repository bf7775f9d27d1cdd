/*
 * Runs the life cycle of a metrics store: on connect it clears the data, registers for pushes and
 * requests a first value; on disconnect it stops polling and unregisters. Pushes and answers enter
 * through actions, so the subclass's handling and the notification follow in the same way for
 * both.
 */
#include "core/flux/metrics_store.h"

#include "core/mixins/zv_error_handling_mixin.h"
#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core/mixins/zv_tracer_mixin.h"
#include "pkg_core_vantle/flux/zv_flux_store_trigger_extension.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/io/local_api_event_bus.h"
#include "pkg_melvane_api/stubs/i_configuration.h"

namespace {

bool useRestForSocket()
{
    // Without a registered configuration the answer is false, and no polling takes place.
    const auto* configuration = ServiceRegistry::find<IConfiguration>();
    return configuration && configuration->useRestForSocket();
}

} // namespace

MetricsStore::MetricsStore(const QLoggingCategory& logger, QString statisticsName, QObject* parent)
    : ZVStore(parent)
    , m_logger(logger)
    , m_statisticsName(std::move(statisticsName))
{
    // Made once and kept, so that registering and unregistering use the same handler. The QPointer
    // drops a push that arrives after the store is destroyed.
    m_pushHandler
        = makeVertxHandler([self = QPointer<MetricsStore>(this)](const VertxPayload& payload, const VertxReply&) {
              if (self)
                  self->actions.addPayload.call(payload.body);
          });
}

void MetricsStore::start()
{
    using ZVFluxStoreTriggerExtension::triggerOnActionV2;
    // Bound before _doConnect, so that the first push or answer already finds its listener.
    triggerOnActionV2(this, actions.addPayload, [this](const JsonObjectV2& payload) { _addPayload(payload); });
    triggerOnActionV2(this, actions.addResult, [this](const JsonObjectV2& result) { _addResult(result); });
    triggerOnActionV2(this, actions.clear, [this] { _doClear(); });
    if (auto* bus = ServiceRegistry::find<LocalApiEventBus>()) {
        bus->WebSocketEventHandling.OnWebSocketConnected(this, &MetricsStore::_EB_WebSocketConnected);
        bus->WebSocketEventHandling.OnWebSocketDisconnected(this, &MetricsStore::_EB_WebSocketDisconnected);
    }
    _doConnect();
}

void MetricsStore::dumpStatistics() const
{
    qDebug().noquote() << QStringLiteral(". ") + m_statisticsName;
    qDebug().noquote() << QStringLiteral("%1   is empty: %2")
                              .arg(m_statisticsName, isEmpty() ? QStringLiteral("true") : QStringLiteral("false"));
}

void MetricsStore::_doConnect()
{
    ZVTracerMixin::trace(m_logger);
    _doClear();
    // Registered before the request goes out, so that a push sent in the meantime is not missed.
    registerPush(m_pushHandler);
    sendRequest();
    trigger();
    if (useRestForSocket() && !m_pollTimer) {
        m_pollTimer = new QTimer(this);
        m_pollTimer->setInterval(pollMilliseconds);
        connect(m_pollTimer, &QTimer::timeout, this, &MetricsStore::sendRequest);
        m_pollTimer->start();
    }
}

void MetricsStore::_doDisconnect()
{
    ZVTracerMixin::trace(m_logger);
    if (m_pollTimer) {
        m_pollTimer->stop();
        m_pollTimer->deleteLater();
        // Reset at once, because deleteLater leaves the timer alive for a while and _doConnect
        // would take it for a running one and create none.
        m_pollTimer = nullptr;
    }
    unregisterPush(m_pushHandler);
}

void MetricsStore::sendRequest()
{
    // A request while the bus is closed would fail at once with an error that nobody should see (before login):
    // it is not sent, as the server would not answer it either.
    const VertxEventBus* bus = Melvane::eventBus();
    if (!bus || !bus->isOpen())
        return;
    guarded(this, request()).then([this](QFuture<JsonObjectV2> answer) {
        try {
            // For a failed request result() throws here, which leads to the report below and
            // leaves the data unchanged.
            actions.addResult.call(answer.result());
        } catch (...) {
            ZVErrorHandlingMixin::doReportErrorResult(std::current_exception());
        }
    });
}

void MetricsStore::_EB_WebSocketConnected(const WebSocketConnectedEvent&)
{
    // start() has already connected once, so the earlier registration and timer are taken down
    // first; otherwise the handler would be registered twice.
    _doDisconnect();
    if (Melvane::isKeptDisconnected())
        return;
    _doConnect();
}

void MetricsStore::_EB_WebSocketDisconnected(const WebSocketDisconnectedEvent&)
{
    // The data stays readable while disconnected; the next _doConnect clears it.
    _doDisconnect();
}
