/*
 * Shows by which route the client talks to the server. m_restMode is a snapshot of the configured
 * mode, taken at creation and in redraw(), and both colour and tooltip use it. WebSocket events
 * redraw only when the live mode differs from the snapshot; mail-queue events redraw on a new
 * count and so refresh the snapshot as well. A long press is measured at the release and only
 * logged.
 */
#include "base/desktop/footer/zv_network_configuration_icon.h"

#include "base/desktop/footer/zv_footer_texts.h"
#include "base/desktop/footer/zv_login_gate.h"
#include "base/desktop/header/zv_network_configuration.h"
#include "base/desktop/zv_keyed_creator.h"
#include "core/io/local_event_bus.h"

#include <pkg_core/mixins/zv_tracer_mixin.h>
#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_icons/widgets/zv_icon.h>
#include <pkg_melvane_api/stubs/i_configuration.h>
#include <pkg_widgets/display/zv_tooltip.h>

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QMouseEvent>

Q_LOGGING_CATEGORY(lcZVNetworkConfigurationIcon, "ZVNetworkConfigurationIcon", QtWarningMsg)

namespace {

bool restMode()
{
    // Without a configuration the mode counts as WebSocket.
    const auto* configuration = ServiceRegistry::find<IConfiguration>();
    return configuration && configuration->useRestForSocket();
}

} // namespace

// m_restMode is set before the body runs because color() reads it when the icon is made.
ZVNetworkConfigurationIcon::ZVNetworkConfigurationIcon(QWidget* parent)
    : QWidget(parent)
    , m_restMode(restMode())
{
    setObjectName(QStringLiteral("networkConfigurationIcon"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_icon = new ZVIcon(ZVIcons::services, color(), 24, this);
    layout->addWidget(m_icon);
    ZVTooltip::install(this, [this] { return tooltip(); });
    // These two subscriptions lie outside the login gate, so the mode is followed while nobody is
    // logged in too.
    if (auto* bus = ServiceRegistry::find<LocalEventBus>()) {
        bus->WebSocketEventHandling.OnWebSocketConnected(this, &ZVNetworkConfigurationIcon::_EB_WebSocketConnected);
        bus->WebSocketEventHandling.OnWebSocketDisconnected(
            this, &ZVNetworkConfigurationIcon::_EB_WebSocketDisconnected);
    }
    new ZVLoginGate(
        this,
        [this] {
            ZVTracerMixin::trace(lcZVNetworkConfigurationIcon(), QStringLiteral("_startListening"));
            if (auto* bus = ServiceRegistry::find<LocalEventBus>())
                bus->MailQueueEventHandling.OnMailQueue(this, &ZVNetworkConfigurationIcon::_EB_MailQueue);
        },
        [this] {
            ZVTracerMixin::trace(lcZVNetworkConfigurationIcon(), QStringLiteral("_stopListening"));
            if (auto* bus = ServiceRegistry::find<LocalEventBus>())
                bus->_disconnect(this, &ZVNetworkConfigurationIcon::_EB_MailQueue);
        });
}

QWidget* ZVNetworkConfigurationIcon::create(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return zvCreateKeyed<ZVNetworkConfigurationIcon>(key, parameters);
}

QString ZVNetworkConfigurationIcon::tooltipFor(const QString& restUrl, const QString& socketUrl, bool rest, bool dutch)
{
    // In REST mode socketUrl is not used: the second line then tells that the eventbus can't be
    // reached instead of giving an address.
    const QString second = !rest
        ? QStringLiteral("Vert.x eventbus: ") + ZVNetworkConfiguration::socketAddress(socketUrl)
        : dutch ? QStringLiteral("Eventbus onbereikbaar")
                : QStringLiteral("Eventbus blocked by firewall");
    return QStringLiteral("Web-services: ") + restUrl + QLatin1Char('\n') + second;
}

QColor ZVNetworkConfigurationIcon::color() const
{
    return m_restMode ? QColor(0xFFFF0000) : QColor(0xFF198754);
}

QString ZVNetworkConfigurationIcon::tooltip() const
{
    // The addresses are read afresh, but the mode is the one last drawn, so the text fits the
    // colour of the icon. Without a configuration the tooltip is empty.
    const auto* configuration = ServiceRegistry::find<IConfiguration>();
    if (!configuration)
        return {};
    return tooltipFor(configuration->restUrl(), configuration->socketUrl(), m_restMode, ZVFooterTexts::isDutch(this));
}

void ZVNetworkConfigurationIcon::_EB_MailQueue(const MailQueueEvent& event)
{
    ZVTracerMixin::trace(lcZVNetworkConfigurationIcon());
    if (event.count == m_mailQueueCount)
        return;
    m_mailQueueCount = event.count;
    redraw();
}

void ZVNetworkConfigurationIcon::_EB_WebSocketConnected(const WebSocketConnectedEvent&)
{
    redrawOnModeChange();
}

void ZVNetworkConfigurationIcon::_EB_WebSocketDisconnected(const WebSocketDisconnectedEvent&)
{
    redrawOnModeChange();
}

void ZVNetworkConfigurationIcon::redrawOnModeChange()
{
    // A connection that drops and returns with the mode still the same costs no redraw.
    if (restMode() != m_restMode)
        redraw();
}

void ZVNetworkConfigurationIcon::redraw()
{
    ++m_redraws;
    m_restMode = restMode();
    m_icon->setColor(color());
}

void ZVNetworkConfigurationIcon::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_press.start();
    QWidget::mousePressEvent(event);
}

void ZVNetworkConfigurationIcon::mouseReleaseEvent(QMouseEvent* event)
{
    // The timer is invalid when no left press came first, and elapsed() has no meaning then. A
    // release after 499 ms is no long press, one after 500 ms is.
    if (event->button() == Qt::LeftButton && m_press.isValid() && m_press.elapsed() >= longPressMilliseconds)
        qCInfo(lcZVNetworkConfigurationIcon) << "Long press";
    // The release of any button ends the measurement: left down, right released at 200 ms and left
    // released at 700 ms gives no long press.
    m_press.invalidate();
    QWidget::mouseReleaseEvent(event);
}
