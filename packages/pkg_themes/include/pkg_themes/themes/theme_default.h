#pragma once

#include "pkg_themes/theme/i_theme.h"
#include "pkg_themes/theme/zv_toolkit_theme.h"

// The theme of customers without an edition theme: the toolkit's own themes with a colour scheme generated from one
// seed colour, and no extensions.
class ThemeDefault : public ITheme
{
public:
    [[nodiscard]] static const ThemeDefault& instance();
    [[nodiscard]] static QColor seed() { return QColor(0x21, 0x96, 0xF3); }

    [[nodiscard]] const ZVToolkitTheme& light() const override { return m_light; }
    [[nodiscard]] const ZVToolkitTheme& dark() const override { return m_dark; }

private:
    ThemeDefault();

    ZVToolkitTheme m_light;
    ZVToolkitTheme m_dark;
};
