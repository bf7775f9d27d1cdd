#include "base/desktop/footer/zv_session_keep_alive_handler.h"

#include "base/desktop/zv_keyed_creator.h"
#include "core/io/local_event_bus.h"

#include <pkg_core/mixins/zv_tracer_mixin.h>
#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_icons/widgets/zv_icon.h>
#include <pkg_melvane_api/api/authentication.h>
#include <pkg_melvane_api/api/melvane.h>
#include <pkg_melvane_api/models/zv_api_user_model.h>

#include <QHBoxLayout>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcZVSessionKeepAliveHandler, "ZVSessionKeepAliveHandler", QtWarningMsg)

ZVSessionKeepAliveHandler::ZVSessionKeepAliveHandler(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("sessionKeepAliveHandler"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_dot = new ZVIcon(ZVIcons::radioButtonUnchecked, std::nullopt, 16, this);
    layout->addWidget(m_dot);
    m_timer.start(heartbeatMilliseconds, [this] { _ON_Timer(); });
    if (auto* bus = ServiceRegistry::find<LocalEventBus>()) {
        auto& events = bus->ApplicationEventHandling;
        events.OnApplicationStart(this, &ZVSessionKeepAliveHandler::_EB_ApplicationStart);
        events.OnApplicationStop(this, &ZVSessionKeepAliveHandler::_EB_ApplicationStop);
        events.OnApplicationTabChanged(this, &ZVSessionKeepAliveHandler::_EB_ApplicationTabChanged);
    }
}

QWidget* ZVSessionKeepAliveHandler::create(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return zvCreateKeyed<ZVSessionKeepAliveHandler>(key, parameters);
}

void ZVSessionKeepAliveHandler::_ON_Timer()
{
    m_heartbeat = !m_heartbeat;
    m_dot->setIcon(m_heartbeat ? ZVIcons::radioButtonChecked : ZVIcons::radioButtonUnchecked);
}

void ZVSessionKeepAliveHandler::_EB_ApplicationStart(const ZVApplicationStartEvent&)
{
    _onApplicationEvent("_EB_ApplicationStart");
}

void ZVSessionKeepAliveHandler::_EB_ApplicationStop(const ZVApplicationStopEvent&)
{
    _onApplicationEvent("_EB_ApplicationStop");
}

void ZVSessionKeepAliveHandler::_EB_ApplicationTabChanged(const ZVApplicationTabChangedEvent&)
{
    _onApplicationEvent("_EB_ApplicationTabChanged");
}

void ZVSessionKeepAliveHandler::_onApplicationEvent(const char* name)
{
    ZVTracerMixin::trace(lcZVSessionKeepAliveHandler(), QString::fromLatin1(name));
    if (m_keepAlivePending)
        return;
    m_keepAlivePending = true;
    // A queued call runs after the events still waiting in this run (they are delivered as microtasks).
    QMetaObject::invokeMethod(this, &ZVSessionKeepAliveHandler::_keepAlive, Qt::QueuedConnection);
}

void ZVSessionKeepAliveHandler::_keepAlive()
{
    m_keepAlivePending = false;
    const auto* user = ServiceRegistry::find<ZVApiUserModel>();
    if (!user || user->sessionId().isEmpty())
        return;
    AuthenticationKeepAliveParameters parameters;
    parameters.sessionId(user->sessionId());
    // The answer is not looked at; a failure is not reported.
    static_cast<void>(Melvane::_singleton().Authentication().KeepAlive(parameters));
}
