/*
 * Follows the bus's transport and turns it into the three states of the bar. follow() compares the
 * connection with the last known one: a loss starts m_lostTimer, whose timeout may show the lost
 * message, and a return stops it and, if that message was up, shows the back message until
 * m_backTimer ends. Changes of state go through setState(), which sets text and colours before
 * visibility. connectionChanged does not wait for the delay.
 */
#include "widgets/zv_connection_banner.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/io/vertx_event_bus_stomp.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"
#include "pkg_themes/qt/zv_active_theme.h"
#include "pkg_themes/theme/zv_toolkit_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

// The bus is looked up once, here, so it has to be registered before the banner is made. Without
// one the banner counts as neither connected nor logged in and stays hidden.
ZVConnectionBanner::ZVConnectionBanner(QWidget* parent)
    : QWidget(parent)
    , m_bus(ServiceRegistry::find<VertxEventBus>())
    , m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("connectionBanner"));
    setAttribute(Qt::WA_StyledBackground);
    m_label->setObjectName(QStringLiteral("connectionBannerText"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 6, 16, 6);
    layout->addWidget(m_label, 1);
    hide();

    m_lostTimer.setSingleShot(true);
    m_lostTimer.setInterval(lostDelayMs);
    connect(&m_lostTimer, &QTimer::timeout, this, [this] {
        // Asked again at the timeout, because the user may have logged out during the delay.
        if (!isConnected() && isLoggedIn())
            setState(State::lost);
    });
    m_backTimer.setSingleShot(true);
    m_backTimer.setInterval(backDurationMs);
    connect(&m_backTimer, &QTimer::timeout, this, [this] {
        if (m_state == State::back)
            setState(State::hidden);
    });
    if (auto* stomp = qobject_cast<VertxEventBusSTOMP*>(m_bus.data()))
        connect(stomp, &VertxEventBusSTOMP::transportChanged, this, &ZVConnectionBanner::follow);
    connect(&ZVActiveTheme::instance(), &ZVActiveTheme::changed, this, &ZVConnectionBanner::paintState);
    // Set before follow(), so that the first call finds no difference and emits no signal.
    m_connected = isConnected();
    follow();
}

bool ZVConnectionBanner::isConnected() const
{
    return m_bus && VertxEventBusSTOMP::canSend(m_bus);
}

bool ZVConnectionBanner::isLoggedIn() const
{
    const auto* user = ServiceRegistry::find<ZVApiUserModel>();
    // An id of nothing but spaces counts as logged out, and so does a bus that reports
    // isKeptDisconnected().
    return user && !user->userId().trimmed().isEmpty() && m_bus && !m_bus->isKeptDisconnected();
}

void ZVConnectionBanner::follow()
{
    const bool connected = isConnected();
    if (connected != m_connected) {
        m_connected = connected;
        emit connectionChanged(connected);
    }
    if (!connected) {
        m_backTimer.stop();
        // A running timer is not restarted: with further transport changes during a loss, the
        // message still comes 1500 ms after the first.
        if (m_state != State::lost && !m_lostTimer.isActive())
            m_lostTimer.start();
        return;
    }
    m_lostTimer.stop();
    // A connection that returns before the lost message was shown brings no back message either.
    if (m_state == State::lost) {
        setState(State::back);
        m_backTimer.start();
    }
}

void ZVConnectionBanner::setState(State state)
{
    m_state = state;
    paintState();
    setVisible(state != State::hidden);
}

QString ZVConnectionBanner::text() const
{
    const bool dutch = locale().language() == QLocale::Dutch;
    switch (m_state) {
    case State::lost:
        return dutch ? QStringLiteral("De verbinding met de server is verbroken. Opnieuw verbinden…")
                     : QStringLiteral("The connection to the server is lost. Reconnecting…");
    case State::back:
        return dutch ? QStringLiteral("De verbinding met de server is hersteld.")
                     : QStringLiteral("The connection to the server is back.");
    case State::hidden:
        break;
    }
    return {};
}

void ZVConnectionBanner::paintState()
{
    const auto [background, ink] = colors(ZVActiveTheme::theme().colorScheme, m_state);
    setStyleSheet(QStringLiteral("#connectionBanner { background: %1; } #connectionBannerText { color: %2; }")
                      .arg(background.name(), ink.name()));
    m_label->setText(text());
}

std::pair<QColor, QColor> ZVConnectionBanner::colors(const ZVColorScheme& scheme, State state)
{
    if (state == State::lost)
        return { scheme.errorContainer, scheme.onErrorContainer };
    return { scheme.secondaryContainer, scheme.onSecondaryContainer };
}

void ZVConnectionBanner::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        m_label->setText(text());
    QWidget::changeEvent(event);
}
