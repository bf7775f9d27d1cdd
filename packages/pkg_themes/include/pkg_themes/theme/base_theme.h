#pragma once

#include "pkg_themes/theme/i_theme.h"
#include "pkg_themes/theme/zv_toolkit_theme.h"

#include <QColor>

#include <optional>
#include <vector>

struct BaseThemeOptions
{
    std::optional<QColor> appBar;
    std::optional<QColor> onAppBar;
    std::vector<ZVThemeExtensionPtr> extensions;
    std::vector<ZVThemeExtensionPtr> extensionsLight;
    std::vector<ZVThemeExtensionPtr> extensionsDark;
    bool withDefaultButtonShapes = false;
};

// An edition theme made from a few brand colours: both toolkit themes are styled from them by from(). They are made
// on first use, so that an edition's override of from() takes part, and never change afterwards.
class BaseTheme : public ITheme
{
public:
    BaseTheme(QColor accent, QColor primary, QColor secondary, QColor tertiary, BaseThemeOptions options = {});

    [[nodiscard]] const ZVToolkitTheme& light() const override;
    [[nodiscard]] const ZVToolkitTheme& dark() const override;

    [[nodiscard]] const QColor& accent() const { return m_accent; }
    [[nodiscard]] const QColor& primary() const { return m_primary; }
    [[nodiscard]] const QColor& secondary() const { return m_secondary; }
    [[nodiscard]] const QColor& tertiary() const { return m_tertiary; }
    [[nodiscard]] static QColor highlight() { return QColor(0xCF, 0xD8, 0xDC); }
    [[nodiscard]] const BaseThemeOptions& options() const { return m_options; }

protected:
    // The styled toolkit theme for the toolkit's light or dark base theme.
    [[nodiscard]] virtual ZVToolkitTheme from(const ZVToolkitTheme& base) const;

private:
    QColor m_accent;
    QColor m_primary;
    QColor m_secondary;
    QColor m_tertiary;
    BaseThemeOptions m_options;
    mutable std::optional<ZVToolkitTheme> m_light;
    mutable std::optional<ZVToolkitTheme> m_dark;
};
