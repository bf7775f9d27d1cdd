#pragma once

#include <QString>

#include <type_traits>

// The two number types of the numeric controls: the choice changes parsing, the input pattern and the display.
enum class ZVNumberKind
{
    whole,
    decimal,
};

template <typename T> constexpr ZVNumberKind zvNumberKindOf()
{
    static_assert(std::is_arithmetic_v<T>, "a number type");
    return std::is_integral_v<T> ? ZVNumberKind::whole : ZVNumberKind::decimal;
}

namespace ZVNumberText {

// The plain text form of a number of that kind: "255" for a whole number, "360.0" or "0.25" for a decimal one.
[[nodiscard]] QString plain(double value, ZVNumberKind kind);
// The digits after the point in the shortest text form of value; at most 15.
[[nodiscard]] int decimalsOf(double value);

} // namespace ZVNumberText
