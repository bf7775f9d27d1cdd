/*
 * Converts ViewType to and from its text name through one table indexed by the enum's value, so
 * the table's order must match the enum's.
 */
#include "pkg_core_vantle/enums/view_type.h"

#include <array>

namespace {

constexpr std::array<const char*, 7> s_names { "form", "list", "shop", "orderLine", "table", "tile", "grid" };

} // namespace

QString viewTypeName(ViewType type)
{
    // A value outside the table throws std::out_of_range; value 2 gives "shop".
    return QString::fromLatin1(s_names.at(static_cast<size_t>(type)));
}

QString toString(ViewType type)
{
    return u"ViewType." + viewTypeName(type);
}

std::optional<ViewType> viewTypeFromName(const QString& name)
{
    for (size_t i = 0; i < s_names.size(); ++i) {
        if (name == QLatin1StringView(s_names[i]))
            return static_cast<ViewType>(i);
    }
    return std::nullopt;
}

QList<ViewType> viewTypeValues()
{
    QList<ViewType> values;
    for (size_t i = 0; i < s_names.size(); ++i)
        values << static_cast<ViewType>(i);
    return values;
}
