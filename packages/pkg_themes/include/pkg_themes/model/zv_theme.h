#pragma once

#include <QString>

#include <array>

class ITheme;

// The edition themes, in this order.
enum class ZVTheme
{
    Default,
    Torvin,
    KT,
    Vissel,
    Morvelt,
    Pellmark,
    Grennel,
    Drumm,
};

namespace ZVThemeHelper {

inline constexpr std::array<ZVTheme, 8> values = { ZVTheme::Default, ZVTheme::Torvin, ZVTheme::KT, ZVTheme::Vissel,
    ZVTheme::Morvelt, ZVTheme::Pellmark, ZVTheme::Grennel, ZVTheme::Drumm };

[[nodiscard]] QString name(ZVTheme theme);
// "ZVTheme." and the name.
[[nodiscard]] QString toString(ZVTheme theme);
// The first theme whose name equals the customer's name, ignoring case; Default when none does.
[[nodiscard]] ZVTheme forCustomer(const QString& customerName);
// The edition theme's one instance.
[[nodiscard]] const ITheme& themeOf(ZVTheme theme);

} // namespace ZVThemeHelper
