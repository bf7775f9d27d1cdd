#pragma once

#include <QString>

#include <array>
#include <optional>

// The names of an enumeration's values in declaration order, listed once for each enumeration.
template <typename E> struct EnumNames;

template <typename E>
concept NamedEnum = requires
{
    EnumNames<E>::names;
};

// The value's name ("copy").
template <NamedEnum E> [[nodiscard]] QString enumName(E value)
{
    return QString::fromLatin1(EnumNames<E>::names[size_t(value)]);
}

// The enumeration's name, "." and the value's name ("CopyMoveMode.copy").
template <NamedEnum E> [[nodiscard]] QString toString(E value)
{
    return QString::fromLatin1(EnumNames<E>::enumName) + u'.' + enumName(value);
}

template <NamedEnum E>
[[nodiscard]] std::optional<E> enumFromName(const QString& text, Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    for (size_t i = 0; i < EnumNames<E>::names.size(); ++i) {
        if (text.compare(QLatin1String(EnumNames<E>::names[i]), cs) == 0)
            return E(i);
    }
    return std::nullopt;
}
