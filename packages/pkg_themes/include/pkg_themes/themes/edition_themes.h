/*
 * Declares the edition themes that BaseTheme styles from the colours and options their private
 * constructors hand to it. With those constructors closed, instance() is how other code gets a
 * theme, and light() and dark() come from the base class. ThemeTorvin and ThemeGrennel also
 * replace from(), the styling step.
 */
#pragma once

#include "pkg_themes/theme/base_theme.h"

// The edition themes made from brand colours; each is one instance, made on first use.

class ThemeTorvin : public BaseTheme
{
public:
    [[nodiscard]] static const ThemeTorvin& instance();

protected:
    // Cannot take part during construction, as a virtual call from the BaseTheme constructor would
    // not reach it.
    [[nodiscard]] ZVToolkitTheme from(const ZVToolkitTheme& base) const override;

private:
    ThemeTorvin();
};

class ThemeKT : public BaseTheme
{
public:
    [[nodiscard]] static const ThemeKT& instance();

private:
    ThemeKT();
};

class ThemeVissel : public BaseTheme
{
public:
    [[nodiscard]] static const ThemeVissel& instance();

private:
    ThemeVissel();
};

class ThemeMorvelt : public BaseTheme
{
public:
    [[nodiscard]] static const ThemeMorvelt& instance();

private:
    ThemeMorvelt();
};

class ThemePellmark : public BaseTheme
{
public:
    [[nodiscard]] static const ThemePellmark& instance();

private:
    ThemePellmark();
};

class ThemeGrennel : public BaseTheme
{
public:
    [[nodiscard]] static const ThemeGrennel& instance();

protected:
    [[nodiscard]] ZVToolkitTheme from(const ZVToolkitTheme& base) const override;

private:
    ThemeGrennel();
};

class ThemeDrumm : public BaseTheme
{
public:
    [[nodiscard]] static const ThemeDrumm& instance();

private:
    ThemeDrumm();
};
