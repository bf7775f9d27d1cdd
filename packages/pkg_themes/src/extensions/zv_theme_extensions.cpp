/*
 * Computes the state between two theme extensions. Each lerp() override first checks that the
 * other extension has its own type and hands back itself if not; otherwise it fills a new object,
 * so neither input changes. The values go through lerpColor() and lerpNumber() or the file-local
 * helpers for margins and decorations, which decide what a missing value means. No state is shared
 * between calls.
 */
#include "pkg_themes/extensions/zv_theme_extensions.h"

#include <algorithm>

namespace {

// Truncates rather than rounds: from 10 to 13 at 0.5 is 11.5, which gives 11. The clamp keeps the
// channel valid for QColor when t lies outside 0..1.
int lerpChannel(int a, int b, double t)
{
    return std::clamp(int(a + (b - a) * t), 0, 255);
}

QColor scaleAlpha(const QColor& color, double factor)
{
    QColor result = color;
    // Scales the colour's own alpha, so a translucent colour fades from where it stands: alpha 128
    // at 0.5 gives 64.
    result.setAlpha(std::clamp(int(color.alpha() * factor), 0, 255));
    return result;
}

std::optional<ZVFillDecoration> lerpDecoration(
    const std::optional<ZVFillDecoration>& a, const std::optional<ZVFillDecoration>& b, double t)
{
    // A decoration holds nothing but a colour, so lerpColor() settles the missing cases too: empty
    // when both are empty, a fade when one is.
    const OptColor color = lerpColor(a ? OptColor(a->color) : std::nullopt, b ? OptColor(b->color) : std::nullopt, t);
    return color ? std::optional<ZVFillDecoration>(ZVFillDecoration { *color }) : std::nullopt;
}

std::optional<QMarginsF> lerpMargins(const std::optional<QMarginsF>& a, const std::optional<QMarginsF>& b, double t)
{
    if (!a && !b)
        return std::nullopt;
    // A missing side counts as zero margins, so padding grows out of nothing or shrinks to it:
    // from none to 8 at 0.25 gives 2.
    const QMarginsF from = a.value_or(QMarginsF());
    const QMarginsF to = b.value_or(QMarginsF());
    return from + (to - from) * t;
}

// Null when other has a different type, as the pointer form of dynamic_cast does not throw. A
// class derived from T would also pass, unlike the exact typeid match in
// ZVToolkitTheme::extension().
template <typename T> const T* sameType(const ZVThemeExtension& other)
{
    return dynamic_cast<const T*>(&other);
}

} // namespace

OptColor lerpColor(const OptColor& a, const OptColor& b, double t)
{
    if (!a && !b)
        return std::nullopt;
    // Only the alpha moves while red, green and blue stay, so the fade does not pass through
    // black. At t = 0 the result is a fully transparent colour, not an empty one.
    if (!a)
        return scaleAlpha(*b, t);
    // The same fade in reverse: an opaque colour at 0.25 gets alpha 255 * 0.75 = 191.25, cut to
    // 191.
    if (!b)
        return scaleAlpha(*a, 1.0 - t);
    return QColor(lerpChannel(a->red(), b->red(), t), lerpChannel(a->green(), b->green(), t),
        lerpChannel(a->blue(), b->blue(), t), lerpChannel(a->alpha(), b->alpha(), t));
}

std::optional<double> lerpNumber(std::optional<double> a, std::optional<double> b, double t)
{
    // Also catches both being empty, so an empty result comes only from here. Below, a missing
    // number counts as 0: 40 towards none at 0.25 gives 30, and at 1 gives 0 rather than empty.
    if (a == b)
        return a;
    const double from = a.value_or(0.0);
    const double to = b.value_or(0.0);
    return from + (to - from) * t;
}

ZVThemeExtensionPtr ZVApplicationScaffoldThemeExtension::lerp(const ZVThemeExtension& other, double t) const
{
    const auto* o = sameType<ZVApplicationScaffoldThemeExtension>(other);
    // shared_from_this() needs an object already owned by a shared_ptr, as std::make_shared gives;
    // on one built on the stack it throws std::bad_weak_ptr.
    if (!o)
        return shared_from_this();
    auto result = std::make_shared<ZVApplicationScaffoldThemeExtension>();
    result->background = lerpColor(background, o->background, t);
    result->appBarBackground = lerpColor(appBarBackground, o->appBarBackground, t);
    return result;
}

ZVThemeExtensionPtr ZVDrawerMenuThemeExtension::lerp(const ZVThemeExtension& other, double t) const
{
    const auto* o = sameType<ZVDrawerMenuThemeExtension>(other);
    if (!o)
        return shared_from_this();
    auto result = std::make_shared<ZVDrawerMenuThemeExtension>();
    result->background = lerpColor(background, o->background, t);
    result->entryBorderColor = lerpColor(entryBorderColor, o->entryBorderColor, t);
    return result;
}

