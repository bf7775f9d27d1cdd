#include "pkg_melvane_api/services/api_version_service.h"

#include "pkg_melvane_api/services/authentication_service.h"
#include "pkg_melvane_api/services/platform/http_client.h"

QFuture<HttpResponse> ApiVersionService::getApiVersion()
{
    return HttpClient::get(HttpClient::rawUrl(AuthenticationService::requestUrl(QStringLiteral("api/version"))));
}
