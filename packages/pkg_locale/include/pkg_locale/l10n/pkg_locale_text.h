#pragma once

#include <QLocale>
#include <QString>

// The text catalogue of the locale package, in English and Dutch. It holds no text that the program shows.
class PkgLocaleText
{
public:
    virtual ~PkgLocaleText() = default;
    [[nodiscard]] virtual QString localeName() const = 0;

    // The catalogue of the locale's language; throws std::invalid_argument naming any other locale.
    [[nodiscard]] static const PkgLocaleText& of(const QLocale& locale);
};

class PkgLocaleTextEn : public PkgLocaleText
{
public:
    [[nodiscard]] QString localeName() const override { return QStringLiteral("en"); }
};

class PkgLocaleTextNl : public PkgLocaleText
{
public:
    [[nodiscard]] QString localeName() const override { return QStringLiteral("nl"); }
};
