/*
 * Holds the program's chosen locale in process-wide state and keeps Qt's default locale and Qt's
 * own translations in step with it. Start-up reads the stored setting asynchronously, settles on
 * one of two codes and then finishes a promise. Later changes go through setLocale, which updates
 * the shared state first and notifies afterwards, so listeners read the new value. As the state is
 * static, instances of the model share one locale.
 */
#include "pkg_locale/model/zv_locale_model.h"

#include <pkg_core/extensions/guarded_future.h>

#include "pkg_locale/model/i_intl_helper.h"

#include <pkg_core/extensions/string_extension.h>
#include <pkg_core/interfaces/i_application.h>
#include <pkg_core/mixins/zv_tracer_mixin.h>
#include <pkg_core_vantle/utils/microtasks.h>
#include <pkg_core_vantle/utils/service_registry.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QPromise>
#include <QTranslator>

#include <optional>

Q_LOGGING_CATEGORY(lcLocaleModel, "ZVLocaleModel")

namespace {

const QString kDutch = QStringLiteral("nl_NL");
const QString kEnglish = QStringLiteral("en_US");

// Empty means that no locale was chosen yet, which differs from any code; locale() then falls back
// to the system's.
std::optional<QString>& defaultLocale()
{
    static std::optional<QString> value;
    return value;
}

// The operating system's locale as found at the first look-up.
std::optional<QString>& systemLocale()
{
    static std::optional<QString> value;
    return value;
}

QString lookUpSystemLocale()
{
    // Looked up once and kept, unless a test has put its own code here first.
    if (!systemLocale())
        systemLocale() = QLocale::system().name();
    return *systemLocale();
}

// Qt's own texts (the file dialog, a text field's context menu, standard buttons) in the chosen language; English
// is their source language and needs none. Without the translations installed they stay English.
void followQtTranslations(const QLocale& locale)
{
    auto* app = QCoreApplication::instance();
    // The translator is a child of the application and dies with it. The QPointer then turns null,
    // so a later application gets a fresh one instead of a dangling pointer.
    static QPointer<QTranslator> installed;
    static QString installedFor;
    if (!app || (installed && installedFor == locale.name()))
        return;
    // The old translator goes before the English test below; a switch from Dutch to English would
    // otherwise keep the Dutch texts.
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    if (locale.language() == QLocale::English || locale.language() == QLocale::C)
        return;
    auto* translator = new QTranslator(app);
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        qCInfo(lcLocaleModel) << "no Qt translations for" << locale.name();
        delete translator;
        return;
    }
    // Recorded after a successful load, so a locale whose translations failed to load is tried
    // again on the next call.
    installed = translator;
    installedFor = locale.name();
    QCoreApplication::installTranslator(translator);
}

// "en_US" passes, while "de_DE" or an empty string becomes "nl_NL".
QString allowed(const QString& value)
{
    return value == kDutch || value == kEnglish ? value : kDutch;
}

// A code longer than five characters keeps its first two and its last two, joined by "_".
QString normalizeLocale(const QString& code)
{
    // "en_US" has five characters and stays, as does "C"; "zh_Hans_CN" becomes "zh_CN".
    if (code.size() < 6)
        return code;
    return code.left(2) + u'_' + code.right(2);
}

} // namespace

ZVLocaleModel::ZVLocaleModel(IIntlHelper* intlHelper, QObject* parent)
    : ZVChangeNotifier(parent)
    , m_intlHelper(intlHelper)
{ }

bool ZVLocaleModel::hasDefaultLocale()
{
    return defaultLocale().has_value();
}

void ZVLocaleModel::resetDefaultLocale()
{
    // Clears the chosen code and the remembered system code, a test's replacement included, then
    // puts Qt's default and translator back to the system locale.
    defaultLocale().reset();
    systemLocale().reset();
    QLocale::setDefault(QLocale::system());
    followQtTranslations(QLocale::system());
}

void ZVLocaleModel::setSystemLocaleForTesting(const QString& code)
{
    systemLocale() = code;
}

QString ZVLocaleModel::locale() const
{
    // Until a default is set this can be a code outside the two offered ones, such as "de_DE".
    return defaultLocale() ? *defaultLocale() : lookUpSystemLocale();
}

void ZVLocaleModel::setDefaultLocaleDirectly(const QString& code)
{
    defaultLocale() = code;
    QLocale::setDefault(QLocale(code));
    followQtTranslations(QLocale(code));
}

