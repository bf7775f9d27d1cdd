#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// Document enumerations are stored by value name; each enum lists its names in index order.
namespace PlumettaEnumNames {

template <typename E, size_t N> [[nodiscard]] QString name(const std::array<const char*, N>& names, E value)
{
    const auto index = static_cast<size_t>(value);
    return index < N ? QString::fromLatin1(names[index]) : QString();
}

template <typename E, size_t N>
[[nodiscard]] std::optional<E> fromName(const std::array<const char*, N>& names, QStringView text)
{
    for (size_t i = 0; i < N; ++i) {
        if (text == QLatin1StringView(names[i]))
            return static_cast<E>(i);
    }
    return std::nullopt;
}

} // namespace PlumettaEnumNames
