#include "pkg_plumetta/enums/element_type.h"

#include "pkg_plumetta/enums/enum_names.h"

namespace {

constexpr std::array<const char*, 14> kNames { "circle", "container", "ellipse", "grid", "group", "image", "line",
    "none", "page", "placeholder", "rectangle", "plumetta", "text", "triangle" };

struct Display
{
    const char* english;
    const char* dutch;
};

constexpr std::array<Display, 14> kDisplay { { { "Circle", "Cirkel" }, { "Container", "Container" },
    { "Ellipse", "Ovaal" }, { "Grid", "Stramien" }, { "Group", "Groep" }, { "Image", "Afbeelding" },
    { "Line", "Lijn" }, { "None", "Niets" }, { "Page", "Pagina" }, { "Placeholder", "Plaatsaanduiding" },
    { "Rectangle", "Rechthoek" }, { "Plumetta", "Plumetta" }, { "Text", "Tekst" }, { "Triangle", "Driehoek" } } };

} // namespace

QString ElementTypeExtension::name(ElementType type)
{
    return PlumettaEnumNames::name(kNames, type);
}

std::optional<ElementType> ElementTypeExtension::fromName(QStringView name)
{
    return PlumettaEnumNames::fromName<ElementType>(kNames, name);
}

QString ElementTypeExtension::toText(ElementType type)
{
    return QStringLiteral("ElementType.") + name(type);
}

QString ElementTypeExtension::translate(ElementType type, const QLocale& locale)
{
    const Display& display = kDisplay[static_cast<size_t>(type)];
    return QString::fromUtf8(locale.language() == QLocale::Dutch ? display.dutch : display.english);
}