void ZVLocaleModel::setLocale(const QString& value)
{
    const QString code = allowed(value);
    // Compares with the chosen default, not with locale(): at start-up a system locale equal to
    // the code must still be made the default.
    if (defaultLocale() && *defaultLocale() == code)
        return;
    setDefaultLocaleDirectly(code);
    if (m_intlHelper) {
        // The continuation passes no code on; listeners read the current locale, so a late
        // completion after a second change still shows the newer one.
        guarded(this, m_intlHelper->initializeMessages(code)).then([this] {
            Microtasks::schedule(this, [this] { notify(); });
        });
    }
    notify();
}

void ZVLocaleModel::notify()
{
    // Listeners are called directly, whereas the event is queued and reaches the widgets when the
    // event loop runs. postEvent takes ownership of the event.
    notifyListeners();
    if (auto* app = QCoreApplication::instance())
        QCoreApplication::postEvent(app, new QEvent(QEvent::LanguageChange));
}

QFuture<void> ZVLocaleModel::initLocale()
{
    qCInfo(lcLocaleModel) << "initlocale";
    // Shared because the continuation is copied around and QPromise itself can only be moved. If
    // the last holder disappears before finish(), the future ends cancelled.
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    QFuture<void> future = done->future();
    onLocaleFound(lookUpSystemLocale(), done);
    return future;
}

void ZVLocaleModel::onLocaleFound(const QString& found, std::shared_ptr<QPromise<void>> done)
{
    ZVTracerMixin::trace(lcLocaleModel());
    // The common end of both paths. With no default set by now Dutch becomes it, whatever the
    // system locale is. Listeners are told before the promise finishes, so code waiting on the
    // future finds them informed.
    const auto finish = [this, done] {
        if (!defaultLocale())
            setDefaultLocaleDirectly(kDutch);
        notify();
        done->finish();
    };
    auto* application = ServiceRegistry::find<IApplication>();
    if (!application) {
        qCInfo(lcLocaleModel) << "No application to read the locale setting from";
        finish();
        return;
    }
    guarded(this, application->findCookie(QStringLiteral("userlocale")))
        .then([this, found, finish](QFuture<std::optional<QString>> read) {
            // result() rethrows the error of a failed read; it is logged like a missing setting
            // and start-up goes on.
            try {
                const std::optional<QString> stored = read.result();
                // A setting that is present but empty means the system locale, shortened to
                // language and country; any other text is used as stored. setLocale then reduces
                // either to an offered code.
                if (stored)
                    setLocale(stored->isEmpty() ? normalizeLocale(found) : *stored);
                else
                    qCCritical(lcLocaleModel) << "NO COOKIE";
            } catch (const std::exception&) {
                qCCritical(lcLocaleModel) << "NO COOKIE";
            } catch (...) {
                qCCritical(lcLocaleModel) << "NO COOKIE";
            }
            // Without a stored setting this is still the system's code, so a system in German
            // switches to Dutch here.
            const QString current = locale();
            if (current != kDutch && current != kEnglish)
                setLocale(kDutch);
            qCInfo(lcLocaleModel).noquote() << "Locale:  " + locale();
            finish();
        });
}

QString ZVLocaleModel::language() const
{
    return StringExtension::beforeFirst(locale(), QStringLiteral("_"));
}

QString ZVLocaleModel::country() const
{
    return StringExtension::afterLast(locale(), QStringLiteral("_"));
}

QLocale ZVLocaleModel::localeObject() const
{
    // Rebuilding the code from its first and last parts drops a script in the middle.
    return ZVLocaleInfo(QString(), language() + u'_' + country()).toLocale();
}

ZVLocaleModel::CurrencyFormatter ZVLocaleModel::currencyFormatter() const
{
    // The formatter holds its own copy of the locale, so one kept across a change goes on using
    // the old one.
    return { localeObject() };
}

QString ZVLocaleModel::title() const
{
    for (const ZVLocaleInfo& info : locales()) {
        if (info.code() == locale())
            return info.label();
    }
    // Reached when the system's code is in effect and is not an offered one.
    return {};
}

QList<ZVLocaleInfo> ZVLocaleModel::locales()
{
    // Each label is in its own language, so that users can recognise theirs whatever the current
    // locale.
    return { ZVLocaleInfo(QStringLiteral("Nederlands"), kDutch), ZVLocaleInfo(QStringLiteral("English"), kEnglish) };
}

QList<QLocale> ZVLocaleModel::supportedLocales()
{
    QList<QLocale> result;
    for (const ZVLocaleInfo& info : locales())
        result << info.toLocale();
    return result;
}
