/*
 * Sends a bus request as an HTTP form post and returns the JSON answer as a future. post() uses
 * the current user's session and reports to the STOMP bus whether the server was reached, which is
 * its connection state in REST mode; postAs() uses a given session and leaves that state alone.
 * Both run through postUnder().
 */
#include "pkg_melvane_api/io/vertx_rest_exchange.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core/extensions/log_redaction.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/io/unreached_reply.h"
#include "pkg_melvane_api/io/vertx_event_bus_stomp.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"
#include "pkg_melvane_api/services/platform/http_client.h"
#include "pkg_melvane_api/stubs/i_configuration.h"

#include <QCoreApplication>
#include <QUrl>

namespace {

// Tells the bus whether the server answers over REST, which is how a REST client learns of a lost connection.
void reached(bool answered)
{
    // Without a registered bus, or with one of another kind, the result is dropped.
    if (auto* bus = qobject_cast<VertxEventBusSTOMP*>(ServiceRegistry::find<VertxEventBus>()))
        bus->restAnswered(answered);
}

QString currentSessionId()
{
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    return user ? user->sessionId() : QString();
}

} // namespace

QString VertxRestExchange::url(const QString& sessionId)
{
    const IConfiguration* configuration = ServiceRegistry::find<IConfiguration>();
    return (configuration ? configuration->restUrl() : QString()) + QStringLiteral("/rest/") + sessionId;
}

QString VertxRestExchange::url()
{
    return url(currentSessionId());
}

// Parameters with the JSON text {} become base64:e30= and then data=base64%3Ae30%3D. The encoding
// is needed because Base64 can hold '+', which a form reads as a space.
QByteArray VertxRestExchange::formBody(const QString& address, const JsonObjectV2& parameters)
{
    const QByteArray data = "base64:" + parameters.toUtf8().toBase64();
    return "address=" + QUrl::toPercentEncoding(address)
        + "&data=" + QUrl::toPercentEncoding(QString::fromLatin1(data));
}

namespace {

QFuture<JsonObjectV2> postUnder(
    const QString& sessionId, const QString& address, const JsonObjectV2& parameters, bool tellsConnection)
{
    // An answer that comes while the application goes down is dropped.
    return guarded(QCoreApplication::instance(),
        HttpClient::postForm(HttpClient::rawUrl(VertxRestExchange::url(sessionId)),
            VertxRestExchange::formBody(address, parameters), VertxRestExchange::maxAnswerBytes))
        .then([tellsConnection](const HttpResponse& response) {
            // Any answer that arrives counts as reached, before its body is parsed.
            if (tellsConnection)
                reached(true);
            return JsonObjectV2::fromJsonUtf8(response.body);
        })
        .onFailed([sessionId, tellsConnection](const HttpTransportException& error) {
            if (tellsConnection)
                reached(false);
            // A transport failure becomes an ordinary value, so callers must recognise an
            // unreached reply. The URL holds the session id, and the error text may repeat it; the
            // captured id is the one this request used.
            return UnreachedReply::make(redactSecret(error.errorString(), sessionId));
        });
}

} // namespace

QFuture<JsonObjectV2> VertxRestExchange::post(const QString& address, const JsonObjectV2& parameters)
{
    return postUnder(currentSessionId(), address, parameters, true);
}

QFuture<JsonObjectV2> VertxRestExchange::postAs(
    const QString& sessionId, const QString& address, const JsonObjectV2& parameters)
{
    return postUnder(sessionId, address, parameters, false);
}
