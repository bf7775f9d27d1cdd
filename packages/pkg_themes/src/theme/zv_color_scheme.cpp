/*
 * Derives a whole colour scheme from one seed colour. The seed becomes a set of tonal palettes,
 * and a role is then read from one of them at a fixed tone, the light and dark variants using the
 * same palettes with different tones. Shadow, scrim and tint are set after the branch because they
 * follow the same rule in both variants.
 */
#include "pkg_themes/theme/zv_color_scheme.h"

#include "pkg_themes/hct/tonal_palette.h"

ZVColorScheme ZVColorScheme::fromSeed(const QColor& seed, bool dark)
{
    // rgb() gives an opaque value, so the seed's alpha has no part in the result.
    const CorePalette core = CorePalette::of(seed.rgb());
    const auto c = [](const TonalPalette& palette, double tone) { return QColor::fromRgb(palette.tone(tone)); };
    ZVColorScheme s;
    s.dark = dark;
    // Ink and ground are kept far apart in tone: 100 on 40 for the accents here, against 20 on 80
    // in the dark branch.
    if (!dark) {
        s.primary = c(core.a1, 40), s.onPrimary = c(core.a1, 100);
        s.primaryContainer = c(core.a1, 90), s.onPrimaryContainer = c(core.a1, 10);
        s.secondary = c(core.a2, 40), s.onSecondary = c(core.a2, 100);
        s.secondaryContainer = c(core.a2, 90), s.onSecondaryContainer = c(core.a2, 10);
        s.tertiary = c(core.a3, 40), s.onTertiary = c(core.a3, 100);
        s.tertiaryContainer = c(core.a3, 90), s.onTertiaryContainer = c(core.a3, 10);
        s.error = c(core.error, 40), s.onError = c(core.error, 100);
        s.errorContainer = c(core.error, 90), s.onErrorContainer = c(core.error, 10);
        s.background = c(core.n1, 99), s.onBackground = c(core.n1, 10);
        s.surface = c(core.n1, 99), s.onSurface = c(core.n1, 10);
        s.surfaceVariant = c(core.n2, 90), s.onSurfaceVariant = c(core.n2, 30);
        s.outline = c(core.n2, 50), s.outlineVariant = c(core.n2, 80);
        s.inverseSurface = c(core.n1, 20), s.onInverseSurface = c(core.n1, 95);
        s.inversePrimary = c(core.a1, 80);
        s.surfaceContainer = c(core.n1, 94);
    } else {
        s.primary = c(core.a1, 80), s.onPrimary = c(core.a1, 20);
        s.primaryContainer = c(core.a1, 30), s.onPrimaryContainer = c(core.a1, 90);
        s.secondary = c(core.a2, 80), s.onSecondary = c(core.a2, 20);
        s.secondaryContainer = c(core.a2, 30), s.onSecondaryContainer = c(core.a2, 90);
        s.tertiary = c(core.a3, 80), s.onTertiary = c(core.a3, 20);
        s.tertiaryContainer = c(core.a3, 30), s.onTertiaryContainer = c(core.a3, 90);
        s.error = c(core.error, 80), s.onError = c(core.error, 20);
        // The ink on the error container uses tone 80, where the three accent containers of this
        // branch use 90.
        s.errorContainer = c(core.error, 30), s.onErrorContainer = c(core.error, 80);
        s.background = c(core.n1, 10), s.onBackground = c(core.n1, 90);
        s.surface = c(core.n1, 10), s.onSurface = c(core.n1, 90);
        s.surfaceVariant = c(core.n2, 30), s.onSurfaceVariant = c(core.n2, 80);
        s.outline = c(core.n2, 60), s.outlineVariant = c(core.n2, 30);
        s.inverseSurface = c(core.n1, 90), s.onInverseSurface = c(core.n1, 20);
        s.inversePrimary = c(core.a1, 40);
        s.surfaceContainer = c(core.n1, 12);
    }
    s.shadow = c(core.n1, 0);
    s.scrim = c(core.n1, 0);
    // Copies the primary chosen above, so it must stay after the branch.
    s.surfaceTint = s.primary;
    return s;
}
