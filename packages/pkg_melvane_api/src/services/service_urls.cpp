/*
 * Shared steps for building service addresses. Callers hand raw values to segments, which encodes
 * and joins them, and then put the base URL in front with withSeparator or appended. The session
 * id is looked up when the address is built, so the result follows the login state of that moment.
 */
#include "pkg_melvane_api/services/service_urls.h"

#include "pkg_core/factories/zv_uuid_factory.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"
#include "pkg_melvane_api/stubs/i_configuration.h"

#include <QUrl>

namespace ServiceUrls {

QString baseUrl()
{
    return ServiceRegistry::get<IConfiguration>().restUrl();
}

// Empty while no user model is registered; the joined path then keeps an empty segment in that
// place.
QString sessionId()
{
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    return user ? user->sessionId() : QString();
}

QString cacheBreaker()
{
    const ZVUuidFactory* factory = ServiceRegistry::find<ZVUuidFactory>();
    return factory ? factory->newUuid() : ZVUuidFactory::instance().newUuid();
}

// "#5:1" becomes "5:1". The copy is needed because remove changes the string it is called on.
QString recordId(const QString& id)
{
    return QString(id).remove(QLatin1Char('#'));
}

// Leaves ":" and "@" readable but encodes "/", so a value stays one segment: "a/b" becomes
// "a%2Fb".
QString segment(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text, ":@"));
}

QString segments(const QStringList& texts)
{
    QStringList encoded;
    encoded.reserve(texts.size());
    for (const QString& text : texts)
        encoded << segment(text);
    return encoded.join(QLatin1Char('/'));
}

// Takes a path without a leading slash; a path that brings its own slash belongs in appended.
QString withSeparator(const QString& path)
{
    return baseUrl() + QLatin1Char('/') + path;
}

QString appended(const QString& path)
{
    return baseUrl() + path;
}

} // namespace ServiceUrls
