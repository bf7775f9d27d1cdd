#pragma once

#include <QLocale>
#include <QString>

class QWidget;

// The texts of the widgets package in English and Dutch.
class PkgWidgetsText
{
public:
    virtual ~PkgWidgetsText() = default;

    [[nodiscard]] virtual QString invalidNumber(const QString& text) const = 0;
    [[nodiscard]] virtual QString tooSmall(const QString& min) const = 0;
    [[nodiscard]] virtual QString tooLarge(const QString& max) const = 0;
    [[nodiscard]] virtual QString outOfRange(const QString& min, const QString& max) const = 0;
    [[nodiscard]] virtual QString emptyUnbounded() const = 0;
    // Under a stepper whose typed number was put back to its bound.
    [[nodiscard]] virtual QString atMost(const QString& max) const = 0;
    [[nodiscard]] virtual QString atLeast(const QString& min) const = 0;

    // The catalogue of the locale's language; throws std::invalid_argument naming any other locale.
    [[nodiscard]] static const PkgWidgetsText& of(const QLocale& locale = QLocale());
    // The catalogue of the language of the widget's screen: the locale set on the widget or its nearest ancestor
    // that has one, also past a window of its own, else the program's default; English for a language without texts.
    [[nodiscard]] static const PkgWidgetsText& of(const QWidget* widget);
};

class PkgWidgetsTextEn : public PkgWidgetsText
{
public:
    [[nodiscard]] QString invalidNumber(const QString& text) const override;
    [[nodiscard]] QString tooSmall(const QString& min) const override;
    [[nodiscard]] QString tooLarge(const QString& max) const override;
    [[nodiscard]] QString outOfRange(const QString& min, const QString& max) const override;
    [[nodiscard]] QString emptyUnbounded() const override;
    [[nodiscard]] QString atMost(const QString& max) const override;
    [[nodiscard]] QString atLeast(const QString& min) const override;
};

class PkgWidgetsTextNl : public PkgWidgetsText
{
public:
    [[nodiscard]] QString invalidNumber(const QString& text) const override;
    [[nodiscard]] QString tooSmall(const QString& min) const override;
    [[nodiscard]] QString tooLarge(const QString& max) const override;
    [[nodiscard]] QString outOfRange(const QString& min, const QString& max) const override;
    [[nodiscard]] QString emptyUnbounded() const override;
    [[nodiscard]] QString atMost(const QString& max) const override;
    [[nodiscard]] QString atLeast(const QString& min) const override;
};
