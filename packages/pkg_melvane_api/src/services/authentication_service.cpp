#include "pkg_melvane_api/services/authentication_service.h"

#include "pkg_melvane_api/services/platform/http_client.h"
#include "pkg_melvane_api/services/service_urls.h"

#include <QUrl>

QString AuthenticationService::encodeCredential(const QString& value)
{
    // The URI-component set: letters, digits and - _ . ! ~ * ' ( ) stay.
    const QByteArray escaped = QUrl::toPercentEncoding(value, "!~*'()");
    return QString::fromLatin1(escaped.toBase64());
}

QString AuthenticationService::requestUrl(const QString& path)
{
    return ServiceUrls::withSeparator(path);
}

QFuture<HttpResponse> AuthenticationService::doLogin(const QString& userName, const QString& password)
{
    return HttpClient::get(HttpClient::rawUrl(requestUrl(QStringLiteral("authentication/login/")
        + encodeCredential(userName) + QLatin1Char('/') + encodeCredential(password))));
}

QFuture<HttpResponse> AuthenticationService::doResetPassword(
    const QString& userName, const QString& email, const QString& locale)
{
    return HttpClient::postEmpty(HttpClient::rawUrl(requestUrl(QStringLiteral("authentication/reset/")
        + encodeCredential(userName) + QLatin1Char('/') + encodeCredential(email) + QLatin1Char('/') + locale)));
}
