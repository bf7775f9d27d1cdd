#include "pkg_melvane_api/services/customer_specific_service.h"

#include "pkg_melvane_api/models/zv_api_user_model.h"
#include "pkg_melvane_api/services/platform/http_client.h"
#include "pkg_melvane_api/services/service_urls.h"

QFuture<HttpResponse> CustomerSpecificService::JsonFile(const ZVApiUserModel& user, const QString& name)
{
    return HttpClient::get(HttpClient::rawUrl(jsonFileUrl(user, name)), HttpClient::maxConfigurationBytes);
}

QString CustomerSpecificService::jsonFileUrl(const ZVApiUserModel& user, const QString& name)
{
    return ServiceUrls::withSeparator(QStringLiteral("configuration/customer_specific/")
        + ServiceUrls::segments({ customerFolderName(user.customerName()), name + QStringLiteral(".json") }));
}

QString CustomerSpecificService::customerFolderName(const QString& customerName)
{
    QString folder = customerName.trimmed().replace(QLatin1Char(' '), QLatin1Char('_')).toLower();
    if (folder.startsWith(QLatin1String("test")))
        folder.remove(0, 4);
    return folder;
}
