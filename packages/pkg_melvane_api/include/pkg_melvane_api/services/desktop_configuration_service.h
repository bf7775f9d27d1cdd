#pragma once

#include <QFuture>
#include <QString>

// The default and customer definition files (metadata definitions, import definitions, user groups) that the
// desktop configuration creates on the server when they are missing.
class DesktopConfigurationService
{
public:
    [[nodiscard]] static QFuture<QString> DefaultMetadataDefinitions();
    [[nodiscard]] static QFuture<QString> CustomerMetadataDefinitions(const QString& name);
    [[nodiscard]] static QFuture<QString> DefaultImportDefinitions();
    [[nodiscard]] static QFuture<QString> CustomerImportDefinitions(const QString& name);
    [[nodiscard]] static QFuture<QString> DefaultUserGroups();
    [[nodiscard]] static QFuture<QString> CustomerUserGroups(const QString& name);

    // "Default.json" for "default", else the name and ".json"; blanks as "_", then "Default_Test" as "Default_".
    [[nodiscard]] static QString definitionFileName(const QString& name);
    // The URL of a file of one kind of definitions ("metadata_definitions" and so on).
    [[nodiscard]] static QString definitionUrl(const QString& kind, const QString& fileName);
    // The body of a 200 answer decoded as UTF-8. Any other answer fails with MessageException ("HTTP " and the
    // status code), a transport failure or an answer past HttpClient::maxConfigurationBytes with
    // HttpTransportException.
    [[nodiscard]] static QFuture<QString> getString(const QString& url);
};
