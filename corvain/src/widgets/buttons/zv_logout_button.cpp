#include "widgets/buttons/zv_logout_button.h"

#include "core/flux/data_stores.h"
#include "core/io/local_event_bus.h"
#include "pkg_core/extensions/guarded_future.h"

#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_melvane_api/api/authentication.h>
#include <pkg_melvane_api/api/melvane.h>
#include <pkg_melvane_api/models/zv_api_user_model.h>

#include <QPointer>

Q_LOGGING_CATEGORY(lcZVLogoutButton, "ZVLogoutButton")

namespace {

const ZVLabelledButtonLook& logoutLook()
{
    static const ZVLabelledButtonLook look { ZVIcons::logout, std::nullopt, QStringLiteral("Logout"),
        QStringLiteral("Uitloggen"), ZVLabelledButtonLook::Tooltip::label };
    return look;
}

} // namespace

ZVLogoutButton::ZVLogoutButton(bool showLabel, QWidget* parent)
    : ZVSessionStateButton(logoutLook(), [this] { _ON_Pressed(); }, showLabel, parent)
{
    setObjectName(QStringLiteral("logoutButton"));
}

const QLoggingCategory& ZVLogoutButton::logger() const
{
    return lcZVLogoutButton();
}

void ZVLogoutButton::_ON_Pressed()
{
    qCInfo(lcZVLogoutButton) << "ZVLogoutButton._ON_Pressed";
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    AuthenticationLogoutParameters parameters;
    parameters.sessionId(user ? user->sessionId() : QString());
    // A refused or failed logout leaves everything as it was.
    guarded(this, Melvane::_singleton()
        .Authentication()
        .Logout(parameters))
        .then([](const AuthenticationLogoutResult&) {
                if (LocalApiEventBus* bus = ServiceRegistry::find<LocalApiEventBus>())
                    bus->WebSocketEventHandling.FireWebSocketDisconnected();
                DataStores::clear();
                Melvane::_singleton().disconnect();
            })
        .onFailed([](const ErrorResult& error) { qCInfo(lcZVLogoutButton).noquote() << "logout refused:" << error.status(); });
}
