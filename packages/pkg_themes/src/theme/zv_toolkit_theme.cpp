/*
 * Spreads the roles of a colour scheme over the widgets of a toolkit theme. The baseline theme
 * takes its scheme from a fixed seed and passes through the same mapping as any other scheme.
 */
#include "pkg_themes/theme/zv_toolkit_theme.h"

namespace {

// The seed of the toolkit's baseline colour scheme.
constexpr QRgb kBaselineSeed = 0xFF6750A4;

} // namespace

ZVToolkitTheme ZVToolkitTheme::base(bool dark)
{
    return fromScheme(ZVColorScheme::fromSeed(QColor::fromRgb(kBaselineSeed), dark), dark);
}

// The flag is read for the tooltip colours alone; the other colours come from the scheme or are
// fixed, so a light scheme may be combined with dark set.
ZVToolkitTheme ZVToolkitTheme::fromScheme(const ZVColorScheme& scheme, bool dark)
{
    ZVToolkitTheme t;
    t.colorScheme = scheme;
    const ZVColorScheme& s = t.colorScheme;
    t.primaryColor = s.primary;
    t.primaryColorDark = s.primaryContainer;
    t.primaryColorLight = s.primaryContainer;
    t.highlightColor = QColor(0, 0, 0, 0x1F);
    t.disabledColor = s.onSurface;
    // 0x61 is 97 of 255, about 38 % opacity. It has to be set before the loop below copies the
    // colour into the buttons.
    t.disabledColor.setAlpha(0x61);
    t.scaffoldBackground = s.background;
    t.canvasColor = s.surface;
    t.cardColor = s.surface;
    t.drawerBackground = s.surface;
    t.dividerColor = s.outlineVariant;
    t.dialogBackground = s.surface;
    for (ZVButtonStyle* b : { &t.elevatedButton, &t.filledButton, &t.textButton, &t.outlinedButton }) {
        b->background = Qt::transparent;
        b->foreground = s.primary;
        b->disabledForeground = t.disabledColor;
        b->icon = s.primary;
        b->overlay = s.primary;
        b->overlayAlphaPressed = 0x1F;
        b->overlayAlphaOther = 0x14;
    }
    // These overrides must follow the loop, which would otherwise reset background and foreground
    // to the shared values.
    t.elevatedButton.background = s.surface;
    t.filledButton.background = s.primary;
    t.filledButton.foreground = s.onPrimary;
    t.outlinedButton.borderWidth = 1;
    t.outlinedButton.borderColor = s.outline;
    t.iconColor = s.onSurface;
    t.snackBarBackground = s.inverseSurface;
    t.snackBarText = s.onInverseSurface;
    t.datePickerBackground = s.surface;
    t.floatingButtonBackground = s.primaryContainer;
    t.floatingButtonForeground = s.onPrimaryContainer;
    t.tabIndicator = s.primary;
    t.tabLabel = s.primary;
    t.tooltipBackground = dark ? QColor(255, 255, 255, 0xE6) : QColor(0x61, 0x61, 0x61, 0xE6);
    t.tooltipBorder = Qt::transparent;
    t.tooltipText = dark ? Qt::black : Qt::white;
    t.popupMenuBackground = s.surface;
    t.popupMenuSurfaceTint = s.surfaceTint;
    return t;
}
