#pragma once

#include <QColor>
#include <QMarginsF>

#include <array>
#include <memory>
#include <optional>

// Settings of the maker's own components that travel inside a toolkit theme, looked up there by type.
class ZVThemeExtension : public std::enable_shared_from_this<ZVThemeExtension>
{
public:
    virtual ~ZVThemeExtension() = default;
    // Towards an extension of the same type by t (0..1); towards one of another type: this one.
    [[nodiscard]] virtual std::shared_ptr<const ZVThemeExtension> lerp(
        const ZVThemeExtension& other, double t) const = 0;
};
using ZVThemeExtensionPtr = std::shared_ptr<const ZVThemeExtension>;

using OptColor = std::optional<QColor>;

// Toolkit colour interpolation: channel by channel; a missing end fades the other in or out.
[[nodiscard]] OptColor lerpColor(const OptColor& a, const OptColor& b, double t);
[[nodiscard]] std::optional<double> lerpNumber(std::optional<double> a, std::optional<double> b, double t);

// A plain filled rectangle.
struct ZVFillDecoration
{
    QColor color;
    bool operator==(const ZVFillDecoration&) const = default;
};

class ZVApplicationScaffoldThemeExtension : public ZVThemeExtension
{
public:
    OptColor background;
    OptColor appBarBackground;
    [[nodiscard]] ZVThemeExtensionPtr lerp(const ZVThemeExtension& other, double t) const override;
};

class ZVDrawerMenuThemeExtension : public ZVThemeExtension
{
public:
    // Also the colour of the sub-drawer arrow.
    OptColor background;
    OptColor entryBorderColor;
    [[nodiscard]] ZVThemeExtensionPtr lerp(const ZVThemeExtension& other, double t) const override;
};

class ZVDrawerMenuItemThemeExtension : public ZVThemeExtension
{
public:
    OptColor background;
    OptColor foreground;
    OptColor selectedBackground;
    OptColor selectedForeground;
    [[nodiscard]] ZVThemeExtensionPtr lerp(const ZVThemeExtension& other, double t) const override;
};

class ZVDialogThemeExtension : public ZVThemeExtension
{
public:
    // The title style and the three decorations are carried but never set by any theme.
    std::optional<double> titleFontSize;
    OptColor headerBackground;
    OptColor bodyBackground;
    OptColor footerBackground;
    OptColor headerForeground;
    OptColor bodyForeground;
    OptColor footerForeground;
    std::optional<ZVFillDecoration> headerDecoration;
    std::optional<ZVFillDecoration> bodyDecoration;
    std::optional<ZVFillDecoration> footerDecoration;
    [[nodiscard]] ZVThemeExtensionPtr lerp(const ZVThemeExtension& other, double t) const override;
};

class ZVButtonThemeExtension : public ZVThemeExtension
{
public:
    ZVButtonThemeExtension() = default;
    ZVButtonThemeExtension(std::optional<double> height, std::optional<double> compactHeight,
        std::optional<double> padding, std::optional<double> iconLabelGap, std::optional<bool> uppercaseLabels = {},
        std::optional<bool> denseLayout = {}, std::optional<bool> showIcons = {});

    std::optional<double> height;
    std::optional<double> compactHeight;
    std::optional<double> padding;
    // Space between icon and label.
    std::optional<double> iconLabelGap;
    std::optional<bool> uppercaseLabels;
    std::optional<bool> denseLayout;
    // False hides the icon of a button that has a label.
    std::optional<bool> showIcons;
    [[nodiscard]] ZVThemeExtensionPtr lerp(const ZVThemeExtension& other, double t) const override;
};

class ZVCampaignThemeExtension : public ZVThemeExtension
{
public:
    std::array<OptColor, 9> colors;
    [[nodiscard]] ZVThemeExtensionPtr lerp(const ZVThemeExtension& other, double t) const override;
};

class ZVCustomerStorageUsedIndicatorThemeExtension : public ZVThemeExtension
{
public:
    std::array<OptColor, 3> colors;
    [[nodiscard]] ZVThemeExtensionPtr lerp(const ZVThemeExtension& other, double t) const override;
};

class ZVDesktopThemeExtension : public ZVThemeExtension
{
public:
    std::optional<double> size;
    OptColor background;
    OptColor foreground;
    [[nodiscard]] ZVThemeExtensionPtr lerp(const ZVThemeExtension& other, double t) const override;
};

class ZVFormFieldThemeExtension : public ZVThemeExtension
{
public:
    std::optional<QMarginsF> padding;
    std::optional<ZVFillDecoration> decoration;
    // Two further fields of these kinds that no theme sets.
    std::optional<QMarginsF> focusedPadding;
    std::optional<ZVFillDecoration> focusedDecoration;
    [[nodiscard]] ZVThemeExtensionPtr lerp(const ZVThemeExtension& other, double t) const override;
};
