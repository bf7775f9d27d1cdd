#pragma once

#include <QString>

#include <array>
#include <optional>

// Text forms of the application's small enumerations: the value's name, and the enumeration's name, "." and the
// value's name. The names are listed in declaration order.
template <typename E, size_t N> struct EnumNames
{
    const char* enumName;
    std::array<const char*, N> names;

    [[nodiscard]] QString name(E value) const { return QString::fromLatin1(names[size_t(value)]); }
    [[nodiscard]] QString toString(E value) const { return QString::fromLatin1(enumName) + u'.' + name(value); }
    [[nodiscard]] std::optional<E> fromName(const QString& text, Qt::CaseSensitivity cs = Qt::CaseSensitive) const
    {
        for (size_t i = 0; i < N; ++i) {
            if (text.compare(QLatin1String(names[i]), cs) == 0)
                return E(i);
        }
        return std::nullopt;
    }
};
