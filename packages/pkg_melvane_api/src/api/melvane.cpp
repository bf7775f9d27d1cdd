#include "pkg_melvane_api/api/melvane.h"
#include "pkg_core/extensions/guarded_future.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/io/unreached_reply.h"
#include "pkg_melvane_api/io/vertx_event_bus.h"
#include "pkg_melvane_api/io/vertx_rest_exchange.h"
#include "pkg_melvane_api/stubs/i_configuration.h"

#include <QCoreApplication>
#include <QPointer>

#include <functional>
#include <memory>
#include <utility>

Q_LOGGING_CATEGORY(lcMelvane, "Melvane")

namespace {

QPointer<VertxEventBus> s_eventBus;

JsonObjectV2 notSentReply(const QString& address)
{
    return UnreachedReply::make(
        QString(QStringLiteral("Not connected: the request to ") + address + QStringLiteral(" was not sent")));
}

// Gives a request's completion its one call. A request that goes without ever being answered (the program ends, or
// its connection goes, with the request on its way) completes as unreached when the last hold on it goes, so that its
// caller's future fails instead of being left cancelled without a result, which continuations cannot take.
class CompletionOnce
{
public:
    using Completion = std::function<void(const std::optional<JsonObjectV2>& reply, bool cancelled)>;

    explicit CompletionOnce(Completion completion)
        : m_completion(std::move(completion))
    { }
    ~CompletionOnce()
    {
        if (m_completion)
            m_completion(UnreachedReply::make(QStringLiteral("The request ended without an answer")), false);
    }
    CompletionOnce(const CompletionOnce&) = delete;
    CompletionOnce& operator=(const CompletionOnce&) = delete;

    void complete(const std::optional<JsonObjectV2>& reply, bool cancelled)
    {
        if (const Completion completion = std::exchange(m_completion, {}))
            completion(reply, cancelled);
    }

private:
    Completion m_completion;
};

} // namespace

Melvane& Melvane::_singleton()
{
    static Melvane instance;
    return instance;
}

VertxEventBus* Melvane::eventBus()
{
    if (!s_eventBus)
        s_eventBus = ServiceRegistry::find<VertxEventBus>();
    return s_eventBus;
}

bool Melvane::isKeptDisconnected()
{
    const VertxEventBus* bus = eventBus();
    return bus && bus->isKeptDisconnected();
}

bool Melvane::isResumedSession()
{
    const VertxEventBus* bus = eventBus();
    return bus && !bus->isKeptDisconnected() && bus->sessionCount() > 1;
}

void Melvane::connect(const QString& sessionId, std::function<void(const QStringList&)> filter)
{
    if (VertxEventBus* bus = eventBus())
        bus->connect(sessionId, std::move(filter));
}

void Melvane::disconnect()
{
    if (VertxEventBus* bus = eventBus())
        bus->disconnect();
}

void Melvane::request(const QString& address, const JsonObjectV2& parameters, const QString& parametersName,
    bool forceRest, Completion whenSettled)
{
    const auto once = std::make_shared<CompletionOnce>(std::move(whenSettled));
    const IConfiguration* configuration = ServiceRegistry::find<IConfiguration>();
    const bool rest = forceRest || (configuration && configuration->useRestForSocket());
    if (rest) {
        guarded(QCoreApplication::instance(), VertxRestExchange::post(address, parameters))
            .then([once](const JsonObjectV2& reply) { once->complete(reply, false); });
        return;
    }
    VertxEventBus* bus = eventBus();
    const bool sent = bus
        && bus->send(address, parameters,
            [bus, address, parametersName, once](const std::optional<JsonObjectV2>& reply, const VertxReply&) {
                // The bus calls this itself, so it is still there.
                if (bus->isCancellingReplies()) {
                    once->complete(reply, true);
                    return;
                }
                if (!reply) {
                    qCCritical(lcMelvane).noquote() << "error: " + address + " resulted in a NULL response";
                    qCCritical(lcMelvane).noquote() << "param: " + parametersName;
                }
                once->complete(reply, false);
            });
    if (!sent) {
        qCWarning(lcMelvane).noquote() << "Not connected: request to" << address << "not sent";
        // Completed from the event loop, never inside the call.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [once, address] { once->complete(notSentReply(address), false); },
            Qt::QueuedConnection);
    }
}

std::optional<ErrorResult> Melvane::judge(
    const std::optional<JsonObjectV2>& reply, JsonObjectV2& resultJson, bool cancelled)
{
    if (cancelled)
        return ErrorResult::cancelled(reply.value_or(JsonObjectV2()));
    if (!reply)
        return ErrorResult::fromJson(std::nullopt);
    if (reply->getString(QStringLiteral("status")) != QLatin1String("ok"))
        return ErrorResult::fromJson(reply);
    const JsonValue inner = (*reply)[QStringLiteral("result")];
    // An "ok" reply without a result object counts as an empty result. The reply is read by nobody else: an empty
    // result takes its map over instead of a copy of each entry.
    if (inner.isMap() && resultJson.heldMap() && resultJson.isEmpty())
        resultJson = JsonObjectV2(inner);
    else if (inner.isMapLike())
        resultJson.addAll(inner);
    return std::nullopt;
}

ErrorResult Melvane::unwritable(const QString& address, const JsonWriteError& error)
{
    qCWarning(lcMelvane).noquote() << "Request to" << address << "not sent:" << QString::fromUtf8(error.what());
    return ErrorResult::fromJson(VertxEventBus::failedReply(QStringLiteral("The request to ") + address
        + QStringLiteral(" cannot be sent: ") + QString::fromUtf8(error.what())));
}
