#pragma once

#include "pkg_themes/extensions/zv_theme_extensions.h"
#include "pkg_themes/theme/zv_color_scheme.h"

#include <QColor>

#include <optional>
#include <vector>

struct ZVTextStyle
{
    double size = 14;
    int weight = 400;
    bool operator==(const ZVTextStyle&) const = default;
};

struct ZVTextTheme
{
    ZVTextStyle bodyLarge { 16, 400 }, bodyMedium { 14, 400 }, bodySmall { 12, 400 };
    ZVTextStyle titleLarge { 22, 400 }, titleMedium { 16, 500 }, titleSmall { 14, 500 };
};

struct ZVButtonStyle
{
    QColor background;
    QColor foreground;
    QColor disabledForeground;
    QColor icon;
    QColor overlay;
    int overlayAlphaPressed = 0;
    int overlayAlphaOther = 0;
    // The toolkit's own shape when set; otherwise cornerRadius and a border of borderWidth in borderColor.
    bool defaultShape = true;
    double cornerRadius = 20;
    double borderWidth = 0;
    QColor borderColor = Qt::transparent;
    bool clickCursor = false;
    bool noPadding = false;
};

// One complete theme of the UI toolkit: what every control and component takes its colours, text sizes and button
// shapes from.
struct ZVToolkitTheme
{
    ZVColorScheme colorScheme;
    QColor primaryColor, primaryColorDark, primaryColorLight, highlightColor, disabledColor;
    QColor scaffoldBackground, canvasColor, cardColor;
    ZVTextTheme textTheme, primaryTextTheme;

    struct AppBar
    {
        std::optional<QColor> background, foreground, iconColor;
        bool centerTitle = false;
        double toolbarHeight = 56;
    } appBar;

    QColor drawerBackground, dividerColor, dialogBackground;
    ZVButtonStyle elevatedButton, filledButton, textButton, outlinedButton;
    QColor iconColor;
    double iconSize = 24;
    QColor snackBarBackground, snackBarText;
    double snackBarTextSize = 14;
    QColor datePickerBackground;
    std::optional<QColor> datePickerTodayForeground;
    QColor floatingButtonBackground, floatingButtonForeground;
    QColor tabIndicator, tabLabel;
    QColor tooltipBackground, tooltipBorder, tooltipText;
    double tooltipTextSize = 14;
    QColor popupMenuBackground, popupMenuSurfaceTint;

    std::vector<ZVThemeExtensionPtr> extensions;

    [[nodiscard]] bool isLight() const { return !colorScheme.dark; }

    // The extension of exactly type T, or null.
    template <typename T> [[nodiscard]] std::shared_ptr<const T> extension() const
    {
        for (const auto& ext : extensions) {
            if (typeid(*ext) == typeid(T))
                return std::static_pointer_cast<const T>(ext);
        }
        return nullptr;
    }

    // The toolkit's own light or dark theme (Material Design 3, baseline colours).
    [[nodiscard]] static ZVToolkitTheme base(bool dark);
    // The toolkit's light or dark theme over a given colour scheme: surfaces, ink and buttons all come from it,
    // only the brightness-bound parts (tooltips) from dark.
    [[nodiscard]] static ZVToolkitTheme fromScheme(const ZVColorScheme& scheme, bool dark);
};
