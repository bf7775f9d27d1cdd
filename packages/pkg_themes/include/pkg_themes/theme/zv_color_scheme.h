#pragma once

#include <QColor>

// The colour roles of the toolkit theme (Material Design 3).
struct ZVColorScheme
{
    bool dark = false;
    QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
    QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    QColor error, onError, errorContainer, onErrorContainer;
    QColor background, onBackground, surface, onSurface, surfaceVariant, onSurfaceVariant;
    QColor outline, outlineVariant, shadow, scrim, inverseSurface, onInverseSurface, inversePrimary;
    QColor surfaceTint, surfaceContainer;

    // The scheme that the tonal palettes of the seed give, for the light or the dark brightness.
    [[nodiscard]] static ZVColorScheme fromSeed(const QColor& seed, bool dark);

    bool operator==(const ZVColorScheme&) const = default;
};
