/*
 * Loads and saves one JSON object of settings through the application's cookie calls, under one
 * name that both directions build the same way. A load first clears the done flag and the last
 * outcome, then asks the application, and every ending runs through one lambda that settles the
 * object, the flag and the outcome together. A save writes whatever the object holds at that
 * moment.
 */
#include "core/mixins/zv_cookie_settings_mixin.h"
#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core/exceptions/nothing_stored_exception.h"

#include <pkg_core/interfaces/i_application.h>
#include <pkg_core_vantle/utils/service_registry.h>

#include <QPromise>
#include <QRegularExpression>

#include <memory>

namespace {

QString fullName(const QString& name)
{
    return name + QStringLiteral("-vantle");
}

// A parse failure gives an empty object too: only a text that is itself an empty object may give one.
bool holdsObject(const JsonObjectV2& parsed, const QString& text)
{
    if (!parsed.heldMap())
        return false;
    if (!parsed.isEmpty())
        return true;
    // Whitespace goes first, so "{ }" spread over two lines still counts as a stored empty object,
    // while "abc" stays "abc" and counts as unreadable.
    QString compact = text;
    compact.remove(QRegularExpression(QStringLiteral("\\s")));
    return compact == QLatin1String("{}");
}

} // namespace

QString ZVCookieSettingsMixin::cookieSettingsFullName() const
{
    return fullName(cookieSettingsName());
}

QFuture<JsonObjectV2> ZVCookieSettingsMixin::doLoadCookieSettings(QObject* context)
{
    m_cookieSettingsDone = false;
    m_cookieRead = CookieRead::none;
    // QPromise can only be moved, and the lambda below is copied into several handlers, so they
    // share one promise.
    auto promise = std::make_shared<QPromise<JsonObjectV2>>();
    promise->start();
    QFuture<JsonObjectV2> result = promise->future();
    IApplication* application = ServiceRegistry::find<IApplication>();
    const auto finish = [this, promise](const std::optional<QString>& text, CookieRead outcome) {
        // A text that came overrides the outcome passed in; that outcome stands only when there is
        // no text.
        if (text && !text->isEmpty()) {
            m_cookieSettings = JsonObjectV2::fromJsonString(*text);
            outcome = holdsObject(m_cookieSettings, *text) ? CookieRead::stored : CookieRead::unreadable;
        } else if (text) {
            outcome = CookieRead::nothingStored;
        }
        // The flag and the outcome are set before the future finishes, so a continuation already
        // sees them.
        m_cookieSettingsDone = true;
        m_cookieRead = outcome;
        promise->addResult(m_cookieSettings);
        promise->finish();
    };
    if (!application) {
        finish(std::nullopt, CookieRead::nothingStored);
        return result;
    }
    guarded(context, application->getCookie(fullName(cookieSettingsName())))
        .then([finish](const QString& text) { finish(text, CookieRead::stored); })
        .onFailed([finish](const NothingStoredException&) { finish(std::nullopt, CookieRead::nothingStored); })
        .onFailed([finish] { finish(std::nullopt, CookieRead::failed); });
    return result;
}

QFuture<void> ZVCookieSettingsMixin::doSaveCookieSettings()
{
    if (IApplication* application = ServiceRegistry::find<IApplication>())
        return application->setCookie(fullName(cookieSettingsName()), m_cookieSettings.toString());
    return QtFuture::makeReadyFuture();
}
