#include "base/desktop/footer/zv_vertx_eventbus_indicator.h"

#include "base/desktop/footer/zv_login_gate.h"
#include "base/desktop/zv_keyed_creator.h"

#include <pkg_core/mixins/zv_tracer_mixin.h>
#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_icons/widgets/zv_icon.h>
#include <pkg_melvane_api/io/local_api_event_bus.h>
#include <pkg_widgets/animations/zv_spinner.h>

#include <QLoggingCategory>
#include <QStackedLayout>

Q_LOGGING_CATEGORY(lcZVVertxEventbusIndicator, "ZVVertxEventbusIndicator", QtWarningMsg)

ZVVertxEventbusIndicator::ZVVertxEventbusIndicator(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vertxEventbusIndicator"));
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_still = new ZVIcon(ZVIcons::vertx, QColor(0xFFDCDCDC), 22);
    m_spinner = new ZVSpinner(ZVIcons::vertx, turnMilliseconds, 22);
    m_stack->addWidget(m_still);
    m_stack->addWidget(m_spinner);
    setFixedSize(22, 22);
    new ZVLoginGate(
        this,
        [this] {
            ZVTracerMixin::trace(lcZVVertxEventbusIndicator(), QStringLiteral("_EB_UserLoggedIn"));
            if (auto* bus = ServiceRegistry::find<LocalApiEventBus>())
                bus->VertxEventBusWaitingEventHandling.OnVertxEventBusWaiting(
                    this, &ZVVertxEventbusIndicator::_EB_VertxEventBusWaiting);
        },
        [this] {
            ZVTracerMixin::trace(lcZVVertxEventbusIndicator(), QStringLiteral("_EB_UserLoggedOut"));
            m_pending = 0;
            m_busy = false;
            redraw();
            if (auto* bus = ServiceRegistry::find<LocalApiEventBus>())
                bus->_disconnect(this, &ZVVertxEventbusIndicator::_EB_VertxEventBusWaiting);
        });
}

QWidget* ZVVertxEventbusIndicator::create(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return zvCreateKeyed<ZVVertxEventbusIndicator>(key, parameters);
}

void ZVVertxEventbusIndicator::_EB_VertxEventBusWaiting(const VertxEventBusWaitingEvent& event)
{
    ZVTracerMixin::trace(lcZVVertxEventbusIndicator());
    m_pending = std::max(0, m_pending + (event.waiting ? 1 : -1));
    m_busy = m_pending > 0;
    redraw();
}

void ZVVertxEventbusIndicator::redraw()
{
    m_stack->setCurrentWidget(m_busy ? static_cast<QWidget*>(m_spinner) : m_still);
}
