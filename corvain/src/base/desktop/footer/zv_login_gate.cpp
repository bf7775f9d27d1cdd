/*
 * Turns the login state and the login events into paired calls of two callbacks. m_listening is
 * the only state that changes, and a callback runs only when the flag does.
 */
#include "base/desktop/footer/zv_login_gate.h"

#include <pkg_core/extensions/string_extension.h>
#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_melvane_api/io/local_api_event_bus.h>
#include <pkg_melvane_api/models/zv_api_user_model.h>

ZVLoginGate::ZVLoginGate(QObject* owner, std::function<void()> onStart, std::function<void()> onStop)
    : QObject(owner)
    , m_start(std::move(onStart))
    , m_stop(std::move(onStop))
{
    if (auto* bus = ServiceRegistry::find<LocalApiEventBus>()) {
        bus->UserEventHandling.OnUserLoggedIn(this, &ZVLoginGate::_EB_UserLoggedIn);
        bus->UserEventHandling.OnUserLoggedOut(this, &ZVLoginGate::_EB_UserLoggedOut);
    }
    // The start callback can run inside this constructor, so an owner creates its gate after
    // everything the callback uses.
    if (isLoggedIn())
        start();
}

bool ZVLoginGate::isLoggedIn()
{
    const auto* user = ServiceRegistry::find<ZVApiUserModel>();
    return user && StringExtension::isNotBlank(user->userId());
}

void ZVLoginGate::_EB_UserLoggedIn(const UserLoggedInEvent&)
{
    start();
}

void ZVLoginGate::_EB_UserLoggedOut(const UserLoggedOutEvent&)
{
    stop();
}

void ZVLoginGate::start()
{
    if (m_listening)
        return;
    // Set before the callback runs, so a login event fired from within it does not start twice.
    m_listening = true;
    if (m_start)
        m_start();
}

void ZVLoginGate::stop()
{
    if (!m_listening)
        return;
    m_listening = false;
    if (m_stop)
        m_stop();
}
