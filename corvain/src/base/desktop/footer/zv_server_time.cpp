#include "base/desktop/footer/zv_server_time.h"

#include "pkg_core/extensions/guarded_future.h"

#include "base/desktop/footer/zv_login_gate.h"
#include "base/desktop/zv_keyed_creator.h"
#include "core/io/local_event_bus.h"

#include <pkg_core_vantle/enums/view_type.h>
#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_melvane_api/api/melvane.h>
#include <pkg_melvane_api/api/server_time.h>
#include <pkg_melvane_api/stubs/i_configuration.h>
#include <pkg_widgets/display/zv_label.h>

#include <QHBoxLayout>

namespace {

bool serverTimeRestMode()
{
    const auto* configuration = ServiceRegistry::find<IConfiguration>();
    return configuration && configuration->useRestForSocket();
}

} // namespace

ZVServerTime::ZVServerTime(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("serverTime"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_label = new ZVLabel([this] { return m_time; }, ViewType::form, {}, this);
    layout->addWidget(m_label);
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->WebSocketEventHandling.OnWebSocketConnected(this, &ZVServerTime::_EB_WebSocketConnected);
    m_gate = new ZVLoginGate(
        this, [this] { _startListening(); }, [this] { _stopListening(); });
}

QWidget* ZVServerTime::create(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return zvCreateKeyed<ZVServerTime>(key, parameters);
}

void ZVServerTime::_startListening()
{
    ++m_generation;
    m_polling = serverTimeRestMode();
    if (m_polling) {
        m_timer.start(pollMilliseconds, [this] { poll(); });
        return;
    }
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->ServerTimeEventHandling.OnServerTime(this, &ZVServerTime::_EB_ServerTime);
}

void ZVServerTime::_stopListening()
{
    // What runs is stopped, whatever the mode is meanwhile.
    m_timer.stop();
    m_polling = false;
    m_inFlight = false;
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->_disconnect(this, &ZVServerTime::_EB_ServerTime);
}

void ZVServerTime::_EB_WebSocketConnected(const WebSocketConnectedEvent&)
{
    if (m_gate->isListening() && m_polling != serverTimeRestMode()) {
        _stopListening();
        _startListening();
    }
}

void ZVServerTime::_EB_ServerTime(const ServerTimeEvent& event)
{
    if (event.time != m_time)
        setTime(event.time);
}

void ZVServerTime::poll()
{
    if (m_inFlight)
        return;
    m_inFlight = true;
    const int generation = m_generation;
    guarded(this, Melvane::_singleton().ServerTime().GetServerTime(ServerTimeGetServerTimeParameters()))
        .then([this, generation](const ServerTimeGetServerTimeResult& result) {
            if (generation != m_generation)
                return;
            m_inFlight = false;
            setTime(result.time());
        })
        .onFailed([this, generation] {
            // The last time stays; the next tick asks again.
            if (generation == m_generation)
                m_inFlight = false;
        });
}

void ZVServerTime::setTime(const QString& time)
{
    m_time = time;
    m_label->refresh();
}
