/*
 * Turns the editor's enum values into names and names back into values, with one table for each
 * enum. Overloads of name() pick the table from the argument's type. fromName() has the same
 * argument for each enum, so the caller must state the type, and a specialization then picks the
 * table.
 */
#include "pkg_plumetta/enums/plumetta_enums.h"

#include "pkg_plumetta/enums/enum_names.h"

namespace {

// As in the tables below, a name belongs to a value by its position, so reordering entries would
// change what every name means.
constexpr std::array<const char*, 4> kLineModes { "north", "north_east", "east", "south_east" };
constexpr std::array<const char*, 3> kVerticalAlignments { "top", "middle", "bottom" };
constexpr std::array<const char*, 2> kClipModes { "square", "round" };
// The spelling is camel case here but has underscores in the line modes; a name has to keep its
// own table's form.
constexpr std::array<const char*, 7> kBoxFits { "fill", "contain", "cover", "fitWidth", "fitHeight", "none",
    "scaleDown" };
// "round" and "square" also occur in the clip modes, at swapped positions, so the text alone
// doesn't tell which enum is meant.
constexpr std::array<const char*, 3> kStrokeCaps { "butt", "round", "square" };
// These names also go into the PDF text options as the alignment value, so a changed spelling
// would reach the print output too.
constexpr std::array<const char*, 6> kTextAligns { "left", "right", "center", "justify", "start", "end" };

} // namespace

namespace PlumettaEnums {

QString name(LineMode value)
{
    return PlumettaEnumNames::name(kLineModes, value);
}
QString name(VerticalAlignment value)
{
    return PlumettaEnumNames::name(kVerticalAlignments, value);
}
QString name(ImageClipMode value)
{
    return PlumettaEnumNames::name(kClipModes, value);
}
QString name(BoxFit value)
{
    return PlumettaEnumNames::name(kBoxFits, value);
}
QString name(StrokeCap value)
{
    return PlumettaEnumNames::name(kStrokeCaps, value);
}
QString name(TextAlign value)
{
    return PlumettaEnumNames::name(kTextAligns, value);
}

// Overloads can't differ in their return type alone, hence a specialization for each enum.
template <> std::optional<LineMode> fromName<LineMode>(QStringView text)
{
    return PlumettaEnumNames::fromName<LineMode>(kLineModes, text);
}
template <> std::optional<VerticalAlignment> fromName<VerticalAlignment>(QStringView text)
{
    return PlumettaEnumNames::fromName<VerticalAlignment>(kVerticalAlignments, text);
}
template <> std::optional<ImageClipMode> fromName<ImageClipMode>(QStringView text)
{
    return PlumettaEnumNames::fromName<ImageClipMode>(kClipModes, text);
}
template <> std::optional<BoxFit> fromName<BoxFit>(QStringView text)
{
    return PlumettaEnumNames::fromName<BoxFit>(kBoxFits, text);
}
template <> std::optional<StrokeCap> fromName<StrokeCap>(QStringView text)
{
    return PlumettaEnumNames::fromName<StrokeCap>(kStrokeCaps, text);
}
template <> std::optional<TextAlign> fromName<TextAlign>(QStringView text)
{
    return PlumettaEnumNames::fromName<TextAlign>(kTextAligns, text);
}

} // namespace PlumettaEnums
