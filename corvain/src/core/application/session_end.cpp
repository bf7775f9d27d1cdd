#include "core/application/session_end.h"

#include "core/flux/data_stores.h"
#include "core/flux/future_helpers.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/authentication.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/io/unreached_reply.h"
#include "pkg_melvane_api/io/vertx_event_bus_stomp.h"
#include "pkg_melvane_api/io/vertx_rest_exchange.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTimer>

Q_LOGGING_CATEGORY(lcSessionEnd, "SessionEnd", QtWarningMsg)

namespace SessionEnd {

namespace {

QStringList& unheard()
{
    static QStringList sessionIds;
    return sessionIds;
}

// Whether the server answered the logout, be it by ending the session or by refusing it as gone already.
template <typename Result> bool heard(QFuture<Result>& answer)
{
    try {
        answer.waitForFinished();
        return true;
    } catch (const ErrorResult& refused) {
        qCInfo(lcSessionEnd).noquote() << "logout refused:" << refused.status();
        return !refused.isCancelled() && !UnreachedReply::isUnreached(refused.json());
    } catch (const std::exception& failed) {
        qCInfo(lcSessionEnd).noquote() << "logout failed:" << failed.what();
        return false;
    }
}

} // namespace

void sendUnheardLogouts()
{
    for (const QString& sessionId : std::as_const(unheard())) {
        JsonObjectV2 parameters;
        parameters.put(QStringLiteral("sessionId"), sessionId);
        onSettled(VertxRestExchange::postAs(sessionId, QStringLiteral("zv.authentication.logout"), parameters),
            QCoreApplication::instance(), [sessionId](QFuture<JsonObjectV2> answer) {
                if (heard(answer) && !UnreachedReply::isUnreached(answer.result()))
                    unheard().removeAll(sessionId);
            });
    }
}

QFuture<void> endSession(int timeLimitMs)
{
    const Completer done = makeCompleter();
    auto ended = std::make_shared<bool>(false);
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    const QString sessionId = user ? user->sessionId() : QString();
    // Until the server answers, the logout counts as unheard.
    auto answered = std::make_shared<bool>(false);
    const auto endHere = [done, ended, answered, sessionId] {
        if (std::exchange(*ended, true))
            return;
        if (!*answered && !sessionId.isEmpty() && !unheard().contains(sessionId))
            unheard() << sessionId;
        // Closing the connection announces the disconnection, as any disconnect does; no announcement of our own.
        DataStores::clear();
        Melvane::_singleton().disconnect();
        done->finish();
    };
    const VertxEventBus* eventBus = Melvane::eventBus();
    // Without a connection the server cannot hear the logout; the session here ends all the same.
    if (!VertxEventBusSTOMP::canSend(eventBus) || sessionId.isEmpty()) {
        endHere();
        return done->future();
    }
    QObject* context = QCoreApplication::instance();
    AuthenticationLogoutParameters parameters;
    parameters.sessionId(sessionId);
    onSettled(Melvane::_singleton().Authentication().Logout(parameters), context,
        [endHere, answered, sessionId](QFuture<AuthenticationLogoutResult> answer) {
            // An answer after the time limit still counts.
            if (heard(answer)) {
                *answered = true;
                unheard().removeAll(sessionId);
            }
            endHere();
        });
    QTimer::singleShot(timeLimitMs, context, endHere);
    return done->future();
}

} // namespace SessionEnd
