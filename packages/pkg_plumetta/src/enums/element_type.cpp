/*
 * Maps each element kind to a fixed name and back, and to a label for the user. The name functions
 * share one table, so name() and fromName() must agree with it, and toText() builds on name().
 * translate() goes another way: it picks the texts of a locale and selects one by kind, without
 * reading the table.
 */
#include "pkg_plumetta/enums/element_type.h"

#include "pkg_plumetta/enums/enum_names.h"
#include "pkg_plumetta/l10n/plumetta_text.h"

namespace {

// The entries carry no enumerator, so a name is tied to its kind by position. A new kind needs its
// name at the same index as in the enum.
constexpr std::array<const char*, 14> kNames { "circle", "container", "ellipse", "grid", "group", "image", "line",
    "none", "page", "placeholder", "rectangle", "plumetta", "text", "triangle" };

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
    // ElementType::circle gives "ElementType.circle".
    return QStringLiteral("ElementType.") + name(type);
}

QString ElementTypeExtension::translate(ElementType type, const QLocale& locale)
{
    // The locale is checked first, so an unsupported one gets the English texts.
    const l10n::PlumettaText& texts
        = l10n::lookupPlumettaText(l10n::isSupportedPlumettaLocale(locale) ? locale : QLocale(QLocale::English));
    // With no default label, the compiler can warn when a new kind has no case here.
    switch (type) {
    case ElementType::circle:
        return texts.circle();
    case ElementType::ellipse:
        return texts.ellipse();
    case ElementType::grid:
        return texts.grid();
    case ElementType::group:
        return texts.group();
    case ElementType::image:
        return texts.image();
    case ElementType::line:
        return texts.line();
    case ElementType::none:
        return texts.none();
    case ElementType::page:
        return texts.page();
    case ElementType::placeholder:
        return texts.placeholder();
    case ElementType::rectangle:
        return texts.rectangle();
    case ElementType::text:
        return texts.text();
    case ElementType::triangle:
        return texts.triangle();
    // Fixed names, not in the editor's texts.
    case ElementType::container:
        return QStringLiteral("Container");
    case ElementType::plumetta:
        return QStringLiteral("Plumetta");
    }
    // Reached for a value outside the enum; the result is then a null string.
    return {};
}
