#include "core/application/session_end.h"

#include "core/flux/data_stores.h"
#include "core/flux/future_helpers.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/authentication.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/io/vertx_event_bus_stomp.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTimer>

Q_LOGGING_CATEGORY(lcSessionEnd, "SessionEnd", QtWarningMsg)

namespace SessionEnd {

QFuture<void> endSession(int timeLimitMs)
{
    const Completer done = makeCompleter();
    auto ended = std::make_shared<bool>(false);
    const auto endHere = [done, ended] {
        if (std::exchange(*ended, true))
            return;
        // Closing the connection announces the disconnection, as any disconnect does; no announcement of our own.
        DataStores::clear();
        Melvane::_singleton().disconnect();
        done->finish();
    };
    const VertxEventBus* eventBus = Melvane::eventBus();
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    const QString sessionId = user ? user->sessionId() : QString();
    // Without a connection the server cannot hear the logout; the session here ends all the same.
    if (!VertxEventBusSTOMP::canSend(eventBus) || sessionId.isEmpty()) {
        endHere();
        return done->future();
    }
    QObject* context = QCoreApplication::instance();
    AuthenticationLogoutParameters parameters;
    parameters.sessionId(sessionId);
    onSettled(Melvane::_singleton().Authentication().Logout(parameters), context,
        [endHere](QFuture<AuthenticationLogoutResult> answer) {
            try {
                answer.waitForFinished();
            } catch (const ErrorResult& refused) {
                qCInfo(lcSessionEnd).noquote() << "logout refused:" << refused.status();
            } catch (const std::exception& failed) {
                qCInfo(lcSessionEnd).noquote() << "logout failed:" << failed.what();
            }
            endHere();
        });
    QTimer::singleShot(timeLimitMs, context, endHere);
    return done->future();
}

} // namespace SessionEnd