ZVThemeExtensionPtr ZVDrawerMenuItemThemeExtension::lerp(const ZVThemeExtension& other, double t) const
{
    const auto* o = sameType<ZVDrawerMenuItemThemeExtension>(other);
    if (!o)
        return shared_from_this();
    auto result = std::make_shared<ZVDrawerMenuItemThemeExtension>();
    result->background = lerpColor(background, o->background, t);
    result->foreground = lerpColor(foreground, o->foreground, t);
    result->selectedBackground = lerpColor(selectedBackground, o->selectedBackground, t);
    result->selectedForeground = lerpColor(selectedForeground, o->selectedForeground, t);
    return result;
}

ZVThemeExtensionPtr ZVDialogThemeExtension::lerp(const ZVThemeExtension& other, double t) const
{
    const auto* o = sameType<ZVDialogThemeExtension>(other);
    if (!o)
        return shared_from_this();
    auto result = std::make_shared<ZVDialogThemeExtension>();
    result->headerBackground = lerpColor(headerBackground, o->headerBackground, t);
    result->bodyBackground = lerpColor(bodyBackground, o->bodyBackground, t);
    result->footerBackground = lerpColor(footerBackground, o->footerBackground, t);
    result->headerForeground = lerpColor(headerForeground, o->headerForeground, t);
    result->bodyForeground = lerpColor(bodyForeground, o->bodyForeground, t);
    result->footerForeground = lerpColor(footerForeground, o->footerForeground, t);
    return result;
}

ZVButtonThemeExtension::ZVButtonThemeExtension(std::optional<double> height, std::optional<double> compactHeight,
    std::optional<double> padding, std::optional<double> iconLabelGap, std::optional<bool> uppercaseLabels,
    std::optional<bool> denseLayout, std::optional<bool> showIcons)
    : height(height)
    , compactHeight(compactHeight)
    , padding(padding)
    , iconLabelGap(iconLabelGap)
    , uppercaseLabels(uppercaseLabels)
    , denseLayout(denseLayout)
    , showIcons(showIcons)
{ }

ZVThemeExtensionPtr ZVButtonThemeExtension::lerp(const ZVThemeExtension& other, double t) const
{
    const auto* o = sameType<ZVButtonThemeExtension>(other);
    if (!o)
        return shared_from_this();
    // The numbers blend, but a yes-or-no setting has no halfway value, so the flags come from the
    // other extension at every t, even 0. A flag unset there is unset in the result, whatever this
    // one holds.
    return std::make_shared<ZVButtonThemeExtension>(lerpNumber(height, o->height, t),
        lerpNumber(compactHeight, o->compactHeight, t), lerpNumber(padding, o->padding, t),
        lerpNumber(iconLabelGap, o->iconLabelGap, t), o->uppercaseLabels, o->denseLayout, o->showIcons);
}

ZVThemeExtensionPtr ZVCampaignThemeExtension::lerp(const ZVThemeExtension& other, double t) const
{
    const auto* o = sameType<ZVCampaignThemeExtension>(other);
    if (!o)
        return shared_from_this();
    auto result = std::make_shared<ZVCampaignThemeExtension>();
    // Colours pair up by index, so a slot must mean the same in both extensions.
    for (size_t i = 0; i < colors.size(); ++i)
        result->colors[i] = lerpColor(colors[i], o->colors[i], t);
    return result;
}

ZVThemeExtensionPtr ZVCustomerStorageUsedIndicatorThemeExtension::lerp(const ZVThemeExtension& other, double t) const
{
    const auto* o = sameType<ZVCustomerStorageUsedIndicatorThemeExtension>(other);
    if (!o)
        return shared_from_this();
    auto result = std::make_shared<ZVCustomerStorageUsedIndicatorThemeExtension>();
    for (size_t i = 0; i < colors.size(); ++i)
        result->colors[i] = lerpColor(colors[i], o->colors[i], t);
    return result;
}

ZVThemeExtensionPtr ZVDesktopThemeExtension::lerp(const ZVThemeExtension& other, double t) const
{
    const auto* o = sameType<ZVDesktopThemeExtension>(other);
    if (!o)
        return shared_from_this();
    auto result = std::make_shared<ZVDesktopThemeExtension>();
    // A size set on one side only runs from or to 0: none towards 48 at 0.5 gives 24.
    result->size = lerpNumber(size, o->size, t);
    result->background = lerpColor(background, o->background, t);
    result->foreground = lerpColor(foreground, o->foreground, t);
    return result;
}

ZVThemeExtensionPtr ZVFormFieldThemeExtension::lerp(const ZVThemeExtension& other, double t) const
{
    const auto* o = sameType<ZVFormFieldThemeExtension>(other);
    if (!o)
        return shared_from_this();
    auto result = std::make_shared<ZVFormFieldThemeExtension>();
    // Absence works differently for these two: missing padding starts from zero margins, while a
    // missing decoration takes the other's colour and fades its alpha.
    result->padding = lerpMargins(padding, o->padding, t);
    result->decoration = lerpDecoration(decoration, o->decoration, t);
    return result;
}
