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

QFuture<HttpResponse> getFile(const QString& url)
{
    qCInfo(lcDesktopConfigurationService).noquote() << url;
    return HttpClient::get(HttpClient::rawUrl(url), HttpClient::maxConfigurationBytes);
}

QFuture<std::optional<QString>> fetch(const QString& kind, const QString& name)
{
    return DesktopConfigurationService::findString(
        DesktopConfigurationService::definitionUrl(kind, DesktopConfigurationService::definitionFileName(name)));
}

} // namespace

QFuture<std::optional<QString>> DesktopConfigurationService::DefaultMetadataDefinitions()
{
    return fetch(metadataDefinitions, QStringLiteral("default"));
}

QFuture<std::optional<QString>> DesktopConfigurationService::CustomerMetadataDefinitions(const QString& name)
{
    return fetch(metadataDefinitions, name);
}

QFuture<std::optional<QString>> DesktopConfigurationService::DefaultImportDefinitions()
{
    return fetch(importDefinitions, QStringLiteral("default"));
}

QFuture<std::optional<QString>> DesktopConfigurationService::CustomerImportDefinitions(const QString& name)
{
    return fetch(importDefinitions, name);
}

QFuture<std::optional<QString>> DesktopConfigurationService::DefaultUserGroups()
{
    return fetch(userGroups, QStringLiteral("default"));
}

QFuture<std::optional<QString>> DesktopConfigurationService::CustomerUserGroups(const QString& name)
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
    return getFile(url).then([](const HttpResponse& answer) {
        // An error page is no definition file.
        if (answer.statusCode != 200)
            throw MessageException(QStringLiteral("HTTP %1").arg(answer.statusCode));
        return answer.text();
    });
}

QFuture<std::optional<QString>> DesktopConfigurationService::findString(const QString& url)
{
    return getFile(url).then([](const HttpResponse& answer) -> std::optional<QString> {
        if (answer.statusCode != 200)
            return std::nullopt;
        return answer.text();
    });
}
