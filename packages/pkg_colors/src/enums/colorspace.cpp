/*
 * Turns colorspace values into texts and back. Reading compares the text with what name() writes,
 * so both directions share one list of spellings.
 */
#include "pkg_colors/enums/colorspace.h"

#include <array>

namespace {

// fromString tries just these values: one left out here would read back as Named.
constexpr std::array allColorspaces { Colorspace::CMYK_Coated, Colorspace::CMYK_Uncoated,
    Colorspace::Formula_Guide_Coated, Colorspace::Formula_Guide_Uncoated, Colorspace::Named, Colorspace::RAL,
    Colorspace::Custom };

} // namespace

QString ColorspaceHelper::name(Colorspace value)
{
    switch (value) {
    case Colorspace::CMYK_Coated:
        return QStringLiteral("CMYK_Coated");
    case Colorspace::CMYK_Uncoated:
        return QStringLiteral("CMYK_Uncoated");
    case Colorspace::Formula_Guide_Coated:
        return QStringLiteral("Formula_Guide_Coated");
    case Colorspace::Formula_Guide_Uncoated:
        return QStringLiteral("Formula_Guide_Uncoated");
    case Colorspace::Named:
        return QStringLiteral("Named");
    case Colorspace::RAL:
        return QStringLiteral("RAL");
    case Colorspace::Custom:
        return QStringLiteral("Custom");
    }
    // Reached by a value that has no case above, such as one cast from an integer.
    return {};
}

Colorspace ColorspaceHelper::fromString(const QString& text)
{
    for (const Colorspace value : allColorspaces) {
        if (name(value).compare(text, Qt::CaseInsensitive) == 0)
            return value;
    }
    // The second pass takes blanks for underscores, so "formula guide coated" gives
    // Formula_Guide_Coated.
    for (const Colorspace value : allColorspaces) {
        if (name(value).replace(QLatin1Char('_'), QLatin1Char(' ')).compare(text, Qt::CaseInsensitive) == 0)
            return value;
    }
    // Empty or unknown text cannot be told from a text that says "Named".
    return Colorspace::Named;
}

QString toString(Colorspace value)
{
    return QStringLiteral("Colorspace.") + ColorspaceHelper::name(value);
}
