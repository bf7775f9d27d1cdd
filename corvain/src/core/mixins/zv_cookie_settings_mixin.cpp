#include "core/mixins/zv_cookie_settings_mixin.h"
#include "pkg_core/extensions/guarded_future.h"

#include <pkg_core/interfaces/i_application.h>
#include <pkg_core_vantle/utils/service_registry.h>

#include <QPromise>

#include <memory>

namespace {

QString fullName(const QString& name)
{
    return name + QStringLiteral("-vantle");
}

} // namespace

QFuture<JsonObjectV2> ZVCookieSettingsMixin::doLoadCookieSettings(QObject* context)
{
    m_cookieSettingsDone = false;
    auto promise = std::make_shared<QPromise<JsonObjectV2>>();
    promise->start();
    QFuture<JsonObjectV2> result = promise->future();
    IApplication* application = ServiceRegistry::find<IApplication>();
    const auto finish = [this, promise](const std::optional<QString>& text) {
        if (text && !text->isEmpty())
            m_cookieSettings = JsonObjectV2::fromJsonString(*text);
        m_cookieSettingsDone = true;
        promise->addResult(m_cookieSettings);
        promise->finish();
    };
    if (!application) {
        finish(std::nullopt);
        return result;
    }
    guarded(context, application->getCookie(fullName(cookieSettingsName())))
        .then([finish](const QString& text) { finish(text); })
        .onFailed([finish] { finish(std::nullopt); });
    return result;
}

QFuture<void> ZVCookieSettingsMixin::doSaveCookieSettings()
{
    if (IApplication* application = ServiceRegistry::find<IApplication>())
        return application->setCookie(fullName(cookieSettingsName()), m_cookieSettings.toString());
    return QtFuture::makeReadyFuture();
}
