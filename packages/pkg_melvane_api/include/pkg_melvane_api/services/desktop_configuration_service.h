#pragma once

#include <QFuture>
#include <QString>

#include <optional>

// The default and customer definition files (metadata definitions, import definitions, user groups) that the
// desktop configuration creates on the server when they are missing. Each gives the file's text, or nothing when the
// server has no such file (as findString).
class DesktopConfigurationService
{
public:
    [[nodiscard]] static QFuture<std::optional<QString>> DefaultMetadataDefinitions();
    [[nodiscard]] static QFuture<std::optional<QString>> CustomerMetadataDefinitions(const QString& name);
    [[nodiscard]] static QFuture<std::optional<QString>> DefaultImportDefinitions();
    [[nodiscard]] static QFuture<std::optional<QString>> CustomerImportDefinitions(const QString& name);
    [[nodiscard]] static QFuture<std::optional<QString>> DefaultUserGroups();
    [[nodiscard]] static QFuture<std::optional<QString>> CustomerUserGroups(const QString& name);

    // "Default.json" for "default", else the name and ".json"; blanks as "_", then "Default_Test" as "Default_".
    [[nodiscard]] static QString definitionFileName(const QString& name);
    // The URL of a file of one kind of definitions ("metadata_definitions" and so on).
    [[nodiscard]] static QString definitionUrl(const QString& kind, const QString& fileName);
    // The body of a 200 answer decoded as UTF-8. Any other answer fails with MessageException ("HTTP " and the
    // status code), a transport failure or an answer past HttpClient::maxConfigurationBytes with
    // HttpTransportException.
    [[nodiscard]] static QFuture<QString> getString(const QString& url);
    // The body of a 200 answer decoded as UTF-8, and nothing for any other answer: a file the server lacks is an
    // expected answer, not a failure. A transport failure or an answer past HttpClient::maxConfigurationBytes fails
    // with HttpTransportException.
    [[nodiscard]] static QFuture<std::optional<QString>> findString(const QString& url);
};
