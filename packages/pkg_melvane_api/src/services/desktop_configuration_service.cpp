#include "pkg_melvane_api/services/desktop_configuration_service.h"

#include "pkg_core/exceptions/message_exception.h"
#include "pkg_melvane_api/services/platform/http_client.h"
#include "pkg_melvane_api/services/service_urls.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcDesktopConfigurationService, "DesktopConfigurationService")

namespace {

const QString metadataDefinitions = QStringLiteral("metadata_definitions");
const QString importDefinitions = QStringLiteral("import_definitions");
const QString userGroups = QStringLiteral("user_groups");

QFuture<QString> fetch(const QString& kind, const QString& name)
{
    return DesktopConfigurationService::getString(
        DesktopConfigurationService::definitionUrl(kind, DesktopConfigurationService::definitionFileName(name)));
}

} // namespace

QFuture<QString> DesktopConfigurationService::DefaultMetadataDefinitions()
{
    return fetch(metadataDefinitions, QStringLiteral("default"));
}

QFuture<QString> DesktopConfigurationService::CustomerMetadataDefinitions(const QString& name)
{
    return fetch(metadataDefinitions, name);
}

QFuture<QString> DesktopConfigurationService::DefaultImportDefinitions()
{
    return fetch(importDefinitions, QStringLiteral("default"));
}

QFuture<QString> DesktopConfigurationService::CustomerImportDefinitions(const QString& name)
{
    return fetch(importDefinitions, name);
}

QFuture<QString> DesktopConfigurationService::DefaultUserGroups()
{
    return fetch(userGroups, QStringLiteral("default"));
}

QFuture<QString> DesktopConfigurationService::CustomerUserGroups(const QString& name)
{
    return fetch(userGroups, name);
}

QString DesktopConfigurationService::definitionFileName(const QString& name)
{
    QString fileName
        = name == QLatin1String("default") ? QStringLiteral("Default.json") : name + QStringLiteral(".json");
    fileName.replace(QLatin1Char(' '), QLatin1Char('_'));
    fileName.replace(QLatin1String("Default_Test"), QLatin1String("Default_"));
    return fileName;
}

QString DesktopConfigurationService::definitionUrl(const QString& kind, const QString& fileName)
{
    return ServiceUrls::withSeparator(ServiceUrls::segments({ QStringLiteral("configuration"), kind, fileName }));
}

QFuture<QString> DesktopConfigurationService::getString(const QString& url)
{
    qCInfo(lcDesktopConfigurationService).noquote() << url;
    return HttpClient::get(HttpClient::rawUrl(url), HttpClient::maxConfigurationBytes)
        .then([](const HttpResponse& answer) {
            // An error page is no definition file.
            if (answer.statusCode != 200)
                throw MessageException(QStringLiteral("HTTP %1").arg(answer.statusCode));
            return answer.text();
        });
}
