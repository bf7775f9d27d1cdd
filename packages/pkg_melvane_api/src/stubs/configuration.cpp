/*
 * Holds the REST and socket addresses, from the given options or else the defaults, and adds the
 * current session id to the socket address on each read.
 */
#include "pkg_melvane_api/stubs/configuration.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"

#include <QUrl>

// The REST address passes through QUrl once, here; the socket address stays raw text until
// socketUrl parses it.
Configuration::Configuration(std::optional<QString> restOption, std::optional<QString> socketOption)
    : m_restUrl(QUrl(restOption.value_or(QString::fromLatin1(defaultRestUrl))).toString())
    , m_socketUrl(socketOption.value_or(QString::fromLatin1(defaultSocketUrl)))
{ }

QString Configuration::restUrl() const
{
    return m_restUrl;
}

QString Configuration::socketUrl() const
{
    QUrl url(m_socketUrl);
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    // Before login the query is empty but present: the URL ends in "?".
    const QString sessionId = user ? user->sessionId() : QString();
    // The session id is the whole query, without a key: session "abc" makes the URL end in "?abc".
    url.setQuery(sessionId.isEmpty() ? QStringLiteral("") : sessionId);
    return url.toString();
}
