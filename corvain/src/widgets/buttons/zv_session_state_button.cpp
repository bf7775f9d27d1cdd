/*
 * Ties a button's enabled state to the login events of the local bus. Both handlers only set one
 * flag and then go through updateEnabled(), which joins that flag with the subclass's own reason,
 * so a login cannot enable a button that its subclass wants disabled. The subscriptions carry
 * names, and the destructor cancels them by those same names.
 */
#include "widgets/buttons/zv_session_state_button.h"

#include "core/io/local_event_bus.h"

#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_melvane_api/models/zv_api_user_model.h>
#include <pkg_vantle_flux/microtasks.h>

ZVSessionStateButton::ZVSessionStateButton(
    const Look& look, std::function<void()> onPressed, bool showLabel, QWidget* parent)
    : ZVLabelledButton(look, { .onPressed = std::move(onPressed), .showLabel = showLabel }, {}, parent)
{
    if (LocalApiEventBus* bus = ServiceRegistry::find<LocalApiEventBus>()) {
        bus->UserEventHandling.OnUserLoggedIn(
            this, "sessionStateLoggedIn", [this](const UserLoggedInEvent&) { _EB_UserLoggedIn(); });
        bus->UserEventHandling.OnUserLoggedOut(
            this, "sessionStateLoggedOut", [this](const UserLoggedOutEvent&) { _EB_UserLoggedOut(); });
    }
    // A login that came before this button was made sends it no event, so the handler is scheduled
    // by hand. It must not run right here: it calls logger(), which is pure virtual until the
    // subclass is constructed. A blank user id counts as not logged in.
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    if (user && !user->userId().trimmed().isEmpty())
        Microtasks::schedule(this, [this] { _EB_UserLoggedIn(); });
}

ZVSessionStateButton::~ZVSessionStateButton()
{
    if (LocalApiEventBus* bus = ServiceRegistry::find<LocalApiEventBus>()) {
        bus->_disconnectNamed(this, "sessionStateLoggedIn");
        bus->_disconnectNamed(this, "sessionStateLoggedOut");
    }
}

void ZVSessionStateButton::_EB_UserLoggedIn()
{
    qCInfo(logger()).noquote() << QString::fromLatin1(metaObject()->className()) + QStringLiteral("._EB_UserLoggedIn");
    m_disabledByLogout = false;
    updateEnabled();
}

void ZVSessionStateButton::_EB_UserLoggedOut()
{
    qCInfo(logger()).noquote() << QString::fromLatin1(metaObject()->className()) + QStringLiteral("._EB_UserLoggedOut");
    m_disabledByLogout = true;
    updateEnabled();
}

void ZVSessionStateButton::updateEnabled()
{
    setDisabledState(m_disabledByLogout || isDisabledBySubclass());
}
