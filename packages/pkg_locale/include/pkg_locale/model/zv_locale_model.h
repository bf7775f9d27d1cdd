#pragma once

#include "pkg_locale/model/zv_locale_info.h"

#include <QFuture>
#include <QList>
#include <QLocale>
#include <pkg_state_management/zv_change_notifier.h>

#include <QObject>

class IIntlHelper;

// The one user-interface locale of the program, "nl_NL" or "en_US". The current locale is the process-wide default
// QLocale once one is set, else the system locale. A change notifies at once and again once the messages of the new
// locale are registered, and sends every widget a LanguageChange event so that shown texts follow.
class ZVLocaleModel : public ZVChangeNotifier
{
    Q_OBJECT

public:
    explicit ZVLocaleModel(IIntlHelper* intlHelper, QObject* parent = nullptr);

    // Settles the start-up locale from the stored setting "userlocale" and the system locale.
    QFuture<void> initLocale();

    [[nodiscard]] QString locale() const;
    // Values other than "nl_NL" and "en_US" become "nl_NL"; setting the current default again does nothing.
    void setLocale(const QString& value);

    [[nodiscard]] QString language() const;
    [[nodiscard]] QString country() const;
    [[nodiscard]] QLocale localeObject() const;

    // Amounts in the locale's standard currency format with the locale's default currency.
    struct CurrencyFormatter
    {
        QLocale locale;
        [[nodiscard]] QString format(double amount) const { return locale.toCurrencyString(amount); }
    };
    // Made from the current locale on every call, so it follows each change of locale.
    [[nodiscard]] CurrencyFormatter currencyFormatter() const;
    [[nodiscard]] QString title() const;

    [[nodiscard]] static QList<ZVLocaleInfo> locales();
    [[nodiscard]] static QList<QLocale> supportedLocales();

    // Whether a process-wide default locale was set, and which.
    [[nodiscard]] static bool hasDefaultLocale();
    // Forgets the default locale; for tests.
    static void resetDefaultLocale();
    // The locale code found for the operating system, "en_US" style; tests may replace it.
    static void setSystemLocaleForTesting(const QString& code);

private:
    void onLocaleFound(const QString& found, std::shared_ptr<QPromise<void>> done);
    void setDefaultLocaleDirectly(const QString& code);
    void notify();

    IIntlHelper* m_intlHelper;
};
