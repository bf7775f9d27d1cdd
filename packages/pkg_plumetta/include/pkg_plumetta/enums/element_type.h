#pragma once

#include <QLocale>
#include <QString>

#include <optional>

// The kinds of canvas elements; plumetta is the root.
enum class ElementType
{
    circle,
    container,
    ellipse,
    grid,
    group,
    image,
    line,
    none,
    page,
    placeholder,
    rectangle,
    plumetta,
    text,
    triangle
};

namespace ElementTypeExtension {

[[nodiscard]] QString name(ElementType type);
[[nodiscard]] std::optional<ElementType> fromName(QStringView name);
// "ElementType.circle"
[[nodiscard]] QString toText(ElementType type);
// The display name in the locale's language (Dutch for nl, English otherwise).
[[nodiscard]] QString translate(ElementType type, const QLocale& locale = QLocale());

} // namespace ElementTypeExtension
